#include "plexa_model/diagram/DiagramTypeQueries.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "diagram/DiagramTestBuilder.h"

namespace plexa_model {
namespace {

using namespace diagramtest;
using ::testing::ElementsAreArray;
using ::testing::UnorderedElementsAre;

MATCHER_P(HasRaw, raw, "") { return arg.rawIdentifier() == raw; }

// Elements a (first type), b and c (second type); relationships r (first type), s (second type);
// the third element type and third relationship type are unused. The second element type and the
// first relationship type share the raw string "shared".
class DiagramTypeQueriesTest : public ::testing::Test {
 protected:
  static Palette makePalette() {
    return Palette({ElementType("rect", std::nullopt, ElementTypeAttributes::default_),
                    ElementType("shared", std::nullopt, ElementTypeAttributes::default_),
                    ElementType("spare", std::nullopt, ElementTypeAttributes::default_)},
                   {RelationshipType("shared", std::nullopt, RelationshipTypeAttributes::default_),
                    RelationshipType("dashed", std::nullopt, RelationshipTypeAttributes::default_),
                    RelationshipType("unusedLine", std::nullopt, RelationshipTypeAttributes::default_)});
  }

  DiagramTypeQueriesTest() {
    diagram = DiagramBuilder(makePalette())
                  .element("a", GridRect(0, 0, 4, 4))
                  .element("b", GridRect(10, 0, 4, 4))
                  .element("c", GridRect(10, 10, 4, 4))
                  .relationship("r", "a", "b")
                  .relationship("s", "b", "c")
                  .build();
    diagram.data.elements.mutate().at("b").typeIdentifier = ElementTypeIdentifier("shared");
    diagram.data.elements.mutate().at("c").typeIdentifier = ElementTypeIdentifier("shared");
    diagram.data.relationships.mutate().at("s").typeIdentifier = RelationshipTypeIdentifier("dashed");
  }

  Diagram diagram{Palette({}, {})};
};

TEST_F(DiagramTypeQueriesTest, ObjectsOfOneType) {
  EXPECT_THAT(identifiersOfElements(diagram, ElementTypeIdentifier("shared")), UnorderedElementsAre(HasRaw("b"), HasRaw("c")));
  EXPECT_THAT(identifiersOfElements(diagram, ElementTypeIdentifier("rect")), UnorderedElementsAre(HasRaw("a")));
  EXPECT_THAT(identifiersOfRelationships(diagram, RelationshipTypeIdentifier("dashed")), UnorderedElementsAre(HasRaw("s")));
  // Unused types and identifiers outside the palette have no objects, without failing.
  EXPECT_TRUE(identifiersOfElements(diagram, ElementTypeIdentifier("spare")).empty());
  EXPECT_TRUE(identifiersOfElements(diagram, ElementTypeIdentifier("nowhere")).empty());
  EXPECT_TRUE(identifiersOfRelationships(diagram, RelationshipTypeIdentifier("nowhere")).empty());
}

TEST_F(DiagramTypeQueriesTest, ObjectsOfSeveralTypes) {
  EXPECT_THAT(identifiersOfElements(diagram, ElementTypeIdentifierSet{"rect", "shared"}),
              UnorderedElementsAre(HasRaw("a"), HasRaw("b"), HasRaw("c")));
  // Any sequence, duplicates without effect.
  EXPECT_THAT(identifiersOfElements(diagram, std::vector<ElementTypeIdentifier>{"shared", "shared", "spare"}),
              UnorderedElementsAre(HasRaw("b"), HasRaw("c")));
  EXPECT_TRUE(identifiersOfElements(diagram, std::vector<ElementTypeIdentifier>{}).empty());
  EXPECT_THAT(identifiersOfRelationships(diagram, RelationshipTypeIdentifierSet{"shared", "dashed"}),
              UnorderedElementsAre(HasRaw("r"), HasRaw("s")));
  EXPECT_TRUE(identifiersOfRelationships(diagram, RelationshipTypeIdentifierSet{}).empty());
}

TEST_F(DiagramTypeQueriesTest, ScopedQueryKeepsTheKindsApartForASharedRawIdentifier) {
  EXPECT_THAT(identifiersOfObjects(diagram, ObjectTypeIdentifier::elementType("shared")),
              UnorderedElementsAre(ObjectIdentifier::element("b"), ObjectIdentifier::element("c")));
  EXPECT_THAT(identifiersOfObjects(diagram, ObjectTypeIdentifier::relationshipType("shared")),
              UnorderedElementsAre(ObjectIdentifier::relationship("r")));
}

TEST_F(DiagramTypeQueriesTest, MembershipLoadingAndPaletteOrder) {
  EXPECT_TRUE(containsElementType(diagram, "spare"));
  EXPECT_FALSE(containsElementType(diagram, "dashed"));
  EXPECT_TRUE(containsRelationshipType(diagram, "dashed"));
  EXPECT_EQ(loadElementType(diagram, "shared"), makePalette().elementTypes()[1]);
  EXPECT_EQ(loadRelationshipType(diagram, "dashed"), makePalette().relationshipTypes()[1]);
  expectThrows([&] { loadElementType(diagram, "dashed"); }, DiagramError::elementTypeMissing("dashed"));
  expectThrows([&] { loadRelationshipType(diagram, "rect"); }, DiagramError::relationshipTypeMissing("rect"));

  EXPECT_THAT(allElementTypeIdentifiers(diagram),
              ElementsAreArray(std::vector<ElementTypeIdentifier>{"rect", "shared", "spare"}));
  EXPECT_THAT(allRelationshipTypeIdentifiers(diagram),
              ElementsAreArray(std::vector<RelationshipTypeIdentifier>{"shared", "dashed", "unusedLine"}));
  EXPECT_THAT(allElementTypes(diagram), ElementsAreArray(makePalette().elementTypes()));
  EXPECT_THAT(allRelationshipTypes(diagram), ElementsAreArray(makePalette().relationshipTypes()));
  EXPECT_EQ(palette(diagram).elementTypes(), makePalette().elementTypes());
  EXPECT_EQ(palette(diagram).relationshipTypes(), makePalette().relationshipTypes());

  std::vector<ObjectType> elementTypes = allObjectTypes(diagram, ObjectKind::element);
  ASSERT_EQ(elementTypes.size(), 3u);
  EXPECT_EQ(elementTypes[1], ObjectType(ObjectType::Scoped::elementType(makePalette().elementTypes()[1])));
  std::vector<ObjectType> relationshipTypes = allObjectTypes(diagram, ObjectKind::relationship);
  ASSERT_EQ(relationshipTypes.size(), 3u);
  EXPECT_EQ(relationshipTypes[0],
            ObjectType(ObjectType::Scoped::relationshipType(makePalette().relationshipTypes()[0])));

  EXPECT_EQ(loadObjectType(diagram, ObjectTypeIdentifier::relationshipType("shared")), relationshipTypes[0]);
  EXPECT_EQ(loadObjectType(diagram, ObjectTypeIdentifier::elementType("shared")), elementTypes[1]);
  expectThrows([&] { loadObjectType(diagram, ObjectTypeIdentifier::relationshipType("rect")); },
               DiagramError::relationshipTypeMissing("rect"));
}

TEST_F(DiagramTypeQueriesTest, UsedAndUnusedTypesPartitionThePalette) {
  EXPECT_THAT(identifiersOfUsedElementTypes(diagram), UnorderedElementsAre(HasRaw("rect"), HasRaw("shared")));
  EXPECT_THAT(identifiersOfUnusedElementTypes(diagram), UnorderedElementsAre(HasRaw("spare")));
  EXPECT_THAT(identifiersOfUsedRelationshipTypes(diagram), UnorderedElementsAre(HasRaw("shared"), HasRaw("dashed")));
  EXPECT_THAT(identifiersOfUnusedRelationshipTypes(diagram), UnorderedElementsAre(HasRaw("unusedLine")));
}

TEST_F(DiagramTypeQueriesTest, TypesOfObjects) {
  EXPECT_EQ(identifierOfElementType(diagram, "b"), ElementTypeIdentifier("shared"));
  EXPECT_EQ(identifierOfRelationshipType(diagram, "s"), RelationshipTypeIdentifier("dashed"));
  EXPECT_THAT(identifiersOfElementTypes(diagram, std::vector<ElementId>{"b", "c", "a"}),
              UnorderedElementsAre(HasRaw("rect"), HasRaw("shared")));
  EXPECT_THAT(identifiersOfRelationshipTypes(diagram, RelationshipIdSet{"r", "s"}),
              UnorderedElementsAre(HasRaw("shared"), HasRaw("dashed")));
  // The first missing object in sequence order is reported.
  expectThrows([&] { identifiersOfElementTypes(diagram, std::vector<ElementId>{"a", "x", "y"}); },
               DiagramError::elementMissing("x"));
  expectThrows([&] { identifierOfRelationshipType(diagram, "a"); }, DiagramError::relationshipMissing("a"));

  EXPECT_EQ(identifierOfObjectType(diagram, ObjectIdentifier::element("a")), ObjectTypeIdentifier::elementType("rect"));
  EXPECT_EQ(identifierOfObjectType(diagram, ObjectIdentifier::relationship("r")),
            ObjectTypeIdentifier::relationshipType("shared"));
  expectThrows([&] { identifierOfObjectType(diagram, ObjectIdentifier::element("r")); },
               DiagramError::elementMissing("r"));
}

TEST_F(DiagramTypeQueriesTest, ReplacingTypeValuesKeepsIdentifierAndPosition) {
  auto sequenceBefore = allElementTypes(diagram);
  ElementTypeValues values("Renamed", ElementTypeAttributes::default_);
  replaceElementTypeValues(diagram, values, "shared");
  EXPECT_THAT(allElementTypeIdentifiers(diagram),
              ElementsAreArray(std::vector<ElementTypeIdentifier>{"rect", "shared", "spare"}));
  EXPECT_EQ(loadElementType(diagram, "shared").values, values);
  // A sequence taken before keeps the old values.
  EXPECT_EQ(std::ranges::next(sequenceBefore.begin())->values, makePalette().elementTypes()[1].values);

  RelationshipTypeValues relationshipValues("Line", RelationshipTypeAttributes::default_);
  replaceRelationshipTypeValues(diagram, relationshipValues, "dashed");
  EXPECT_EQ(palette(diagram).relationshipTypes()[1], RelationshipType("dashed", relationshipValues));

  expectThrows([&] { replaceElementTypeValues(diagram, values, "dashed"); }, DiagramError::elementTypeMissing("dashed"));
  expectThrows([&] { replaceRelationshipTypeValues(diagram, relationshipValues, "rect"); },
               DiagramError::relationshipTypeMissing("rect"));
}

TEST(DiagramTypeQueriesEmptyPaletteTest, EverythingIsEmpty) {
  Diagram diagram{Palette({}, {})};
  EXPECT_TRUE(std::ranges::empty(allElementTypes(diagram)));
  EXPECT_TRUE(std::ranges::empty(allRelationshipTypeIdentifiers(diagram)));
  EXPECT_TRUE(allObjectTypes(diagram, ObjectKind::relationship).empty());
  EXPECT_TRUE(identifiersOfUsedElementTypes(diagram).empty());
  EXPECT_TRUE(identifiersOfUnusedRelationshipTypes(diagram).empty());
  EXPECT_TRUE(palette(diagram).elementTypes().empty());
  EXPECT_TRUE(palette(diagram).relationshipTypes().empty());
}

}  // namespace
}  // namespace plexa_model
