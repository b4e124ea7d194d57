#pragma once

#include <optional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "diagram/DiagramTestBuilder.h"
#include "plexa_model/diagram/Diagram.h"
#include "plexa_model/operations/ObjectsInsertionSpecification.h"
#include "plexa_model/types/ElementType.h"
#include "plexa_model/types/RelationshipType.h"

namespace plexa_model::operationstest {

using namespace diagramtest;

template <class Snapshot>
auto asVector(const Snapshot& snapshot) {
  return std::vector<typename Snapshot::value_type>(snapshot.begin(), snapshot.end());
}

// The union of the frames of the objects the diagram holds now, computed from scratch.
inline std::optional<GridRect> unionOfCurrentFrames(const Diagram& diagram) {
  Diagram rebuilt = diagram;
  rebuilt.objectFramesUnionSet = {};
  rebuilt.updateObjectFrames(rebuilt.allElements(), rebuilt.allRelationships(), rebuilt.allRelationshipLabels());
  return rebuilt.objectFramesUnionSet.unionRect();
}

// Every object, attachment, type and drawing position, and the frame union, field by field.
inline void expectSameDiagram(const Diagram& actual, const Diagram& expected) {
  EXPECT_EQ(actual.data.elementTypes->values_container(), expected.data.elementTypes->values_container());
  EXPECT_EQ(actual.data.relationshipTypes->values_container(), expected.data.relationshipTypes->values_container());
  ASSERT_EQ(asVector(actual.allElementIdentifiers()), asVector(expected.allElementIdentifiers()));
  for (const Element& element : expected.allElements()) expectSameElement(actual.loadElement(element.identifier), element);
  ASSERT_EQ(asVector(actual.allRelationshipIdentifiers()), asVector(expected.allRelationshipIdentifiers()));
  for (const Relationship& relationship : expected.allRelationships())
    expectSameRelationship(actual.loadRelationship(relationship.identifier), relationship);
  ASSERT_EQ(asVector(actual.allRelationshipLabelIdentifiers()), asVector(expected.allRelationshipLabelIdentifiers()));
  for (const RelationshipLabel& label : expected.allRelationshipLabels())
    expectSameRelationshipLabel(actual.loadRelationshipLabel(label.identifier), label);
  ASSERT_EQ(actual.data.attachments->size(), expected.data.attachments->size());
  for (const Attachment& attachment : expected.allAttachments())
    expectSameAttachment(actual.loadAttachment(attachment.identifier), attachment);
  EXPECT_EQ(actual.objectFramesUnionSet.unionRect(), expected.objectFramesUnionSet.unionRect());
}

// The kept union is the union of the frames of the objects present.
inline void expectFrameUnionCurrent(const Diagram& diagram) {
  EXPECT_EQ(diagram.objectFramesUnionSet.unionRect(), unionOfCurrentFrames(diagram));
}

inline int randomBetween(std::mt19937& random, int low, int high) {
  return std::uniform_int_distribution<int>(low, high)(random);
}

inline AttachmentKind randomAttachmentKind(std::mt19937& random) {
  int pick = randomBetween(random, 0, 4);
  if (pick == 4) return AttachmentKind::dynamic();
  return AttachmentKind::fixed(ElementAnchor(static_cast<GridRectEdge>(pick)));
}

inline GridRect randomFrame(std::mt19937& random) {
  return GridRect(randomBetween(random, -30, 30), randomBetween(random, -30, 30), 2 * randomBetween(random, 2, 5),
                  2 * randomBetween(random, 2, 4));
}

inline Route randomRoute(std::mt19937& random) {
  GridPoint from(randomBetween(random, -40, 40), randomBetween(random, -40, 40));
  GridPoint bend(randomBetween(random, -40, 40), from.y);
  if (bend.x == from.x) bend = GridPoint(from.x + 1, from.y);
  GridPoint to(bend.x, randomBetween(random, -40, 40));
  if (to.y == bend.y) return routetest::routeThrough({from, bend});
  return routetest::routeThrough({from, bend, to});
}

inline RelationshipLabelGeometry randomLabelGeometry(std::mt19937& random) {
  return RelationshipLabelGeometry(SubGridPoint(randomBetween(random, -60, 60), randomBetween(random, -60, 60)),
                                   GridSize(randomBetween(random, 2, 6), randomBetween(random, 1, 3)));
}

// Elements "e0", "e1", ..., relationships "r0", ... between random elements (both ends on one
// element now and then), and a label "l<j>" on about half of the relationships.
inline Diagram randomDiagram(std::mt19937& random, int elementCount, int relationshipCount) {
  DiagramBuilder builder;
  for (int i = 0; i < elementCount; ++i) builder.element(ElementId("e" + std::to_string(i)), randomFrame(random));
  for (int j = 0; j < relationshipCount && elementCount > 0; ++j) {
    RelationshipId relationship("r" + std::to_string(j));
    builder.relationship(relationship, ElementId("e" + std::to_string(randomBetween(random, 0, elementCount - 1))),
                         ElementId("e" + std::to_string(randomBetween(random, 0, elementCount - 1))),
                         randomAttachmentKind(random), randomAttachmentKind(random));
    if (randomBetween(random, 0, 1) == 1) {
      RelationshipLabelGeometry geometry = randomLabelGeometry(random);
      builder.label(LabelId("l" + std::to_string(j)), relationship, geometry.center, geometry.size);
    }
  }
  return builder.build();
}

// Each identifier of the snapshot with probability 1/3.
template <class Snapshot>
auto randomSubset(std::mt19937& random, const Snapshot& identifiers) {
  std::unordered_set<typename Snapshot::value_type> subset;
  for (const auto& identifier : identifiers)
    if (randomBetween(random, 0, 2) == 0) subset.insert(identifier);
  return subset;
}

}  // namespace plexa_model::operationstest

namespace plexa_model::operationstest {

// Every link holds in both directions: elements and attachments, attachments and relationships,
// relationships and labels; and the kept frame union is current.
inline void expectConsistent(const Diagram& diagram) {
  for (const Element& element : diagram.allElements())
    for (const AttachmentId& attachment : element.attachmentIdentifiers) {
      ASSERT_TRUE(diagram.containsAttachment(attachment)) << attachment.rawIdentifier();
      EXPECT_EQ(diagram.loadAttachment(attachment).elementIdentifier, element.identifier);
    }
  for (const Attachment& attachment : diagram.allAttachments()) {
    ASSERT_TRUE(diagram.containsElement(attachment.elementIdentifier)) << attachment.identifier.rawIdentifier();
    EXPECT_TRUE(diagram.loadElement(attachment.elementIdentifier).attachmentIdentifiers.contains(attachment.identifier));
    ASSERT_TRUE(diagram.containsRelationship(attachment.relationshipIdentifier)) << attachment.identifier.rawIdentifier();
    EXPECT_TRUE(diagram.loadRelationship(attachment.relationshipIdentifier).relationshipEnd(attachment.identifier));
  }
  for (const Relationship& relationship : diagram.allRelationships()) {
    for (const AttachmentId& attachment : {relationship.sourceAttachmentIdentifier, relationship.targetAttachmentIdentifier}) {
      ASSERT_TRUE(diagram.containsAttachment(attachment)) << attachment.rawIdentifier();
      EXPECT_EQ(diagram.loadAttachment(attachment).relationshipIdentifier, relationship.identifier);
    }
    for (const auto& [position, label] : relationship.labelPositionsToIdentifiers) {
      ASSERT_TRUE(diagram.containsRelationshipLabel(label)) << label.rawIdentifier();
      EXPECT_EQ(diagram.loadRelationshipLabel(label).relationshipIdentifier, relationship.identifier);
    }
  }
  for (const RelationshipLabel& label : diagram.allRelationshipLabels()) {
    ASSERT_TRUE(diagram.containsRelationship(label.relationshipIdentifier)) << label.identifier.rawIdentifier();
    EXPECT_EQ(diagram.loadRelationship(label.relationshipIdentifier).identifierOfLabel(RelationshipLabelPosition::body),
              label.identifier);
  }
  expectFrameUnionCurrent(diagram);
}

}  // namespace plexa_model::operationstest

namespace plexa_model::operationstest {

inline toolwerk::IdentifierOf<ElementType> elementType() { return Palette::universal().elementTypes().front().identifier; }
inline toolwerk::IdentifierOf<RelationshipType> relationshipType() {
  return Palette::universal().relationshipTypes().front().identifier;
}

inline ElementInsertionSpecification elementSpecification(const ElementId& identifier, GridRect frame,
                                                          InsertionMode mode = InsertionMode::append()) {
  return ElementInsertionSpecification(identifier, elementType(), ElementCaption(identifier.rawIdentifier()),
                                       ElementGeometry(frame, SubGridSize(2, 1)), mode);
}

// Its attachments are "<relationship>.source" and "<relationship>.target", both dynamic unless
// kinds are given.
inline RelationshipInsertionSpecification relationshipSpecification(
    const RelationshipId& identifier, const ElementId& source, const ElementId& target,
    InsertionMode mode = InsertionMode::append(), AttachmentKind sourceKind = AttachmentKind::dynamic(),
    AttachmentKind targetKind = AttachmentKind::dynamic()) {
  return RelationshipInsertionSpecification(
      identifier, relationshipType(),
      AttachmentSpecification(AttachmentId(identifier.rawIdentifier() + ".source"), source, sourceKind),
      AttachmentSpecification(AttachmentId(identifier.rawIdentifier() + ".target"), target, targetKind),
      RelationshipGeometry(routetest::routeThrough({GridPoint(0, 0), GridPoint(3, 0)})), mode);
}

inline RelationshipLabelInsertionSpecification labelSpecification(const LabelId& identifier,
                                                                   const RelationshipId& relationship,
                                                                   SubGridPoint center = SubGridPoint(4, 4),
                                                                   InsertionMode mode = InsertionMode::append()) {
  return RelationshipLabelInsertionSpecification(identifier, relationship, RelationshipLabelPosition::body,
                                                 RelationshipLabelGeometry(center, GridSize(2, 1)),
                                                 RelationshipLabelCaption("text"),
                                                 RelationshipLabelAdjustmentState::adjusted, mode);
}

}  // namespace plexa_model::operationstest
