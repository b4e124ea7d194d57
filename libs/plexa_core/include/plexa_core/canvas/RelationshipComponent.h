#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "plexa_core/canvas/CanvasScaleContext.h"
#include "plexa_core/canvas/RelationshipCollapsedPathsComponent.h"
#include "plexa_core/canvas/RelationshipContourComponentLayout.h"
#include "plexa_core/canvas/RelationshipHitAreasComponent.h"
#include "plexa_core/canvas/RelationshipSelectionComponent.h"
#include "plexa_core/services/DynamicColorSet.h"
#include "plexa_model/diagram/Attachment.h"
#include "plexa_model/diagram/Relationship.h"
#include "plexa_model/diagram/RelationshipGeometry.h"
#include "plexa_model/routes/RouteAdjustmentState.h"
#include "plexa_model/routes/RouteAdjustmentValues.h"
#include "plexa_model/themes/ThemeValues.h"
#include "plexa_model/types/RelationshipTypeAttributes.h"
#include "toolwerk/IdentifierOf.h"
#include "vellox/geometry/Size.h"
#include "vellox/scene/AbsoluteLayout.h"
#include "vellox/scene/CustomComponent.h"

namespace plexa_model {
class RelationshipEndInteractiveAttachmentDescriptor;
}  // namespace plexa_model

namespace plexa_core {

// The relationship debug switches of the document's debug settings.
struct RelationshipDebugAppearance {
  // The drawing's bounding rectangle.
  bool showsBoundingRect = false;
  // The hit areas tinted.
  bool showsActiveAreas = false;

  bool operator==(const RelationshipDebugAppearance&) const = default;
};

// How a relationship is to look, as its canvas object derives it from its interaction state.
struct RelationshipAppearance {
  bool hasSelectionOutline = false;
  // Set while hovered or dragged. Nothing draws it: the hover handles are another object's.
  bool isContourHighlighted = false;
  // The pieces a drag merges away; absent or empty draws none.
  std::optional<std::vector<plexa_model::RouteCollapsedPath>> collapsedPaths;
  RelationshipDebugAppearance debugAppearance;

  bool operator==(const RelationshipAppearance&) const = default;
};

// A relationship's contour, selection halo (selected only), hit areas and collapsed pieces (only
// when a drag collapses some), in the local coordinates of the union of their frames.
class RelationshipComponentLayout {
 public:
  RelationshipComponentLayout(const vellox::Size& size,
                              std::optional<vellox::AbsoluteLayout<RelationshipSelectionComponentLayout>> selectionLayout,
                              vellox::AbsoluteLayout<RelationshipContourComponentLayout> contourLayout,
                              vellox::AbsoluteLayout<RelationshipHitAreasComponentLayout> hitAreasLayout,
                              std::optional<vellox::AbsoluteLayout<RelationshipCollapsedPathsComponentLayout>> collapsedPathsLayout)
      : size_(size),
        selectionLayout_(std::move(selectionLayout)),
        contourLayout_(std::move(contourLayout)),
        hitAreasLayout_(std::move(hitAreasLayout)),
        collapsedPathsLayout_(std::move(collapsedPathsLayout)) {}

  // In canvas coordinates. Of the appearance only the selection outline and the collapsed paths
  // count. A template for the reason given at RelationshipHitAreasComponentLayout::computeFor.
  template <class Layout = RelationshipComponentLayout>
  static vellox::AbsoluteLayout<Layout> computeFor(
      const plexa_model::RelationshipGeometry& relationshipGeometry,
      const plexa_model::RelationshipTypeAttributes& typeAttributes,
      const plexa_model::RelationshipEndInteractiveAttachmentDescriptor& sourceAttachmentDescriptor,
      const plexa_model::RelationshipEndInteractiveAttachmentDescriptor& targetAttachmentDescriptor,
      const RelationshipAppearance& appearance, const CanvasScaleContext& scaleContext);

  const vellox::Size& size() const { return size_; }
  const std::optional<vellox::AbsoluteLayout<RelationshipSelectionComponentLayout>>& selectionLayout() const {
    return selectionLayout_;
  }
  const vellox::AbsoluteLayout<RelationshipContourComponentLayout>& contourLayout() const { return contourLayout_; }
  const vellox::AbsoluteLayout<RelationshipHitAreasComponentLayout>& hitAreasLayout() const { return hitAreasLayout_; }
  const std::optional<vellox::AbsoluteLayout<RelationshipCollapsedPathsComponentLayout>>& collapsedPathsLayout() const {
    return collapsedPathsLayout_;
  }

  bool operator==(const RelationshipComponentLayout&) const = default;

 private:
  vellox::Size size_;
  std::optional<vellox::AbsoluteLayout<RelationshipSelectionComponentLayout>> selectionLayout_;
  vellox::AbsoluteLayout<RelationshipContourComponentLayout> contourLayout_;
  vellox::AbsoluteLayout<RelationshipHitAreasComponentLayout> hitAreasLayout_;
  std::optional<vellox::AbsoluteLayout<RelationshipCollapsedPathsComponentLayout>> collapsedPathsLayout_;
};

// Back to front: the debug bounding rectangle (when switched on), the selection halo, the
// contour, the invisible hit areas, and the collapsed pieces over everything. Keeps the
// relationship's identifier, not the relationship: the tree is rebuilt per change.
class RelationshipComponent : public vellox::CustomComponentOf<RelationshipComponent> {
 public:
  static constexpr std::string_view debugTypeName = "RelationshipComponent";

  // The theme gives the relationship colours and, by its kind, the half of the colour set whose
  // selection colour the halo takes.
  RelationshipComponent(RelationshipComponentLayout layout,
                        toolwerk::IdentifierOf<plexa_model::Relationship> relationshipIdentifier,
                        const plexa_model::RelationshipTypeAttributes& typeAttributes,
                        plexa_model::RouteAdjustmentState relationshipRouteAdjustmentState,
                        const plexa_model::AttachmentKind& sourceAttachmentKind,
                        const plexa_model::AttachmentKind& targetAttachmentKind, const RelationshipAppearance& appearance,
                        const plexa_model::ThemeValues& themeValues, const DynamicColorSet& dynamicColorSet);

  const RelationshipComponentLayout& layout() const { return layout_; }
  const toolwerk::IdentifierOf<plexa_model::Relationship>& relationshipIdentifier() const {
    return relationshipIdentifier_;
  }
  plexa_model::RouteAdjustmentState relationshipRouteAdjustmentState() const { return relationshipRouteAdjustmentState_; }
  const RelationshipDebugAppearance& debugAppearance() const { return debugAppearance_; }

 private:
  RelationshipComponentLayout layout_;
  toolwerk::IdentifierOf<plexa_model::Relationship> relationshipIdentifier_;
  plexa_model::RouteAdjustmentState relationshipRouteAdjustmentState_;
  RelationshipDebugAppearance debugAppearance_;
};

}  // namespace plexa_core
