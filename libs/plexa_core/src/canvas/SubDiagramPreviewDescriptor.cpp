#include "plexa_core/canvas/SubDiagramPreviewDescriptor.h"

#include <optional>
#include <utility>

#include "plexa_core/canvas/RelationshipLabelPreviewDescriptor.h"
#include "plexa_model/diagram/DiagramGeometryTransformation.h"
#include "plexa_model/diagram/DiagramTypeQueries.h"
#include "plexa_model/diagram/RelationshipEnd.h"
#include "plexa_model/diagram/RelationshipEndAnchorAttachmentDescriptor.h"
#include "plexa_model/grid/GridTransform.h"
#include "plexa_model/grid/GridTransformAtomicFunctions.h"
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
    // Each geometry is moved as it is read: writing every moved geometry into a copy of the
    // sub-diagram would rebuild its object maps and its frame index on every offset update, and
    // nothing here reads them. The vector is the one a geometry transformation of the whole
    // sub-diagram gives, and the moved values are those such a copy would hold.
    const plexa_model::GridTransformAtomicFunctions move =
        plexa_model::GridTransform::identity()
            .translated(plexa_model::computeTranslationVector(
                subDiagram, plexa_model::DiagramGeometryTransformation::translateBy(delta)))
            .atomicFunctions();
    descriptor.elementPreviewDescriptors.reserve(subDiagram.allElements().size());
    for (const plexa_model::Element& element : subDiagram.allElements()) {
      const plexa_model::ElementType& type = plexa_model::loadElementType(subDiagram, element.typeIdentifier);
      descriptor.elementPreviewDescriptors.insert_or_assign(
          element.identifier,
          ElementTypedPreviewDescriptor::canvasDragDuplication(
              ElementTypedPreviewDuplicationGeometrySpecification::existing(
                  plexa_model::applyAtomicFunctions(element.geometry, move)),
              type.attributes(), element.caption, elementCaptionPlaceholderString));
    }
    descriptor.relationshipPreviewDescriptors.reserve(subDiagram.allRelationships().size());
    for (const plexa_model::Relationship& relationship : subDiagram.allRelationships()) {
      const plexa_model::RelationshipType& type =
          plexa_model::loadRelationshipType(subDiagram, relationship.typeIdentifier);
      std::optional<RelationshipLabelPreviewDescriptor> label;
      if (const auto labelIdentifier = relationship.identifierOfLabel(plexa_model::RelationshipLabelPosition::body)) {
        const plexa_model::RelationshipLabel& subDiagramLabel = subDiagram.loadRelationshipLabel(*labelIdentifier);
        label = RelationshipLabelPreviewDescriptor::duplication(RelationshipLabelDuplicationPreviewDescriptor{
            RelationshipLabelDuplicationGeometrySpecification::existing(
                plexa_model::applyAtomicFunctions(subDiagramLabel.geometry, move)),
            subDiagramLabel.caption});
      }
      plexa_model::RelationshipEndInteractiveAttachmentDescriptor source =
          subDiagramPreviewAttachment(subDiagram, relationship.identifier, plexa_model::RelationshipEnd::source);
      plexa_model::RelationshipEndInteractiveAttachmentDescriptor target =
          subDiagramPreviewAttachment(subDiagram, relationship.identifier, plexa_model::RelationshipEnd::target);
      descriptor.relationshipPreviewDescriptors.insert_or_assign(
          relationship.identifier,
          RelationshipTypedPreviewDescriptor{RelationshipTypedPreviewKind::canvasDragDuplication,
                                             plexa_model::applyAtomicFunctions(relationship.geometry, move),
                                             std::move(source), std::move(target), type.attributes(),
                                             std::move(label)});
    }
  });
  return descriptor;
}

}  // namespace plexa_core
