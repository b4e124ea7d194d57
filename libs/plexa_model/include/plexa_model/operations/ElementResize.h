#pragma once

#include <string_view>

#include "plexa_model/diagram/Diagram.h"
#include "plexa_model/diagram/ElementRelativeGeometryComputation.h"
#include "plexa_model/operations/ElementGeometryForEdits.h"
#include "plexa_model/operations/ElementResizeParameters.h"
#include "plexa_model/operations/ObjectsGeometryChange.h"
#include "plexa_model/operations/ObjectsOrderChange.h"
#include "plexa_model/operations/OperationSpecification.h"

namespace plexa_model {

// Resizing an element by a handle on its left or right edge: the drag chooses the width, the
// height follows as the smallest that fits the caption. During the drag the element, its
// relationships and their labels are shown in front; mouse up makes the resize one undoable edit.

// Holds no geometry: doing and redoing recompute it from the diagram as it then is.
struct ElementResizeForwardSpecification {
  static constexpr std::string_view debugTypeName = "ElementResizeForwardSpecification";

  Diagram::ElementIdentifier elementIdentifier;
  ElementResizeParameters resizeParameters;

  bool operator==(const ElementResizeForwardSpecification&) const = default;
};

// The geometries and drawing positions to put back: the element's, its relationships' and their
// labels'.
struct ElementResizeBackwardSpecification {
  static constexpr std::string_view debugTypeName = "ElementResizeBackwardSpecification";

  ObjectsGeometryChange geometryChange;
  ObjectsOrderChange orderChange;
};

struct ElementResizeInteractionBeginEffect {
  static constexpr std::string_view debugTypeName = "ElementResizeInteractionBeginEffect";

  ObjectsOrderChange orderChange;
};

struct ElementResizeInteractionUpdateEffect {
  static constexpr std::string_view debugTypeName = "ElementResizeInteractionUpdateEffect";

  ObjectsGeometryChange geometryChange;
};

struct ElementResizeEffect : ObjectsGeometryEffectOf<ElementResizeEffect> {
  static constexpr std::string_view debugTypeName = "ElementResizeEffect";
};

using ElementResizeOperationSpecification =
    OperationSpecification<ElementResizeForwardSpecification, ElementResizeBackwardSpecification>;

// The element's resized geometry (computeElementGeometryForResize) with its relationships
// re-routed and their labels placed; with `passingMovedElements` the element counts as in motion
// in front of all others. Reads only. Throws elementMissing, elementTypeMissing, then the errors of
// re-routing and label placement.
ObjectsGeometryChange computeElementResizeGeometryChange(const Diagram& diagram,
                                                         const Diagram::ElementIdentifier& forElementIdentifiedBy,
                                                         const ElementResizeParameters& resizeParameters,
                                                         bool passingMovedElements, ElementGeometryProbing& geometryProber);

// At mouse down on a handle: only the order change that shows the element, its relationships and
// their labels in front. Reads only. Throws elementMissing, attachmentMissing, relationshipMissing.
ElementResizeInteractionBeginEffect beginElementResizeInteraction(const Diagram& diagram,
                                                                  const Diagram::ElementIdentifier& elementIdentifier);

// For every new delta or alignment, always relative to the stored geometry. Reads only.
ElementResizeInteractionUpdateEffect updateElementResizeInteraction(const Diagram& diagram,
                                                                    const Diagram::ElementIdentifier& elementIdentifier,
                                                                    const ElementResizeParameters& resizeParameters,
                                                                    ElementGeometryProbing& geometryProber);

// Called on the diagram before the forward resize. Throws elementMissing, attachmentMissing,
// relationshipMissing, relationshipLabelMissing.
ElementResizeBackwardSpecification computeBackwardElementResizeSpecification(
    const Diagram& diagram, const ElementResizeForwardSpecification& specification);

// Writes the geometries and the drawing positions (the element, its relationships and their labels
// in front): forward as computed now with the prober, the routes with the element in front as the
// last update showed them, backward from the snapshot. All is checked
// before the first write, so a failure leaves the diagram as it was.
ElementResizeEffect resizeElement(Diagram& diagram, const ElementResizeOperationSpecification& specification,
                                  ElementGeometryProbing& geometryProber);

}  // namespace plexa_model
