#pragma once

#include "plexa_model/diagram/Diagram.h"
#include "plexa_model/operations/ObjectsInsertionSpecification.h"
#include "plexa_model/operations/ObjectsRemovalSpecification.h"

namespace plexa_model {

// Removes the specification's objects together with the relationships attached to removed
// elements, the labels of removed relationships and the attachments of removed relationships.
// Surviving objects stay consistent (a surviving element loses the attachments of removed
// relationships, a surviving relationship the registration of a removed label) and keep their
// relative drawing order; the frames of removed objects leave the frame union.
//
// Everything is checked before the first change, so a failure leaves the diagram as it was:
// elementMissing or attachmentMissing while finding the relationships attached to the elements,
// relationshipMissing for a relationship that is not stored, relationshipLabelMissing for a label
// that is not stored or not registered in its surviving relationship, attachmentMissing and
// elementMissing for a broken link of a removed relationship to a surviving element.
ObjectsRemovalEffect removeObjects(Diagram& diagram, const ObjectsRemovalSpecification& specification);

// The insertion that undoes the removal, computed on the diagram before it: every object the
// removal takes out, each kind in ascending order of its drawing position and inserted at that
// position, so that inserting them in turn puts each back where it was. Reads only; throws what
// the removal's checks throw.
ObjectsInsertionSpecification computeObjectsInsertionSpecification(const Diagram& diagram,
                                                                   const ObjectsRemovalSpecification& specification);

}  // namespace plexa_model
