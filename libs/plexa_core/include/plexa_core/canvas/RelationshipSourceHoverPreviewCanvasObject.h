#pragma once

#include <memory>
#include <string_view>

#include "plexa_core/canvas/CanvasScaleContext.h"
#include "plexa_core/canvas/RelationshipInteractionPreviewComponent.h"
#include "plexa_core/canvas/ScalableCanvasObject.h"
#include "plexa_core/canvas/ThemeableCanvasObject.h"
#include "plexa_core/services/DynamicColorSet.h"
#include "plexa_model/diagram/RelationshipEndAnchorAttachmentDescriptor.h"
#include "plexa_model/themes/ThemeValues.h"
#include "vellox/geometry/Size.h"
#include "vellox/scene/AbsoluteLayout.h"
#include "vellox/scene/CanvasObject.h"
#include "vellox/scene/Color.h"
#include "vellox/scene/CustomComponent.h"

namespace plexa_core {

// The element anchor under the pointer (an edge anchor or the centre).
struct RelationshipSourceHoverPreviewDescriptor {
  plexa_model::RelationshipEndInteractiveAnchorAttachmentDescriptor attachmentDescriptor;
};

// The stub and dot of the anchor's interaction preview under its shadow, the shadow included in
// the frame.
class RelationshipSourceHoverPreviewComponentLayout {
 public:
  RelationshipSourceHoverPreviewComponentLayout(const vellox::Size& size,
                                                ShadowedRelationshipInteractionPreviewLayout interactionPreviewLayout)
      : size_(size), interactionPreviewLayout_(std::move(interactionPreviewLayout)) {}

  // In canvas coordinates, at the shadowed frame's top-left corner. A template only because
  // AbsoluteLayout checks its argument's size() when it is named, and this class is not complete
  // yet here.
  template <class Layout = RelationshipSourceHoverPreviewComponentLayout>
  static vellox::AbsoluteLayout<Layout> computeFor(const RelationshipSourceHoverPreviewDescriptor& previewDescriptor,
                                                   const CanvasScaleContext& scaleContext);

  const vellox::Size& size() const { return size_; }
  // Relative to this layout's origin.
  const ShadowedRelationshipInteractionPreviewLayout& interactionPreviewLayout() const {
    return interactionPreviewLayout_;
  }

  bool operator==(const RelationshipSourceHoverPreviewComponentLayout&) const = default;

 private:
  vellox::Size size_;
  ShadowedRelationshipInteractionPreviewLayout interactionPreviewLayout_;
};

// The preview in its hover appearance; the drag colour is handed along and not drawn.
class RelationshipSourceHoverPreviewComponent
    : public vellox::CustomComponentOf<RelationshipSourceHoverPreviewComponent> {
 public:
  static constexpr std::string_view debugTypeName = "RelationshipSourceHoverPreviewComponent";

  RelationshipSourceHoverPreviewComponent(RelationshipSourceHoverPreviewComponentLayout layout,
                                          const plexa_model::RelationshipThemeValues& relationshipThemeValues,
                                          const vellox::Color& dynamicDragInnerColor);

  const RelationshipSourceHoverPreviewComponentLayout& layout() const { return layout_; }

 private:
  RelationshipSourceHoverPreviewComponentLayout layout_;
};

// Where a relationship dragged from the hovered anchor would start, on the interaction layer
// under a fixed identifier, so a content shows at most one. It holds no hit area: the anchor and
// element below stay what a hit test finds. Not dynamic-colourable: it keeps the colour set it
// was built with, which its hover look never draws with.
class RelationshipSourceHoverPreviewCanvasObject final : public vellox::CanvasObject,
                                                         public ScalableCanvasObject,
                                                         public ThemeableCanvasObject {
 public:
  // Null theme values or colour set stop the program.
  RelationshipSourceHoverPreviewCanvasObject(RelationshipSourceHoverPreviewDescriptor previewDescriptor,
                                             std::shared_ptr<const plexa_model::ThemeValues> themeValues,
                                             std::shared_ptr<const DynamicColorSet> dynamicColorSet,
                                             SharedCanvasScaleContext scaleContext);

  // Always canvas_object_identifier::relationshipSourceHoverPreview().
  const vellox::CanvasObjectIdentifier& identifier() const override;
  vellox::AbsoluteComponent provideComponent() const override;

  const RelationshipSourceHoverPreviewDescriptor& previewDescriptor() const { return previewDescriptor_; }
  void setPreviewDescriptor(RelationshipSourceHoverPreviewDescriptor previewDescriptor) {
    previewDescriptor_ = std::move(previewDescriptor);
  }
  const DynamicColorSet& dynamicColorSet() const { return *dynamicColorSet_; }

  const CanvasScaleContext& scaleContext() const override { return *scaleContext_; }
  void setScaleContext(SharedCanvasScaleContext scaleContext) override { scaleContext_ = std::move(scaleContext); }
  vellox::AnyCanvasObject withScaleContext(SharedCanvasScaleContext scaleContext) const override;

  const plexa_model::ThemeValues& themeValues() const override { return *themeValues_; }
  void setThemeValues(std::shared_ptr<const plexa_model::ThemeValues> themeValues) override;
  vellox::AnyCanvasObject withThemeValues(std::shared_ptr<const plexa_model::ThemeValues> themeValues) const override;

 private:
  RelationshipSourceHoverPreviewDescriptor previewDescriptor_;
  std::shared_ptr<const plexa_model::ThemeValues> themeValues_;
  std::shared_ptr<const DynamicColorSet> dynamicColorSet_;
  SharedCanvasScaleContext scaleContext_;
};

}  // namespace plexa_core
