#pragma once

#include <cstdint>
#include <string>

#include "plexa_model/diagram/Diagram.h"
#include "plexa_model/operations/ObjectsInsertion.h"
#include "plexa_model/types/Palette.h"

namespace plexa_core::sub_diagram_preview_test {

// Elements "e0", "e1", "e2" in a row 8 units apart, each of its own type of the universal
// palette, captioned "Element <i>" except "e1", whose caption is empty; relationship "r<i>" joins
// "e<i>" to the next from its right edge to the other's left, each of its own type; "r0" has the
// label "l0" above its middle, "r1" none.
inline plexa_model::Diagram subDiagramPreviewTestDiagram() {
  using namespace plexa_model;
  const Palette& palette = Palette::universal();
  Diagram diagram(palette);
  ObjectsInsertionSpecification insertion;
  for (std::int64_t index = 0; index < 3; ++index)
    insertion.elementSpecifications.emplace_back(
        Diagram::ElementIdentifier("e" + std::to_string(index)),
        palette.elementTypes().at(static_cast<std::size_t>(index)).identifier,
        index == 1 ? ElementCaption::empty() : ElementCaption("Element " + std::to_string(index)),
        ElementGeometry(GridRect(index * 8, 0, 6, 4), SubGridSize(2, 1)), InsertionMode::append());
  for (std::size_t index = 0; index < 2; ++index) {
    const ElementGeometry& from = insertion.elementSpecifications[index].geometry;
    const ElementGeometry& to = insertion.elementSpecifications[index + 1].geometry;
    const std::string number = std::to_string(index);
    insertion.relationshipSpecifications.emplace_back(
        Diagram::RelationshipIdentifier("r" + number), palette.relationshipTypes().at(index).identifier,
        AttachmentSpecification(Diagram::AttachmentIdentifier("s" + number), Diagram::ElementIdentifier("e" + number),
                                AttachmentKind::fixed(ElementAnchor(GridRectEdge::right))),
        AttachmentSpecification(Diagram::AttachmentIdentifier("t" + number),
                                Diagram::ElementIdentifier("e" + std::to_string(index + 1)),
                                AttachmentKind::fixed(ElementAnchor(GridRectEdge::left))),
        RelationshipGeometry(from.portForAnchor(ElementAnchor(GridRectEdge::right), GridRectEdgeDirection::outwards),
                             to.portForAnchor(ElementAnchor(GridRectEdge::left), GridRectEdgeDirection::outwards)),
        InsertionMode::append());
  }
  insertion.relationshipLabelSpecifications.emplace_back(
      Diagram::RelationshipLabelIdentifier("l0"), Diagram::RelationshipIdentifier("r0"), RelationshipLabelPosition::body,
      RelationshipLabelGeometry(SubGridPoint(14, -3), GridSize(3, 1)), RelationshipLabelCaption("label"),
      RelationshipLabelAdjustmentState::default_, InsertionMode::append());
  insertObjects(diagram, insertion);
  return diagram;
}

}  // namespace plexa_core::sub_diagram_preview_test
