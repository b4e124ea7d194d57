#include "plexa_core/store/ElementInteractionState.h"

#include <gtest/gtest.h>

#include <functional>

namespace plexa_core {
namespace {

TEST(ElementInteractionState, StartsUnselectedUnhoveredAndUnhighlighted) {
  const ElementInteractionState state;
  EXPECT_EQ(state, ElementInteractionState::initial);
  EXPECT_FALSE(state.isSelected);
  EXPECT_FALSE(state.isHovered);
  EXPECT_EQ(state.highlightState, ElementInteractionHighlightState::none);
  EXPECT_EQ(state.debugDescription(),
            "ElementInteractionState(isSelected=false, isHovered=false, highlightState=none)");
}

TEST(ElementInteractionState, EveryFieldTakesPartInEquality) {
  const ElementInteractionState base;
  ElementInteractionState selected = base;
  selected.isSelected = true;
  ElementInteractionState hovered = base;
  hovered.isHovered = true;
  ElementInteractionState moved = base;
  moved.highlightState = ElementInteractionHighlightState::movement;
  for (const ElementInteractionState& changed : {selected, hovered, moved}) EXPECT_NE(changed, base);
}

TEST(ElementInteractionHighlightState, CasesInOrderWithTheirNames) {
  const std::pair<ElementInteractionHighlightState, const char*> cases[] = {
      {ElementInteractionHighlightState::none, "none"},
      {ElementInteractionHighlightState::movement, "movement"},
      {ElementInteractionHighlightState::editing, "editing"},
      {ElementInteractionHighlightState::relationshipAttachment, "relationshipAttachment"},
  };
  for (std::size_t index = 0; index < std::size(cases); ++index) {
    EXPECT_EQ(static_cast<std::size_t>(cases[index].first), index);
    EXPECT_EQ(toString(cases[index].first), cases[index].second);
    // Usable as a hashed key.
    EXPECT_EQ(std::hash<ElementInteractionHighlightState>{}(cases[index].first),
              std::hash<ElementInteractionHighlightState>{}(cases[index].first));
  }
}

}  // namespace
}  // namespace plexa_core
