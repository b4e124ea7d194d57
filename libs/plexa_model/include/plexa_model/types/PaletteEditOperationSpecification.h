#pragma once

#include "plexa_model/operations/OperationSpecification.h"
#include "plexa_model/types/ElementType.h"
#include "plexa_model/types/ObjectType.h"
#include "plexa_model/types/RelationshipType.h"

namespace plexa_model {

// A palette edit's payload of either kind: its case picks the collection the edit works on.
template <template <class> class Payload>
using PaletteEditScoped = ObjectTypeScoped<Payload<ElementType>, Payload<RelationshipType>>;

}  // namespace plexa_model
