#pragma once

#include <memory>
#include <optional>
#include <string>

#include "plexa_core/canvas/CanvasScaleContext.h"
#include "plexa_core/canvas/ElementAttachmentOverlayAnchorsMap.h"
#include "plexa_core/canvas/ScalableCanvasObject.h"
#include "plexa_core/canvas/ThemeableCanvasObject.h"
#include "plexa_model/diagram/Element.h"
#include "plexa_model/diagram/ElementGeometry.h"
#include "plexa_model/themes/ThemeValues.h"
#include "plexa_model/types/ElementTypeAttributes.h"
#include "toolwerk/IdentifierOf.h"
#include "vellox/scene/CanvasObject.h"

namespace plexa_core {

// The attachment overlay of the element under a dragged relationship end: invisible fragments
// that map every point on or near the element to one anchor, under the circles (or the grown
// outline) that show where the end can attach. On the interaction layer under its fixed
// identifier, so a content shows at most one. A plain value of its fields: the store makes it
// from its display state and replaces fields in place (the covered anchor as the dragged end
// moves, the debug switch, the zoom, the theme).
class ElementAttachmentOverlayCanvasObject final : public vellox::CanvasObject,
                                                   public ScalableCanvasObject,
                                                   public ThemeableCanvasObject {
 public:
  // A null theme table stops the program.
  ElementAttachmentOverlayCanvasObject(
      ElementAttachmentOverlayAnchorsMap anchorsMap, std::optional<plexa_model::ElementInteractiveAnchor> coveredAnchor,
      toolwerk::IdentifierOf<plexa_model::Element> elementIdentifier, plexa_model::ElementGeometry elementGeometry,
      plexa_model::ElementShape elementShape, ElementAttachmentOverlayDebugAppearance debugAppearance,
      std::shared_ptr<const plexa_model::ThemeValues> themeValues, SharedCanvasScaleContext scaleContext);

  // Always canvas_object_identifier::elementAttachmentOverlay().
  const vellox::CanvasObjectIdentifier& identifier() const override { return identifier_; }
  vellox::AbsoluteComponent provideComponent() const override;

  const ElementAttachmentOverlayAnchorsMap& anchorsMap() const { return anchorsMap_; }
  // The anchor the dragged end covers; its circle is left out.
  const std::optional<plexa_model::ElementInteractiveAnchor>& coveredAnchor() const { return coveredAnchor_; }
  void setCoveredAnchor(std::optional<plexa_model::ElementInteractiveAnchor> anchor) {
    coveredAnchor_ = std::move(anchor);
  }
  const toolwerk::IdentifierOf<plexa_model::Element>& elementIdentifier() const { return elementIdentifier_; }
  void setElementIdentifier(toolwerk::IdentifierOf<plexa_model::Element> identifier) {
    elementIdentifier_ = std::move(identifier);
  }
  // The interactive geometry while a session shows one.
  const plexa_model::ElementGeometry& elementGeometry() const { return elementGeometry_; }
  void setElementGeometry(plexa_model::ElementGeometry geometry) { elementGeometry_ = std::move(geometry); }
  plexa_model::ElementShape elementShape() const { return elementShape_; }
  void setElementShape(plexa_model::ElementShape shape) { elementShape_ = shape; }
  const ElementAttachmentOverlayDebugAppearance& debugAppearance() const { return debugAppearance_; }
  void setDebugAppearance(ElementAttachmentOverlayDebugAppearance appearance) { debugAppearance_ = appearance; }

  const CanvasScaleContext& scaleContext() const override { return *scaleContext_; }
  void setScaleContext(SharedCanvasScaleContext scaleContext) override { scaleContext_ = std::move(scaleContext); }
  vellox::AnyCanvasObject withScaleContext(SharedCanvasScaleContext scaleContext) const override;

  const plexa_model::ThemeValues& themeValues() const override { return *themeValues_; }
  void setThemeValues(std::shared_ptr<const plexa_model::ThemeValues> themeValues) override;
  vellox::AnyCanvasObject withThemeValues(std::shared_ptr<const plexa_model::ThemeValues> themeValues) const override;

  // Theme tables compare by value.
  bool operator==(const ElementAttachmentOverlayCanvasObject& other) const;
  std::string debugDescription() const;

 private:
  vellox::CanvasObjectIdentifier identifier_;
  ElementAttachmentOverlayAnchorsMap anchorsMap_;
  std::optional<plexa_model::ElementInteractiveAnchor> coveredAnchor_;
  toolwerk::IdentifierOf<plexa_model::Element> elementIdentifier_;
  plexa_model::ElementGeometry elementGeometry_;
  plexa_model::ElementShape elementShape_;
  ElementAttachmentOverlayDebugAppearance debugAppearance_;
  std::shared_ptr<const plexa_model::ThemeValues> themeValues_;
  SharedCanvasScaleContext scaleContext_;
};

}  // namespace plexa_core
