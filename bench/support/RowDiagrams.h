#pragma once

// Building large diagrams for the benchmarks: elements in rows, each joined to its right
// neighbour, as a user's process chart often is.

#include <cstdint>
#include <string>

#include "plexa_model/operations/ObjectsInsertionSpecification.h"
#include "plexa_model/types/Palette.h"

namespace plexa_bench {

inline std::string name(const char* prefix, std::int64_t index) { return prefix + std::to_string(index); }

// Joins each element "e<i>" of the insertion to "e<i+1>" unless it ends a row of `columns`,
// from its right anchor to the other's left one, as relationship "r<i>" of the palette's first
// type; every other relationship gets a label "l<i>" halfway between the two elements.
inline void addRowRelationships(plexa_model::ObjectsInsertionSpecification& insertion, std::int64_t columns,
                                const plexa_model::Palette& palette) {
  using namespace plexa_model;
  const auto count = static_cast<std::int64_t>(insertion.elementSpecifications.size());
  for (std::int64_t i = 0; i + 1 < count; ++i) {
    if ((i + 1) % columns == 0) continue;
    const ElementGeometry& from = insertion.elementSpecifications[static_cast<std::size_t>(i)].geometry;
    const ElementGeometry& to = insertion.elementSpecifications[static_cast<std::size_t>(i + 1)].geometry;
    Diagram::RelationshipIdentifier relationship(name("r", i));
    insertion.relationshipSpecifications.emplace_back(
        relationship, palette.relationshipTypes().front().identifier,
        AttachmentSpecification(Diagram::AttachmentIdentifier(name("s", i)), Diagram::ElementIdentifier(name("e", i)),
                                AttachmentKind::fixed(ElementAnchor(GridRectEdge::right))),
        AttachmentSpecification(Diagram::AttachmentIdentifier(name("t", i)), Diagram::ElementIdentifier(name("e", i + 1)),
                                AttachmentKind::fixed(ElementAnchor(GridRectEdge::left))),
        RelationshipGeometry(from.portForAnchor(ElementAnchor(GridRectEdge::right), GridRectEdgeDirection::outwards),
                             to.portForAnchor(ElementAnchor(GridRectEdge::left), GridRectEdgeDirection::outwards)),
        InsertionMode::append());
    if (i % 2 == 0)
      insertion.relationshipLabelSpecifications.emplace_back(
          Diagram::RelationshipLabelIdentifier(name("l", i)), relationship, RelationshipLabelPosition::body,
          RelationshipLabelGeometry(SubGridPoint(from.frame.maxX().value + to.frame.minX().value, from.frame.minY().value * 2 + 4),
                                    GridSize(2, 1)),
          RelationshipLabelCaption("label"), RelationshipLabelAdjustmentState::default_, InsertionMode::append());
  }
}

}  // namespace plexa_bench
