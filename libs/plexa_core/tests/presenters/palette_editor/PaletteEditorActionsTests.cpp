#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "../../store/DocumentStoreTestSupport.h"
#include "plexa_core/presenters/palette_editor/PaletteEditorActions.h"
#include "plexa_core/presenters/palette_editor/PaletteEditorState.h"
#include "plexa_model/operations/ObjectsInsertion.h"
#include "plexa_model/types/Palette.h"
#include "plexa_model/types/PaletteEditError.h"
#include "store/Actions.h"

namespace plexa_core {
namespace {

using plexa_model::Palette;
using ElementTypeId = toolwerk::IdentifierOf<plexa_model::ElementType>;
using RelationshipTypeId = toolwerk::IdentifierOf<plexa_model::RelationshipType>;

const ElementTypeId& actionsTestElementType(std::size_t index) {
  return Palette::universal().elementTypes().at(index).identifier;
}
const RelationshipTypeId& actionsTestRelationshipType(std::size_t index) {
  return Palette::universal().relationshipTypes().at(index).identifier;
}

// The universal palette, element types 0 to 2 and relationship types 0 and 1 in use; identifiers
// of new types are "id-1", "id-2", … in the order they are asked for.
struct PaletteEditorActionsFixture {
  PaletteEditorState state = makeState();
  test_support::CountingUUIDGenerator identifiers{"id-"};

  static PaletteEditorState makeState() {
    plexa_model::Diagram diagram(Palette::universal());
    plexa_model::insertObjects(diagram, store_test_support::storeTestInsertion());
    return PaletteEditorState(PaletteEditorStateConfiguration{PaletteEditorTab::elementTypes, diagram});
  }
  void show(PaletteEditorTab tab, std::unordered_set<std::int64_t> selection) {
    state.viewState.tab = tab;
    state.viewState.selectionIndices = std::move(selection);
  }
};

TEST(PaletteEditorActions, DeletingASelectionWithAUsedTypeRemovesTheOthersAndKeepsTheUsedOneSelected) {
  PaletteEditorActionsFixture fixture;
  fixture.show(PaletteEditorTab::elementTypes, {2, 3, 4});

  const PaletteEditorTypesDeleteAction action = PaletteEditorTypesDeleteAction::makeForUnusedSelectedTypes(fixture.state);

  ASSERT_TRUE(action.forwardSpecification.isElementType());
  EXPECT_EQ(action.forwardSpecification.elementTypeValue().identifiers,
            (std::unordered_set<ElementTypeId>{actionsTestElementType(3), actionsTestElementType(4)}));
  ASSERT_FALSE(action.selectionRequest.isNextType());
  EXPECT_EQ(*action.selectionRequest.usedTypesValue(),
            plexa_model::ObjectTypeIdentifierSets::elementType({actionsTestElementType(2)}));
  // The backward side puts both back where they stood.
  std::vector<std::int64_t> restoredIndices;
  for (const auto& specification : action.backwardSpecification.elementTypeValue().insertionSpecifications)
    restoredIndices.push_back(specification.index);
  EXPECT_EQ(restoredIndices, (std::vector<std::int64_t>{3, 4}));

  const PaletteEditorUndoableActionTitle title = PaletteEditorUndoableAction(action).title();
  EXPECT_EQ(title, PaletteEditorUndoableActionTitle::deleteType(true));
  EXPECT_EQ(title.key(), "undoableActionTitle.paletteEditor.deleteType.plural");
  EXPECT_EQ(title.englishText(), "Delete Types");
}

TEST(PaletteEditorActions, DeletingOnlyUnusedTypesSelectsTheNextOneAndOneTypeIsSingular) {
  PaletteEditorActionsFixture fixture;
  fixture.show(PaletteEditorTab::relationshipTypes, {3});

  const PaletteEditorTypesDeleteAction action = PaletteEditorTypesDeleteAction::makeForUnusedSelectedTypes(fixture.state);

  EXPECT_TRUE(action.selectionRequest.isNextType());
  EXPECT_EQ(action.forwardSpecification.relationshipTypeValue().identifiers,
            (std::unordered_set<RelationshipTypeId>{actionsTestRelationshipType(3)}));
  EXPECT_EQ(action.title(), PaletteEditorUndoableActionTitle::deleteType(false));
  EXPECT_NE(action.title(), PaletteEditorUndoableActionTitle::deleteType(true));
  EXPECT_EQ(action.title().key(), "undoableActionTitle.paletteEditor.deleteType");
  EXPECT_EQ(action.title().englishText(), "Delete Type");
}

TEST(PaletteEditorActions, DuplicatingThreeTypesGivesThreeCopiesWithNewIdentifiersInGeneratorOrder) {
  PaletteEditorActionsFixture fixture;
  fixture.show(PaletteEditorTab::elementTypes, {1, 3, 5});

  const PaletteEditorTypesDuplicateAction action = PaletteEditorTypesDuplicateAction::make(fixture.state, fixture.identifiers);

  const auto& copies = action.forwardSpecification.elementTypeValue().insertionSpecifications;
  std::vector<std::string> copyIdentifiers;
  for (const auto& copy : copies) copyIdentifiers.push_back(copy.identifier.rawIdentifier());
  EXPECT_EQ(copyIdentifiers, (std::vector<std::string>{"id-1", "id-2", "id-3"}));
  EXPECT_EQ(action.backwardSpecification.elementTypeValue().identifiers,
            (std::unordered_set<ElementTypeId>{ElementTypeId("id-1"), ElementTypeId("id-2"), ElementTypeId("id-3")}));
  EXPECT_EQ(action.title(), PaletteEditorUndoableActionTitle::duplicateTypes());
  EXPECT_EQ(action.debugDescription(), "PaletteEditorTypesDuplicateAction([id-1, id-2, id-3])");

  // The originals keep theirs.
  plexa_model::EditedPalette palette = fixture.state.palette;
  palette.insertTypes(action.forwardSpecification, plexa_model::PaletteEditChangeToken("t"));
  EXPECT_EQ(palette.numberOfTypes(plexa_model::ObjectTypeKind::elementType),
            static_cast<std::int64_t>(Palette::universal().elementTypes().size()) + 3);
  for (std::int64_t original : {1, 3, 5})
    EXPECT_TRUE(palette.containsType(plexa_model::ObjectTypeIdentifier::elementType(actionsTestElementType(original))));
}

TEST(PaletteEditorActions, CreatingATypeTakesTheShownTabsKindAndItsTitle) {
  struct Case {
    PaletteEditorTab tab;
    PaletteEditorUndoableActionTitle title;
    std::string key;
    std::string_view englishText;
  };
  const Case cases[] = {
      {PaletteEditorTab::elementTypes, PaletteEditorUndoableActionTitle::createElementType(),
       "undoableActionTitle.paletteEditor.createElementType", "Create Element Type"},
      {PaletteEditorTab::relationshipTypes, PaletteEditorUndoableActionTitle::createRelationshipType(),
       "undoableActionTitle.paletteEditor.createRelationshipType", "Create Relationship Type"},
  };
  for (const Case& c : cases) {
    PaletteEditorActionsFixture fixture;
    fixture.show(c.tab, {});
    const PaletteEditorTypeCreateAction action = makePaletteEditorTypeCreateAction(fixture.state, fixture.identifiers);

    EXPECT_EQ(action.forwardSpecification.kind(), typeKind(c.tab));
    EXPECT_EQ(action.title(), c.title);
    EXPECT_EQ(action.title().key(), c.key);
    EXPECT_EQ(action.title().englishText(), c.englishText);

    plexa_model::EditedPalette palette = fixture.state.palette;
    palette.insertTypes(action.forwardSpecification, plexa_model::PaletteEditChangeToken("t"));
    const std::int64_t last = palette.numberOfTypes(typeKind(c.tab)) - 1;
    const plexa_model::ObjectTypeIdentifier created = palette.identifierOfType(typeKind(c.tab), last);
    EXPECT_EQ(created.isElementType() ? created.elementTypeValue().rawIdentifier()
                                      : created.relationshipTypeValue().rawIdentifier(),
              "id-1");
    EXPECT_EQ(palette.dataForType(created).currentValues, plexa_model::ObjectTypeValues::defaultForKind(typeKind(c.tab)));
  }
}

TEST(PaletteEditorActions, ChangesOfTitleAttributesOrderAndRevertsComeFromTheStateAndPassErrorsOn) {
  PaletteEditorActionsFixture fixture;
  const plexa_model::ObjectTypeIdentifier second = plexa_model::ObjectTypeIdentifier::elementType(actionsTestElementType(1));

  const PaletteEditorTypeTitleChangeAction titleChange =
      PaletteEditorTypeTitleChangeAction::make(fixture.state, second, std::string("Renamed"));
  EXPECT_EQ(titleChange.forwardSpecification.elementTypeValue().title, std::optional<std::string>("Renamed"));
  EXPECT_EQ(titleChange.backwardSpecification.elementTypeValue().title, std::nullopt);
  EXPECT_EQ(titleChange.title(), PaletteEditorUndoableActionTitle::changeTitle());

  plexa_model::ElementTypeAttributes attributes = plexa_model::ElementTypeAttributes::default_;
  attributes.shape = plexa_model::ElementShape::hexagon;
  const PaletteEditorTypeAttributesChangeAction attributesChange = PaletteEditorTypeAttributesChangeAction::make(
      fixture.state, second, plexa_model::ObjectTypeAttributes(plexa_model::ObjectTypeAttributes::Scoped::elementType(attributes)));
  EXPECT_EQ(attributesChange.forwardSpecification.elementTypeValue().attributes, attributes);
  EXPECT_EQ(attributesChange.title(), PaletteEditorUndoableActionTitle::changeAttributes());

  const plexa_model::ObjectTypeIdentifier unknown = plexa_model::ObjectTypeIdentifier::elementType(ElementTypeId("gone"));
  EXPECT_THROW(PaletteEditorTypeTitleChangeAction::make(fixture.state, unknown, std::nullopt),
               plexa_model::PaletteEditError<plexa_model::ElementType>);

  fixture.show(PaletteEditorTab::elementTypes, {0, 1});
  const PaletteEditorTypesReorderAction reorder = PaletteEditorTypesReorderAction::make(fixture.state, 4);
  EXPECT_EQ(reorder.title(), PaletteEditorUndoableActionTitle::reorderTypes());
  EXPECT_EQ(reorder.forwardSpecification.elementTypeValue().identifiersOfMovedTypes,
            (std::unordered_set<ElementTypeId>{actionsTestElementType(0), actionsTestElementType(1)}));
  EXPECT_ANY_THROW(PaletteEditorTypesReorderAction::make(fixture.state, 1000));

  // A revert of the renamed type gives its old title back.
  fixture.state.palette.changeTypeTitle(
      plexa_model::PaletteEditTypeTitleChangeSpecification::forward(titleChange.forwardSpecification),
      plexa_model::PaletteEditChangeToken("t"));
  fixture.show(PaletteEditorTab::elementTypes, {1});
  const PaletteEditorTypesChangesRevertAction revert = PaletteEditorTypesChangesRevertAction::makeForSelection(fixture.state);
  EXPECT_EQ(revert.forwardSpecification.elementTypeValue().identifiers,
            (std::unordered_set<ElementTypeId>{actionsTestElementType(1)}));
  EXPECT_EQ(revert.title(), PaletteEditorUndoableActionTitle::revertChanges());
}

TEST(PaletteEditorActions, DebugDescriptions) {
  PaletteEditorActionsFixture fixture;
  fixture.show(PaletteEditorTab::relationshipTypes, {4});
  const std::string fifthRelationship = actionsTestRelationshipType(4).rawIdentifier();

  struct Case {
    std::string description;
    std::string expected;
  };
  const Case cases[] = {
      {PaletteEditorTabChangeAction{PaletteEditorTab::relationshipTypes}.debugDescription(),
       "PaletteEditorTabChangeAction(relationshipTypes)"},
      {PaletteEditorTypesSelectionAction::set({3, 1}).debugDescription(), "PaletteEditorTypesSelectionAction.set([1, 3])"},
      {PaletteEditorTypesSelectionAction::updateForContextMenu(2).debugDescription(),
       "PaletteEditorTypesSelectionAction.updateForContextMenu(index=2)"},
      {PaletteEditorTypesSelectionAction::clear().debugDescription(), "PaletteEditorTypesSelectionAction.clear"},
      {PaletteEditorTypesHighlightAction::highlight({2, 0}, PaletteEditorTypeHighlightKind::forDeselection)
           .debugDescription(),
       "PaletteEditorTypesHighlightAction.highlight(indices=[0, 2], kind=forDeselection)"},
      {PaletteEditorTypesHighlightAction::unhighlight({5}).debugDescription(),
       "PaletteEditorTypesHighlightAction.unhighlight(indices=[5])"},
      {makePaletteEditorTypeCreateAction(fixture.state, fixture.identifiers).debugDescription(),
       "PaletteEditorTypeCreateAction(relationshipType([id-1 at " +
           std::to_string(Palette::universal().relationshipTypes().size()) + "]))"},
      {PaletteEditorTypesDeleteAction::makeForUnusedSelectedTypes(fixture.state).debugDescription(),
       "PaletteEditorTypesDeleteAction(relationshipType([" + fifthRelationship + "]))"},
      {PaletteEditorTypeTitleChangeAction::make(
           fixture.state, plexa_model::ObjectTypeIdentifier::relationshipType(actionsTestRelationshipType(4)), std::nullopt)
           .debugDescription(),
       "PaletteEditorTypeTitleChangeAction(identifier=" + fifthRelationship + ", title=nil)"},
      {PaletteEditorTypesChangesRevertAction::makeForSelection(fixture.state).debugDescription(),
       "PaletteEditorTypesChangesRevertAction(identifiers=[])"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.description, c.expected);
}

TEST(PaletteEditorActions, PayloadsWrapIntoTheStoresActionsAndNeverJoinAStep) {
  PaletteEditorActionsFixture fixture;
  using Action = store::UndoEnabledAction<PaletteEditorRegularAction, PaletteEditorUndoableAction>;

  const Action tab(PaletteEditorTabChangeAction{PaletteEditorTab::relationshipTypes});
  ASSERT_TRUE(tab.isRegular());
  EXPECT_EQ(tab.regular().caseValue(), PaletteEditorRegularAction::Case::tabChange);
  const Action create(makePaletteEditorTypeCreateAction(fixture.state, fixture.identifiers));
  ASSERT_TRUE(create.isUndoable());
  EXPECT_EQ(create.undoable().caseName(), "typeCreate");

  store::UndoState<PaletteEditorUndoableAction> history;
  history.record(create.undoable());
  history.record(makePaletteEditorTypeCreateAction(fixture.state, fixture.identifiers));
  EXPECT_EQ(history.undoSteps().size(), 2u);
  EXPECT_EQ(history.undoActionTitle(), PaletteEditorUndoableActionTitle::createElementType());
}

}  // namespace
}  // namespace plexa_core
