#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vellox/scene/Color.h"
#include "vellox/scene/DefaultTextForm.h"
#include "vellox/scene/TaggedUnion.h"

namespace vellox {

enum class LineCap { butt, round, square };

inline constexpr LineCap defaultLineCap = LineCap::butt;

std::string_view toString(LineCap cap);

namespace line_join_cases {
struct Miter {
  float limit;
  bool operator==(const Miter&) const = default;
};
struct Round {
  bool operator==(const Round&) const = default;
};
struct Bevel {
  bool operator==(const Bevel&) const = default;
};
}  // namespace line_join_cases

// How stroked corners are joined; a miter carries its limit (miter length over line width).
class LineJoin : public TaggedUnion<line_join_cases::Miter, line_join_cases::Round, line_join_cases::Bevel> {
 public:
  using Miter = line_join_cases::Miter;
  using Round = line_join_cases::Round;
  using Bevel = line_join_cases::Bevel;

  static LineJoin miter(float limit) { return LineJoin(Miter{limit}); }
  static LineJoin round() { return LineJoin(Round{}); }
  static LineJoin bevel() { return LineJoin(Bevel{}); }
  // A miter with limit 10.
  static LineJoin default_() { return miter(10.0f); }

  std::string_view caseName() const;
  // miter(limit=10.0), round, bevel.
  std::string debugDescription() const;

  bool operator==(const LineJoin&) const = default;

 private:
  using TaggedUnion::TaggedUnion;
};

// Alternating dash and gap lengths, starting with a dash; phase is the distance into the
// pattern at which a stroke starts.
class LineDashPattern {
 public:
  static constexpr std::string_view debugTypeName = "LineDashPattern";

  LineDashPattern(std::vector<float> lengths, float phase)
      : lengths_(std::move(lengths)), phase_(phase) {}

  const std::vector<float>& lengths() const { return lengths_; }
  float phase() const { return phase_; }

  // LineDashPattern(lengths=[4.0, 2.0], phase=0.0).
  std::string debugDescription() const;

  bool operator==(const LineDashPattern&) const = default;

 private:
  std::vector<float> lengths_;
  float phase_;
};

// What a stroke render operation draws with. No debug text of its own.
class StrokeStyle {
 public:
  StrokeStyle(Color color, float lineWidth, LineCap lineCap, LineJoin lineJoin,
              std::optional<LineDashPattern> dashPattern)
      : color_(color),
        lineWidth_(lineWidth),
        lineCap_(lineCap),
        lineJoin_(lineJoin),
        dashPattern_(std::move(dashPattern)) {}

  const Color& color() const { return color_; }
  float lineWidth() const { return lineWidth_; }
  LineCap lineCap() const { return lineCap_; }
  const LineJoin& lineJoin() const { return lineJoin_; }
  // Absent strokes a solid line; an empty pattern is a different value.
  const std::optional<LineDashPattern>& dashPattern() const { return dashPattern_; }

  bool operator==(const StrokeStyle&) const = default;

 private:
  Color color_;
  float lineWidth_;
  LineCap lineCap_;
  LineJoin lineJoin_;
  std::optional<LineDashPattern> dashPattern_;
};

std::string defaultTextForm(const StrokeStyle& style, TextNesting nesting);

}  // namespace vellox
