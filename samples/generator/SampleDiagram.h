#pragma once

// The sample document's diagram: a small order-handling flowchart on the flowchart preset,
// with each kind of object the editor draws (elements of most flowchart types, flows, a note
// link, labels on the decision's two ways out).

#include <string>

#include "plexa_model/diagram/Diagram.h"
#include "plexa_model/operations/ObjectsInsertion.h"
#include "plexa_model/operations/ObjectsInsertionSpecification.h"
#include "plexa_model/types/Palette.h"

namespace plexa_samples {

inline plexa_model::FlowchartTypeTitles sampleFlowchartTitles() {
  return {{"Start", "End", "Process", "Decision", "Subprocess", "Input/Output", "Note"}, {"Flow", "Note Link"}};
}

inline plexa_model::Diagram makeSampleDiagram() {
  using namespace plexa_model;
  const Palette palette = Palette::flowchart(sampleFlowchartTitles());
  // The preset's order: process, decision, subprocess, input/output, start, end, note; flow,
  // note link.
  const auto elementType = [&](std::size_t index) { return palette.elementTypes().at(index).identifier; };
  const auto relationshipType = [&](std::size_t index) { return palette.relationshipTypes().at(index).identifier; };

  ObjectsInsertionSpecification insertion;
  const auto addElement = [&](const char* identifier, std::size_t type, const char* caption, GridRect frame) {
    insertion.elementSpecifications.emplace_back(Diagram::ElementIdentifier(identifier), elementType(type),
                                                 ElementCaption(caption), ElementGeometry(frame, SubGridSize(2, 1)),
                                                 InsertionMode::append());
  };
  addElement("start", 4, "Order received", GridRect(0, 0, 8, 3));
  addElement("read", 3, "Read the order", GridRect(0, 6, 8, 3));
  addElement("check", 1, "In stock?", GridRect(0, 12, 8, 4));
  addElement("ship", 0, "Pack and ship", GridRect(0, 19, 8, 3));
  addElement("end", 5, "Done", GridRect(0, 25, 8, 3));
  addElement("reorder", 2, "Reorder stock", GridRect(14, 12, 10, 4));
  addElement("note", 6, "Orders come by mail and by phone.", GridRect(14, 0, 10, 4));

  const auto frameOf = [&](const char* identifier) -> const ElementGeometry& {
    for (const ElementInsertionSpecification& element : insertion.elementSpecifications)
      if (element.identifier == Diagram::ElementIdentifier(identifier)) return element.geometry;
    return insertion.elementSpecifications.front().geometry;
  };
  const auto addRelationship = [&](const char* identifier, std::size_t type, const char* from, GridRectEdge fromEdge,
                                   const char* to, GridRectEdge toEdge) {
    const std::string name(identifier);
    insertion.relationshipSpecifications.emplace_back(
        Diagram::RelationshipIdentifier(name), relationshipType(type),
        AttachmentSpecification(Diagram::AttachmentIdentifier(name + "-source"), Diagram::ElementIdentifier(from),
                                AttachmentKind::fixed(ElementAnchor(fromEdge))),
        AttachmentSpecification(Diagram::AttachmentIdentifier(name + "-target"), Diagram::ElementIdentifier(to),
                                AttachmentKind::fixed(ElementAnchor(toEdge))),
        RelationshipGeometry(frameOf(from).portForAnchor(ElementAnchor(fromEdge), GridRectEdgeDirection::outwards),
                             frameOf(to).portForAnchor(ElementAnchor(toEdge), GridRectEdgeDirection::outwards)),
        InsertionMode::append());
  };
  addRelationship("start-read", 0, "start", GridRectEdge::bottom, "read", GridRectEdge::top);
  addRelationship("read-check", 0, "read", GridRectEdge::bottom, "check", GridRectEdge::top);
  addRelationship("check-ship", 0, "check", GridRectEdge::bottom, "ship", GridRectEdge::top);
  addRelationship("ship-end", 0, "ship", GridRectEdge::bottom, "end", GridRectEdge::top);
  addRelationship("check-reorder", 0, "check", GridRectEdge::right, "reorder", GridRectEdge::left);
  addRelationship("note-start", 1, "note", GridRectEdge::left, "start", GridRectEdge::right);

  // Centres in half grid units, halfway along each way out of the decision.
  const auto addLabel = [&](const char* identifier, const char* relationship, SubGridPoint center, const char* caption) {
    insertion.relationshipLabelSpecifications.emplace_back(
        Diagram::RelationshipLabelIdentifier(identifier), Diagram::RelationshipIdentifier(relationship),
        RelationshipLabelPosition::body, RelationshipLabelGeometry(center, GridSize(2, 1)), RelationshipLabelCaption(caption),
        RelationshipLabelAdjustmentState::default_, InsertionMode::append());
  };
  addLabel("yes", "check-ship", SubGridPoint(8, 35), "Yes");
  addLabel("no", "check-reorder", SubGridPoint(22, 28), "No");

  Diagram diagram(palette);
  insertObjects(diagram, insertion);
  return diagram;
}

}  // namespace plexa_samples
