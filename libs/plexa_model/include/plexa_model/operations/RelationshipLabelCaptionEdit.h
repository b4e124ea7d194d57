#pragma once

// Editing a relationship label's caption in place: while the user types, the label is shown in
// front at the size that fits the text so far; the committed edit stores the caption with that
// size and keeps the label in front. The label's centre never moves.

#include "plexa_model/diagram/Diagram.h"
#include "plexa_model/diagram/RelationshipLabel.h"
#include "plexa_model/diagram/RelationshipLabelPlacement.h"
#include "plexa_model/operations/OperationSpecification.h"
#include "plexa_model/operations/RelationshipEditSpecifications.h"

namespace plexa_model {

using RelationshipLabelCaptionEditOperationSpecification =
    OperationSpecification<RelationshipLabelCaptionEditForwardSpecification,
                           RelationshipLabelCaptionEditBackwardSpecification>;

// The label fitted to the initial caption and brought to the front. Reads only. Throws
// relationshipLabelMissing, relationshipMissing, relationshipTypeMissing.
RelationshipLabelCaptionEditInteractionBeginEffect beginRelationshipLabelCaptionEditInteraction(
    const Diagram& diagram, const Diagram::RelationshipLabelIdentifier& labelIdentifier,
    const RelationshipLabelCaption& initialCaption, RelationshipLabelCaptionMeasuring& captionMeasurer);

// The label fitted to the caption typed so far. Reads only. Throws as the begin does.
RelationshipLabelCaptionEditInteractionUpdateEffect updateRelationshipLabelCaptionEditInteraction(
    const Diagram& diagram, const Diagram::RelationshipLabelIdentifier& labelIdentifier,
    const RelationshipLabelCaption& newCaption, RelationshipLabelCaptionMeasuring& captionMeasurer);

// The label's caption, geometry and drawing position. Called on the diagram before the forward
// edit. Throws relationshipLabelMissing.
RelationshipLabelCaptionEditBackwardSpecification computeBackwardRelationshipLabelCaptionEditSpecification(
    const Diagram& diagram, const RelationshipLabelCaptionEditForwardSpecification& specification);

// Forward: the new caption with the size measured for it, the label brought to the front.
// Backward: caption, geometry and position from the snapshot (the measurer is not asked). The
// label, the geometry change and the order change are all checked before the first write, so a
// failure (relationshipLabelMissing, relationshipMissing, relationshipTypeMissing,
// orderChangeFailure) leaves the diagram as it was.
RelationshipLabelCaptionEditEffect editRelationshipLabelCaption(
    Diagram& diagram, const RelationshipLabelCaptionEditOperationSpecification& specification,
    RelationshipLabelCaptionMeasuring& captionMeasurer);

}  // namespace plexa_model
