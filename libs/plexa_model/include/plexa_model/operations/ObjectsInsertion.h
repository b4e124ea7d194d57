#pragma once

#include "plexa_model/diagram/Diagram.h"
#include "plexa_model/operations/ObjectsInsertionSpecification.h"
#include "plexa_model/operations/ObjectsRemovalSpecification.h"

namespace plexa_model {

// Puts the specification's elements, relationships (each with its two attachments, whose
// identifiers go into their elements) and labels (each registered in its relationship's slot)
// into the diagram, each at its place of its kind's drawing order, and widens the frame union by
// their frames.
//
// Everything is checked before the first change, so a failure leaves the diagram as it was. In the
// order they are reported: an identifier already stored or given twice in the specification
// (elementAlreadyExists, elementTypeMissing for each element; relationshipAlreadyExists,
// relationshipTypeMissing for each relationship; relationshipLabelAlreadyExists for each label);
// then an element position the order cannot take (elementInsertionAtInvalidIndex); then for each
// relationship an attachment identifier already in use (attachmentAlreadyExists), an end on no
// element (elementMissing) and its position (relationshipInsertionAtInvalidIndex); then for each
// label a relationship that is nowhere (relationshipMissing), a slot already taken
// (relationshipLabelAlreadyPresentAtPosition) and its position
// (relationshipLabelInsertionAtInvalidIndex).
ObjectsInsertionEffect insertObjects(Diagram& diagram, const ObjectsInsertionSpecification& specification);

// The removal that takes the objects of the insertion out again, with their attachments and label
// registrations. Reads only the specification.
ObjectsRemovalSpecification computeObjectsRemovalSpecification(const ObjectsInsertionSpecification& specification);

}  // namespace plexa_model
