#pragma once

#include <algorithm>
#include <ranges>
#include <unordered_set>
#include <vector>

#include "plexa_model/diagram/Diagram.h"
#include "plexa_model/diagram/ObjectKind.h"
#include "plexa_model/types/ObjectType.h"

namespace plexa_model {

using ElementTypeIdentifier = toolwerk::IdentifierOf<ElementType>;
using RelationshipTypeIdentifier = toolwerk::IdentifierOf<RelationshipType>;
using ElementTypeIdentifierSet = std::unordered_set<ElementTypeIdentifier>;
using RelationshipTypeIdentifierSet = std::unordered_set<RelationshipTypeIdentifier>;

// ---- Objects by type ----
//
// Each scans the elements or the relationships once. Types are not checked against the palette:
// an unknown type simply has no objects.

Diagram::ElementIdentifierSet identifiersOfElements(const Diagram& diagram, const ElementTypeIdentifier& type);
Diagram::RelationshipIdentifierSet identifiersOfRelationships(const Diagram& diagram,
                                                              const RelationshipTypeIdentifier& type);
std::unordered_set<ObjectIdentifier> identifiersOfObjects(const Diagram& diagram, const ObjectTypeIdentifier& type);

namespace detail {
// Membership by hash lookup: a set is used as it is, any other sequence is collected first.
template <class Set, std::ranges::input_range R>
Set asLookupSet(const R& identifiers) {
  if constexpr (std::same_as<std::remove_cvref_t<R>, Set>)
    return identifiers;
  else
    return Set(std::ranges::begin(identifiers), std::ranges::end(identifiers));
}
}  // namespace detail

template <std::ranges::input_range R>
  requires std::same_as<std::ranges::range_value_t<R>, ElementTypeIdentifier>
Diagram::ElementIdentifierSet identifiersOfElements(const Diagram& diagram, const R& types) {
  const ElementTypeIdentifierSet wanted = detail::asLookupSet<ElementTypeIdentifierSet>(types);
  Diagram::ElementIdentifierSet result;
  if (wanted.empty()) return result;
  for (const auto& [identifier, element] : *diagram.data.elements)
    if (wanted.contains(element.typeIdentifier)) result.insert(identifier);
  return result;
}

template <std::ranges::input_range R>
  requires std::same_as<std::ranges::range_value_t<R>, RelationshipTypeIdentifier>
Diagram::RelationshipIdentifierSet identifiersOfRelationships(const Diagram& diagram, const R& types) {
  const RelationshipTypeIdentifierSet wanted = detail::asLookupSet<RelationshipTypeIdentifierSet>(types);
  Diagram::RelationshipIdentifierSet result;
  if (wanted.empty()) return result;
  for (const auto& [identifier, relationship] : *diagram.data.relationships)
    if (wanted.contains(relationship.typeIdentifier)) result.insert(identifier);
  return result;
}

// ---- Type queries ----

bool containsElementType(const Diagram& diagram, const ElementTypeIdentifier& identifier);
bool containsRelationshipType(const Diagram& diagram, const RelationshipTypeIdentifier& identifier);
// Throw elementTypeMissing / relationshipTypeMissing.
const ElementType& loadElementType(const Diagram& diagram, const ElementTypeIdentifier& identifier);
const RelationshipType& loadRelationshipType(const Diagram& diagram, const RelationshipTypeIdentifier& identifier);

// Snapshots in palette order: later changes of the diagram do not show in them.
inline Diagram::Values<DiagramMutableData::ElementTypeMap> allElementTypes(const Diagram& diagram) {
  return Diagram::Values<DiagramMutableData::ElementTypeMap>(diagram.data.elementTypes);
}
inline Diagram::Values<DiagramMutableData::RelationshipTypeMap> allRelationshipTypes(const Diagram& diagram) {
  return Diagram::Values<DiagramMutableData::RelationshipTypeMap>(diagram.data.relationshipTypes);
}
inline Diagram::Keys<DiagramMutableData::ElementTypeMap> allElementTypeIdentifiers(const Diagram& diagram) {
  return Diagram::Keys<DiagramMutableData::ElementTypeMap>(diagram.data.elementTypes);
}
inline Diagram::Keys<DiagramMutableData::RelationshipTypeMap> allRelationshipTypeIdentifiers(const Diagram& diagram) {
  return Diagram::Keys<DiagramMutableData::RelationshipTypeMap>(diagram.data.relationshipTypes);
}

// Palette types that at least one object has / that no object has; together they partition the
// palette's identifiers of that kind.
ElementTypeIdentifierSet identifiersOfUsedElementTypes(const Diagram& diagram);
ElementTypeIdentifierSet identifiersOfUnusedElementTypes(const Diagram& diagram);
RelationshipTypeIdentifierSet identifiersOfUsedRelationshipTypes(const Diagram& diagram);
RelationshipTypeIdentifierSet identifiersOfUnusedRelationshipTypes(const Diagram& diagram);

// Throw elementMissing / relationshipMissing.
const ElementTypeIdentifier& identifierOfElementType(const Diagram& diagram, const Diagram::ElementIdentifier& element);
const RelationshipTypeIdentifier& identifierOfRelationshipType(const Diagram& diagram,
                                                               const Diagram::RelationshipIdentifier& relationship);
// Throw for the first object, in sequence order, that is missing.
template <std::ranges::input_range R>
  requires std::same_as<std::ranges::range_value_t<R>, Diagram::ElementIdentifier>
ElementTypeIdentifierSet identifiersOfElementTypes(const Diagram& diagram, const R& elements) {
  ElementTypeIdentifierSet result;
  for (const auto& element : elements) result.insert(identifierOfElementType(diagram, element));
  return result;
}
template <std::ranges::input_range R>
  requires std::same_as<std::ranges::range_value_t<R>, Diagram::RelationshipIdentifier>
RelationshipTypeIdentifierSet identifiersOfRelationshipTypes(const Diagram& diagram, const R& relationships) {
  RelationshipTypeIdentifierSet result;
  for (const auto& relationship : relationships) result.insert(identifierOfRelationshipType(diagram, relationship));
  return result;
}

// Keeps the type's identifier and palette position. Throw elementTypeMissing / relationshipTypeMissing.
void replaceElementTypeValues(Diagram& diagram, const ElementTypeValues& values,
                              const ElementTypeIdentifier& identifier);
void replaceRelationshipTypeValues(Diagram& diagram, const RelationshipTypeValues& values,
                                   const RelationshipTypeIdentifier& identifier);

// Both kinds. Throws elementMissing / relationshipMissing.
ObjectTypeIdentifier identifierOfObjectType(const Diagram& diagram, const ObjectIdentifier& object);
// Palette order.
std::vector<ObjectType> allObjectTypes(const Diagram& diagram, ObjectKind kind);
// Throws elementTypeMissing / relationshipTypeMissing.
ObjectType loadObjectType(const Diagram& diagram, const ObjectTypeIdentifier& identifier);

// The diagram's types as a palette, in palette order.
Palette palette(const Diagram& diagram);

}  // namespace plexa_model
