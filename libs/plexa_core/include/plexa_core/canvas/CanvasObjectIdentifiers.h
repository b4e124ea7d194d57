#pragma once

#include "plexa_model/diagram/Element.h"
#include "plexa_model/diagram/Relationship.h"
#include "plexa_model/diagram/RelationshipLabel.h"
#include "vellox/scene/CanvasObject.h"

// The identifiers of the canvas objects of which a content shows at most one at a time, each
// made once and read only through these functions, so that inserting, changing and removing
// always name the same object. None contains an underscore, so no element object can clash.
namespace plexa_core::canvas_object_identifier {

// The element hover menu, on the interaction layer.
const vellox::CanvasObjectIdentifier& elementHoverMenu();
// The element attachment overlay, at the start of the interaction layer.
const vellox::CanvasObjectIdentifier& elementAttachmentOverlay();
// The rubber-band selection rectangle.
const vellox::CanvasObjectIdentifier& selectionRect();
// The edit handle of a relationship route.
const vellox::CanvasObjectIdentifier& relationshipHandle();
// Where a relationship dragged from the hovered element anchor would start.
const vellox::CanvasObjectIdentifier& relationshipSourceHoverPreview();
// The preview of an element being inserted.
const vellox::CanvasObjectIdentifier& elementPreview();
// The preview of a relationship being inserted, on the interaction layer.
const vellox::CanvasObjectIdentifier& relationshipPreview();
// The preview of a selection being duplicated by dragging.
const vellox::CanvasObjectIdentifier& subDiagramPreview();
// The affordance of a relationship label being inserted; the in-place editor names it too.
const vellox::CanvasObjectIdentifier& relationshipLabelInsertion();

// The object of an element: "element_" and the element identifier's text. The store, the canvas
// object and the in-place editor all build it here.
vellox::CanvasObjectIdentifier element(const toolwerk::IdentifierOf<plexa_model::Element>& elementIdentifier);

// The object of a relationship: "relationship_" and the relationship identifier's text.
vellox::CanvasObjectIdentifier relationship(
    const toolwerk::IdentifierOf<plexa_model::Relationship>& relationshipIdentifier);

// The object of a relationship label: "relationshipLabel_" and the label identifier's text. The
// store, the sessions and the in-place editor rebuild it from a label identifier.
vellox::CanvasObjectIdentifier relationshipLabel(
    const toolwerk::IdentifierOf<plexa_model::RelationshipLabel>& labelIdentifier);

}  // namespace plexa_core::canvas_object_identifier
