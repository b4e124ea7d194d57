#include "plexa_core/canvas/RelationshipHandleCanvasObject.h"

#include <utility>

#include "plexa_core/canvas/CanvasObjectIdentifiers.h"
#include "plexa_core/canvas/ThemeColorConversion.h"
#include "toolwerk/FatalError.h"
#include "vellox/scene/Component.h"
#include "vellox/scene/ComponentBuilders.h"
#include "vellox/scene/Shadow.h"

namespace plexa_core {

RelationshipHandleComponent::RelationshipHandleComponent(
    vellox::ShadowDecoratedLayout<RelationshipHandleInnerComponentLayout> layout, RelationshipHandleAppearance appearance,
    const plexa_model::RelationshipThemeValues& relationshipThemeValues, const vellox::Color& dynamicDragInnerColor)
    : CustomComponentOf(vellox::shadow(
          vellox::Shadow(layout.shadowLayout(), theme_color::velloxColor(relationshipThemeValues.handleShadowColor)),
          RelationshipHandleInnerComponent(layout.wrappedLayout(), appearance, relationshipThemeValues,
                                           dynamicDragInnerColor))),
      layout_(std::move(layout)),
      appearance_(appearance) {}

RelationshipHandleCanvasObject::RelationshipHandleCanvasObject(plexa_model::RelationshipHandleTarget target,
                                                               RelationshipHandleAppearance appearance,
                                                               std::shared_ptr<const plexa_model::ThemeValues> themeValues,
                                                               std::shared_ptr<const DynamicColorSet> dynamicColorSet,
                                                               SharedCanvasScaleContext scaleContext)
    : target_(std::move(target)),
      appearance_(appearance),
      themeValues_(std::move(themeValues)),
      dynamicColorSet_(std::move(dynamicColorSet)),
      scaleContext_(std::move(scaleContext)) {
  toolwerk::precondition(themeValues_ != nullptr && dynamicColorSet_ != nullptr,
                         canvas_object_detail::nullSharedValueMessage);
}

const vellox::CanvasObjectIdentifier& RelationshipHandleCanvasObject::identifier() const {
  return canvas_object_identifier::relationshipHandle();
}

vellox::AbsoluteComponent RelationshipHandleCanvasObject::provideComponent() const {
  // Chosen whatever the appearance; only a drag handle draws with it.
  const vellox::Color dragInnerColor = dynamicColorSet_->colorsForTheme(themeValues_->kind).handleInnerColor;
  const float h = scaleContext_->dimensions.handleScaleFactor();
  const vellox::ShadowLayout shadowLayout(-h, 3 * h);
  return vellox::absolute(
      RelationshipHandleInnerComponentLayout::computeFor(target_, *scaleContext_).withShadow(shadowLayout),
      [&](const vellox::ShadowDecoratedLayout<RelationshipHandleInnerComponentLayout>& layout) {
        return RelationshipHandleComponent(layout, appearance_, themeValues_->relationshipValues, dragInnerColor);
      });
}

vellox::AnyCanvasObject RelationshipHandleCanvasObject::withScaleContext(SharedCanvasScaleContext scaleContext) const {
  RelationshipHandleCanvasObject copy = *this;
  copy.setScaleContext(std::move(scaleContext));
  return copy;
}

void RelationshipHandleCanvasObject::setThemeValues(std::shared_ptr<const plexa_model::ThemeValues> themeValues) {
  toolwerk::precondition(themeValues != nullptr, canvas_object_detail::nullSharedValueMessage);
  themeValues_ = std::move(themeValues);
}

vellox::AnyCanvasObject RelationshipHandleCanvasObject::withThemeValues(
    std::shared_ptr<const plexa_model::ThemeValues> themeValues) const {
  RelationshipHandleCanvasObject copy = *this;
  copy.setThemeValues(std::move(themeValues));
  return copy;
}

void RelationshipHandleCanvasObject::setDynamicColorSet(std::shared_ptr<const DynamicColorSet> dynamicColorSet) {
  toolwerk::precondition(dynamicColorSet != nullptr, canvas_object_detail::nullSharedValueMessage);
  dynamicColorSet_ = std::move(dynamicColorSet);
}

vellox::AnyCanvasObject RelationshipHandleCanvasObject::withDynamicColorSet(
    std::shared_ptr<const DynamicColorSet> dynamicColorSet) const {
  RelationshipHandleCanvasObject copy = *this;
  copy.setDynamicColorSet(std::move(dynamicColorSet));
  return copy;
}

}  // namespace plexa_core
