#pragma once

#include <string>
#include <string_view>

#include "plexa_core/canvas/ElementHoverMenuButton.h"
#include "plexa_core/canvas/ElementHoverMenuComponentLayout.h"
#include "plexa_model/diagram/Element.h"
#include "toolwerk/IdentifierOf.h"
#include "vellox/scene/CustomComponent.h"

namespace plexa_core {

// What the debug menu can show of the hover menu.
struct ElementHoverMenuDebugAppearance {
  // Draw the area that keeps the menu open.
  bool showsHitArea = false;

  bool operator==(const ElementHoverMenuDebugAppearance&) const = default;
  std::string debugDescription() const;
};

// What a hit test inside the menu's area (but off its buttons) reports: the pointer is still
// in the menu of that element.
struct ElementHoverMenuHitArea {
  toolwerk::IdentifierOf<plexa_model::Element> elementIdentifier;

  bool operator==(const ElementHoverMenuHitArea&) const = default;
  std::string debugDescription() const;
};

// A rectangle that takes hits and draws nothing, unless the debug appearance asks for it.
class ElementHoverMenuHitAreaComponent : public vellox::CustomComponentOf<ElementHoverMenuHitAreaComponent> {
 public:
  static constexpr std::string_view debugTypeName = "ElementHoverMenuHitAreaComponent";

  ElementHoverMenuHitAreaComponent(ElementHoverMenuHitAreaComponentLayout layout,
                                   toolwerk::IdentifierOf<plexa_model::Element> elementIdentifier,
                                   ElementHoverMenuDebugAppearance debugAppearance);

  const ElementHoverMenuHitAreaComponentLayout& layout() const { return layout_; }
  const toolwerk::IdentifierOf<plexa_model::Element>& elementIdentifier() const { return elementIdentifier_; }
  const ElementHoverMenuDebugAppearance& debugAppearance() const { return debugAppearance_; }

 private:
  ElementHoverMenuHitAreaComponentLayout layout_;
  toolwerk::IdentifierOf<plexa_model::Element> elementIdentifier_;
  ElementHoverMenuDebugAppearance debugAppearance_;
};

// The dashed outline in a fixed grey.
class ElementHoverMenuOutlineComponent : public vellox::CustomComponentOf<ElementHoverMenuOutlineComponent> {
 public:
  static constexpr std::string_view debugTypeName = "ElementHoverMenuOutlineComponent";

  explicit ElementHoverMenuOutlineComponent(ElementHoverMenuOutlineComponentLayout layout);

  const ElementHoverMenuOutlineComponentLayout& layout() const { return layout_; }

 private:
  ElementHoverMenuOutlineComponentLayout layout_;
};

// The menu, back to front: hit area, outline, buttons; so a hit test finds a button before the
// area around it.
class ElementHoverMenuComponent : public vellox::CustomComponentOf<ElementHoverMenuComponent> {
 public:
  static constexpr std::string_view debugTypeName = "ElementHoverMenuComponent";

  ElementHoverMenuComponent(ElementHoverMenuComponentLayout layout,
                            toolwerk::IdentifierOf<plexa_model::Element> elementIdentifier, ElementHoverMenuState state,
                            ElementHoverMenuDebugAppearance debugAppearance);

  const ElementHoverMenuComponentLayout& layout() const { return layout_; }
  const toolwerk::IdentifierOf<plexa_model::Element>& elementIdentifier() const { return elementIdentifier_; }
  const ElementHoverMenuState& state() const { return state_; }
  const ElementHoverMenuDebugAppearance& debugAppearance() const { return debugAppearance_; }

 private:
  ElementHoverMenuComponentLayout layout_;
  toolwerk::IdentifierOf<plexa_model::Element> elementIdentifier_;
  ElementHoverMenuState state_;
  ElementHoverMenuDebugAppearance debugAppearance_;
};

}  // namespace plexa_core
