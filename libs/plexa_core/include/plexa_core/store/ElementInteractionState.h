#pragma once

#include <string>
#include <string_view>

namespace plexa_core {

// What an interaction in progress does with an element; the element's canvas object turns it
// into the element's look.
enum class ElementInteractionHighlightState {
  none,
  // Dragged in a movement session.
  movement,
  // Its caption is edited in place.
  editing,
  // The source or the current target of a relationship being connected.
  relationshipAttachment
};

std::string_view toString(ElementInteractionHighlightState state);

// The interaction flags an element's canvas object carries, written by the store and the
// sessions.
struct ElementInteractionState {
  bool isSelected = false;
  bool isHovered = false;
  ElementInteractionHighlightState highlightState = ElementInteractionHighlightState::none;

  // Neither selected nor hovered, no highlight: how every element's object starts.
  static const ElementInteractionState initial;

  bool operator==(const ElementInteractionState&) const = default;
  std::string debugDescription() const;
};

inline constexpr ElementInteractionState ElementInteractionState::initial{};

}  // namespace plexa_core
