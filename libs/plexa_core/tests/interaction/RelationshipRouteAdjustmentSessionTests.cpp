// The relationship route adjustment: the session that shows a dragged route part live, the
// undoable action built from it at the release, and that action's do, undo and redo, reduced by
// the document store.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "../store/LoadedDocumentFixture.h"
#include "plexa_core/canvas/CanvasLayers.h"
#include "plexa_core/canvas/CanvasObjectIdentifiers.h"
#include "plexa_core/canvas/RelationshipCanvasObject.h"
#include "plexa_core/canvas/RelationshipHandleCanvasObject.h"
#include "plexa_core/canvas/RelationshipLabelCanvasObject.h"
#include "plexa_core/interaction/RelationshipLabelMovementSession.h"
#include "plexa_core/interaction/RelationshipRouteAdjustmentSession.h"
#include "plexa_core/store/CanvasHover.h"
#include "plexa_core/store/DocumentActions.h"
#include "plexa_core/store/RelationshipUndoableActions.h"
#include "plexa_core/store/SelectionActions.h"
#include "plexa_model/operations/ObjectsInsertion.h"
#include "plexa_model/operations/RelationshipRouteDragAdjustment.h"
#include "plexa_model/routes/Route.h"

namespace plexa_core {
namespace {

using plexa_model::GridPoint;
using plexa_model::Route;
using plexa_model::RouteInnerPartPointer;
using plexa_model::RouteMidPointPointer;
using plexa_model::RouteSegmentPointer;
using store_test_support::loadedDocumentObject;
using store_test_support::storeTestElement;
using store_test_support::storeTestLabel;
using store_test_support::storeTestRelationship;
using store_test_support::storeTestRestampedObjects;

const plexa_model::Diagram::RelationshipIdentifier bentR = storeTestRelationship("bent");
const plexa_model::Diagram::RelationshipIdentifier straightR = storeTestRelationship("straight");
const plexa_model::Diagram::RelationshipLabelIdentifier bendLabel = storeTestLabel("bendLabel");
const plexa_model::Diagram::RelationshipLabelIdentifier straightLabel = storeTestLabel("straightLabel");

// The bent relationship runs from e0's right side at (6, 2) right to the bend (11, 2), down to
// the bend (11, 14) and right into e1's left side at (16, 14): segments 0, 1 and 2, mid points
// 0 and 1. Its label sits on the first bend, two units square, so a handle on that bend covers
// it. The straight relationship, drawn above it, runs from e1 to e2 with a label of its own.
plexa_model::Diagram routeAdjustmentDiagram() {
  using namespace plexa_model;
  const Palette palette = store_test_support::loadedDocumentPalette();
  ObjectsInsertionSpecification insertion;
  const std::vector<GridRect> frames{GridRect(0, 0, 6, 4), GridRect(16, 12, 6, 4), GridRect(30, 12, 6, 4)};
  for (std::size_t index = 0; index < frames.size(); ++index)
    insertion.elementSpecifications.emplace_back(storeTestElement("e" + std::to_string(index)),
                                                 palette.elementTypes().at(0).identifier, ElementCaption("Element"),
                                                 ElementGeometry(frames[index], SubGridSize(2, 1)), InsertionMode::append());
  RouteData bent;
  bent.sourceEndPoint = {GridPoint(6, 2), GridDirection::left};
  bent.targetEndPoint = {GridPoint(16, 14), GridDirection::right};
  bent.midPoints = {{GridPoint(11, 2), GridDirectionChange::rightDown}, {GridPoint(11, 14), GridDirectionChange::downRight}};
  insertion.relationshipSpecifications.emplace_back(
      bentR, palette.relationshipTypes().at(0).identifier,
      AttachmentSpecification(Diagram::AttachmentIdentifier("s0"), storeTestElement("e0"),
                              AttachmentKind::fixed(ElementAnchor(GridRectEdge::right))),
      AttachmentSpecification(Diagram::AttachmentIdentifier("t0"), storeTestElement("e1"),
                              AttachmentKind::fixed(ElementAnchor(GridRectEdge::left))),
      RelationshipGeometry(Route(std::move(bent))), InsertionMode::append());
  const ElementGeometry e1(frames[1], SubGridSize(2, 1));
  const ElementGeometry e2(frames[2], SubGridSize(2, 1));
  insertion.relationshipSpecifications.emplace_back(
      straightR, palette.relationshipTypes().at(1).identifier,
      AttachmentSpecification(Diagram::AttachmentIdentifier("s1"), storeTestElement("e1"),
                              AttachmentKind::fixed(ElementAnchor(GridRectEdge::right))),
      AttachmentSpecification(Diagram::AttachmentIdentifier("t1"), storeTestElement("e2"),
                              AttachmentKind::fixed(ElementAnchor(GridRectEdge::left))),
      RelationshipGeometry(e1.portForAnchor(ElementAnchor(GridRectEdge::right), GridRectEdgeDirection::outwards),
                           e2.portForAnchor(ElementAnchor(GridRectEdge::left), GridRectEdgeDirection::outwards)),
      InsertionMode::append());
  insertion.relationshipLabelSpecifications.emplace_back(
      bendLabel, bentR, RelationshipLabelPosition::body, RelationshipLabelGeometry(SubGridPoint(22, 4), GridSize(2, 2)),
      RelationshipLabelCaption("bend"), RelationshipLabelAdjustmentState::default_, InsertionMode::append());
  insertion.relationshipLabelSpecifications.emplace_back(
      straightLabel, straightR, RelationshipLabelPosition::body,
      RelationshipLabelGeometry(SubGridPoint(52, 27), GridSize(2, 1)), RelationshipLabelCaption("straight"),
      RelationshipLabelAdjustmentState::default_, InsertionMode::append());
  Diagram diagram(palette);
  insertObjects(diagram, insertion);
  return diagram;
}

RouteInnerPartPointer firstBend() { return RouteMidPointPointer{0}.innerPartPointer(); }
RouteInnerPartPointer lastSegment() { return RouteSegmentPointer{2}.innerPartPointer(); }

using Session = RelationshipRouteAdjustmentSession;
using SessionAction = RelationshipRouteAdjustmentSessionAction;

struct RouteAdjustmentFixture {
  std::shared_ptr<test_support::RecordingErrorCapturer> errors = std::make_shared<test_support::RecordingErrorCapturer>();
  std::shared_ptr<test_support::CountingUUIDGenerator> tokens =
      std::make_shared<test_support::CountingUUIDGenerator>("token-");
  std::shared_ptr<const vellox::TextMeasurer> textMeasurer = std::make_shared<test_support::FakeTextMeasurer>();
  std::shared_ptr<DocumentReducer> reducer = std::make_shared<DocumentReducer>(
      store_test_support::storeTestStrings(), ErrorContext(errors), tokens, textMeasurer);
  std::unique_ptr<DocumentStore> store =
      makeDocumentStore(reducer, DocumentState(store_test_support::storeTestConfiguration()));

  RouteAdjustmentFixture() { store->dispatch(DocumentLoadAction{plexa_model::DocumentContent(routeAdjustmentDiagram())}); }

  const DocumentState& state() const { return store->state(); }

  // e1 selected and hovered with its hover menu shown, so that what each step clears shows.
  void pointAtE1() {
    store->dispatch(SelectionAction::set(CanvasSelection::ofElements(std::vector{storeTestElement("e1")})).wrapped());
    store->dispatch(HoverAction::set(CanvasHover::element(ElementHover{storeTestElement("e1")})).wrapped());
    store->dispatch(HoverMenuDisplayAction::set(CanvasHoverMenuDisplayState{
                                                    CanvasHoverMenuTarget::element(storeTestElement("e1")),
                                                    CanvasHoverMenuTrigger::direct})
                        .wrapped());
  }
  void toggleLoopsRemoval() {
    store->dispatch(
        DebugAction::toggle(DebugAction::Toggle::toggleDisableLoopsRemovalForRelationshipRouteAdjustment).wrapped());
  }
  // What the route adjustment handler sends at the release: the action built from the running
  // session, then the finish, then the action when there is one.
  std::optional<RelationshipRouteAdjustmentAction> release() {
    std::optional<RelationshipRouteAdjustmentAction> action = RelationshipRouteAdjustmentAction::fromState(state());
    store->dispatch(SessionAction::finish().wrapped());
    if (action) store->dispatch(action->wrapped());
    return action;
  }

  const Session* session() const { return state().interactionState.currentSessionAs<Session>(); }
  const Route& storedRoute(const plexa_model::Diagram::RelationshipIdentifier& relationship) const {
    return state().diagram.loadRelationship(relationship).geometry.route();
  }
  RelationshipCanvasObject relationshipObject(const plexa_model::Diagram::RelationshipIdentifier& relationship) const {
    return loadedDocumentObject<RelationshipCanvasObject>(state().canvasContent,
                                                          "relationship_" + relationship.rawIdentifier());
  }
  RelationshipLabelCanvasObject labelObject(const plexa_model::Diagram::RelationshipLabelIdentifier& label) const {
    return loadedDocumentObject<RelationshipLabelCanvasObject>(state().canvasContent,
                                                               "relationshipLabel_" + label.rawIdentifier());
  }
  bool hasHandle() const { return state().canvasContent.containsObject(canvas_object_identifier::relationshipHandle()); }
  RelationshipHandleCanvasObject handle() const {
    return loadedDocumentObject<RelationshipHandleCanvasObject>(state().canvasContent, "relationshipHandle");
  }
  std::vector<std::string> relationshipLayerOrder() const {
    std::vector<std::string> order;
    for (const vellox::CanvasObjectIdentifier& identifier :
         state().canvasContent.orderedObjectIdentifiers({canvas_layer::relationships}))
      order.emplace_back(identifier.rawValue());
    return order;
  }
  std::vector<plexa_model::Diagram::RelationshipIdentifier> diagramRelationshipOrder() const {
    std::vector<plexa_model::Diagram::RelationshipIdentifier> order;
    for (const auto& identifier : state().diagram.allRelationshipIdentifiers()) order.push_back(identifier);
    return order;
  }
  bool selectsBentAlone() const {
    return state().canvasState.selection == CanvasSelection::ofRelationships(std::vector{bentR});
  }
  bool pointerDecorationsCleared() const {
    return state().canvasState.hover == CanvasHover::none() &&
           state().canvasState.hoverMenuDisplayState == CanvasHoverMenuDisplayState::initial() &&
           !state().canvasContent.containsObject(canvas_object_identifier::elementHoverMenu());
  }
  // What the model makes of a drag of the part on the stored diagram.
  plexa_model::RelationshipRouteDragAdjustmentInteractionUpdateEffect modelUpdate(const RouteInnerPartPointer& part,
                                                                                  const GridPoint& target,
                                                                                  bool removeLoops) const {
    return plexa_model::updateRelationshipRouteDragAdjustmentInteraction(
        state().diagram, bentR, plexa_model::RouteDragAdjustment(part, target),
        plexa_model::RouteDragAdjustmentOptions{removeLoops});
  }
};

const Route& routeIn(const plexa_model::ObjectsGeometryChange& change) {
  return change.relationshipIdentifiersToGeometries().at(bentR).route();
}

// ---- Session ----

TEST(RelationshipRouteAdjustmentSessionTest, BeginShowsTheDragHandleHighlightsAndRouteCursor) {
  struct Case {
    const char* name;
    RouteInnerPartPointer part;
    bool labelCovered;
  };
  for (const Case& c : {Case{"first bend, under the label", firstBend(), true},
                        Case{"last segment, clear of the label", lastSegment(), false}}) {
    SCOPED_TRACE(c.name);
    RouteAdjustmentFixture f;
    f.pointAtE1();
    const Route stored = f.storedRoute(bentR);
    f.store->dispatch(SessionAction::begin(bentR, c.part).wrapped());

    ASSERT_TRUE(f.errors->errors().empty());
    ASSERT_NE(f.session(), nullptr);
    EXPECT_TRUE(f.state().canvasState.selection.items.empty());
    EXPECT_EQ(f.state().canvasState.hover, CanvasHover::none());
    EXPECT_EQ(f.state().canvasState.cursorState.momentaryCursor, Cursor::pointerRouteBody());
    ASSERT_TRUE(f.hasHandle());
    EXPECT_EQ(f.state().canvasContent.layer(canvas_object_identifier::relationshipHandle()), canvas_layer::interaction);
    EXPECT_EQ(f.handle().appearance(), RelationshipHandleAppearance::drag);
    EXPECT_EQ(f.handle().target().isPoint(), c.part.is<RouteMidPointPointer>());

    const plexa_model::RelationshipRouteDragAdjustmentInteractionBeginEffect effect =
        plexa_model::beginRelationshipRouteDragAdjustmentInteraction(f.state().diagram, bentR, c.part);
    EXPECT_EQ(f.relationshipObject(bentR).interactionState().highlightState,
              RelationshipInteractionHighlightState::dragAdjustment(effect.initialHighlight));
    EXPECT_EQ(f.labelObject(bendLabel).interactionState().highlightState,
              RelationshipLabelInteractionHighlightState::relatedInteraction(c.labelCovered));
    EXPECT_EQ(f.labelObject(straightLabel).interactionState().highlightState,
              RelationshipLabelInteractionHighlightState::none());
    // Nothing moves until the first update; the dragged relationship is drawn on top.
    EXPECT_FALSE(f.session()->state.interactiveGeometry.has_value());
    EXPECT_FALSE(f.session()->state.dragAdjustment.has_value());
    EXPECT_FALSE(f.relationshipObject(bentR).interactiveGeometry().has_value());
    EXPECT_EQ(f.relationshipLayerOrder(), (std::vector<std::string>{"relationship_straight", "relationship_bent"}));
    EXPECT_EQ(f.storedRoute(bentR), stored);
  }
}

TEST(RelationshipRouteAdjustmentSessionTest, UpdateShowsTheReshapedRouteAndTouchesOnlyWhatItNames) {
  RouteAdjustmentFixture f;
  const Route stored = f.storedRoute(bentR);
  f.store->dispatch(SessionAction::begin(bentR, firstBend()).wrapped());
  const DocumentState before = f.state().copy();
  f.store->dispatch(SessionAction::update(GridPoint(13, 2)).wrapped());

  ASSERT_TRUE(f.errors->errors().empty());
  const auto expected = f.modelUpdate(firstBend(), GridPoint(13, 2), true);
  ASSERT_NE(routeIn(expected.geometryChange), stored);
  ASSERT_TRUE(f.relationshipObject(bentR).interactiveGeometry().has_value());
  EXPECT_EQ(f.relationshipObject(bentR).interactiveGeometry()->route(), routeIn(expected.geometryChange));
  EXPECT_EQ(f.labelObject(bendLabel).interactiveGeometry(),
            expected.geometryChange.relationshipLabelIdentifiersToGeometries().at(bendLabel));
  EXPECT_EQ(f.relationshipObject(bentR).interactionState().highlightState,
            RelationshipInteractionHighlightState::dragAdjustment(expected.highlight));
  EXPECT_EQ(f.labelObject(bendLabel).interactionState().highlightState,
            RelationshipLabelInteractionHighlightState::relatedInteraction(
                expected.identifiersOfCoveredLabels.contains(bendLabel)));
  ASSERT_TRUE(f.handle().target().isPoint());
  EXPECT_EQ(f.handle().target().as<plexa_model::RelationshipHandlePointTarget>().as<GridPoint>(),
            expected.highlight.target.as<GridPoint>());
  EXPECT_EQ(f.session()->state.dragAdjustment, plexa_model::RouteDragAdjustment(firstBend(), GridPoint(13, 2)));
  EXPECT_EQ(f.session()->state.dragAdjustmentOptions, plexa_model::RouteDragAdjustmentOptions{true});
  // The diagram keeps its route; the canvas changed only the handle, the relationship and its label.
  EXPECT_EQ(f.storedRoute(bentR), stored);
  EXPECT_EQ(storeTestRestampedObjects(f.state().canvasContent, before.canvasContent),
            (std::vector<std::string>{"relationshipHandle", "relationshipLabel_bendLabel", "relationship_bent"}));
  EXPECT_EQ(f.state().canvasState, before.canvasState);
  EXPECT_FALSE(f.state().undoState.canUndo());
}

TEST(RelationshipRouteAdjustmentSessionTest, UpdatesStartFromTheStoredRouteAndAnEqualOneChangesNothing) {
  RouteAdjustmentFixture f;
  f.store->dispatch(SessionAction::begin(bentR, firstBend()).wrapped());
  f.store->dispatch(SessionAction::update(GridPoint(9, 2)).wrapped());
  f.store->dispatch(SessionAction::update(GridPoint(13, 2)).wrapped());
  const DocumentState afterOne = f.state().copy();
  f.store->dispatch(SessionAction::update(GridPoint(13, 2)).wrapped());

  ASSERT_TRUE(f.errors->errors().empty());
  // Not accumulated: the second drag is computed from the stored route, not from the first one.
  EXPECT_EQ(f.relationshipObject(bentR).interactiveGeometry()->route(),
            routeIn(f.modelUpdate(firstBend(), GridPoint(13, 2), true).geometryChange));
  EXPECT_TRUE(storeTestRestampedObjects(f.state().canvasContent, afterOne.canvasContent).empty());
  const Session* session = f.session();
  const Session* sessionAfterOne = afterOne.interactionState.currentSessionAs<Session>();
  ASSERT_NE(session, nullptr);
  ASSERT_NE(sessionAfterOne, nullptr);
  EXPECT_EQ(session->state.dragAdjustment, sessionAfterOne->state.dragAdjustment);
  EXPECT_EQ(session->state.highlight, sessionAfterOne->state.highlight);
  EXPECT_EQ(session->state.identifiersOfCoveredLabels, sessionAfterOne->state.identifiersOfCoveredLabels);
}

TEST(RelationshipRouteAdjustmentSessionTest, UpdateAndFinishWithoutARouteAdjustmentChangeNothing) {
  RouteAdjustmentFixture f;
  f.pointAtE1();
  f.store->dispatch(CursorAction::setMomentary(Cursor::openHand()).wrapped());
  const std::vector<std::pair<const char*, std::optional<RelationshipLabelMovementSessionAction>>> running{
      {"no session", std::nullopt},
      {"a label movement", RelationshipLabelMovementSessionAction::begin(straightR, straightLabel)}};
  for (const auto& [name, begin] : running) {
    SCOPED_TRACE(name);
    if (begin) f.store->dispatch(begin->wrapped());
    const DocumentState before = f.state().copy();
    f.store->dispatch(SessionAction::update(GridPoint(13, 2)).wrapped());
    f.store->dispatch(SessionAction::finish().wrapped());
    ASSERT_TRUE(f.errors->errors().empty());
    EXPECT_EQ(f.state().canvasState, before.canvasState);
    EXPECT_TRUE(storeTestRestampedObjects(f.state().canvasContent, before.canvasContent).empty());
    EXPECT_EQ(f.session(), nullptr);
    EXPECT_FALSE(RelationshipRouteAdjustmentAction::fromState(f.state()).has_value());
  }
}

TEST(RelationshipRouteAdjustmentSessionTest, ABeginOnAMissingRelationshipChangesNothing) {
  RouteAdjustmentFixture f;
  f.pointAtE1();
  const DocumentState before = f.state().copy();
  f.store->dispatch(SessionAction::begin(storeTestRelationship("gone"), firstBend()).wrapped());
  EXPECT_EQ(f.errors->errors().size(), 1u);
  EXPECT_EQ(f.state().canvasState, before.canvasState);
  EXPECT_FALSE(f.state().canvasState.cursorState.momentaryCursor.has_value());
  EXPECT_TRUE(storeTestRestampedObjects(f.state().canvasContent, before.canvasContent).empty());
  EXPECT_EQ(f.state().interactionState.currentSession, nullptr);
}

TEST(RelationshipRouteAdjustmentSessionTest, ABeginEndsTheRunningSessionFirst) {
  RouteAdjustmentFixture f;
  f.store->dispatch(RelationshipLabelMovementSessionAction::begin(straightR, straightLabel).wrapped());
  f.store->dispatch(RelationshipLabelMovementSessionAction::update(plexa_model::SubGridVector(2, 0)).wrapped());
  ASSERT_TRUE(f.labelObject(straightLabel).interactiveGeometry().has_value());
  f.store->dispatch(SessionAction::begin(bentR, firstBend()).wrapped());

  ASSERT_TRUE(f.errors->errors().empty());
  ASSERT_NE(f.session(), nullptr);
  EXPECT_EQ(f.labelObject(straightLabel).interactionState().highlightState,
            RelationshipLabelInteractionHighlightState::none());
  EXPECT_FALSE(f.labelObject(straightLabel).interactiveGeometry().has_value());
  EXPECT_TRUE(f.hasHandle());
}

TEST(RelationshipRouteAdjustmentSessionTest, PressAndReleaseWithoutADragSelectsTheRelationshipAndRecordsNothing) {
  RouteAdjustmentFixture f;
  f.pointAtE1();
  const Route stored = f.storedRoute(bentR);
  const plexa_model::RelationshipLabelGeometry storedLabel = f.state().diagram.loadRelationshipLabel(bendLabel).geometry;
  f.store->dispatch(SessionAction::begin(bentR, firstBend()).wrapped());
  const std::optional<RelationshipRouteAdjustmentAction> action = f.release();

  ASSERT_TRUE(f.errors->errors().empty());
  EXPECT_FALSE(action.has_value());
  EXPECT_EQ(f.storedRoute(bentR), stored);
  EXPECT_EQ(f.state().diagram.loadRelationshipLabel(bendLabel).geometry, storedLabel);
  EXPECT_FALSE(f.state().undoState.canUndo());
  EXPECT_TRUE(f.selectsBentAlone());
  EXPECT_FALSE(f.state().canvasState.cursorState.momentaryCursor.has_value());
  EXPECT_FALSE(f.hasHandle());
  EXPECT_EQ(f.session(), nullptr);
  EXPECT_EQ(f.relationshipObject(bentR).interactionState().highlightState, RelationshipInteractionHighlightState::none());
  EXPECT_EQ(f.labelObject(bendLabel).interactionState().highlightState,
            RelationshipLabelInteractionHighlightState::none());
  EXPECT_EQ(f.relationshipLayerOrder(), (std::vector<std::string>{"relationship_bent", "relationship_straight"}));
}

// ---- Action ----

TEST(RelationshipRouteAdjustmentActionTest, DragReleaseUndoAndRedo) {
  RouteAdjustmentFixture f;
  const Route stored = f.storedRoute(bentR);
  const plexa_model::RelationshipLabelGeometry storedLabel = f.state().diagram.loadRelationshipLabel(bendLabel).geometry;
  const auto initialOrder = f.diagramRelationshipOrder();
  f.store->dispatch(SessionAction::begin(bentR, firstBend()).wrapped());
  f.store->dispatch(SessionAction::update(GridPoint(13, 2)).wrapped());
  ASSERT_TRUE(f.relationshipObject(bentR).interactiveGeometry().has_value());
  ASSERT_TRUE(f.labelObject(bendLabel).interactiveGeometry().has_value());
  const Route shown = f.relationshipObject(bentR).interactiveGeometry()->route();
  const plexa_model::RelationshipLabelGeometry shownLabel = *f.labelObject(bendLabel).interactiveGeometry();
  ASSERT_NE(shown, stored);
  const std::optional<RelationshipRouteAdjustmentAction> action = f.release();

  ASSERT_TRUE(f.errors->errors().empty());
  ASSERT_TRUE(action.has_value());
  EXPECT_EQ(action->title(), DocumentUndoableActionTitle::of(DocumentUndoableActionTitle::Case::adjustRelationshipRoute));
  EXPECT_FALSE(action->undoGroupLink().has_value());
  EXPECT_EQ(f.storedRoute(bentR), shown);
  EXPECT_EQ(f.relationshipObject(bentR).relationship().geometry.route(), shown);
  EXPECT_EQ(f.state().diagram.loadRelationshipLabel(bendLabel).geometry, shownLabel);
  EXPECT_EQ(f.labelObject(bendLabel).label().geometry, shownLabel);
  EXPECT_EQ(f.relationshipLayerOrder(), (std::vector<std::string>{"relationship_straight", "relationship_bent"}));
  EXPECT_TRUE(f.selectsBentAlone());
  EXPECT_FALSE(f.state().canvasState.cursorState.momentaryCursor.has_value());
  EXPECT_FALSE(f.hasHandle());
  EXPECT_FALSE(f.relationshipObject(bentR).interactiveGeometry().has_value());
  EXPECT_EQ(f.state().undoState.undoActionTitle(),
            DocumentUndoableActionTitle::of(DocumentUndoableActionTitle::Case::adjustRelationshipRoute));

  f.pointAtE1();
  f.store->dispatch(DocumentAction::undo());
  ASSERT_TRUE(f.errors->errors().empty());
  EXPECT_EQ(f.storedRoute(bentR), stored);
  EXPECT_EQ(f.relationshipObject(bentR).relationship().geometry.route(), stored);
  EXPECT_EQ(f.state().diagram.loadRelationshipLabel(bendLabel).geometry, storedLabel);
  EXPECT_EQ(f.labelObject(bendLabel).label().geometry, storedLabel);
  EXPECT_EQ(f.diagramRelationshipOrder(), initialOrder);
  EXPECT_EQ(f.relationshipLayerOrder(), (std::vector<std::string>{"relationship_bent", "relationship_straight"}));
  EXPECT_TRUE(f.selectsBentAlone());
  EXPECT_TRUE(f.pointerDecorationsCleared());

  f.pointAtE1();
  f.store->dispatch(DocumentAction::redo());
  ASSERT_TRUE(f.errors->errors().empty());
  EXPECT_EQ(f.storedRoute(bentR), shown);
  EXPECT_EQ(f.state().diagram.loadRelationshipLabel(bendLabel).geometry, shownLabel);
  EXPECT_EQ(f.relationshipLayerOrder(), (std::vector<std::string>{"relationship_straight", "relationship_bent"}));
  EXPECT_TRUE(f.selectsBentAlone());
  EXPECT_TRUE(f.pointerDecorationsCleared());
}

TEST(RelationshipRouteAdjustmentActionTest, DoLeavesTheSelectionAndHoverTheFinishLeft) {
  RouteAdjustmentFixture f;
  f.store->dispatch(SessionAction::begin(bentR, firstBend()).wrapped());
  f.store->dispatch(SessionAction::update(GridPoint(13, 2)).wrapped());
  const std::optional<RelationshipRouteAdjustmentAction> action = RelationshipRouteAdjustmentAction::fromState(f.state());
  ASSERT_TRUE(action.has_value());
  f.store->dispatch(SessionAction::finish().wrapped());
  // The pointer rests on the relationship after the release.
  const CanvasHover bentHover = CanvasHover::relationship(RelationshipHover{bentR, RelationshipHoverTarget::whole()});
  f.store->dispatch(HoverAction::set(bentHover).wrapped());
  f.store->dispatch(action->wrapped());
  ASSERT_TRUE(f.errors->errors().empty());
  EXPECT_EQ(f.state().canvasState.hover, bentHover);
  EXPECT_TRUE(f.selectsBentAlone());
}

TEST(RelationshipRouteAdjustmentActionTest, TheDebugFlagKeepsLoopsInUpdatesAndAction) {
  for (const bool loopsRemovalDisabled : {false, true}) {
    SCOPED_TRACE(loopsRemovalDisabled ? "loops kept" : "loops removed");
    RouteAdjustmentFixture f;
    if (loopsRemovalDisabled) f.toggleLoopsRemoval();
    // The first bend dragged left of the source element and down folds the route back over
    // itself: the loops it makes are removed unless the debug flag says otherwise.
    f.store->dispatch(SessionAction::begin(bentR, firstBend()).wrapped());
    f.store->dispatch(SessionAction::update(GridPoint(-4, 18)).wrapped());
    ASSERT_TRUE(f.errors->errors().empty());
    const plexa_model::RouteDragAdjustmentOptions options{!loopsRemovalDisabled};
    EXPECT_EQ(f.session()->state.dragAdjustmentOptions, options);
    const Route expected = routeIn(f.modelUpdate(firstBend(), GridPoint(-4, 18), !loopsRemovalDisabled).geometryChange);
    const Route otherwise = routeIn(f.modelUpdate(firstBend(), GridPoint(-4, 18), loopsRemovalDisabled).geometryChange);
    EXPECT_EQ(expected.midPoints().size() < otherwise.midPoints().size(), !loopsRemovalDisabled);
    EXPECT_EQ(f.relationshipObject(bentR).interactiveGeometry()->route(), expected);

    const std::optional<RelationshipRouteAdjustmentAction> action = f.release();
    ASSERT_TRUE(action.has_value());
    EXPECT_EQ(action->forwardSpecification.dragAdjustmentOptions, options);
    EXPECT_EQ(f.storedRoute(bentR), expected);
    EXPECT_TRUE(f.errors->errors().empty());
  }
}

TEST(RelationshipRouteAdjustmentActionTest, TheActionKeepsTheOptionsOfTheLastUpdate) {
  RouteAdjustmentFixture f;
  f.store->dispatch(SessionAction::begin(bentR, firstBend()).wrapped());
  f.store->dispatch(SessionAction::update(GridPoint(13, 2)).wrapped());
  f.toggleLoopsRemoval();
  // The same target under other options is a new drag.
  f.store->dispatch(SessionAction::update(GridPoint(13, 2)).wrapped());
  const std::optional<RelationshipRouteAdjustmentAction> action = RelationshipRouteAdjustmentAction::fromState(f.state());
  ASSERT_TRUE(action.has_value());
  EXPECT_EQ(action->forwardSpecification.dragAdjustmentOptions, plexa_model::RouteDragAdjustmentOptions{false});
  EXPECT_EQ(action->forwardSpecification.dragAdjustment, plexa_model::RouteDragAdjustment(firstBend(), GridPoint(13, 2)));
  EXPECT_EQ(action->forwardSpecification.relationshipIdentifier, bentR);
  EXPECT_EQ(action->backwardSpecification.relationshipIdentifier, bentR);
}

TEST(RelationshipRouteAdjustmentActionTest, AnActionForARelationshipThatIsGoneChangesNothing) {
  RouteAdjustmentFixture f;
  f.store->dispatch(SessionAction::begin(bentR, firstBend()).wrapped());
  f.store->dispatch(SessionAction::update(GridPoint(13, 2)).wrapped());
  std::optional<RelationshipRouteAdjustmentAction> action = RelationshipRouteAdjustmentAction::fromState(f.state());
  ASSERT_TRUE(action.has_value());
  f.store->dispatch(SessionAction::finish().wrapped());
  action->forwardSpecification.relationshipIdentifier = storeTestRelationship("gone");
  const DocumentState before = f.state().copy();
  f.store->dispatch(action->wrapped());
  EXPECT_EQ(f.errors->errors().size(), 1u);
  EXPECT_FALSE(f.state().undoState.canUndo());
  EXPECT_EQ(f.storedRoute(bentR), before.diagram.loadRelationship(bentR).geometry.route());
  EXPECT_TRUE(storeTestRestampedObjects(f.state().canvasContent, before.canvasContent).empty());
}

TEST(RelationshipRouteAdjustmentDescriptionTest, SessionAndUndoableActionsNameTheirCaseAndKeys) {
  RouteAdjustmentFixture f;
  f.store->dispatch(SessionAction::begin(bentR, firstBend()).wrapped());
  f.store->dispatch(SessionAction::update(GridPoint(13, 2)).wrapped());
  const std::optional<RelationshipRouteAdjustmentAction> action = RelationshipRouteAdjustmentAction::fromState(f.state());
  ASSERT_TRUE(action.has_value());
  const std::vector<std::pair<std::string, std::string>> cases{
      {SessionAction::begin(bentR, firstBend()).debugDescription(),
       "RelationshipRouteAdjustmentSessionAction.begin(relationship=bent, pointerToDraggedInnerPart="},
      {SessionAction::update(GridPoint(13, 2)).debugDescription(),
       "RelationshipRouteAdjustmentSessionAction.update(dragTarget="},
      {SessionAction::finish().debugDescription(), "RelationshipRouteAdjustmentSessionAction.finish"},
      {action->debugDescription(), "RelationshipRouteAdjustmentAction(identifier=bent, source="},
  };
  for (const auto& [description, expectedStart] : cases)
    EXPECT_EQ(description.substr(0, expectedStart.size()), expectedStart) << description;
  const std::string description = action->debugDescription();
  EXPECT_LT(description.find("source="), description.find("target="));
}

}  // namespace
}  // namespace plexa_core
