#include "plexa_model/operations/RelationshipLabelCaptionEdit.h"

#include <utility>

#include "plexa_model/operations/ElementGeometryForEdits.h"
#include "plexa_model/operations/ObjectsGeometryChange.h"
#include "plexa_model/operations/ObjectsOrderChange.h"
#include "plexa_model/operations/RelationshipEditGeometry.h"
#include "operations/RelationshipLabelToFront.h"

namespace plexa_model {

namespace {

ObjectsGeometryChange editedCaptionGeometryChange(const Diagram& diagram,
                                                  const Diagram::RelationshipLabelIdentifier& labelIdentifier,
                                                  const RelationshipLabelCaption& caption,
                                                  RelationshipLabelCaptionMeasuring& captionMeasurer) {
  RelationshipLabelGeometry fitted =
      computeGeometryForEditedRelationshipLabel(diagram, labelIdentifier, caption, captionMeasurer);
  return completeGeometryChange(diagram, ObjectsGeometryChange({}, {}, {{labelIdentifier, std::move(fitted)}}));
}

}  // namespace

RelationshipLabelCaptionEditInteractionBeginEffect beginRelationshipLabelCaptionEditInteraction(
    const Diagram& diagram, const Diagram::RelationshipLabelIdentifier& labelIdentifier,
    const RelationshipLabelCaption& initialCaption, RelationshipLabelCaptionMeasuring& captionMeasurer) {
  ObjectsGeometryChange geometryChange =
      editedCaptionGeometryChange(diagram, labelIdentifier, initialCaption, captionMeasurer);
  return {std::move(geometryChange), relationshipLabelToFront(diagram, labelIdentifier)};
}

RelationshipLabelCaptionEditInteractionUpdateEffect updateRelationshipLabelCaptionEditInteraction(
    const Diagram& diagram, const Diagram::RelationshipLabelIdentifier& labelIdentifier,
    const RelationshipLabelCaption& newCaption, RelationshipLabelCaptionMeasuring& captionMeasurer) {
  return {editedCaptionGeometryChange(diagram, labelIdentifier, newCaption, captionMeasurer)};
}

RelationshipLabelCaptionEditBackwardSpecification computeBackwardRelationshipLabelCaptionEditSpecification(
    const Diagram& diagram, const RelationshipLabelCaptionEditForwardSpecification& specification) {
  const RelationshipLabel& label = diagram.loadRelationshipLabel(specification.labelIdentifier);
  return {specification.labelIdentifier, label.caption,
          makeGeometryChange(diagram, {}, {}, {specification.labelIdentifier}),
          makeOrderChange(diagram, {}, {}, {specification.labelIdentifier})};
}

RelationshipLabelCaptionEditEffect editRelationshipLabelCaption(
    Diagram& diagram, const RelationshipLabelCaptionEditOperationSpecification& specification,
    RelationshipLabelCaptionMeasuring& captionMeasurer) {
  const bool forward = specification.isForward();
  const Diagram::RelationshipLabelIdentifier& labelIdentifier =
      forward ? specification.forwardValue().labelIdentifier : specification.backwardValue().labelIdentifier;
  const RelationshipLabelCaption& caption =
      forward ? specification.forwardValue().newCaption : specification.backwardValue().caption;
  // Loaded first: the caption is written last, after the changes, which check only themselves.
  Diagram::RelationshipIdentifier relationshipIdentifier =
      diagram.loadRelationshipLabel(labelIdentifier).relationshipIdentifier;

  if (forward) {
    const ObjectsGeometryChange geometryChange =
        editedCaptionGeometryChange(diagram, labelIdentifier, caption, captionMeasurer);
    applyGeometryAndOrderChange(diagram, geometryChange, relationshipLabelToFront(diagram, labelIdentifier));
  } else {
    const RelationshipLabelCaptionEditBackwardSpecification& backward = specification.backwardValue();
    applyGeometryAndOrderChange(diagram, backward.geometryChange, backward.orderChange);
  }
  diagram.data.relationshipLabels.mutate().find(labelIdentifier).value().caption = caption;
  return {std::move(relationshipIdentifier), labelIdentifier};
}

}  // namespace plexa_model
