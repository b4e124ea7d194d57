#pragma once

#include <string_view>
#include <vector>

#include "vellox/geometry/Rect.h"
#include "vellox/geometry/Size.h"
#include "vellox/scene/Color.h"
#include "vellox/scene/CustomComponent.h"

namespace plexa_core {

// A dashed rectangular outline drawn as filled rectangles rather than a dashed stroke, so that
// the dashes meet as an L at every corner and fill each edge exactly: the gaps of an edge are
// stretched until its dashes reach from one corner dash to the other. The rectangles are
// computed once, with the layout.
class DashedOutlinePattern {
 public:
  struct Configuration {
    // The length of a middle dash along its edge.
    float dashLength = 0;
    // The smallest gap between two dashes of an edge.
    float gapLength = 0;
    // The width of every dash across its edge.
    float dashThickness = 0;
    // The length of a corner dash as a fraction of the dash length.
    float dashCornerFactor = 0;

    bool operator==(const Configuration&) const = default;
  };

  // The dashes of an outline of the size, in its own coordinates (top-left corner at (0, 0)):
  // the top edge, then the right, bottom and left edges, each from its smaller coordinate to its
  // larger one. An edge with n whole periods (dash and gap) gets n + 1 dashes, two of them the
  // corner dashes; an edge shorter than one period gets its two corner dashes only. A size that
  // is zero, negative or not finite, or a configuration without a positive finite period, gives
  // no dashes at all.
  DashedOutlinePattern(const vellox::Size& size, const Configuration& configuration);

  const vellox::Size& size() const { return size_; }
  const std::vector<vellox::Rect>& dashRects() const { return dashRects_; }

  bool operator==(const DashedOutlinePattern&) const = default;

 private:
  vellox::Size size_;
  std::vector<vellox::Rect> dashRects_;
};

// Every dash of the pattern filled in one colour, back to front in the pattern's order.
class DashedOutlineComponent : public vellox::CustomComponentOf<DashedOutlineComponent> {
 public:
  static constexpr std::string_view debugTypeName = "DashedOutlineComponent";

  DashedOutlineComponent(DashedOutlinePattern pattern, vellox::Color color);

  const DashedOutlinePattern& pattern() const { return pattern_; }
  const vellox::Color& color() const { return color_; }

 private:
  DashedOutlinePattern pattern_;
  vellox::Color color_;
};

}  // namespace plexa_core
