#pragma once

// Reshaping a relationship's route by dragging one of its mid points or segments: the live drag
// shows the new route with its labels and highlight; the edit stores them and brings the
// relationship to the front.

#include <unordered_set>
#include <utility>

#include "plexa_model/diagram/Diagram.h"
#include "plexa_model/diagram/RelationshipGeometry.h"
#include "plexa_model/operations/ObjectsGeometryChange.h"
#include "plexa_model/operations/ObjectsOrderChange.h"
#include "plexa_model/operations/OperationSpecification.h"
#include "plexa_model/routes/RelationshipHandleTarget.h"
#include "plexa_model/routes/RouteAdjustmentValues.h"
#include "plexa_model/routes/RouteDragAdjustmentResult.h"

namespace plexa_model {

// Holds no geometry: doing and redoing recompute the route from the diagram as it then is.
struct RelationshipRouteDragAdjustmentForwardSpecification {
  Diagram::RelationshipIdentifier relationshipIdentifier;
  RouteDragAdjustment dragAdjustment;
  RouteDragAdjustmentOptions dragAdjustmentOptions;

  bool operator==(const RelationshipRouteDragAdjustmentForwardSpecification&) const = default;
};

struct RelationshipRouteDragAdjustmentBackwardSpecification {
  Diagram::RelationshipIdentifier relationshipIdentifier;
  ObjectsGeometryChange geometryChange;
  ObjectsOrderChange orderChange;
};

using RelationshipRouteDragAdjustmentSpecification =
    OperationSpecification<RelationshipRouteDragAdjustmentForwardSpecification,
                           RelationshipRouteDragAdjustmentBackwardSpecification>;

struct RelationshipRouteDragAdjustmentInteractionBeginEffect {
  RelationshipGeometry initialGeometry;
  RelationshipHandleTarget initialHandleTarget;
  RouteDragAdjustmentHighlight initialHighlight;
  Diagram::RelationshipLabelIdentifierSet identifiersOfAttachedLabels;
  Diagram::RelationshipLabelIdentifierSet identifiersOfCoveredLabels;
  ObjectsOrderChange orderChange;
};

struct RelationshipRouteDragAdjustmentInteractionUpdateEffect {
  ObjectsGeometryChange geometryChange;
  RelationshipHandleTarget handleTarget;
  RouteDragAdjustmentHighlight highlight;
  Diagram::RelationshipLabelIdentifierSet identifiersOfCoveredLabels;
};

struct RelationshipRouteDragAdjustmentEffect {
  Diagram::RelationshipIdentifier relationshipIdentifier;
  Diagram::RelationshipLabelIdentifierSet relationshipLabelIdentifiers;

  bool operator==(const RelationshipRouteDragAdjustmentEffect&) const = default;
};

// The stored geometry, the pressed part as handle and highlight, the labels and those under the
// pressed part, and the relationship brought to the front. Throws relationshipMissing,
// relationshipLabelMissing. A pointer outside the route stops the program.
RelationshipRouteDragAdjustmentInteractionBeginEffect beginRelationshipRouteDragAdjustmentInteraction(
    const Diagram& diagram, const Diagram::RelationshipIdentifier& relationshipIdentifier,
    const RouteInnerPartPointer& pointerToDraggedPart);

// The new route for one drag position, always computed from the stored route, with the
// relationship's labels placed along it (nothing else changes). Throws relationshipMissing,
// attachmentMissing, elementMissing, relationshipLabelMissing.
std::pair<ObjectsGeometryChange, RouteDragAdjustmentHighlight> computeRelationshipRouteDragAdjustment(
    const Diagram& diagram, const Diagram::RelationshipIdentifier& forRelationshipIdentifiedBy,
    const RouteDragAdjustment& dragAdjustment, const RouteDragAdjustmentOptions& options);

RelationshipRouteDragAdjustmentInteractionUpdateEffect updateRelationshipRouteDragAdjustmentInteraction(
    const Diagram& diagram, const Diagram::RelationshipIdentifier& relationshipIdentifier,
    const RouteDragAdjustment& dragAdjustment, const RouteDragAdjustmentOptions& dragAdjustmentOptions);

// Forward: the computed route and labels, then the relationship to the front. Backward: the
// snapshot's geometries and positions. Everything is checked before the first write.
RelationshipRouteDragAdjustmentEffect adjustRelationshipRoute(
    Diagram& diagram, const RelationshipRouteDragAdjustmentSpecification& specification);

// The relationship and all its labels, geometries and positions. Throws relationshipMissing.
RelationshipRouteDragAdjustmentBackwardSpecification computeBackwardRelationshipRouteDragAdjustmentSpecification(
    const Diagram& diagram, const RelationshipRouteDragAdjustmentForwardSpecification& forward);

}  // namespace plexa_model
