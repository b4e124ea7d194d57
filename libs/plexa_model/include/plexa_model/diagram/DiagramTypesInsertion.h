#pragma once

#include "plexa_model/diagram/Diagram.h"
#include "plexa_model/diagram/TypesInsertionSpecification.h"

namespace plexa_model {

// Inserts the element types, then the relationship types, each at its place of its kind's
// palette order; the values are stored as they are. Everything is checked first, so a failure
// leaves the diagram as it was: an identifier already stored or given twice
// (elementTypeAlreadyExists for the element types, then relationshipTypeAlreadyExists), then a
// position the order cannot take (elementTypeInsertionAtInvalidIndex, then
// relationshipTypeInsertionAtInvalidIndex).
TypesInsertionEffect insertTypes(Diagram& diagram, const TypesInsertionSpecification& specification);

// Removes every element and relationship of the given types with everything that cannot live
// without them (relationships of any type attached to removed elements, labels), then the types.
// Identifiers that name no type are passed over. The types are removed only once the objects are,
// and a failing object removal (an inconsistent diagram) changes nothing.
TypesRemovalEffect removeTypes(Diagram& diagram, const TypesRemovalSpecification& specification);

// One type at a time, through insertTypes and removeTypes.
TypesInsertionEffect insertElementType(Diagram& diagram, const ObjectTypeInsertionSpecification<ElementType>& specification);
TypesInsertionEffect insertRelationshipType(Diagram& diagram,
                                            const ObjectTypeInsertionSpecification<RelationshipType>& specification);
TypesRemovalEffect removeElementType(Diagram& diagram, const toolwerk::IdentifierOf<ElementType>& identifier);
TypesRemovalEffect removeRelationshipType(Diagram& diagram, const toolwerk::IdentifierOf<RelationshipType>& identifier);

}  // namespace plexa_model
