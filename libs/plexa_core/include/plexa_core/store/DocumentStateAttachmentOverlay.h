#pragma once

#include <optional>
#include <unordered_set>

#include "plexa_core/store/DocumentState.h"
#include "plexa_core/store/ElementAttachmentDisplayState.h"
#include "plexa_model/diagram/Element.h"
#include "plexa_model/diagram/ElementGeometry.h"
#include "toolwerk/IdentifierOf.h"
#include "vellox/scene/CanvasContent.h"

namespace plexa_core {

// The only writer of the overlay's display state; its canvas object exists exactly while the
// state is `shown`. An equal state changes nothing, even when the object's covered anchor was
// changed since. Otherwise the old object goes and, for `shown`, a new one is put under every
// other object of the interaction layer, at the element's interactive geometry while a session
// shows one, else at its geometry in the diagram, all under `changeToken`.
//
// The element and its type are loaded before anything is stored: when either is missing, the
// shown overlay is removed, the state becomes `hidden` and the DiagramError is thrown, so no
// state ever claims an overlay that is not there.
void setElementAttachmentOverlayDisplayState(DocumentState& state,
                                             const ElementAttachmentOverlayDisplayState& displayState,
                                             const vellox::CanvasChangeToken& changeToken);

// Marks the anchor under the pointer on the shown overlay's object; the stored display state
// keeps the covered anchor of its action. Does nothing while the overlay is hidden or its object
// is missing.
void setElementAttachmentOverlayCoveredAnchor(DocumentState& state,
                                              const std::optional<plexa_model::ElementInteractiveAnchor>& anchor,
                                              const vellox::CanvasChangeToken& changeToken);

// Hides an overlay shown for one of the given elements, whose canvas objects are going: no
// overlay outlives its element. Needs no token: it only removes.
void hideElementAttachmentOverlayOfElements(
    DocumentState& state, const std::unordered_set<toolwerk::IdentifierOf<plexa_model::Element>>& elementIdentifiers);

// The reducer's row for the display action: `show` becomes `shown` with the same values, `hide`
// becomes `hidden`.
void reduceElementAttachmentOverlayDisplayAction(DocumentState& state,
                                                 const ElementAttachmentOverlayDisplayAction& action,
                                                 const vellox::CanvasChangeToken& changeToken);

}  // namespace plexa_core
