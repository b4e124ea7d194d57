#pragma once

#include <unordered_map>

#include "plexa_model/diagram/Diagram.h"
#include "plexa_model/diagram/DiagramMutableData.h"
#include "plexa_model/diagram/RelationshipEnd.h"

namespace plexa_model {

// The ends of relationships whose routes do not meet their elements there.
using DetachedRouteEnds = std::unordered_map<Diagram::RelationshipIdentifier, RelationshipEndSet>;

// Throws records::RecordDecodingError (custom, a fixed sentence and the offending identifier)
// for the first inconsistency of freshly read data: a reference that does not resolve or is not
// returned by the object it names, a route that does not meet its element, a negative size, a
// coordinate or size beyond diagramRecordCoordinateLimit. Linear in the number of objects.
//
// With `detachedRouteEnds`, a route end that does not meet its element is collected there instead
// of refused; everything else is checked as before, so the collected routes can be computed with.
void validateDiagramData(const DiagramMutableData& data, DetachedRouteEnds* detachedRouteEnds = nullptr);

}  // namespace plexa_model
