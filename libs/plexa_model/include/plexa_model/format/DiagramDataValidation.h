#pragma once

#include "plexa_model/diagram/DiagramMutableData.h"

namespace plexa_model {

// Throws records::RecordDecodingError (custom, a fixed sentence and the offending identifier)
// for the first inconsistency of freshly read data: a reference that does not resolve or is not
// returned by the object it names, a route that does not meet its element, a negative size, a
// coordinate or size beyond diagramRecordCoordinateLimit. Linear in the number of objects.
void validateDiagramData(const DiagramMutableData& data);

}  // namespace plexa_model
