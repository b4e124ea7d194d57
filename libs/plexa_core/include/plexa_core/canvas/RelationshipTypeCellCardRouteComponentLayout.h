#pragma once

#include <optional>

#include "plexa_model/types/RelationshipTypeAttributes.h"
#include "vellox/geometry/Path.h"
#include "vellox/geometry/Size.h"
#include "vellox/scene/AbsoluteLayout.h"
#include "vellox/scene/StrokeStyle.h"

// The route and the label box of a relationship type card, from the type's attributes alone.

namespace plexa_core {

// How far the route's end moves along the route at an end that carries the head: negative values
// shorten the route, so that heads open at their end (half circle, flipped arrow) meet the line.
float relationshipTypeCellCardRouteEndOffset(plexa_model::RelationshipHeadKind headKind);

// The route as an open polyline of four points in card coordinates, 2 wide.
class RelationshipTypeCellCardRouteComponentLayout {
 public:
  RelationshipTypeCellCardRouteComponentLayout(const vellox::Size& size, vellox::Path path, float strokeWidth,
                                               std::optional<vellox::LineDashPattern> dashPattern)
      : size_(size), path_(std::move(path)), strokeWidth_(strokeWidth), dashPattern_(std::move(dashPattern)) {}

  // At (0, 0), 64 × 64. Dashed and dotted lines shift their phase by what the source head cuts off,
  // so the dashes lie where they would on the uncut route; the target head never moves them. A
  // template only because AbsoluteLayout checks its argument's size() when it is named, and this
  // class is not complete yet here; the one instantiation lives beside the definition.
  template <class Layout = RelationshipTypeCellCardRouteComponentLayout>
  static vellox::AbsoluteLayout<Layout> computeFor(const plexa_model::RelationshipTypeAttributes& attributes);

  const vellox::Size& size() const { return size_; }
  const vellox::Path& path() const { return path_; }
  float strokeWidth() const { return strokeWidth_; }
  // None for solid lines.
  const std::optional<vellox::LineDashPattern>& dashPattern() const { return dashPattern_; }

  bool operator==(const RelationshipTypeCellCardRouteComponentLayout&) const = default;

 private:
  vellox::Size size_;
  vellox::Path path_;
  float strokeWidth_;
  std::optional<vellox::LineDashPattern> dashPattern_;
};

// The label box over the route's middle segment.
class RelationshipTypeCellCardLabelComponentLayout {
 public:
  explicit RelationshipTypeCellCardLabelComponentLayout(const vellox::Size& size) : size_(size) {}

  // 18 high, centred on (32, 31), as wide as the line style and the code font say (code is
  // wider); bold, italic and underline leave the box as it is. A template as the route's is.
  template <class Layout = RelationshipTypeCellCardLabelComponentLayout>
  static vellox::AbsoluteLayout<Layout> computeFor(const plexa_model::RelationshipTypeAttributes& attributes);

  const vellox::Size& size() const { return size_; }

  bool operator==(const RelationshipTypeCellCardLabelComponentLayout&) const = default;

 private:
  vellox::Size size_;
};

}  // namespace plexa_core
