#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plexa_core/store/DocumentActions.h"
#include "plexa_core/store/DocumentRegularAction.h"

namespace plexa_core {
namespace {

using TriggerLocation = PaletteInteractionTriggerLocationSpecification;
using TriggerCanvasLocation = PaletteInteractionTriggerCanvasLocationSpecification;

TEST(PaletteInteractionTriggerDescriptions, NameTheTriggerItsKindAndWhereThePaletteStands) {
  struct Case {
    PaletteInteractionTriggerAction action;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {{PaletteInteractionTrigger::setType(plexa_model::ObjectTypeKind::relationshipType, TriggerLocation::toolbar())},
       "PaletteInteractionTriggerAction(PaletteInteractionTrigger.setType(typeKind=relationshipType, "
       "locationSpecification=toolbar))"},
      {{PaletteInteractionTrigger::addElement(TriggerLocation::canvas(TriggerCanvasLocation::contextMenuBased()))},
       "PaletteInteractionTriggerAction(PaletteInteractionTrigger.addElement(locationSpecification=canvas("
       "contextMenuBased)))"},
      {{PaletteInteractionTrigger::setType(
           plexa_model::ObjectTypeKind::elementType,
           TriggerLocation::canvas(TriggerCanvasLocation::scrollRectBased(vellox::Rect(1, 2, 30, 40))))},
       "PaletteInteractionTriggerAction(PaletteInteractionTrigger.setType(typeKind=elementType, "
       "locationSpecification=canvas(scrollRectBased(scrollRect=" +
           vellox::Rect(1, 2, 30, 40).debugDescription() + "))))"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.action.debugDescription(), c.expected);
  // Without a body the case name stands alone.
  EXPECT_EQ(TriggerCanvasLocation::contextMenuBased().debugDescription(), "contextMenuBased");
  EXPECT_EQ(TriggerLocation::toolbar().debugDescription(), "toolbar");
}

TEST(PaletteInteractionTriggerAction, WrapsAsTheRegularTriggerCase) {
  const PaletteInteractionTriggerAction action{PaletteInteractionTrigger::addElement(TriggerLocation::toolbar())};
  const DocumentRegularAction wrapped = action.wrapped();
  ASSERT_TRUE(wrapped.is<PaletteInteractionTriggerAction>());
  EXPECT_EQ(wrapped.as<PaletteInteractionTriggerAction>(), action);
}

}  // namespace
}  // namespace plexa_core
