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

  // The geometry change with the end descriptors the diagram computes for it (the given ones
  // taking precedence) and the connection point of each label it moves. Passes on the model's
  // errors for missing objects.
  static InteractiveGeometry make(
      plexa_model::ObjectsGeometryChange geometryChange,
      const std::unordered_map<plexa_model::RelationshipEndPointer,
                               plexa_model::RelationshipEndInteractiveAttachmentDescriptor>&
          relationshipEndPointersToAttachmentDescriptors,
      const plexa_model::Diagram& diagram);
  static const InteractiveGeometry& empty();

  const plexa_model::ObjectsGeometryChange::ElementGeometries& elementIdentifiersToGeometries() const {
    return geometryChange.elementIdentifiersToGeometries();
  }
  const plexa_model::ObjectsGeometryChange::RelationshipGeometries& relationshipIdentifiersToGeometries() const {
    return geometryChange.relationshipIdentifiersToGeometries();
  }
  const plexa_model::ObjectsGeometryChange::RelationshipLabelGeometries& relationshipLabelIdentifiersToGeometries()
      const {
    return geometryChange.relationshipLabelIdentifiersToGeometries();
  }
};

}  // namespace plexa_core
