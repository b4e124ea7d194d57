#include "plexa_model/diagram/TypeUsageCounts.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "diagram/DiagramTestBuilder.h"
#include "plexa_model/diagram/DiagramIdentifierSubstitution.h"
#include "plexa_model/diagram/DiagramTypeQueries.h"
#include "plexa_model/format/DiagramRecord.h"
#include "plexa_model/operations/ElementCaptionEdit.h"
#include "plexa_model/operations/ElementSetType.h"
#include "plexa_model/operations/ObjectsGeometryChange.h"
#include "plexa_model/operations/ObjectsInsertion.h"
#include "plexa_model/operations/ObjectsOrderChange.h"
#include "plexa_model/operations/ObjectsRemoval.h"
#include "plexa_model/operations/RelationshipReattachment.h"
#include "plexa_model/operations/RelationshipReversal.h"
#include "plexa_model/operations/RelationshipSetType.h"
#include "plexa_model/operations/SubDiagramExtraction.h"
#include "plexa_model/types/EditedPalette.h"

namespace plexa_model {
namespace {

using namespace diagramtest;

using UsageTable = std::map<std::string, std::size_t>;

const ElementTypeIdentifier& usageTestElementType(std::size_t index) {
  return Palette::universal().elementTypes().at(index).identifier;
}
const RelationshipTypeIdentifier& usageTestRelationshipType(std::size_t index) {
  return Palette::universal().relationshipTypes().at(index).identifier;
}

// The count of each type, from a walk over the objects.
template <class Map>
UsageTable recountedUsage(const Map& objects) {
  UsageTable table;
  for (const auto& [identifier, object] : objects) ++table[object.typeIdentifier.rawIdentifier()];
  return table;
}

template <class TypeIdentifier>
UsageTable keptUsage(const TypeUsageCounts<TypeIdentifier>& usage) {
  UsageTable table;
  for (const auto& [type, count] : usage.counts()) table[type.rawIdentifier()] = count;
  return table;
}

// The kept counts are current and equal a full recount; the palette editor and the used-type
// queries, which read them, agree with the objects.
void expectUsageKept(const Diagram& diagram) {
  ASSERT_TRUE(diagram.data.elementTypeUsageIsCurrent());
  ASSERT_TRUE(diagram.data.relationshipTypeUsageIsCurrent());
  const UsageTable elements = recountedUsage(*diagram.data.elements);
  const UsageTable relationships = recountedUsage(*diagram.data.relationships);
  EXPECT_EQ(keptUsage(diagram.data.elementTypeUsage), elements);
  EXPECT_EQ(keptUsage(diagram.data.relationshipTypeUsage), relationships);

  const EditedPalette edited = diagram.paletteForEditing();
  for (const auto& [identifier, type] : *diagram.data.elementTypes) {
    EXPECT_EQ(edited.elementTypesCollection.existingEntry(identifier).origin.asExisting().inUse,
              elements.contains(identifier.rawIdentifier()))
        << identifier.rawIdentifier();
    EXPECT_EQ(identifiersOfUsedElementTypes(diagram).contains(identifier), elements.contains(identifier.rawIdentifier()));
  }
  for (const auto& [identifier, type] : *diagram.data.relationshipTypes)
    EXPECT_EQ(edited.relationshipTypesCollection.existingEntry(identifier).origin.asExisting().inUse,
              relationships.contains(identifier.rawIdentifier()))
        << identifier.rawIdentifier();
}

ElementGeometry usageTestGeometry(std::int64_t x, std::int64_t y) {
  return ElementGeometry(GridRect(x, y, 6, 4), SubGridSize(2, 1));
}

ElementInsertionSpecification usageTestElement(const char* identifier, std::int64_t x, std::int64_t y) {
  return ElementInsertionSpecification(ElementId(identifier), usageTestElementType(0), ElementCaption(identifier),
                                       usageTestGeometry(x, y), InsertionMode::append());
}

// From the right edge of `from` to the left edge of `to`, both at (x, 0) in a row.
RelationshipInsertionSpecification usageTestRelationship(const std::string& identifier, const char* from,
                                                         std::int64_t fromX, const char* to, std::int64_t toX,
                                                         const RelationshipTypeIdentifier& type) {
  const ElementGeometry source = usageTestGeometry(fromX, 0);
  const ElementGeometry target = usageTestGeometry(toX, 0);
  return RelationshipInsertionSpecification(
      RelationshipId(identifier), type,
      AttachmentSpecification(AttachmentId(identifier + ".source"), ElementId(from), fixedAt(GridRectEdge::right)),
      AttachmentSpecification(AttachmentId(identifier + ".target"), ElementId(to), fixedAt(GridRectEdge::left)),
      RelationshipGeometry(source.portForAnchor(ElementAnchor(GridRectEdge::right), GridRectEdgeDirection::outwards),
                           target.portForAnchor(ElementAnchor(GridRectEdge::left), GridRectEdgeDirection::outwards)),
      InsertionMode::append());
}

RelationshipLabelInsertionSpecification usageTestLabel(const char* identifier, const char* relationship,
                                                       std::int64_t x) {
  return RelationshipLabelInsertionSpecification(
      LabelId(identifier), RelationshipId(relationship), RelationshipLabelPosition::body,
      RelationshipLabelGeometry(SubGridPoint(x, 4), GridSize(2, 1)), RelationshipLabelCaption(identifier),
      RelationshipLabelAdjustmentState::default_, InsertionMode::append());
}

// A row a, b, c, d joined by r (a to b, label l) and s (b to c), and z alone below, every object
// of the first type of its kind; loaded from its record as a document is.
Diagram loadedUsageTestDiagram() {
  ObjectsInsertionSpecification insertion;
  insertion.elementSpecifications = {usageTestElement("a", 0, 0), usageTestElement("b", 12, 0),
                                     usageTestElement("c", 24, 0), usageTestElement("d", 36, 0),
                                     usageTestElement("z", 0, 20)};
  insertion.relationshipSpecifications = {usageTestRelationship("r", "a", 0, "b", 12, usageTestRelationshipType(0)),
                                          usageTestRelationship("s", "b", 12, "c", 24, usageTestRelationshipType(0))};
  insertion.relationshipLabelSpecifications = {usageTestLabel("l", "r", 18)};
  Diagram built(Palette::universal());
  insertObjects(built, insertion);
  return records::fromRecord<Diagram>(records::makeRecord(built));
}

// n of the third element type right of d, joined from d by q (second relationship type, label m).
ObjectsInsertionSpecification usageTestInsertion() {
  ObjectsInsertionSpecification insertion;
  ElementInsertionSpecification element = usageTestElement("n", 48, 0);
  element.typeIdentifier = usageTestElementType(2);
  insertion.elementSpecifications = {element};
  insertion.relationshipSpecifications = {usageTestRelationship("q", "d", 36, "n", 48, usageTestRelationshipType(1))};
  insertion.relationshipLabelSpecifications = {usageTestLabel("m", "q", 90)};
  return insertion;
}

struct UsageEdit {
  std::string name;
  std::function<void(Diagram&)> apply;
};

// One document's life: every kind of edit, its reverts as undo makes them, and loads. Each step
// starts from the diagram the steps before it left.
std::vector<UsageEdit> usageEdits() {
  return {
      {"insert an element, a relationship and a label", [](Diagram& d) { insertObjects(d, usageTestInsertion()); }},
      {"undo the insertion",
       [](Diagram& d) { removeObjects(d, computeObjectsRemovalSpecification(usageTestInsertion())); }},
      {"redo the insertion", [](Diagram& d) { insertObjects(d, usageTestInsertion()); }},
      {"retype elements, one to the type it has",
       [](Diagram& d) {
         assignElementTypes(d, {{ElementId("a"), usageTestElementType(1)},
                                {ElementId("b"), usageTestElementType(1)},
                                {ElementId("n"), usageTestElementType(2)}});
       }},
      {"retype relationships",
       [](Diagram& d) {
         assignRelationshipTypes(d, {{RelationshipId("r"), usageTestRelationshipType(2)},
                                     {RelationshipId("q"), usageTestRelationshipType(2)}});
       }},
      {"a refused retype and a refused insertion change nothing",
       [](Diagram& d) {
         EXPECT_THROW(assignElementTypes(d, {{ElementId("a"), usageTestElementType(0)}, {ElementId("gone"), usageTestElementType(0)}}),
                      DiagramError);
         EXPECT_THROW(insertObjects(d, usageTestInsertion()), DiagramError);
         EXPECT_EQ(d.loadElement(ElementId("a")).typeIdentifier, usageTestElementType(1));
       }},
      {"move and bring to front",
       [](Diagram& d) {
         applyGeometryChange(
             d, ObjectsGeometryChange({{ElementId("z"), usageTestGeometry(0, 30)}},
                                      {{RelationshipId("s"), d.loadRelationship(RelationshipId("s")).geometry}}, {}));
         applyOrderChange(d, makeBringToFrontOrderChange(d, {ElementId("a")}, {}, {}));
       }},
      {"caption, reversal, attachment bookkeeping",
       [](Diagram& d) {
         setCaption(d, ElementCaption("renamed"), ElementId("c"));
         reverseRelationships(d, RelationshipsReversalOperationSpecification::forward({{RelationshipId("r")}}));
         removeAttachmentIdentifier(d, AttachmentId("s.target"), ElementId("c"));
         insertAttachmentIdentifier(d, AttachmentId("s.target"), ElementId("c"));
         reverseRelationships(d, RelationshipsReversalOperationSpecification::backward({{RelationshipId("r")}}));
       }},
      {"remove an element with its relationships and labels",
       [](Diagram& d) { removeObjects(d, ObjectsRemovalSpecification{{ElementId("b")}, {}, {}}); }},
      {"undo the retype of what is left", [](Diagram& d) { assignElementTypes(d, {{ElementId("a"), usageTestElementType(0)}}); }},
      {"load the document again", [](Diagram& d) { d = records::fromRecord<Diagram>(records::makeRecord(d)); }},
      {"substitute the identifiers",
       [](Diagram& d) {
         d = substitutingObjectIdentifiers(d, ObjectIdentifierSubstitutor([](const std::string& raw) { return raw + "'"; }));
       }},
      {"extract a sub-diagram",
       [](Diagram& d) {
         d = subDiagram(d, SubDiagramSelection{{ElementId("n'"), ElementId("d'")}, {RelationshipId("q'")}},
                        SubDiagramTypesInclusionRule::all);
       }},
      {"remove every object", [](Diagram& d) {
         removeObjects(d, ObjectsRemovalSpecification{{ElementId("n'"), ElementId("d'")}, {}, {}});
         EXPECT_TRUE(d.data.elementTypeUsage.counts().empty());
         EXPECT_TRUE(d.data.relationshipTypeUsage.counts().empty());
       }},
  };
}

TEST(TypeUsageCounts, KeptThroughEveryEditRevertAndLoadEqualAFullRecount) {
  Diagram diagram = loadedUsageTestDiagram();
  expectUsageKept(diagram);
  for (const UsageEdit& edit : usageEdits()) {
    SCOPED_TRACE(edit.name);
    edit.apply(diagram);
    expectUsageKept(diagram);
  }
}

TEST(TypeUsageCounts, UndoingAnEditRestoresTheCountsExactly) {
  Diagram diagram = loadedUsageTestDiagram();
  const UsageTable elementsBefore = keptUsage(diagram.data.elementTypeUsage);
  const UsageTable relationshipsBefore = keptUsage(diagram.data.relationshipTypeUsage);

  const ObjectsRemovalSpecification removal{{ElementId("a"), ElementId("b")}, {}, {}};
  const ObjectsInsertionSpecification reinsertion = computeObjectsInsertionSpecification(diagram, removal);
  removeObjects(diagram, removal);
  EXPECT_EQ(keptUsage(diagram.data.elementTypeUsage), (UsageTable{{usageTestElementType(0).rawIdentifier(), 3}}));
  // Both relationships hung on the removed elements: no entry is left at zero.
  EXPECT_TRUE(diagram.data.relationshipTypeUsage.counts().empty());
  insertObjects(diagram, reinsertion);

  EXPECT_EQ(keptUsage(diagram.data.elementTypeUsage), elementsBefore);
  EXPECT_EQ(keptUsage(diagram.data.relationshipTypeUsage), relationshipsBefore);
  expectUsageKept(diagram);
}

TEST(TypeUsageCounts, ACopyKeepsItsOwnCountsAndSharesThemUntilAnEdit) {
  const Diagram original = loadedUsageTestDiagram();
  Diagram copy = original;
  EXPECT_TRUE(copy.data.elementTypeUsage.counts().sharesNodesWith(original.data.elementTypeUsage.counts()));

  assignElementTypes(copy, {{ElementId("a"), usageTestElementType(3)}});

  EXPECT_EQ(copy.data.elementTypeUsage.count(usageTestElementType(3)), 1u);
  EXPECT_EQ(copy.data.elementTypeUsage.count(usageTestElementType(0)), 4u);
  EXPECT_EQ(original.data.elementTypeUsage.count(usageTestElementType(3)), 0u);
  EXPECT_EQ(original.data.elementTypeUsage.count(usageTestElementType(0)), 5u);
  expectUsageKept(copy);
  expectUsageKept(original);
}

// Writing into the storage directly (as tests set diagrams up) bypasses the counts: they turn
// stale, every reader counts the objects instead, and edits leave them stale until a recount.
TEST(TypeUsageCounts, AChangeBehindTheDiagramsBackMakesReadersCountTheObjects) {
  Diagram diagram = loadedUsageTestDiagram();
  diagram.data.elements.mutate().at(ElementId("a")).typeIdentifier = usageTestElementType(4);
  EXPECT_FALSE(diagram.data.elementTypeUsageIsCurrent());
  EXPECT_TRUE(diagram.data.relationshipTypeUsageIsCurrent());

  const EditedPalette edited = diagram.paletteForEditing();
  EXPECT_TRUE(edited.elementTypesCollection.existingEntry(usageTestElementType(4)).origin.asExisting().inUse);
  EXPECT_TRUE(identifiersOfUsedElementTypes(diagram).contains(usageTestElementType(4)));

  setCaption(diagram, ElementCaption("renamed"), ElementId("b"));
  assignElementTypes(diagram, {{ElementId("b"), usageTestElementType(5)}});
  EXPECT_FALSE(diagram.data.elementTypeUsageIsCurrent());
  EXPECT_TRUE(identifiersOfUsedElementTypes(diagram).contains(usageTestElementType(5)));

  diagram.data.recountTypeUsage();
  expectUsageKept(diagram);

  // Emptied behind its back, the map no longer matches counts that still name types.
  diagram.data.elements.mutate().clear();
  EXPECT_FALSE(diagram.data.elementTypeUsageIsCurrent());
  EXPECT_TRUE(identifiersOfUsedElementTypes(diagram).empty());
}

TEST(TypeUsageCounts, ANewDiagramAndAnEmptyLoadCountNothing) {
  for (const Diagram& diagram : {Diagram(Palette::universal()), records::fromRecord<Diagram>(records::makeRecord(Diagram(Palette::empty())))}) {
    EXPECT_TRUE(diagram.data.elementTypeUsage.counts().empty());
    expectUsageKept(diagram);
  }
}

}  // namespace
}  // namespace plexa_model
