#include "plexa_model/operations/RelationshipPositionResets.h"

#include <utility>

#include "plexa_model/diagram/RelationshipInitialGeometry.h"
#include "plexa_model/operations/ObjectsGeometryChange.h"
#include "plexa_model/operations/RelationshipEditGeometry.h"

namespace plexa_model {

namespace {

// The labels must be stored: callers check them before their first write.
template <class StateOf>
void storeAdjustmentStates(Diagram& diagram, const Diagram::RelationshipLabelIdentifierSet& labels, StateOf stateOf) {
  if (labels.empty()) return;
  DiagramMutableData::RelationshipLabelMap& stored = diagram.data.relationshipLabels.mutate();
  for (const Diagram::RelationshipLabelIdentifier& identifier : labels)
    stored.find(identifier).value().adjustmentState = stateOf(identifier);
}

}  // namespace

// ---- Routes ----

RelationshipsRoutesResetBackwardSpecification computeBackwardRelationshipRoutesResetSpecification(
    const Diagram& diagram, const RelationshipsRoutesResetForwardSpecification& specification) {
  const Diagram::RelationshipLabelIdentifierSet labels =
      diagram.identifiersOfLabelsAttachedToRelationships(specification.relationshipIdentifiers);
  return {makeGeometryChange(diagram, {}, specification.relationshipIdentifiers, labels)};
}

RelationshipsRoutesResetEffect resetRelationshipsRoutes(
    Diagram& diagram, const RelationshipsRoutesResetOperationSpecification& specification) {
  if (specification.isBackward()) {
    const ObjectsGeometryChange& change = specification.backwardValue().geometryChange;
    applyGeometryChange(diagram, change);
    return {change.relationshipIdentifiers(), change.relationshipLabelIdentifiers()};
  }

  const Diagram::RelationshipIdentifierSet& relationships = specification.forwardValue().relationshipIdentifiers;
  ObjectsGeometryChange::RelationshipGeometries routes;
  routes.reserve(relationships.size());
  for (const Diagram::RelationshipIdentifier& identifier : relationships)
    routes.emplace(identifier, computeInitialGeometryForExistingRelationship(diagram, identifier));
  const ObjectsGeometryChange change =
      completeGeometryChange(diagram, ObjectsGeometryChange({}, std::move(routes), {}));
  applyGeometryChange(diagram, change);
  return {change.relationshipIdentifiers(), change.relationshipLabelIdentifiers()};
}

// ---- Label positions ----

RelationshipLabelsPositionsResetBackwardSpecification computeBackwardRelationshipLabelsPositionsResetSpecification(
    const Diagram& diagram, const RelationshipLabelsPositionsResetForwardSpecification& specification) {
  RelationshipLabelsPositionsResetBackwardSpecification backward{
      {}, makeGeometryChange(diagram, {}, {}, specification.labelIdentifiers)};
  backward.labelIdentifiersToAdjustmentStates.reserve(specification.labelIdentifiers.size());
  for (const Diagram::RelationshipLabelIdentifier& identifier : specification.labelIdentifiers)
    backward.labelIdentifiersToAdjustmentStates.emplace(identifier,
                                                        diagram.loadRelationshipLabel(identifier).adjustmentState);
  return backward;
}

RelationshipLabelsPositionsResetEffect resetRelationshipLabelsPositions(
    Diagram& diagram, const RelationshipLabelsPositionsResetOperationSpecification& specification,
    RelationshipLabelCaptionMeasuring& captionMeasurer) {
  Diagram::RelationshipLabelIdentifierSet labels;
  if (specification.isForward()) {
    labels = specification.forwardValue().labelIdentifiers;
  } else {
    const auto& states = specification.backwardValue().labelIdentifiersToAdjustmentStates;
    labels.reserve(states.size());
    for (const auto& entry : states) labels.insert(entry.first);
  }
  // Loads every label whose state is written below, so nothing is written for a missing one.
  Diagram::RelationshipIdentifierSet owners = diagram.identifiersOfRelationshipsForRelationshipLabels(labels);

  if (specification.isForward()) {
    const ObjectsGeometryChange change = completeGeometryChange(
        diagram, ObjectsGeometryChange(
                     {}, {}, computeInitialGeometryForExistingRelationshipLabels(diagram, labels, captionMeasurer)));
    applyGeometryChange(diagram, change);
    storeAdjustmentStates(diagram, labels, [](const Diagram::RelationshipLabelIdentifier&) {
      return RelationshipLabelAdjustmentState::default_;
    });
  } else {
    const RelationshipLabelsPositionsResetBackwardSpecification& backward = specification.backwardValue();
    applyGeometryChange(diagram, backward.geometryChange);
    storeAdjustmentStates(diagram, labels, [&](const Diagram::RelationshipLabelIdentifier& identifier) {
      return backward.labelIdentifiersToAdjustmentStates.at(identifier);
    });
  }
  return {std::move(owners), std::move(labels)};
}

Diagram::RelationshipLabelIdentifierSet filterIdentifiersOfAdjustedRelationshipLabels(
    const Diagram& diagram, const Diagram::RelationshipLabelIdentifierSet& labels) {
  Diagram::RelationshipLabelIdentifierSet adjusted;
  for (const Diagram::RelationshipLabelIdentifier& identifier : labels)
    if (diagram.loadRelationshipLabel(identifier).adjustmentState == RelationshipLabelAdjustmentState::adjusted)
      adjusted.insert(identifier);
  return adjusted;
}

}  // namespace plexa_model
