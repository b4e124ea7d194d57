#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "LoadedDocumentFixture.h"
#include "plexa_core/canvas/CanvasObjectIdentifiers.h"
#include "plexa_core/canvas/ElementCanvasObject.h"
#include "plexa_core/canvas/ElementHoverMenuCanvasObject.h"
#include "plexa_core/canvas/RelationshipCanvasObject.h"
#include "plexa_core/canvas/RelationshipLabelCanvasObject.h"
#include "plexa_core/interaction/MovementSession.h"
#include "plexa_core/store/DocumentEditActions.h"

namespace plexa_core {
namespace {

using namespace store_test_support;

ElementCanvasObject movementTestElement(const LoadedDocumentFixture& f, const std::string& name) {
  return loadedDocumentObject<ElementCanvasObject>(f.state().canvasContent, "element_" + name);
}
RelationshipCanvasObject movementTestRelationship(const LoadedDocumentFixture& f, const std::string& name) {
  return loadedDocumentObject<RelationshipCanvasObject>(f.state().canvasContent, "relationship_" + name);
}
RelationshipLabelCanvasObject movementTestLabel(const LoadedDocumentFixture& f, const std::string& name) {
  return loadedDocumentObject<RelationshipLabelCanvasObject>(f.state().canvasContent, "relationshipLabel_" + name);
}
std::int64_t movementTestDiagramX(const LoadedDocumentFixture& f, const std::string& name) {
  return f.state().diagram.loadElement(storeTestElement(name)).geometry.frame.x().value;
}
bool movementTestMenuShown(const LoadedDocumentFixture& f) {
  return f.state().canvasContent.containsObject(canvas_object_identifier::elementHoverMenu());
}
std::vector<std::string> movementTestOrder(const LoadedDocumentFixture& f) {
  std::vector<std::string> order;
  for (const auto& identifier : f.state().canvasContent.orderedObjectIdentifiers()) order.emplace_back(identifier.rawValue());
  return order;
}

// A document in which e1 is selected, hovered and shows its menu.
struct MovementFixture : LoadedDocumentFixture {
  MovementFixture() {
    store->dispatch(SelectionAction::set(CanvasSelection::ofElements(std::vector{storeTestElement("e1")})).wrapped());
    store->dispatch(HoverAction::set(CanvasHover::element(ElementHover{storeTestElement("e1")})).wrapped());
    store->dispatch(HoverMenuDisplayAction::set(CanvasHoverMenuDisplayState{
                                                    CanvasHoverMenuTarget::element(storeTestElement("e1")),
                                                    CanvasHoverMenuTrigger::direct})
                        .wrapped());
  }
  void begin(const std::string& dragged, const std::vector<std::string>& moved) {
    std::unordered_set<toolwerk::IdentifierOf<plexa_model::Element>> identifiers;
    for (const std::string& name : moved) identifiers.insert(storeTestElement(name));
    store->dispatch(MovementSessionAction::begin(storeTestElement(dragged), identifiers).wrapped());
  }
  void update(std::int64_t dx, std::int64_t dy) {
    store->dispatch(MovementSessionAction::update(plexa_model::GridVector(dx, dy)).wrapped());
  }
  // What the element-drag handler does at mouse-up: the action from the running session, the
  // finish, then the action.
  void finishAndMove() {
    std::optional<MovementAction> movement = makeMovementAction(state());
    ASSERT_TRUE(movement.has_value());
    store->dispatch(MovementSessionAction::finish().wrapped());
    store->dispatch(movement->wrapped());
  }
};

TEST(DocumentMovementTest, BeginClearsPointerStateAndHighlightsTheMovedObjects) {
  MovementFixture f;
  ASSERT_TRUE(movementTestMenuShown(f));
  f.begin("e0", {"e0"});

  EXPECT_TRUE(f.state().canvasState.selection.items.empty());
  EXPECT_EQ(f.state().canvasState.hover, CanvasHover::none());
  EXPECT_EQ(f.state().canvasState.hoverMenuDisplayState, CanvasHoverMenuDisplayState::initial());
  EXPECT_FALSE(movementTestMenuShown(f));
  EXPECT_FALSE(movementTestElement(f, "e1").interactionState().isSelected);
  EXPECT_EQ(movementTestElement(f, "e0").interactionState().highlightState, ElementInteractionHighlightState::movement);
  EXPECT_EQ(movementTestElement(f, "e1").interactionState().highlightState, ElementInteractionHighlightState::none);
  EXPECT_EQ(movementTestLabel(f, "l0").interactionState().highlightState,
            RelationshipLabelInteractionHighlightState::relatedInteraction(false));
  EXPECT_NE(f.state().interactionState.currentSessionAs<MovementSession>(), nullptr);
  EXPECT_TRUE(f.errors->errors().empty());
}

TEST(DocumentMovementTest, UpdateShowsTheOffsetWithoutChangingTheDiagram) {
  MovementFixture f;
  f.begin("e0", {"e0"});
  f.update(2, 0);

  const ElementCanvasObject e0 = movementTestElement(f, "e0");
  ASSERT_TRUE(e0.interactiveGeometry().has_value());
  EXPECT_EQ(e0.interactiveGeometry()->frame.x().value, 2);
  EXPECT_EQ(movementTestDiagramX(f, "e0"), 0);
  EXPECT_FALSE(movementTestElement(f, "e2").interactiveGeometry().has_value());
  // r0 is re-routed at its e0 end and so follows the drag.
  EXPECT_TRUE(movementTestRelationship(f, "r0")
                  .interactionState()
                  .highlightState.is<RelationshipInteractionHighlightState::DragAttachedElement>());
  EXPECT_EQ(movementTestRelationship(f, "r1").interactionState().highlightState,
            RelationshipInteractionHighlightState::none());
  // Only what the step names is re-stamped: e2 and r1 are not.
  const std::vector<std::string> untouched = objectsNotStampedWith(f.state().canvasContent, f.lastToken());
  EXPECT_NE(std::find(untouched.begin(), untouched.end(), "element_e2"), untouched.end());
  EXPECT_NE(std::find(untouched.begin(), untouched.end(), "relationship_r1"), untouched.end());
  EXPECT_TRUE(f.errors->errors().empty());
}

TEST(DocumentMovementTest, UpdateAndFinishWithoutAMovementSessionChangeNothing) {
  MovementFixture f;
  const DocumentState before = f.state().copy();
  f.update(2, 0);
  f.store->dispatch(MovementSessionAction::finish().wrapped());

  EXPECT_EQ(f.state().canvasState, before.canvasState);
  EXPECT_TRUE(storeTestRestampedObjects(f.state().canvasContent, before.canvasContent).empty());
  EXPECT_FALSE(makeMovementAction(f.state()).has_value());
  EXPECT_TRUE(f.errors->errors().empty());
}

TEST(DocumentMovementTest, FinishClearsHighlightsRestoresOrderAndShowsTheDraggedElementsMenu) {
  MovementFixture f;
  const std::vector<std::string> orderBefore = movementTestOrder(f);
  f.begin("e0", {"e0"});
  f.update(2, 0);
  f.update(3, 1);
  f.store->dispatch(MovementSessionAction::finish().wrapped());

  EXPECT_EQ(f.state().interactionState.currentSession, nullptr);
  for (const char* name : {"e0", "e1", "e2"}) {
    EXPECT_EQ(movementTestElement(f, name).interactionState().highlightState, ElementInteractionHighlightState::none);
    EXPECT_FALSE(movementTestElement(f, name).interactiveGeometry().has_value());
  }
  for (const char* name : {"r0", "r1"})
    EXPECT_EQ(movementTestRelationship(f, name).interactionState().highlightState,
              RelationshipInteractionHighlightState::none());
  EXPECT_EQ(movementTestLabel(f, "l0").interactionState().highlightState,
            RelationshipLabelInteractionHighlightState::none());
  EXPECT_EQ(movementTestOrder(f), orderBefore);
  EXPECT_EQ(f.state().canvasState.hover, CanvasHover::element(ElementHover{storeTestElement("e0")}));
  EXPECT_EQ(f.state().canvasState.hoverMenuDisplayState,
            (CanvasHoverMenuDisplayState{CanvasHoverMenuTarget::element(storeTestElement("e0")),
                                         CanvasHoverMenuTrigger::direct}));
  EXPECT_EQ(movementTestDiagramX(f, "e0"), 0);
  EXPECT_TRUE(f.errors->errors().empty());
}

TEST(DocumentMovementTest, DoMovesTheElementAndItsMenuAndUndoSelectsOnlyTheMovedElements) {
  MovementFixture f;
  f.begin("e0", {"e0"});
  f.update(2, 0);
  f.store->dispatch(SelectionAction::set(CanvasSelection::ofElements(std::vector{storeTestElement("e0")})).wrapped());
  f.finishAndMove();

  EXPECT_EQ(movementTestDiagramX(f, "e0"), 2);
  EXPECT_EQ(movementTestElement(f, "e0").element().geometry.frame.x().value, 2);
  EXPECT_EQ(f.state().canvasState.hover, CanvasHover::element(ElementHover{storeTestElement("e0")}));
  ASSERT_TRUE(movementTestMenuShown(f));
  EXPECT_EQ(loadedDocumentObject<ElementHoverMenuCanvasObject>(f.state().canvasContent,
                                                               std::string(canvas_object_identifier::elementHoverMenu().rawValue()))
                .elementFrame()
                .x()
                .value,
            2);
  EXPECT_TRUE(f.state().canvasState.selection.containsElement(storeTestElement("e0")));

  f.store->dispatch(DocumentAction::undo());
  EXPECT_EQ(movementTestDiagramX(f, "e0"), 0);
  EXPECT_EQ(movementTestElement(f, "e0").element().geometry.frame.x().value, 0);
  EXPECT_EQ(f.state().canvasState.selection.elementIdentifiers(),
            (std::unordered_set{storeTestElement("e0")}));
  EXPECT_TRUE(f.state().canvasState.selection.relationshipIdentifiers().empty());
  EXPECT_EQ(f.state().canvasState.hover, CanvasHover::none());
  EXPECT_FALSE(movementTestMenuShown(f));

  f.store->dispatch(DocumentAction::redo());
  EXPECT_EQ(movementTestDiagramX(f, "e0"), 2);
  EXPECT_FALSE(movementTestMenuShown(f));
  EXPECT_TRUE(f.errors->errors().empty());
}

TEST(DocumentMovementTest, AZeroDeltaStillMakesAMovementThatChangesNoGeometry) {
  MovementFixture f;
  f.begin("e0", {"e0", "e1"});
  f.update(2, 0);
  f.update(0, 0);
  std::optional<MovementAction> movement = makeMovementAction(f.state());
  ASSERT_TRUE(movement.has_value());
  EXPECT_TRUE(movement->forwardSpecification.delta.isZero());
  EXPECT_EQ(movement->title(), DocumentUndoableActionTitle::moveElement(true));
  f.store->dispatch(MovementSessionAction::finish().wrapped());
  f.store->dispatch(movement->wrapped());
  EXPECT_EQ(movementTestDiagramX(f, "e0"), 0);
  EXPECT_EQ(movementTestDiagramX(f, "e1"), 8);
  EXPECT_TRUE(f.errors->errors().empty());
}

TEST(DocumentMovementTest, AMovementWithoutAMenuOnTheCanvasSkipsTheMenuStep) {
  MovementFixture f;
  f.begin("e0", {"e0"});
  f.update(1, 1);
  std::optional<MovementAction> movement = makeMovementAction(f.state());
  ASSERT_TRUE(movement.has_value());
  f.store->dispatch(MovementSessionAction::finish().wrapped());
  f.store->dispatch(HoverMenuDisplayAction::clear().wrapped());
  f.store->dispatch(movement->wrapped());
  EXPECT_EQ(movementTestDiagramX(f, "e0"), 1);
  EXPECT_FALSE(movementTestMenuShown(f));
  EXPECT_TRUE(f.errors->errors().empty());
}

TEST(DocumentMovementTest, BeginForAMissingElementKeepsTheClearedPointerStateAndStartsNoSession) {
  MovementFixture f;
  f.begin("missing", {"missing"});
  EXPECT_EQ(f.state().interactionState.currentSession, nullptr);
  EXPECT_EQ(f.state().canvasState.hover, CanvasHover::none());
  EXPECT_EQ(f.errors->errors().size(), 1u);
}

}  // namespace
}  // namespace plexa_core
