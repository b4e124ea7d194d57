#pragma once

#include "plexa_model/diagram/Diagram.h"
#include "plexa_model/diagram/ElementGeometry.h"
#include "plexa_model/diagram/RelationshipGeometry.h"
#include "plexa_model/diagram/RelationshipInteractiveTarget.h"

namespace plexa_model {

// Routes built afresh from the elements at a relationship's ends, without bends of the user's:
// each end fixed at its anchor's port or dynamic on its element's frame. None of them changes the
// diagram; every one throws the DiagramError of the first object it cannot load, source side
// before target side.

// A relationship about to be created between two interactive anchors (the centre stands for a
// dynamic end). Ordered by the elements' drawing order. Throws elementMissing.
RelationshipGeometry computeInitialGeometryForNewRelationship(const Diagram& diagram,
                                                              const ElementInteractiveAnchorPointer& from,
                                                              const ElementInteractiveAnchorPointer& to);

// The route a stored relationship has when every adjustment is dropped: the ends its attachments
// give, its stored ordering, no bends of its own. Throws relationshipMissing, attachmentMissing,
// elementMissing.
RelationshipGeometry computeInitialGeometryForExistingRelationship(const Diagram& diagram,
                                                                   const Diagram::RelationshipIdentifier& relationship);

// The route shown while a relationship end is dragged from `from` towards `to`. With
// `extendRouteToInnerAnchorsIfAppropriate` dynamic ends reach into their elements' centres,
// except for a route from the centre of an element to its own centre, which would have no length.
// Throws elementMissing.
RelationshipGeometry computeInteractiveRelationshipGeometry(const Diagram& diagram,
                                                            const ElementInteractiveAnchorPointer& from,
                                                            const RelationshipInteractiveInsertionTarget& to,
                                                            bool extendRouteToInnerAnchorsIfAppropriate);

}  // namespace plexa_model
