// Relationship label insertion, caption edit and movement: the sessions, the undoable actions
// that end them, and the label removal and positions reset commands, reduced by the document
// store.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "../store/LoadedDocumentFixture.h"
#include "plexa_core/canvas/CanvasLayers.h"
#include "plexa_core/canvas/CanvasObjectIdentifiers.h"
#include "plexa_core/canvas/RelationshipLabelCanvasObject.h"
#include "plexa_core/canvas/RelationshipLabelInsertionCanvasObject.h"
#include "plexa_core/interaction/RelationshipLabelCaptionEditSession.h"
#include "plexa_core/interaction/RelationshipLabelInsertionSession.h"
#include "plexa_core/interaction/RelationshipLabelMovementSession.h"
#include "plexa_core/store/CanvasHover.h"
#include "plexa_core/store/DocumentActions.h"
#include "plexa_core/store/RelationshipUndoableActions.h"
#include "plexa_core/store/SelectionActions.h"
#include "plexa_model/diagram/DiagramError.h"
#include "plexa_model/operations/RelationshipLabelCaptionEdit.h"

namespace plexa_core {
namespace {

using plexa_model::RelationshipLabelCaption;
using plexa_model::RelationshipLabelGeometry;
using plexa_model::RelationshipLabelPosition;
using plexa_model::SubGridVector;
using store_test_support::LoadedDocumentFixture;
using store_test_support::loadedDocumentObject;
using store_test_support::storeTestElement;
using store_test_support::storeTestLabel;
using store_test_support::storeTestRelationship;
using store_test_support::storeTestRestampedObjects;

using RelationshipSet = std::unordered_set<plexa_model::Diagram::RelationshipIdentifier>;

const plexa_model::Diagram::RelationshipIdentifier labelledR0 = storeTestRelationship("r0");
const plexa_model::Diagram::RelationshipIdentifier unlabelledR1 = storeTestRelationship("r1");
const plexa_model::Diagram::RelationshipLabelIdentifier labelL0 = storeTestLabel("l0");
const plexa_model::Diagram::RelationshipLabelIdentifier newLabelL1 = storeTestLabel("l1");

// A caption of 60 characters in words: 420 points with the fake measurer, more than the 180 of
// ten grid units, so it wraps onto three lines.
const RelationshipLabelCaption longLabelCaption(
    "a label caption long enough that it has to wrap several times");

// The loaded document with e1 selected and hovered and its hover menu shown, so that every
// step's clearing shows; helpers dispatch what the label event handlers would.
struct LabelSessionsFixture : LoadedDocumentFixture {
  LabelSessionsFixture() { pointAtE1(); }

  void pointAtE1() {
    store->dispatch(SelectionAction::set(CanvasSelection::ofElements(std::vector{storeTestElement("e1")})).wrapped());
    store->dispatch(HoverAction::set(CanvasHover::element(ElementHover{storeTestElement("e1")})).wrapped());
    store->dispatch(HoverMenuDisplayAction::set(CanvasHoverMenuDisplayState{
                                                    CanvasHoverMenuTarget::element(storeTestElement("e1")),
                                                    CanvasHoverMenuTrigger::direct})
                        .wrapped());
  }
  void selectRelationships(const RelationshipSet& relationships) {
    store->dispatch(SelectionAction::set(CanvasSelection::ofRelationships(relationships)).wrapped());
  }
  void zoomTo(std::int64_t levelIndex) { store->dispatch(ZoomAction::zoomToLevel(levelIndex).wrapped()); }

  // The label insertion handler's commit: the finish, then the action unless nothing was typed.
  void insertLabel(const plexa_model::Diagram::RelationshipIdentifier& relationship,
                   const plexa_model::Diagram::RelationshipLabelIdentifier& label, const RelationshipLabelCaption& caption) {
    store->dispatch(RelationshipLabelInsertionSessionAction::begin(relationship, RelationshipLabelPosition::body).wrapped());
    store->dispatch(RelationshipLabelInsertionSessionAction::update(caption).wrapped());
    store->dispatch(RelationshipLabelInsertionSessionAction::finish().wrapped());
    store->dispatch(
        RelationshipLabelInsertionAction{label, relationship, RelationshipLabelPosition::body, caption}.wrapped());
  }
  // A whole label drag: begin, one update, then at the release the action from the running
  // session, the finish and the action.
  void dragLabel(const plexa_model::Diagram::RelationshipIdentifier& relationship,
                 const plexa_model::Diagram::RelationshipLabelIdentifier& label, const SubGridVector& delta) {
    store->dispatch(RelationshipLabelMovementSessionAction::begin(relationship, label).wrapped());
    store->dispatch(RelationshipLabelMovementSessionAction::update(delta).wrapped());
    const std::optional<RelationshipLabelMovementAction> movement = RelationshipLabelMovementAction::fromState(state());
    ASSERT_TRUE(movement.has_value());
    store->dispatch(RelationshipLabelMovementSessionAction::finish().wrapped());
    store->dispatch(movement->wrapped());
  }
  // The caption edit's commit for a typed caption: the action built from the running session.
  RelationshipLabelCaptionEditAction captionEditCommit() const {
    const auto* session = state().interactionState.currentSessionAs<RelationshipLabelCaptionEditSession>();
    if (session == nullptr || !session->state.newCaption) throw std::logic_error("no caption typed");
    RelationshipLabelCaptionEditAction::ForwardSpecification forward{session->parameters.labelIdentifier,
                                                                     *session->state.newCaption};
    return RelationshipLabelCaptionEditAction{
        forward, plexa_model::computeBackwardRelationshipLabelCaptionEditSpecification(state().diagram, forward)};
  }

  RelationshipLabelCanvasObject labelObject(const std::string& name) const {
    return loadedDocumentObject<RelationshipLabelCanvasObject>(state().canvasContent, "relationshipLabel_" + name);
  }
  bool hasInsertionObject() const {
    return state().canvasContent.containsObject(canvas_object_identifier::relationshipLabelInsertion());
  }
  RelationshipLabelInsertionCanvasObject insertionObject() const {
    return loadedDocumentObject<RelationshipLabelInsertionCanvasObject>(state().canvasContent,
                                                                        "relationshipLabelInsertion");
  }
  // The objects of the label layer, bottom to top.
  std::vector<std::string> labelLayerOrder() const {
    std::vector<std::string> order;
    for (const vellox::CanvasObjectIdentifier& identifier :
         state().canvasContent.orderedObjectIdentifiers({canvas_layer::relationshipLabels}))
      order.emplace_back(identifier.rawValue());
    return order;
  }
  RelationshipSet selectedRelationships() const { return state().canvasState.selection.relationshipIdentifiers(); }
  bool selectsNothing() const { return state().canvasState.selection.items.empty(); }
  bool pointerDecorationsCleared() const {
    return state().canvasState.hover == CanvasHover::none() &&
           state().canvasState.hoverMenuDisplayState == CanvasHoverMenuDisplayState::initial() &&
           !state().canvasContent.containsObject(canvas_object_identifier::elementHoverMenu());
  }
  bool e1StillPointedAt() const {
    return state().canvasState.hover == CanvasHover::element(ElementHover{storeTestElement("e1")}) &&
           state().canvasContent.containsObject(canvas_object_identifier::elementHoverMenu());
  }
};

// The box a label on r1 gets: r1 runs straight from e1's right side (x 14) to e2's left side
// (x 16) at mid height, so the middle of the route is at 15 grid units, 30 in half units.
constexpr std::int64_t r1MiddleXInHalfUnits = 30;

// ---- Insertion session ----

TEST(RelationshipLabelInsertionSessionTest, BeginShowsTheEmptyCaptionsBoxOnTheInsertionLayer) {
  LabelSessionsFixture f;
  ASSERT_TRUE(f.e1StillPointedAt());
  f.store->dispatch(RelationshipLabelInsertionSessionAction::begin(unlabelledR1, RelationshipLabelPosition::body).wrapped());

  ASSERT_TRUE(f.errors->errors().empty());
  EXPECT_TRUE(f.selectsNothing());
  EXPECT_TRUE(f.pointerDecorationsCleared());
  ASSERT_TRUE(f.hasInsertionObject());
  EXPECT_EQ(f.state().canvasContent.layer(canvas_object_identifier::relationshipLabelInsertion()),
            canvas_layer::relationshipLabelInsertion);
  const RelationshipLabelGeometry box = f.insertionObject().labelGeometry();
  EXPECT_EQ(box.center.x.value, r1MiddleXInHalfUnits);
  EXPECT_EQ(box.size, plexa_model::GridSize(2, 1));
  EXPECT_FALSE(f.state().interactionState.interactiveGeometry.has_value());
  EXPECT_FALSE(f.state().interactionState.interactiveOrdering.has_value());
  const auto* session = f.state().interactionState.currentSessionAs<RelationshipLabelInsertionSession>();
  ASSERT_NE(session, nullptr);
  EXPECT_EQ(session->state.caption, RelationshipLabelCaption::empty());
  EXPECT_EQ(session->state.geometry, box);
}

TEST(RelationshipLabelInsertionSessionTest, ALongCaptionWrapsAndGrowsAroundTheSameCentre) {
  LabelSessionsFixture f;
  f.store->dispatch(RelationshipLabelInsertionSessionAction::begin(unlabelledR1, RelationshipLabelPosition::body).wrapped());
  const RelationshipLabelGeometry empty = f.insertionObject().labelGeometry();
  f.pointAtE1();
  f.store->dispatch(RelationshipLabelInsertionSessionAction::update(longLabelCaption).wrapped());

  const RelationshipLabelGeometry wrapped = f.insertionObject().labelGeometry();
  EXPECT_EQ(wrapped.center, empty.center);
  EXPECT_GT(wrapped.size.width.value, 2);
  EXPECT_LE(wrapped.size.width.value, 10);
  EXPECT_GE(wrapped.size.height.value, 2);
  // Typing clears the pointer decorations again; the selection is the begin's business only.
  EXPECT_TRUE(f.pointerDecorationsCleared());
  EXPECT_EQ(f.state().canvasState.selection, CanvasSelection::ofElements(std::vector{storeTestElement("e1")}));
  EXPECT_EQ(f.state().interactionState.currentSessionAs<RelationshipLabelInsertionSession>()->state.caption,
            longLabelCaption);

  f.store->dispatch(RelationshipLabelInsertionSessionAction::update(RelationshipLabelCaption::empty()).wrapped());
  EXPECT_EQ(f.insertionObject().labelGeometry(), empty);
  EXPECT_TRUE(f.errors->errors().empty());
}

TEST(RelationshipLabelInsertionSessionTest, TheBoxIsTheSameAtEveryZoom) {
  std::optional<RelationshipLabelGeometry> atBase;
  for (std::int64_t level : {-1, 0, 8}) {
    LabelSessionsFixture f;
    if (level >= 0) f.zoomTo(level);
    f.store->dispatch(
        RelationshipLabelInsertionSessionAction::begin(unlabelledR1, RelationshipLabelPosition::body).wrapped());
    f.store->dispatch(RelationshipLabelInsertionSessionAction::update(longLabelCaption).wrapped());
    const RelationshipLabelGeometry box = f.insertionObject().labelGeometry();
    if (!atBase) atBase = box;
    EXPECT_EQ(box, *atBase) << "zoom level " << level;
    EXPECT_TRUE(f.errors->errors().empty());
  }
}

TEST(RelationshipLabelInsertionSessionTest, FinishRemovesTheBoxAndSelectsExactlyTheRelationship) {
  LabelSessionsFixture f;
  f.store->dispatch(RelationshipLabelInsertionSessionAction::begin(unlabelledR1, RelationshipLabelPosition::body).wrapped());
  f.store->dispatch(RelationshipLabelInsertionSessionAction::finish().wrapped());

  EXPECT_FALSE(f.hasInsertionObject());
  EXPECT_EQ(f.state().interactionState.currentSession, nullptr);
  EXPECT_EQ(f.state().canvasState.selection, CanvasSelection::ofRelationships(std::vector{unlabelledR1}));
  EXPECT_TRUE(f.errors->errors().empty());
}

TEST(RelationshipLabelInsertionSessionTest, ABeginOnAMissingRelationshipChangesNothing) {
  LabelSessionsFixture f;
  const DocumentState before = f.state().copy();
  f.store->dispatch(
      RelationshipLabelInsertionSessionAction::begin(storeTestRelationship("gone"), RelationshipLabelPosition::body)
          .wrapped());

  EXPECT_EQ(f.errors->errors().size(), 1u);
  EXPECT_EQ(f.state().canvasState, before.canvasState);
  EXPECT_TRUE(storeTestRestampedObjects(f.state().canvasContent, before.canvasContent).empty());
  EXPECT_EQ(f.state().interactionState.currentSession, nullptr);
}

// Updates and finishes of each label session while an element caption edit runs.
TEST(RelationshipLabelSessionsTest, UpdatesAndFinishesDuringAnotherSessionChangeNothing) {
  const std::vector<DocumentRegularAction> strayActions{
      RelationshipLabelInsertionSessionAction::update(longLabelCaption).wrapped(),
      RelationshipLabelInsertionSessionAction::finish().wrapped(),
      RelationshipLabelCaptionEditSessionAction::update(longLabelCaption).wrapped(),
      RelationshipLabelCaptionEditSessionAction::finish().wrapped(),
      RelationshipLabelMovementSessionAction::update(SubGridVector(3, 1)).wrapped(),
      RelationshipLabelMovementSessionAction::finish().wrapped(),
  };
  for (const DocumentRegularAction& stray : strayActions) {
    LabelSessionsFixture f;
    f.store->dispatch(ElementCaptionEditSessionAction::begin(storeTestElement("e0"),
                                                             plexa_model::ElementCaption("Element 0"), false)
                          .wrapped());
    f.pointAtE1();
    const DocumentState before = f.state().copy();
    f.store->dispatch(stray);

    EXPECT_EQ(f.state().canvasState, before.canvasState) << stray.caseName();
    EXPECT_TRUE(storeTestRestampedObjects(f.state().canvasContent, before.canvasContent).empty()) << stray.caseName();
    EXPECT_NE(f.state().interactionState.currentSessionAs<ElementCaptionEditSession>(), nullptr) << stray.caseName();
    EXPECT_TRUE(f.errors->errors().empty());
  }
}

// ---- Insertion action ----

TEST(RelationshipLabelInsertionActionTest, DoUndoAndRedo) {
  LabelSessionsFixture f;
  f.store->dispatch(RelationshipLabelInsertionSessionAction::begin(unlabelledR1, RelationshipLabelPosition::body).wrapped());
  f.store->dispatch(RelationshipLabelInsertionSessionAction::update(longLabelCaption).wrapped());
  const RelationshipLabelGeometry typedBox = f.insertionObject().labelGeometry();
  f.store->dispatch(RelationshipLabelInsertionSessionAction::finish().wrapped());
  // The pointer moved over e1 meanwhile; the action clears that, not the selection.
  f.store->dispatch(HoverAction::set(CanvasHover::element(ElementHover{storeTestElement("e1")})).wrapped());
  f.store->dispatch(
      RelationshipLabelInsertionAction{newLabelL1, unlabelledR1, RelationshipLabelPosition::body, longLabelCaption}
          .wrapped());

  ASSERT_TRUE(f.errors->errors().empty());
  const plexa_model::RelationshipLabel& inserted = f.state().diagram.loadRelationshipLabel(newLabelL1);
  EXPECT_EQ(inserted.relationshipIdentifier, unlabelledR1);
  EXPECT_EQ(inserted.caption, longLabelCaption);
  EXPECT_EQ(inserted.geometry, typedBox);
  EXPECT_EQ(inserted.adjustmentState, plexa_model::RelationshipLabelAdjustmentState::default_);
  EXPECT_EQ(f.state().diagram.indexOfRelationshipLabel(newLabelL1), 1);
  EXPECT_EQ(f.labelObject("l1").label().caption, longLabelCaption);
  EXPECT_EQ(f.state().canvasContent.layer(canvas_object_identifier::relationshipLabel(newLabelL1)),
            canvas_layer::relationshipLabels);
  EXPECT_TRUE(f.pointerDecorationsCleared());
  EXPECT_EQ(f.selectedRelationships(), RelationshipSet{unlabelledR1});
  EXPECT_EQ(f.state().undoState.undoActionTitle(),
            DocumentUndoableActionTitle::of(DocumentUndoableActionTitle::Case::addRelationshipLabel));

  f.store->dispatch(SelectionAction::clear().wrapped());
  f.store->dispatch(DocumentAction::undo());
  EXPECT_FALSE(f.state().diagram.containsRelationshipLabel(newLabelL1));
  EXPECT_FALSE(f.state().canvasContent.containsObject(canvas_object_identifier::relationshipLabel(newLabelL1)));
  EXPECT_TRUE(f.state().diagram.containsRelationshipLabel(labelL0));
  EXPECT_EQ(f.selectedRelationships(), RelationshipSet{unlabelledR1});

  f.store->dispatch(SelectionAction::clear().wrapped());
  f.store->dispatch(DocumentAction::redo());
  ASSERT_TRUE(f.state().diagram.containsRelationshipLabel(newLabelL1));
  EXPECT_EQ(f.state().diagram.loadRelationshipLabel(newLabelL1).geometry, typedBox);
  EXPECT_TRUE(f.state().canvasContent.containsObject(canvas_object_identifier::relationshipLabel(newLabelL1)));
  EXPECT_EQ(f.selectedRelationships(), RelationshipSet{unlabelledR1});
  EXPECT_TRUE(f.errors->errors().empty());
}

// A label onto a taken slot, a used identifier or a missing relationship: nothing is cleared.
TEST(RelationshipLabelInsertionActionTest, ARefusedInsertionChangesNothing) {
  const std::vector<RelationshipLabelInsertionAction> refused{
      {newLabelL1, labelledR0, RelationshipLabelPosition::body, RelationshipLabelCaption("x")},
      {labelL0, unlabelledR1, RelationshipLabelPosition::body, RelationshipLabelCaption("x")},
      {newLabelL1, storeTestRelationship("gone"), RelationshipLabelPosition::body, RelationshipLabelCaption("x")},
  };
  for (const RelationshipLabelInsertionAction& action : refused) {
    LabelSessionsFixture f;
    const DocumentState before = f.state().copy();
    f.store->dispatch(action.wrapped());
    EXPECT_EQ(f.errors->errors().size(), 1u);
    EXPECT_EQ(f.state().canvasState, before.canvasState);
    EXPECT_TRUE(storeTestRestampedObjects(f.state().canvasContent, before.canvasContent).empty());
    EXPECT_FALSE(f.state().undoState.canUndo());
  }
}

// ---- Caption edit ----

TEST(RelationshipLabelCaptionEditTest, BeginRaisesTheLabelAsEditedAndFinishSelectsItsRelationship) {
  LabelSessionsFixture f;
  f.insertLabel(unlabelledR1, newLabelL1, RelationshipLabelCaption("other"));
  f.pointAtE1();
  f.store->dispatch(
      RelationshipLabelCaptionEditSessionAction::begin(labelledR0, labelL0, RelationshipLabelCaption("label")).wrapped());

  ASSERT_TRUE(f.errors->errors().empty());
  EXPECT_TRUE(f.selectsNothing());
  EXPECT_TRUE(f.pointerDecorationsCleared());
  EXPECT_EQ(f.labelObject("l0").interactionState().highlightState, RelationshipLabelInteractionHighlightState::editing());
  EXPECT_EQ(f.labelLayerOrder(), (std::vector<std::string>{"relationshipLabel_l1", "relationshipLabel_l0"}));
  const auto* session = f.state().interactionState.currentSessionAs<RelationshipLabelCaptionEditSession>();
  ASSERT_NE(session, nullptr);
  EXPECT_FALSE(session->state.newCaption.has_value());

  f.store->dispatch(RelationshipLabelCaptionEditSessionAction::finish().wrapped());
  EXPECT_EQ(f.state().canvasState.selection, CanvasSelection::ofRelationships(std::vector{labelledR0}));
  EXPECT_EQ(f.labelObject("l0").interactionState().highlightState, RelationshipLabelInteractionHighlightState::none());
  EXPECT_EQ(f.state().interactionState.currentSession, nullptr);
  EXPECT_EQ(f.labelLayerOrder(), (std::vector<std::string>{"relationshipLabel_l0", "relationshipLabel_l1"}));
}

TEST(RelationshipLabelCaptionEditTest, CommitDoKeepsTheSelectionAndUndoRestoresTheCaption) {
  LabelSessionsFixture f;
  f.store->dispatch(
      RelationshipLabelCaptionEditSessionAction::begin(labelledR0, labelL0, RelationshipLabelCaption("label")).wrapped());
  f.store->dispatch(RelationshipLabelCaptionEditSessionAction::update(longLabelCaption).wrapped());
  const std::optional<RelationshipLabelGeometry> liveGeometry = f.labelObject("l0").interactiveGeometry();
  ASSERT_TRUE(liveGeometry.has_value());
  EXPECT_GE(liveGeometry->size.height.value, 2);
  const RelationshipLabelCaptionEditAction commit = f.captionEditCommit();
  f.store->dispatch(RelationshipLabelCaptionEditSessionAction::finish().wrapped());
  f.store->dispatch(SelectionAction::set(CanvasSelection::ofElements(std::vector{storeTestElement("e2")})).wrapped());
  f.store->dispatch(commit.wrapped());

  ASSERT_TRUE(f.errors->errors().empty());
  EXPECT_EQ(f.state().diagram.loadRelationshipLabel(labelL0).caption, longLabelCaption);
  EXPECT_EQ(f.state().diagram.loadRelationshipLabel(labelL0).geometry, *liveGeometry);
  EXPECT_EQ(f.labelObject("l0").label().caption, longLabelCaption);
  EXPECT_EQ(f.state().canvasState.selection, CanvasSelection::ofElements(std::vector{storeTestElement("e2")}));

  f.pointAtE1();
  f.store->dispatch(DocumentAction::undo());
  EXPECT_EQ(f.state().diagram.loadRelationshipLabel(labelL0).caption, RelationshipLabelCaption("label"));
  EXPECT_EQ(f.labelObject("l0").label().caption, RelationshipLabelCaption("label"));
  EXPECT_EQ(f.state().diagram.loadRelationshipLabel(labelL0).geometry.size, plexa_model::GridSize(2, 1));
  EXPECT_EQ(f.state().canvasState.selection, CanvasSelection::ofRelationships(std::vector{labelledR0}));
  EXPECT_TRUE(f.pointerDecorationsCleared());

  f.pointAtE1();
  f.store->dispatch(DocumentAction::redo());
  EXPECT_EQ(f.state().diagram.loadRelationshipLabel(labelL0).caption, longLabelCaption);
  EXPECT_EQ(f.state().canvasState.selection, CanvasSelection::ofRelationships(std::vector{labelledR0}));
  EXPECT_TRUE(f.pointerDecorationsCleared());
  EXPECT_TRUE(f.errors->errors().empty());
}

TEST(RelationshipLabelCaptionEditTest, TheLiveSizeIsTheSameAtTheSmallestAndLargestZoom) {
  std::vector<RelationshipLabelGeometry> liveGeometries;
  for (std::int64_t level : {0, 8}) {
    LabelSessionsFixture f;
    f.zoomTo(level);
    f.store->dispatch(
        RelationshipLabelCaptionEditSessionAction::begin(labelledR0, labelL0, RelationshipLabelCaption("label")).wrapped());
    f.store->dispatch(RelationshipLabelCaptionEditSessionAction::update(longLabelCaption).wrapped());
    ASSERT_TRUE(f.errors->errors().empty());
    ASSERT_TRUE(f.labelObject("l0").interactiveGeometry().has_value());
    liveGeometries.push_back(*f.labelObject("l0").interactiveGeometry());
  }
  EXPECT_EQ(liveGeometries.at(0), liveGeometries.at(1));
  EXPECT_GE(liveGeometries.at(0).size.height.value, 2);
}

TEST(RelationshipLabelCaptionEditTest, ABeginOnAMissingLabelChangesNothing) {
  LabelSessionsFixture f;
  const DocumentState before = f.state().copy();
  f.store->dispatch(RelationshipLabelCaptionEditSessionAction::begin(labelledR0, storeTestLabel("gone"),
                                                                     RelationshipLabelCaption("x"))
                        .wrapped());
  EXPECT_EQ(f.errors->errors().size(), 1u);
  EXPECT_EQ(f.state().canvasState, before.canvasState);
  EXPECT_EQ(f.state().interactionState.currentSession, nullptr);
}

// ---- Movement ----

TEST(RelationshipLabelMovementTest, DragFromBeginToUndo) {
  LabelSessionsFixture f;
  const RelationshipLabelGeometry stored = f.state().diagram.loadRelationshipLabel(labelL0).geometry;
  f.store->dispatch(RelationshipLabelMovementSessionAction::begin(labelledR0, labelL0).wrapped());

  ASSERT_TRUE(f.errors->errors().empty());
  EXPECT_TRUE(f.selectsNothing());
  EXPECT_TRUE(f.pointerDecorationsCleared());
  EXPECT_EQ(f.labelObject("l0").interactionState().highlightState, RelationshipLabelInteractionHighlightState::movement());
  EXPECT_TRUE(f.state().interactionState.interactiveOrdering.has_value());

  f.store->dispatch(RelationshipLabelMovementSessionAction::update(SubGridVector(3, 1)).wrapped());
  const std::optional<RelationshipLabelGeometry> shown = f.labelObject("l0").interactiveGeometry();
  ASSERT_TRUE(shown.has_value());
  // Three half units right, one down: 1.5 and 0.5 grid units.
  EXPECT_EQ(shown->center.x.value, stored.center.x.value + 3);
  EXPECT_EQ(shown->center.y.value, stored.center.y.value + 1);
  EXPECT_EQ(shown->size, stored.size);
  EXPECT_EQ(f.state().diagram.loadRelationshipLabel(labelL0).geometry, stored);

  const std::optional<RelationshipLabelMovementAction> movement = RelationshipLabelMovementAction::fromState(f.state());
  ASSERT_TRUE(movement.has_value());
  EXPECT_EQ(movement->forwardSpecification.delta, SubGridVector(3, 1));
  f.store->dispatch(RelationshipLabelMovementSessionAction::finish().wrapped());
  const CanvasHover labelHover = CanvasHover::relationshipLabel(RelationshipLabelHover{labelL0});
  EXPECT_EQ(f.state().canvasState.hover, labelHover);
  EXPECT_TRUE(f.labelObject("l0").interactionState().isHovered);
  EXPECT_EQ(f.labelObject("l0").interactionState().highlightState, RelationshipLabelInteractionHighlightState::none());
  EXPECT_FALSE(f.labelObject("l0").interactiveGeometry().has_value());

  f.store->dispatch(movement->wrapped());
  ASSERT_TRUE(f.errors->errors().empty());
  EXPECT_EQ(f.state().diagram.loadRelationshipLabel(labelL0).geometry.center, shown->center);
  EXPECT_EQ(f.labelObject("l0").label().geometry.center, shown->center);
  EXPECT_EQ(f.state().diagram.loadRelationshipLabel(labelL0).adjustmentState,
            plexa_model::RelationshipLabelAdjustmentState::adjusted);
  EXPECT_EQ(f.state().canvasState.selection, CanvasSelection::ofRelationships(std::vector{labelledR0}));
  EXPECT_EQ(f.state().canvasState.hover, labelHover);
  EXPECT_EQ(f.state().undoState.undoActionTitle(),
            DocumentUndoableActionTitle::of(DocumentUndoableActionTitle::Case::moveRelationshipLabel));

  f.pointAtE1();
  f.store->dispatch(DocumentAction::undo());
  EXPECT_EQ(f.state().diagram.loadRelationshipLabel(labelL0).geometry, stored);
  EXPECT_EQ(f.state().diagram.loadRelationshipLabel(labelL0).adjustmentState,
            plexa_model::RelationshipLabelAdjustmentState::default_);
  EXPECT_EQ(f.labelObject("l0").label().geometry, stored);
  EXPECT_EQ(f.state().canvasState.selection, CanvasSelection::ofRelationships(std::vector{labelledR0}));
  EXPECT_TRUE(f.pointerDecorationsCleared());

  f.store->dispatch(DocumentAction::redo());
  EXPECT_EQ(f.state().diagram.loadRelationshipLabel(labelL0).geometry.center, shown->center);
  EXPECT_EQ(f.state().canvasState.selection, CanvasSelection::ofRelationships(std::vector{labelledR0}));
  EXPECT_TRUE(f.pointerDecorationsCleared());
  EXPECT_TRUE(f.errors->errors().empty());
}

TEST(RelationshipLabelMovementTest, ADragBackToTheStartStillRecordsAStep) {
  LabelSessionsFixture f;
  const RelationshipLabelGeometry stored = f.state().diagram.loadRelationshipLabel(labelL0).geometry;
  f.store->dispatch(RelationshipLabelMovementSessionAction::begin(labelledR0, labelL0).wrapped());
  f.store->dispatch(RelationshipLabelMovementSessionAction::update(SubGridVector(2, 0)).wrapped());
  f.store->dispatch(RelationshipLabelMovementSessionAction::update(SubGridVector(0, 0)).wrapped());
  const std::optional<RelationshipLabelMovementAction> movement = RelationshipLabelMovementAction::fromState(f.state());
  ASSERT_TRUE(movement.has_value());
  EXPECT_EQ(movement->forwardSpecification.delta, SubGridVector::zero());
  f.store->dispatch(RelationshipLabelMovementSessionAction::finish().wrapped());
  f.store->dispatch(movement->wrapped());

  EXPECT_EQ(f.state().diagram.loadRelationshipLabel(labelL0).geometry, stored);
  EXPECT_EQ(f.state().diagram.loadRelationshipLabel(labelL0).adjustmentState,
            plexa_model::RelationshipLabelAdjustmentState::adjusted);
  EXPECT_TRUE(f.state().undoState.canUndo());
  EXPECT_TRUE(f.errors->errors().empty());
}

TEST(RelationshipLabelMovementTest, NoActionWithoutARunningLabelMovement) {
  LabelSessionsFixture f;
  EXPECT_FALSE(RelationshipLabelMovementAction::fromState(f.state()).has_value());
  f.store->dispatch(
      RelationshipLabelCaptionEditSessionAction::begin(labelledR0, labelL0, RelationshipLabelCaption("label")).wrapped());
  EXPECT_FALSE(RelationshipLabelMovementAction::fromState(f.state()).has_value());
}

TEST(RelationshipLabelMovementTest, ABeginOnAMissingLabelChangesNothing) {
  LabelSessionsFixture f;
  const DocumentState before = f.state().copy();
  f.store->dispatch(RelationshipLabelMovementSessionAction::begin(labelledR0, storeTestLabel("gone")).wrapped());
  EXPECT_EQ(f.errors->errors().size(), 1u);
  EXPECT_EQ(f.state().canvasState, before.canvasState);
  EXPECT_TRUE(storeTestRestampedObjects(f.state().canvasContent, before.canvasContent).empty());
  EXPECT_EQ(f.state().interactionState.currentSession, nullptr);
}

// ---- Positions reset ----

TEST(RelationshipLabelsPositionsResetTest, NoActionWithoutAMovedLabelOfASelectedRelationship) {
  LabelSessionsFixture f;
  EXPECT_FALSE(RelationshipLabelsPositionsResetAction::fromState(f.state()).has_value());
  f.selectRelationships({labelledR0, unlabelledR1});
  EXPECT_FALSE(RelationshipLabelsPositionsResetAction::fromState(f.state()).has_value());
  // A moved label whose relationship is not selected is not reset either.
  f.dragLabel(labelledR0, labelL0, SubGridVector(2, 2));
  f.selectRelationships({unlabelledR1});
  EXPECT_FALSE(RelationshipLabelsPositionsResetAction::fromState(f.state()).has_value());
}

TEST(RelationshipLabelsPositionsResetTest, TwoMovedLabelsResetAsOneStepSelectingBothRelationships) {
  LabelSessionsFixture f;
  f.insertLabel(unlabelledR1, newLabelL1, RelationshipLabelCaption("other"));
  // r0 runs from x 6 to x 8 at height 2: its middle is (14, 4) in half units; "label" takes the
  // minimum size.
  const RelationshipLabelGeometry defaultL0(plexa_model::SubGridPoint(14, 4), plexa_model::GridSize(2, 1));
  const RelationshipLabelGeometry defaultL1 = f.state().diagram.loadRelationshipLabel(newLabelL1).geometry;
  f.dragLabel(labelledR0, labelL0, SubGridVector(2, 4));
  f.dragLabel(unlabelledR1, newLabelL1, SubGridVector(-1, 3));
  f.selectRelationships({labelledR0, unlabelledR1});

  const std::optional<RelationshipLabelsPositionsResetAction> reset =
      RelationshipLabelsPositionsResetAction::fromState(f.state());
  ASSERT_TRUE(reset.has_value());
  const std::unordered_set<plexa_model::Diagram::RelationshipLabelIdentifier> both{labelL0, newLabelL1};
  EXPECT_EQ(reset->labelIdentifiers, both);
  EXPECT_EQ(reset->forwardSpecification.labelIdentifiers, both);
  EXPECT_EQ(reset->title(), DocumentUndoableActionTitle::resetRelationshipLabelPosition(true));

  const RelationshipSet bothRelationships{labelledR0, unlabelledR1};
  f.pointAtE1();
  f.store->dispatch(reset->wrapped());
  ASSERT_TRUE(f.errors->errors().empty());
  EXPECT_EQ(f.state().diagram.loadRelationshipLabel(labelL0).geometry, defaultL0);
  EXPECT_EQ(f.state().diagram.loadRelationshipLabel(newLabelL1).geometry, defaultL1);
  EXPECT_EQ(f.labelObject("l1").label().geometry, defaultL1);
  EXPECT_EQ(f.selectedRelationships(), bothRelationships);
  EXPECT_TRUE(f.state().canvasState.selection.elementIdentifiers().empty());
  EXPECT_TRUE(f.pointerDecorationsCleared());

  f.pointAtE1();
  f.store->dispatch(DocumentAction::undo());
  EXPECT_NE(f.state().diagram.loadRelationshipLabel(labelL0).geometry, defaultL0);
  EXPECT_EQ(f.state().diagram.loadRelationshipLabel(newLabelL1).adjustmentState,
            plexa_model::RelationshipLabelAdjustmentState::adjusted);
  EXPECT_EQ(f.labelObject("l0").label().geometry, f.state().diagram.loadRelationshipLabel(labelL0).geometry);
  EXPECT_EQ(f.selectedRelationships(), bothRelationships);
  EXPECT_TRUE(f.state().canvasState.selection.elementIdentifiers().empty());
  EXPECT_TRUE(f.pointerDecorationsCleared());

  f.pointAtE1();
  f.store->dispatch(DocumentAction::redo());
  EXPECT_EQ(f.state().diagram.loadRelationshipLabel(labelL0).geometry, defaultL0);
  EXPECT_EQ(f.selectedRelationships(), bothRelationships);
  EXPECT_TRUE(f.state().canvasState.selection.elementIdentifiers().empty());
  EXPECT_TRUE(f.pointerDecorationsCleared());
  EXPECT_TRUE(f.errors->errors().empty());
}

// ---- Removal ----

TEST(RelationshipLabelsRemovalTest, RemovingTheSelectionsLabelsThenUndoingAndRedoing) {
  LabelSessionsFixture f;
  f.insertLabel(unlabelledR1, newLabelL1, RelationshipLabelCaption("other"));
  f.store->dispatch(SelectionAction::set(CanvasSelection::ofObjects(std::vector{storeTestElement("e0")},
                                                                    std::vector{labelledR0, unlabelledR1}))
                        .wrapped());
  const std::optional<RelationshipLabelsRemovalAction> removal = RelationshipLabelsRemovalAction::fromState(f.state());
  ASSERT_TRUE(removal.has_value());
  EXPECT_EQ(removal->labelIdentifiers, (std::unordered_set{labelL0, newLabelL1}));
  EXPECT_TRUE(removal->forwardSpecification.elementIdentifiers.empty());
  EXPECT_TRUE(removal->forwardSpecification.relationshipIdentifiers.empty());
  EXPECT_EQ(removal->title(), DocumentUndoableActionTitle::deleteRelationshipLabel(true));

  const RelationshipSet bothRelationships{labelledR0, unlabelledR1};
  f.pointAtE1();
  f.store->dispatch(removal->wrapped());
  ASSERT_TRUE(f.errors->errors().empty());
  EXPECT_FALSE(f.state().diagram.containsRelationshipLabel(labelL0));
  EXPECT_FALSE(f.state().diagram.containsRelationshipLabel(newLabelL1));
  EXPECT_FALSE(f.state().canvasContent.containsObject(canvas_object_identifier::relationshipLabel(labelL0)));
  EXPECT_TRUE(f.state().diagram.containsRelationship(labelledR0));
  EXPECT_EQ(f.state().canvasState.selection, CanvasSelection::ofRelationships(bothRelationships));
  EXPECT_TRUE(f.pointerDecorationsCleared());

  f.pointAtE1();
  f.store->dispatch(DocumentAction::undo());
  ASSERT_TRUE(f.state().diagram.containsRelationshipLabel(labelL0));
  EXPECT_EQ(f.state().diagram.loadRelationshipLabel(labelL0).caption, RelationshipLabelCaption("label"));
  EXPECT_TRUE(f.state().diagram.containsRelationshipLabel(newLabelL1));
  EXPECT_TRUE(f.labelObject("l0").interactionState().isSelected);
  EXPECT_TRUE(f.labelObject("l1").interactionState().isSelected);
  EXPECT_EQ(f.state().canvasState.selection, CanvasSelection::ofRelationships(bothRelationships));
  EXPECT_TRUE(f.pointerDecorationsCleared());

  f.store->dispatch(SelectionAction::clear().wrapped());
  f.store->dispatch(DocumentAction::redo());
  EXPECT_FALSE(f.state().diagram.containsRelationshipLabel(labelL0));
  EXPECT_FALSE(f.state().canvasContent.containsObject(canvas_object_identifier::relationshipLabel(newLabelL1)));
  EXPECT_EQ(f.state().canvasState.selection, CanvasSelection::ofRelationships(bothRelationships));
  EXPECT_TRUE(f.errors->errors().empty());
}

TEST(RelationshipLabelsRemovalTest, BuildersWithoutLabelsAndForMissingLabels) {
  LabelSessionsFixture f;
  EXPECT_FALSE(RelationshipLabelsRemovalAction::fromState(f.state()).has_value());
  f.selectRelationships({unlabelledR1});
  EXPECT_FALSE(RelationshipLabelsRemovalAction::fromState(f.state()).has_value());

  const RelationshipLabelsRemovalAction one = RelationshipLabelsRemovalAction::forLabel(labelL0, f.state());
  EXPECT_EQ(one.labelIdentifiers, (std::unordered_set{labelL0}));
  EXPECT_EQ(one.title(), DocumentUndoableActionTitle::deleteRelationshipLabel(false));
  EXPECT_THROW((void)RelationshipLabelsRemovalAction::forLabel(storeTestLabel("gone"), f.state()),
               plexa_model::DiagramError);
}

// A removal of a label that is already gone, or an undo onto a label that is back: refused
// before the pointer decorations are touched.
TEST(RelationshipLabelsRemovalTest, AStaleRemovalChangesNothing) {
  LabelSessionsFixture f;
  const RelationshipLabelsRemovalAction removal = RelationshipLabelsRemovalAction::forLabel(labelL0, f.state());
  f.store->dispatch(removal.wrapped());
  ASSERT_TRUE(f.errors->errors().empty());
  f.pointAtE1();
  const DocumentState before = f.state().copy();
  f.store->dispatch(removal.wrapped());
  EXPECT_EQ(f.errors->errors().size(), 1u);
  EXPECT_EQ(f.state().canvasState, before.canvasState);
  EXPECT_TRUE(storeTestRestampedObjects(f.state().canvasContent, before.canvasContent).empty());
}

// ---- Debug descriptions ----

TEST(RelationshipLabelActionDescriptionTest, EachActionNamesItsTypeCaseAndKeysInOrder) {
  LabelSessionsFixture f;
  f.insertLabel(unlabelledR1, newLabelL1, RelationshipLabelCaption("other"));
  f.store->dispatch(
      RelationshipLabelCaptionEditSessionAction::begin(labelledR0, labelL0, RelationshipLabelCaption("label")).wrapped());
  f.store->dispatch(RelationshipLabelCaptionEditSessionAction::update(RelationshipLabelCaption("new")).wrapped());
  const RelationshipLabelCaptionEditAction captionEdit = f.captionEditCommit();
  f.store->dispatch(RelationshipLabelCaptionEditSessionAction::finish().wrapped());
  f.selectRelationships({labelledR0, unlabelledR1});
  const std::optional<RelationshipLabelsRemovalAction> removal = RelationshipLabelsRemovalAction::fromState(f.state());
  ASSERT_TRUE(removal.has_value());
  f.store->dispatch(RelationshipLabelMovementSessionAction::begin(labelledR0, labelL0).wrapped());
  f.store->dispatch(RelationshipLabelMovementSessionAction::update(SubGridVector(3, -1)).wrapped());
  const std::optional<RelationshipLabelMovementAction> movement = RelationshipLabelMovementAction::fromState(f.state());
  ASSERT_TRUE(movement.has_value());
  const RelationshipLabelsPositionsResetAction reset{
      {newLabelL1, labelL0}, {{newLabelL1, labelL0}}, {{}, plexa_model::ObjectsGeometryChange::empty()}};

  const std::vector<std::pair<std::string, std::string>> cases{
      {RelationshipLabelInsertionAction{newLabelL1, unlabelledR1, RelationshipLabelPosition::body,
                                        RelationshipLabelCaption("other")}
           .debugDescription(),
       "RelationshipLabelInsertionAction(identifier=l1, relationship=r1, position=body, caption="},
      {captionEdit.debugDescription(), "RelationshipLabelCaptionEditAction(identifier=l0, oldCaption="},
      {removal->debugDescription(), "RelationshipLabelsRemovalAction(labels=[l0, l1])"},
      {movement->debugDescription(), "RelationshipLabelMovementAction(label=l0, delta="},
      {reset.debugDescription(), "RelationshipLabelsPositionsResetAction(labels=[l0, l1])"},
      {RelationshipLabelInsertionSessionAction::begin(unlabelledR1, RelationshipLabelPosition::body).debugDescription(),
       "RelationshipLabelInsertionSessionAction.begin(relationship=r1, labelPosition=body)"},
      {RelationshipLabelInsertionSessionAction::update(RelationshipLabelCaption("x")).debugDescription(),
       "RelationshipLabelInsertionSessionAction.update(newCaption="},
      {RelationshipLabelCaptionEditSessionAction::begin(labelledR0, labelL0, RelationshipLabelCaption("x"))
           .debugDescription(),
       "RelationshipLabelCaptionEditSessionAction.begin(relationship=r0, label=l0, initialCaption="},
      {RelationshipLabelCaptionEditSessionAction::finish().debugDescription(),
       "RelationshipLabelCaptionEditSessionAction.finish"},
      {RelationshipLabelMovementSessionAction::begin(labelledR0, labelL0).debugDescription(),
       "RelationshipLabelMovementSessionAction.begin(relationship=r0, label=l0)"},
      {RelationshipLabelMovementSessionAction::update(SubGridVector(3, -1)).debugDescription(),
       "RelationshipLabelMovementSessionAction.update(delta="},
  };
  for (const auto& [description, expectedStart] : cases)
    EXPECT_EQ(description.substr(0, expectedStart.size()), expectedStart) << description;
  EXPECT_NE(captionEdit.debugDescription().find("newCaption="), std::string::npos);
  EXPECT_LT(captionEdit.debugDescription().find("label"), captionEdit.debugDescription().find("new"));
}

}  // namespace
}  // namespace plexa_core
