#pragma once

#include <string_view>

#include "plexa_model/diagram/Diagram.h"
#include "plexa_model/grid/GridVector.h"
#include "plexa_model/operations/ElementGeometryForEdits.h"
#include "plexa_model/operations/ObjectsGeometryChange.h"
#include "plexa_model/operations/ObjectsOrderChange.h"
#include "plexa_model/operations/OperationSpecification.h"

namespace plexa_model {

// Moving elements by a grid vector takes along what is attached: a relationship with both ends on
// moved elements is moved whole, one with a single end on them is re-routed at that end, and the
// labels of both follow. The moved elements, every relationship attached to them and those
// relationships' labels come to the front.

struct ObjectsMovementForwardSpecification {
  static constexpr std::string_view debugTypeName = "ObjectsMovementForwardSpecification";

  Diagram::ElementIdentifierSet elementIdentifiers;
  // Whole grid units.
  GridVector delta;

  bool operator==(const ObjectsMovementForwardSpecification&) const = default;
};

// The geometries and drawing positions of the moved elements, every relationship attached to them
// and those relationships' labels, before the movement.
struct ObjectsMovementBackwardSpecification {
  static constexpr std::string_view debugTypeName = "ObjectsMovementBackwardSpecification";

  ObjectsGeometryChange geometryChange;
  ObjectsOrderChange orderChange;
};

struct ObjectsMovementEffect : ObjectsGeometryEffectOf<ObjectsMovementEffect> {
  static constexpr std::string_view debugTypeName = "ObjectsMovementEffect";
};

struct ObjectsMovementInteractionBeginEffect {
  static constexpr std::string_view debugTypeName = "ObjectsMovementInteractionBeginEffect";

  ObjectsOrderChange orderChange;
  // The labels of every relationship attached to the moved elements: those the drag moves.
  Diagram::RelationshipLabelIdentifierSet relationshipLabelIdentifiers;
};

struct ObjectsMovementInteractionUpdateEffect {
  static constexpr std::string_view debugTypeName = "ObjectsMovementInteractionUpdateEffect";

  ObjectsGeometryChange geometryChange;
  // The re-routed relationships (not those moved whole), with the loops their re-routing cut out.
  RelationshipIdentifiersToCollapsedPaths relationshipIdentifiersToCollapsedPaths;
};

using ObjectsMovementOperationSpecification =
    OperationSpecification<ObjectsMovementForwardSpecification, ObjectsMovementBackwardSpecification>;

// The geometries the elements and everything attached to them take when the elements move by
// `delta`: relationships with both ends on them and those relationships' labels translated, the
// others re-routed (`passingMovedElements`: the elements count as in motion in front of all others)
// with their labels placed again. Reads only. Throws elementMissing, attachmentMissing,
// relationshipMissing, relationshipLabelMissing.
CompletedGeometryChange computeMovementGeometryChange(const Diagram& diagram,
                                                      const Diagram::ElementIdentifierSet& forElementsIdentifiedBy,
                                                      GridVector delta, bool passingMovedElements);

// At the start of a drag: the order change that shows the dragged elements, their relationships
// and those relationships' labels in front, and the labels the drag moves. Reads only. Throws
// elementMissing, attachmentMissing, relationshipMissing.
ObjectsMovementInteractionBeginEffect beginObjectsMovementInteraction(const Diagram& diagram,
                                                                      const Diagram::ElementIdentifierSet& elementIdentifiers);

// At every step of a drag, with the whole delta since its start. Reads only; throws what
// computeMovementGeometryChange throws.
ObjectsMovementInteractionUpdateEffect updateObjectsMovementInteraction(
    const Diagram& diagram, const Diagram::ElementIdentifierSet& elementIdentifiers, GridVector newDelta);

// Called on the diagram before the forward movement. Throws elementMissing, attachmentMissing,
// relationshipMissing, relationshipLabelMissing.
ObjectsMovementBackwardSpecification computeBackwardObjectsMovementSpecification(
    const Diagram& diagram, const ObjectsMovementForwardSpecification& specification);

// Forward: moves the elements as the drag showed, routes included (the moved elements are routed as
// in front of all others, where the same edit then brings them), and brings them, their
// relationships and those relationships' labels to the front. Backward: writes the snapshot's
// geometries and positions back. Everything is computed and checked before the first write, so a
// failure leaves the diagram as it was.
ObjectsMovementEffect moveObjects(Diagram& diagram, const ObjectsMovementOperationSpecification& specification);

}  // namespace plexa_model
