#pragma once

#include <string_view>
#include <utility>

#include "plexa_core/canvas/CanvasScaleContext.h"
#include "plexa_model/diagram/RelationshipLabelGeometry.h"
#include "plexa_model/grid/GridPoint.h"
#include "plexa_model/themes/ThemeValues.h"
#include "vellox/geometry/Path.h"
#include "vellox/geometry/Size.h"
#include "vellox/scene/AbsoluteLayout.h"
#include "vellox/scene/CustomComponent.h"

namespace plexa_core {

// The straight line from a label's centre to the point of its route it belongs to, in the
// layout's own coordinates; the body is drawn over the part inside it.
class RelationshipLabelConnectionLineComponentLayout {
 public:
  RelationshipLabelConnectionLineComponentLayout(const vellox::Size& size, vellox::Path path, float strokeWidth)
      : size_(size), path_(std::move(path)), strokeWidth_(strokeWidth) {}

  // The segment's bounding box grown by d on every side; only the geometry's centre is read.
  template <class Layout = RelationshipLabelConnectionLineComponentLayout>
  static vellox::AbsoluteLayout<Layout> computeFor(const plexa_model::RelationshipLabelGeometry& labelGeometry,
                                                   const plexa_model::SubGridPoint& connectionPoint,
                                                   const CanvasScaleContext& scaleContext);

  const vellox::Size& size() const { return size_; }
  const vellox::Path& path() const { return path_; }
  float strokeWidth() const { return strokeWidth_; }

  bool operator==(const RelationshipLabelConnectionLineComponentLayout&) const = default;

 private:
  vellox::Size size_;
  vellox::Path path_;
  float strokeWidth_;
};

// Always solid with round caps, whatever the relationship's line style.
class RelationshipLabelConnectionLineComponent
    : public vellox::CustomComponentOf<RelationshipLabelConnectionLineComponent> {
 public:
  static constexpr std::string_view debugTypeName = "RelationshipLabelConnectionLineComponent";

  RelationshipLabelConnectionLineComponent(RelationshipLabelConnectionLineComponentLayout layout,
                                           const plexa_model::RelationshipThemeValues& relationshipThemeValues);

  const RelationshipLabelConnectionLineComponentLayout& layout() const { return layout_; }

 private:
  RelationshipLabelConnectionLineComponentLayout layout_;
};

}  // namespace plexa_core
