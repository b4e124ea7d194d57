#pragma once

#include <unordered_set>

#include "plexa_core/store/DocumentState.h"
#include "plexa_model/diagram/Diagram.h"
#include "vellox/scene/CanvasContent.h"

namespace plexa_core {

// Reloads the canvas objects of diagram objects an undoable action changed in place: an element's
// element and type; a relationship's relationship, type, attached end descriptors and attachment
// kinds; a label's label, connection point and style. Everything else an object holds (selection,
// hover, highlight, a session's interactive values, debug appearance, theme, colours, scale)
// stays. A shown hover menu whose element is reloaded moves to the element's frame (the
// interactive one while a session shows one). Every reloaded object carries `changeToken`;
// objects are never inserted or removed, and a named object without a canvas object is skipped.
//
// Every model lookup of the three kinds is made before the first object changes: a missing
// object, type or attachment throws its DiagramError and leaves the content as it was, also when
// the identifier has no canvas object.
void syncCanvasObjectsWithDiagramObjects(
    DocumentState& state, const std::unordered_set<plexa_model::Diagram::ElementIdentifier>& elementIdentifiers,
    const std::unordered_set<plexa_model::Diagram::RelationshipIdentifier>& relationshipIdentifiers,
    const std::unordered_set<plexa_model::Diagram::RelationshipLabelIdentifier>& relationshipLabelIdentifiers,
    const vellox::CanvasChangeToken& changeToken);

}  // namespace plexa_core
