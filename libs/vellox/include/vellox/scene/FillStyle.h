#pragma once

#include <string>

#include "vellox/geometry/Orientation.h"
#include "vellox/scene/Color.h"
#include "vellox/scene/DefaultTextForm.h"
#include "vellox/scene/FillRule.h"
#include "vellox/scene/TaggedUnion.h"

namespace vellox {

// Shades a filled area from its left edge to its right edge (horizontal) or from its top
// edge to its bottom edge (vertical).
class LinearGradient {
 public:
  LinearGradient(Orientation orientation, Color startColor, Color endColor)
      : orientation_(orientation), startColor_(startColor), endColor_(endColor) {}

  Orientation orientation() const { return orientation_; }
  const Color& startColor() const { return startColor_; }
  const Color& endColor() const { return endColor_; }

  bool operator==(const LinearGradient&) const = default;

 private:
  Orientation orientation_;
  Color startColor_;
  Color endColor_;
};

std::string defaultTextForm(const LinearGradient& gradient, TextNesting nesting);

// What an area is filled with: a flat colour or a gradient.
class Shading : public TaggedUnion<Color, LinearGradient> {
 public:
  static Shading color(Color color) { return Shading(color); }
  static Shading gradient(LinearGradient gradient) { return Shading(gradient); }

  std::string_view caseName() const;

  bool operator==(const Shading&) const = default;

 private:
  using TaggedUnion::TaggedUnion;
};

std::string defaultTextForm(const Shading& shading, TextNesting nesting);

// What a fill render operation draws with. No debug text of its own.
class FillStyle {
 public:
  FillStyle(Color color, FillRule fillRule) : shading_(Shading::color(color)), fillRule_(fillRule) {}
  FillStyle(LinearGradient gradient, FillRule fillRule)
      : shading_(Shading::gradient(gradient)), fillRule_(fillRule) {}
  FillStyle(Shading shading, FillRule fillRule) : shading_(shading), fillRule_(fillRule) {}

  const Shading& shading() const { return shading_; }
  FillRule fillRule() const { return fillRule_; }

  bool operator==(const FillStyle&) const = default;

 private:
  Shading shading_;
  FillRule fillRule_;
};

std::string defaultTextForm(const FillStyle& style, TextNesting nesting);

}  // namespace vellox
