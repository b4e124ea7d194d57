#include "plexa_model/operations/RelationshipTypeChange.h"

#include <utility>

#include "plexa_model/operations/RelationshipSetType.h"

namespace plexa_model {

RelationshipTypeChangeBackwardSpecification computeBackwardRelationshipTypeChangeSpecification(
    const Diagram& diagram, const RelationshipTypeChangeForwardSpecification& specification) {
  const RelationshipType& type = loadRelationshipType(diagram, specification.typeIdentifier);
  const Diagram::RelationshipIdentifierSet relationships = identifiersOfRelationships(diagram, specification.typeIdentifier);
  const Diagram::RelationshipLabelIdentifierSet labels = diagram.identifiersOfLabelsAttachedToRelationships(relationships);
  return {specification.typeIdentifier, type.values, makeGeometryChange(diagram, {}, relationships, labels)};
}

RelationshipTypeChangeEffect changeRelationshipType(Diagram& diagram,
                                                    const RelationshipTypeChangeOperationSpecification& specification,
                                                    RelationshipLabelCaptionMeasuring& captionMeasurer) {
  const bool forward = specification.isForward();
  const RelationshipTypeIdentifier& typeIdentifier =
      forward ? specification.forwardValue().typeIdentifier : specification.backwardValue().typeIdentifier;
  const RelationshipTypeValues& values = forward ? specification.forwardValue().values : specification.backwardValue().values;

  const RelationshipType& stored = loadRelationshipType(diagram, typeIdentifier);
  Diagram::RelationshipIdentifierSet relationships = identifiersOfRelationships(diagram, typeIdentifier);
  Diagram::RelationshipLabelIdentifierSet labels = diagram.identifiersOfLabelsAttachedToRelationships(relationships);

  if (!forward) {
    applyGeometryChange(diagram, specification.backwardValue().geometryChange);
  } else if (stored.attributes().labelStyle.fontOptions != values.attributes.labelStyle.fontOptions) {
    applyGeometryChange(diagram, ObjectsGeometryChange({}, {},
                                                       computeRemeasuredRelationshipLabelGeometries(
                                                           diagram, labels, values.attributes.labelStyle, captionMeasurer)));
  }
  replaceRelationshipTypeValues(diagram, values, typeIdentifier);
  return {std::move(relationships), std::move(labels)};
}

}  // namespace plexa_model
