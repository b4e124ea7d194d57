#include "plexa_model/operations/RelationshipSetType.h"

#include <utility>

#include "MapKeySet.h"

namespace plexa_model {

namespace {

void checkAssignable(const Diagram& diagram,
                     const RelationshipIdentifiersToTypeIdentifiers& relationshipIdentifiersToTypeIdentifiers) {
  for (const auto& [relationship, type] : relationshipIdentifiersToTypeIdentifiers) {
    loadRelationshipType(diagram, type);
    diagram.loadRelationship(relationship);
  }
}

}  // namespace

ObjectsGeometryChange::RelationshipLabelGeometries computeRemeasuredRelationshipLabelGeometries(
    const Diagram& diagram, const Diagram::RelationshipLabelIdentifierSet& labels,
    const RelationshipLabelStyle& labelStyle, RelationshipLabelCaptionMeasuring& captionMeasurer) {
  ObjectsGeometryChange::RelationshipLabelGeometries geometries;
  geometries.reserve(labels.size());
  for (const auto& identifier : labels) {
    const RelationshipLabel& label = diagram.loadRelationshipLabel(identifier);
    geometries.emplace(identifier, RelationshipLabelGeometry(label.geometry.center,
                                                             computeRelationshipLabelSize(label.caption, labelStyle,
                                                                                          captionMeasurer)));
  }
  return geometries;
}

RelationshipSetTypeBackwardSpecification computeBackwardRelationshipSetTypeSpecification(
    const Diagram& diagram, const RelationshipSetTypeForwardSpecification& specification) {
  const Diagram::RelationshipLabelIdentifierSet labels =
      diagram.identifiersOfLabelsAttachedToRelationships(specification.relationshipIdentifiers);
  RelationshipIdentifiersToTypeIdentifiers types;
  types.reserve(specification.relationshipIdentifiers.size());
  for (const auto& identifier : specification.relationshipIdentifiers)
    types.emplace(identifier, diagram.loadRelationship(identifier).typeIdentifier);
  return {std::move(types), makeGeometryChange(diagram, {}, {}, labels)};
}

RelationshipSetTypeEffect setRelationshipType(Diagram& diagram, const RelationshipSetTypeOperationSpecification& specification,
                                              RelationshipLabelCaptionMeasuring& captionMeasurer) {
  if (specification.isBackward()) {
    const RelationshipSetTypeBackwardSpecification& backward = specification.backwardValue();
    checkAssignable(diagram, backward.relationshipIdentifiersToTypeIdentifiers);
    Diagram::RelationshipIdentifierSet relationships = keySetOf(backward.relationshipIdentifiersToTypeIdentifiers);
    Diagram::RelationshipLabelIdentifierSet labels = diagram.identifiersOfLabelsAttachedToRelationships(relationships);
    applyGeometryChange(diagram, backward.geometryChange);
    assignRelationshipTypes(diagram, backward.relationshipIdentifiersToTypeIdentifiers);
    return {std::move(relationships), std::move(labels)};
  }

  const RelationshipSetTypeForwardSpecification& forward = specification.forwardValue();
  if (forward.relationshipIdentifiers.empty()) return {};
  RelationshipIdentifiersToTypeIdentifiers types;
  types.reserve(forward.relationshipIdentifiers.size());
  for (const auto& identifier : forward.relationshipIdentifiers) types.emplace(identifier, forward.typeIdentifier);
  checkAssignable(diagram, types);
  Diagram::RelationshipLabelIdentifierSet labels =
      diagram.identifiersOfLabelsAttachedToRelationships(forward.relationshipIdentifiers);
  const RelationshipLabelStyle& labelStyle = loadRelationshipType(diagram, forward.typeIdentifier).attributes().labelStyle;
  const ObjectsGeometryChange geometryChange(
      {}, {}, computeRemeasuredRelationshipLabelGeometries(diagram, labels, labelStyle, captionMeasurer));
  applyGeometryChange(diagram, geometryChange);
  assignRelationshipTypes(diagram, types);
  return {forward.relationshipIdentifiers, std::move(labels)};
}

void assignRelationshipTypes(Diagram& diagram,
                             const RelationshipIdentifiersToTypeIdentifiers& relationshipIdentifiersToTypeIdentifiers) {
  checkAssignable(diagram, relationshipIdentifiersToTypeIdentifiers);
  if (relationshipIdentifiersToTypeIdentifiers.empty()) return;
  diagram.data.changeRelationships([&](DiagramMutableData::RelationshipMap& relationships, auto typeUsage) {
    for (const auto& [relationship, type] : relationshipIdentifiersToTypeIdentifiers) {
      RelationshipTypeIdentifier& stored = relationships.find(relationship).value().typeIdentifier;
      typeUsage.retyped(stored, type);
      stored = type;
    }
  });
}

}  // namespace plexa_model
