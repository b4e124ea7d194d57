#pragma once

#include <string>

#include "plexa_core/canvas/CanvasScaleContext.h"
#include "plexa_core/canvas/ElementHoverMenuButton.h"
#include "plexa_core/canvas/ElementHoverMenuComponent.h"
#include "plexa_core/canvas/ScalableCanvasObject.h"
#include "plexa_model/diagram/Element.h"
#include "plexa_model/grid/GridRect.h"
#include "toolwerk/IdentifierOf.h"
#include "vellox/scene/CanvasObject.h"

namespace plexa_core {

// The hover menu of one element, on the interaction layer under its fixed identifier, so a
// content shows at most one. A plain value: the store makes it and replaces its fields (the
// frame after an interaction or an undo included); it draws the frame it holds. It ignores
// the theme, so only the zoom rescales it.
class ElementHoverMenuCanvasObject final : public vellox::CanvasObject, public ScalableCanvasObject {
 public:
  ElementHoverMenuCanvasObject(toolwerk::IdentifierOf<plexa_model::Element> elementIdentifier,
                               plexa_model::GridRect elementFrame, ElementHoverMenuState state,
                               ElementHoverMenuDebugAppearance debugAppearance, SharedCanvasScaleContext scaleContext);

  // Always canvas_object_identifier::elementHoverMenu().
  const vellox::CanvasObjectIdentifier& identifier() const override { return identifier_; }
  vellox::AbsoluteComponent provideComponent() const override;

  const toolwerk::IdentifierOf<plexa_model::Element>& elementIdentifier() const { return elementIdentifier_; }
  // In grid units: the interactive frame while a session shows one.
  const plexa_model::GridRect& elementFrame() const { return elementFrame_; }
  const ElementHoverMenuState& state() const { return state_; }
  const ElementHoverMenuDebugAppearance& debugAppearance() const { return debugAppearance_; }

  void setElementFrame(plexa_model::GridRect elementFrame) { elementFrame_ = elementFrame; }
  void setState(ElementHoverMenuState state) { state_ = std::move(state); }
  void setDebugAppearance(ElementHoverMenuDebugAppearance debugAppearance) { debugAppearance_ = debugAppearance; }

  const CanvasScaleContext& scaleContext() const override { return *scaleContext_; }
  void setScaleContext(SharedCanvasScaleContext scaleContext) override { scaleContext_ = std::move(scaleContext); }
  vellox::AnyCanvasObject withScaleContext(SharedCanvasScaleContext scaleContext) const override;

  bool operator==(const ElementHoverMenuCanvasObject& other) const;
  std::string debugDescription() const;

 private:
  vellox::CanvasObjectIdentifier identifier_;
  toolwerk::IdentifierOf<plexa_model::Element> elementIdentifier_;
  plexa_model::GridRect elementFrame_;
  ElementHoverMenuState state_;
  ElementHoverMenuDebugAppearance debugAppearance_;
  SharedCanvasScaleContext scaleContext_;
};

}  // namespace plexa_core
