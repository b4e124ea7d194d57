#pragma once

#include <variant>

#include "plexa_model/diagram/Element.h"
#include "plexa_model/diagram/Relationship.h"
#include "plexa_model/diagram/RelationshipLabel.h"
#include "plexa_model/grid/GridRect.h"
#include "plexa_model/grid/GridRectUnionSet.h"
#include "toolwerk/IdentifierOf.h"

namespace plexa_model {

// The frames a diagram keeps for its union of object frames, each stored under the object's typed
// identifier, so objects of different kinds with equal identifier text keep separate frames.
// Attachments have no frame.

// The key of an object's frame: its typed identifier, the kind being part of the key.
using ObjectFrameKey = std::variant<toolwerk::IdentifierOf<Element>, toolwerk::IdentifierOf<Relationship>,
                                    toolwerk::IdentifierOf<RelationshipLabel>>;
using ObjectFramesUnionSet = GridRectUnionSetOf<ObjectFrameKey>;

inline const GridRect& objectFrame(const Element& element) { return element.geometry.frame; }

// The frame of the route, computed once per route cache.
inline const GridRect& objectFrame(const Relationship& relationship) { return relationship.geometry.frame(); }

// The smallest whole-unit rectangle around the label's half-unit box: low edges go towards minus
// infinity, high edges towards plus infinity.
inline GridRect objectFrame(const RelationshipLabel& label) { return GridRect::containing(label.geometry.frame()); }

}  // namespace plexa_model
