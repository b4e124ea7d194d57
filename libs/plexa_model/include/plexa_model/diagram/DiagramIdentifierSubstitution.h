#pragma once

#include "plexa_model/diagram/Diagram.h"
#include "plexa_model/diagram/ObjectKind.h"

namespace plexa_model {

// A copy of the diagram in which every element, relationship, attachment and label identifier,
// and every reference to one, went through the one substitutor; the types, geometry, captions and
// drawing order are kept. Consistent references stay consistent because the substitutor gives
// one answer per old identifier. The substitutor must give distinct answers to distinct
// identifiers of one kind: a collision would merge two objects, so it stops the program.
Diagram substitutingObjectIdentifiers(const Diagram& diagram, const ObjectIdentifierSubstitutor& substitutor);

}  // namespace plexa_model
