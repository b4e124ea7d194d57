#pragma once

#include "plexa_model/diagram/Diagram.h"
#include "plexa_model/diagram/ElementGeometry.h"
#include "plexa_model/grid/GridPoint.h"

namespace plexa_model {

// The element and interactive anchor an attachment holds its end at (a dynamic attachment at
// the centre). Throws attachmentMissing.
ElementInteractiveAnchorPointer pointerToInteractiveAnchor(const Diagram& diagram,
                                                           const Diagram::AttachmentIdentifier& attachment);

// Where the anchor lies on the stored element: an edge middle or the frame's centre. Throw
// elementMissing.
GridPoint pointForInteractiveAnchor(const Diagram& diagram, const ElementInteractiveAnchorPointer& pointer);
GridPoint pointForAnchor(const Diagram& diagram, const ElementAnchorPointer& pointer);

}  // namespace plexa_model
