#include "plexa_core/canvas/ElementAttachmentOverlayCanvasObject.h"

#include <utility>

#include "plexa_core/canvas/CanvasObjectIdentifiers.h"
#include "plexa_core/canvas/ElementAttachmentOverlayComponent.h"
#include "toolwerk/DebugDescription.h"
#include "toolwerk/FatalError.h"
#include "vellox/scene/Component.h"
#include "vellox/scene/ComponentBuilders.h"

namespace plexa_core {

ElementAttachmentOverlayCanvasObject::ElementAttachmentOverlayCanvasObject(
    ElementAttachmentOverlayAnchorsMap anchorsMap, std::optional<plexa_model::ElementInteractiveAnchor> coveredAnchor,
    toolwerk::IdentifierOf<plexa_model::Element> elementIdentifier, plexa_model::ElementGeometry elementGeometry,
    plexa_model::ElementShape elementShape, ElementAttachmentOverlayDebugAppearance debugAppearance,
    std::shared_ptr<const plexa_model::ThemeValues> themeValues, SharedCanvasScaleContext scaleContext)
    : identifier_(canvas_object_identifier::elementAttachmentOverlay()),
      anchorsMap_(anchorsMap),
      coveredAnchor_(std::move(coveredAnchor)),
      elementIdentifier_(std::move(elementIdentifier)),
      elementGeometry_(std::move(elementGeometry)),
      elementShape_(elementShape),
      debugAppearance_(debugAppearance),
      themeValues_(std::move(themeValues)),
      scaleContext_(std::move(scaleContext)) {
  toolwerk::precondition(themeValues_ != nullptr, canvas_object_detail::nullSharedValueMessage);
}

vellox::AbsoluteComponent ElementAttachmentOverlayCanvasObject::provideComponent() const {
  return vellox::absolute(ElementAttachmentOverlayComponentLayout::computeFor<>(
                              anchorsMap_, coveredAnchor_, elementGeometry_, elementShape_,
                              debugAppearance_.showsFragmentMap, *scaleContext_),
                          [&](const ElementAttachmentOverlayComponentLayout& layout) {
                            return ElementAttachmentOverlayComponent(
                                layout, elementIdentifier_, themeValues_->elementSharedValues, debugAppearance_);
                          });
}

vellox::AnyCanvasObject ElementAttachmentOverlayCanvasObject::withScaleContext(SharedCanvasScaleContext scaleContext) const {
  ElementAttachmentOverlayCanvasObject copy = *this;
  copy.scaleContext_ = std::move(scaleContext);
  return copy;
}

void ElementAttachmentOverlayCanvasObject::setThemeValues(std::shared_ptr<const plexa_model::ThemeValues> themeValues) {
  toolwerk::precondition(themeValues != nullptr, canvas_object_detail::nullSharedValueMessage);
  themeValues_ = std::move(themeValues);
}

vellox::AnyCanvasObject ElementAttachmentOverlayCanvasObject::withThemeValues(
    std::shared_ptr<const plexa_model::ThemeValues> themeValues) const {
  ElementAttachmentOverlayCanvasObject copy = *this;
  copy.setThemeValues(std::move(themeValues));
  return copy;
}

bool ElementAttachmentOverlayCanvasObject::operator==(const ElementAttachmentOverlayCanvasObject& other) const {
  return identifier_ == other.identifier_ && anchorsMap_ == other.anchorsMap_ &&
         coveredAnchor_ == other.coveredAnchor_ && elementIdentifier_ == other.elementIdentifier_ &&
         elementGeometry_ == other.elementGeometry_ && elementShape_ == other.elementShape_ &&
         debugAppearance_ == other.debugAppearance_ &&
         (themeValues_ == other.themeValues_ || *themeValues_ == *other.themeValues_) &&
         scaleContext_ == other.scaleContext_;
}

std::string ElementAttachmentOverlayCanvasObject::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponent("ElementAttachmentOverlayCanvasObject")
      .addBodyComponent("anchorsMap", anchorsMap_)
      .addBodyComponent("coveredAnchor", coveredAnchor_)
      .addBodyComponent("elementIdentifier", elementIdentifier_)
      .addBodyComponent("elementGeometry", elementGeometry_)
      .addBodyComponent("elementShape", elementShape_)
      .addBodyComponent("debugAppearance", debugAppearance_)
      .addBodyComponent("scaleContext", *scaleContext_)
      .build();
}

}  // namespace plexa_core
