#pragma once

#include <string_view>

#include "plexa_model/diagram/Diagram.h"
#include "plexa_model/diagram/ElementRelativeGeometryComputation.h"
#include "plexa_model/diagram/RelationshipLabelPlacement.h"
#include "plexa_model/operations/ObjectsGeometryChange.h"
#include "plexa_model/operations/OperationSpecification.h"
#include "plexa_model/types/Palette.h"

namespace plexa_model {

// Applying an edited palette to the diagram as one undoable edit: the palette's type lists replace
// the diagram's (types added, removed, retitled, changed and reordered at once), and the objects of
// the types whose looks changed are laid out again. Types are matched by identifier; a type is
// modified when its attributes differ (a new title alone does not count).

struct PaletteCustomizationForwardSpecification {
  static constexpr std::string_view debugTypeName = "PaletteCustomizationForwardSpecification";

  explicit PaletteCustomizationForwardSpecification(Palette palette) : palette(std::move(palette)) {}

  Palette palette;
};

// The type lists as they were, and the geometries of every object a forward customization can
// move: elements of modified types, the relationships of modified types and those attached to
// these elements, and all those relationships' labels.
struct PaletteCustomizationBackwardSpecification {
  static constexpr std::string_view debugTypeName = "PaletteCustomizationBackwardSpecification";

  Palette palette;
  ObjectsGeometryChange geometryChange;
};

struct PaletteCustomizationEffect {
  static constexpr std::string_view debugTypeName = "PaletteCustomizationEffect";

  Diagram::ElementIdentifierSet identifiersOfElementsForModifiedTypes;
  Diagram::RelationshipIdentifierSet identifiersOfRelationshipsForModifiedTypes;
  Diagram::RelationshipLabelIdentifierSet identifiersOfRelationshipLabelsForModifiedTypes;
  // The objects of modified types and those the applied geometry change gave a geometry.
  Diagram::ElementIdentifierSet identifiersOfAffectedElements;
  Diagram::RelationshipIdentifierSet identifiersOfAffectedRelationships;
  Diagram::RelationshipLabelIdentifierSet identifiersOfAffectedRelationshipLabels;

  bool operator==(const PaletteCustomizationEffect&) const = default;
};

using PaletteCustomizationOperationSpecification =
    OperationSpecification<PaletteCustomizationForwardSpecification, PaletteCustomizationBackwardSpecification>;

// Called on the diagram before the forward customization; does not check types in use. Throws
// elementTypeAlreadyExists / relationshipTypeAlreadyExists for a palette naming a type twice, then
// the missing-object errors of an inconsistent diagram.
PaletteCustomizationBackwardSpecification computeBackwardPaletteCustomizationSpecification(
    const Diagram& diagram, const PaletteCustomizationForwardSpecification& specification);

// Replaces the type lists by the palette's and writes the geometries: forward, elements of
// modified element types refitted to their captions (top edge and horizontal centre kept), the
// relationships attached to refitted elements re-routed with their labels following, and labels
// of modified relationship types measured again; backward, the stored snapshot. The prober and
// the measurer are asked only forward. Everything is checked and computed before the first write:
// removing a type that objects still use fails with paletteCustomizationInvalidTypesRemoval
// naming exactly those types, a palette naming a type twice with elementTypeAlreadyExists /
// relationshipTypeAlreadyExists, and the diagram is then unchanged.
PaletteCustomizationEffect customizePalette(Diagram& diagram, const PaletteCustomizationOperationSpecification& specification,
                                            ElementGeometryProbing& elementGeometryProber,
                                            RelationshipLabelCaptionMeasuring& relationshipLabelCaptionMeasurer);

}  // namespace plexa_model
