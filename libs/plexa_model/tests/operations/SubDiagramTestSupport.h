#pragma once

#include <string>
#include <vector>

#include "format/FormatTestSupport.h"
#include "operations/OperationsTestSupport.h"

namespace plexa_model::operationstest {

// The format tests' small consistent diagram, grown by a second relationship type and a loop:
//
//   elements c (type et2), a, b (et1) in this order; relationship types rt1, rt2
//   r1: a -> b (rt1), with the label l1       r2: c -> a (rt2)       r3: b -> b (rt1)
inline DiagramParts subDiagramSourceParts() {
  DiagramParts parts = DiagramParts::sample();
  parts.relationshipTypes.emplace_back(
      "rt2", "Other", RelationshipTypeAttributes{RelationshipLineStyle::dashed, RelationshipHeadKind::none,
                                                 RelationshipHeadKind::arrowFilled, RelationshipLabelStyle::default_});
  parts.relationships[1].typeIdentifier = "rt2";
  // Leaves b's top upwards, round to the right and back in through its right edge.
  parts.relationships.emplace_back(
      "r3", "rt1", "r3s", "r3t",
      RelationshipGeometry(routetest::routeThrough(
          {GridPoint(12, 4), GridPoint(12, 2), GridPoint(16, 2), GridPoint(16, 5), GridPoint(14, 5)},
          RouteSourceTargetOrdering::same)),
      RelationshipLabelIdentifiersByPosition{});
  parts.attachments.emplace_back("r3s", "r3", "b", AttachmentKind::fixed(ElementAnchor(GridRectEdge::top)));
  parts.attachments.emplace_back("r3t", "r3", "b", AttachmentKind::dynamic());
  parts.elements[2].attachmentIdentifiers.insert({"r3s", "r3t"});
  return parts;
}

inline Diagram subDiagramSource() { return subDiagramSourceParts().assembled(); }

template <class Map>
std::vector<std::string> keysInOrder(const CopyOnWrite<Map>& map) {
  return rawKeys(*map);
}

// A substitutor that gives every object identifier the same new text, so tests can name them.
inline ObjectIdentifierSubstitutor prefixing(const std::string& prefix) {
  return ObjectIdentifierSubstitutor([prefix](const std::string& raw) { return prefix + raw; });
}

}  // namespace plexa_model::operationstest
