#pragma once

#include <string_view>

#include "plexa_model/diagram/Diagram.h"
#include "plexa_model/diagram/Element.h"
#include "plexa_model/diagram/ElementRelativeGeometryComputation.h"
#include "plexa_model/operations/ElementGeometryForEdits.h"
#include "plexa_model/operations/ObjectsGeometryChange.h"
#include "plexa_model/operations/ObjectsOrderChange.h"
#include "plexa_model/operations/OperationSpecification.h"

namespace plexa_model {

// Editing an element's caption in place: while the editor is open the element takes the geometry
// its text needs, its relationships follow, and it is shown in front with them and their labels;
// closing the editor makes the new caption one undoable edit.

// Holds no geometry: doing and redoing recompute it from the diagram as it then is.
struct ElementCaptionEditForwardSpecification {
  static constexpr std::string_view debugTypeName = "ElementCaptionEditForwardSpecification";

  Diagram::ElementIdentifier elementIdentifier;
  ElementCaption newCaption;

  bool operator==(const ElementCaptionEditForwardSpecification&) const = default;
};

// The caption, geometries and drawing positions to put back: the element's, its relationships' and
// their labels'.
struct ElementCaptionEditBackwardSpecification {
  static constexpr std::string_view debugTypeName = "ElementCaptionEditBackwardSpecification";

  Diagram::ElementIdentifier elementIdentifier;
  ElementCaption caption;
  ObjectsGeometryChange geometryChange;
  ObjectsOrderChange orderChange;
};

struct ElementCaptionEditInteractionBeginEffect {
  static constexpr std::string_view debugTypeName = "ElementCaptionEditInteractionBeginEffect";

  // The geometries for the caption the editor starts from.
  ObjectsGeometryChange geometryChange;
  ObjectsOrderChange orderChange;
};

struct ElementCaptionEditInteractionUpdateEffect {
  static constexpr std::string_view debugTypeName = "ElementCaptionEditInteractionUpdateEffect";

  ObjectsGeometryChange geometryChange;
};

struct ElementCaptionEditEffect : ObjectsGeometryEffectOf<ElementCaptionEditEffect> {
  static constexpr std::string_view debugTypeName = "ElementCaptionEditEffect";
};

using ElementCaptionEditOperationSpecification =
    OperationSpecification<ElementCaptionEditForwardSpecification, ElementCaptionEditBackwardSpecification>;

// The element's geometry for the caption (computeElementGeometryForCaptionEdit) with its
// relationships re-routed and their labels placed; with `passingMovedElements` the element counts
// as in motion in front of all others. Reads only. Throws elementMissing, elementTypeMissing, then
// the errors of re-routing and label placement.
ObjectsGeometryChange computeElementCaptionEditGeometryChange(const Diagram& diagram,
                                                              const Diagram::ElementIdentifier& forElementIdentifiedBy,
                                                              const ElementCaption& caption, bool passingMovedElements,
                                                              ElementGeometryProbing& geometryProber);

// When the editor opens. Reads only; throws what the geometry step and the bring-to-front order
// change throw.
ElementCaptionEditInteractionBeginEffect beginElementCaptionEditInteraction(
    const Diagram& diagram, const Diagram::ElementIdentifier& elementIdentifier, const ElementCaption& initialCaption,
    ElementGeometryProbing& geometryProber);

// On every change of the text. Reads only.
ElementCaptionEditInteractionUpdateEffect updateElementCaptionEditInteraction(
    const Diagram& diagram, const Diagram::ElementIdentifier& elementIdentifier, const ElementCaption& newCaption,
    ElementGeometryProbing& geometryProber);

// Called on the diagram before the forward edit. Throws elementMissing, attachmentMissing,
// relationshipMissing, relationshipLabelMissing.
ElementCaptionEditBackwardSpecification computeBackwardElementCaptionEditSpecification(
    const Diagram& diagram, const ElementCaptionEditForwardSpecification& specification);

// Writes the geometries, the drawing positions (the element, its relationships and their labels in
// front) and the caption: forward as computed now with the prober, the routes with the element in
// front as the last update showed them, backward from the snapshot. All
// is checked before the first write, so a failure leaves the diagram as it was.
ElementCaptionEditEffect editElementCaption(Diagram& diagram, const ElementCaptionEditOperationSpecification& specification,
                                            ElementGeometryProbing& geometryProber);

// Stores the element back with the caption. Throws elementMissing.
void setCaption(Diagram& diagram, const ElementCaption& caption, const Diagram::ElementIdentifier& ofElementIdentifiedBy);

}  // namespace plexa_model
