#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "LoadedDocumentFixture.h"
#include "plexa_core/canvas/CanvasObjectIdentifiers.h"
#include "plexa_core/canvas/SubDiagramPreviewCanvasObject.h"
#include "plexa_core/canvas/SubDiagramPreviewDescriptor.h"
#include "plexa_core/interaction/DuplicationSession.h"
#include "plexa_core/store/DocumentEditActions.h"
#include "plexa_core/store/DocumentStateSelection.h"
#include "plexa_model/diagram/DiagramTypeQueries.h"
#include "plexa_model/operations/SubDiagramExtraction.h"

namespace plexa_core {
namespace {

using namespace store_test_support;
using plexa_model::Diagram;
using plexa_model::GridRect;
using plexa_model::GridVector;

// The loaded document with the given objects selected.
struct EditFixture : LoadedDocumentFixture {
  std::shared_ptr<test_support::CountingUUIDGenerator> copies =
      std::make_shared<test_support::CountingUUIDGenerator>("copy-");
  int scrollRectCalls = 0;

  void select(const std::vector<std::string>& elements, const std::vector<std::string>& relationships = {}) {
    std::vector<Diagram::ElementIdentifier> elementIdentifiers;
    for (const std::string& name : elements) elementIdentifiers.push_back(storeTestElement(name));
    std::vector<Diagram::RelationshipIdentifier> relationshipIdentifiers;
    for (const std::string& name : relationships) relationshipIdentifiers.push_back(storeTestRelationship(name));
    store->dispatch(
        SelectionAction::set(CanvasSelection::ofObjects(elementIdentifiers, relationshipIdentifiers)).wrapped());
  }
  void hoverWithMenu(const std::string& element) {
    store->dispatch(HoverAction::set(CanvasHover::element(ElementHover{storeTestElement(element)})).wrapped());
    store->dispatch(HoverMenuDisplayAction::set(CanvasHoverMenuDisplayState{
                                                    CanvasHoverMenuTarget::element(storeTestElement(element)),
                                                    CanvasHoverMenuTrigger::direct})
                        .wrapped());
  }
  Diagram selectionSubDiagram() const { return *extractSubDiagramForCurrentSelection(state()); }
  PasteAction paste(const Diagram& content, PasteActionIntent intent = PasteActionIntent::paste) {
    return makePasteAction(intent, content, state(), *copies, [this] {
      ++scrollRectCalls;
      return vellox::Rect(vellox::Point(180, 90), vellox::Size(360, 180));
    });
  }
  bool menuShown() const { return state().canvasContent.containsObject(canvas_object_identifier::elementHoverMenu()); }
};

std::vector<std::string> editTestNames(const auto& identifiers) {
  std::vector<std::string> names;
  for (const auto& identifier : identifiers) names.push_back(identifier.rawIdentifier());
  std::sort(names.begin(), names.end());
  return names;
}

// One element "e0" of a type the loaded document's palette lacks, with only that type.
Diagram editTestForeignContent() {
  const plexa_model::Palette& universal = plexa_model::Palette::universal();
  Diagram foreign(universal);
  plexa_model::ObjectsInsertionSpecification insertion = storeTestInsertion();
  insertion.relationshipSpecifications.clear();
  insertion.relationshipLabelSpecifications.clear();
  insertion.elementSpecifications.erase(insertion.elementSpecifications.begin() + 1, insertion.elementSpecifications.end());
  insertion.elementSpecifications[0].typeIdentifier = universal.elementTypes().at(3).identifier;
  plexa_model::insertObjects(foreign, insertion);
  return plexa_model::subDiagram(foreign, plexa_model::SubDiagramSelection{{storeTestElement("e0")}, {}},
                                 plexa_model::SubDiagramTypesInclusionRule::usedOnly);
}

// ---- Paste location ----------------------------------------------------------------------

TEST(DocumentPasteTest, RecentCopyOrPastePlacesTheContentOneUnitOnAndEachPasteStepsFurther) {
  EditFixture f;
  f.select({"e0"});
  const Diagram copied = f.selectionSubDiagram();
  f.store->dispatch(PasteLocationAction::changeAfterCopyOrPaste(GridRect(3, 4, 6, 4)).wrapped());

  const PasteAction first = f.paste(copied);
  const GridRect firstRect = first.forwardSpecification.subDiagram.boundingRect();
  EXPECT_EQ(firstRect.origin, plexa_model::GridPoint(4, 5));
  f.store->dispatch(first.wrapped());
  f.store->dispatch(PasteLocationAction::changeAfterCopyOrPaste(firstRect).wrapped());

  const PasteAction second = f.paste(copied);
  EXPECT_EQ(second.forwardSpecification.subDiagram.boundingRect().origin, plexa_model::GridPoint(5, 6));
  const std::vector<std::string> firstElements =
      editTestNames(first.forwardSpecification.subDiagram.allElementIdentifiers());
  const std::vector<std::string> secondElements =
      editTestNames(second.forwardSpecification.subDiagram.allElementIdentifiers());
  EXPECT_NE(firstElements, secondElements);
  EXPECT_EQ(std::find(firstElements.begin(), firstElements.end(), "e0"), firstElements.end());
  f.store->dispatch(second.wrapped());
  EXPECT_EQ(f.state().diagram.allElementIdentifiers().size(), 5u);
  EXPECT_EQ(f.scrollRectCalls, 0);
  EXPECT_TRUE(f.errors->errors().empty());
}

TEST(DocumentPasteTest, EachRuleGivesItsPlacementAndOnlyTheScrollRectRuleAsksForTheVisibleRect) {
  struct Case {
    std::string name;
    std::optional<PasteLocationAction> change;
    plexa_model::GridPoint expectedOrigin;
    int expectedScrollRectCalls;
  };
  // e0 is 6 × 4 units; one unit is 18 points at the base zoom.
  const std::vector<Case> cases = {
      {"scroll rect: centred in (10, 5, 20, 10)", std::nullopt, plexa_model::GridPoint(17, 8), 1},
      {"click at (180, 90): centred on (10, 5)",
       PasteLocationAction::changeAfterClick(vellox::Point(180, 90)), plexa_model::GridPoint(7, 3), 0},
      {"recent copy at (-2, 7)", PasteLocationAction::changeAfterCopyOrPaste(GridRect(-2, 7, 1, 1)),
       plexa_model::GridPoint(-1, 8), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditFixture f;
    f.select({"e0"});
    const Diagram copied = f.selectionSubDiagram();
    if (c.change) f.store->dispatch(c.change->wrapped());
    EXPECT_EQ(f.paste(copied).forwardSpecification.subDiagram.boundingRect().origin, c.expectedOrigin);
    EXPECT_EQ(f.scrollRectCalls, c.expectedScrollRectCalls);
  }
}

TEST(DocumentPasteTest, ResetSetsTheScrollRectRuleAndTheOtherChangesKeepTheRecordedIdentifier) {
  EditFixture f;
  f.store->dispatch(PasteLocationAction::reset("payload-1").wrapped());
  EXPECT_EQ(f.state().canvasState.pasteLocationState.currentRule, PasteLocationRule::currentScrollRect());
  EXPECT_EQ(f.state().canvasState.pasteLocationState.recentResetPayloadIdentifier, "payload-1");
  f.store->dispatch(PasteLocationAction::changeAfterClick(vellox::Point(1, 2)).wrapped());
  EXPECT_EQ(f.state().canvasState.pasteLocationState.currentRule, PasteLocationRule::recentClick(vellox::Point(1, 2)));
  EXPECT_EQ(f.state().canvasState.pasteLocationState.recentResetPayloadIdentifier, "payload-1");
  f.store->dispatch(PasteLocationAction::changeAfterCopyOrPaste(GridRect(1, 2, 3, 4)).wrapped());
  EXPECT_EQ(f.state().canvasState.pasteLocationState.currentRule,
            PasteLocationRule::recentCopyOrPaste(GridRect(1, 2, 3, 4)));
  EXPECT_EQ(f.state().canvasState.pasteLocationState.recentResetPayloadIdentifier, "payload-1");
}

// ---- Paste -------------------------------------------------------------------------------

TEST(DocumentPasteTest, PasteSelectsExactlyThePastedObjectsJoinedToTheCopiesOfTheirEnds) {
  EditFixture f;
  f.select({"e0", "e1"}, {"r0"});
  const Diagram copied = f.selectionSubDiagram();
  f.hoverWithMenu("e2");
  const PasteAction paste = f.paste(copied);
  EXPECT_EQ(paste.title(), DocumentUndoableActionTitle::of(DocumentUndoableActionTitle::Case::paste));
  f.store->dispatch(paste.wrapped());

  const Diagram& pasted = paste.forwardSpecification.subDiagram;
  const CanvasSelection& selection = f.state().canvasState.selection;
  EXPECT_EQ(editTestNames(selection.elementIdentifiers()), editTestNames(pasted.allElementIdentifiers()));
  EXPECT_EQ(editTestNames(selection.relationshipIdentifiers()), editTestNames(pasted.allRelationshipIdentifiers()));
  ASSERT_EQ(pasted.allRelationshipIdentifiers().size(), 1u);
  const plexa_model::Relationship& relationship =
      f.state().diagram.loadRelationship(*pasted.allRelationshipIdentifiers().begin());
  const auto source = f.state().diagram.loadAttachment(relationship.sourceAttachmentIdentifier).elementIdentifier;
  const auto target = f.state().diagram.loadAttachment(relationship.targetAttachmentIdentifier).elementIdentifier;
  EXPECT_TRUE(pasted.containsElement(source));
  EXPECT_TRUE(pasted.containsElement(target));
  EXPECT_NE(source, target);
  for (const auto& element : pasted.allElementIdentifiers())
    EXPECT_TRUE(f.state().canvasContent.containsObject(canvas_object_identifier::element(element)));
  EXPECT_EQ(f.state().canvasState.hover, CanvasHover::none());
  EXPECT_FALSE(f.menuShown());

  f.store->dispatch(DocumentAction::undo());
  EXPECT_TRUE(f.state().canvasState.selection.items.empty());
  for (const auto& element : pasted.allElementIdentifiers()) {
    EXPECT_FALSE(f.state().diagram.containsElement(element));
    EXPECT_FALSE(f.state().canvasContent.containsObject(canvas_object_identifier::element(element)));
  }
  f.store->dispatch(DocumentAction::redo());
  EXPECT_EQ(editTestNames(f.state().canvasState.selection.elementIdentifiers()),
            editTestNames(pasted.allElementIdentifiers()));
  EXPECT_TRUE(f.errors->errors().empty());
}

TEST(DocumentPasteTest, UndoRemovesTheTypesThePasteAdded) {
  EditFixture f;
  const auto addedType = plexa_model::Palette::universal().elementTypes().at(3).identifier;
  ASSERT_FALSE(plexa_model::containsElementType(f.state().diagram, addedType));

  const PasteAction paste = f.paste(editTestForeignContent());
  EXPECT_EQ(paste.title(), DocumentUndoableActionTitle::pasteElement(false));
  f.store->dispatch(paste.wrapped());
  EXPECT_TRUE(plexa_model::containsElementType(f.state().diagram, addedType));
  f.store->dispatch(DocumentAction::undo());
  EXPECT_FALSE(plexa_model::containsElementType(f.state().diagram, addedType));
  EXPECT_EQ(f.state().diagram.allElementIdentifiers().size(), 3u);
  EXPECT_TRUE(f.errors->errors().empty());
}

// ---- Duplication -------------------------------------------------------------------------

struct DuplicationFixture : EditFixture {
  Diagram copied = [this] {
    select({"e0", "e1"}, {"r0"});
    return selectionSubDiagram();
  }();

  void begin() { store->dispatch(DuplicationSessionAction::begin(copied).wrapped()); }
  const SubDiagramPreviewCanvasObject preview() const {
    return loadedDocumentObject<SubDiagramPreviewCanvasObject>(state().canvasContent,
                                                               std::string(canvas_object_identifier::subDiagramPreview().rawValue()));
  }
  DuplicationAction finish(const DuplicationDragSource& source, GridVector delta) {
    DuplicationAction action = makeDuplicationAction(copied, delta, source, state(), *copies);
    store->dispatch(DuplicationSessionAction::finish().wrapped());
    store->dispatch(action.wrapped());
    return action;
  }
};

TEST(DocumentDuplicationTest, BeginClearsPointerStateAndPreviewsAtOffsetZero) {
  DuplicationFixture f;
  f.hoverWithMenu("e0");
  f.begin();
  EXPECT_TRUE(f.state().canvasState.selection.items.empty());
  EXPECT_EQ(f.state().canvasState.hover, CanvasHover::none());
  EXPECT_FALSE(f.menuShown());
  ASSERT_NE(f.state().interactionState.currentSessionAs<DuplicationSession>(), nullptr);
  EXPECT_TRUE(f.state().interactionState.currentSessionAs<DuplicationSession>()->state.delta.isZero());
  EXPECT_EQ(f.preview().previewDescriptor().elementPreviewDescriptors.size(), 2u);
  EXPECT_EQ(f.preview().previewDescriptor().relationshipPreviewDescriptors.size(), 1u);
  EXPECT_TRUE(f.errors->errors().empty());
}

TEST(DocumentDuplicationTest, AnUpdateRestampsOnlyThePreview) {
  DuplicationFixture f;
  f.begin();
  const std::shared_ptr<const SubDiagramPreviewDescriptor> before =
      std::make_shared<const SubDiagramPreviewDescriptor>(f.preview().previewDescriptor());
  f.store->dispatch(DuplicationSessionAction::update(GridVector(2, 1)).wrapped());
  const std::vector<std::string> untouched = objectsNotStampedWith(f.state().canvasContent, f.lastToken());
  std::vector<std::string> everythingButThePreview = storeTestAllObjects(f.state().canvasContent);
  std::erase(everythingButThePreview, std::string(canvas_object_identifier::subDiagramPreview().rawValue()));
  EXPECT_EQ(untouched, everythingButThePreview);
  EXPECT_EQ(f.state().interactionState.currentSessionAs<DuplicationSession>()->state.delta, GridVector(2, 1));
  // Updates without a duplication session change nothing.
  f.store->dispatch(DuplicationSessionAction::finish().wrapped());
  EXPECT_FALSE(f.state().canvasContent.containsObject(canvas_object_identifier::subDiagramPreview()));
  const DocumentState afterFinish = f.state().copy();
  f.store->dispatch(DuplicationSessionAction::update(GridVector(3, 1)).wrapped());
  EXPECT_TRUE(storeTestRestampedObjects(f.state().canvasContent, afterFinish.canvasContent).empty());
  EXPECT_TRUE(f.errors->errors().empty());
}

TEST(DocumentDuplicationTest, APreviewErrorReachesTheCapturerAndTheSessionRunsOn) {
  DuplicationFixture f;
  f.copied.data.elementTypes.mutate().erase(f.copied.loadElement(storeTestElement("e1")).typeIdentifier);
  f.begin();
  EXPECT_EQ(f.errors->errors().size(), 1u);
  ASSERT_NE(f.state().interactionState.currentSessionAs<DuplicationSession>(), nullptr);
  EXPECT_EQ(f.preview().previewDescriptor().elementPreviewDescriptors.size(), 1u);
  f.store->dispatch(DuplicationSessionAction::update(GridVector(1, 0)).wrapped());
  EXPECT_NE(f.state().interactionState.currentSessionAs<DuplicationSession>(), nullptr);
  EXPECT_EQ(f.errors->errors().size(), 2u);
}

TEST(DocumentDuplicationTest, DoFromAnElementSelectsTheCopiesAndHoversTheCopyWithItsMenu) {
  DuplicationFixture f;
  f.begin();
  const DuplicationAction action = f.finish(DuplicationDragSource::element(storeTestElement("e1")), GridVector(0, 6));
  EXPECT_EQ(action.title(), DocumentUndoableActionTitle::of(DocumentUndoableActionTitle::Case::duplicate));
  const Diagram& copy = action.forwardSpecification.subDiagram;
  const auto copyOfE1 = copy.identifierOfElementAtIndex(f.copied.indexOfElement(storeTestElement("e1")));
  EXPECT_EQ(action.projectedDragSource, DuplicationDragSource::element(copyOfE1));
  EXPECT_EQ(copy.loadElement(copyOfE1).geometry.frame.origin, plexa_model::GridPoint(8, 6));
  EXPECT_EQ(editTestNames(f.state().canvasState.selection.elementIdentifiers()),
            editTestNames(copy.allElementIdentifiers()));
  EXPECT_EQ(editTestNames(f.state().canvasState.selection.relationshipIdentifiers()),
            editTestNames(copy.allRelationshipIdentifiers()));
  EXPECT_EQ(f.state().canvasState.hover, CanvasHover::element(ElementHover{copyOfE1}));
  EXPECT_EQ(f.state().canvasState.hoverMenuDisplayState,
            (CanvasHoverMenuDisplayState{CanvasHoverMenuTarget::element(copyOfE1), CanvasHoverMenuTrigger::direct}));
  EXPECT_TRUE(f.menuShown());
  EXPECT_FALSE(f.state().canvasContent.containsObject(canvas_object_identifier::subDiagramPreview()));

  f.store->dispatch(DocumentAction::undo());
  for (const auto& element : copy.allElementIdentifiers()) EXPECT_FALSE(f.state().diagram.containsElement(element));
  EXPECT_TRUE(f.state().canvasState.selection.items.empty());
  EXPECT_EQ(f.state().canvasState.hover, CanvasHover::none());
  EXPECT_FALSE(f.menuShown());

  f.store->dispatch(DocumentAction::redo());
  for (const auto& element : copy.allElementIdentifiers()) EXPECT_TRUE(f.state().diagram.containsElement(element));
  EXPECT_EQ(f.state().canvasState.hover, CanvasHover::none());
  EXPECT_FALSE(f.menuShown());
  EXPECT_TRUE(f.errors->errors().empty());
}

TEST(DocumentDuplicationTest, DoFromARelationshipHoversItWholeWithoutAMenu) {
  DuplicationFixture f;
  f.begin();
  const DuplicationAction action = f.finish(DuplicationDragSource::relationship(storeTestRelationship("r0")),
                                            GridVector(0, 6));
  const auto copyOfR0 = *action.forwardSpecification.subDiagram.allRelationshipIdentifiers().begin();
  EXPECT_EQ(f.state().canvasState.hover,
            CanvasHover::relationship(RelationshipHover{copyOfR0, RelationshipHoverTarget::whole()}));
  EXPECT_FALSE(f.menuShown());
  EXPECT_TRUE(f.errors->errors().empty());
}

TEST(DocumentDuplicationTest, UndoRemovesTheTypesTheCopyAdded) {
  DuplicationFixture f;
  f.copied = editTestForeignContent();
  const auto addedType = plexa_model::Palette::universal().elementTypes().at(3).identifier;
  f.begin();
  const DuplicationAction action = f.finish(DuplicationDragSource::element(storeTestElement("e0")), GridVector(0, 6));
  EXPECT_EQ(action.title(), DocumentUndoableActionTitle::duplicateElement(false));
  EXPECT_TRUE(plexa_model::containsElementType(f.state().diagram, addedType));
  f.store->dispatch(DocumentAction::undo());
  EXPECT_FALSE(plexa_model::containsElementType(f.state().diagram, addedType));
  EXPECT_EQ(f.state().diagram.allElementIdentifiers().size(), 3u);
  EXPECT_TRUE(f.errors->errors().empty());
}

// ---- Removal -----------------------------------------------------------------------------

TEST(DocumentRemovalTest, MakingARemovalFollowsTheIntentAndTheSelection) {
  struct Case {
    std::string name;
    RemovalActionIntent intent;
    std::vector<std::string> elements;
    std::vector<std::string> relationships;
    std::optional<DocumentUndoableActionTitle> title;
  };
  const std::vector<Case> cases = {
      {"delete nothing", RemovalActionIntent::delete_, {}, {}, std::nullopt},
      {"cut relationships only", RemovalActionIntent::cut, {}, {"r0"}, std::nullopt},
      {"delete one element", RemovalActionIntent::delete_, {"e0"}, {}, DocumentUndoableActionTitle::deleteElement(false)},
      {"delete relationships", RemovalActionIntent::delete_, {}, {"r0", "r1"},
       DocumentUndoableActionTitle::deleteRelationship(true)},
      {"delete both", RemovalActionIntent::delete_, {"e0", "e2"}, {"r0"}, DocumentUndoableActionTitle::of(DocumentUndoableActionTitle::Case::delete_)},
      {"cut both", RemovalActionIntent::cut, {"e0", "e2"}, {"r0"}, DocumentUndoableActionTitle::of(DocumentUndoableActionTitle::Case::cut)},
      {"cut elements", RemovalActionIntent::cut, {"e0", "e2"}, {}, DocumentUndoableActionTitle::cutElement(true)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditFixture f;
    f.select(c.elements, c.relationships);
    const std::optional<RemovalAction> removal = makeRemovalAction(c.intent, f.state());
    ASSERT_EQ(removal.has_value(), c.title.has_value());
    if (removal) {
      EXPECT_EQ(removal->title(), *c.title);
    }
  }
}

TEST(DocumentRemovalTest, DeleteTakesAttachedObjectsAlongAndUndoRestoresAndSelectsThem) {
  EditFixture f;
  const std::vector<std::string> orderBefore = storeTestAllObjects(f.state().canvasContent);
  f.select({"e1"});
  f.hoverWithMenu("e1");
  const std::optional<RemovalAction> removal = makeRemovalAction(RemovalActionIntent::delete_, f.state());
  ASSERT_TRUE(removal.has_value());
  EXPECT_TRUE(removal->forwardSpecification.relationshipIdentifiers.empty());
  f.store->dispatch(removal->wrapped());
  EXPECT_FALSE(f.state().diagram.containsElement(storeTestElement("e1")));
  EXPECT_FALSE(f.state().diagram.containsRelationship(storeTestRelationship("r0")));
  EXPECT_EQ(storeTestAllObjects(f.state().canvasContent),
            (std::vector<std::string>{"element_e0", "element_e2"}));
  EXPECT_TRUE(f.state().canvasState.selection.items.empty());
  EXPECT_EQ(f.state().canvasState.hover, CanvasHover::none());

  f.store->dispatch(DocumentAction::undo());
  EXPECT_EQ(storeTestAllObjects(f.state().canvasContent), orderBefore);
  EXPECT_EQ(editTestNames(f.state().canvasState.selection.elementIdentifiers()), (std::vector<std::string>{"e1"}));
  EXPECT_EQ(editTestNames(f.state().canvasState.selection.relationshipIdentifiers()),
            (std::vector<std::string>{"r0", "r1"}));
  EXPECT_TRUE(f.errors->errors().empty());
}

TEST(DocumentRemovalTest, ARemovalWhoseObjectsLeftTheDiagramChangesNothing) {
  EditFixture f;
  f.select({"e0"});
  const std::optional<RemovalAction> stale = makeRemovalAction(RemovalActionIntent::delete_, f.state());
  ASSERT_TRUE(stale.has_value());
  f.store->dispatch(stale->wrapped());
  f.select({"e2"});
  f.hoverWithMenu("e2");
  const DocumentState before = f.state().copy();

  f.store->dispatch(stale->wrapped());
  EXPECT_EQ(f.errors->errors().size(), 1u);
  EXPECT_EQ(f.state().canvasState, before.canvasState);
  EXPECT_TRUE(storeTestRestampedObjects(f.state().canvasContent, before.canvasContent).empty());
}

}  // namespace
}  // namespace plexa_core
