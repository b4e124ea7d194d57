#pragma once

#include "plexa_model/diagram/Diagram.h"
#include "plexa_model/diagram/DiagramGeometryTransformation.h"

namespace plexa_model {

// A copy of the diagram placed where the transformation says: every element, relationship and
// label moved by the one vector the transformation gives for the diagram's bounding rectangle.
// Sizes, caption insets, route shapes, types, identifiers, captions, links and drawing order are
// kept, and the copy's frame union follows the moved frames. The diagram itself is not changed.
// Throws the DiagramError of writing the moved geometries, which the copy's own objects never
// raise.
Diagram transformingGeometry(const Diagram& diagram, const DiagramGeometryTransformation& transformation);

}  // namespace plexa_model
