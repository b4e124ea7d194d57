#pragma once

#include <optional>

#include "plexa_core/canvas/CanvasScaleContext.h"
#include "plexa_core/canvas/RelationshipHeadComponentLayout.h"
#include "plexa_core/canvas/RelationshipRouteComponent.h"
#include "plexa_model/types/RelationshipTypeAttributes.h"
#include "vellox/geometry/Size.h"
#include "vellox/scene/AbsoluteLayout.h"

namespace plexa_model {
class Route;
class RelationshipEndInteractiveAttachmentDescriptor;
}  // namespace plexa_model

namespace plexa_core {

// The visible body of a relationship: the route line and a head at each end that has one, all
// placed inside the union of their frames.
class RelationshipContourComponentLayout {
 public:
  RelationshipContourComponentLayout(const vellox::Size& size,
                                     vellox::AbsoluteLayout<RelationshipRouteComponentLayout> routeLayout,
                                     std::optional<vellox::AbsoluteLayout<RelationshipHeadComponentLayout>> sourceHeadLayout,
                                     std::optional<vellox::AbsoluteLayout<RelationshipHeadComponentLayout>> targetHeadLayout)
      : size_(size),
        routeLayout_(std::move(routeLayout)),
        sourceHeadLayout_(std::move(sourceHeadLayout)),
        targetHeadLayout_(std::move(targetHeadLayout)) {}

  // In canvas coordinates, placed at the union's origin. Linear in the route's points. A
  // template for the reason given at RelationshipHeadComponentLayout::computeFor.
  template <class Layout = RelationshipContourComponentLayout>
  static vellox::AbsoluteLayout<Layout> computeFor(
      const plexa_model::Route& relationshipRoute, const plexa_model::RelationshipTypeAttributes& typeAttributes,
      const plexa_model::RelationshipEndInteractiveAttachmentDescriptor& sourceAttachmentDescriptor,
      const plexa_model::RelationshipEndInteractiveAttachmentDescriptor& targetAttachmentDescriptor,
      const CanvasScaleContext& scaleContext);

  const vellox::Size& size() const { return size_; }
  const vellox::AbsoluteLayout<RelationshipRouteComponentLayout>& routeLayout() const { return routeLayout_; }
  // None where the end's head kind is `none`.
  const std::optional<vellox::AbsoluteLayout<RelationshipHeadComponentLayout>>& sourceHeadLayout() const {
    return sourceHeadLayout_;
  }
  const std::optional<vellox::AbsoluteLayout<RelationshipHeadComponentLayout>>& targetHeadLayout() const {
    return targetHeadLayout_;
  }

  bool operator==(const RelationshipContourComponentLayout&) const = default;

 private:
  vellox::Size size_;
  vellox::AbsoluteLayout<RelationshipRouteComponentLayout> routeLayout_;
  std::optional<vellox::AbsoluteLayout<RelationshipHeadComponentLayout>> sourceHeadLayout_;
  std::optional<vellox::AbsoluteLayout<RelationshipHeadComponentLayout>> targetHeadLayout_;
};

}  // namespace plexa_core
