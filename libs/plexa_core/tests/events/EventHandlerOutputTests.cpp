#include "plexa_core/events/EventHandler.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "events/EventHandlingTestSupport.h"
#include "plexa_core/events/CoreEvents.h"

namespace plexa_core {
namespace {

using events_test_support::hoverOnElement;
using events_test_support::LabelledTimerEvent;

TEST(EventHandlerOutputTests, perFeatureActionsAreWrappedIntoTheirDocumentActionCaseInCallOrder) {
  EventHandlerOutput output;
  output.addAction(hoverOnElement("e1"));
  output.addActionIfNotNil(std::nullopt);
  output.addActionIfNotNil(DocumentRegularAction(CursorAction::resetBase()));
  output.addDocumentAction(DocumentAction::undo());
  ASSERT_EQ(output.actions.size(), 3u);
  ASSERT_TRUE(output.actions[0].isRegular());
  EXPECT_EQ(output.actions[0].regular().caseValue(), DocumentRegularAction::Case::hover);
  EXPECT_EQ(output.actions[0].regular().as<HoverAction>(), hoverOnElement("e1"));
  EXPECT_EQ(output.actions[1].regular().as<CursorAction>(), CursorAction::resetBase());
  EXPECT_TRUE(output.actions[2].isUndo());
}

TEST(EventHandlerOutputTests, nothingAddedLeavesTheOutputEmpty) {
  EventHandlerTransitionOutput output;
  output.addActionIfNotNil(std::nullopt);
  output.addSyncEventIfNotNil(nullptr);
  EXPECT_TRUE(output.isEmpty());
  output.addSyncEventIfNotNil(std::make_shared<PanSyncEvent>(PanSyncEvent::activate()));
  EXPECT_FALSE(output.isEmpty());
  EXPECT_EQ(output.syncEvents.size(), 1u);
}

TEST(EventHandlerOutputTests, aSecondTimerRequestReplacesTheFirst) {
  EventHandlerOutput output;
  output.setTimerRequest(TimerRequest{TimerIdentifier::updateHoverMenuDisplayState,
                                      TimerRequestKind::schedule(0.2, std::make_shared<LabelledTimerEvent>("first"))});
  output.setTimerRequest(TimerRequest{TimerIdentifier::updateHoverMenuDisplayState, TimerRequestKind::cancel()});
  ASSERT_TRUE(output.timerRequest.has_value());
  EXPECT_TRUE(output.timerRequest->kind.is<TimerRequestKind::Cancel>());
}

TEST(EventHandlerOutputTests, theDefaultTransitionForwardsNoEvent) {
  const EventHandlerTransition transition = EventHandlerTransition::toDefault();
  EXPECT_TRUE(transition.isToDefault());
  EXPECT_EQ(transition.forwardedEvent(), nullptr);
  EXPECT_EQ(transition.target(), nullptr);
}

TEST(CoreEventsTests, panSyncEventsTargetTheSecondaryLoopAlone) {
  for (const PanSyncEvent& event : {PanSyncEvent::activate(), PanSyncEvent::deactivate()}) {
    EXPECT_TRUE(event.identifiersOfTargetLoops().contains(EventHandlingLoopIdentifier::secondary));
    EXPECT_FALSE(event.identifiersOfTargetLoops().contains(EventHandlingLoopIdentifier::primary));
  }
  EXPECT_NE(PanSyncEvent::activate(), PanSyncEvent::deactivate());
  EXPECT_EQ(RelationshipInsertionViaKeyDeactivateHoverSyncEvent({EventHandlingLoopIdentifier::secondary})
                .identifiersOfTargetLoops()
                .debugDescription(),
            "[secondary]");
  EXPECT_EQ(identifiersOfAllLoops.debugDescription(), "[primary,secondary]");
}

TEST(CoreEventsTests, terminateInteractionCasesCompareByCase) {
  EXPECT_EQ(TerminateInteractionEvent::commit(), TerminateInteractionEvent::commit());
  EXPECT_NE(TerminateInteractionEvent::commit(), TerminateInteractionEvent::abort());
  EXPECT_EQ(TerminateInteractionEvent::abort().debugDescription(), "TerminateInteractionEvent.abort");
  EXPECT_EQ(PanSyncEvent::activate().debugDescription(), "PanSyncEvent.activate");
}

TEST(CoreEventsTests, theDispatchEventCarriesTheActionWithItsTag) {
  const DocumentActionDispatchEvent event(
      DocumentTaggedAction{DocumentAction(hoverOnElement("e2")), DocumentActionSource::eventHandling});
  EXPECT_EQ(event.action().tag, DocumentActionSource::eventHandling);
  EXPECT_EQ(event.action().action.regular().as<HoverAction>(), hoverOnElement("e2"));
  EXPECT_NE(event.debugDescription().find("regular.hover from eventHandling"), std::string::npos)
      << event.debugDescription();
}

}  // namespace
}  // namespace plexa_core
