#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "plexa_model/types/EditedPalette.h"
#include "toolwerk/IdentifierGenerator.h"
#include "types/EditedPaletteTestSupport.h"

namespace plexa_model {
namespace {

using namespace plexa_model::testing;

using ElementInsertion = PaletteEditTypeInsertionSpecification<ElementType>;

PaletteEditTypesInsertionSpecification elementInsertions(std::vector<ElementInsertion> specifications) {
  return PaletteEditTypesInsertionSpecification::elementType({std::move(specifications)});
}

ElementInsertion newElementAt(std::int64_t index, const std::string& identifier) {
  return {index, EId(identifier), ElementTypeValues(), EditedPaletteTypeOrigin<ElementType>::new_(), false};
}

PaletteEditTypesRemovalSpecification elementRemoval(ElementTypeIdentifierSet identifiers) {
  return PaletteEditTypesRemovalSpecification::elementType({std::move(identifiers)});
}

TEST(EditedPaletteInsertion, InsertsAtTheGivenIndicesWithTheToken) {
  EditedPalette palette = fivePalette();
  auto effect = palette.insertTypes(elementInsertions({newElementAt(1, "X"), newElementAt(3, "Y"), newElementAt(7, "Z")}),
                                    token("t1"));
  EXPECT_EQ(effect, (PaletteEditTypesInsertionEffect{ObjectTypeKind::elementType, {1, 3, 7}}));
  EXPECT_EQ(rawOrder(palette.elementTypesCollection), (std::vector<std::string>{"A", "X", "B", "Y", "C", "D", "E", "Z"}));
  for (const char* raw : {"X", "Y", "Z"}) EXPECT_EQ(palette.elementTypesCollection.entry(EId(raw))->changeToken, token("t1"));
  EXPECT_EQ(palette.elementTypesCollection.entry(EId("A"))->changeToken, std::nullopt);
  EXPECT_EQ(palette.elementTypesCollection.changeData().identifiersOfInsertedNewTypes,
            (ElementTypeIdentifierSet{EId("X"), EId("Y"), EId("Z")}));
  EXPECT_EQ(rawOrder(palette.relationshipTypesCollection), (std::vector<std::string>{"R", "S"}));
  // Lookups by key still work after the entries moved.
  EXPECT_EQ(palette.indexOfType(ObjectTypeIdentifier::elementType(EId("E"))), 6);
}

TEST(EditedPaletteInsertion, IndicesInAnyOrderInsertOneAfterAnother) {
  EditedPalette palette = fivePalette();
  palette.insertTypes(elementInsertions({newElementAt(2, "X"), newElementAt(0, "Y"), newElementAt(2, "Z")}), token("t1"));
  EXPECT_EQ(rawOrder(palette.elementTypesCollection), (std::vector<std::string>{"Y", "A", "Z", "B", "X", "C", "D", "E"}));
  // Every key, moved or new, is still found at its place.
  const std::vector<std::string> order{"Y", "A", "Z", "B", "X", "C", "D", "E"};
  for (std::size_t i = 0; i < order.size(); ++i) {
    EXPECT_NE(palette.elementTypesCollection.entry(EId(order[i])), nullptr) << order[i];
    EXPECT_EQ(palette.indexOfType(ObjectTypeIdentifier::elementType(EId(order[i]))), static_cast<std::int64_t>(i))
        << order[i];
  }
}

TEST(EditedPaletteInsertion, RefusedInsertionsChangeNothing) {
  const EditedPalette original = fivePalette();
  struct Case {
    std::vector<ElementInsertion> specifications;
    ElementTypePaletteEditError expected;
  };
  const Case cases[] = {
      {{newElementAt(6, "X")}, ElementTypePaletteEditError::typeInsertionAtInvalidIndex(6)},
      {{newElementAt(-1, "X")}, ElementTypePaletteEditError::typeInsertionAtInvalidIndex(-1)},
      // The identifier is looked at before the index.
      {{newElementAt(9, "C")}, ElementTypePaletteEditError::typeAlreadyExists(EId("C"))},
      // A later specification fails: the earlier one is not kept either.
      {{newElementAt(5, "X"), newElementAt(7, "Y")}, ElementTypePaletteEditError::typeInsertionAtInvalidIndex(7)},
      {{newElementAt(0, "X"), newElementAt(0, "X")}, ElementTypePaletteEditError::typeAlreadyExists(EId("X"))},
  };
  for (const Case& c : cases) {
    EditedPalette palette = original;
    expectThrows(c.expected, [&] { palette.insertTypes(elementInsertions(c.specifications), token("t1")); });
    EXPECT_EQ(palette, original) << c.expected.debugDescription();
  }
  // Appending at the count is fine.
  EditedPalette palette = original;
  palette.insertTypes(elementInsertions({newElementAt(5, "X"), newElementAt(6, "Y")}), token("t1"));
  EXPECT_EQ(rawOrder(palette.elementTypesCollection).back(), "Y");
}

TEST(EditedPaletteInsertion, EmptyPayloadsChangeNothing) {
  EditedPalette palette = fivePalette();
  const EditedPalette original = palette;
  EXPECT_EQ(palette.insertTypes(elementInsertions({}), token("t1")),
            (PaletteEditTypesInsertionEffect{ObjectTypeKind::elementType, {}}));
  EXPECT_EQ(palette.removeTypes(elementRemoval({})), (PaletteEditTypesRemovalEffect{ObjectTypeKind::elementType, std::nullopt}));
  EXPECT_EQ(palette, original);
}

TEST(EditedPaletteRemoval, NextIndexIsTheTypeAfterTheLastRemoved) {
  struct Case {
    ElementTypeIdentifierSet removed;
    std::optional<std::int64_t> nextIndex;
    std::vector<std::string> remaining;
  };
  const Case cases[] = {
      {{"B", "D"}, 2, {"A", "C", "E"}},
      {{"E"}, 3, {"A", "B", "C", "D"}},
      {{"A"}, 0, {"B", "C", "D", "E"}},
      {{"D", "E"}, 2, {"A", "B", "C"}},
      {{"A", "E"}, 2, {"B", "C", "D"}},
      {{"A", "B", "C", "D", "E"}, std::nullopt, {}},
  };
  for (const Case& c : cases) {
    EditedPalette palette = fivePalette();
    auto effect = palette.removeTypes(elementRemoval(c.removed));
    EXPECT_EQ(effect, (PaletteEditTypesRemovalEffect{ObjectTypeKind::elementType, c.nextIndex}));
    EXPECT_EQ(rawOrder(palette.elementTypesCollection), c.remaining);
    EXPECT_EQ(palette.elementTypesCollection.changeData().identifiersOfRemovedExistingTypes, c.removed);
  }
}

TEST(EditedPaletteRemoval, AMissingIdentifierRemovesNothing) {
  EditedPalette palette = fivePalette();
  const EditedPalette original = palette;
  expectThrows(ElementTypePaletteEditError::typeMissing(EId("X")), [&] { palette.removeTypes(elementRemoval({"B", "X"})); });
  EXPECT_EQ(palette, original);
  expectThrows(RelationshipTypePaletteEditError::typeMissing(RId("A")), [&] {
    palette.removeTypes(PaletteEditTypesRemovalSpecification::relationshipType({{RId("A")}}));
  });
}

TEST(EditedPaletteRemoval, ChangeDataFollowsRemovalAndReinsertion) {
  EditedPalette palette = fivePalette();
  retitleElementType(palette, "C", "Changed", "t1");
  palette.insertTypes(elementInsertions({newElementAt(5, "N")}), token("t2"));

  // A removed new type leaves no trace.
  palette.removeTypes(elementRemoval({"N"}));
  EXPECT_TRUE(palette.elementTypesCollection.changeData().identifiersOfInsertedNewTypes.empty());
  EXPECT_TRUE(palette.elementTypesCollection.changeData().identifiersOfRemovedExistingTypes.empty());

  // A changed existing type moves from the changed set to the removed set and back.
  auto deletion = palette.specificationPairForDeletingTypes(ObjectTypeIdentifierSets::elementType({EId("C")}));
  palette.removeTypes(deletion.forwardSpecification());
  EXPECT_EQ(palette.changeInfo().elementTypesChangeInfo, (PaletteEditTypesChangeInfo{0, 0, 1, false}));
  palette.insertTypes(deletion.backwardSpecification(), token("t3"));
  EXPECT_EQ(palette.changeInfo().elementTypesChangeInfo, (PaletteEditTypesChangeInfo{0, 1, 0, false}));
  EXPECT_EQ(palette.elementTypesCollection.changeData().identifiersOfChangedExistingTypes, (ElementTypeIdentifierSet{EId("C")}));
}

TEST(EditedPaletteCreation, CreatesAnUntitledDefaultTypeAtTheEnd) {
  EditedPalette palette = fivePalette();
  auto pair = palette.specificationPairForCreatingNewType(ObjectTypeIdentifier::elementType(EId("N")));
  EXPECT_EQ(pair.forwardSpecification(),
            elementInsertions({{5, EId("N"), ElementTypeValues(std::nullopt, ElementTypeAttributes::default_),
                                EditedPaletteTypeOrigin<ElementType>::new_(), false}}));
  EXPECT_EQ(pair.backwardSpecification(), elementRemoval({"N"}));

  EditedPalette empty(Palette(elementTypes({"A"}), {}), {}, {});
  auto relationshipPair = empty.specificationPairForCreatingNewType(ObjectTypeIdentifier::relationshipType(RId("N")));
  const auto& specification = relationshipPair.forwardSpecification().relationshipTypeValue().insertionSpecifications.at(0);
  EXPECT_EQ(specification.index, 0);
  EXPECT_EQ(specification.values, RelationshipTypeValues(std::nullopt, RelationshipTypeAttributes::default_));
}

TEST(EditedPaletteCreation, CreatingThenUndoingLeavesNoChange) {
  EditedPalette palette = fivePalette();
  const EditedPalette original = palette;
  auto pair = palette.specificationPairForCreatingNewType(ObjectTypeIdentifier::relationshipType(RId("N")));
  EXPECT_EQ(palette.insertTypes(pair.forwardSpecification(), token("t1")),
            (PaletteEditTypesInsertionEffect{ObjectTypeKind::relationshipType, {2}}));
  EXPECT_EQ(palette.changeInfo().relationshipTypesChangeInfo, (PaletteEditTypesChangeInfo{1, 0, 0, false}));
  EXPECT_EQ(palette.removeTypes(pair.backwardSpecification()),
            (PaletteEditTypesRemovalEffect{ObjectTypeKind::relationshipType, 1}));
  EXPECT_EQ(palette.changeInfo(), PaletteEditChangeInfo{});
  EXPECT_EQ(palette, original);

  // An identifier that is taken is refused when the creation is applied.
  auto taken = palette.specificationPairForCreatingNewType(ObjectTypeIdentifier::relationshipType(RId("S")));
  expectThrows(RelationshipTypePaletteEditError::typeAlreadyExists(RId("S")),
               [&] { palette.insertTypes(taken.forwardSpecification(), token("t2")); });
}

// Duplicates the type at position 0 of a palette whose titles are `titles` (in order).
std::optional<std::string> copyTitleOf(const std::vector<std::optional<std::string>>& titles) {
  std::vector<ElementType> types;
  for (std::size_t i = 0; i < titles.size(); ++i) types.push_back(elementType("T" + std::to_string(i), titles[i]));
  EditedPalette palette(Palette(types, {}), {}, {});
  auto pair = palette.specificationPairForDuplicatingTypes(ObjectTypeIdentifierSets::elementType({EId("T0")}),
                                                           toolwerk::makeCountingIdentifierGenerator("copy"));
  return pair.forwardSpecification().elementTypeValue().insertionSpecifications.at(0).values.title;
}

TEST(EditedPaletteDuplication, CopyTitles) {
  struct Case {
    std::vector<std::optional<std::string>> titles;
    std::optional<std::string> copyTitle;
  };
  const Case cases[] = {
      {{"Process"}, "Process 1"},
      {{"Process 1"}, "Process 2"},
      {{"Process 1", "Process 2", "Process 3"}, "Process 4"},
      {{"Process", "Process 1", "Process 3"}, "Process 2"},
      {{"Step 007"}, "Step 8"},
      {{"Task +5"}, "Task 6"},
      {{"Task -1"}, "Task 0"},
      {{"Task +-1"}, "Task +-1 1"},
      {{"Version 1.5"}, "Version 1.5 1"},
      {{"Plan "}, "Plan  1"},
      {{""}, " 1"},
      {{"Two  3"}, "Two  4"},
      {{std::nullopt}, std::nullopt},
      // Beyond 64 bits the text is no number.
      {{"Big 99999999999999999999"}, "Big 99999999999999999999 1"},
      // The largest number has no successor: the whole title is numbered instead of wrapping.
      {{"Max 9223372036854775807"}, "Max 9223372036854775807 1"},
      {{"Near 9223372036854775806", "Near 9223372036854775807"}, "Near 9223372036854775806 1"},
      {{"Min -9223372036854775808"}, "Min -9223372036854775807"},
  };
  for (const Case& c : cases) EXPECT_EQ(copyTitleOf(c.titles), c.copyTitle) << (c.titles[0] ? *c.titles[0] : "untitled");
}

TEST(EditedPaletteDuplication, CopiesFollowTheLastSelectedTypeNumberedInTurn) {
  EditedPalette palette(Palette({elementType("P", "Process"), elementType("Q", "Process 1"), elementType("Z", "Other")}, {}),
                        {}, {});
  auto pair = palette.specificationPairForDuplicatingTypes(ObjectTypeIdentifierSets::elementType({EId("Q"), EId("P")}),
                                                           toolwerk::makeCountingIdentifierGenerator("copy"));
  const auto& specifications = pair.forwardSpecification().elementTypeValue().insertionSpecifications;
  ASSERT_EQ(specifications.size(), 2u);
  EXPECT_EQ(specifications[0].index, 2);
  EXPECT_EQ(specifications[0].values.title, "Process 2");
  EXPECT_EQ(specifications[1].index, 3);
  EXPECT_EQ(specifications[1].values.title, "Process 3");

  EXPECT_EQ(palette.insertTypes(pair.forwardSpecification(), token("t1")),
            (PaletteEditTypesInsertionEffect{ObjectTypeKind::elementType, {2, 3}}));
  std::vector<std::optional<std::string>> titles;
  Palette made = palette.makePalette();
  for (const ElementType& type : made.elementTypes()) titles.push_back(type.title());
  EXPECT_EQ(titles, (std::vector<std::optional<std::string>>{"Process", "Process 1", "Process 2", "Process 3", "Other"}));
}

TEST(EditedPaletteDuplication, CopiesAreNewUnchangedTypesWithFreshIdentifiers) {
  EditedPalette palette = fivePalette();
  const EditedPalette original = palette;
  auto pair = palette.specificationPairForDuplicatingTypes(ObjectTypeIdentifierSets::elementType({EId("D"), EId("B")}),
                                                           toolwerk::makeCountingIdentifierGenerator("copy"));
  const auto& specifications = pair.forwardSpecification().elementTypeValue().insertionSpecifications;
  ASSERT_EQ(specifications.size(), 2u);
  // Positions 1 and 3: the copy of position 1 first, both behind position 3.
  const char* originals[] = {"B", "D"};
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(specifications[i].index, static_cast<std::int64_t>(4 + i));
    EXPECT_EQ(specifications[i].identifier, EId("copy" + std::to_string(i + 1)));
    EXPECT_EQ(specifications[i].values.attributes, elementType(originals[i]).attributes());
    EXPECT_EQ(specifications[i].values.title, std::string("Title ") + originals[i] + " 1");
    EXPECT_TRUE(specifications[i].origin.isNew());
    EXPECT_FALSE(specifications[i].isChanged);
  }
  EXPECT_EQ(pair.backwardSpecification(), elementRemoval({"copy1", "copy2"}));

  palette.insertTypes(pair.forwardSpecification(), token("t1"));
  EXPECT_EQ(rawOrder(palette.elementTypesCollection), (std::vector<std::string>{"A", "B", "C", "D", "copy1", "copy2", "E"}));
  EXPECT_EQ(palette.elementTypesCollection.entry(EId("copy2"))->changeToken, token("t1"));
  EXPECT_EQ(palette.removeTypes(pair.backwardSpecification()).nextIndex, 4);
  EXPECT_EQ(palette, original);
}

TEST(EditedPaletteDuplication, EmptyAndMissingSelections) {
  EditedPalette palette = fivePalette();
  auto generator = toolwerk::makeCountingIdentifierGenerator("copy");
  auto empty = palette.specificationPairForDuplicatingTypes(ObjectTypeIdentifierSets::relationshipType({}), generator);
  EXPECT_TRUE(empty.forwardSpecification().relationshipTypeValue().insertionSpecifications.empty());
  EXPECT_TRUE(empty.backwardSpecification().relationshipTypeValue().identifiers.empty());
  expectThrows(ElementTypePaletteEditError::typeMissing(EId("X")), [&] {
    palette.specificationPairForDuplicatingTypes(ObjectTypeIdentifierSets::elementType({EId("X")}), generator);
  });
}

TEST(EditedPaletteDeletion, UndoPutsEveryTypeBackAsItWas) {
  EditedPalette palette = fivePalette();
  retitleElementType(palette, "D", "Changed D", "t1");
  palette.insertTypes(elementInsertions({newElementAt(1, "N")}), token("t2"));
  // A N B C D E; delete A and D (positions 0 and 4) and the new N.
  const EditedPalette before = palette;
  auto pair = palette.specificationPairForDeletingTypes(ObjectTypeIdentifierSets::elementType({EId("D"), EId("A"), EId("N")}));
  EXPECT_EQ(pair.forwardSpecification(), elementRemoval({"A", "D", "N"}));
  const auto& restored = pair.backwardSpecification().elementTypeValue().insertionSpecifications;
  ASSERT_EQ(restored.size(), 3u);
  EXPECT_EQ(restored[0], (ElementInsertion{0, EId("A"), elementType("A", "Title A").values,
                                           EditedPaletteTypeOrigin<ElementType>::existing(elementType("A", "Title A").values, false),
                                           false}));
  EXPECT_EQ(restored[1].index, 1);
  EXPECT_TRUE(restored[1].origin.isNew());
  EXPECT_EQ(restored[2].index, 4);
  EXPECT_EQ(restored[2].values.title, "Changed D");
  EXPECT_TRUE(restored[2].origin.asExisting().inUse);
  EXPECT_TRUE(restored[2].isChanged);

  EXPECT_EQ(palette.removeTypes(pair.forwardSpecification()).nextIndex, 2);
  EXPECT_EQ(rawOrder(palette.elementTypesCollection), (std::vector<std::string>{"B", "C", "E"}));
  EXPECT_EQ(palette.changeInfo().elementTypesChangeInfo, (PaletteEditTypesChangeInfo{0, 0, 2, false}));

  EXPECT_EQ(palette.insertTypes(pair.backwardSpecification(), token("t3")),
            (PaletteEditTypesInsertionEffect{ObjectTypeKind::elementType, {0, 1, 4}}));
  EXPECT_EQ(rawOrder(palette.elementTypesCollection), rawOrder(before.elementTypesCollection));
  EXPECT_EQ(palette.changeInfo(), before.changeInfo());
  EXPECT_EQ(palette.elementTypesCollection.changeData(), before.elementTypesCollection.changeData());
  // The restored entries carry the undo's token; everything else is as before.
  for (const char* raw : {"A", "N", "D"}) {
    auto entry = *palette.elementTypesCollection.entry(EId(raw));
    EXPECT_EQ(entry.changeToken, token("t3"));
    entry.changeToken = before.elementTypesCollection.entry(EId(raw))->changeToken;
    EXPECT_EQ(entry, *before.elementTypesCollection.entry(EId(raw))) << raw;
  }
}

TEST(EditedPaletteDeletion, MissingTypesAreRefused) {
  EditedPalette palette = fivePalette();
  expectThrows(RelationshipTypePaletteEditError::typeMissing(RId("A")), [&] {
    palette.specificationPairForDeletingTypes(ObjectTypeIdentifierSets::relationshipType({RId("R"), RId("A")}));
  });
}

}  // namespace
}  // namespace plexa_model
