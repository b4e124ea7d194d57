#include "plexa_core/canvas/ElementPreviewCanvasObject.h"

#include <utility>

#include "plexa_core/canvas/CanvasObjectIdentifiers.h"
#include "plexa_core/canvas/ElementTypedPreviewComponent.h"
#include "plexa_core/canvas/ElementUntypedPreviewComponent.h"
#include "toolwerk/FatalError.h"
#include "vellox/scene/Component.h"

namespace plexa_core {

ElementPreviewCanvasObject::ElementPreviewCanvasObject(ElementPreviewDescriptor previewDescriptor,
                                                       std::shared_ptr<const plexa_model::ThemeValues> themeValues,
                                                       SharedCanvasScaleContext scaleContext,
                                                       std::shared_ptr<const vellox::TextMeasurer> textMeasurer)
    : identifier_(canvas_object_identifier::elementPreview()),
      previewDescriptor_(std::move(previewDescriptor)),
      themeValues_(std::move(themeValues)),
      scaleContext_(std::move(scaleContext)),
      textMeasurer_(std::move(textMeasurer)) {
  toolwerk::precondition(themeValues_ != nullptr && textMeasurer_ != nullptr,
                         canvas_object_detail::nullSharedValueMessage);
}

vellox::AbsoluteComponent ElementPreviewCanvasObject::provideComponent() const {
  // The components keep the layouts: each is moved in, not copied.
  if (const ElementUntypedPreviewDescriptor* untyped = previewDescriptor_.untypedDescriptor()) {
    vellox::AbsoluteLayout<ElementUntypedPreviewComponentLayout> layout =
        ElementUntypedPreviewComponentLayout::computeFor(*untyped, *scaleContext_);
    const vellox::Point position = layout.position();
    return vellox::AbsoluteComponent(position,
                                     ElementUntypedPreviewComponent(std::move(layout).relativeLayout(), *themeValues_));
  }
  const ElementTypedPreviewDescriptor& typed = *previewDescriptor_.typedDescriptor();
  vellox::AbsoluteLayout<ElementTypedPreviewComponentLayout> layout =
      ElementTypedPreviewComponentLayout::computeFor(typed, *scaleContext_, *textMeasurer_);
  const vellox::Point position = layout.position();
  return vellox::AbsoluteComponent(
      position, ElementTypedPreviewComponent(std::move(layout).relativeLayout(), typed, *themeValues_));
}

vellox::AnyCanvasObject ElementPreviewCanvasObject::withScaleContext(SharedCanvasScaleContext scaleContext) const {
  ElementPreviewCanvasObject copy = *this;
  copy.setScaleContext(std::move(scaleContext));
  return copy;
}

void ElementPreviewCanvasObject::setThemeValues(std::shared_ptr<const plexa_model::ThemeValues> themeValues) {
  toolwerk::precondition(themeValues != nullptr, canvas_object_detail::nullSharedValueMessage);
  themeValues_ = std::move(themeValues);
}

vellox::AnyCanvasObject ElementPreviewCanvasObject::withThemeValues(
    std::shared_ptr<const plexa_model::ThemeValues> themeValues) const {
  ElementPreviewCanvasObject copy = *this;
  copy.setThemeValues(std::move(themeValues));
  return copy;
}

}  // namespace plexa_core
