#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "plexa_model/types/EditedPalette.h"
#include "types/EditedPaletteTestSupport.h"

namespace plexa_model {
namespace {

using namespace plexa_model::testing;

TEST(EditedPalette, StartsWithEveryTypeExistingAndUnchanged) {
  EditedPalette palette = fivePalette();
  const auto& elements = palette.elementTypesCollection;
  EXPECT_EQ(rawOrder(elements), (std::vector<std::string>{"A", "B", "C", "D", "E"}));
  for (const std::string raw : {"A", "B", "C", "D", "E"}) {
    const auto* entry = elements.entry(EId(raw));
    ASSERT_NE(entry, nullptr);
    ElementType original = elementType(raw, "Title " + raw);
    EXPECT_EQ(entry->origin, EditedPaletteTypeOrigin<ElementType>::existing(original.values, raw == "B" || raw == "D"));
    EXPECT_EQ(entry->currentValues, original.values);
    EXPECT_FALSE(entry->isChanged);
    EXPECT_EQ(entry->changeToken, std::nullopt);
  }
  EXPECT_EQ(elements.changeData().initialOrdering, (std::vector<EId>{"A", "B", "C", "D", "E"}));
  EXPECT_TRUE(palette.relationshipTypesCollection.entry(RId("R"))->origin.asExisting().inUse);
  EXPECT_FALSE(palette.relationshipTypesCollection.entry(RId("S"))->origin.asExisting().inUse);
  EXPECT_EQ(palette.changeInfo(), PaletteEditChangeInfo{});
}

TEST(EditedPalette, MakePaletteGivesBackTheCurrentTypesInOrder) {
  Palette original(elementTypes({"A", "B", "C"}), {relationshipType("R", "Flow")});
  EditedPalette palette(original, {}, {});
  EXPECT_EQ(palette.makePalette().elementTypes(), original.elementTypes());
  EXPECT_EQ(palette.makePalette().relationshipTypes(), original.relationshipTypes());

  // Retitled, deleted, created and moved types all show in the result.
  retitleElementType(palette, "A", "New A", "t1");
  palette.removeTypes(palette.specificationPairForDeletingTypes(ObjectTypeIdentifierSets::elementType({EId("B")}))
                          .forwardSpecification());
  palette.insertTypes(palette.specificationPairForCreatingNewType(ObjectTypeIdentifier::elementType(EId("N")))
                          .forwardSpecification(),
                      token("t2"));
  palette.reorderTypes(palette.specificationPairForReorderingElementTypes({2}, 0).forward());
  Palette made = palette.makePalette();
  EXPECT_EQ(made.elementTypes(), (std::vector<ElementType>{ElementType(EId("N"), ElementTypeValues()),
                                                           ElementType(EId("A"), "New A", elementType("A").attributes()),
                                                           elementType("C", "Title C")}));
  EXPECT_EQ(made.relationshipTypes(), original.relationshipTypes());
}

TEST(EditedPalette, EmptyPalette) {
  EditedPalette palette(Palette::empty(), {}, {});
  EXPECT_TRUE(palette.makePalette().elementTypes().empty());
  EXPECT_TRUE(palette.makePalette().relationshipTypes().empty());
  EXPECT_EQ(palette.changeInfo().totalCount(), 0);
  EXPECT_FALSE(palette.changeInfo().hasChanges());
  for (ObjectTypeKind kind : allObjectTypeKinds) {
    EXPECT_EQ(palette.numberOfTypes(kind), 0);
    EXPECT_EQ(palette.numberOfTypes(kind, {}, PaletteEditTypeUseFlag::unused), 0);
    EXPECT_EQ(unscoped(palette.identifiersOfTypes(kind, {})).size(), 0u);
  }
  EXPECT_EQ(palette.orderedIdentifiersOfTypes(ObjectTypeKind::relationshipType), ObjectTypeIdentifierLists::relationshipType({}));
}

TEST(EditedPalette, ChangeInfoTotals) {
  struct Case {
    PaletteEditTypesChangeInfo info;
    std::int64_t totalCount;
    bool hasChanges;
  };
  const Case cases[] = {
      {{0, 0, 0, false}, 0, false},
      {{0, 0, 0, true}, 0, true},  // a reorder is a change but is not counted
      {{1, 2, 3, false}, 6, true},
      {{0, 0, 1, false}, 1, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.info.totalCount(), c.totalCount) << c.info.debugDescription();
    EXPECT_EQ(c.info.hasChanges(), c.hasChanges) << c.info.debugDescription();
  }
  PaletteEditChangeInfo both{{0, 0, 0, true}, {1, 1, 0, false}};
  EXPECT_EQ(both.totalCount(), 2);
  EXPECT_TRUE(both.hasChanges());
  EXPECT_FALSE((PaletteEditChangeInfo{{0, 0, 0, false}, {0, 0, 0, false}}.hasChanges()));
}

// The counts follow every kind of edit, and only the edited kind's.
TEST(EditedPalette, ChangeInfoCounts) {
  EditedPalette palette = fivePalette();
  retitleElementType(palette, "A", "Changed", "t1");
  palette.removeTypes(palette.specificationPairForDeletingTypes(ObjectTypeIdentifierSets::elementType({EId("C"), EId("D")}))
                          .forwardSpecification());
  palette.insertTypes(palette.specificationPairForCreatingNewType(ObjectTypeIdentifier::elementType(EId("N")))
                          .forwardSpecification(),
                      token("t2"));
  EXPECT_EQ(palette.changeInfo(), (PaletteEditChangeInfo{{1, 1, 2, false}, {0, 0, 0, false}}));
  palette.reorderTypes(palette.specificationPairForReorderingRelationshipTypes({1}, 0).forward());
  EXPECT_EQ(palette.changeInfo(), (PaletteEditChangeInfo{{1, 1, 2, false}, {0, 0, 0, true}}));
  EXPECT_EQ(palette.changeInfo().totalCount(), 4);
}

// A, B (used) and C existing; C retitled; N created.
class EditedPaletteQueries : public ::testing::Test {
 protected:
  void SetUp() override {
    retitleElementType(palette, "C", "Changed C", "t1");
    palette.insertTypes(palette.specificationPairForCreatingNewType(ObjectTypeIdentifier::elementType(EId("N")))
                            .forwardSpecification(),
                        token("t2"));
  }
  EditedPalette palette{Palette(elementTypes({"A", "B", "C"}), {relationshipType("A")}), {EId("B")}, {RId("A")}};
  static constexpr ObjectTypeKind element = ObjectTypeKind::elementType;
};

TEST_F(EditedPaletteQueries, UseFlagsAndChangeIndications) {
  using Indication = PaletteEditTypeChangeIndication;
  const Indication expected[] = {Indication::none, Indication::none, Indication::forChange, Indication::forNew};
  for (std::int64_t index = 0; index < 4; ++index) {
    auto data = palette.dataForType(element, index);
    ASSERT_TRUE(data.isElementType());
    EXPECT_EQ(data.elementTypeValue().changeIndication, expected[index]) << index;
  }
  EXPECT_EQ(palette.dataForType(element, 2).elementTypeValue().currentValues.title, "Changed C");

  PaletteEditIndexSet all{0, 1, 2, 3};
  EXPECT_EQ(palette.numberOfTypes(element), 4);
  EXPECT_EQ(palette.numberOfTypes(element, all, PaletteEditTypeUseFlag::used), 1);
  EXPECT_EQ(palette.numberOfTypes(element, all, PaletteEditTypeUseFlag::unused), 3);
  EXPECT_EQ(palette.identifiersOfTypes(element, all, PaletteEditTypeUseFlag::used), ObjectTypeIdentifierSets::elementType({EId("B")}));
  EXPECT_EQ(palette.identifiersOfTypes(element, {1, 3}, PaletteEditTypeUseFlag::unused),
            ObjectTypeIdentifierSets::elementType({EId("N")}));
  EXPECT_EQ(palette.identifiersOfTypes(element, {0, 3}), ObjectTypeIdentifierSets::elementType({EId("A"), EId("N")}));
}

TEST_F(EditedPaletteQueries, ANewTypeShowsAsNewWhateverItsChangedFlag) {
  // Retitling a new type sets its flag, but it stays new and unused.
  palette.changeTypeTitle(palette.specificationPairForTitleChangeOfElementType(EId("N"), "Named").forward(), token("t3"));
  EXPECT_TRUE(palette.elementTypesCollection.entry(EId("N"))->isChanged);
  EXPECT_EQ(palette.dataForType(element, 3).elementTypeValue().changeIndication, PaletteEditTypeChangeIndication::forNew);
  EXPECT_EQ(palette.numberOfTypes(element, {3}, PaletteEditTypeUseFlag::unused), 1);
  EXPECT_FALSE(palette.elementTypesCollection.changeData().identifiersOfChangedExistingTypes.contains(EId("N")));
}

TEST_F(EditedPaletteQueries, LookupsByIdentifierKeepTheKindsApart) {
  EXPECT_EQ(palette.indexOfType(ObjectTypeIdentifier::elementType(EId("C"))), 2);
  EXPECT_EQ(palette.indexOfType(ObjectTypeIdentifier::relationshipType(RId("A"))), 0);
  EXPECT_TRUE(palette.containsType(ObjectTypeIdentifier::elementType(EId("N"))));
  EXPECT_FALSE(palette.containsType(ObjectTypeIdentifier::relationshipType(RId("N"))));
  EXPECT_EQ(palette.identifierOfType(ObjectTypeKind::relationshipType, 0), ObjectTypeIdentifier::relationshipType(RId("A")));
  EXPECT_EQ(palette.indicesOfTypes(ObjectTypeIdentifierSets::elementType({EId("A"), EId("N")})), (PaletteEditIndexSet{0, 3}));

  auto data = palette.dataForType(ObjectTypeIdentifier::elementType(EId("C")));
  EXPECT_EQ(data.currentValues, ObjectTypeValues(ObjectTypeValues::elementType(ElementTypeValues("Changed C", elementType("C").attributes()))));
  EXPECT_EQ(data.changeIndication, PaletteEditTypeChangeIndication::forChange);
  EXPECT_TRUE(palette.dataForType(ObjectTypeIdentifier::relationshipType(RId("A"))).currentValues.isRelationshipType());
  // The card data by index, made kind-erased, is the data by identifier.
  auto mapped = palette.dataForType(element, 2).elementTypeValue().mapValues<ObjectType>(
      [](const ElementTypeValues& values) { return ObjectTypeValues(ObjectTypeValues::elementType(values)); });
  EXPECT_EQ(mapped, data);

  expectThrows(RelationshipTypePaletteEditError::typeMissing(RId("B")),
               [&] { palette.indexOfType(ObjectTypeIdentifier::relationshipType(RId("B"))); });
  expectThrows(ElementTypePaletteEditError::typeMissing(EId("X")),
               [&] { palette.indicesOfTypes(ObjectTypeIdentifierSets::elementType({EId("X")})); });
  expectThrows(ElementTypePaletteEditError::typeMissing(EId("X")),
               [&] { palette.dataForType(ObjectTypeIdentifier::elementType(EId("X"))); });
}

TEST_F(EditedPaletteQueries, DeletedTypesAreMissing) {
  palette.removeTypes(palette.specificationPairForDeletingTypes(ObjectTypeIdentifierSets::elementType({EId("A")}))
                          .forwardSpecification());
  expectThrows(ElementTypePaletteEditError::typeMissing(EId("A")),
               [&] { palette.indexOfType(ObjectTypeIdentifier::elementType(EId("A"))); });
  expectThrows(ElementTypePaletteEditError::typeMissing(EId("A")),
               [&] { palette.dataForType(ObjectTypeIdentifier::elementType(EId("A"))); });
}

TEST_F(EditedPaletteQueries, ValuesContextReadsLaterStates) {
  auto context = palette.valuesContextForType(element, 2).elementTypeValue();
  EXPECT_EQ(context.identifier, EId("C"));
  // The values at this moment, not those when editing began.
  EXPECT_EQ(context.initialValues.title, "Changed C");

  EditedPalette later = palette;
  retitleElementType(later, "C", "Later C", "t3");
  EXPECT_EQ(context.getValues(later).title, "Later C");
  EXPECT_EQ(context.initialValues.title, "Changed C");

  later.removeTypes(later.specificationPairForDeletingTypes(ObjectTypeIdentifierSets::elementType({EId("C")}))
                        .forwardSpecification());
  expectThrows(ElementTypePaletteEditError::typeMissing(EId("C")), [&] { context.getValues(later); });
}

TEST_F(EditedPaletteQueries, TypesChangedBetweenTwoStates) {
  EXPECT_TRUE(palette.identifiersOfTypesChangedIn(palette).empty());

  EditedPalette retitled = palette;
  retitleElementType(retitled, "A", "New A", "t3");
  std::unordered_set<ObjectTypeIdentifier> onlyA{ObjectTypeIdentifier::elementType(EId("A"))};
  EXPECT_EQ(retitled.identifiersOfTypesChangedIn(palette), onlyA);
  EXPECT_EQ(palette.identifiersOfTypesChangedIn(retitled), onlyA);

  // Writing C again with a fresh token names it, even though it already had one.
  EditedPalette rewritten = palette;
  retitleElementType(rewritten, "C", "Changed C", "t4");
  EXPECT_EQ(rewritten.identifiersOfTypesChangedIn(palette),
            (std::unordered_set<ObjectTypeIdentifier>{ObjectTypeIdentifier::elementType(EId("C"))}));

  EditedPalette deleted = palette;
  deleted.removeTypes(deleted.specificationPairForDeletingTypes(ObjectTypeIdentifierSets::elementType({EId("C")}))
                          .forwardSpecification());
  EXPECT_TRUE(deleted.identifiersOfTypesChangedIn(palette).empty());

  EditedPalette reordered = palette;
  reordered.reorderTypes(reordered.specificationPairForReorderingElementTypes({0}, 4).forward());
  EXPECT_TRUE(reordered.identifiersOfTypesChangedIn(palette).empty());
}

TEST_F(EditedPaletteQueries, IndicesOutOfRangeStopTheProgram) {
  EXPECT_DEATH(palette.identifierOfType(element, 4), "Type index out of range");
  EXPECT_DEATH(palette.dataForType(element, -1), "Type index out of range");
  EXPECT_DEATH(palette.numberOfTypes(ObjectTypeKind::relationshipType, {1}, PaletteEditTypeUseFlag::used),
               "Type index out of range");
  EXPECT_DEATH(palette.canRevertChangesOfTypes(element, {2, 7}), "Type index out of range");
}

}  // namespace
}  // namespace plexa_model
