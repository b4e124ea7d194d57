#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "../../store/DocumentStoreTestSupport.h"
#include "plexa_core/presenters/palette_editor/PaletteEditorState.h"
#include "plexa_model/operations/ObjectsInsertion.h"
#include "plexa_model/types/Palette.h"

namespace plexa_core {
namespace {

using plexa_model::ObjectTypeIdentifier;
using plexa_model::Palette;

// The universal palette with elements of its element types 0 to 2 and relationships of its
// relationship types 0 and 1: every other type is unused.
plexa_model::Diagram paletteEditorStateTestDiagram() {
  plexa_model::Diagram diagram(Palette::universal());
  plexa_model::insertObjects(diagram, store_test_support::storeTestInsertion());
  return diagram;
}

PaletteEditorState paletteEditorStateOn(PaletteEditorTab tab) {
  const plexa_model::Diagram diagram = paletteEditorStateTestDiagram();
  return PaletteEditorState(PaletteEditorStateConfiguration{tab, diagram});
}

ObjectTypeIdentifier universalRelationshipType(std::size_t index) {
  return ObjectTypeIdentifier::relationshipType(Palette::universal().relationshipTypes().at(index).identifier);
}

TEST(PaletteEditorState, StartsFromTheDiagramsTypesWithAnEmptyHistoryAndNothingSelected) {
  const PaletteEditorState state = paletteEditorStateOn(PaletteEditorTab::relationshipTypes);

  EXPECT_FALSE(state.undoState.canUndo());
  EXPECT_FALSE(state.undoState.canRedo());
  EXPECT_EQ(state.viewState.tab, PaletteEditorTab::relationshipTypes);
  EXPECT_TRUE(state.viewState.selectionIndices.empty());
  EXPECT_TRUE(state.viewState.indicesToHighlightKinds.empty());
  EXPECT_EQ(state.palette.makePalette().elementTypes(), Palette::universal().elementTypes());
  EXPECT_EQ(state.palette.makePalette().relationshipTypes(), Palette::universal().relationshipTypes());
  EXPECT_FALSE(state.palette.changeInfo().hasChanges());
  // Type 0 is used, type 3 is not.
  EXPECT_EQ(state.palette.numberOfTypes(plexa_model::ObjectTypeKind::relationshipType, {0, 3},
                                        plexa_model::PaletteEditTypeUseFlag::used),
            1);
}

TEST(PaletteEditorState, AnEmptyDiagramGivesEmptyListsAndNoDelete) {
  const plexa_model::Diagram diagram(Palette::empty());
  const PaletteEditorState state(PaletteEditorStateConfiguration{PaletteEditorTab::elementTypes, diagram});

  EXPECT_EQ(state.palette.numberOfTypes(plexa_model::ObjectTypeKind::elementType), 0);
  EXPECT_EQ(state.palette.numberOfTypes(plexa_model::ObjectTypeKind::relationshipType), 0);
  EXPECT_FALSE(state.canTriggerDeleteForSelection());
  EXPECT_TRUE(state.identifiersToHighlightKinds().empty());
}

TEST(PaletteEditorState, DeleteNeedsANewOrUnusedTypeInTheSelection) {
  struct Case {
    PaletteEditorTab tab;
    std::unordered_set<std::int64_t> selection;
    bool canDelete;
  };
  const Case cases[] = {
      {PaletteEditorTab::elementTypes, {}, false},
      {PaletteEditorTab::elementTypes, {0, 1, 2}, false},
      {PaletteEditorTab::elementTypes, {0, 5}, true},
      {PaletteEditorTab::relationshipTypes, {0, 1}, false},
      {PaletteEditorTab::relationshipTypes, {2}, true},
  };
  for (const Case& c : cases) {
    PaletteEditorState state = paletteEditorStateOn(c.tab);
    state.viewState.selectionIndices = c.selection;
    EXPECT_EQ(state.canTriggerDeleteForSelection(), c.canDelete) << toString(c.tab) << " " << c.selection.size();
  }
}

TEST(PaletteEditorState, HighlightsBecomeTypesOfTheShownTabSkippingPositionsOutsideIt) {
  PaletteEditorState state = paletteEditorStateOn(PaletteEditorTab::relationshipTypes);
  state.viewState.indicesToHighlightKinds = {{0, PaletteEditorTypeHighlightKind::forSelection},
                                             {2, PaletteEditorTypeHighlightKind::forDeselection},
                                             // Left from a gesture on the longer element list.
                                             {9, PaletteEditorTypeHighlightKind::forSelection},
                                             {-1, PaletteEditorTypeHighlightKind::forSelection}};

  const std::unordered_map<ObjectTypeIdentifier, PaletteEditorTypeHighlightKind> expected = {
      {universalRelationshipType(0), PaletteEditorTypeHighlightKind::forSelection},
      {universalRelationshipType(2), PaletteEditorTypeHighlightKind::forDeselection}};
  EXPECT_EQ(state.identifiersToHighlightKinds(), expected);
}

TEST(PaletteEditorState, DisplayedIdentifiersFollowTheTab) {
  PaletteEditorState state = paletteEditorStateOn(PaletteEditorTab::elementTypes);
  ASSERT_TRUE(state.orderedIdentifiersOfDisplayedTypes().isElementType());
  EXPECT_EQ(state.orderedIdentifiersOfDisplayedTypes().elementTypeValue().size(),
            Palette::universal().elementTypes().size());

  state.viewState.tab = PaletteEditorTab::relationshipTypes;
  const plexa_model::ObjectTypeIdentifierLists identifiers = state.orderedIdentifiersOfDisplayedTypes();
  ASSERT_TRUE(identifiers.isRelationshipType());
  std::vector<ObjectTypeIdentifier> expected;
  for (const auto& type : Palette::universal().relationshipTypes())
    expected.push_back(ObjectTypeIdentifier::relationshipType(type.identifier));
  EXPECT_EQ(plexa_model::unscoped(identifiers), expected);
}

TEST(PaletteEditorState, CopyIsASeparateEqualValue) {
  PaletteEditorState state = paletteEditorStateOn(PaletteEditorTab::elementTypes);
  state.viewState.selectionIndices = {1};
  PaletteEditorState copy = state.copy();
  EXPECT_EQ(copy, state);
  copy.viewState.selectionIndices.clear();
  EXPECT_EQ(state.viewState.selectionIndices, (std::unordered_set<std::int64_t>{1}));
}

TEST(PaletteEditorState, DataForATabPositionWrapsTheValuesByKind) {
  const PaletteEditorState state = paletteEditorStateOn(PaletteEditorTab::elementTypes);
  const auto element = dataForType(state.palette, PaletteEditorTab::elementTypes, 1);
  const auto relationship = dataForType(state.palette, PaletteEditorTab::relationshipTypes, 2);

  EXPECT_EQ(element.currentValues,
            plexa_model::ObjectTypeValues::elementType(Palette::universal().elementTypes().at(1).values));
  EXPECT_EQ(relationship.currentValues, plexa_model::ObjectTypeValues::relationshipType(
                                            Palette::universal().relationshipTypes().at(2).values));
  EXPECT_EQ(element.changeIndication, plexa_model::PaletteEditTypeChangeIndication::none);
}

}  // namespace
}  // namespace plexa_core
