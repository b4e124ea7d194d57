#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../store/LoadedDocumentFixture.h"
#include "plexa_core/canvas/CanvasViewGeometry.h"
#include "plexa_core/interaction/ElementInsertionSession.h"
#include "plexa_core/interaction/RelationshipInsertionSession.h"
#include "plexa_core/presenters/palette/PaletteSessionHandler.h"
#include "plexa_core/store/DocumentActions.h"
#include "plexa_core/store/SelectionActions.h"
#include "plexa_model/diagram/DiagramTypeQueries.h"
#include "plexa_model/diagram/ElementInitialGeometry.h"
#include "plexa_model/types/Palette.h"

namespace plexa_core {
namespace {

using plexa_model::ElementTypeValues;
using plexa_model::ObjectTypeIdentifier;
using plexa_model::ObjectTypeKind;
using plexa_model::ObjectTypeValues;
using store_test_support::loadedDocumentDiagram;
using store_test_support::storeTestConfiguration;
using store_test_support::storeTestElement;
using store_test_support::storeTestRelationship;
using store_test_support::storeTestStrings;
using ElementTypeIdentifier = toolwerk::IdentifierOf<plexa_model::ElementType>;
using RelationshipTypeIdentifier = toolwerk::IdentifierOf<plexa_model::RelationshipType>;
using PaletteElementDescriptor = ObjectInsertionSessionTypeDescriptor<plexa_model::ElementType>;
using PaletteRelationshipDescriptor = ObjectInsertionSessionTypeDescriptor<plexa_model::RelationshipType>;

const ElementTypeIdentifier& paletteTestElementType(std::size_t index) {
  return plexa_model::Palette::universal().elementTypes().at(index).identifier;
}
const RelationshipTypeIdentifier& paletteTestRelationshipType(std::size_t index) {
  return plexa_model::Palette::universal().relationshipTypes().at(index).identifier;
}
std::size_t paletteTestElementCount(const plexa_model::Diagram& diagram) {
  std::size_t count = 0;
  for (const auto& identifier : diagram.allElementIdentifiers()) {
    (void)identifier;
    ++count;
  }
  return count;
}
ObjectTypeIdentifier scopedElementType(std::size_t index) {
  return ObjectTypeIdentifier::elementType(paletteTestElementType(index));
}
ObjectTypeIdentifier scopedRelationshipType(std::size_t index) {
  return ObjectTypeIdentifier::relationshipType(paletteTestRelationshipType(index));
}

// A titled element type of its own look, to tell it from every palette type.
ElementTypeValues editedElementValues() {
  plexa_model::ElementTypeAttributes attributes = plexa_model::ElementTypeAttributes::default_;
  attributes.shape = plexa_model::ElementShape::hexagon;
  return ElementTypeValues(std::string("Edited"), attributes);
}

// The loaded test document (elements e0 … e2 of two element types, relationships r0 and r1 of
// two relationship types, one grid unit 18 points at zoom 1) in a store of its own; the view
// shows the canvas origin at view (5, 0), so view coordinates become canvas coordinates by
// (−5, 0). The handler's identifiers are "id-1", "id-2", … in the order it asks for them.
struct PaletteSessionFixture {
  std::shared_ptr<test_support::RecordingErrorCapturer> errors =
      std::make_shared<test_support::RecordingErrorCapturer>();
  std::shared_ptr<DocumentReducer> reducer = std::make_shared<DocumentReducer>(
      storeTestStrings(), ErrorContext(errors), std::make_shared<test_support::CountingUUIDGenerator>("token-"),
      std::make_shared<test_support::FakeTextMeasurer>());
  std::shared_ptr<DocumentStore> store = makeDocumentStore(reducer, DocumentState(storeTestConfiguration()));
  std::shared_ptr<test_support::CountingUUIDGenerator> identifiers =
      std::make_shared<test_support::CountingUUIDGenerator>("id-");
  vellox::Rect scrollRect{5, 0, 360, 180};
  std::shared_ptr<CanvasViewScrollRectProvider> scrollRectProvider =
      std::make_shared<CanvasViewScrollRectProvider>([this] { return scrollRect; });
  std::shared_ptr<CanvasViewCoordinatesConvertor> convertor = std::make_shared<CanvasViewCoordinatesConvertor>([] {
    CanvasViewGeometry geometry = CanvasViewGeometry::zero;
    geometry.boundingRectOrigin = vellox::Point(5, 0);
    return geometry;
  });
  // Each dispatch after the load, as "<source> <regular or undoable case>".
  std::vector<std::string> dispatched;
  std::vector<DocumentTaggedAction> dispatchedActions;
  reactive::Disposable dispatchObservation;

  PaletteSessionFixture() {
    store->dispatch(DocumentLoadAction{plexa_model::DocumentContent(loadedDocumentDiagram())});
    dispatchObservation = store->observeDispatched([this](const DocumentStore::Dispatched& d) {
      const DocumentAction& action = d.action.action;
      std::string name = action.isRegular()    ? std::string(action.regular().caseName())
                         : action.isUndoable() ? std::string(action.undoable().caseName())
                                               : std::string(action.caseName());
      dispatched.push_back((d.action.tag == DocumentActionSource::command ? "command " : "eventHandling ") + name);
      dispatchedActions.push_back(d.action);
    });
  }

  std::shared_ptr<PaletteSessionHandler> handler(ObjectTypeKind kind, PalettePurpose purpose,
                                                 PaletteLocation location) {
    return std::make_shared<PaletteSessionHandler>(PaletteConfiguration(kind, purpose, std::move(location)), store,
                                                   identifiers, scrollRectProvider, convertor);
  }
  std::shared_ptr<PaletteSessionHandler> elementAddOnCanvas() {
    return handler(ObjectTypeKind::elementType, PalettePurpose::add, PaletteLocation::canvas({86, 27}, false));
  }

  const DocumentState& state() const { return store->state(); }
  const ElementInsertionSession* elementSession() const {
    return state().interactionState.currentSessionAs<ElementInsertionSession>();
  }
  const RelationshipInsertionSession* relationshipSession() const {
    return state().interactionState.currentSessionAs<RelationshipInsertionSession>();
  }
  const ElementInsertionAction& lastElementInsertion() const {
    return dispatchedActions.back().action.undoable().as<ElementInsertionAction>();
  }
  void select(std::vector<CanvasSelection::ElementIdentifier> elements,
              std::vector<CanvasSelection::RelationshipIdentifier> relationships) {
    store->dispatch(SelectionAction::set(CanvasSelection::ofObjects(elements, relationships)));
  }
  // e0 right edge to e1 left edge: the relationship insertion session that a drag onto e1 leaves.
  void beginRelationshipInsertionOntoE1() {
    const plexa_model::ElementInteractiveAnchorPointer source{
        storeTestElement("e0"),
        plexa_model::ElementInteractiveAnchor::edge(plexa_model::ElementAnchor(plexa_model::GridRectEdge::right))};
    const plexa_model::ElementInteractiveAnchorPointer target{
        storeTestElement("e1"),
        plexa_model::ElementInteractiveAnchor::edge(plexa_model::ElementAnchor(plexa_model::GridRectEdge::left))};
    store->dispatch(RelationshipInsertionSessionAction::begin(
        source,
        plexa_model::RelationshipInteractiveInsertionTarget::regular(plexa_model::RelationshipInteractiveTarget::anchor(
            plexa_model::RelationshipInteractiveAnchorTarget{target}))));
  }
  std::size_t undoStepCount() const { return state().undoState.undoSteps().size(); }
};

// ---- The element add palette on the canvas ---------------------------------------------------

TEST(PaletteSessionHandlerElementAddOnCanvas, BeginsAtTheGridPointRetypesInsertsThereAndFinishes) {
  PaletteSessionFixture f;
  auto handler = f.elementAddOnCanvas();

  handler->didShowPaletteInitially(scopedElementType(0));
  ASSERT_NE(f.elementSession(), nullptr);
  // View (86, 27) is canvas (81, 27): 4.5 and 1.5 grid units, both halves going to the even side.
  EXPECT_EQ(f.elementSession()->state.centerPoint, plexa_model::GridPoint(4, 2));
  EXPECT_FALSE(f.elementSession()->state.isDrag);
  EXPECT_EQ(f.elementSession()->state.typeDescriptor, PaletteElementDescriptor::existing(paletteTestElementType(0)));

  handler->didChangeSelectionInPalette(scopedElementType(1));
  EXPECT_EQ(f.elementSession()->state.typeDescriptor, PaletteElementDescriptor::existing(paletteTestElementType(1)));

  handler->confirmInPalette(scopedElementType(1));
  const plexa_model::Diagram::ElementIdentifier inserted("id-1");
  ASSERT_TRUE(f.state().diagram.containsElement(inserted));
  EXPECT_EQ(f.state().diagram.loadElement(inserted).typeIdentifier, paletteTestElementType(1));
  EXPECT_EQ(f.lastElementInsertion().centerPoint, plexa_model::GridPoint(4, 2));
  EXPECT_TRUE(f.lastElementInsertion().caption.isEmpty());

  handler->willClosePalette();
  EXPECT_EQ(f.state().interactionState.currentSession, nullptr);
  EXPECT_EQ(f.dispatched,
            (std::vector<std::string>{"command elementInsertionSession", "command elementInsertionSession",
                                      "command elementInsertion", "command elementInsertionSession"}));
  EXPECT_TRUE(f.errors->errors().empty());
}

TEST(PaletteSessionHandlerElementAddOnCanvas,
     ShowingWithoutSelectionBeginsMissingAndTheEditorPreviewShowsItsAttributes) {
  PaletteSessionFixture f;
  auto handler = f.elementAddOnCanvas();
  handler->didShowPaletteInitially(std::nullopt);
  ASSERT_NE(f.elementSession(), nullptr);
  EXPECT_EQ(f.elementSession()->state.typeDescriptor, PaletteElementDescriptor::missing());

  handler->willNavigateToTypeEditor(plexa_model::ObjectTypeAttributes(
      plexa_model::ObjectTypeAttributes::Scoped::elementType(editedElementValues().attributes)));
  EXPECT_EQ(f.elementSession()->state.typeDescriptor,
            PaletteElementDescriptor::edited(ElementTypeValues(editedElementValues().attributes)));

  handler->updateTypeInObjectInsertionSession(scopedElementType(0));
  EXPECT_EQ(f.elementSession()->state.typeDescriptor, PaletteElementDescriptor::existing(paletteTestElementType(0)));
  // Identifiers and attributes of the other kind change nothing.
  const std::size_t dispatchCount = f.dispatched.size();
  handler->didChangeSelectionInPalette(scopedRelationshipType(0));
  handler->updateTypeInObjectInsertionSession(scopedRelationshipType(0));
  handler->confirmInPalette(scopedRelationshipType(0));
  handler->willNavigateToTypeEditor(
      plexa_model::ObjectTypeAttributes::defaultForKind(ObjectTypeKind::relationshipType));
  EXPECT_EQ(f.dispatched.size(), dispatchCount);
}

TEST(PaletteSessionHandlerToolbar, AnAddPaletteDispatchesNothingOnShowOrCloseAndInsertsWhereTheDiagramProposes) {
  PaletteSessionFixture f;
  auto handler = f.handler(ObjectTypeKind::elementType, PalettePurpose::add, PaletteLocation::toolbar());
  handler->didShowPaletteInitially(scopedElementType(0));
  handler->didChangeSelectionInPalette(scopedElementType(1));
  handler->willClosePalette();
  EXPECT_TRUE(f.dispatched.empty());

  // The visible area, view (5, 0, 360, 180), is grid (0, 0, 20, 10) on the canvas.
  const plexa_model::GridPoint proposed =
      plexa_model::computeCenterForElementInsertion(f.state().diagram, plexa_model::GridRect(0, 0, 20, 10));
  EXPECT_EQ(handler->computeCenterPointForElement(), proposed);
  handler->confirmInPalette(scopedElementType(0));
  EXPECT_EQ(f.dispatched, std::vector<std::string>{"command elementInsertion"});
  EXPECT_EQ(f.lastElementInsertion().centerPoint, proposed);
}

// ---- Set palettes ------------------------------------------------------------------------------

TEST(PaletteSessionHandlerSet, ConfirmingRetypesTheSelectedObjectsOfItsKindOnlyAsOneStep) {
  PaletteSessionFixture f;
  f.select({storeTestElement("e0"), storeTestElement("e1")}, {storeTestRelationship("r0")});
  f.dispatched.clear();
  auto handler = f.handler(ObjectTypeKind::elementType, PalettePurpose::set, PaletteLocation::canvas({0, 0}, true));

  handler->didShowPaletteInitially(scopedElementType(1));
  handler->didChangeSelectionInPalette(scopedElementType(1));
  handler->confirmInPalette(scopedElementType(1));
  handler->willClosePalette();

  EXPECT_EQ(f.dispatched, std::vector<std::string>{"command elementSetType"});
  const plexa_model::Diagram& diagram = f.state().diagram;
  EXPECT_EQ(diagram.loadElement(storeTestElement("e0")).typeIdentifier, paletteTestElementType(1));
  EXPECT_EQ(diagram.loadElement(storeTestElement("e1")).typeIdentifier, paletteTestElementType(1));
  EXPECT_EQ(diagram.loadElement(storeTestElement("e2")).typeIdentifier, paletteTestElementType(0));
  EXPECT_EQ(diagram.loadRelationship(storeTestRelationship("r0")).typeIdentifier, paletteTestRelationshipType(0));
  EXPECT_EQ(f.undoStepCount(), 1u);
  EXPECT_EQ(f.identifiers->count(), 0);
}

TEST(PaletteSessionHandlerSet, CreateAndSetTakesTheTokenThenTheTypeAndUndoesAsOneStep) {
  PaletteSessionFixture f;
  f.select({storeTestElement("e2")}, {});
  auto handler = f.handler(ObjectTypeKind::elementType, PalettePurpose::set, PaletteLocation::toolbar());

  handler->confirmInTypeEditor(PaletteTypeEditorMode::createNew(ObjectTypeKind::elementType),
                               ObjectTypeValues(ObjectTypeValues::Scoped::elementType(editedElementValues())));

  const ElementTypeIdentifier created("id-2");
  EXPECT_EQ(plexa_model::loadElementType(f.state().diagram, created).values, editedElementValues());
  EXPECT_EQ(f.state().diagram.loadElement(storeTestElement("e2")).typeIdentifier, created);
  ASSERT_EQ(f.undoStepCount(), 1u);  // the creation and the setting are one step
  EXPECT_EQ(f.state().undoState.undoSteps().back().group, DocumentUndoGroup::elementSetType("id-1"));

  f.store->dispatch(DocumentAction::undo());
  EXPECT_FALSE(plexa_model::containsElementType(f.state().diagram, created));
  EXPECT_EQ(f.state().diagram.loadElement(storeTestElement("e2")).typeIdentifier, paletteTestElementType(0));
  EXPECT_TRUE(f.errors->errors().empty());
}

TEST(PaletteSessionHandlerSet, EditAndSetChangesTheTypeAndRetypesInOneStep) {
  PaletteSessionFixture f;
  f.select({storeTestElement("e1")}, {});
  auto handler = f.handler(ObjectTypeKind::elementType, PalettePurpose::set, PaletteLocation::toolbar());
  const plexa_model::ElementType original = plexa_model::Palette::universal().elementTypes().at(0);

  handler->confirmInTypeEditor(
      PaletteTypeEditorMode::edit(plexa_model::ObjectType(plexa_model::ObjectType::Scoped::elementType(original))),
      ObjectTypeValues(ObjectTypeValues::Scoped::elementType(editedElementValues())));

  EXPECT_EQ(plexa_model::loadElementType(f.state().diagram, original.identifier).values, editedElementValues());
  EXPECT_EQ(f.state().diagram.loadElement(storeTestElement("e1")).typeIdentifier, original.identifier);
  EXPECT_EQ(f.state().undoState.undoSteps().back().group, DocumentUndoGroup::elementSetType("id-1"));
  f.store->dispatch(DocumentAction::undo());
  EXPECT_EQ(plexa_model::loadElementType(f.state().diagram, original.identifier).values, original.values);
  EXPECT_EQ(f.state().diagram.loadElement(storeTestElement("e1")).typeIdentifier, paletteTestElementType(1));
}

// ---- The type editor with an add palette ---------------------------------------------------

TEST(PaletteSessionHandlerTypeEditor, CreateAndInsertTakesTheTypeThenTheElementAndOneUndoRemovesBoth) {
  PaletteSessionFixture f;
  auto handler = f.elementAddOnCanvas();
  handler->didShowPaletteInitially(scopedElementType(0));

  handler->confirmInTypeEditor(PaletteTypeEditorMode::duplicate(ObjectTypeValues(ObjectTypeValues::Scoped::elementType(
                                   plexa_model::Palette::universal().elementTypes().at(0).values))),
                               ObjectTypeValues(ObjectTypeValues::Scoped::elementType(editedElementValues())));

  const ElementTypeIdentifier created("id-1");
  const plexa_model::Diagram::ElementIdentifier inserted("id-2");
  // A duplicate is made from the confirmed values, not from the duplicated type's.
  EXPECT_EQ(plexa_model::loadElementType(f.state().diagram, created).values, editedElementValues());
  ASSERT_TRUE(f.state().diagram.containsElement(inserted));
  EXPECT_EQ(f.state().diagram.loadElement(inserted).typeIdentifier, created);
  EXPECT_EQ(f.lastElementInsertion().centerPoint, plexa_model::GridPoint(4, 2));

  handler->willCloseTypeEditor(true, PaletteTypeEditorMode::createNew(ObjectTypeKind::elementType),
                               ObjectTypeValues(ObjectTypeValues::Scoped::elementType(editedElementValues())));
  handler->willClosePalette();
  EXPECT_EQ(f.state().interactionState.currentSession, nullptr);
  ASSERT_EQ(f.undoStepCount(), 1u);

  f.store->dispatch(DocumentAction::undo());
  EXPECT_FALSE(f.state().diagram.containsElement(inserted));
  EXPECT_FALSE(plexa_model::containsElementType(f.state().diagram, created));
  EXPECT_TRUE(f.errors->errors().empty());
}

TEST(PaletteSessionHandlerTypeEditor, EditAndInsertAreTwoStepsUndoneElementFirst) {
  PaletteSessionFixture f;
  auto handler = f.handler(ObjectTypeKind::elementType, PalettePurpose::add, PaletteLocation::toolbar());
  const plexa_model::ElementType original = plexa_model::Palette::universal().elementTypes().at(1);

  handler->confirmInTypeEditor(
      PaletteTypeEditorMode::edit(plexa_model::ObjectType(plexa_model::ObjectType::Scoped::elementType(original))),
      ObjectTypeValues(ObjectTypeValues::Scoped::elementType(editedElementValues())));
  const plexa_model::Diagram::ElementIdentifier inserted("id-1");
  ASSERT_TRUE(f.state().diagram.containsElement(inserted));
  EXPECT_EQ(f.state().diagram.loadElement(inserted).typeIdentifier, original.identifier);
  EXPECT_EQ(plexa_model::loadElementType(f.state().diagram, original.identifier).values, editedElementValues());

  f.store->dispatch(DocumentAction::undo());
  EXPECT_FALSE(f.state().diagram.containsElement(inserted));
  EXPECT_EQ(plexa_model::loadElementType(f.state().diagram, original.identifier).values, editedElementValues());
  f.store->dispatch(DocumentAction::undo());
  EXPECT_EQ(plexa_model::loadElementType(f.state().diagram, original.identifier).values, original.values);
}

TEST(PaletteSessionHandlerTypeEditor, ClosingUnconfirmedKeepsANewTypeAndChangesNothingForAnEdit) {
  const ObjectTypeValues shown(ObjectTypeValues::Scoped::elementType(editedElementValues()));
  {
    PaletteSessionFixture f;
    auto handler = f.elementAddOnCanvas();
    handler->didShowPaletteInitially(scopedElementType(0));
    const std::size_t elementCount = paletteTestElementCount(f.state().diagram);

    handler->willCloseTypeEditor(false, PaletteTypeEditorMode::createNew(ObjectTypeKind::elementType), shown);
    EXPECT_EQ(f.state().interactionState.currentSession, nullptr);
    EXPECT_EQ(plexa_model::loadElementType(f.state().diagram, ElementTypeIdentifier("id-1")).values,
              editedElementValues());
    EXPECT_EQ(paletteTestElementCount(f.state().diagram), elementCount);

    // The popover's own close then finishes again: nothing changes and nothing is reported.
    const vellox::CanvasContent contentBefore = f.state().canvasContent;
    const std::size_t undoStepsBefore = f.undoStepCount();
    handler->willClosePalette();
    EXPECT_EQ(f.dispatched.back(), "command elementInsertionSession");
    EXPECT_TRUE(f.state().canvasContent.diffSteps(contentBefore).empty());
    EXPECT_EQ(f.undoStepCount(), undoStepsBefore);
    EXPECT_EQ(f.state().interactionState.currentSession, nullptr);
    EXPECT_TRUE(f.errors->errors().empty());
  }
  {
    PaletteSessionFixture f;
    auto handler = f.handler(ObjectTypeKind::elementType, PalettePurpose::add, PaletteLocation::toolbar());
    const plexa_model::ElementType original = plexa_model::Palette::universal().elementTypes().at(0);
    handler->willCloseTypeEditor(
        false,
        PaletteTypeEditorMode::edit(plexa_model::ObjectType(plexa_model::ObjectType::Scoped::elementType(original))),
        shown);
    handler->willClosePalette();
    EXPECT_TRUE(f.dispatched.empty());
    EXPECT_EQ(plexa_model::loadElementType(f.state().diagram, original.identifier).values, original.values);
    EXPECT_TRUE(f.errors->errors().empty());
  }
}

TEST(PaletteSessionHandlerTypeEditor, AModeOfTheOtherKindDoesNothingAndAVanishedTypeIsCapturedNotDispatched) {
  PaletteSessionFixture f;
  auto handler = f.handler(ObjectTypeKind::elementType, PalettePurpose::add, PaletteLocation::toolbar());
  const ObjectTypeValues elementValues(ObjectTypeValues::Scoped::elementType(editedElementValues()));
  handler->confirmInTypeEditor(PaletteTypeEditorMode::createNew(ObjectTypeKind::relationshipType), elementValues);
  handler->confirmInTypeEditor(
      PaletteTypeEditorMode::edit(plexa_model::ObjectType(plexa_model::ObjectType::Scoped::relationshipType(
          plexa_model::Palette::universal().relationshipTypes().at(0)))),
      elementValues);
  EXPECT_TRUE(f.dispatched.empty());
  EXPECT_EQ(f.identifiers->count(), 0);

  // A type removed meanwhile: the change cannot be built, so it is neither dispatched nor
  // recorded and its error is captured; nothing is inserted of a type the diagram lacks.
  const plexa_model::ElementType gone(ElementTypeIdentifier("gone"), editedElementValues());
  handler->confirmInTypeEditor(
      PaletteTypeEditorMode::edit(plexa_model::ObjectType(plexa_model::ObjectType::Scoped::elementType(gone))),
      elementValues);
  EXPECT_FALSE(f.errors->errors().empty());
  EXPECT_EQ(std::count(f.dispatched.begin(), f.dispatched.end(), "command elementTypeChange"), 0);
  EXPECT_EQ(f.undoStepCount(), 0u);
  EXPECT_FALSE(f.state().diagram.containsElement(plexa_model::Diagram::ElementIdentifier("id-1")));
}

// ---- Relationship palettes ------------------------------------------------------------------

TEST(PaletteSessionHandlerRelationshipAdd, RetypesTheRunningSessionAndInsertsItWithIdentifiersInOrder) {
  PaletteSessionFixture f;
  f.beginRelationshipInsertionOntoE1();
  auto handler =
      f.handler(ObjectTypeKind::relationshipType, PalettePurpose::add, PaletteLocation::canvas({200, 40}, false));

  handler->didShowPaletteInitially(std::nullopt);
  ASSERT_NE(f.relationshipSession(), nullptr);
  EXPECT_EQ(f.relationshipSession()->state.typeDescriptor, PaletteRelationshipDescriptor::missing());
  handler->didChangeSelectionInPalette(scopedRelationshipType(1));
  EXPECT_EQ(f.relationshipSession()->state.typeDescriptor,
            PaletteRelationshipDescriptor::existing(paletteTestRelationshipType(1)));

  handler->confirmInPalette(scopedRelationshipType(1));
  const plexa_model::Diagram::RelationshipIdentifier inserted("id-1");
  ASSERT_TRUE(f.state().diagram.containsRelationship(inserted));
  const plexa_model::Relationship& relationship = f.state().diagram.loadRelationship(inserted);
  EXPECT_EQ(relationship.typeIdentifier, paletteTestRelationshipType(1));
  EXPECT_EQ(relationship.sourceAttachmentIdentifier.rawIdentifier(), "id-2");
  EXPECT_EQ(relationship.targetAttachmentIdentifier.rawIdentifier(), "id-3");

  handler->willClosePalette();
  EXPECT_EQ(f.state().interactionState.currentSession, nullptr);
  EXPECT_TRUE(f.errors->errors().empty());
}

TEST(PaletteSessionHandlerRelationshipAdd, WithoutAnAnchorTargetNothingIsInsertedButACreatedTypeStays) {
  PaletteSessionFixture f;
  auto handler = f.handler(ObjectTypeKind::relationshipType, PalettePurpose::add, PaletteLocation::toolbar());
  handler->confirmInPalette(scopedRelationshipType(0));
  EXPECT_TRUE(f.dispatched.empty());
  EXPECT_EQ(handler->makeRelationshipInsertionAction(toolwerk::IdentifierOf<plexa_model::Relationship>("r"),
                                                     paletteTestRelationshipType(0)),
            std::nullopt);

  handler->confirmInTypeEditor(PaletteTypeEditorMode::createNew(ObjectTypeKind::relationshipType),
                               ObjectTypeValues::defaultForKind(ObjectTypeKind::relationshipType));
  EXPECT_EQ(f.dispatched, std::vector<std::string>{"command relationshipTypeCreate"});
  EXPECT_TRUE(plexa_model::containsRelationshipType(f.state().diagram, RelationshipTypeIdentifier("id-2")));
  EXPECT_TRUE(f.errors->errors().empty());
}

}  // namespace
}  // namespace plexa_core
