#include "plexa_core/canvas/RelationshipPreviewCanvasObject.h"

#include "plexa_core/canvas/CanvasObjectIdentifiers.h"
#include "plexa_core/canvas/RelationshipDragPreviewComponent.h"
#include "plexa_core/canvas/RelationshipTypedPreviewComponent.h"
#include "plexa_core/canvas/RelationshipUntypedPreviewComponent.h"
#include "toolwerk/FatalError.h"
#include "vellox/scene/Component.h"
#include "vellox/scene/ComponentBuilders.h"

namespace plexa_core {

RelationshipPreviewCanvasObject::RelationshipPreviewCanvasObject(
    RelationshipPreviewDescriptor previewDescriptor, std::shared_ptr<const plexa_model::ThemeValues> themeValues,
    std::shared_ptr<const DynamicColorSet> dynamicColorSet, SharedCanvasScaleContext scaleContext,
    std::shared_ptr<const vellox::TextMeasurer> textMeasurer)
    : previewDescriptor_(std::move(previewDescriptor)),
      themeValues_(std::move(themeValues)),
      dynamicColorSet_(std::move(dynamicColorSet)),
      scaleContext_(std::move(scaleContext)),
      textMeasurer_(std::move(textMeasurer)) {
  toolwerk::precondition(themeValues_ != nullptr && dynamicColorSet_ != nullptr && textMeasurer_ != nullptr,
                         canvas_object_detail::nullSharedValueMessage);
}

const vellox::CanvasObjectIdentifier& RelationshipPreviewCanvasObject::identifier() const {
  return canvas_object_identifier::relationshipPreview();
}

vellox::AbsoluteComponent RelationshipPreviewCanvasObject::provideComponent() const {
  const plexa_model::RelationshipThemeValues& relationshipValues = themeValues_->relationshipValues;
  if (const auto* drag = previewDescriptor_.getIf<RelationshipPreviewDescriptor::Drag>()) {
    const vellox::Color& innerColor = dynamicColorSet_->colorsForTheme(themeValues_->kind).handleInnerColor;
    return vellox::absolute(RelationshipDragPreviewComponentLayout::computeFor(*drag, *scaleContext_),
                            [&](const RelationshipDragPreviewComponentLayout& layout) {
                              return RelationshipDragPreviewComponent(layout, relationshipValues, innerColor);
                            });
  }
  if (const auto* untyped = previewDescriptor_.getIf<RelationshipPreviewDescriptor::Untyped>()) {
    return vellox::absolute(RelationshipUntypedPreviewComponentLayout::computeFor(*untyped, *scaleContext_),
                            [&](const RelationshipUntypedPreviewComponentLayout& layout) {
                              return RelationshipUntypedPreviewComponent(layout, *themeValues_);
                            });
  }
  const auto& typed = previewDescriptor_.as<RelationshipPreviewDescriptor::Typed>();
  return vellox::absolute(RelationshipTypedPreviewComponentLayout::computeFor(typed, *scaleContext_, *textMeasurer_),
                          [&](const RelationshipTypedPreviewComponentLayout& layout) {
                            return RelationshipTypedPreviewComponent(layout, typed, relationshipValues);
                          });
}

vellox::AnyCanvasObject RelationshipPreviewCanvasObject::withScaleContext(SharedCanvasScaleContext scaleContext) const {
  RelationshipPreviewCanvasObject copy = *this;
  copy.setScaleContext(std::move(scaleContext));
  return copy;
}

void RelationshipPreviewCanvasObject::setThemeValues(std::shared_ptr<const plexa_model::ThemeValues> themeValues) {
  toolwerk::precondition(themeValues != nullptr, canvas_object_detail::nullSharedValueMessage);
  themeValues_ = std::move(themeValues);
}

vellox::AnyCanvasObject RelationshipPreviewCanvasObject::withThemeValues(
    std::shared_ptr<const plexa_model::ThemeValues> themeValues) const {
  RelationshipPreviewCanvasObject copy = *this;
  copy.setThemeValues(std::move(themeValues));
  return copy;
}

void RelationshipPreviewCanvasObject::setDynamicColorSet(std::shared_ptr<const DynamicColorSet> dynamicColorSet) {
  toolwerk::precondition(dynamicColorSet != nullptr, canvas_object_detail::nullSharedValueMessage);
  dynamicColorSet_ = std::move(dynamicColorSet);
}

vellox::AnyCanvasObject RelationshipPreviewCanvasObject::withDynamicColorSet(
    std::shared_ptr<const DynamicColorSet> dynamicColorSet) const {
  RelationshipPreviewCanvasObject copy = *this;
  copy.setDynamicColorSet(std::move(dynamicColorSet));
  return copy;
}

}  // namespace plexa_core
