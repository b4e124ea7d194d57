#include "plexa_core/canvas/SubDiagramPreviewDescriptor.h"

#include <optional>
#include <utility>

#include "plexa_core/canvas/RelationshipLabelPreviewDescriptor.h"
#include "plexa_model/diagram/DiagramGeometryTransformation.h"
#include "plexa_model/diagram/DiagramTypeQueries.h"
#include "plexa_model/diagram/RelationshipEnd.h"
#include "plexa_model/diagram/RelationshipEndAnchorAttachmentDescriptor.h"
#include "plexa_model/operations/GeometryTransformation.h"
#include "plexa_model/operations/ObjectsGeometryChange.h"

namespace plexa_core {

namespace {

// How the end meets its element in the sub-diagram as it stands.
plexa_model::RelationshipEndInteractiveAttachmentDescriptor subDiagramPreviewAttachment(
    const plexa_model::Diagram& subDiagram, const plexa_model::Diagram::RelationshipIdentifier& relationship,
    plexa_model::RelationshipEnd end) {
  return plexa_model::RelationshipEndInteractiveAttachmentDescriptor::attached(
      plexa_model::computeInteractiveAnchorAttachmentDescriptor(subDiagram,
                                                                plexa_model::RelationshipEndPointer(relationship, end),
                                                                plexa_model::ObjectsGeometryChange::empty()));
}

}  // namespace

SubDiagramPreviewDescriptor SubDiagramPreviewDescriptor::canvasDuplication(
    const plexa_model::Diagram& subDiagram, const plexa_model::GridVector& delta,
    const std::string& elementCaptionPlaceholderString, const ErrorContext& errorContext) {
  SubDiagramPreviewDescriptor descriptor;
  errorContext.execute([&] {
    const plexa_model::Diagram moved =
        plexa_model::transformingGeometry(subDiagram, plexa_model::DiagramGeometryTransformation::translateBy(delta));
    descriptor.elementPreviewDescriptors.reserve(moved.allElements().size());
    for (const plexa_model::Element& element : moved.allElements()) {
      const plexa_model::ElementType& type = plexa_model::loadElementType(subDiagram, element.typeIdentifier);
      descriptor.elementPreviewDescriptors.insert_or_assign(
          element.identifier,
          ElementTypedPreviewDescriptor::canvasDragDuplication(
              ElementTypedPreviewDuplicationGeometrySpecification::existing(element.geometry), type.attributes(),
              element.caption, elementCaptionPlaceholderString));
    }
    descriptor.relationshipPreviewDescriptors.reserve(moved.allRelationships().size());
    for (const plexa_model::Relationship& relationship : moved.allRelationships()) {
      const plexa_model::RelationshipType& type =
          plexa_model::loadRelationshipType(subDiagram, relationship.typeIdentifier);
      std::optional<RelationshipLabelPreviewDescriptor> label;
      if (const auto labelIdentifier = relationship.identifierOfLabel(plexa_model::RelationshipLabelPosition::body)) {
        const plexa_model::RelationshipLabel& movedLabel = moved.loadRelationshipLabel(*labelIdentifier);
        label = RelationshipLabelPreviewDescriptor::duplication(RelationshipLabelDuplicationPreviewDescriptor{
            RelationshipLabelDuplicationGeometrySpecification::existing(movedLabel.geometry), movedLabel.caption});
      }
      plexa_model::RelationshipEndInteractiveAttachmentDescriptor source =
          subDiagramPreviewAttachment(subDiagram, relationship.identifier, plexa_model::RelationshipEnd::source);
      plexa_model::RelationshipEndInteractiveAttachmentDescriptor target =
          subDiagramPreviewAttachment(subDiagram, relationship.identifier, plexa_model::RelationshipEnd::target);
      descriptor.relationshipPreviewDescriptors.insert_or_assign(
          relationship.identifier,
          RelationshipTypedPreviewDescriptor{RelationshipTypedPreviewKind::canvasDragDuplication, relationship.geometry,
                                             std::move(source), std::move(target), type.attributes(),
                                             std::move(label)});
    }
  });
  return descriptor;
}

}  // namespace plexa_core
