#pragma once

#include <string_view>

#include "plexa_core/canvas/ElementHoverMenuButton.h"
#include "plexa_core/canvas/ElementHoverMenuButtonsComponentLayout.h"
#include "plexa_model/diagram/Element.h"
#include "toolwerk/IdentifierOf.h"
#include "vellox/scene/CustomComponent.h"

// The buttons of the hover menu ignore the theme: their greys, black and white are fixed.

namespace plexa_core {

// The face of a resize button: a square with a vertical gradient and a border.
class ElementHoverMenuResizeButtonInnerComponent
    : public vellox::CustomComponentOf<ElementHoverMenuResizeButtonInnerComponent> {
 public:
  static constexpr std::string_view debugTypeName = "ElementHoverMenuResizeButtonInnerComponent";

  ElementHoverMenuResizeButtonInnerComponent(ElementHoverMenuResizeButtonInnerComponentLayout layout,
                                             ElementHoverMenuButtonHighlightState highlightState);

  const ElementHoverMenuResizeButtonInnerComponentLayout& layout() const { return layout_; }
  ElementHoverMenuButtonHighlightState highlightState() const { return highlightState_; }

 private:
  ElementHoverMenuResizeButtonInnerComponentLayout layout_;
  ElementHoverMenuButtonHighlightState highlightState_;
};

// A resize button with its shadow; its square (not the shadow) takes hits.
class ElementHoverMenuResizeButtonComponent : public vellox::CustomComponentOf<ElementHoverMenuResizeButtonComponent> {
 public:
  static constexpr std::string_view debugTypeName = "ElementHoverMenuResizeButtonComponent";

  ElementHoverMenuResizeButtonComponent(ElementHoverMenuResizeButtonShadowedLayout layout,
                                        toolwerk::IdentifierOf<plexa_model::Element> elementIdentifier,
                                        ElementHoverMenuResizeButton resizeButton,
                                        ElementHoverMenuButtonHighlightState highlightState);

  const ElementHoverMenuResizeButtonShadowedLayout& layout() const { return layout_; }
  const toolwerk::IdentifierOf<plexa_model::Element>& elementIdentifier() const { return elementIdentifier_; }
  ElementHoverMenuResizeButton resizeButton() const { return resizeButton_; }
  ElementHoverMenuButtonHighlightState highlightState() const { return highlightState_; }

 private:
  ElementHoverMenuResizeButtonShadowedLayout layout_;
  toolwerk::IdentifierOf<plexa_model::Element> elementIdentifier_;
  ElementHoverMenuResizeButton resizeButton_;
  ElementHoverMenuButtonHighlightState highlightState_;
};

// The face of the create-relationship button: a rounded square with the arrow glyph over it.
class ElementHoverMenuCreateRelationshipButtonInnerComponent
    : public vellox::CustomComponentOf<ElementHoverMenuCreateRelationshipButtonInnerComponent> {
 public:
  static constexpr std::string_view debugTypeName = "ElementHoverMenuCreateRelationshipButtonInnerComponent";

  ElementHoverMenuCreateRelationshipButtonInnerComponent(
      ElementHoverMenuCreateRelationshipButtonInnerComponentLayout layout,
      ElementHoverMenuButtonHighlightState highlightState);

  const ElementHoverMenuCreateRelationshipButtonInnerComponentLayout& layout() const { return layout_; }
  ElementHoverMenuButtonHighlightState highlightState() const { return highlightState_; }

 private:
  ElementHoverMenuCreateRelationshipButtonInnerComponentLayout layout_;
  ElementHoverMenuButtonHighlightState highlightState_;
};

// The create-relationship button with its shadow; its square takes hits.
class ElementHoverMenuCreateRelationshipButtonComponent
    : public vellox::CustomComponentOf<ElementHoverMenuCreateRelationshipButtonComponent> {
 public:
  static constexpr std::string_view debugTypeName = "ElementHoverMenuCreateRelationshipButtonComponent";

  ElementHoverMenuCreateRelationshipButtonComponent(ElementHoverMenuCreateRelationshipButtonShadowedLayout layout,
                                                    toolwerk::IdentifierOf<plexa_model::Element> elementIdentifier,
                                                    ElementHoverMenuButtonHighlightState highlightState);

  const ElementHoverMenuCreateRelationshipButtonShadowedLayout& layout() const { return layout_; }
  const toolwerk::IdentifierOf<plexa_model::Element>& elementIdentifier() const { return elementIdentifier_; }
  ElementHoverMenuButtonHighlightState highlightState() const { return highlightState_; }

 private:
  ElementHoverMenuCreateRelationshipButtonShadowedLayout layout_;
  toolwerk::IdentifierOf<plexa_model::Element> elementIdentifier_;
  ElementHoverMenuButtonHighlightState highlightState_;
};

// The buttons the layout holds, left, right, then create-relationship (front), each
// highlighted from the menu's state.
class ElementHoverMenuButtonsComponent : public vellox::CustomComponentOf<ElementHoverMenuButtonsComponent> {
 public:
  static constexpr std::string_view debugTypeName = "ElementHoverMenuButtonsComponent";

  ElementHoverMenuButtonsComponent(ElementHoverMenuButtonsComponentLayout layout,
                                   toolwerk::IdentifierOf<plexa_model::Element> elementIdentifier,
                                   ElementHoverMenuState state);

  const ElementHoverMenuButtonsComponentLayout& layout() const { return layout_; }
  const toolwerk::IdentifierOf<plexa_model::Element>& elementIdentifier() const { return elementIdentifier_; }
  const ElementHoverMenuState& state() const { return state_; }

 private:
  ElementHoverMenuButtonsComponentLayout layout_;
  toolwerk::IdentifierOf<plexa_model::Element> elementIdentifier_;
  ElementHoverMenuState state_;
};

}  // namespace plexa_core
