#pragma once

// Building large diagrams for the benchmarks: elements in rows, each joined to its right
// neighbour, as a user's process chart often is.

#include <cstdint>
#include <string>

#include "plexa_model/operations/ObjectsInsertion.h"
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

// `elementCount` elements "e<i>" captioned "Element <i>", of the palette's first type, in rows of
// 20 (10 units apart, rows 8 apart), joined as `addRowRelationships` joins them: about 0.95 N
// relationships and half as many labels. The documents the load and save benchmarks open.
inline plexa_model::Diagram numberedRowDiagram(std::int64_t elementCount) {
  using namespace plexa_model;
  constexpr std::int64_t columns = 20;
  const Palette& palette = Palette::universal();
  ObjectsInsertionSpecification insertion;
  for (std::int64_t i = 0; i < elementCount; ++i)
    insertion.elementSpecifications.emplace_back(
        Diagram::ElementIdentifier(name("e", i)), palette.elementTypes().front().identifier,
        ElementCaption(name("Element ", i)),
        ElementGeometry(GridRect((i % columns) * 10, (i / columns) * 8, 6, 4), SubGridSize(2, 1)),
        InsertionMode::append());
  addRowRelationships(insertion, columns, palette);
  Diagram diagram(palette);
  insertObjects(diagram, insertion);
  return diagram;
}

}  // namespace plexa_bench
