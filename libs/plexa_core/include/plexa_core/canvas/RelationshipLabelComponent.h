#pragma once

#include <optional>
#include <string_view>
#include <utility>

#include "plexa_core/canvas/CanvasScaleContext.h"
#include "plexa_core/canvas/RelationshipLabelBody.h"
#include "plexa_core/canvas/RelationshipLabelCaption.h"
#include "plexa_core/canvas/RelationshipLabelConnectionLineComponent.h"
#include "plexa_core/canvas/RelationshipLabelHitArea.h"
#include "plexa_core/canvas/RelationshipLabelSelectionComponent.h"
#include "plexa_core/services/DynamicColorSet.h"
#include "plexa_core/store/RelationshipLabelInteractionState.h"
#include "plexa_model/diagram/RelationshipLabel.h"
#include "plexa_model/diagram/RelationshipLabelGeometry.h"
#include "plexa_model/grid/GridPoint.h"
#include "plexa_model/themes/ThemeValues.h"
#include "plexa_model/types/RelationshipTypeAttributes.h"
#include "vellox/geometry/Size.h"
#include "vellox/scene/AbsoluteLayout.h"
#include "vellox/scene/CustomComponent.h"

namespace plexa_core {

// The debug switch of label text, from the document's debug settings.
struct RelationshipLabelDebugAppearance {
  bool textHasDebugAppearance = false;

  bool operator==(const RelationshipLabelDebugAppearance&) const = default;
};

// What a label's drawing shows at this moment, derived from its interaction state alone.
struct RelationshipLabelAppearance {
  bool hasSelectionOutline;
  bool hasShadow;
  bool isConnectionLineVisible;
  RelationshipLabelBodyAppearance bodyAppearance;

  // Selected or hovered makes a label active: it shows its line and frame. Otherwise a dragged
  // label and an edited one show them too, a label of an interacting relationship unless the
  // dragged handle covers it. The edited label is outlined even unselected and keeps a regular
  // background; the dragged one is shadowed on a hover background; a covered one is dimmed.
  static RelationshipLabelAppearance forInteractionState(const RelationshipLabelInteractionState& interactionState,
                                                         const RelationshipLabelDebugAppearance& debugAppearance);

  bool operator==(const RelationshipLabelAppearance&) const = default;
};

// A label's drawing in canvas coordinates: connection line and selection when the appearance asks
// for them, the hit area and the body container always, relative to the union of their frames.
class RelationshipLabelComponentLayout {
 public:
  using ConnectionLineLayout = vellox::AbsoluteLayout<RelationshipLabelConnectionLineComponentLayout>;
  using SelectionLayout = vellox::AbsoluteLayout<RelationshipLabelSelectionComponentLayout>;
  using HitAreaLayout = vellox::AbsoluteLayout<RelationshipLabelHitAreaComponentLayout>;
  using BodyContainerLayout = vellox::AbsoluteLayout<RelationshipLabelBodyContainerComponentLayout>;

  RelationshipLabelComponentLayout(const vellox::Size& size, std::optional<ConnectionLineLayout> connectionLineLayout,
                                   std::optional<SelectionLayout> selectionLayout, HitAreaLayout hitAreaLayout,
                                   BodyContainerLayout bodyContainerLayout)
      : size_(size),
        connectionLineLayout_(std::move(connectionLineLayout)),
        selectionLayout_(std::move(selectionLayout)),
        hitAreaLayout_(std::move(hitAreaLayout)),
        bodyContainerLayout_(std::move(bodyContainerLayout)) {}

  // At the live geometry and connection point where there are any (each on its own), else the
  // stored ones. The optional children are not computed when the appearance leaves them out. A
  // template for the reason given at RelationshipLabelCaptionEditableTextComponentLayout::computeFor.
  template <class Layout = RelationshipLabelComponentLayout>
  static vellox::AbsoluteLayout<Layout> computeFor(const plexa_model::RelationshipLabel& label,
                                                   const plexa_model::SubGridPoint& connectionPoint,
                                                   const RelationshipLabelCaptionDescriptor& captionDescriptor,
                                                   const std::optional<plexa_model::RelationshipLabelGeometry>& interactiveGeometry,
                                                   const std::optional<plexa_model::SubGridPoint>& interactiveConnectionPoint,
                                                   const RelationshipLabelAppearance& appearance,
                                                   const CanvasScaleContext& scaleContext);

  const vellox::Size& size() const { return size_; }
  const std::optional<ConnectionLineLayout>& connectionLineLayout() const { return connectionLineLayout_; }
  const std::optional<SelectionLayout>& selectionLayout() const { return selectionLayout_; }
  const HitAreaLayout& hitAreaLayout() const { return hitAreaLayout_; }
  const BodyContainerLayout& bodyContainerLayout() const { return bodyContainerLayout_; }

  bool operator==(const RelationshipLabelComponentLayout&) const = default;

 private:
  vellox::Size size_;
  std::optional<ConnectionLineLayout> connectionLineLayout_;
  std::optional<SelectionLayout> selectionLayout_;
  HitAreaLayout hitAreaLayout_;
  BodyContainerLayout bodyContainerLayout_;
};

namespace relationship_label_geometry {
// The hit area of a label: its frame at the current zoom grown by 3d, the background's rectangle.
vellox::AbsoluteLayout<RelationshipLabelHitAreaComponentLayout> hitAreaLayout(
    const plexa_model::RelationshipLabelGeometry& labelGeometry, const CanvasScaleContext& scaleContext);
}  // namespace relationship_label_geometry

// Back to front: connection line, selection, hit area, body container; which optional children
// exist follows from the layout alone. Keeps the label's identifiers, not the label.
class RelationshipLabelComponent : public vellox::CustomComponentOf<RelationshipLabelComponent> {
 public:
  static constexpr std::string_view debugTypeName = "RelationshipLabelComponent";

  // The theme's kind picks the half of the colour set whose selection colour outlines the label.
  RelationshipLabelComponent(RelationshipLabelComponentLayout layout, const plexa_model::RelationshipLabel& label,
                             const RelationshipLabelCaptionDescriptor& captionDescriptor,
                             plexa_model::RelationshipLabelStyle labelStyle, RelationshipLabelAppearance appearance,
                             const plexa_model::ThemeValues& themeValues, const DynamicColorSet& dynamicColorSet);

  const RelationshipLabelComponentLayout& layout() const { return layout_; }
  const RelationshipLabelHitArea& hitArea() const { return hitArea_; }
  const RelationshipLabelAppearance& appearance() const { return appearance_; }

 private:
  RelationshipLabelComponentLayout layout_;
  RelationshipLabelHitArea hitArea_;
  RelationshipLabelAppearance appearance_;
};

}  // namespace plexa_core
