#pragma once

#include "plexa_model/diagram/Diagram.h"
#include "plexa_model/operations/SubDiagramInsertionSpecification.h"

namespace plexa_model {

// Compares every type the sub-diagram shares with the diagram by identifier, whole value against
// whole value (title, absent or not, and every attribute). Types only one side holds play no
// part. Any difference, of an element type or of a relationship type, makes the sub-diagram
// incompatible: pasted relationships must not silently take another look than the one they were
// copied with. Content whose types agree is then checked as a document read from a file would be
// (broken references, routes off their elements, negative sizes, coordinates out of the supported
// range): such content is inconsistent, with the message naming what is wrong. Never fails.
SubDiagramInsertionTypesCompatibility checkTypesCompatibilityForInsertion(const Diagram& diagram,
                                                                          const Diagram& subDiagram);

// Appends the sub-diagram's types that the diagram lacks, in the sub-diagram's order, then all its
// objects above the diagram's own, in the sub-diagram's drawing order.
//
// The content may come from another process, so everything is checked before the first change and
// a refused insertion leaves the diagram as it was: incompatible types
// (subDiagramInsertionIncompatibleTypes naming them); objects or attachments whose identifiers the
// diagram already holds (elementAlreadyExists, relationshipAlreadyExists,
// relationshipLabelAlreadyExists, attachmentAlreadyExists); content that is not a consistent
// diagram (subDiagramInsertionInconsistentContent with the consistency check's message).
SubDiagramInsertionEffect insertSubDiagram(Diagram& diagram, const SubDiagramInsertionSpecification& specification);

// Computed on the diagram before the insertion: the sub-diagram's types the diagram lacks (those
// the insertion will add) and all the sub-diagram's elements and relationships. Never fails.
SubDiagramRemovalSpecification computeSubDiagramRemovalSpecification(const Diagram& diagram,
                                                                      const SubDiagramInsertionSpecification& specification);

// Removes the elements and relationships, with the labels and attachments that go with them and
// every object still of a removed type, then the types. All objects go in one checked removal, so a
// failure (an object that is not stored: elementMissing, relationshipMissing, or a broken
// reference) leaves the diagram as it was; type identifiers that name no type are passed over.
SubDiagramRemovalEffect removeSubDiagram(Diagram& diagram, const SubDiagramRemovalSpecification& specification);

}  // namespace plexa_model
