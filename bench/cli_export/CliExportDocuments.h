#pragma once

// The documents the command-line export is measured with: rows of elements joined to their
// right neighbours, a label on every other relationship (about 2.5 objects per element), and a
// very wide one whose thumbnail must not follow its extent.

#include <cstdint>
#include <string>
#include <vector>

#include "plexa_model/diagram/Diagram.h"
#include "plexa_model/format/DocumentSerializer.h"
#include "plexa_model/operations/ObjectsInsertion.h"
#include "plexa_model/operations/ObjectsInsertionSpecification.h"
#include "plexa_model/types/Palette.h"
#include "support/RowDiagrams.h"

namespace cli_export_bench {

inline constexpr std::int64_t rowColumns = 40;

// Element i sits at column i % 40, row i / 40: 6 × 4 grid units, 12 apart across, 10 down.
inline plexa_model::GridRect rowElementFrame(std::int64_t index) {
  return plexa_model::GridRect((index % rowColumns) * 12, (index / rowColumns) * 10, 6, 4);
}

inline plexa_model::Diagram rowDiagram(std::int64_t objectCount) {
  using namespace plexa_model;
  const Palette& palette = Palette::universal();
  const std::int64_t elementCount = objectCount * 2 / 5;
  ObjectsInsertionSpecification insertion;
  for (std::int64_t i = 0; i < elementCount; ++i)
    insertion.elementSpecifications.emplace_back(Diagram::ElementIdentifier(plexa_bench::name("e", i)),
                                                 palette.elementTypes().front().identifier,
                                                 ElementCaption("Step " + std::to_string(i)),
                                                 ElementGeometry(rowElementFrame(i), SubGridSize(2, 1)), InsertionMode::append());
  plexa_bench::addRowRelationships(insertion, rowColumns, palette);
  Diagram diagram(palette);
  insertObjects(diagram, insertion);
  return diagram;
}

// The documents set beside dia's export: `elementCount` captioned elements in a snake of rows of
// 40 (left to right, then right to left), each joined to the next by a relationship with an
// arrowhead and a label "label" at its middle: N elements, N - 1 labelled relationships.
inline plexa_model::Diagram chainDiagram(std::int64_t elementCount) {
  using namespace plexa_model;
  const Palette& palette = Palette::universal();
  const auto column = [](std::int64_t index) {
    const std::int64_t place = index % rowColumns;
    return (index / rowColumns) % 2 == 0 ? place : rowColumns - 1 - place;
  };
  const auto frame = [&](std::int64_t index) { return GridRect(column(index) * 12, (index / rowColumns) * 10, 6, 4); };
  ObjectsInsertionSpecification insertion;
  for (std::int64_t i = 0; i < elementCount; ++i)
    insertion.elementSpecifications.emplace_back(Diagram::ElementIdentifier(plexa_bench::name("e", i)),
                                                 palette.elementTypes().front().identifier,
                                                 ElementCaption("Step " + std::to_string(i)),
                                                 ElementGeometry(frame(i), SubGridSize(2, 1)), InsertionMode::append());
  for (std::int64_t i = 0; i + 1 < elementCount; ++i) {
    const GridRect from = frame(i), to = frame(i + 1);
    // Along a row towards the next column; at a row's end down to the row below.
    GridRectEdge exit = GridRectEdge::bottom, entry = GridRectEdge::top;
    SubGridPoint middle(from.minX().value * 2 + 6, from.maxY().value + to.minY().value);
    if (from.minY() == to.minY()) {
      const bool rightwards = from.minX() < to.minX();
      exit = rightwards ? GridRectEdge::right : GridRectEdge::left;
      entry = rightwards ? GridRectEdge::left : GridRectEdge::right;
      middle = SubGridPoint(rightwards ? from.maxX().value + to.minX().value : to.maxX().value + from.minX().value,
                            from.minY().value * 2 + 4);
    }
    const ElementGeometry& source = insertion.elementSpecifications[static_cast<std::size_t>(i)].geometry;
    const ElementGeometry& target = insertion.elementSpecifications[static_cast<std::size_t>(i + 1)].geometry;
    Diagram::RelationshipIdentifier relationship(plexa_bench::name("r", i));
    insertion.relationshipSpecifications.emplace_back(
        relationship, palette.relationshipTypes().front().identifier,
        AttachmentSpecification(Diagram::AttachmentIdentifier(plexa_bench::name("s", i)),
                                Diagram::ElementIdentifier(plexa_bench::name("e", i)),
                                AttachmentKind::fixed(ElementAnchor(exit))),
        AttachmentSpecification(Diagram::AttachmentIdentifier(plexa_bench::name("t", i)),
                                Diagram::ElementIdentifier(plexa_bench::name("e", i + 1)),
                                AttachmentKind::fixed(ElementAnchor(entry))),
        RelationshipGeometry(source.portForAnchor(ElementAnchor(exit), GridRectEdgeDirection::outwards),
                             target.portForAnchor(ElementAnchor(entry), GridRectEdgeDirection::outwards)),
        InsertionMode::append());
    insertion.relationshipLabelSpecifications.emplace_back(
        Diagram::RelationshipLabelIdentifier(plexa_bench::name("l", i)), relationship, RelationshipLabelPosition::body,
        RelationshipLabelGeometry(middle, GridSize(2, 1)), RelationshipLabelCaption("label"),
        RelationshipLabelAdjustmentState::default_, InsertionMode::append());
  }
  Diagram diagram(palette);
  insertObjects(diagram, insertion);
  return diagram;
}

// Two elements 100,000 grid units apart.
inline plexa_model::Diagram wideDiagram() {
  using namespace plexa_model;
  const Palette& palette = Palette::universal();
  ObjectsInsertionSpecification insertion;
  insertion.elementSpecifications.emplace_back(Diagram::ElementIdentifier("west"), palette.elementTypes().front().identifier,
                                               ElementCaption("West"), ElementGeometry(GridRect(0, 0, 4, 2), SubGridSize(2, 1)),
                                               InsertionMode::append());
  insertion.elementSpecifications.emplace_back(Diagram::ElementIdentifier("east"), palette.elementTypes().front().identifier,
                                               ElementCaption("East"),
                                               ElementGeometry(GridRect(99'996, 0, 4, 2), SubGridSize(2, 1)),
                                               InsertionMode::append());
  Diagram diagram(palette);
  insertObjects(diagram, insertion);
  return diagram;
}

inline std::vector<std::uint8_t> documentBytes(const plexa_model::Diagram& diagram) {
  return plexa_model::DocumentSerializer().serialize(plexa_model::DocumentContent(diagram)).value();
}

}  // namespace cli_export_bench
