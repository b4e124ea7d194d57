// Relationship insertion: the session reduced by the document store, and the undoable insertion
// that commits it in every undo mode.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "RelationshipInsertionTestSupport.h"

namespace plexa_core::relationship_insertion_test_support {
namespace {

// ---- Insertion session --------------------------------------------------------------------

TEST(RelationshipInsertionSession, BeginClearsSelectionHoverAndMenuSetsTheCursorAndShowsADragPreview) {
  RelationshipInsertionFixture f;
  f.selectAndPointAtE1();
  f.begin(centreOfE0, pointTarget(3, 8));
  ASSERT_TRUE(f.errors->errors().empty());

  EXPECT_TRUE(f.state().canvasState.selection.elementIdentifiers().empty());
  EXPECT_TRUE(f.state().canvasState.selection.relationshipIdentifiers().empty());
  EXPECT_TRUE(f.pointerDecorationsCleared());
  EXPECT_EQ(f.momentaryCursor(), std::optional(Cursor::crosshairRouteHead()));

  const RelationshipInsertionSession* session = f.session();
  ASSERT_NE(session, nullptr);
  EXPECT_EQ(session->parameters.sourceAnchorPointer, centreOfE0);
  EXPECT_EQ(session->state.target, pointTarget(3, 8));
  EXPECT_EQ(session->state.typeDescriptor, std::nullopt);
  EXPECT_EQ(session->state.relationshipGeometry.route(), f.routeFromSession(true).route());
  EXPECT_EQ(f.state().interactionState.interactiveGeometry, std::nullopt);

  EXPECT_EQ(f.state().canvasContent.layer(canvas_object_identifier::relationshipPreview()),
            std::optional(canvas_layer::interaction));
  const RelationshipPreviewDescriptor preview = f.previewDescriptor();
  ASSERT_TRUE(preview.is<RelationshipPreviewDescriptor::Drag>());
  const RelationshipDragPreviewDescriptor& drag = preview.as<RelationshipPreviewDescriptor::Drag>();
  EXPECT_EQ(drag.sourceAttachmentDescriptor.interactiveAnchor, ElementInteractiveAnchor::center());
  EXPECT_EQ(drag.targetAttachmentDescriptor.caseName(), "detached");
  EXPECT_EQ(drag.geometry.route(), session->state.relationshipGeometry.route());
  // The diagram is not touched.
  EXPECT_EQ(relationshipCountOf(f.state().diagram), 2u);
}

TEST(RelationshipInsertionSession, ARefusedBeginLeavesPointerCursorAndRunningSessionAsTheyWere) {
  RelationshipInsertionFixture f;
  f.begin(rightOfE0, pointTarget(7, 2));
  f.selectAndPointAtE1();
  const std::size_t errorsBefore = f.errors->errors().size();
  for (const auto& [source, target] :
       {std::pair{anchorOf("gone", std::nullopt), pointTarget(3, 8)},
        std::pair{centreOfE0, anchorTarget(anchorOf("gone", GridRectEdge::left))}}) {
    f.begin(source, target);
    EXPECT_EQ(f.state().canvasState.selection.elementIdentifiers().size(), 1u);
    EXPECT_EQ(f.state().canvasState.hover, CanvasHover::element(ElementHover{storeTestElement("e1")}));
    EXPECT_TRUE(f.state().canvasContent.containsObject(canvas_object_identifier::elementHoverMenu()));
    EXPECT_EQ(f.momentaryCursor(), std::optional(Cursor::crosshairRouteHead()));
    ASSERT_NE(f.session(), nullptr);
    EXPECT_EQ(f.session()->parameters.sourceAnchorPointer, rightOfE0);
    EXPECT_TRUE(f.previewPresent());
  }
  EXPECT_EQ(f.errors->errors().size(), errorsBefore + 2);
}

TEST(RelationshipInsertionSession, UpdateTargetRoutesToTheTargetAndMarksItsAnchorOnTheShownOverlay) {
  RelationshipInsertionFixture f;
  f.begin(rightOfE0, pointTarget(7, 2));
  f.showOverlayOnE1();

  f.dispatch(RelationshipInsertionSessionAction::updateTarget(anchorTarget(leftOfE1)).wrapped());
  ASSERT_TRUE(f.errors->errors().empty());
  EXPECT_EQ(f.session()->state.target, anchorTarget(leftOfE1));
  EXPECT_EQ(f.session()->state.relationshipGeometry.route(), f.routeFromSession(true).route());
  const auto overlay = [&f] {
    return loadedDocumentObject<ElementAttachmentOverlayCanvasObject>(f.state().canvasContent, "elementAttachmentOverlay");
  };
  EXPECT_EQ(overlay().coveredAnchor(), std::optional(leftOfE1.interactiveAnchor));
  const RelationshipPreviewDescriptor preview = f.previewDescriptor();
  ASSERT_TRUE(preview.is<RelationshipPreviewDescriptor::Drag>());
  const auto& target = preview.as<RelationshipPreviewDescriptor::Drag>().targetAttachmentDescriptor;
  ASSERT_TRUE(target.isAttached());
  EXPECT_EQ(target.as<plexa_model::RelationshipEndInteractiveAnchorAttachmentDescriptor>().interactiveAnchor,
            leftOfE1.interactiveAnchor);
  EXPECT_EQ(target.as<plexa_model::RelationshipEndInteractiveAnchorAttachmentDescriptor>().elementGeometry,
            f.state().diagram.loadElement(storeTestElement("e1")).geometry);
  EXPECT_EQ(f.objectsChangedBy(RelationshipInsertionSessionAction::updateTarget(pointTarget(9, 7)).wrapped()),
              (std::vector<std::string>{"elementAttachmentOverlay", "relationshipPreview"}));
  EXPECT_EQ(overlay().coveredAnchor(), std::nullopt);
  EXPECT_EQ(f.previewDescriptor().as<RelationshipPreviewDescriptor::Drag>().targetAttachmentDescriptor.caseName(),
            "detached");

  // With the overlay hidden only the preview changes.
  f.dispatch(ElementAttachmentOverlayDisplayAction::hide().wrapped());
  EXPECT_EQ(f.objectsChangedBy(RelationshipInsertionSessionAction::updateTarget(anchorTarget(leftOfE1)).wrapped()),
            std::vector<std::string>{"relationshipPreview"});
  EXPECT_TRUE(f.errors->errors().empty());
}

TEST(RelationshipInsertionSession, TheFirstTypeUpdateEndsTheDrawingAndLaterOnesOnlyChangeTheType) {
  RelationshipInsertionFixture f;
  // From e0's centre the drawn route reaches into the element; the typed one does not.
  f.begin(centreOfE0, pointTarget(3, 9));
  f.dispatch(RelationshipInsertionSessionAction::updateTarget(anchorTarget(centreOfE1)).wrapped());
  ASSERT_NE(f.routeFromSession(true).route(), f.routeFromSession(false).route());

  f.dispatch(RelationshipInsertionSessionAction::updateType(InsertionTypeDescriptor::missing()).wrapped());
  ASSERT_TRUE(f.errors->errors().empty());
  EXPECT_EQ(f.momentaryCursor(), std::nullopt);
  EXPECT_EQ(f.session()->state.typeDescriptor, std::optional(InsertionTypeDescriptor::missing()));
  EXPECT_EQ(f.session()->state.target, anchorTarget(centreOfE1));
  const plexa_model::Route typedRoute = f.routeFromSession(false).route();
  EXPECT_EQ(f.session()->state.relationshipGeometry.route(), typedRoute);
  RelationshipPreviewDescriptor preview = f.previewDescriptor();
  ASSERT_TRUE(preview.is<RelationshipPreviewDescriptor::Untyped>());
  EXPECT_EQ(preview.as<RelationshipPreviewDescriptor::Untyped>().geometry.route(), typedRoute);
  EXPECT_TRUE(preview.as<RelationshipPreviewDescriptor::Untyped>().sourceAttachmentDescriptor.isAttached());

  // A cursor set since stays: only the first type update clears it.
  f.dispatch(CursorAction::setMomentary(Cursor::crosshair()).wrapped());
  const InsertionTypeIdentifier firstType = store_test_support::loadedDocumentPalette().relationshipTypes().at(0).identifier;
  f.dispatch(RelationshipInsertionSessionAction::updateType(InsertionTypeDescriptor::existing(firstType)).wrapped());
  EXPECT_EQ(f.momentaryCursor(), std::optional(Cursor::crosshair()));
  EXPECT_EQ(f.session()->state.relationshipGeometry.route(), typedRoute);
  preview = f.previewDescriptor();
  ASSERT_TRUE(preview.is<RelationshipPreviewDescriptor::Typed>());
  EXPECT_EQ(preview.as<RelationshipPreviewDescriptor::Typed>().kind, RelationshipTypedPreviewKind::canvasSelectedType);
  EXPECT_EQ(preview.as<RelationshipPreviewDescriptor::Typed>().typeAttributes,
            store_test_support::loadedDocumentPalette().relationshipTypes().at(0).attributes());
  EXPECT_EQ(preview.as<RelationshipPreviewDescriptor::Typed>().labelPreviewDescriptor, std::nullopt);

  const plexa_model::RelationshipTypeValues edited = store_test_support::loadedDocumentPalette().relationshipTypes().at(1).values;
  f.dispatch(RelationshipInsertionSessionAction::updateType(InsertionTypeDescriptor::edited(edited)).wrapped());
  preview = f.previewDescriptor();
  ASSERT_TRUE(preview.is<RelationshipPreviewDescriptor::Typed>());
  EXPECT_EQ(preview.as<RelationshipPreviewDescriptor::Typed>().kind, RelationshipTypedPreviewKind::canvasEditedType);
  EXPECT_EQ(preview.as<RelationshipPreviewDescriptor::Typed>().typeAttributes, edited.attributes);
  EXPECT_EQ(preview.as<RelationshipPreviewDescriptor::Typed>().labelPreviewDescriptor,
            std::optional(RelationshipLabelPreviewDescriptor::sample("Label")));
  EXPECT_TRUE(f.errors->errors().empty());

  // A type the diagram lacks is reported; the preview and the session keep what they showed.
  f.dispatch(RelationshipInsertionSessionAction::updateType(
                 InsertionTypeDescriptor::existing(InsertionTypeIdentifier("gone")))
                 .wrapped());
  EXPECT_EQ(f.errors->errors().size(), 1u);
  EXPECT_EQ(f.previewDescriptor().as<RelationshipPreviewDescriptor::Typed>().kind,
            RelationshipTypedPreviewKind::canvasEditedType);
  EXPECT_EQ(f.session()->state.typeDescriptor, std::optional(InsertionTypeDescriptor::edited(edited)));

  // A later target update re-routes with the extension and keeps the type.
  f.dispatch(RelationshipInsertionSessionAction::updateTarget(pointTarget(11, 8)).wrapped());
  EXPECT_EQ(f.session()->state.relationshipGeometry.route(), f.routeFromSession(true).route());
  EXPECT_TRUE(f.previewDescriptor().is<RelationshipPreviewDescriptor::Typed>());
}

TEST(RelationshipInsertionSession, FinishLeavesNoPreviewCursorOrSessionAndTheDiagramAsItWas) {
  RelationshipInsertionFixture f;
  f.begin(rightOfE0, pointTarget(7, 2));
  f.dispatch(RelationshipInsertionSessionAction::updateTarget(anchorTarget(leftOfE1)).wrapped());
  f.dispatch(RelationshipInsertionSessionAction::updateType(InsertionTypeDescriptor::missing()).wrapped());
  f.dispatch(RelationshipInsertionSessionAction::updateTarget(pointTarget(9, 6)).wrapped());
  f.dispatch(RelationshipInsertionSessionAction::finish().wrapped());
  ASSERT_TRUE(f.errors->errors().empty());
  EXPECT_EQ(f.session(), nullptr);
  EXPECT_EQ(f.state().interactionState.currentSession, nullptr);
  EXPECT_FALSE(f.previewPresent());
  EXPECT_EQ(f.momentaryCursor(), std::nullopt);
  EXPECT_EQ(relationshipCountOf(f.state().diagram), 2u);
  EXPECT_FALSE(f.state().undoState.canUndo());
}

TEST(RelationshipInsertionSession, UpdatesWithoutARunningInsertionChangeNothing) {
  RelationshipInsertionFixture f;
  f.dispatch(RelationshipLabelInsertionSessionAction::begin(storeTestRelationship("r1"),
                                                            plexa_model::RelationshipLabelPosition::body)
                 .wrapped());
  f.dispatch(CursorAction::setMomentary(Cursor::crosshair()).wrapped());
  for (const RelationshipInsertionSessionAction& update :
       {RelationshipInsertionSessionAction::updateTarget(pointTarget(3, 9)),
        RelationshipInsertionSessionAction::updateType(InsertionTypeDescriptor::missing())}) {
    EXPECT_TRUE(f.objectsChangedBy(update.wrapped()).empty());
    EXPECT_EQ(f.momentaryCursor(), std::optional(Cursor::crosshair()));
  }
  EXPECT_NE(f.state().interactionState.currentSession, nullptr);
  EXPECT_TRUE(f.errors->errors().empty());
}

struct InsertedRelationshipFixture : RelationshipInsertionFixture {
  const InsertionTypeIdentifier type = store_test_support::loadedDocumentPalette().relationshipTypes().at(1).identifier;
  const RelationshipInsertionAction action{storeTestRelationship("new"), centreOfE0,
                                           leftOfE1,                      plexa_model::Diagram::AttachmentIdentifier("as"),
                                           plexa_model::Diagram::AttachmentIdentifier("at"), type};
  bool selectsNewAlone() const {
    return state().canvasState.selection.elementIdentifiers().empty() &&
           state().canvasState.selection.relationshipIdentifiers() ==
               std::unordered_set{storeTestRelationship("new")};
  }
  bool newPresent() const {
    return state().diagram.containsRelationship(storeTestRelationship("new")) &&
           state().canvasContent.containsObject(vellox::CanvasObjectIdentifier("relationship_new"));
  }
};

TEST(RelationshipInsertionAction, DoSelectsOnlyTheNewRelationshipUndoEmptiesTheSelectionAndRedoRestoresIt) {
  InsertedRelationshipFixture f;
  f.selectAndPointAtE1();
  f.dispatch(f.action.wrapped());
  ASSERT_TRUE(f.errors->errors().empty());
  ASSERT_TRUE(f.newPresent());
  const plexa_model::Relationship& inserted = f.state().diagram.loadRelationship(storeTestRelationship("new"));
  EXPECT_EQ(inserted.typeIdentifier, f.type);
  EXPECT_EQ(inserted.geometry.route(),
            plexa_model::computeInitialGeometryForNewRelationship(f.state().diagram, centreOfE0, leftOfE1).route());
  // The centre gives a dynamic end, the edge a fixed one.
  EXPECT_EQ(f.state().diagram.loadAttachment(storeTestRelationship("new"), plexa_model::RelationshipEnd::source).kind,
            plexa_model::AttachmentKind::dynamic());
  EXPECT_EQ(f.state().diagram.loadAttachment(storeTestRelationship("new"), plexa_model::RelationshipEnd::target).kind,
            plexa_model::AttachmentKind::fixed(ElementAnchor(GridRectEdge::left)));
  EXPECT_EQ(f.state().canvasContent.layer(vellox::CanvasObjectIdentifier("relationship_new")),
            std::optional(canvas_layer::relationships));
  EXPECT_TRUE(f.selectsNewAlone());
  // Hover and menu stay in do.
  EXPECT_EQ(f.state().canvasState.hover, CanvasHover::element(ElementHover{storeTestElement("e1")}));
  EXPECT_TRUE(f.state().canvasContent.containsObject(canvas_object_identifier::elementHoverMenu()));

  // Undo with other objects selected.
  f.dispatch(SelectionAction::set(CanvasSelection::ofObjects(std::vector{storeTestElement("e2")},
                                                             std::vector{storeTestRelationship("new")}))
                 .wrapped());
  f.dispatch(DocumentAction::undo());
  ASSERT_TRUE(f.errors->errors().empty());
  EXPECT_FALSE(f.state().diagram.containsRelationship(storeTestRelationship("new")));
  EXPECT_FALSE(f.state().canvasContent.containsObject(vellox::CanvasObjectIdentifier("relationship_new")));
  EXPECT_FALSE(f.state().diagram.containsAttachment(plexa_model::Diagram::AttachmentIdentifier("as")));
  EXPECT_TRUE(f.state().canvasState.selection.elementIdentifiers().empty());
  EXPECT_TRUE(f.state().canvasState.selection.relationshipIdentifiers().empty());
  EXPECT_TRUE(f.pointerDecorationsCleared());

  f.dispatch(DocumentAction::redo());
  ASSERT_TRUE(f.errors->errors().empty());
  EXPECT_TRUE(f.newPresent());
  EXPECT_TRUE(f.selectsNewAlone());
}

// Reduced directly, so that the diagram can change between undo and redo without a step of its
// own clearing the redo.
TEST(RelationshipInsertionAction, RedoRoutesAfreshInTheDiagramOfTheMoment) {
  InsertedRelationshipFixture f;
  DocumentState state = store_test_support::storeTestStateWithObjects();
  const DocumentStrings strings = store_test_support::storeTestStrings();
  std::int64_t tokenCount = 0;
  const RelationshipInsertionActionReducer reducer(SessionReductionContext{
      strings, f.textMeasurer, [&tokenCount] { return vellox::CanvasChangeToken("t" + std::to_string(++tokenCount)); }});
  reducer.handle(f.action, state, store::UndoMode::do_);
  const plexa_model::Route first = state.diagram.loadRelationship(storeTestRelationship("new")).geometry.route();
  reducer.handle(f.action, state, store::UndoMode::undo);
  plexa_model::moveObjects(state.diagram, plexa_model::ObjectsMovementOperationSpecification::forward(
                                              {{storeTestElement("e1")}, plexa_model::GridVector(0, 6)}));
  reducer.handle(f.action, state, store::UndoMode::redo);
  const plexa_model::Route redone = state.diagram.loadRelationship(storeTestRelationship("new")).geometry.route();
  EXPECT_NE(redone, first);
  EXPECT_EQ(redone,
            plexa_model::computeInitialGeometryForNewRelationship(state.diagram, centreOfE0, leftOfE1).route());
}

TEST(RelationshipInsertionAction, AnUndoOfARelationshipAlreadyGoneIsReportedAndClearsNothing) {
  InsertedRelationshipFixture f;
  DocumentState state = store_test_support::storeTestStateWithObjects();
  const DocumentStrings strings = store_test_support::storeTestStrings();
  const RelationshipInsertionActionReducer reducer(
      SessionReductionContext{strings, f.textMeasurer, [] { return vellox::CanvasChangeToken("t"); }});
  const CanvasSelection selection =
      CanvasSelection::ofObjects(std::vector{storeTestElement("e0")}, std::vector<plexa_model::Diagram::RelationshipIdentifier>{});
  setCanvasSelection(state, selection, vellox::CanvasChangeToken("s"));
  EXPECT_THROW(reducer.handle(f.action, state, store::UndoMode::undo), plexa_model::DiagramError);
  EXPECT_EQ(state.canvasState.selection, selection);
  // A missing anchor element is reported before anything is inserted.
  RelationshipInsertionAction towardsNothing = f.action;
  towardsNothing.targetAnchorPointer = anchorOf("gone", GridRectEdge::left);
  EXPECT_THROW(reducer.handle(towardsNothing, state, store::UndoMode::do_), plexa_model::DiagramError);
  EXPECT_FALSE(state.diagram.containsRelationship(storeTestRelationship("new")));
}

}  // namespace
}  // namespace plexa_core::relationship_insertion_test_support
