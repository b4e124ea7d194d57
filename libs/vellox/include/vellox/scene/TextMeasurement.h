#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "vellox/geometry/Size.h"
#include "vellox/scene/TaggedUnion.h"

namespace vellox {

namespace text_width_constraint_cases {
struct Max {
  float width;
  bool operator==(const Max&) const = default;
};
struct Exact {
  float width;
  bool operator==(const Exact&) const = default;
};
struct None {
  bool operator==(const None&) const = default;
};
}  // namespace text_width_constraint_cases

// The width a text is measured in: at most a width (wrapping to fit), exactly a width, or
// unlimited.
class TextWidthConstraint
    : public TaggedUnion<text_width_constraint_cases::Max, text_width_constraint_cases::Exact,
                         text_width_constraint_cases::None> {
 public:
  using Max = text_width_constraint_cases::Max;
  using Exact = text_width_constraint_cases::Exact;
  using None = text_width_constraint_cases::None;

  static TextWidthConstraint max(float width) { return TextWidthConstraint(Max{width}); }
  static TextWidthConstraint exact(float width) { return TextWidthConstraint(Exact{width}); }
  static TextWidthConstraint none() { return TextWidthConstraint(None{}); }

 private:
  using TaggedUnion::TaggedUnion;
};

// What a text measurer reports for a text.
struct TextMeasurement {
  static constexpr std::string_view debugTypeName = "TextMeasurement";

  Size size;
  std::int64_t numberOfLines;

  // TextMeasurement(size=(40.0, 18.0), numberOfLines=1).
  std::string debugDescription() const;

  bool operator==(const TextMeasurement&) const = default;
};

}  // namespace vellox
