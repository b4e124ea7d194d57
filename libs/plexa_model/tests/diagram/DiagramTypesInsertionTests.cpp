#include "plexa_model/diagram/DiagramTypesInsertion.h"

#include <gtest/gtest.h>

#include "diagram/DiagramTestBuilder.h"
#include "operations/OperationsTestSupport.h"

namespace plexa_model {
namespace {

using namespace operationstest;
using ElementTypeId = toolwerk::IdentifierOf<ElementType>;
using RelationshipTypeId = toolwerk::IdentifierOf<RelationshipType>;

ObjectTypeInsertionSpecification<ElementType> elementTypeAt(const char* identifier, InsertionMode mode) {
  return ObjectTypeInsertionSpecification<ElementType>(ElementTypeId(identifier), ElementTypeValues(std::string("title"), ElementTypeAttributes::default_), mode);
}

ObjectTypeInsertionSpecification<RelationshipType> relationshipTypeAt(const char* identifier, InsertionMode mode) {
  return ObjectTypeInsertionSpecification<RelationshipType>(RelationshipTypeId(identifier),
                                                            RelationshipTypeValues(std::string("title"), RelationshipTypeAttributes::default_), mode);
}

std::vector<ElementTypeId> elementTypeOrder(const Diagram& diagram) {
  std::vector<ElementTypeId> order;
  for (const auto& [identifier, type] : *diagram.data.elementTypes) order.push_back(identifier);
  return order;
}

std::vector<RelationshipTypeId> relationshipTypeOrder(const Diagram& diagram) {
  std::vector<RelationshipTypeId> order;
  for (const auto& [identifier, type] : *diagram.data.relationshipTypes) order.push_back(identifier);
  return order;
}

// Element types box, round, note and relationship types line, arrow; objects: a, b (box), n
// (note); r: a -> n (arrow), s: a -> b (line) with label ls.
Diagram typedDiagram() {
  Diagram diagram = DiagramBuilder(Palette({ElementType("box", std::nullopt, ElementTypeAttributes::default_),
                                            ElementType("round", std::nullopt, ElementTypeAttributes::default_),
                                            ElementType("note", std::nullopt, ElementTypeAttributes::default_)},
                                           {RelationshipType("line", std::nullopt, RelationshipTypeAttributes::default_),
                                            RelationshipType("arrow", std::nullopt, RelationshipTypeAttributes::default_)}))
                        .element("a", GridRect(0, 0, 4, 4))
                        .element("b", GridRect(10, 0, 4, 4))
                        .element("n", GridRect(20, 0, 4, 4))
                        .relationship("r", "a", "n")
                        .relationship("s", "a", "b")
                        .label("ls", "s", SubGridPoint(14, 4))
                        .build();
  diagram.data.elements.mutate().at(ElementId("n")).typeIdentifier = ElementTypeId("note");
  diagram.data.relationships.mutate().at(RelationshipId("r")).typeIdentifier = RelationshipTypeId("arrow");
  return diagram;
}

TEST(DiagramTypesInsertionTests, TypesGoWhereTheirModesSay) {
  struct Case {
    const char* name;
    std::vector<ObjectTypeInsertionSpecification<ElementType>> insertions;
    std::vector<ElementTypeId> order;
  };
  const std::vector<Case> cases = {
      {"first", {elementTypeAt("new", InsertionMode::insertAt(0))}, {"new", "box", "round", "note"}},
      {"at the count is last", {elementTypeAt("new", InsertionMode::insertAt(3))}, {"box", "round", "note", "new"}},
      {"append", {elementTypeAt("new", InsertionMode::append())}, {"box", "round", "note", "new"}},
      {"each counting the ones before",
       {elementTypeAt("x", InsertionMode::insertAt(3)), elementTypeAt("y", InsertionMode::insertAt(1))},
       {"box", "y", "round", "note", "x"}},
  };
  for (const Case& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    Diagram diagram = typedDiagram();
    TypesInsertionEffect effect = insertTypes(diagram, TypesInsertionSpecification(testCase.insertions, {}));
    EXPECT_EQ(elementTypeOrder(diagram), testCase.order);
    EXPECT_EQ(effect.elementTypeIdentifiers.size(), testCase.insertions.size());
    EXPECT_TRUE(effect.relationshipTypeIdentifiers.empty());
  }
}

TEST(DiagramTypesInsertionTests, InsertedTypeKeepsItsValuesAndKindsAreSeparate) {
  Diagram diagram = typedDiagram();
  // A relationship type may share its raw identifier with an element type.
  TypesInsertionEffect effect = insertTypes(diagram, TypesInsertionSpecification({elementTypeAt("both", InsertionMode::append())},
                                                                                 {relationshipTypeAt("both", InsertionMode::insertAt(0))}));
  EXPECT_EQ(effect, (TypesInsertionEffect{{"both"}, {"both"}}));
  EXPECT_EQ(diagram.data.elementTypes->at(ElementTypeId("both")), ElementType("both", std::string("title"), ElementTypeAttributes::default_));
  EXPECT_EQ(relationshipTypeOrder(diagram), (std::vector<RelationshipTypeId>{"both", "line", "arrow"}));
}

TEST(DiagramTypesInsertionTests, RefusedInsertionLeavesThePaletteAsItWas) {
  struct Case {
    const char* name;
    TypesInsertionSpecification specification;
    DiagramError error;
  };
  const std::vector<Case> cases = {
      {"stored element type listed last",
       {{elementTypeAt("new", InsertionMode::append()), elementTypeAt("note", InsertionMode::append())}, {}},
       DiagramError::elementTypeAlreadyExists("note")},
      {"element type given twice",
       {{elementTypeAt("new", InsertionMode::append()), elementTypeAt("new", InsertionMode::append())}, {}},
       DiagramError::elementTypeAlreadyExists("new")},
      {"stored relationship type after valid element types",
       {{elementTypeAt("new", InsertionMode::append())}, {relationshipTypeAt("line", InsertionMode::append())}},
       DiagramError::relationshipTypeAlreadyExists("line")},
      {"element position past the count", {{elementTypeAt("new", InsertionMode::insertAt(4))}, {}},
       DiagramError::elementTypeInsertionAtInvalidIndex(4)},
      {"position valid only once the later entry is in",
       {{elementTypeAt("x", InsertionMode::insertAt(0)), elementTypeAt("y", InsertionMode::insertAt(5))}, {}},
       DiagramError::elementTypeInsertionAtInvalidIndex(5)},
      {"relationship position after valid element types",
       {{elementTypeAt("new", InsertionMode::insertAt(0))}, {relationshipTypeAt("dotted", InsertionMode::insertAt(-1))}},
       DiagramError::relationshipTypeInsertionAtInvalidIndex(-1)},
  };
  for (const Case& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    Diagram diagram = typedDiagram();
    const Diagram before = diagram;
    expectThrows([&] { insertTypes(diagram, testCase.specification); }, testCase.error);
    expectSameDiagram(diagram, before);
  }
}

TEST(DiagramTypesInsertionTests, RemovingAnElementTypeRemovesItsObjectsWithEverythingAttached) {
  Diagram diagram = typedDiagram();

  TypesRemovalEffect effect = removeTypes(diagram, TypesRemovalSpecification(ElementTypeId("box")));

  // r (an arrow) goes with a, s with both of its ends, ls with s; n stays without attachments.
  EXPECT_EQ(effect, (TypesRemovalEffect{{"box"}, {}, {"a", "b"}, {"r", "s"}, {"ls"}}));
  EXPECT_EQ(elementTypeOrder(diagram), (std::vector<ElementTypeId>{"round", "note"}));
  EXPECT_EQ(asVector(diagram.allElementIdentifiers()), (std::vector<ElementId>{"n"}));
  EXPECT_TRUE(diagram.loadElement("n").attachmentIdentifiers.empty());
  expectConsistent(diagram);
}

TEST(DiagramTypesInsertionTests, RemovingUnusedOrUnknownTypesRemovesNoObject) {
  Diagram diagram = typedDiagram();
  const Diagram before = diagram;

  EXPECT_EQ(removeTypes(diagram, TypesRemovalSpecification({"nowhere"}, {"nowhere"})),
            (TypesRemovalEffect{{"nowhere"}, {"nowhere"}, {}, {}, {}}));
  expectSameDiagram(diagram, before);

  EXPECT_EQ(removeTypes(diagram, TypesRemovalSpecification({"round"}, {})), (TypesRemovalEffect{{"round"}, {}, {}, {}, {}}));
  EXPECT_EQ(elementTypeOrder(diagram), (std::vector<ElementTypeId>{"box", "note"}));
  EXPECT_EQ(asVector(diagram.allElementIdentifiers()), asVector(before.allElementIdentifiers()));
}

TEST(DiagramTypesInsertionTests, RemovingARelationshipTypeRemovesItsRelationshipsOnly) {
  Diagram diagram = typedDiagram();
  EXPECT_EQ(removeTypes(diagram, TypesRemovalSpecification(RelationshipTypeId("line"))),
            (TypesRemovalEffect{{}, {"line"}, {}, {"s"}, {"ls"}}));
  EXPECT_EQ(relationshipTypeOrder(diagram), (std::vector<RelationshipTypeId>{"arrow"}));
  EXPECT_EQ(asVector(diagram.allElementIdentifiers()), (std::vector<ElementId>{"a", "b", "n"}));
  expectConsistent(diagram);
}

TEST(DiagramTypesInsertionTests, FailingObjectRemovalKeepsTheTypes) {
  Diagram diagram = typedDiagram();
  diagram.data.attachments.mutate().erase(AttachmentId("r.target"));
  const Diagram before = diagram;
  expectThrows([&] { removeTypes(diagram, TypesRemovalSpecification(ElementTypeId("box"))); },
               DiagramError::attachmentMissing("r.target"));
  expectSameDiagram(diagram, before);
}

TEST(DiagramTypesInsertionTests, RemovingInsertedTypesRestoresThePalette) {
  Diagram diagram = typedDiagram();
  const Diagram before = diagram;
  TypesInsertionEffect inserted = insertTypes(
      diagram, TypesInsertionSpecification({elementTypeAt("x", InsertionMode::insertAt(1)), elementTypeAt("y", InsertionMode::append())},
                                           {relationshipTypeAt("z", InsertionMode::insertAt(0))}));
  removeTypes(diagram, TypesRemovalSpecification(inserted.elementTypeIdentifiers, inserted.relationshipTypeIdentifiers));
  expectSameDiagram(diagram, before);
}

TEST(DiagramTypesInsertionTests, OneTypeShorthands) {
  Diagram diagram = typedDiagram();
  EXPECT_EQ(insertElementType(diagram, elementTypeAt("x", InsertionMode::insertAt(0))), (TypesInsertionEffect{{"x"}, {}}));
  EXPECT_EQ(insertRelationshipType(diagram, relationshipTypeAt("z", InsertionMode::append())), (TypesInsertionEffect{{}, {"z"}}));
  expectThrows([&] { insertElementType(diagram, elementTypeAt("x", InsertionMode::append())); },
               DiagramError::elementTypeAlreadyExists("x"));
  EXPECT_EQ(elementTypeOrder(diagram), (std::vector<ElementTypeId>{"x", "box", "round", "note"}));
  EXPECT_EQ(relationshipTypeOrder(diagram), (std::vector<RelationshipTypeId>{"line", "arrow", "z"}));

  EXPECT_EQ(removeElementType(diagram, "note"), (TypesRemovalEffect{{"note"}, {}, {"n"}, {"r"}, {}}));
  EXPECT_EQ(removeRelationshipType(diagram, "z"), (TypesRemovalEffect{{}, {"z"}, {}, {}, {}}));
  EXPECT_EQ(elementTypeOrder(diagram), (std::vector<ElementTypeId>{"x", "box", "round"}));
  expectConsistent(diagram);
}

}  // namespace
}  // namespace plexa_model
