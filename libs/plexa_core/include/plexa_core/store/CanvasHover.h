#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "plexa_core/canvas/ElementHoverMenuButton.h"
#include "plexa_core/store/RelationshipHover.h"
#include "plexa_model/diagram/Element.h"
#include "plexa_model/diagram/ElementGeometry.h"
#include "plexa_model/diagram/RelationshipLabel.h"
#include "plexa_model/grid/TaggedUnion.h"
#include "toolwerk/IdentifierOf.h"
#include "vellox/geometry/Point.h"

namespace vellox {
class Canvas;
}  // namespace vellox

namespace plexa_core {

class DocumentRegularAction;

struct ElementHover {
  toolwerk::IdentifierOf<plexa_model::Element> identifier;
  bool operator==(const ElementHover&) const = default;
};

struct ElementInteractiveAnchorHover {
  plexa_model::ElementInteractiveAnchorPointer interactiveAnchorPointer;
  bool operator==(const ElementInteractiveAnchorHover&) const = default;
};

struct RelationshipLabelHover {
  toolwerk::IdentifierOf<plexa_model::RelationshipLabel> identifier;
  bool operator==(const RelationshipLabelHover&) const = default;
};

namespace canvas_hover_cases {
struct None {
  bool operator==(const None&) const = default;
};
}  // namespace canvas_hover_cases

// What the pointer is over.
class CanvasHover
    : public plexa_model::TaggedUnion<ElementHover, ElementHoverMenuButton, ElementInteractiveAnchorHover,
                                      RelationshipHover, RelationshipLabelHover, canvas_hover_cases::None> {
 public:
  using None = canvas_hover_cases::None;

  static CanvasHover element(ElementHover hover) { return CanvasHover(std::move(hover)); }
  static CanvasHover elementHoverMenuButton(ElementHoverMenuButton button) { return CanvasHover(std::move(button)); }
  static CanvasHover elementInteractiveAnchor(ElementInteractiveAnchorHover hover) {
    return CanvasHover(std::move(hover));
  }
  static CanvasHover relationship(RelationshipHover hover) { return CanvasHover(std::move(hover)); }
  static CanvasHover relationshipLabel(RelationshipLabelHover hover) { return CanvasHover(std::move(hover)); }
  // Nothing hovered: how every document starts.
  static CanvasHover none() { return CanvasHover(None{}); }

  bool isNone() const { return is<None>(); }
  std::string_view caseName() const;
  bool operator==(const CanvasHover& other) const { return sameCaseAndPayload(other); }
  // The case name as label, the payload as body.
  std::string debugDescription() const;

 private:
  using TaggedUnion::TaggedUnion;
};

namespace hover_action_cases {
struct Set {
  CanvasHover hover;
  bool operator==(const Set&) const = default;
};
struct Clear {
  bool operator==(const Clear&) const = default;
};
}  // namespace hover_action_cases

class HoverAction : public plexa_model::TaggedUnion<hover_action_cases::Set, hover_action_cases::Clear> {
 public:
  using Set = hover_action_cases::Set;
  using Clear = hover_action_cases::Clear;

  static HoverAction set(CanvasHover hover) { return HoverAction(Set{std::move(hover)}); }
  // The same as setting `none`.
  static HoverAction clear() { return HoverAction(Clear{}); }

  // The hover while a relationship is inserted with the keyboard, where only the anchors of the
  // shown attachment overlay count: the anchor under `position` (canvas coordinates), else none.
  // No action when that is the current hover; never `clear`.
  static std::optional<HoverAction> forRelationshipInsertionViaKey(const vellox::Point& position,
                                                                   const vellox::Canvas& canvas,
                                                                   const CanvasHover& currentHover);

  // The hover the action leaves.
  CanvasHover newHover() const { return is<Set>() ? as<Set>().hover : CanvasHover::none(); }

  DocumentRegularAction wrapped() const;
  bool operator==(const HoverAction& other) const { return sameCaseAndPayload(other); }
  std::string debugDescription() const;

 private:
  using TaggedUnion::TaggedUnion;
};

namespace hover_menu_target_cases {
struct Element {
  toolwerk::IdentifierOf<plexa_model::Element> identifier;
  bool operator==(const Element&) const = default;
};
struct None {
  bool operator==(const None&) const = default;
};
}  // namespace hover_menu_target_cases

// The element whose hover menu is shown, if any.
class CanvasHoverMenuTarget
    : public plexa_model::TaggedUnion<hover_menu_target_cases::Element, hover_menu_target_cases::None> {
 public:
  using Element = hover_menu_target_cases::Element;
  using None = hover_menu_target_cases::None;

  static CanvasHoverMenuTarget element(toolwerk::IdentifierOf<plexa_model::Element> identifier) {
    return CanvasHoverMenuTarget(Element{std::move(identifier)});
  }
  static CanvasHoverMenuTarget none() { return CanvasHoverMenuTarget(None{}); }

  bool operator==(const CanvasHoverMenuTarget& other) const { return sameCaseAndPayload(other); }
  // The type and case as label; the element's identifier under "element".
  std::string debugDescription() const;

 private:
  using TaggedUnion::TaggedUnion;
};

// Whether a display state was set at once by an event handler or when the hover-menu timer fired.
enum class CanvasHoverMenuTrigger { direct, timer };

std::string_view toString(CanvasHoverMenuTrigger trigger);

struct CanvasHoverMenuDisplayState {
  CanvasHoverMenuTarget target = CanvasHoverMenuTarget::none();
  CanvasHoverMenuTrigger trigger = CanvasHoverMenuTrigger::direct;

  // No menu, set directly.
  static CanvasHoverMenuDisplayState initial() { return CanvasHoverMenuDisplayState{}; }

  bool operator==(const CanvasHoverMenuDisplayState&) const = default;
  std::string debugDescription() const;
};

namespace hover_menu_display_action_cases {
struct Set {
  CanvasHoverMenuDisplayState displayState;
  bool operator==(const Set&) const = default;
};
struct Clear {
  bool operator==(const Clear&) const = default;
};
}  // namespace hover_menu_display_action_cases

class HoverMenuDisplayAction
    : public plexa_model::TaggedUnion<hover_menu_display_action_cases::Set, hover_menu_display_action_cases::Clear> {
 public:
  using Set = hover_menu_display_action_cases::Set;
  using Clear = hover_menu_display_action_cases::Clear;

  static HoverMenuDisplayAction set(CanvasHoverMenuDisplayState displayState) {
    return HoverMenuDisplayAction(Set{std::move(displayState)});
  }
  // The same as setting `initial`.
  static HoverMenuDisplayAction clear() { return HoverMenuDisplayAction(Clear{}); }

  CanvasHoverMenuDisplayState newDisplayState() const {
    return is<Set>() ? as<Set>().displayState : CanvasHoverMenuDisplayState::initial();
  }

  DocumentRegularAction wrapped() const;
  bool operator==(const HoverMenuDisplayAction& other) const { return sameCaseAndPayload(other); }
  std::string debugDescription() const;

 private:
  using TaggedUnion::TaggedUnion;
};

}  // namespace plexa_core
