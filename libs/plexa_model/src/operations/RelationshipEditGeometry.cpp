#include "plexa_model/operations/RelationshipEditGeometry.h"

#include "plexa_model/diagram/AttachedGeometryUpdate.h"

namespace plexa_model {

ObjectsGeometryChange completeGeometryChange(const Diagram& diagram, const ObjectsGeometryChange& change,
                                             bool passingMovedElements) {
  ObjectsGeometryChange::RelationshipGeometries relationships = change.relationshipIdentifiersToGeometries();
  if (!change.elementIdentifiersToGeometries().empty()) {
    for (auto& [identifier, attached] : computeGeometriesOfRelationshipsAttachedToElements(
             diagram, change.elementIdentifiersToGeometries(), passingMovedElements, change.relationshipIdentifiers()))
      relationships.try_emplace(identifier, std::move(attached.geometry));
  }
  ObjectsGeometryChange::RelationshipLabelGeometries labels = change.relationshipLabelIdentifiersToGeometries();
  if (!relationships.empty()) {
    for (auto& [identifier, geometry] : computeGeometriesOfLabelsAttachedToRelationships(diagram, relationships))
      labels.try_emplace(identifier, std::move(geometry));
  }
  return ObjectsGeometryChange(change.elementIdentifiersToGeometries(), std::move(relationships), std::move(labels));
}

RelationshipEditSnapshot makeRelationshipEditSnapshot(const Diagram& diagram, const Diagram::ElementIdentifierSet& elements,
                                                      const Diagram::RelationshipIdentifierSet& relationships,
                                                      const Diagram::RelationshipLabelIdentifierSet& relationshipLabels) {
  Diagram::RelationshipIdentifierSet allRelationships = relationships;
  for (const Diagram::RelationshipIdentifier& identifier : diagram.identifiersOfRelationshipsAttachedToElements(elements))
    allRelationships.insert(identifier);
  Diagram::RelationshipLabelIdentifierSet allLabels = relationshipLabels;
  for (const Diagram::RelationshipLabelIdentifier& identifier :
       diagram.identifiersOfLabelsAttachedToRelationships(allRelationships))
    allLabels.insert(identifier);
  ObjectsGeometryChange geometryChange = makeGeometryChange(diagram, elements, allRelationships, allLabels);
  ObjectsOrderChange orderChange = makeOrderChange(diagram, elements, allRelationships, allLabels);
  return {std::move(geometryChange), std::move(orderChange)};
}

void checkGeometryChangeObjectsStored(const Diagram& diagram, const ObjectsGeometryChange& change) {
  for (const auto& [identifier, geometry] : change.elementIdentifiersToGeometries()) diagram.loadElement(identifier);
  for (const auto& [identifier, geometry] : change.relationshipIdentifiersToGeometries())
    diagram.loadRelationship(identifier);
  for (const auto& [identifier, geometry] : change.relationshipLabelIdentifiersToGeometries())
    diagram.loadRelationshipLabel(identifier);
}

void applyGeometryChangeAndOrderChange(Diagram& diagram, const ObjectsGeometryChange& geometryChange,
                                       const ObjectsOrderChange& orderChange) {
  // Positions and geometries are independent: the order goes first so that its own checks come
  // before any write, and the geometry change cannot fail once its objects are known to exist.
  checkGeometryChangeObjectsStored(diagram, geometryChange);
  applyOrderChange(diagram, orderChange);
  applyGeometryChange(diagram, geometryChange);
}

}  // namespace plexa_model
