#pragma once

// Document states for the store benchmarks: the strings a document window hands its reducer, and
// a state holding a diagram with every object on the canvas, as after opening it.

#include <cstdint>
#include <memory>
#include <unordered_set>
#include <utility>

#include "plexa_core/store/DocumentState.h"
#include "plexa_core/store/DocumentStateCanvasObjects.h"
#include "plexa_core/store/DocumentStrings.h"
#include "plexa_model/operations/ObjectsInsertion.h"
#include "support/RowDiagrams.h"

namespace plexa_bench {

inline plexa_core::DocumentStrings documentStrings() {
  using namespace plexa_core;
  return DocumentStrings{ObjectStrings{"Untitled Element", "Caption", "Label"}, TypeCellCardStrings::english(),
                         TypeEditorPreviewLabelStrings{"Multiple Types Selected"}};
}

// The state of a document showing `diagram`, each of its objects on the canvas.
inline plexa_core::DocumentState documentStateShowing(plexa_model::Diagram diagram,
                                                      const std::shared_ptr<const vellox::TextMeasurer>& measurer) {
  using namespace plexa_core;
  DocumentState state(DocumentStateConfiguration{CanvasZoomLevelScale::default_(), DynamicColorSet::initial});
  state.diagram = std::move(diagram);
  std::unordered_set<plexa_model::Diagram::ElementIdentifier> elements;
  std::unordered_set<plexa_model::Diagram::RelationshipIdentifier> relationships;
  std::unordered_set<plexa_model::Diagram::RelationshipLabelIdentifier> labels;
  for (const auto& identifier : state.diagram.allElementIdentifiers()) elements.insert(identifier);
  for (const auto& identifier : state.diagram.allRelationshipIdentifiers()) relationships.insert(identifier);
  for (const auto& identifier : state.diagram.allRelationshipLabelIdentifiers()) labels.insert(identifier);
  insertCanvasObjectsForDiagramObjects(state, elements, relationships, labels, documentStrings(), measurer,
                                       vellox::CanvasChangeToken("initial"));
  return state;
}

// `elementCount` elements "e<i>" of the palette's first type in rows of `columns`, 12 units
// apart and 10 rows apart, joined as `addRowRelationships` joins them.
inline plexa_model::Diagram rowDocumentDiagram(std::int64_t elementCount, std::int64_t columns) {
  using namespace plexa_model;
  const Palette& palette = Palette::universal();
  ObjectsInsertionSpecification insertion;
  for (std::int64_t i = 0; i < elementCount; ++i)
    insertion.elementSpecifications.emplace_back(
        Diagram::ElementIdentifier(name("e", i)), palette.elementTypes().front().identifier, ElementCaption("element"),
        ElementGeometry(GridRect((i % columns) * 12, (i / columns) * 10, 6, 4), SubGridSize(2, 1)),
        InsertionMode::append());
  addRowRelationships(insertion, columns, palette);
  Diagram diagram(palette);
  insertObjects(diagram, insertion);
  return diagram;
}

}  // namespace plexa_bench
