#pragma once

#include <string>
#include <vector>

#include "plexa_model/diagram/Diagram.h"
#include "plexa_model/format/DiagramRecord.h"
#include "records/decoding/RecordRepresentable.h"

namespace plexa_model {

// The parts of a small diagram, kept apart so a test can damage one before assembling it:
//
//   c (0,10 4x2)   a (0,0 4x2) --r1--> b (10,4 4x2)   r1 fixed at a's right edge, dynamic at b's
//        \__________r2 (up)__________/                top; r2 from c's top anchor up into a's
//                                                     bottom, dynamic; r1 has the label l1.
struct DiagramParts {
  std::vector<ElementType> elementTypes;
  std::vector<RelationshipType> relationshipTypes;
  std::vector<Element> elements;
  std::vector<Relationship> relationships;
  std::vector<Attachment> attachments;
  std::vector<RelationshipLabel> relationshipLabels;

  static DiagramParts sample() {
    using Edge = GridRectEdge;
    DiagramParts parts;
    parts.elementTypes = {ElementType("et1", "Box", ElementTypeAttributes::default_),
                          ElementType("et2", std::nullopt,
                                      ElementTypeAttributes{ElementShape::pill, ElementColorScheme::color2,
                                                            ElementCaptionStyle::default_})};
    parts.relationshipTypes = {RelationshipType("rt1", "Flow", RelationshipTypeAttributes::default_)};
    parts.elements.emplace_back("c", "et2", Element::AttachmentIdentifierSet{"r2s"},
                                ElementGeometry(GridRect(0, 10, 4, 2), SubGridSize(1, 1)), ElementCaption("Third"));
    parts.elements.emplace_back("a", "et1", Element::AttachmentIdentifierSet{"r1s", "r2t"},
                                ElementGeometry(GridRect(0, 0, 4, 2), SubGridSize(2, 1)), ElementCaption("Start"));
    parts.elements.emplace_back("b", "et1", Element::AttachmentIdentifierSet{"r1t"},
                                ElementGeometry(GridRect(10, 4, 4, 2), SubGridSize(2, 1)), ElementCaption(""));
    RouteData r1Route{{GridPoint(4, 1), GridDirection::left},
                      {GridPoint(12, 4), GridDirection::down},
                      {RouteMidPoint{GridPoint(12, 1), GridDirectionChange::rightDown}},
                      RouteSourceTargetOrdering::sourceAboveTarget,
                      RouteAdjustmentState::adjusted};
    RouteData r2Route{{GridPoint(2, 10), GridDirection::down},
                      {GridPoint(2, 2), GridDirection::up},
                      {},
                      RouteSourceTargetOrdering::same,
                      RouteAdjustmentState::default_};
    parts.relationships.emplace_back("r1", "rt1", "r1s", "r1t", RelationshipGeometry(Route(r1Route)),
                                     RelationshipLabelIdentifiersByPosition{{RelationshipLabelPosition::body, "l1"}});
    parts.relationships.emplace_back("r2", "rt1", "r2s", "r2t", RelationshipGeometry(Route(r2Route)),
                                     RelationshipLabelIdentifiersByPosition{});
    parts.attachments.emplace_back("r1s", "r1", "a", AttachmentKind::fixed(ElementAnchor(Edge::right)));
    parts.attachments.emplace_back("r1t", "r1", "b", AttachmentKind::dynamic());
    parts.attachments.emplace_back("r2s", "r2", "c", AttachmentKind::fixed(ElementAnchor(Edge::top)));
    parts.attachments.emplace_back("r2t", "r2", "a", AttachmentKind::dynamic());
    parts.relationshipLabels.emplace_back("l1", "r1", RelationshipLabelGeometry(SubGridPoint(16, 2), GridSize(2, 1)),
                                          RelationshipLabelCaption("yes"), RelationshipLabelAdjustmentState::adjusted);
    return parts;
  }

  // Each collection stored in the given order; attachments inserted in reverse when asked, which
  // changes the hash map's history but not the diagram.
  DiagramMutableData data(bool attachmentsReversed = false) const {
    DiagramMutableData data;
    for (const ElementType& type : elementTypes) data.elementTypes.mutate().insert_or_assign(type.identifier, type);
    for (const RelationshipType& type : relationshipTypes)
      data.relationshipTypes.mutate().insert_or_assign(type.identifier, type);
    for (const Element& element : elements) data.elements.mutate().insert_or_assign(element.identifier, element);
    for (const Relationship& relationship : relationships)
      data.relationships.mutate().insert_or_assign(relationship.identifier, relationship);
    auto& attachmentMap = data.attachments.mutate();
    if (attachmentsReversed)
      for (auto it = attachments.rbegin(); it != attachments.rend(); ++it) attachmentMap.insert_or_assign(it->identifier, *it);
    else
      for (const Attachment& attachment : attachments) attachmentMap.insert_or_assign(attachment.identifier, attachment);
    for (const RelationshipLabel& label : relationshipLabels)
      data.relationshipLabels.mutate().insert_or_assign(label.identifier, label);
    return data;
  }

  // A consistent diagram of valid parts, frames included.
  Diagram assembled(bool attachmentsReversed = false) const {
    Diagram diagram(Palette({}, {}));
    diagram.data = data(attachmentsReversed);
    diagram.updateObjectFrames(diagram.allElements(), diagram.allRelationships(), diagram.allRelationshipLabels());
    return diagram;
  }

  // The diagram record of the parts as they stand, valid or not: writing checks nothing and
  // computes no frame.
  records::Record record() const { return records::makeRecord(data()); }
};

// The records of a map's values in its order: objects have no equality, their records compare
// every stored field.
template <class Map>
std::vector<records::Record> valueRecords(const Map& map) {
  std::vector<records::Record> result;
  for (const auto& entry : map) result.push_back(records::makeRecord(entry.second));
  return result;
}

template <class Map>
std::vector<std::string> rawKeys(const Map& map) {
  std::vector<std::string> result;
  for (const auto& entry : map) result.push_back(entry.first.rawIdentifier());
  return result;
}

// Field by field, in each ordered collection's order; attachments by identifier. Objects other
// than elements are compared through their records, which hold every stored field.
inline void expectSameDiagrams(const Diagram& actual, const Diagram& expected) {
  EXPECT_EQ(valueRecords(*actual.data.elementTypes), valueRecords(*expected.data.elementTypes));
  EXPECT_EQ(valueRecords(*actual.data.relationshipTypes), valueRecords(*expected.data.relationshipTypes));
  // An element's attachment identifiers are a set: compared as one, not in written order.
  ASSERT_EQ(rawKeys(*actual.data.elements), rawKeys(*expected.data.elements));
  for (const auto& [identifier, element] : *expected.data.elements) {
    const Element& read = actual.data.elements->at(identifier);
    EXPECT_EQ(read.identifier, element.identifier);
    EXPECT_EQ(read.typeIdentifier, element.typeIdentifier);
    EXPECT_EQ(read.attachmentIdentifiers, element.attachmentIdentifiers);
    EXPECT_EQ(read.geometry, element.geometry);
    EXPECT_EQ(read.caption.string, element.caption.string);
  }
  EXPECT_EQ(valueRecords(*actual.data.relationships), valueRecords(*expected.data.relationships));
  EXPECT_EQ(valueRecords(*actual.data.relationshipLabels), valueRecords(*expected.data.relationshipLabels));
  ASSERT_EQ(actual.data.attachments->size(), expected.data.attachments->size());
  for (const auto& [identifier, attachment] : *expected.data.attachments) {
    ASSERT_TRUE(actual.data.attachments->contains(identifier)) << identifier.rawIdentifier();
    EXPECT_EQ(actual.data.attachments->at(identifier).makeRecord(), attachment.makeRecord());
  }
  EXPECT_EQ(actual.boundingRect(), expected.boundingRect());
}

}  // namespace plexa_model
