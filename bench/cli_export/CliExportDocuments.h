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
