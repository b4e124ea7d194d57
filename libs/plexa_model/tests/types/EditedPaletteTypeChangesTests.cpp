#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "plexa_model/types/EditedPalette.h"
#include "types/EditedPaletteTestSupport.h"

namespace plexa_model {
namespace {

using namespace plexa_model::testing;

const ElementTypeIdentifierSet& changedElementTypes(const EditedPalette& palette) {
  return palette.elementTypesCollection.changeData().identifiersOfChangedExistingTypes;
}

TEST(EditedPaletteTitleChange, ForwardMarksChangedAndBackwardRestores) {
  EditedPalette palette = fivePalette();
  const EditedPalette original = palette;
  auto pair = palette.specificationPairForTitleChangeOfElementType(EId("C"), "Renamed");
  EXPECT_EQ(pair.forwardSpecification(), PaletteEditTypeTitleChangeForwardSpecification::elementType({EId("C"), "Renamed"}));
  EXPECT_EQ(pair.backwardSpecification(),
            PaletteEditTypeTitleChangeBackwardSpecification::elementType({EId("C"), "Title C", false}));

  EXPECT_EQ(palette.changeTypeTitle(pair.forward(), token("t1")),
            (PaletteEditTypeTitleChangeEffect{ObjectTypeKind::elementType, 2}));
  const auto* entry = palette.elementTypesCollection.entry(EId("C"));
  EXPECT_EQ(entry->currentValues, ElementTypeValues("Renamed", elementType("C").attributes()));
  EXPECT_TRUE(entry->isChanged);
  EXPECT_EQ(entry->changeToken, token("t1"));
  EXPECT_EQ(changedElementTypes(palette), (ElementTypeIdentifierSet{EId("C")}));
  EXPECT_EQ(palette.changeInfo().elementTypesChangeInfo, (PaletteEditTypesChangeInfo{0, 1, 0, false}));

  EXPECT_EQ(palette.changeTypeTitle(pair.backward(), token("t2")),
            (PaletteEditTypeTitleChangeEffect{ObjectTypeKind::elementType, 2}));
  entry = palette.elementTypesCollection.entry(EId("C"));
  EXPECT_EQ(entry->currentValues.title, "Title C");
  EXPECT_FALSE(entry->isChanged);
  EXPECT_EQ(entry->changeToken, token("t2"));
  EXPECT_TRUE(changedElementTypes(palette).empty());
  EXPECT_EQ(palette.changeInfo(), original.changeInfo());
}

TEST(EditedPaletteTitleChange, UndoOfASecondChangeKeepsTheTypeChanged) {
  EditedPalette palette = fivePalette();
  retitleElementType(palette, "A", "First", "t1");
  auto second = palette.specificationPairForTitleChangeOfElementType(EId("A"), std::nullopt);
  // The backward side keeps the flag as it was; an absent title is a valid change.
  EXPECT_EQ(second.backwardSpecification().elementTypeValue().isChanged, true);
  palette.changeTypeTitle(second.forward(), token("t2"));
  EXPECT_EQ(palette.elementTypesCollection.entry(EId("A"))->currentValues.title, std::nullopt);
  palette.changeTypeTitle(second.backward(), token("t3"));
  EXPECT_EQ(palette.elementTypesCollection.entry(EId("A"))->currentValues.title, "First");
  EXPECT_TRUE(palette.elementTypesCollection.entry(EId("A"))->isChanged);
  EXPECT_EQ(changedElementTypes(palette), (ElementTypeIdentifierSet{EId("A")}));

  // Setting the initial title again still counts as a change: only a revert clears it.
  retitleElementType(palette, "A", "Title A", "t4");
  EXPECT_TRUE(palette.elementTypesCollection.entry(EId("A"))->isChanged);
}

TEST(EditedPaletteTitleChange, AnUntitledTypeGoesBackToNoTitle) {
  EditedPalette palette = fivePalette();
  auto pair = palette.specificationPairForTitleChangeOfRelationshipType(RId("R"), "Flow");
  EXPECT_EQ(pair.backwardSpecification().relationshipTypeValue().title, std::nullopt);
  palette.changeTypeTitle(pair.forward(), token("t1"));
  palette.changeTypeTitle(pair.backward(), token("t2"));
  EXPECT_EQ(palette.relationshipTypesCollection.entry(RId("R"))->currentValues.title, std::nullopt);
}

TEST(EditedPaletteTitleChange, AReusedTokenLeavesTheChangeDataAlone) {
  EditedPalette palette = fivePalette();
  auto pair = palette.specificationPairForTitleChangeOfElementType(EId("B"), "Renamed");
  palette.changeTypeTitle(pair.forward(), token("t1"));
  palette.changeTypeTitle(pair.backward(), token("t1"));
  EXPECT_EQ(palette.elementTypesCollection.entry(EId("B"))->currentValues.title, "Title B");
  EXPECT_FALSE(palette.elementTypesCollection.entry(EId("B"))->isChanged);
  EXPECT_EQ(changedElementTypes(palette), (ElementTypeIdentifierSet{EId("B")}));
}

TEST(EditedPaletteTitleChange, NewTypesNeverCountAsChanged) {
  EditedPalette palette = fivePalette();
  palette.insertTypes(palette.specificationPairForCreatingNewType(ObjectTypeIdentifier::elementType(EId("N")))
                          .forwardSpecification(),
                      token("t1"));
  retitleElementType(palette, "N", "Named", "t2");
  EXPECT_TRUE(changedElementTypes(palette).empty());
  EXPECT_EQ(palette.changeInfo().elementTypesChangeInfo, (PaletteEditTypesChangeInfo{1, 0, 0, false}));
}

TEST(EditedPaletteAttributesChange, ForwardAndBackwardForBothKinds) {
  EditedPalette palette = fivePalette();
  const EditedPalette original = palette;
  ElementTypeAttributes diamond = elementAttributes(ElementShape::diamond, ElementColorScheme::color5);
  auto elementPair = palette.specificationPairForAttributesChangeOfElementType(EId("E"), diamond);
  EXPECT_EQ(elementPair.backwardSpecification(),
            PaletteEditTypeAttributesChangeBackwardSpecification::elementType({EId("E"), elementType("E").attributes(), false}));
  EXPECT_EQ(palette.changeTypeAttributes(elementPair.forward(), token("t1")),
            (PaletteEditTypeAttributesChangeEffect{ObjectTypeKind::elementType, 4}));
  EXPECT_EQ(palette.elementTypesCollection.entry(EId("E"))->currentValues, ElementTypeValues("Title E", diamond));

  RelationshipTypeAttributes dashed = relationshipAttributes(RelationshipLineStyle::dashed);
  auto relationshipPair = palette.specificationPairForAttributesChangeOfRelationshipType(RId("S"), dashed);
  EXPECT_EQ(palette.changeTypeAttributes(relationshipPair.forward(), token("t2")),
            (PaletteEditTypeAttributesChangeEffect{ObjectTypeKind::relationshipType, 1}));
  EXPECT_EQ(palette.relationshipTypesCollection.entry(RId("S"))->currentValues.attributes, dashed);
  EXPECT_EQ(palette.changeInfo(), (PaletteEditChangeInfo{{0, 1, 0, false}, {0, 1, 0, false}}));

  palette.changeTypeAttributes(relationshipPair.backward(), token("t3"));
  palette.changeTypeAttributes(elementPair.backward(), token("t4"));
  EXPECT_EQ(palette.makePalette().elementTypes(), original.makePalette().elementTypes());
  EXPECT_EQ(palette.makePalette().relationshipTypes(), original.makePalette().relationshipTypes());
  EXPECT_EQ(palette.changeInfo(), PaletteEditChangeInfo{});
}

TEST(EditedPaletteTypeChange, MissingTypesAreRefused) {
  EditedPalette palette = fivePalette();
  const EditedPalette original = palette;
  expectThrows(ElementTypePaletteEditError::typeMissing(EId("R")),
               [&] { palette.specificationPairForTitleChangeOfElementType(EId("R"), "x"); });
  expectThrows(RelationshipTypePaletteEditError::typeMissing(RId("A")), [&] {
    palette.specificationPairForAttributesChangeOfRelationshipType(RId("A"), RelationshipTypeAttributes::default_);
  });
  expectThrows(ElementTypePaletteEditError::typeMissing(EId("X")), [&] {
    palette.changeTypeTitle(PaletteEditTypeTitleChangeSpecification::forward(
                                PaletteEditTypeTitleChangeForwardSpecification::elementType({EId("X"), "x"})),
                            token("t1"));
  });
  expectThrows(RelationshipTypePaletteEditError::typeMissing(RId("X")), [&] {
    palette.changeTypeAttributes(PaletteEditTypeAttributesChangeSpecification::backward(
                                     PaletteEditTypeAttributesChangeBackwardSpecification::relationshipType(
                                         {RId("X"), RelationshipTypeAttributes::default_, false})),
                                 token("t1"));
  });
  EXPECT_EQ(palette, original);
}

// A, B and C existing, B and C changed; N created and retitled.
class EditedPaletteRevert : public ::testing::Test {
 protected:
  void SetUp() override {
    retitleElementType(palette, "B", "Changed B", "t1");
    palette.changeTypeAttributes(
        palette.specificationPairForAttributesChangeOfElementType(EId("B"), elementAttributes(ElementShape::ellipse)).forward(),
        token("t2"));
    retitleElementType(palette, "C", "Changed C", "t3");
    palette.insertTypes(palette.specificationPairForCreatingNewType(ObjectTypeIdentifier::elementType(EId("N")))
                            .forwardSpecification(),
                        token("t4"));
    retitleElementType(palette, "N", "Named", "t5");
  }
  EditedPalette palette{Palette(elementTypes({"A", "B", "C"}), {}), {}, {}};
  static constexpr ObjectTypeKind element = ObjectTypeKind::elementType;
};

TEST_F(EditedPaletteRevert, CanRevertOnlyChangedExistingTypes) {
  EXPECT_FALSE(palette.canRevertChangesOfTypes(element, {}));
  EXPECT_FALSE(palette.canRevertChangesOfTypes(element, {0, 3}));
  EXPECT_TRUE(palette.canRevertChangesOfTypes(element, {0, 1, 3}));
  EXPECT_TRUE(palette.canRevertChangesOfTypes(element, {2}));
}

TEST_F(EditedPaletteRevert, BuilderTakesOnlyChangedExistingTypes) {
  auto pair = palette.specificationPairForRevertingChangesOfElementTypes({EId("A"), EId("B"), EId("N")});
  EXPECT_EQ(pair.forwardSpecification(), PaletteEditTypesChangesRevertForwardSpecification::elementType({{EId("B")}}));
  EXPECT_EQ(pair.backwardSpecification(),
            PaletteEditTypesChangesRevertBackwardSpecification::elementType(
                {{{EId("B"), ElementTypeValues("Changed B", elementAttributes(ElementShape::ellipse))}}}));
  expectThrows(ElementTypePaletteEditError::typeMissing(EId("X")),
               [&] { palette.specificationPairForRevertingChangesOfElementTypes({EId("B"), EId("X")}); });
}

TEST_F(EditedPaletteRevert, RevertRestoresTheInitialValuesAndUndoes) {
  const EditedPalette before = palette;
  auto pair = palette.specificationPairForRevertingChangesOfElementTypes({EId("B"), EId("C")});
  EXPECT_EQ(palette.revertTypesChanges(pair.forward(), token("t6")),
            (PaletteEditTypesChangesRevertEffect{element, {1, 2}}));
  for (const char* raw : {"B", "C"}) {
    const auto* entry = palette.elementTypesCollection.entry(EId(raw));
    EXPECT_EQ(entry->currentValues, elementType(raw, std::string("Title ") + raw).values) << raw;
    EXPECT_FALSE(entry->isChanged);
    EXPECT_EQ(entry->changeToken, token("t6"));
  }
  EXPECT_TRUE(changedElementTypes(palette).empty());
  EXPECT_EQ(palette.changeInfo().elementTypesChangeInfo, (PaletteEditTypesChangeInfo{1, 0, 0, false}));

  EXPECT_EQ(palette.revertTypesChanges(pair.backward(), token("t7")),
            (PaletteEditTypesChangesRevertEffect{element, {1, 2}}));
  EXPECT_EQ(changedElementTypes(palette), (ElementTypeIdentifierSet{EId("B"), EId("C")}));
  for (const char* raw : {"B", "C"}) {
    auto entry = *palette.elementTypesCollection.entry(EId(raw));
    EXPECT_EQ(entry.changeToken, token("t7"));
    entry.changeToken = before.elementTypesCollection.entry(EId(raw))->changeToken;
    EXPECT_EQ(entry, *before.elementTypesCollection.entry(EId(raw))) << raw;
  }
  EXPECT_EQ(palette.makePalette().elementTypes(), before.makePalette().elementTypes());
}

TEST_F(EditedPaletteRevert, RevertingAnUnchangedExistingTypeCopiesItsInitialValues) {
  auto revert = PaletteEditTypesChangesRevertSpecification::forward(
      PaletteEditTypesChangesRevertForwardSpecification::elementType({{EId("A")}}));
  EXPECT_EQ(palette.revertTypesChanges(revert, token("t6")), (PaletteEditTypesChangesRevertEffect{element, {0}}));
  EXPECT_EQ(palette.elementTypesCollection.entry(EId("A"))->changeToken, token("t6"));
  EXPECT_EQ(changedElementTypes(palette), (ElementTypeIdentifierSet{EId("B"), EId("C")}));
}

TEST_F(EditedPaletteRevert, RefusedRevertsChangeNothing) {
  const EditedPalette before = palette;
  auto withNew = PaletteEditTypesChangesRevertSpecification::forward(
      PaletteEditTypesChangesRevertForwardSpecification::elementType({{EId("B"), EId("N")}}));
  expectThrows(ElementTypePaletteEditError::typeInvalidOrigin(EId("N")), [&] { palette.revertTypesChanges(withNew, token("t6")); });
  EXPECT_EQ(palette, before);

  auto missing = PaletteEditTypesChangesRevertSpecification::backward(
      PaletteEditTypesChangesRevertBackwardSpecification::elementType({{{EId("X"), ElementTypeValues()}}}));
  expectThrows(ElementTypePaletteEditError::typeMissing(EId("X")), [&] { palette.revertTypesChanges(missing, token("t6")); });
  EXPECT_EQ(palette, before);

  auto empty = PaletteEditTypesChangesRevertSpecification::forward(PaletteEditTypesChangesRevertForwardSpecification::elementType({}));
  EXPECT_EQ(palette.revertTypesChanges(empty, token("t6")), (PaletteEditTypesChangesRevertEffect{element, {}}));
  EXPECT_EQ(palette, before);
}

}  // namespace
}  // namespace plexa_model
