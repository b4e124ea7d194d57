#pragma once

#include <memory>
#include <unordered_set>

#include "plexa_core/store/DocumentState.h"
#include "plexa_core/store/DocumentStrings.h"
#include "plexa_model/diagram/Diagram.h"
#include "vellox/scene/CanvasContent.h"
#include "vellox/scene/TextMeasurer.h"

// The state's own canvas content kept in step with its diagram; the work is
// canvas_content::insertCanvasObjectsForDiagramObjects and its removal counterpart.
namespace plexa_core {

// Creates the objects of the given diagram objects from the state's diagram, theme, canvas
// state and debug state. Throws DiagramError, leaving the content as it was.
void insertCanvasObjectsForDiagramObjects(
    DocumentState& state, const std::unordered_set<plexa_model::Diagram::ElementIdentifier>& elementIdentifiers,
    const std::unordered_set<plexa_model::Diagram::RelationshipIdentifier>& relationshipIdentifiers,
    const std::unordered_set<plexa_model::Diagram::RelationshipLabelIdentifier>& relationshipLabelIdentifiers,
    const DocumentStrings& strings, const std::shared_ptr<const vellox::TextMeasurer>& textMeasurer,
    const vellox::CanvasChangeToken& changeToken);

// Removes the objects of the given diagram objects; an attachment overlay shown for one of the
// elements is hidden with them.
void removeCanvasObjectsForDiagramObjects(
    DocumentState& state, const std::unordered_set<plexa_model::Diagram::ElementIdentifier>& elementIdentifiers,
    const std::unordered_set<plexa_model::Diagram::RelationshipIdentifier>& relationshipIdentifiers,
    const std::unordered_set<plexa_model::Diagram::RelationshipLabelIdentifier>& relationshipLabelIdentifiers);

}  // namespace plexa_core
