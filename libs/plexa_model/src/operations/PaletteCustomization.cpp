#include "plexa_model/operations/PaletteCustomization.h"

#include <unordered_map>
#include <utility>
#include <vector>

#include "plexa_model/diagram/DiagramError.h"
#include "plexa_model/diagram/DiagramTypeQueries.h"
#include "plexa_model/operations/ElementGeometryForEdits.h"
#include "plexa_model/operations/RelationshipSetType.h"

namespace plexa_model {

namespace {

// A palette list by identifier, in palette order. A list naming a type twice cannot replace the
// diagram's keyed list: one of the two would silently win.
template <class Type, class Error>
std::unordered_map<toolwerk::IdentifierOf<Type>, const Type*> indexTypes(const std::vector<Type>& types,
                                                                       Error (*alreadyExists)(toolwerk::IdentifierOf<Type>)) {
  std::unordered_map<toolwerk::IdentifierOf<Type>, const Type*> index;
  index.reserve(types.size());
  for (const Type& type : types)
    if (!index.emplace(type.identifier, &type).second) throw alreadyExists(type.identifier);
  return index;
}

// How the palette's types differ from the diagram's.
struct PaletteComparison {
  ElementTypeIdentifierSet removedElementTypes;
  RelationshipTypeIdentifierSet removedRelationshipTypes;
  ElementTypeIdentifierSet modifiedElementTypes;
  RelationshipTypeIdentifierSet modifiedRelationshipTypes;
};

template <class Map, class Index, class IdentifierSet>
void compareTypes(const Map& stored, const Index& palette, IdentifierSet& removed, IdentifierSet& modified) {
  for (const auto& [identifier, type] : stored) {
    const auto found = palette.find(identifier);
    if (found == palette.end())
      removed.insert(identifier);
    else if (found->second->attributes() != type.attributes())
      modified.insert(identifier);
  }
}

PaletteComparison comparePalette(const Diagram& diagram, const Palette& palette) {
  const auto elementTypes = indexTypes(palette.elementTypes(), &DiagramError::elementTypeAlreadyExists);
  const auto relationshipTypes = indexTypes(palette.relationshipTypes(), &DiagramError::relationshipTypeAlreadyExists);
  PaletteComparison comparison;
  compareTypes(*diagram.data.elementTypes, elementTypes, comparison.removedElementTypes, comparison.modifiedElementTypes);
  compareTypes(*diagram.data.relationshipTypes, relationshipTypes, comparison.removedRelationshipTypes,
               comparison.modifiedRelationshipTypes);
  return comparison;
}

// Fails naming exactly the removed types that objects still use.
void checkRemovedTypesUnused(const Diagram& diagram, const PaletteComparison& comparison) {
  ElementTypeIdentifierSet usedElementTypes =
      identifiersOfElementTypes(diagram, identifiersOfElements(diagram, comparison.removedElementTypes));
  RelationshipTypeIdentifierSet usedRelationshipTypes =
      identifiersOfRelationshipTypes(diagram, identifiersOfRelationships(diagram, comparison.removedRelationshipTypes));
  if (!usedElementTypes.empty() || !usedRelationshipTypes.empty())
    throw DiagramError::paletteCustomizationInvalidTypesRemoval(std::move(usedElementTypes),
                                                                std::move(usedRelationshipTypes));
}

// The objects of the modified types, the diagram's elements and relationships each scanned once.
struct ObjectsOfModifiedTypes {
  Diagram::ElementIdentifierSet elements;
  Diagram::RelationshipIdentifierSet relationships;
  Diagram::RelationshipLabelIdentifierSet relationshipLabels;
};

ObjectsOfModifiedTypes objectsOfModifiedTypes(const Diagram& diagram, const PaletteComparison& comparison) {
  ObjectsOfModifiedTypes objects{identifiersOfElements(diagram, comparison.modifiedElementTypes),
                                 identifiersOfRelationships(diagram, comparison.modifiedRelationshipTypes), {}};
  objects.relationshipLabels = diagram.identifiersOfLabelsAttachedToRelationships(objects.relationships);
  return objects;
}

// The layout the new palette asks for, computed on the diagram as it still is. A label of a
// modified type whose relationship is also re-routed takes its centre from the new route and its
// size from the new style.
ObjectsGeometryChange computeForwardGeometryChange(const Diagram& diagram, const Palette& palette,
                                                   const ObjectsOfModifiedTypes& objects,
                                                   ElementGeometryProbing& elementGeometryProber,
                                                   RelationshipLabelCaptionMeasuring& captionMeasurer) {
  std::unordered_map<ElementTypeIdentifier, Diagram::ElementIdentifierSet> elementsByType;
  for (const auto& identifier : objects.elements)
    elementsByType[diagram.loadElement(identifier).typeIdentifier].insert(identifier);
  ObjectsGeometryChange::ElementGeometries elementGeometries;
  for (const ElementType& type : palette.elementTypes()) {
    const auto found = elementsByType.find(type.identifier);
    if (found == elementsByType.end()) continue;
    ElementMinimumGeometryFitting fitting(type.attributes(), elementGeometryProber);
    addChangedFittedElementGeometries(diagram, fitting, found->second, elementGeometries);
  }

  std::unordered_map<RelationshipTypeIdentifier, Diagram::RelationshipLabelIdentifierSet> labelsByType;
  for (const auto& identifier : objects.relationshipLabels) {
    const RelationshipLabel& label = diagram.loadRelationshipLabel(identifier);
    labelsByType[diagram.loadRelationship(label.relationshipIdentifier).typeIdentifier].insert(identifier);
  }
  ObjectsGeometryChange::RelationshipLabelGeometries resizedLabels;
  for (const RelationshipType& type : palette.relationshipTypes()) {
    const auto found = labelsByType.find(type.identifier);
    if (found == labelsByType.end()) continue;
    for (auto& [identifier, geometry] : computeRemeasuredRelationshipLabelGeometries(
             diagram, found->second, type.attributes().labelStyle, captionMeasurer))
      if (geometry.size != diagram.loadRelationshipLabel(identifier).geometry.size)
        resizedLabels.emplace(identifier, geometry);
  }

  return completeElementGeometryChange(diagram, std::move(elementGeometries), false, {}, {}, resizedLabels).geometryChange;
}

template <class Map, class Type>
CopyOnWrite<Map> typeMapOf(const std::vector<Type>& types) {
  Map map;
  map.reserve(types.size());
  for (const Type& type : types) map.insert({type.identifier, type});
  return CopyOnWrite<Map>(std::move(map));
}

}  // namespace

PaletteCustomizationBackwardSpecification computeBackwardPaletteCustomizationSpecification(
    const Diagram& diagram, const PaletteCustomizationForwardSpecification& specification) {
  const PaletteComparison comparison = comparePalette(diagram, specification.palette);
  const Diagram::ElementIdentifierSet elements = identifiersOfElements(diagram, comparison.modifiedElementTypes);
  Diagram::RelationshipIdentifierSet relationships = identifiersOfRelationships(diagram, comparison.modifiedRelationshipTypes);
  relationships.merge(diagram.identifiersOfRelationshipsAttachedToElements(elements));
  const Diagram::RelationshipLabelIdentifierSet labels = diagram.identifiersOfLabelsAttachedToRelationships(relationships);
  return {palette(diagram), makeGeometryChange(diagram, elements, relationships, labels)};
}

PaletteCustomizationEffect customizePalette(Diagram& diagram, const PaletteCustomizationOperationSpecification& specification,
                                            ElementGeometryProbing& elementGeometryProber,
                                            RelationshipLabelCaptionMeasuring& relationshipLabelCaptionMeasurer) {
  const bool forward = specification.isForward();
  const Palette& newPalette = forward ? specification.forwardValue().palette : specification.backwardValue().palette;

  const PaletteComparison comparison = comparePalette(diagram, newPalette);
  checkRemovedTypesUnused(diagram, comparison);

  ObjectsOfModifiedTypes objects = objectsOfModifiedTypes(diagram, comparison);
  std::optional<ObjectsGeometryChange> computed;
  if (forward)
    computed = computeForwardGeometryChange(diagram, newPalette, objects, elementGeometryProber,
                                            relationshipLabelCaptionMeasurer);
  const ObjectsGeometryChange& geometryChange = computed ? *computed : specification.backwardValue().geometryChange;

  PaletteCustomizationEffect effect;
  effect.identifiersOfElementsForModifiedTypes = std::move(objects.elements);
  effect.identifiersOfRelationshipsForModifiedTypes = std::move(objects.relationships);
  effect.identifiersOfRelationshipLabelsForModifiedTypes = std::move(objects.relationshipLabels);
  effect.identifiersOfAffectedElements = effect.identifiersOfElementsForModifiedTypes;
  effect.identifiersOfAffectedElements.merge(geometryChange.elementIdentifiers());
  effect.identifiersOfAffectedRelationships = effect.identifiersOfRelationshipsForModifiedTypes;
  effect.identifiersOfAffectedRelationships.merge(geometryChange.relationshipIdentifiers());
  effect.identifiersOfAffectedRelationshipLabels = effect.identifiersOfRelationshipLabelsForModifiedTypes;
  effect.identifiersOfAffectedRelationshipLabels.merge(geometryChange.relationshipLabelIdentifiers());

  // The geometry change checks every object it names before its first write; the type lists are
  // built before either is written.
  CopyOnWrite<DiagramMutableData::ElementTypeMap> elementTypes =
      typeMapOf<DiagramMutableData::ElementTypeMap>(newPalette.elementTypes());
  CopyOnWrite<DiagramMutableData::RelationshipTypeMap> relationshipTypes =
      typeMapOf<DiagramMutableData::RelationshipTypeMap>(newPalette.relationshipTypes());
  applyGeometryChange(diagram, geometryChange);
  diagram.data.elementTypes = std::move(elementTypes);
  diagram.data.relationshipTypes = std::move(relationshipTypes);
  return effect;
}

}  // namespace plexa_model
