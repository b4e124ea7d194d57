// Reattaching a relationship end and reshaping a route through the dispatcher and the real
// store. The loaded document's elements lie at canvas (0, 0)-(108, 72), (144, 0)-(252, 72) and
// (288, 0)-(396, 72) (grid spacing 18, zoom 1); r0 runs from e0's right edge (108, 36) to e1's
// left edge (144, 36), r1 from e1 to e2; below y = 120 there is empty canvas.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "events/GestureHandlersTestSupport.h"
#include "plexa_core/events/CoreEvents.h"
#include "plexa_core/canvas/CanvasObjectIdentifiers.h"
#include "plexa_core/canvas/ElementAttachmentOverlayAnchorsMap.h"
#include "plexa_core/canvas/ElementAttachmentOverlayTarget.h"
#include "plexa_core/events/RelationshipReattachmentEventHandler.h"
#include "plexa_core/events/RelationshipRouteAdjustmentEventHandler.h"
#include "plexa_core/interaction/RelationshipReattachmentSession.h"
#include "plexa_core/interaction/RelationshipRouteAdjustmentSession.h"
#include "plexa_core/store/DocumentEditActions.h"
#include "plexa_core/store/ElementAttachmentDisplayState.h"
#include "plexa_core/store/RelationshipUndoableActions.h"
#include "vellox/scene/CanvasBackground.h"
#include "vellox/scene/CanvasController.h"

namespace plexa_core {
namespace {

using gesture_handlers_test_support::GestureHandlersFixture;
using plexa_model::AttachmentKind;
using plexa_model::ElementAnchor;
using plexa_model::ElementInteractiveAnchor;
using plexa_model::ElementInteractiveAnchorPointer;
using plexa_model::GridPoint;
using plexa_model::GridRectEdge;
using plexa_model::RelationshipEnd;
using plexa_model::RelationshipInteractiveAnchorTarget;
using plexa_model::RelationshipInteractiveTarget;
using store_test_support::storeTestElement;
using store_test_support::storeTestRelationship;
using vellox::Point;

const toolwerk::IdentifierOf<plexa_model::Relationship> reshapedR0 = storeTestRelationship("r0");

ElementInteractiveAnchor reshapeEdge(GridRectEdge edge) { return ElementInteractiveAnchor::edge(ElementAnchor(edge)); }

RelationshipInteractiveTarget reshapeAnchorTarget(const std::string& element, const ElementInteractiveAnchor& anchor) {
  return RelationshipInteractiveTarget::anchor(
      RelationshipInteractiveAnchorTarget{ElementInteractiveAnchorPointer{storeTestElement(element), anchor}});
}

// "relationshipReattachmentSession.updateTarget", "elementAttachmentHighlight.setTarget",
// "undoable.relationshipReattachment", ...
std::string reshapeActionName(const DocumentAction& action) {
  if (action.isUndoable()) return "undoable." + std::string(action.undoable().caseName());
  if (!action.isRegular()) return std::string(action.caseName());
  const DocumentRegularAction& regular = action.regular();
  const std::string name(regular.caseName());
  if (regular.is<RelationshipReattachmentSessionAction>()) {
    const auto* session = &regular.as<RelationshipReattachmentSessionAction>();
    return name + (session->is<RelationshipReattachmentSessionAction::Begin>()          ? ".begin"
                   : session->is<RelationshipReattachmentSessionAction::UpdateTarget>() ? ".updateTarget"
                                                                                        : ".finish");
  }
  if (regular.is<RelationshipRouteAdjustmentSessionAction>()) {
    const auto* session = &regular.as<RelationshipRouteAdjustmentSessionAction>();
    return name + (session->is<RelationshipRouteAdjustmentSessionAction::Begin>()    ? ".begin"
                   : session->is<RelationshipRouteAdjustmentSessionAction::Update>() ? ".update"
                                                                                     : ".finish");
  }
  if (regular.is<ElementAttachmentOverlayDisplayAction>())
    return name + (regular.as<ElementAttachmentOverlayDisplayAction>().is<ElementAttachmentOverlayDisplayAction::Show>()
                       ? ".show"
                       : ".hide");
  if (regular.is<ElementAttachmentHighlightAction>()) {
    const auto* highlight = &regular.as<ElementAttachmentHighlightAction>();
    return name + (highlight->is<ElementAttachmentHighlightAction::SetSource>()   ? ".setSource"
                   : highlight->is<ElementAttachmentHighlightAction::SetTarget>() ? ".setTarget"
                   : highlight->is<ElementAttachmentHighlightAction::Reset>()     ? ".reset"
                   : highlight->is<ElementAttachmentHighlightAction::ResetSource>() ? ".resetSource"
                                                                                     : ".resetTarget");
  }
  return name;
}

// The default handler starts `gesture` at every press and hands the press over.
struct ReshapeFixture : GestureHandlersFixture {
  std::size_t seenReshapeActions = 0;

  explicit ReshapeFixture(std::function<std::shared_ptr<EventHandler>()> gesture) {
    makeGesture = [gesture = std::move(gesture)](const EventHandlerInput& input) -> std::shared_ptr<EventHandler> {
      if (!eventIs<LeftMouseDownEvent>(*input.event)) return nullptr;
      return gesture();
    };
  }

  std::vector<DocumentAction> newActions() {
    std::vector<DocumentAction> actions;
    const std::vector<DocumentTaggedAction>& all = harness.dispatchedActions();
    for (; seenReshapeActions < all.size(); ++seenReshapeActions) actions.push_back(all[seenReshapeActions].action);
    return actions;
  }
  std::vector<std::string> newNames() {
    std::vector<std::string> names;
    for (const DocumentAction& action : newActions()) names.push_back(reshapeActionName(action));
    return names;
  }
  std::string_view primaryName() { return harness.dispatcher().primaryLoop().currentHandler()->typeName(); }
  const plexa_model::Attachment& attachmentOfR0(RelationshipEnd end) const {
    return state().diagram.loadAttachment(reshapedR0, end);
  }
  bool showsRelationshipHandle() const {
    return state().canvasContent.object(canvas_object_identifier::relationshipHandle()).has_value();
  }
  // Removes r0 under the running gesture, as a command would.
  void removeR0() {
    document.store->dispatch(SelectionAction::set(CanvasSelection::ofRelationships(std::vector{reshapedR0})).wrapped());
    std::optional<RemovalAction> removal = makeRemovalAction(RemovalActionIntent::delete_, state());
    ASSERT_TRUE(removal.has_value());
    document.store->dispatch(removal->wrapped());
  }
};

template <class A>
const A& reshapeRegular(const DocumentAction& action) {
  return action.regular().as<A>();
}

std::shared_ptr<EventHandler> reattachR0(RelationshipEnd end) {
  return std::make_shared<RelationshipReattachmentEventHandler>(reshapedR0, end);
}

// --- Reattachment ---------------------------------------------------------------------------

TEST(RelationshipReattachmentHandler, StartHighlightsBothEndsAndShowsTheOverlayOnTheDraggedEndsElement) {
  ReshapeFixture f([] { return reattachR0(RelationshipEnd::target); });
  f.newActions();
  f.press(Point(144, 36));
  const std::vector<DocumentAction> actions = f.newActions();
  ASSERT_EQ(actions.size(), 4u);
  EXPECT_EQ(reshapeRegular<RelationshipReattachmentSessionAction>(actions[0]),
            RelationshipReattachmentSessionAction::begin(reshapedR0, RelationshipEnd::target));
  EXPECT_EQ(reshapeRegular<ElementAttachmentHighlightAction>(actions[1]),
            ElementAttachmentHighlightAction::setSource(storeTestElement("e0")));
  EXPECT_EQ(reshapeRegular<ElementAttachmentHighlightAction>(actions[2]),
            ElementAttachmentHighlightAction::setTarget(storeTestElement("e1")));
  EXPECT_EQ(reshapeRegular<ElementAttachmentOverlayDisplayAction>(actions[3]),
            ElementAttachmentOverlayDisplayAction::show(
                ElementAttachmentOverlayTarget{storeTestElement("e1"),
                                               ElementAttachmentOverlayAnchorsMap::edgeMiddlePointsAndCenter()},
                reshapeEdge(GridRectEdge::left)));
  EXPECT_EQ(f.primaryName(), RelationshipReattachmentEventHandler::debugTypeName);
  EXPECT_NE(f.state().interactionState.currentSessionAs<RelationshipReattachmentSession>(), nullptr);
}

// Activation alone, on a diagram whose r0 runs from e0 to the element and anchors given.
struct ReattachmentStartCase {
  std::string name;
  std::string draggedEndElement;
  AttachmentKind draggedEndKind;
  AttachmentKind stayingEndKind;
  ElementAttachmentOverlayAnchorsMap expectedAnchors;
};

TEST(RelationshipReattachmentHandler, TheStartOverlayLeavesOutTheStayingEndsAnchorOnItsOwnElement) {
  const std::vector<ReattachmentStartCase> cases{
      {"other element", "e1", AttachmentKind::fixed(ElementAnchor(GridRectEdge::top)),
       AttachmentKind::fixed(ElementAnchor(GridRectEdge::right)),
       ElementAttachmentOverlayAnchorsMap::edgeMiddlePointsAndCenter()},
      {"same element, fixed", "e0", AttachmentKind::fixed(ElementAnchor(GridRectEdge::top)),
       AttachmentKind::fixed(ElementAnchor(GridRectEdge::right)),
       ElementAttachmentOverlayAnchorsMap::edgeMiddlePoints(GridRectEdge::right)},
      {"same element, dynamic", "e0", AttachmentKind::fixed(ElementAnchor(GridRectEdge::bottom)),
       AttachmentKind::dynamic(), ElementAttachmentOverlayAnchorsMap::center()},
  };
  for (const ReattachmentStartCase& c : cases) {
    SCOPED_TRACE(c.name);
    using namespace plexa_model;
    ObjectsInsertionSpecification insertion = store_test_support::storeTestInsertion();
    RelationshipInsertionSpecification& r0 = insertion.relationshipSpecifications.at(0);
    r0.sourceAttachmentSpecification.kind = c.stayingEndKind;
    r0.targetAttachmentSpecification.elementIdentifier = storeTestElement(c.draggedEndElement);
    r0.targetAttachmentSpecification.kind = c.draggedEndKind;
    DocumentState state(store_test_support::storeTestConfiguration());
    state.diagram = Diagram(Palette::universal());
    insertObjects(state.diagram, insertion);
    vellox::CanvasController controller(vellox::CanvasBackground(std::nullopt, std::nullopt));
    const vellox::Canvas canvas = controller.currentCanvas();

    RelationshipReattachmentEventHandler handler(reshapedR0, RelationshipEnd::target);
    const std::optional<EventHandlerTransitionOutput> output = handler.activate({EventHandlingContext{state, canvas}});
    ASSERT_TRUE(output.has_value());
    ASSERT_EQ(output->actions.size(), 4u);
    EXPECT_EQ(reshapeRegular<ElementAttachmentOverlayDisplayAction>(output->actions[3]),
              ElementAttachmentOverlayDisplayAction::show(
                  ElementAttachmentOverlayTarget{storeTestElement(c.draggedEndElement), c.expectedAnchors},
                  ElementInteractiveAnchor::forAttachmentKind(c.draggedEndKind)));
  }
}

TEST(RelationshipReattachmentHandler, ADropOnAnotherElementsEdgeAnchorReattachesAsOneUndoStep) {
  ReshapeFixture f([] { return reattachR0(RelationshipEnd::target); });
  f.press(Point(144, 36));
  const std::size_t stepsBefore = f.undoStepCount();
  f.newActions();

  // The drag that shows the overlay over e2 leaves the target alone.
  f.drag(Point(342, 40));
  const std::vector<DocumentAction> showing = f.newActions();
  ASSERT_EQ(showing.size(), 2u);
  EXPECT_EQ(reshapeRegular<ElementAttachmentOverlayDisplayAction>(showing[0]),
            ElementAttachmentOverlayDisplayAction::show(
                ElementAttachmentOverlayTarget{storeTestElement("e2"),
                                               ElementAttachmentOverlayAnchorsMap::edgeMiddlePointsAndCenter()},
                std::nullopt));
  EXPECT_EQ(reshapeRegular<ElementAttachmentHighlightAction>(showing[1]),
            ElementAttachmentHighlightAction::setTarget(storeTestElement("e2")));

  // The next one, on e2's top anchor, sets it.
  f.drag(Point(342, 0));
  const std::vector<DocumentAction> targeting = f.newActions();
  ASSERT_EQ(targeting.size(), 1u);
  EXPECT_EQ(reshapeRegular<RelationshipReattachmentSessionAction>(targeting[0]),
            RelationshipReattachmentSessionAction::updateTarget(reshapeAnchorTarget("e2", reshapeEdge(GridRectEdge::top))));
  f.drag(Point(343, 1));
  EXPECT_TRUE(f.newActions().empty()) << "the same anchor again";

  f.release(Point(343, 1));
  EXPECT_EQ(f.newNames(), (std::vector<std::string>{"elementAttachmentOverlayDisplay.hide",
                                                    "elementAttachmentHighlight.reset",
                                                    "relationshipReattachmentSession.finish",
                                                    "undoable.relationshipReattachment"}));
  EXPECT_EQ(f.primaryName(), "Default");
  EXPECT_EQ(f.undoStepCount(), stepsBefore + 1);
  EXPECT_EQ(f.state().interactionState.currentSession, nullptr);
  EXPECT_FALSE(f.showsRelationshipHandle());
  EXPECT_EQ(f.attachmentOfR0(RelationshipEnd::target).elementIdentifier, storeTestElement("e2"));
  EXPECT_EQ(f.attachmentOfR0(RelationshipEnd::target).kind, AttachmentKind::fixed(ElementAnchor(GridRectEdge::top)));
  EXPECT_EQ(f.state().canvasState.elementAttachmentDisplayState, ElementAttachmentDisplayState::initial());

  f.document.store->dispatch(DocumentAction::undo());
  EXPECT_EQ(f.attachmentOfR0(RelationshipEnd::target).elementIdentifier, storeTestElement("e1"));
  EXPECT_EQ(f.attachmentOfR0(RelationshipEnd::target).kind, AttachmentKind::fixed(ElementAnchor(GridRectEdge::left)));
}

TEST(RelationshipReattachmentHandler, ACommitMidDragReattachesAsTheReleaseWould) {
  ReshapeFixture f([] { return reattachR0(RelationshipEnd::target); });
  f.press(Point(144, 36));
  const std::size_t stepsBefore = f.undoStepCount();
  f.drag(Point(342, 40));
  f.drag(Point(342, 0));
  f.newActions();

  f.harness.handleEvent(TerminateInteractionEvent::commit());
  EXPECT_EQ(f.newNames(), (std::vector<std::string>{"elementAttachmentOverlayDisplay.hide",
                                                    "elementAttachmentHighlight.reset",
                                                    "relationshipReattachmentSession.finish",
                                                    "undoable.relationshipReattachment"}));
  EXPECT_EQ(f.primaryName(), "Default");
  EXPECT_EQ(f.undoStepCount(), stepsBefore + 1);
  EXPECT_EQ(f.attachmentOfR0(RelationshipEnd::target).kind, AttachmentKind::fixed(ElementAnchor(GridRectEdge::top)));
}

TEST(RelationshipReattachmentHandler, AnEndDraggedAwayAndBackToItsOwnAnchorOnlyFinishes) {
  ReshapeFixture f([] { return reattachR0(RelationshipEnd::target); });
  f.press(Point(144, 36));
  const std::size_t stepsBefore = f.undoStepCount();
  f.newActions();

  f.drag(Point(200, 300));
  const std::vector<DocumentAction> away = f.newActions();
  ASSERT_EQ(away.size(), 3u);
  EXPECT_EQ(reshapeRegular<ElementAttachmentOverlayDisplayAction>(away[0]), ElementAttachmentOverlayDisplayAction::hide());
  EXPECT_EQ(reshapeRegular<ElementAttachmentHighlightAction>(away[1]), ElementAttachmentHighlightAction::resetTarget());
  EXPECT_EQ(reshapeRegular<RelationshipReattachmentSessionAction>(away[2]),
            RelationshipReattachmentSessionAction::updateTarget(RelationshipInteractiveTarget::mousePoint(GridPoint(11, 17))));

  f.drag(Point(190, 40));
  EXPECT_EQ(f.newNames(),
            (std::vector<std::string>{"elementAttachmentOverlayDisplay.show", "elementAttachmentHighlight.setTarget"}));
  f.drag(Point(144, 36));
  EXPECT_EQ(f.newNames(), (std::vector<std::string>{"relationshipReattachmentSession.updateTarget"}));

  f.release(Point(144, 36));
  EXPECT_EQ(f.newNames(), (std::vector<std::string>{"elementAttachmentOverlayDisplay.hide",
                                                    "elementAttachmentHighlight.reset",
                                                    "relationshipReattachmentSession.finish"}));
  EXPECT_EQ(f.undoStepCount(), stepsBefore);
  EXPECT_EQ(f.primaryName(), "Default");
  EXPECT_EQ(f.attachmentOfR0(RelationshipEnd::target).kind, AttachmentKind::fixed(ElementAnchor(GridRectEdge::left)));
}

TEST(RelationshipReattachmentHandler, OnItsOwnElementTheStayingEndsEdgeIsNotOffered) {
  // r0's target is first moved onto e0's top edge, so both ends are on e0.
  ReshapeFixture f([] { return reattachR0(RelationshipEnd::target); });
  f.press(Point(144, 36));
  f.drag(Point(54, 40));
  f.drag(Point(54, 0));
  f.release(Point(54, 0));
  ASSERT_EQ(f.attachmentOfR0(RelationshipEnd::target).elementIdentifier, storeTestElement("e0"));
  ASSERT_EQ(f.attachmentOfR0(RelationshipEnd::target).kind, AttachmentKind::fixed(ElementAnchor(GridRectEdge::top)));
  f.newActions();

  f.press(Point(54, 0));
  const std::vector<DocumentAction> start = f.newActions();
  ASSERT_EQ(start.size(), 4u);
  EXPECT_EQ(reshapeRegular<ElementAttachmentOverlayDisplayAction>(start[3]),
            ElementAttachmentOverlayDisplayAction::show(
                ElementAttachmentOverlayTarget{storeTestElement("e0"),
                                               ElementAttachmentOverlayAnchorsMap::edgeMiddlePoints(GridRectEdge::right)},
                reshapeEdge(GridRectEdge::top)));
}

TEST(RelationshipReattachmentHandler, DragsWithoutARunningReattachmentEmitNothing) {
  store_test_support::LoadedDocumentFixture document;
  vellox::CanvasController controller(vellox::CanvasBackground(std::nullopt, std::nullopt));
  controller.setContent(document.state().canvasContent);
  const vellox::Canvas canvas = controller.currentCanvas();
  RelationshipReattachmentEventHandler handler(reshapedR0, RelationshipEnd::source);
  const std::optional<EventHandlerOutput> output =
      handler.handleEvent({std::make_shared<LeftMouseDraggedEvent>(Point(342, 40), ModifierFlags()),
                           EventHandlingContext{document.state(), canvas}});
  EXPECT_TRUE(!output.has_value() || output->isEmpty());
}

TEST(RelationshipReattachmentHandler, AStartOnAMissingRelationshipReportsTheErrorAndBeginsNothing) {
  ReshapeFixture f([] {
    return std::make_shared<RelationshipReattachmentEventHandler>(storeTestRelationship("gone"), RelationshipEnd::source);
  });
  const std::size_t errorsBefore = f.document.errors->errors().size();
  f.newActions();
  f.press(Point(144, 36));
  EXPECT_TRUE(f.newActions().empty());
  EXPECT_EQ(f.document.errors->errors().size(), errorsBefore + 1);
  EXPECT_EQ(f.state().interactionState.currentSession, nullptr);
}

// --- Route adjustment -----------------------------------------------------------------------

std::shared_ptr<EventHandler> adjustR0Segment() {
  return std::make_shared<RelationshipRouteAdjustmentEventHandler>(
      reshapedR0, plexa_model::RouteSegmentPointer{0}.innerPartPointer());
}

TEST(RelationshipRouteAdjustmentHandler, APressAndReleaseWithoutADragOnlyBeginsAndFinishes) {
  ReshapeFixture f(adjustR0Segment);
  const std::size_t stepsBefore = f.undoStepCount();
  f.newActions();
  f.press(Point(126, 36));
  const std::vector<DocumentAction> start = f.newActions();
  ASSERT_EQ(start.size(), 1u);
  EXPECT_EQ(reshapeRegular<RelationshipRouteAdjustmentSessionAction>(start[0]),
            RelationshipRouteAdjustmentSessionAction::begin(reshapedR0,
                                                            plexa_model::RouteSegmentPointer{0}.innerPartPointer()));
  EXPECT_EQ(f.primaryName(), RelationshipRouteAdjustmentEventHandler::debugTypeName);
  ASSERT_NE(f.state().interactionState.currentSessionAs<RelationshipRouteAdjustmentSession>(), nullptr);

  f.release(Point(126, 36));
  EXPECT_EQ(f.newNames(), (std::vector<std::string>{"relationshipRouteAdjustmentSession.finish"}));
  EXPECT_EQ(f.undoStepCount(), stepsBefore);
  EXPECT_EQ(f.primaryName(), "Default");
  EXPECT_EQ(f.state().interactionState.currentSession, nullptr);
}

TEST(RelationshipRouteAdjustmentHandler, EveryDragSendsItsGridPointAndTheReleaseReshapesAsOneUndoStep) {
  ReshapeFixture f(adjustR0Segment);
  f.press(Point(126, 36));
  const std::size_t stepsBefore = f.undoStepCount();
  const plexa_model::Route routeBefore = f.state().diagram.loadRelationship(reshapedR0).geometry.route();
  f.newActions();

  // Three drags resting on the grid point (7, 5), then one at (7, 6): each sends its update.
  for (const Point& at : {Point(126, 90), Point(130, 95), Point(122, 86), Point(126, 108)}) f.drag(at);
  const std::vector<DocumentAction> updates = f.newActions();
  ASSERT_EQ(updates.size(), 4u);
  const std::vector<GridPoint> expected{GridPoint(7, 5), GridPoint(7, 5), GridPoint(7, 5), GridPoint(7, 6)};
  for (std::size_t index = 0; index < updates.size(); ++index)
    EXPECT_EQ(reshapeRegular<RelationshipRouteAdjustmentSessionAction>(updates[index]),
              RelationshipRouteAdjustmentSessionAction::update(expected[index]))
        << "drag " << index;
  const auto* session = f.state().interactionState.currentSessionAs<RelationshipRouteAdjustmentSession>();
  ASSERT_NE(session, nullptr);
  ASSERT_TRUE(session->state.dragAdjustment.has_value());

  f.release(Point(126, 108));
  EXPECT_EQ(f.newNames(), (std::vector<std::string>{"relationshipRouteAdjustmentSession.finish",
                                                    "undoable.relationshipRouteAdjustment"}));
  EXPECT_EQ(f.undoStepCount(), stepsBefore + 1);
  EXPECT_EQ(f.primaryName(), "Default");
  EXPECT_FALSE(f.showsRelationshipHandle());
  EXPECT_NE(f.state().diagram.loadRelationship(reshapedR0).geometry.route(), routeBefore);

  f.document.store->dispatch(DocumentAction::undo());
  EXPECT_EQ(f.state().diagram.loadRelationship(reshapedR0).geometry.route(), routeBefore);
}

TEST(RelationshipRouteAdjustmentHandler, ACommitMidDragReshapesAsTheReleaseWould) {
  ReshapeFixture f(adjustR0Segment);
  f.press(Point(126, 36));
  const std::size_t stepsBefore = f.undoStepCount();
  const plexa_model::Route routeBefore = f.state().diagram.loadRelationship(reshapedR0).geometry.route();
  f.drag(Point(126, 108));
  f.newActions();

  f.harness.handleEvent(TerminateInteractionEvent::commit());
  EXPECT_EQ(f.newNames(), (std::vector<std::string>{"relationshipRouteAdjustmentSession.finish",
                                                    "undoable.relationshipRouteAdjustment"}));
  EXPECT_EQ(f.undoStepCount(), stepsBefore + 1);
  EXPECT_EQ(f.primaryName(), "Default");
  EXPECT_NE(f.state().diagram.loadRelationship(reshapedR0).geometry.route(), routeBefore);
}

// --- A release whose undoable action cannot be built ----------------------------------------

struct UnbuildableReleaseCase {
  std::string name;
  std::function<std::shared_ptr<EventHandler>()> gesture;
  Point press;
  std::vector<Point> drags;
  std::vector<std::string> expectedRelease;
};

TEST(RelationshipReshapeHandlers, AReleaseWhoseActionCannotBeBuiltStillEndsTheGestureAndReportsItsErrorOnce) {
  const std::vector<UnbuildableReleaseCase> cases{
      {"reattachment", [] { return reattachR0(RelationshipEnd::target); }, Point(144, 36),
       {Point(342, 40), Point(342, 0)},
       {"elementAttachmentOverlayDisplay.hide", "elementAttachmentHighlight.reset",
        "relationshipReattachmentSession.finish"}},
      {"route adjustment", adjustR0Segment, Point(126, 36), {Point(126, 90)},
       {"relationshipRouteAdjustmentSession.finish"}},
  };
  for (const UnbuildableReleaseCase& c : cases) {
    SCOPED_TRACE(c.name);
    ReshapeFixture f(c.gesture);
    f.press(c.press);
    for (const Point& at : c.drags) f.drag(at);
    f.removeR0();
    ASSERT_NE(f.state().interactionState.currentSession, nullptr) << "the command leaves the session running";
    const std::size_t stepsBefore = f.undoStepCount();
    const std::size_t errorsBefore = f.document.errors->errors().size();
    f.newActions();
    f.log->clear();

    f.release(c.drags.back());
    EXPECT_EQ(f.newNames(), c.expectedRelease);
    // The builder's error is reported once; the finish ends the session without selecting the
    // missing relationship.
    EXPECT_EQ(f.document.errors->errors().size(), errorsBefore + 1);
    EXPECT_EQ(f.state().interactionState.currentSession, nullptr);
    EXPECT_FALSE(f.showsRelationshipHandle());
    EXPECT_EQ(f.undoStepCount(), stepsBefore);
    EXPECT_EQ(f.primaryName(), "Default");
    f.drag(Point(10, 300));
    EXPECT_EQ(f.defaultHandled(), (std::vector<std::string>{"Default.handle(LeftMouseDraggedEvent)"}));
  }
}

}  // namespace
}  // namespace plexa_core
