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

}  // namespace plexa_model
