#include "plexa_core/canvas/SubDiagramPreviewCanvasObject.h"

#include <utility>

#include "plexa_core/canvas/CanvasObjectIdentifiers.h"
#include "plexa_core/canvas/SubDiagramPreviewComponent.h"
#include "plexa_core/canvas/SubDiagramPreviewComponentLayout.h"
#include "plexa_core/canvas/SubDiagramPreviewDescriptor.h"
#include "toolwerk/FatalError.h"
#include "vellox/scene/Component.h"
#include "vellox/scene/ComponentBuilders.h"

namespace plexa_core {

SubDiagramPreviewCanvasObject::SubDiagramPreviewCanvasObject(
    std::shared_ptr<const SubDiagramPreviewDescriptor> previewDescriptor,
    std::shared_ptr<const plexa_model::ThemeValues> themeValues, SharedCanvasScaleContext scaleContext,
    std::shared_ptr<const vellox::TextMeasurer> textMeasurer)
    : identifier_(canvas_object_identifier::subDiagramPreview()),
      previewDescriptor_(std::move(previewDescriptor)),
      themeValues_(std::move(themeValues)),
      scaleContext_(std::move(scaleContext)),
      textMeasurer_(std::move(textMeasurer)) {
  toolwerk::precondition(previewDescriptor_ != nullptr && themeValues_ != nullptr && textMeasurer_ != nullptr,
                         canvas_object_detail::nullSharedValueMessage);
}

vellox::AbsoluteComponent SubDiagramPreviewCanvasObject::provideComponent() const {
  vellox::AbsoluteLayout<SubDiagramPreviewComponentLayout> layout =
      SubDiagramPreviewComponentLayout::computeFor(*previewDescriptor_, *scaleContext_, *textMeasurer_);
  const vellox::Point position = layout.position();
  // The layout is made for this tree alone: its previews' layouts move into the components.
  return vellox::AbsoluteComponent(
      position, SubDiagramPreviewComponent(std::move(layout).relativeLayout(), *previewDescriptor_, *themeValues_));
}

void SubDiagramPreviewCanvasObject::setPreviewDescriptor(
    std::shared_ptr<const SubDiagramPreviewDescriptor> previewDescriptor) {
  toolwerk::precondition(previewDescriptor != nullptr, canvas_object_detail::nullSharedValueMessage);
  previewDescriptor_ = std::move(previewDescriptor);
}

vellox::AnyCanvasObject SubDiagramPreviewCanvasObject::withScaleContext(SharedCanvasScaleContext scaleContext) const {
  SubDiagramPreviewCanvasObject copy = *this;
  copy.setScaleContext(std::move(scaleContext));
  return copy;
}

void SubDiagramPreviewCanvasObject::setThemeValues(std::shared_ptr<const plexa_model::ThemeValues> themeValues) {
  toolwerk::precondition(themeValues != nullptr, canvas_object_detail::nullSharedValueMessage);
  themeValues_ = std::move(themeValues);
}

vellox::AnyCanvasObject SubDiagramPreviewCanvasObject::withThemeValues(
    std::shared_ptr<const plexa_model::ThemeValues> themeValues) const {
  SubDiagramPreviewCanvasObject copy = *this;
  copy.setThemeValues(std::move(themeValues));
  return copy;
}

}  // namespace plexa_core
