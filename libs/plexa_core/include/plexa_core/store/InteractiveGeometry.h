#pragma once

#include <unordered_map>

#include "plexa_model/diagram/RelationshipEnd.h"
#include "plexa_model/diagram/RelationshipEndAnchorAttachmentDescriptor.h"
#include "plexa_model/diagram/RelationshipLabel.h"
#include "plexa_model/grid/GridPoint.h"
#include "plexa_model/operations/ObjectsGeometryChange.h"
#include "plexa_model/operations/ObjectsOrderChange.h"
#include "toolwerk/IdentifierOf.h"

namespace plexa_core {

// The drawing order a running session gives the objects it works on.
struct InteractiveOrdering {
  plexa_model::ObjectsOrderChange orderChange = plexa_model::ObjectsOrderChange({}, {}, {});
};

// How the objects a running session changes are drawn meanwhile; the diagram keeps their model
// values until the session's edit is dispatched.
struct InteractiveGeometry {
  plexa_model::ObjectsGeometryChange geometryChange = plexa_model::ObjectsGeometryChange::empty();
  std::unordered_map<plexa_model::RelationshipEndPointer, plexa_model::RelationshipEndInteractiveAttachmentDescriptor>
      relationshipEndPointersToInteractiveAttachmentDescriptors;
  std::unordered_map<toolwerk::IdentifierOf<plexa_model::RelationshipLabel>, plexa_model::SubGridPoint>
      relationshipLabelIdentifiersToConnectionPoints;
};

}  // namespace plexa_core
