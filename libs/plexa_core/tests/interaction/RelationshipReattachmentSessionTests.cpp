// Relationship reattachment: the session that drags one end of a relationship, the drag
// constructor of its target updates, and the undoable action built from it at the drop, reduced
// by the document store.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "../store/LoadedDocumentFixture.h"
#include "plexa_core/canvas/CanvasLayers.h"
#include "plexa_core/canvas/CanvasObjectIdentifiers.h"
#include "plexa_core/canvas/ElementAttachmentOverlayCanvasObject.h"
#include "plexa_core/canvas/RelationshipCanvasObject.h"
#include "plexa_core/canvas/RelationshipHandleCanvasObject.h"
#include "plexa_core/canvas/RelationshipLabelCanvasObject.h"
#include "plexa_core/interaction/RelationshipLabelMovementSession.h"
#include "plexa_core/interaction/RelationshipReattachmentSession.h"
#include "plexa_core/store/CanvasHover.h"
#include "plexa_core/store/DocumentActions.h"
#include "plexa_core/store/ElementAttachmentDisplayState.h"
#include "plexa_core/store/RelationshipUndoableActions.h"
#include "plexa_core/store/SelectionActions.h"
#include "plexa_model/diagram/DiagramError.h"
#include "vellox/scene/Canvas.h"
#include "vellox/scene/CanvasBackground.h"

namespace plexa_core {
namespace {

using plexa_model::ElementAnchor;
using plexa_model::ElementInteractiveAnchor;
using plexa_model::ElementInteractiveAnchorPointer;
using plexa_model::GridPoint;
using plexa_model::GridRectEdge;
using plexa_model::RelationshipEnd;
using plexa_model::RelationshipInteractiveAnchorTarget;
using plexa_model::RelationshipInteractiveTarget;
using store_test_support::LoadedDocumentFixture;
using store_test_support::loadedDocumentObject;
using store_test_support::storeTestElement;
using store_test_support::storeTestLabel;
using store_test_support::storeTestRelationship;

using ReattachedRelationshipSet = std::unordered_set<plexa_model::Diagram::RelationshipIdentifier>;

// r0 runs from e0's right edge to e1's left edge and carries l0; r1 runs from e1 to e2.
const plexa_model::Diagram::RelationshipIdentifier reattachedR0 = storeTestRelationship("r0");
const plexa_model::Diagram::RelationshipIdentifier otherR1 = storeTestRelationship("r1");

RelationshipInteractiveTarget reattachmentAnchorTarget(const std::string& element, const ElementInteractiveAnchor& anchor) {
  return RelationshipInteractiveTarget::anchor(
      RelationshipInteractiveAnchorTarget{ElementInteractiveAnchorPointer{storeTestElement(element), anchor}});
}
ElementInteractiveAnchor reattachmentEdge(GridRectEdge edge) { return ElementInteractiveAnchor::edge(ElementAnchor(edge)); }

// Handle targets have no equality (their anchor descriptors hold geometries): the same case, the
// same point, or the same anchor on an element with the same frame and shape.
bool sameReattachmentHandleTarget(const plexa_model::RelationshipHandleTarget& a,
                                  const plexa_model::RelationshipHandleTarget& b) {
  using plexa_model::RelationshipHandlePointTarget;
  if (a.isPoint() != b.isPoint()) return false;
  if (!a.isPoint())
    return a.as<plexa_model::RelationshipHandleSegmentTarget>() == b.as<plexa_model::RelationshipHandleSegmentTarget>();
  const RelationshipHandlePointTarget& pointA = a.as<RelationshipHandlePointTarget>();
  const RelationshipHandlePointTarget& pointB = b.as<RelationshipHandlePointTarget>();
  if (pointA.isGrid() != pointB.isGrid()) return false;
  if (pointA.isGrid()) return pointA.as<GridPoint>() == pointB.as<GridPoint>();
  const auto& anchorA = pointA.as<plexa_model::RelationshipEndAnchorAttachmentDescriptor>();
  const auto& anchorB = pointB.as<plexa_model::RelationshipEndAnchorAttachmentDescriptor>();
  return anchorA.anchor == anchorB.anchor && anchorA.elementGeometry.frame == anchorB.elementGeometry.frame &&
         anchorA.elementShape == anchorB.elementShape;
}

// Whether the handle stands on that anchor of that element.
bool reattachmentHandleOnAnchor(const plexa_model::RelationshipHandleTarget& target,
                                const plexa_model::ElementGeometry& element, GridRectEdge edge) {
  using plexa_model::RelationshipHandlePointTarget;
  if (!target.isPoint() || target.as<RelationshipHandlePointTarget>().isGrid()) return false;
  const auto& anchor =
      target.as<RelationshipHandlePointTarget>().as<plexa_model::RelationshipEndAnchorAttachmentDescriptor>();
  return anchor.anchor == ElementAnchor(edge) && anchor.elementGeometry.frame == element.frame;
}

// The loaded document with e1 selected and hovered and its hover menu shown, so that what each
// step clears or keeps shows; helpers dispatch what the reattachment handler would.
struct ReattachmentFixture : LoadedDocumentFixture {
  ReattachmentFixture() { pointAtE1(); }

  void pointAtE1() {
    store->dispatch(SelectionAction::set(CanvasSelection::ofElements(std::vector{storeTestElement("e1")})).wrapped());
    store->dispatch(HoverAction::set(CanvasHover::element(ElementHover{storeTestElement("e1")})).wrapped());
    store->dispatch(HoverMenuDisplayAction::set(CanvasHoverMenuDisplayState{
                                                    CanvasHoverMenuTarget::element(storeTestElement("e1")),
                                                    CanvasHoverMenuTrigger::direct})
                        .wrapped());
  }
  void begin(RelationshipEnd end = RelationshipEnd::target) {
    store->dispatch(RelationshipReattachmentSessionAction::begin(reattachedR0, end).wrapped());
  }
  void updateTarget(const RelationshipInteractiveTarget& target) {
    store->dispatch(RelationshipReattachmentSessionAction::updateTarget(target).wrapped());
  }
  void showOverlayOn(const std::string& element) {
    store->dispatch(ElementAttachmentOverlayDisplayAction::show(
                        ElementAttachmentOverlayTarget{storeTestElement(element),
                                                       ElementAttachmentOverlayAnchorsMap::edgeMiddlePointsAndCenter()},
                        std::nullopt)
                        .wrapped());
  }
  // The drop as the handler makes it: the action from the running session, the finish, the action.
  std::optional<RelationshipReattachmentAction> drop() {
    std::optional<RelationshipReattachmentAction> action = RelationshipReattachmentAction::fromState(state());
    store->dispatch(RelationshipReattachmentSessionAction::finish().wrapped());
    if (action) store->dispatch(action->wrapped());
    return action;
  }

  const RelationshipReattachmentSession* session() const {
    return state().interactionState.currentSessionAs<RelationshipReattachmentSession>();
  }
  bool hasHandle() const { return state().canvasContent.containsObject(canvas_object_identifier::relationshipHandle()); }
  RelationshipHandleCanvasObject handle() const {
    return loadedDocumentObject<RelationshipHandleCanvasObject>(state().canvasContent, "relationshipHandle");
  }
  RelationshipCanvasObject relationshipObject(const std::string& name) const {
    return loadedDocumentObject<RelationshipCanvasObject>(state().canvasContent, "relationship_" + name);
  }
  RelationshipLabelCanvasObject labelObject(const std::string& name) const {
    return loadedDocumentObject<RelationshipLabelCanvasObject>(state().canvasContent, "relationshipLabel_" + name);
  }
  ElementAttachmentOverlayCanvasObject overlayObject() const {
    return loadedDocumentObject<ElementAttachmentOverlayCanvasObject>(state().canvasContent,
                                                                      "elementAttachmentOverlay");
  }
  std::vector<std::string> relationshipLayerOrder() const {
    std::vector<std::string> order;
    for (const vellox::CanvasObjectIdentifier& identifier :
         state().canvasContent.orderedObjectIdentifiers({canvas_layer::relationships}))
      order.emplace_back(identifier.rawValue());
    return order;
  }
  const plexa_model::Attachment& targetAttachmentOfR0() const {
    return state().diagram.loadAttachment(reattachedR0, RelationshipEnd::target);
  }
  bool selectsR0Alone() const {
    return state().canvasState.selection.relationshipIdentifiers() == ReattachedRelationshipSet{reattachedR0} &&
           state().canvasState.selection.elementIdentifiers().empty();
  }
  bool pointerDecorationsCleared() const {
    return state().canvasState.hover == CanvasHover::none() &&
           state().canvasState.hoverMenuDisplayState == CanvasHoverMenuDisplayState::initial() &&
           !state().canvasContent.containsObject(canvas_object_identifier::elementHoverMenu());
  }
  vellox::Canvas canvas() const {
    return vellox::Canvas(vellox::CanvasBackground(std::nullopt, std::nullopt), state().canvasContent);
  }
};

TEST(RelationshipReattachmentSessionTest, BeginShowsADragHandleAndMarksTheRelationshipAndItsLabels) {
  ReattachmentFixture f;
  // The pointer rests on r0's target end, so the hover shows its own handle under the same
  // identifier as the drag handle.
  f.store->dispatch(HoverAction::set(CanvasHover::relationship(RelationshipHover{
                                         reattachedR0, RelationshipHoverTarget::part(
                                                           plexa_model::RouteEndPointPointer{plexa_model::RouteEnd::target}
                                                               .partPointer())}))
                        .wrapped());
  ASSERT_EQ(f.handle().appearance(), RelationshipHandleAppearance::hover);
  const plexa_model::Diagram diagramBefore = f.state().diagram;
  EXPECT_EQ(f.relationshipLayerOrder(), (std::vector<std::string>{"relationship_r0", "relationship_r1"}));

  f.begin();
  ASSERT_TRUE(f.errors->errors().empty());
  ASSERT_NE(f.session(), nullptr);
  EXPECT_EQ(f.session()->parameters.reattachedEnd, RelationshipEnd::target);
  EXPECT_EQ(f.session()->parameters.relationshipLabelIdentifiers,
            (plexa_model::Diagram::RelationshipLabelIdentifierSet{storeTestLabel("l0")}));
  EXPECT_EQ(f.session()->state.interactiveTarget, std::nullopt);
  EXPECT_EQ(f.session()->state.highlight, std::nullopt);

  EXPECT_EQ(f.handle().appearance(), RelationshipHandleAppearance::drag);
  EXPECT_TRUE(sameReattachmentHandleTarget(f.handle().target(), f.session()->state.handleTarget));
  EXPECT_TRUE(reattachmentHandleOnAnchor(f.handle().target(),
                                         f.state().diagram.loadElement(storeTestElement("e1")).geometry,
                                         GridRectEdge::left));
  EXPECT_EQ(f.relationshipObject("r0").interactionState().highlightState,
            RelationshipInteractionHighlightState::dragReattachment(std::nullopt));
  EXPECT_EQ(f.labelObject("l0").interactionState().highlightState,
            RelationshipLabelInteractionHighlightState::relatedInteraction(false));
  EXPECT_EQ(f.relationshipObject("r1").interactionState().highlightState, RelationshipInteractionHighlightState::none());
  // The dragged relationship on top of the others.
  EXPECT_EQ(f.relationshipLayerOrder(), (std::vector<std::string>{"relationship_r1", "relationship_r0"}));

  EXPECT_TRUE(f.state().canvasState.selection.items.empty());
  EXPECT_EQ(f.state().canvasState.hover, CanvasHover::none());
  EXPECT_EQ(f.state().canvasState.cursorState.momentaryCursor, Cursor::pointerRouteHead());
  EXPECT_EQ(f.state().diagram.loadRelationship(reattachedR0).geometry.route(),
            diagramBefore.loadRelationship(reattachedR0).geometry.route());
}

TEST(RelationshipReattachmentSessionTest, UpdatesDrawTheRelationshipToTheTargetAndMarkTheCoveredAnchor) {
  ReattachmentFixture f;
  f.begin();
  const plexa_model::RelationshipHandleTarget initialHandle = f.handle().target();
  f.showOverlayOn("e2");

  const RelationshipInteractiveTarget topOfE2 = reattachmentAnchorTarget("e2", reattachmentEdge(GridRectEdge::top));
  f.updateTarget(topOfE2);
  ASSERT_TRUE(f.errors->errors().empty());
  EXPECT_EQ(f.session()->state.interactiveTarget, topOfE2);
  EXPECT_FALSE(sameReattachmentHandleTarget(f.handle().target(), initialHandle));
  EXPECT_TRUE(reattachmentHandleOnAnchor(f.handle().target(),
                                         f.state().diagram.loadElement(storeTestElement("e2")).geometry,
                                         GridRectEdge::top));
  EXPECT_TRUE(sameReattachmentHandleTarget(f.handle().target(), f.session()->state.handleTarget));
  EXPECT_EQ(f.handle().appearance(), RelationshipHandleAppearance::drag);
  EXPECT_EQ(f.overlayObject().coveredAnchor(), reattachmentEdge(GridRectEdge::top));
  // Drawn to e2 while the diagram still ends r0 at e1.
  const std::optional<plexa_model::RelationshipGeometry> interactive = f.relationshipObject("r0").interactiveGeometry();
  ASSERT_TRUE(interactive.has_value());
  EXPECT_NE(interactive->route(), f.state().diagram.loadRelationship(reattachedR0).geometry.route());
  EXPECT_EQ(f.targetAttachmentOfR0().elementIdentifier, storeTestElement("e1"));
  EXPECT_EQ(f.relationshipObject("r0").interactionState().highlightState,
            RelationshipInteractionHighlightState::dragReattachment(f.session()->state.highlight));
  EXPECT_EQ(f.labelObject("l0").interactionState().highlightState,
            RelationshipLabelInteractionHighlightState::relatedInteraction(false));

  // A point clears the mark.
  const RelationshipInteractiveTarget point = RelationshipInteractiveTarget::mousePoint(GridPoint(12, 9));
  f.updateTarget(point);
  EXPECT_EQ(f.session()->state.interactiveTarget, point);
  EXPECT_EQ(f.overlayObject().coveredAnchor(), std::nullopt);
  EXPECT_TRUE(sameReattachmentHandleTarget(f.handle().target(), f.session()->state.handleTarget));
  EXPECT_TRUE(f.state().canvasState.selection.items.empty());
}

TEST(RelationshipReattachmentSessionTest, WithTheOverlayHiddenAnAnchorTargetShowsNoOverlay) {
  ReattachmentFixture f;
  f.begin();
  f.updateTarget(reattachmentAnchorTarget("e2", ElementInteractiveAnchor::center()));
  EXPECT_TRUE(f.errors->errors().empty());
  EXPECT_FALSE(f.state().canvasContent.containsObject(canvas_object_identifier::elementAttachmentOverlay()));
  EXPECT_EQ(f.state().canvasState.elementAttachmentDisplayState.overlayDisplayState,
            ElementAttachmentOverlayDisplayState::hidden());
}

TEST(RelationshipReattachmentSessionTest, FinishRemovesTheHandleAndHighlightsAndSelectsTheRelationshipAlone) {
  ReattachmentFixture f;
  const plexa_model::RelationshipGeometry stored = f.state().diagram.loadRelationship(reattachedR0).geometry;
  f.begin();
  f.updateTarget(reattachmentAnchorTarget("e2", reattachmentEdge(GridRectEdge::top)));
  f.store->dispatch(RelationshipReattachmentSessionAction::finish().wrapped());
  ASSERT_TRUE(f.errors->errors().empty());
  EXPECT_EQ(f.session(), nullptr);
  EXPECT_FALSE(f.hasHandle());
  EXPECT_EQ(f.relationshipObject("r0").interactionState().highlightState, RelationshipInteractionHighlightState::none());
  EXPECT_EQ(f.labelObject("l0").interactionState().highlightState, RelationshipLabelInteractionHighlightState::none());
  EXPECT_EQ(f.relationshipObject("r0").interactiveGeometry(), std::nullopt);
  EXPECT_EQ(f.relationshipLayerOrder(), (std::vector<std::string>{"relationship_r0", "relationship_r1"}));
  EXPECT_EQ(f.state().canvasState.cursorState.momentaryCursor, std::nullopt);
  EXPECT_TRUE(f.selectsR0Alone());
  // The finish alone changes nothing in the diagram.
  EXPECT_EQ(f.state().diagram.loadRelationship(reattachedR0).geometry.route(), stored.route());
  EXPECT_EQ(f.targetAttachmentOfR0().elementIdentifier, storeTestElement("e1"));
}

TEST(RelationshipReattachmentSessionTest, UpdatesAndFinishesWithoutAReattachmentChangeNothing) {
  ReattachmentFixture f;
  const auto nothingChanges = [&](const char* name) {
    SCOPED_TRACE(name);
    const CanvasSelection selection = f.state().canvasState.selection;
    const CanvasHover hover = f.state().canvasState.hover;
    const CursorState cursor = f.state().canvasState.cursorState;
    const vellox::CanvasContent content = f.state().canvasContent;
    f.updateTarget(reattachmentAnchorTarget("e2", reattachmentEdge(GridRectEdge::top)));
    f.store->dispatch(RelationshipReattachmentSessionAction::finish().wrapped());
    EXPECT_TRUE(f.errors->errors().empty());
    EXPECT_EQ(f.state().canvasState.selection, selection);
    EXPECT_EQ(f.state().canvasState.hover, hover);
    EXPECT_EQ(f.state().canvasState.cursorState, cursor);
    EXPECT_TRUE(store_test_support::storeTestRestampedObjects(f.state().canvasContent, content).empty());
  };
  nothingChanges("no session");
  f.store->dispatch(
      RelationshipLabelMovementSessionAction::begin(reattachedR0, storeTestLabel("l0")).wrapped());
  ASSERT_NE(f.state().interactionState.currentSessionAs<RelationshipLabelMovementSession>(), nullptr);
  nothingChanges("label movement running");
  EXPECT_NE(f.state().interactionState.currentSessionAs<RelationshipLabelMovementSession>(), nullptr);
}

TEST(RelationshipReattachmentSessionTest, ABeginOnAMissingRelationshipChangesNothing) {
  ReattachmentFixture f;
  f.store->dispatch(HoverAction::set(CanvasHover::relationship(
                                         RelationshipHover{otherR1, RelationshipHoverTarget::whole()}))
                        .wrapped());
  const CanvasSelection selection = f.state().canvasState.selection;
  const CanvasHover hover = f.state().canvasState.hover;
  const vellox::CanvasContent content = f.state().canvasContent;
  f.store->dispatch(
      RelationshipReattachmentSessionAction::begin(storeTestRelationship("gone"), RelationshipEnd::source).wrapped());
  ASSERT_EQ(f.errors->errors().size(), 1U);
  EXPECT_EQ(f.state().canvasState.selection, selection);
  EXPECT_EQ(f.state().canvasState.hover, hover);
  EXPECT_EQ(f.state().canvasState.cursorState.momentaryCursor, std::nullopt);
  EXPECT_EQ(f.state().interactionState.currentSession, nullptr);
  EXPECT_TRUE(store_test_support::storeTestRestampedObjects(f.state().canvasContent, content).empty());

  // A running reattachment goes on.
  f.begin();
  f.store->dispatch(
      RelationshipReattachmentSessionAction::begin(storeTestRelationship("gone"), RelationshipEnd::target).wrapped());
  EXPECT_EQ(f.errors->errors().size(), 2U);
  ASSERT_NE(f.session(), nullptr);
  EXPECT_EQ(f.session()->parameters.relationshipIdentifier, reattachedR0);
  EXPECT_EQ(f.handle().appearance(), RelationshipHandleAppearance::drag);
  EXPECT_EQ(f.state().canvasState.cursorState.momentaryCursor, Cursor::pointerRouteHead());
}

TEST(RelationshipReattachmentActionTest, NoActionForAPointNoTargetOrTheSameAnchor) {
  ReattachmentFixture f;
  EXPECT_EQ(RelationshipReattachmentAction::fromState(f.state()), std::nullopt) << "no session";
  f.begin();
  EXPECT_EQ(RelationshipReattachmentAction::fromState(f.state()), std::nullopt) << "no target yet";
  f.updateTarget(RelationshipInteractiveTarget::mousePoint(GridPoint(12, 9)));
  EXPECT_EQ(RelationshipReattachmentAction::fromState(f.state()), std::nullopt) << "a point";
  f.updateTarget(reattachmentAnchorTarget("e1", reattachmentEdge(GridRectEdge::left)));
  EXPECT_EQ(RelationshipReattachmentAction::fromState(f.state()), std::nullopt) << "the anchor it has";

  // Another edge of the same element is a change, and so is its centre (dynamic for fixed).
  for (const ElementInteractiveAnchor& anchor : {reattachmentEdge(GridRectEdge::top), ElementInteractiveAnchor::center()}) {
    f.updateTarget(reattachmentAnchorTarget("e1", anchor));
    const std::optional<RelationshipReattachmentAction> action = RelationshipReattachmentAction::fromState(f.state());
    ASSERT_TRUE(action.has_value());
    EXPECT_EQ(action->forwardSpecification.relationshipIdentifier, reattachedR0);
    EXPECT_EQ(action->forwardSpecification.relationshipEnd, RelationshipEnd::target);
    EXPECT_EQ(action->forwardSpecification.interactiveAnchorTarget.interactiveAnchorPointer,
              (ElementInteractiveAnchorPointer{storeTestElement("e1"), anchor}));
    EXPECT_EQ(action->backwardSpecification.attachmentSpecification.elementIdentifier, storeTestElement("e1"));
    EXPECT_EQ(action->title(), DocumentUndoableActionTitle::of(DocumentUndoableActionTitle::Case::reattachRelationship));
    EXPECT_EQ(action->undoGroupLink(), std::nullopt);
  }
}

TEST(RelationshipReattachmentActionTest, ADropOnAPointRecordsNoStepAndLeavesTheRelationshipAsStored) {
  ReattachmentFixture f;
  const plexa_model::RelationshipGeometry stored = f.state().diagram.loadRelationship(reattachedR0).geometry;
  f.begin();
  f.updateTarget(RelationshipInteractiveTarget::mousePoint(GridPoint(12, 9)));
  EXPECT_EQ(f.drop(), std::nullopt);
  EXPECT_FALSE(f.state().undoState.canUndo());
  EXPECT_EQ(f.state().diagram.loadRelationship(reattachedR0).geometry.route(), stored.route());
  EXPECT_EQ(f.relationshipObject("r0").interactiveGeometry(), std::nullopt);
}

TEST(RelationshipReattachmentActionTest, DoKeepsTheSelectionWhileUndoAndRedoSelectTheRelationshipAlone) {
  ReattachmentFixture f;
  const plexa_model::Relationship stored = f.state().diagram.loadRelationship(reattachedR0);
  const plexa_model::Attachment storedTarget = f.targetAttachmentOfR0();
  const plexa_model::RelationshipLabelGeometry storedLabel =
      f.state().diagram.loadRelationshipLabel(storeTestLabel("l0")).geometry;
  f.begin();
  f.updateTarget(reattachmentAnchorTarget("e2", reattachmentEdge(GridRectEdge::top)));
  const std::optional<RelationshipReattachmentAction> action = RelationshipReattachmentAction::fromState(f.state());
  ASSERT_TRUE(action.has_value());
  f.store->dispatch(RelationshipReattachmentSessionAction::finish().wrapped());
  // What the user points at between the release and the action stays.
  f.pointAtE1();

  f.store->dispatch(action->wrapped());
  ASSERT_TRUE(f.errors->errors().empty());
  const auto checkReattached = [&] {
    EXPECT_EQ(f.targetAttachmentOfR0().identifier, storedTarget.identifier);
    EXPECT_EQ(f.targetAttachmentOfR0().elementIdentifier, storeTestElement("e2"));
    EXPECT_EQ(f.targetAttachmentOfR0().kind, plexa_model::AttachmentKind::fixed(ElementAnchor(GridRectEdge::top)));
    EXPECT_NE(f.state().diagram.loadRelationship(reattachedR0).geometry.route(), stored.geometry.route());
    // The objects show the diagram again, stamped by this dispatch.
    EXPECT_EQ(f.relationshipObject("r0").relationship().geometry.route(),
              f.state().diagram.loadRelationship(reattachedR0).geometry.route());
    EXPECT_EQ(f.labelObject("l0").label().geometry,
              f.state().diagram.loadRelationshipLabel(storeTestLabel("l0")).geometry);
    const std::vector<std::string> unstamped = store_test_support::objectsNotStampedWith(f.state().canvasContent, f.lastToken());
    EXPECT_EQ(std::count(unstamped.begin(), unstamped.end(), "relationship_r0"), 0);
  };
  checkReattached();
  EXPECT_EQ(f.state().canvasState.selection.elementIdentifiers(),
            (std::unordered_set<plexa_model::Diagram::ElementIdentifier>{storeTestElement("e1")}));
  EXPECT_EQ(f.state().canvasState.hover, CanvasHover::element(ElementHover{storeTestElement("e1")}));
  EXPECT_TRUE(f.state().canvasContent.containsObject(canvas_object_identifier::elementHoverMenu()));

  f.pointAtE1();
  f.store->dispatch(DocumentAction::undo());
  ASSERT_TRUE(f.errors->errors().empty());
  EXPECT_EQ(f.targetAttachmentOfR0().elementIdentifier, storedTarget.elementIdentifier);
  EXPECT_EQ(f.targetAttachmentOfR0().kind, storedTarget.kind);
  EXPECT_EQ(f.state().diagram.loadRelationship(reattachedR0).geometry.route(), stored.geometry.route());
  EXPECT_EQ(f.state().diagram.loadRelationshipLabel(storeTestLabel("l0")).geometry, storedLabel);
  EXPECT_EQ(f.relationshipObject("r0").relationship().geometry.route(), stored.geometry.route());
  EXPECT_EQ(f.labelObject("l0").label().geometry, storedLabel);
  EXPECT_EQ(f.relationshipLayerOrder(), (std::vector<std::string>{"relationship_r0", "relationship_r1"}));
  EXPECT_TRUE(f.selectsR0Alone());
  EXPECT_TRUE(f.pointerDecorationsCleared());

  f.pointAtE1();
  f.store->dispatch(DocumentAction::redo());
  ASSERT_TRUE(f.errors->errors().empty());
  checkReattached();
  EXPECT_EQ(f.relationshipLayerOrder(), (std::vector<std::string>{"relationship_r1", "relationship_r0"}));
  EXPECT_TRUE(f.selectsR0Alone());
  EXPECT_TRUE(f.pointerDecorationsCleared());
}

TEST(RelationshipReattachmentActionTest, ARefusedReattachmentChangesNothing) {
  ReattachmentFixture f;
  f.begin();
  f.updateTarget(reattachmentAnchorTarget("e2", reattachmentEdge(GridRectEdge::top)));
  std::optional<RelationshipReattachmentAction> action = RelationshipReattachmentAction::fromState(f.state());
  ASSERT_TRUE(action.has_value());
  f.store->dispatch(RelationshipReattachmentSessionAction::finish().wrapped());
  // An element that is not in the diagram.
  action->forwardSpecification.interactiveAnchorTarget.interactiveAnchorPointer.elementIdentifier =
      storeTestElement("gone");
  const plexa_model::Relationship stored = f.state().diagram.loadRelationship(reattachedR0);
  const CanvasSelection selection = f.state().canvasState.selection;
  f.store->dispatch(action->wrapped());
  EXPECT_EQ(f.errors->errors().size(), 1U);
  EXPECT_FALSE(f.state().undoState.canUndo());
  EXPECT_EQ(f.targetAttachmentOfR0().elementIdentifier, storeTestElement("e1"));
  EXPECT_EQ(f.state().diagram.loadRelationship(reattachedR0).geometry.route(), stored.geometry.route());
  EXPECT_EQ(f.state().canvasState.selection, selection);
}

TEST(RelationshipReattachmentDescriptionTest, EachActionNamesItsTypeCaseAndKeysInOrder) {
  ReattachmentFixture f;
  f.begin();
  f.updateTarget(reattachmentAnchorTarget("e2", ElementInteractiveAnchor::center()));
  const std::optional<RelationshipReattachmentAction> action = RelationshipReattachmentAction::fromState(f.state());
  ASSERT_TRUE(action.has_value());
  const std::string action_ = action->debugDescription();
  EXPECT_EQ(action_.rfind("RelationshipReattachmentAction(identifier=r0, end=target, target=", 0), 0U) << action_;
  EXPECT_NE(action_.find("e2"), std::string::npos) << action_;

  EXPECT_EQ(RelationshipReattachmentSessionAction::begin(reattachedR0, RelationshipEnd::source).debugDescription(),
            "RelationshipReattachmentSessionAction.begin(relationship=r0, reattachedEnd=source)");
  EXPECT_EQ(RelationshipReattachmentSessionAction::finish().debugDescription(),
            "RelationshipReattachmentSessionAction.finish");
  const std::string update =
      RelationshipReattachmentSessionAction::updateTarget(RelationshipInteractiveTarget::mousePoint(GridPoint(2, 5)))
          .debugDescription();
  EXPECT_EQ(update.rfind("RelationshipReattachmentSessionAction.updateTarget(target=", 0), 0U) << update;
}

// The drag constructor, on the canvas the store shows with e0's overlay (e0 spans 0–108 × 0–72
// at grid spacing 18 and zoom 1; its centre anchor lies in its middle).
struct ReattachmentDragFixture : ReattachmentFixture {
  ReattachmentDragFixture() {
    begin();
    showOverlayOn("e0");
  }
  RelationshipReattachmentSessionState sessionStateWith(std::optional<RelationshipInteractiveTarget> target) const {
    RelationshipReattachmentSessionState sessionState = session()->state;
    sessionState.interactiveTarget = std::move(target);
    return sessionState;
  }
  std::optional<RelationshipReattachmentSessionAction> drag(
      const vellox::Point& position, std::optional<RelationshipInteractiveTarget> current,
      const std::optional<ElementAttachmentOverlayDisplayAction>& overlayAction = std::nullopt) const {
    return RelationshipReattachmentSessionAction::forMouseDrag(position, canvas(), sessionStateWith(std::move(current)),
                                                               state(), overlayAction);
  }
};

TEST(RelationshipReattachmentDragTest, PointsRoundToTheNearestGridUnitWithTiesToEven) {
  const ReattachmentDragFixture f;
  struct DragCase {
    vellox::Point position;
    GridPoint expected;
  };
  // All well away from e0 and its overlay.
  for (const DragCase& c : {DragCase{{27, 162}, GridPoint(2, 9)}, DragCase{{45, 171}, GridPoint(2, 10)},
                            DragCase{{9, 200}, GridPoint(0, 11)}, DragCase{{-27, 134}, GridPoint(-2, 7)}}) {
    SCOPED_TRACE(testing::Message() << c.position.x << ", " << c.position.y);
    EXPECT_EQ(f.drag(c.position, std::nullopt),
              std::optional(RelationshipReattachmentSessionAction::updateTarget(
                  RelationshipInteractiveTarget::mousePoint(c.expected))));
  }
  // Two drags in one cell give one update.
  EXPECT_EQ(f.drag({45, 162}, RelationshipInteractiveTarget::mousePoint(GridPoint(2, 9))), std::nullopt);
  EXPECT_EQ(f.drag({27, 162}, RelationshipInteractiveTarget::mousePoint(GridPoint(2, 9))), std::nullopt);
  EXPECT_NE(f.drag({27, 162}, RelationshipInteractiveTarget::mousePoint(GridPoint(2, 10))), std::nullopt);
}

TEST(RelationshipReattachmentDragTest, AnOverlayAnchorIsTheTargetUnlessTheOverlayAppearsInThisEvent) {
  const ReattachmentDragFixture f;
  const vellox::Point centreOfE0(54, 36);
  const RelationshipInteractiveTarget centre = reattachmentAnchorTarget("e0", ElementInteractiveAnchor::center());
  const auto expectedUpdate = std::optional(RelationshipReattachmentSessionAction::updateTarget(centre));
  EXPECT_EQ(f.drag(centreOfE0, std::nullopt), expectedUpdate);
  EXPECT_EQ(f.drag(centreOfE0, RelationshipInteractiveTarget::mousePoint(GridPoint(3, 2))), expectedUpdate);
  EXPECT_EQ(f.drag(centreOfE0, centre), std::nullopt) << "the same anchor again";
  // `hide` does not stop it; `show` does, even over an anchor.
  EXPECT_EQ(f.drag(centreOfE0, std::nullopt, ElementAttachmentOverlayDisplayAction::hide()), expectedUpdate);
  EXPECT_EQ(f.drag(centreOfE0, std::nullopt,
                   ElementAttachmentOverlayDisplayAction::show(
                       ElementAttachmentOverlayTarget{storeTestElement("e0"),
                                                      ElementAttachmentOverlayAnchorsMap::edgeMiddlePointsAndCenter()},
                       std::nullopt)),
            std::nullopt);
}

TEST(RelationshipReattachmentDragTest, WithoutTheOverlayAPointOverAnAnchorStaysAPoint) {
  ReattachmentDragFixture f;
  f.store->dispatch(ElementAttachmentOverlayDisplayAction::hide().wrapped());
  // Unlike an insertion, the point is not moved off the element's anchor.
  EXPECT_EQ(f.drag({54, 36}, std::nullopt), std::optional(RelationshipReattachmentSessionAction::updateTarget(
                                                RelationshipInteractiveTarget::mousePoint(GridPoint(3, 2)))));
}

}  // namespace
}  // namespace plexa_core
