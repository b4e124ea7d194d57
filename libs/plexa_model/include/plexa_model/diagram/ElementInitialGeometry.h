#pragma once

#include "plexa_model/diagram/Diagram.h"
#include "plexa_model/diagram/ElementGeometry.h"
#include "plexa_model/diagram/ElementRelativeGeometryComputation.h"
#include "plexa_model/grid/GridRectEdge.h"

namespace plexa_model {

// The shape's default geometry centred on the point; no caption is considered.
ElementGeometry computeDefaultElementGeometry(ElementShape shape, GridPoint center);
// The shape's default geometry with the middle of the edge on the point, lying on the far side
// of that edge.
ElementGeometry computeDefaultElementGeometry(ElementShape shape, GridPoint middlePoint, GridRectEdge atEdge);
// The smallest geometry of the shape that fits the caption, centred on the point.
ElementGeometry computeInitialElementGeometry(const ElementTypeAttributes& typeAttributes, GridPoint center,
                                              const ElementCaption& caption, ElementGeometryProbing& geometryProber);
// Keeps the frame; the caption area is made as low as the placeholder allows, never below one
// unit. A frame the rule does not allow gets no caption inset.
ElementGeometry computePlaceholderElementGeometry(const GridRect& frame, const std::string& string,
                                                  const ElementTypeAttributes& typeAttributes,
                                                  ElementGeometryProbing& geometryProber);

// For a type of the diagram. Throws elementTypeMissing.
ElementGeometry computeInitialElementGeometry(const Diagram& diagram, const toolwerk::IdentifierOf<ElementType>& type,
                                              GridPoint center, const ElementCaption& caption,
                                              ElementGeometryProbing& geometryProber);

// Where an inserted element goes so that it does not hide the topmost element already at the
// point: one unit right and below that element's centre, cascading over elements stacked there.
GridPoint computeCenterForElementInsertion(const Diagram& diagram, GridPoint proposedCenter);
GridPoint computeCenterForElementInsertion(const Diagram& diagram, const GridRect& centeredInRect);

}  // namespace plexa_model
