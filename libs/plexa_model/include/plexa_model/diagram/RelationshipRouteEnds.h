#pragma once

#include <optional>

#include "plexa_model/diagram/Attachment.h"
#include "plexa_model/diagram/Diagram.h"
#include "plexa_model/diagram/ElementGeometry.h"
#include "plexa_model/routes/RouteEndDefinition.h"
#include "plexa_model/routes/RouteSourceTargetOrdering.h"

namespace plexa_model {

// What a route end at an element is bound to: with an anchor, the anchor's port facing away from
// the element; without one, anywhere on the element's frame.
RouteEndDefinition routeEndDefinition(const ElementGeometry& geometry, const std::optional<ElementAnchor>& anchor);

// The same for a stored element. Throws elementMissing.
RouteEndDefinition computeRouteEndDefinition(const Diagram& diagram, const Diagram::ElementIdentifier& element,
                                             const std::optional<ElementAnchor>& anchor);

// Which end's element is drawn in front: `same` for one element at both ends; otherwise the
// front elements (those the user works on) count as in front of all others, and when that does
// not decide, the drawing order does. Throws elementMissing, for the source first, only when the
// drawing positions are read.
RouteSourceTargetOrdering computeRouteSourceTargetOrdering(const Diagram& diagram,
                                                           const Diagram::ElementIdentifier& sourceElement,
                                                           const Diagram::ElementIdentifier& targetElement,
                                                           const Diagram::ElementIdentifierSet& frontElements = {});

}  // namespace plexa_model
