#include "plexa_model/diagram/RelationshipLabelPlacement.h"

#include <algorithm>

#include "plexa_model/diagram/DiagramTypeQueries.h"

namespace plexa_model {

GridSize computeRelationshipLabelSize(const RelationshipLabelCaption& caption, const RelationshipLabelStyle& labelStyle,
                                      RelationshipLabelCaptionMeasuring& captionMeasurer) {
  GridSize measured = captionMeasurer.computeSize(caption, labelStyle, relationshipLabelMaxCaptionWidth);
  return GridSize(std::max(measured.width, relationshipLabelMinimumSize.width),
                  std::max(measured.height, relationshipLabelMinimumSize.height));
}

RelationshipLabelGeometry computeInitialRelationshipLabelGeometry(RelationshipLabelPosition position,
                                                                  const RelationshipGeometry& relationshipGeometry,
                                                                  const RelationshipLabelStyle& labelStyle,
                                                                  const RelationshipLabelCaption& caption,
                                                                  RelationshipLabelCaptionMeasuring& captionMeasurer) {
  return RelationshipLabelGeometry(relationshipGeometry.connectionPointForLabel(position),
                                   computeRelationshipLabelSize(caption, labelStyle, captionMeasurer));
}

RelationshipLabelGeometry computeInitialGeometryForNewRelationshipLabel(const Diagram& diagram,
                                                                        RelationshipLabelPosition position,
                                                                        const Diagram::RelationshipIdentifier& relationship,
                                                                        const RelationshipLabelCaption& caption,
                                                                        RelationshipLabelCaptionMeasuring& captionMeasurer) {
  const Relationship& loaded = diagram.loadRelationship(relationship);
  const RelationshipLabelStyle& style = styleOfRelationshipLabelAtRelationship(diagram, relationship);
  return computeInitialRelationshipLabelGeometry(position, loaded.geometry, style, caption, captionMeasurer);
}

RelationshipLabelGeometry computeInitialGeometryForExistingRelationshipLabel(
    const Diagram& diagram, const Diagram::RelationshipLabelIdentifier& label,
    RelationshipLabelCaptionMeasuring& captionMeasurer) {
  const RelationshipLabel& loaded = diagram.loadRelationshipLabel(label);
  RelationshipLabelPosition position = positionOfRelationshipLabel(diagram, label);
  const Relationship& relationship = diagram.loadRelationship(loaded.relationshipIdentifier);
  const RelationshipLabelStyle& style = styleOfRelationshipLabelAtRelationship(diagram, relationship.identifier);
  return computeInitialRelationshipLabelGeometry(position, relationship.geometry, style, loaded.caption,
                                                 captionMeasurer);
}

std::unordered_map<Diagram::RelationshipLabelIdentifier, RelationshipLabelGeometry>
computeInitialGeometryForExistingRelationshipLabels(const Diagram& diagram,
                                                    const Diagram::RelationshipLabelIdentifierSet& labels,
                                                    RelationshipLabelCaptionMeasuring& captionMeasurer) {
  std::unordered_map<Diagram::RelationshipLabelIdentifier, RelationshipLabelGeometry> result;
  result.reserve(labels.size());
  for (const Diagram::RelationshipLabelIdentifier& label : labels)
    result.emplace(label, computeInitialGeometryForExistingRelationshipLabel(diagram, label, captionMeasurer));
  return result;
}

RelationshipLabelGeometry computeGeometryForEditedRelationshipLabel(const Diagram& diagram,
                                                                    const Diagram::RelationshipLabelIdentifier& label,
                                                                    const RelationshipLabelCaption& caption,
                                                                    RelationshipLabelCaptionMeasuring& captionMeasurer) {
  const RelationshipLabel& loaded = diagram.loadRelationshipLabel(label);
  const RelationshipLabelStyle& style = styleOfRelationshipLabel(diagram, label);
  return RelationshipLabelGeometry(loaded.geometry.center, computeRelationshipLabelSize(caption, style, captionMeasurer));
}

SubGridPoint connectionPointForRelationshipLabel(const Diagram& diagram, const Diagram::RelationshipLabelIdentifier& label,
                                                 const ObjectsGeometryChange& geometryChange) {
  const RelationshipLabel& loaded = diagram.loadRelationshipLabel(label);
  RelationshipLabelPosition position = positionOfRelationshipLabel(diagram, label);
  return geometryChange.relationshipGeometry(diagram, loaded.relationshipIdentifier).connectionPointForLabel(position);
}

const RelationshipLabelStyle& styleOfRelationshipLabel(const Diagram& diagram,
                                                       const Diagram::RelationshipLabelIdentifier& label) {
  return styleOfRelationshipLabelAtRelationship(diagram, diagram.loadRelationshipLabel(label).relationshipIdentifier);
}

const RelationshipLabelStyle& styleOfRelationshipLabelAtRelationship(const Diagram& diagram,
                                                                     const Diagram::RelationshipIdentifier& relationship) {
  const Relationship& loaded = diagram.loadRelationship(relationship);
  return loadRelationshipType(diagram, loaded.typeIdentifier).values.attributes.labelStyle;
}

RelationshipLabelPosition positionOfRelationshipLabel(const Diagram& diagram,
                                                      const Diagram::RelationshipLabelIdentifier& label) {
  const RelationshipLabel& loaded = diagram.loadRelationshipLabel(label);
  const Relationship& relationship = diagram.loadRelationship(loaded.relationshipIdentifier);
  for (const auto& [position, identifier] : relationship.labelPositionsToIdentifiers)
    if (identifier == label) return position;
  throw DiagramError::relationshipLabelMissing(label);
}

}  // namespace plexa_model
