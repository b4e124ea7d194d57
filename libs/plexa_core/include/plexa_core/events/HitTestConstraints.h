#pragma once

#include "vellox/scene/CanvasHitTest.h"

// The constraints the core hit-tests its canvas with, one per kind of question its handlers and
// actions ask; no caller builds a constraint of its own. Each is made once, on first use.
namespace plexa_core::hit_test_constraint {

// What a click or the hover finds under the pointer, on every layer: element bodies, hover-menu
// buttons, relationship parts and contours, labels and the label-insertion affordance. Never the
// hover menu's background, the attachment trigger band or an overlay anchor.
const vellox::HitTestConstraint& pointerInteraction();
// What a rubber band selects: element bodies, relationship contours and labels on their own
// three layers.
const vellox::HitTestConstraint& selectionRectInteraction();
// The band around an element that brings up its attachment overlay.
const vellox::HitTestConstraint& elementAttachmentTriggerOnly();
// The whole hover menu, on the interaction layer.
const vellox::HitTestConstraint& elementHoverMenuOnly();
// The anchors of the shown attachment overlay, on the interaction layer.
const vellox::HitTestConstraint& elementAttachmentOverlayInteractiveAnchorsOnly();

}  // namespace plexa_core::hit_test_constraint
