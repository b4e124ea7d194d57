#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "plexa_model/types/EditedPalette.h"
#include "types/EditedPaletteTestSupport.h"

namespace plexa_model {
namespace {

using namespace plexa_model::testing;

using ElementReorderPayload = PaletteEditTypesReorderRawSpecificationPayload<ElementType>;

TEST(EditedPaletteReorder, CanReorder) {
  const EditedPalette palette = fivePalette();
  struct Case {
    PaletteEditIndexSet from;
    std::int64_t to;
    bool allowed;
  };
  const Case cases[] = {
      {{}, 2, false},       {{5}, 2, false},    {{-1}, 2, false}, {{1, 3}, 0, true}, {{1, 3}, 5, true},
      {{1, 3}, -1, false},  {{1, 3}, 6, false}, {{1}, 1, true},   {{1}, 2, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(palette.canReorderTypes(ObjectTypeKind::elementType, c.from, c.to), c.allowed) << c.to;
  EXPECT_TRUE(palette.canReorderTypes(ObjectTypeKind::relationshipType, {1}, 0));
  EXPECT_FALSE(palette.canReorderTypes(ObjectTypeKind::relationshipType, {2}, 0));
}

TEST(EditedPaletteReorder, WorkedExampleAndItsUndo) {
  EditedPalette palette = fivePalette();
  auto pair = palette.specificationPairForReorderingElementTypes({0, 3}, 2);
  EXPECT_EQ(pair.forwardSpecification(), PaletteEditTypesReorderSpecificationPayload::elementType(
                                              ElementReorderPayload{{0, 4}, {"B", "A", "D", "C"}, {"A", "D"}}));
  EXPECT_EQ(pair.backwardSpecification(), PaletteEditTypesReorderSpecificationPayload::elementType(
                                               ElementReorderPayload{{0, 4}, {"A", "B", "C", "D"}, {"A", "D"}}));

  EXPECT_EQ(palette.reorderTypes(pair.forward()), (PaletteEditTypesReorderEffect{ObjectTypeKind::elementType, {1, 2}}));
  EXPECT_EQ(rawOrder(palette.elementTypesCollection), (std::vector<std::string>{"B", "A", "D", "C", "E"}));
  EXPECT_TRUE(palette.changeInfo().elementTypesChangeInfo.isReordered);
  EXPECT_TRUE(palette.changeInfo().hasChanges());
  EXPECT_EQ(palette.changeInfo().totalCount(), 0);
  // Entries move with their keys.
  EXPECT_EQ(palette.dataForType(ObjectTypeKind::elementType, 0).elementTypeValue().currentValues.title, "Title B");
  EXPECT_TRUE(palette.elementTypesCollection.entryAt(2).origin.asExisting().inUse);

  EXPECT_EQ(palette.reorderTypes(pair.backward()), (PaletteEditTypesReorderEffect{ObjectTypeKind::elementType, {0, 3}}));
  EXPECT_EQ(rawOrder(palette.elementTypesCollection), (std::vector<std::string>{"A", "B", "C", "D", "E"}));
  EXPECT_FALSE(palette.changeInfo().hasChanges());
  EXPECT_EQ(palette, fivePalette());
}

TEST(EditedPaletteReorder, Moves) {
  struct Case {
    PaletteEditIndexSet from;
    std::int64_t to;
    std::vector<std::string> order;
    std::int64_t rangeLower, rangeUpper;
    std::vector<std::int64_t> movedIndices;
  };
  const Case cases[] = {
      {{1}, 2, {"A", "B", "C", "D", "E"}, 1, 2, {1}},
      {{1}, 1, {"A", "B", "C", "D", "E"}, 1, 2, {1}},
      {{0}, 5, {"B", "C", "D", "E", "A"}, 0, 5, {4}},
      {{4}, 0, {"E", "A", "B", "C", "D"}, 0, 5, {0}},
      {{0, 2}, 4, {"B", "D", "A", "C", "E"}, 0, 4, {2, 3}},
      {{1, 4}, 3, {"A", "C", "B", "E", "D"}, 1, 5, {2, 3}},
      {{0, 2, 4}, 0, {"A", "C", "E", "B", "D"}, 0, 5, {0, 1, 2}},
  };
  for (const Case& c : cases) {
    EditedPalette palette = fivePalette();
    auto pair = palette.specificationPairForReorderingElementTypes(c.from, c.to);
    const auto& forward = pair.forwardSpecification().elementTypeValue();
    EXPECT_EQ(forward.range, (toolwerk::HalfOpenRange<std::int64_t>(c.rangeLower, c.rangeUpper))) << c.to;
    EXPECT_EQ(pair.backwardSpecification().elementTypeValue().range, forward.range);
    auto effect = palette.reorderTypes(pair.forward());
    EXPECT_EQ(rawOrder(palette.elementTypesCollection), c.order) << c.to;
    EXPECT_EQ(sorted(effect.indicesOfMovedTypes), c.movedIndices) << c.to;
    EXPECT_EQ(palette.changeInfo().elementTypesChangeInfo.isReordered, c.order != rawOrder(fivePalette().elementTypesCollection));
    palette.reorderTypes(pair.backward());
    EXPECT_EQ(palette, fivePalette()) << c.to;
  }
}

TEST(EditedPaletteReorder, RefusedMoves) {
  const EditedPalette palette = fivePalette();
  struct Case {
    PaletteEditIndexSet from;
    std::int64_t to;
    ElementTypePaletteEditError expected;
  };
  const Case cases[] = {
      {{1, 5}, 2, ElementTypePaletteEditError::typeReorderInvalidSourceIndices({1, 5})},
      {{-1}, 9, ElementTypePaletteEditError::typeReorderInvalidSourceIndices({-1})},
      {{1}, 6, ElementTypePaletteEditError::typeReorderInvalidTargetIndex(6)},
      {{1}, -1, ElementTypePaletteEditError::typeReorderInvalidTargetIndex(-1)},
      // An empty selection with a bad target reports the target.
      {{}, 6, ElementTypePaletteEditError::typeReorderInvalidTargetIndex(6)},
      {{}, 2, ElementTypePaletteEditError::typeReorderInvalidSourceIndices({})},
  };
  for (const Case& c : cases)
    expectThrows(c.expected, [&] { palette.specificationPairForReorderingElementTypes(c.from, c.to); });
  expectThrows(RelationshipTypePaletteEditError::typeReorderInvalidSourceIndices({2}),
               [&] { palette.specificationPairForReorderingRelationshipTypes({2}, 0); });
}

TEST(EditedPaletteReorder, ComparesWithTheInitialOrderAfterDeletionsAndCreations) {
  EditedPalette palette = fivePalette();
  palette.removeTypes(PaletteEditTypesRemovalSpecification::elementType({{EId("E")}}));
  // A B C D in their initial relative order, yet the order differs from the initial one.
  palette.reorderTypes(palette.specificationPairForReorderingElementTypes({0}, 1).forward());
  EXPECT_EQ(rawOrder(palette.elementTypesCollection), (std::vector<std::string>{"A", "B", "C", "D"}));
  EXPECT_TRUE(palette.changeInfo().elementTypesChangeInfo.isReordered);
  // Inserting and removing leave the flag alone.
  palette.insertTypes(palette.specificationPairForCreatingNewType(ObjectTypeIdentifier::elementType(EId("N")))
                          .forwardSpecification(),
                      token("t1"));
  palette.removeTypes(PaletteEditTypesRemovalSpecification::elementType({{EId("N")}}));
  EXPECT_TRUE(palette.changeInfo().elementTypesChangeInfo.isReordered);
}

TEST(EditedPaletteReorder, ReorderingOneKindLeavesTheOtherAlone) {
  EditedPalette palette = fivePalette();
  auto pair = palette.specificationPairForReorderingRelationshipTypes({1}, 0);
  EXPECT_EQ(palette.reorderTypes(pair.forward()), (PaletteEditTypesReorderEffect{ObjectTypeKind::relationshipType, {0}}));
  EXPECT_EQ(rawOrder(palette.relationshipTypesCollection), (std::vector<std::string>{"S", "R"}));
  EXPECT_EQ(palette.elementTypesCollection, fivePalette().elementTypesCollection);
  // A reorder writes no token.
  EXPECT_EQ(palette.relationshipTypesCollection.entry(RId("S"))->changeToken, std::nullopt);
}

TEST(EditedPaletteReorder, PayloadsThatNoLongerFitAreRefusedWithoutChange) {
  EditedPalette palette = fivePalette();
  auto pair = palette.specificationPairForReorderingElementTypes({4}, 0);
  palette.removeTypes(PaletteEditTypesRemovalSpecification::elementType({{EId("E")}}));
  const EditedPalette before = palette;
  // The moved type is gone and the range reaches past the end.
  expectThrows(ElementTypePaletteEditError::typeReorderInvalidSourceIndices({4}), [&] { palette.reorderTypes(pair.forward()); });
  EXPECT_EQ(palette, before);

  auto missing = PaletteEditTypesReorderSpecification::forward(
      PaletteEditTypesReorderSpecificationPayload::elementType(ElementReorderPayload{{0, 2}, {"B", "A"}, {"X"}}));
  expectThrows(ElementTypePaletteEditError::typeMissing(EId("X")), [&] { palette.reorderTypes(missing); });
  EXPECT_EQ(palette, before);

  // Identifiers outside the range, or not listed, do not disturb it.
  auto partial = PaletteEditTypesReorderSpecification::backward(
      PaletteEditTypesReorderSpecificationPayload::elementType(ElementReorderPayload{{1, 4}, {"D", "A", "Q"}, {"D"}}));
  EXPECT_EQ(palette.reorderTypes(partial), (PaletteEditTypesReorderEffect{ObjectTypeKind::elementType, {1}}));
  EXPECT_EQ(rawOrder(palette.elementTypesCollection), (std::vector<std::string>{"A", "D", "B", "C"}));
}

}  // namespace
}  // namespace plexa_model
