#pragma once

// Dragging one end of a relationship to an anchor of the same or another element: the live drag
// shows the re-routed relationship, how its ends meet their elements and where the end's handle
// is; the edit moves the end's attachment (keeping its identifier) and re-routes the relationship.

#include <optional>

#include "plexa_model/diagram/Diagram.h"
#include "plexa_model/diagram/RelationshipEnd.h"
#include "plexa_model/diagram/RelationshipInteractiveTarget.h"
#include "plexa_model/operations/ObjectsGeometryChange.h"
#include "plexa_model/operations/ObjectsInsertionSpecification.h"
#include "plexa_model/operations/ObjectsOrderChange.h"
#include "plexa_model/operations/OperationSpecification.h"
#include "plexa_model/routes/RelationshipHandleTarget.h"
#include "plexa_model/routes/RouteAdjustmentValues.h"

namespace plexa_model {

struct RelationshipReattachmentForwardSpecification {
  Diagram::RelationshipIdentifier relationshipIdentifier;
  RelationshipEnd relationshipEnd;
  RelationshipInteractiveAnchorTarget interactiveAnchorTarget;

  bool operator==(const RelationshipReattachmentForwardSpecification&) const = default;
};

struct RelationshipReattachmentBackwardSpecification {
  Diagram::RelationshipIdentifier relationshipIdentifier;
  // The moved end's attachment as it was.
  AttachmentSpecification attachmentSpecification;
  ObjectsGeometryChange geometryChange;
  ObjectsOrderChange orderChange;
};

using RelationshipReattachmentSpecification =
    OperationSpecification<RelationshipReattachmentForwardSpecification, RelationshipReattachmentBackwardSpecification>;

struct RelationshipReattachmentInteractionBeginEffect {
  Diagram::RelationshipLabelIdentifierSet relationshipLabelIdentifiers;
  RelationshipHandleTarget initialHandleTarget;
  RelationshipEndsToInteractiveAttachmentDescriptors endsToAttachmentDescriptors;
  ObjectsGeometryChange geometryChange;
  ObjectsOrderChange orderChange;
};

struct RelationshipReattachmentInteractionUpdateEffect {
  RelationshipHandleTarget handleTarget;
  // Present only when loops were looked for and at least one was cut out.
  std::optional<RouteEndChangeHighlight> highlight;
  RelationshipEndsToInteractiveAttachmentDescriptors endsToAttachmentDescriptors;
  ObjectsGeometryChange geometryChange;
};

struct RelationshipReattachmentEffect {
  Diagram::RelationshipIdentifier relationshipIdentifier;
  Diagram::AttachmentIdentifier attachmentIdentifier;
  Diagram::RelationshipLabelIdentifierSet relationshipLabelIdentifiers;

  bool operator==(const RelationshipReattachmentEffect&) const = default;
};

// Whether the dragged end's route may run into the inner anchors of its element: not when both
// ends would sit dynamically on the same element. Throws relationshipMissing, attachmentMissing.
bool shouldExtendRouteToInnerAnchors(const Diagram& diagram, const Diagram::RelationshipIdentifier& relationship,
                                     RelationshipEnd reattachedEnd, const RelationshipInteractiveTarget& interactiveTarget);

// Throws relationshipMissing, attachmentMissing, elementMissing, elementTypeMissing.
RelationshipReattachmentInteractionBeginEffect beginRelationshipReattachmentInteraction(
    const Diagram& diagram, const Diagram::RelationshipIdentifier& relationshipIdentifier, RelationshipEnd reattachedEnd);

// The target element is loaded first, so a missing one is reported before anything else.
RelationshipReattachmentInteractionUpdateEffect updateRelationshipReattachmentInteraction(
    const Diagram& diagram, const Diagram::RelationshipIdentifier& relationshipIdentifier, RelationshipEnd reattachedEnd,
    const RelationshipInteractiveTarget& interactiveTarget);

// Whether the drop changes the end's attachment (another element, or another anchor of its own).
// Throws relationshipMissing, attachmentMissing.
bool hasRelationshipReattachmentEffect(const Diagram& diagram, const RelationshipReattachmentForwardSpecification& forward);

// Forward: moves the end's attachment to the target (same identifier, new element and kind),
// re-routes the relationship with its labels and brings it to the front. Backward: puts back the
// attachment, geometries and positions. Everything is checked before the first write, so a
// failure leaves the diagram as it was.
RelationshipReattachmentEffect reattachRelationship(Diagram& diagram,
                                                    const RelationshipReattachmentSpecification& specification);

// Throws relationshipMissing, attachmentMissing.
RelationshipReattachmentBackwardSpecification computeBackwardRelationshipReattachmentSpecification(
    const Diagram& diagram, const RelationshipReattachmentForwardSpecification& forward);

// Take the attachment identifier out of (or put it into) the element's set; removing one that is
// not there, or inserting one that is, changes nothing. Throw elementMissing.
void removeAttachmentIdentifier(Diagram& diagram, const Diagram::AttachmentIdentifier& attachment,
                                const Diagram::ElementIdentifier& fromElementIdentifiedBy);
void insertAttachmentIdentifier(Diagram& diagram, const Diagram::AttachmentIdentifier& attachment,
                                const Diagram::ElementIdentifier& intoElementIdentifiedBy);

}  // namespace plexa_model
