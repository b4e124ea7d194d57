#pragma once

#include <string>

#include "plexa_core/canvas/ElementTypedPreviewDescriptor.h"
#include "plexa_core/canvas/RelationshipTypedPreviewDescriptor.h"
#include "plexa_core/services/ErrorContext.h"
#include "plexa_model/diagram/Diagram.h"
#include "plexa_model/diagram/InsertionOrderedMap.h"
#include "plexa_model/grid/GridVector.h"
#include "toolwerk/IdentifierOf.h"

// Only the sub-diagram preview's own sources and the duplication session include this header:
// it brings in the ordered map.

namespace plexa_core {

// Entries in one contiguous list, filled once with its final size reserved.
using SubDiagramElementPreviewDescriptors =
    plexa_model::InsertionOrderedMap<toolwerk::IdentifierOf<plexa_model::Element>, ElementTypedPreviewDescriptor>;
using SubDiagramRelationshipPreviewDescriptors =
    plexa_model::InsertionOrderedMap<toolwerk::IdentifierOf<plexa_model::Relationship>, RelationshipTypedPreviewDescriptor>;

// The copy of a selection being drag-duplicated: one typed preview per element and per
// relationship, keyed by the duplicated objects' own identifiers in the sub-diagram's order,
// a relationship's label travelling inside its entry. No equality, as for the descriptors it
// holds.
struct SubDiagramPreviewDescriptor {
  SubDiagramElementPreviewDescriptors elementPreviewDescriptors;
  SubDiagramRelationshipPreviewDescriptors relationshipPreviewDescriptors;

  // Elements, routes and labels moved by `delta`; types and attachment descriptors from the
  // sub-diagram as given (a translation changes no head delta). Never throws: the first error
  // of the model goes to the error context and ends the computation, and the entries made
  // before it are returned.
  static SubDiagramPreviewDescriptor canvasDuplication(const plexa_model::Diagram& subDiagram,
                                                       const plexa_model::GridVector& delta,
                                                       const std::string& elementCaptionPlaceholderString,
                                                       const ErrorContext& errorContext);
};

}  // namespace plexa_core
