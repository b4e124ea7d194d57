#include "plexa_model/operations/GeometryTransformation.h"

#include "plexa_model/grid/GridTransform.h"
#include "plexa_model/operations/ObjectsGeometryChange.h"

namespace plexa_model {

Diagram transformingGeometry(const Diagram& diagram, const DiagramGeometryTransformation& transformation) {
  const GridVector vector = computeTranslationVector(diagram, transformation);
  Diagram result = diagram;
  // Nothing moves: the copy keeps the storage it shares with the diagram.
  if (vector == GridVector(0, 0)) return result;

  const GridTransformAtomicFunctions move = GridTransform::identity().translated(vector).atomicFunctions();
  ObjectsGeometryChange::ElementGeometries elements;
  elements.reserve(diagram.data.elements->size());
  for (const auto& [identifier, element] : *diagram.data.elements)
    elements.emplace(identifier, applyAtomicFunctions(element.geometry, move));
  ObjectsGeometryChange::RelationshipGeometries relationships;
  relationships.reserve(diagram.data.relationships->size());
  for (const auto& [identifier, relationship] : *diagram.data.relationships)
    relationships.emplace(identifier, applyAtomicFunctions(relationship.geometry, move));
  ObjectsGeometryChange::RelationshipLabelGeometries labels;
  labels.reserve(diagram.data.relationshipLabels->size());
  for (const auto& [identifier, label] : *diagram.data.relationshipLabels)
    labels.emplace(identifier, applyAtomicFunctions(label.geometry, move));

  applyGeometryChange(result, ObjectsGeometryChange(std::move(elements), std::move(relationships), std::move(labels)));
  return result;
}

}  // namespace plexa_model
