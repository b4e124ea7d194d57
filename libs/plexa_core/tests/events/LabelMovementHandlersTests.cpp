#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "events/GestureHandlersTestSupport.h"
#include "plexa_core/events/CoreEvents.h"
#include "plexa_core/events/LabelMovementEventHandlers.h"
#include "plexa_core/interaction/RelationshipLabelMovementSession.h"
#include "plexa_core/store/DocumentEditActions.h"
#include "plexa_core/store/RelationshipUndoableActions.h"
#include "store/DocumentStoreTestSupport.h"
#include "vellox/scene/CanvasController.h"

// The label drag through the dispatcher: the scripted default handler starts the threshold
// check at the first drag, as the real one does over a label ("l0" on "r0"). Grid spacing 18 at
// zoom 1: half a grid unit is 9 canvas units.
namespace plexa_core {
namespace {

using gesture_handlers_test_support::GestureHandlersFixture;
using store_test_support::storeTestLabel;
using store_test_support::storeTestRelationship;
using vellox::Point;

const Point labelDragStart(60, 40);

// "relationshipLabelMovementSession.begin", "undoable.relationshipLabelMovement", ...
std::string labelMovementTestActionName(const DocumentAction& action) {
  if (action.isUndoable()) return "undoable." + std::string(action.undoable().caseName());
  if (!action.isRegular()) return std::string(action.caseName());
  const DocumentRegularAction& regular = action.regular();
  const std::string name(regular.caseName());
  if (!regular.is<RelationshipLabelMovementSessionAction>()) return name;
  const auto& movement = regular.as<RelationshipLabelMovementSessionAction>();
  return name + (movement.is<RelationshipLabelMovementSessionAction::Begin>()    ? ".begin"
                 : movement.is<RelationshipLabelMovementSessionAction::Update>() ? ".update"
                                                                                 : ".finish");
}

struct LabelMovementFixture : GestureHandlersFixture {
  std::size_t seenLabelActions = 0;

  LabelMovementFixture() {
    makeGesture = [](const EventHandlerInput& input) -> std::shared_ptr<EventHandler> {
      const auto* drag = eventAs<LeftMouseDraggedEvent>(*input.event);
      if (drag == nullptr) return nullptr;
      return std::make_shared<RelationshipLabelMovementThresholdCheckEventHandler>(*drag, storeTestRelationship("r0"),
                                                                                   storeTestLabel("l0"));
    };
    // The first drag over the label makes the check.
    drag(labelDragStart);
    makeGesture = nullptr;
    log->clear();
  }

  std::vector<std::string> newLabelActionNames() {
    std::vector<std::string> names;
    const std::vector<DocumentTaggedAction>& actions = harness.dispatchedActions();
    for (; seenLabelActions < actions.size(); ++seenLabelActions)
      names.push_back(labelMovementTestActionName(actions[seenLabelActions].action));
    return names;
  }
  void dragBy(float dx, float dy) { drag(Point(labelDragStart.x + dx, labelDragStart.y + dy)); }
  std::optional<plexa_model::SubGridVector> lastDelta() const {
    const auto update = lastAction<RelationshipLabelMovementSessionAction, RelationshipLabelMovementSessionAction::Update>();
    if (!update) return std::nullopt;
    return update->delta;
  }
  plexa_model::RelationshipLabelGeometry labelGeometry() const {
    return state().diagram.loadRelationshipLabel(storeTestLabel("l0")).geometry;
  }
};

TEST(LabelMovementHandlers, TheThresholdIsMoreThanHalfAGridUnitOnEitherAxis) {
  struct Case {
    const char* name;
    float dx;
    float dy;
    std::optional<plexa_model::SubGridVector> firstDelta;  // none: the check keeps waiting
  };
  const std::vector<Case> cases = {
      {"exactly half a unit on both axes", 9, 9, std::nullopt},
      {"exactly half a unit backwards", -9, -9, std::nullopt},
      {"a little more on x", 9.5f, 0, plexa_model::SubGridVector(1, 0)},
      {"a little more on y, half on x", 9, -9.5f, plexa_model::SubGridVector(1, -1)},
      {"well past on both", 30, 20, plexa_model::SubGridVector(3, 2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LabelMovementFixture f;
    f.dragBy(c.dx, c.dy);
    if (!c.firstDelta) {
      EXPECT_EQ(f.newLabelActionNames(), std::vector<std::string>{});
      EXPECT_EQ(f.state().interactionState.currentSession, nullptr);
      continue;
    }
    // The forwarded drag sends the first update right after the begin.
    EXPECT_EQ(f.newLabelActionNames(), (std::vector<std::string>{"relationshipLabelMovementSession.begin",
                                                                  "relationshipLabelMovementSession.update"}));
    const auto begin = f.lastAction<RelationshipLabelMovementSessionAction, RelationshipLabelMovementSessionAction::Begin>();
    ASSERT_TRUE(begin.has_value());
    EXPECT_EQ(begin->relationshipIdentifier, storeTestRelationship("r0"));
    EXPECT_EQ(begin->labelIdentifier, storeTestLabel("l0"));
    EXPECT_EQ(f.lastDelta(), c.firstDelta);
    EXPECT_NE(f.state().interactionState.currentSessionAs<RelationshipLabelMovementSession>(), nullptr);
  }
}

TEST(LabelMovementHandlers, TheLabelFollowsInHalfGridStepsAndTheReleaseIsOneUndoStep) {
  LabelMovementFixture f;
  const plexa_model::RelationshipLabelGeometry before = f.labelGeometry();
  const std::size_t stepsBefore = f.undoStepCount();
  f.dragBy(10, 0);
  f.newLabelActionNames();
  // 12 and 13 units both round to one sub-grid step: one update between them.
  f.dragBy(12, 0);
  EXPECT_EQ(f.newLabelActionNames(), std::vector<std::string>{});
  f.dragBy(13, 0);
  EXPECT_EQ(f.newLabelActionNames(), std::vector<std::string>{});
  // Measured from the check's first drag, not from the previous event.
  f.dragBy(19, 28);
  EXPECT_EQ(f.newLabelActionNames(), std::vector<std::string>{"relationshipLabelMovementSession.update"});
  EXPECT_EQ(f.lastDelta(), plexa_model::SubGridVector(2, 3));
  // The session shows the label moved; the diagram keeps it until the release.
  EXPECT_EQ(f.labelGeometry(), before);

  f.release(Point(0, 0));
  EXPECT_EQ(f.newLabelActionNames(), (std::vector<std::string>{"relationshipLabelMovementSession.finish",
                                                                "undoable.relationshipLabelMovement"}));
  const auto movement = f.lastUndoable<RelationshipLabelMovementAction>();
  ASSERT_TRUE(movement.has_value());
  EXPECT_EQ(movement->forwardSpecification.delta, plexa_model::SubGridVector(2, 3));
  EXPECT_EQ(f.state().interactionState.currentSession, nullptr);
  EXPECT_EQ(f.undoStepCount(), stepsBefore + 1);
  EXPECT_NE(f.labelGeometry(), before);

  // Back with the default handler, which gets nothing forwarded.
  EXPECT_EQ(f.defaultHandled(), std::vector<std::string>{});
  f.dragBy(40, 40);
  EXPECT_EQ(f.defaultHandled(), (std::vector<std::string>{"Default.handle(LeftMouseDraggedEvent)"}));

  f.document.store->dispatch(DocumentAction::undo());
  EXPECT_EQ(f.labelGeometry(), before);
}

TEST(LabelMovementHandlers, ACommitMidDragMovesTheLabelAsTheReleaseWould) {
  LabelMovementFixture f;
  const plexa_model::RelationshipLabelGeometry before = f.labelGeometry();
  const std::size_t stepsBefore = f.undoStepCount();
  f.dragBy(10, 0);
  f.dragBy(19, 28);
  f.newLabelActionNames();

  f.harness.handleEvent(TerminateInteractionEvent::commit());
  EXPECT_EQ(f.newLabelActionNames(), (std::vector<std::string>{"relationshipLabelMovementSession.finish",
                                                                "undoable.relationshipLabelMovement"}));
  EXPECT_EQ(f.state().interactionState.currentSession, nullptr);
  EXPECT_EQ(f.undoStepCount(), stepsBefore + 1);
  EXPECT_NE(f.labelGeometry(), before);
}

TEST(LabelMovementHandlers, AReleaseBeforeTheThresholdReachesTheDefaultHandler) {
  LabelMovementFixture f;
  f.dragBy(5, 5);
  f.release(Point(65, 45));
  EXPECT_EQ(f.newLabelActionNames(), std::vector<std::string>{});
  EXPECT_EQ(f.defaultHandled(), (std::vector<std::string>{"Default.handle(LeftMouseUpEvent)"}));
}

TEST(LabelMovementHandlers, ALabelDraggedBackStillRecordsAZeroDeltaStep) {
  LabelMovementFixture f;
  const std::size_t stepsBefore = f.undoStepCount();
  f.dragBy(20, 0);
  f.dragBy(1, -1);
  EXPECT_EQ(f.lastDelta(), plexa_model::SubGridVector(0, 0));
  f.newLabelActionNames();
  f.release(Point(0, 0));
  EXPECT_EQ(f.newLabelActionNames(), (std::vector<std::string>{"relationshipLabelMovementSession.finish",
                                                                "undoable.relationshipLabelMovement"}));
  const auto movement = f.lastUndoable<RelationshipLabelMovementAction>();
  ASSERT_TRUE(movement.has_value());
  EXPECT_EQ(movement->forwardSpecification.delta, plexa_model::SubGridVector(0, 0));
  EXPECT_EQ(f.undoStepCount(), stepsBefore + 1);
}

TEST(LabelMovementHandlers, AMovementThatCannotBeBuiltStillEndsTheGestureAndReportsItsErrorOnce) {
  LabelMovementFixture f;
  f.dragBy(20, 10);
  // The relationship, and its label with it, is deleted under the running session.
  f.select(CanvasSelection::ofObjects(std::vector<CanvasSelection::ElementIdentifier>{},
                                      std::vector<CanvasSelection::RelationshipIdentifier>{storeTestRelationship("r0")}));
  std::optional<RemovalAction> removal = makeRemovalAction(RemovalActionIntent::delete_, f.state());
  ASSERT_TRUE(removal.has_value());
  f.document.store->dispatch(removal->wrapped());
  const std::size_t stepsBefore = f.undoStepCount();
  const std::size_t errorsBefore = f.document.errors->errors().size();
  f.newLabelActionNames();
  f.log->clear();

  f.release(Point(0, 0));
  EXPECT_EQ(f.newLabelActionNames(), std::vector<std::string>{"relationshipLabelMovementSession.finish"});
  EXPECT_EQ(f.state().interactionState.currentSession, nullptr);
  EXPECT_EQ(f.undoStepCount(), stepsBefore);
  EXPECT_EQ(f.document.errors->errors().size(), errorsBefore + 1);

  f.dragBy(40, 40);
  EXPECT_EQ(f.defaultHandled(), (std::vector<std::string>{"Default.handle(LeftMouseDraggedEvent)"}));
}

TEST(LabelMovementHandlers, AReleaseWithoutASessionEmitsOnlyTheFinish) {
  store_test_support::LoadedDocumentFixture document;
  vellox::CanvasController controller(vellox::CanvasBackground(std::nullopt, std::nullopt));
  controller.setContent(document.state().canvasContent);
  const vellox::Canvas canvas = controller.currentCanvas();
  RelationshipLabelMovementEventHandler handler(LeftMouseDraggedEvent(labelDragStart, ModifierFlags()),
                                                storeTestRelationship("r0"), storeTestLabel("l0"));

  const std::optional<EventHandlerOutput> output = handler.handleEvent(
      {std::make_shared<LeftMouseUpEvent>(Point(90, 40), ModifierFlags()), EventHandlingContext{document.state(), canvas}});
  ASSERT_TRUE(output.has_value());
  ASSERT_EQ(output->actions.size(), 1u);
  EXPECT_EQ(labelMovementTestActionName(output->actions[0]), "relationshipLabelMovementSession.finish");
  EXPECT_FALSE(output->errorToReport);
  ASSERT_TRUE(output->transition.has_value());
  EXPECT_TRUE(output->transition->isToDefault());
  EXPECT_EQ(output->transition->forwardedEvent(), nullptr);
}

TEST(LabelMovementHandlers, BothHandlersTrackContinuouslyAndSupportAutoscroll) {
  const LeftMouseDraggedEvent drag(labelDragStart, ModifierFlags());
  const std::vector<std::shared_ptr<EventHandler>> handlers = {
      std::make_shared<RelationshipLabelMovementThresholdCheckEventHandler>(drag, storeTestRelationship("r0"),
                                                                            storeTestLabel("l0")),
      std::make_shared<RelationshipLabelMovementEventHandler>(drag, storeTestRelationship("r0"), storeTestLabel("l0")),
  };
  for (const auto& handler : handlers) {
    SCOPED_TRACE(std::string(handler->typeName()));
    EXPECT_TRUE(handler->requiresContinuousTracking());
    EXPECT_TRUE(handler->supportsAutoscroll());
  }
}

}  // namespace
}  // namespace plexa_core
