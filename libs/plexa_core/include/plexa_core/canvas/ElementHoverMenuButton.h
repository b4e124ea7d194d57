#pragma once

#include <string>
#include <string_view>

#include "plexa_model/diagram/Element.h"
#include "plexa_model/grid/TaggedUnion.h"
#include "toolwerk/IdentifierOf.h"

// The values the hover menu, the document store and event handling share about the menu's
// buttons: which button, what the menu shows, and how one button is highlighted.

namespace plexa_core {

// The side of the element that a resize button drags.
enum class ElementHoverMenuResizeButton { left, right };

std::string_view toString(ElementHoverMenuResizeButton button);

namespace element_hover_menu_button_cases {
struct ResizeElement {
  ElementHoverMenuResizeButton side;
  bool operator==(const ResizeElement&) const = default;
};
struct CreateRelationship {
  bool operator==(const CreateRelationship&) const = default;
};
}  // namespace element_hover_menu_button_cases

// One button of the menu.
class ElementHoverMenuButton : public plexa_model::TaggedUnion<element_hover_menu_button_cases::ResizeElement,
                                                               element_hover_menu_button_cases::CreateRelationship> {
 public:
  using ResizeElement = element_hover_menu_button_cases::ResizeElement;
  using CreateRelationship = element_hover_menu_button_cases::CreateRelationship;

  static ElementHoverMenuButton resizeElement(ElementHoverMenuResizeButton side) {
    return ElementHoverMenuButton(ResizeElement{side});
  }
  static ElementHoverMenuButton createRelationship() { return ElementHoverMenuButton(CreateRelationship{}); }

  std::string_view caseName() const;
  // resizeElement(left), createRelationship.
  std::string debugDescription() const;

  bool operator==(const ElementHoverMenuButton& other) const { return sameCaseAndPayload(other); }

 private:
  using TaggedUnion::TaggedUnion;
};

namespace element_hover_menu_state_cases {
struct Hover {
  ElementHoverMenuButton button;
  bool operator==(const Hover&) const = default;
};
struct Resizing {
  ElementHoverMenuResizeButton side;
  bool operator==(const Resizing&) const = default;
};
struct Normal {
  bool operator==(const Normal&) const = default;
};
}  // namespace element_hover_menu_state_cases

// What the menu shows: the pointer over a button, a resize from one side running, or neither.
class ElementHoverMenuState
    : public plexa_model::TaggedUnion<element_hover_menu_state_cases::Hover, element_hover_menu_state_cases::Resizing,
                                      element_hover_menu_state_cases::Normal> {
 public:
  using Hover = element_hover_menu_state_cases::Hover;
  using Resizing = element_hover_menu_state_cases::Resizing;
  using Normal = element_hover_menu_state_cases::Normal;

  static ElementHoverMenuState hover(ElementHoverMenuButton button) { return ElementHoverMenuState(Hover{button}); }
  static ElementHoverMenuState resizing(ElementHoverMenuResizeButton side) {
    return ElementHoverMenuState(Resizing{side});
  }
  static ElementHoverMenuState normal() { return ElementHoverMenuState(Normal{}); }

  std::string_view caseName() const;
  // hover(resizeElement(right)), resizing(left), normal.
  std::string debugDescription() const;

  bool operator==(const ElementHoverMenuState& other) const { return sameCaseAndPayload(other); }

 private:
  using TaggedUnion::TaggedUnion;
};

// How one button is drawn.
enum class ElementHoverMenuButtonHighlightState { normal, hovered, pressed };

std::string_view toString(ElementHoverMenuButtonHighlightState state);

// The button under the pointer is hovered and the resize button of a running resize pressed;
// every other button is normal, so the create-relationship button is never pressed.
ElementHoverMenuButtonHighlightState elementHoverMenuButtonHighlightState(const ElementHoverMenuState& state,
                                                                          const ElementHoverMenuButton& button);

// What a hit test on a button's square reports: the element whose menu holds it and which one.
struct ElementHoverMenuButtonHitArea {
  toolwerk::IdentifierOf<plexa_model::Element> elementIdentifier;
  ElementHoverMenuButton button;

  bool operator==(const ElementHoverMenuButtonHitArea&) const = default;
  std::string debugDescription() const;
};

}  // namespace plexa_core

template <>
struct std::hash<plexa_core::ElementHoverMenuResizeButton> {
  std::size_t operator()(plexa_core::ElementHoverMenuResizeButton button) const noexcept {
    return std::hash<int>{}(static_cast<int>(button));
  }
};

template <>
struct std::hash<plexa_core::ElementHoverMenuButtonHighlightState> {
  std::size_t operator()(plexa_core::ElementHoverMenuButtonHighlightState state) const noexcept {
    return std::hash<int>{}(static_cast<int>(state));
  }
};
