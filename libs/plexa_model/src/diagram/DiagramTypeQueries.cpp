#include "plexa_model/diagram/DiagramTypeQueries.h"

#include <utility>

namespace plexa_model {

namespace {

// A count lookup per type while the diagram's usage counts are current; otherwise one scan per
// type, stopping at the first object of the type.
template <class TypeMap, class Counts, class ObjectMap, class Set>
void partitionTypesByUse(const TypeMap& types, const Counts& usage, const CopyOnWrite<ObjectMap>& objects, Set* used,
                         Set* unused) {
  const bool counted = usage.describes(objects);
  for (const auto& [type, value] : types) {
    const bool found = counted ? usage.count(type) > 0 : std::ranges::any_of(*objects, [&](const auto& entry) {
      return entry.second.typeIdentifier == type;
    });
    Set* target = found ? used : unused;
    if (target != nullptr) target->insert(type);
  }
}

}  // namespace

Diagram::ElementIdentifierSet identifiersOfElements(const Diagram& diagram, const ElementTypeIdentifier& type) {
  Diagram::ElementIdentifierSet result;
  for (const auto& [identifier, element] : *diagram.data.elements)
    if (element.typeIdentifier == type) result.insert(identifier);
  return result;
}

Diagram::RelationshipIdentifierSet identifiersOfRelationships(const Diagram& diagram,
                                                              const RelationshipTypeIdentifier& type) {
  Diagram::RelationshipIdentifierSet result;
  for (const auto& [identifier, relationship] : *diagram.data.relationships)
    if (relationship.typeIdentifier == type) result.insert(identifier);
  return result;
}

std::unordered_set<ObjectIdentifier> identifiersOfObjects(const Diagram& diagram, const ObjectTypeIdentifier& type) {
  std::unordered_set<ObjectIdentifier> result;
  if (const auto* elementType = type.elementTypeValueIfPresent()) {
    for (const auto& identifier : identifiersOfElements(diagram, *elementType))
      result.insert(ObjectIdentifier::element(identifier));
  } else {
    for (const auto& identifier : identifiersOfRelationships(diagram, type.relationshipTypeValue()))
      result.insert(ObjectIdentifier::relationship(identifier));
  }
  return result;
}

bool containsElementType(const Diagram& diagram, const ElementTypeIdentifier& identifier) {
  return diagram.data.elementTypes->contains(identifier);
}

bool containsRelationshipType(const Diagram& diagram, const RelationshipTypeIdentifier& identifier) {
  return diagram.data.relationshipTypes->contains(identifier);
}

const ElementType& loadElementType(const Diagram& diagram, const ElementTypeIdentifier& identifier) {
  auto found = diagram.data.elementTypes->find(identifier);
  if (found == diagram.data.elementTypes->end()) throw DiagramError::elementTypeMissing(identifier);
  return found->second;
}

const RelationshipType& loadRelationshipType(const Diagram& diagram, const RelationshipTypeIdentifier& identifier) {
  auto found = diagram.data.relationshipTypes->find(identifier);
  if (found == diagram.data.relationshipTypes->end()) throw DiagramError::relationshipTypeMissing(identifier);
  return found->second;
}

ElementTypeIdentifierSet identifiersOfUsedElementTypes(const Diagram& diagram) {
  ElementTypeIdentifierSet result;
  partitionTypesByUse(*diagram.data.elementTypes, diagram.data.elementTypeUsage, diagram.data.elements, &result,
                      static_cast<ElementTypeIdentifierSet*>(nullptr));
  return result;
}

ElementTypeIdentifierSet identifiersOfUnusedElementTypes(const Diagram& diagram) {
  ElementTypeIdentifierSet result;
  partitionTypesByUse(*diagram.data.elementTypes, diagram.data.elementTypeUsage, diagram.data.elements,
                      static_cast<ElementTypeIdentifierSet*>(nullptr), &result);
  return result;
}

RelationshipTypeIdentifierSet identifiersOfUsedRelationshipTypes(const Diagram& diagram) {
  RelationshipTypeIdentifierSet result;
  partitionTypesByUse(*diagram.data.relationshipTypes, diagram.data.relationshipTypeUsage, diagram.data.relationships,
                      &result, static_cast<RelationshipTypeIdentifierSet*>(nullptr));
  return result;
}

RelationshipTypeIdentifierSet identifiersOfUnusedRelationshipTypes(const Diagram& diagram) {
  RelationshipTypeIdentifierSet result;
  partitionTypesByUse(*diagram.data.relationshipTypes, diagram.data.relationshipTypeUsage, diagram.data.relationships,
                      static_cast<RelationshipTypeIdentifierSet*>(nullptr), &result);
  return result;
}

const ElementTypeIdentifier& identifierOfElementType(const Diagram& diagram, const Diagram::ElementIdentifier& element) {
  return diagram.loadElement(element).typeIdentifier;
}

const RelationshipTypeIdentifier& identifierOfRelationshipType(const Diagram& diagram,
                                                               const Diagram::RelationshipIdentifier& relationship) {
  return diagram.loadRelationship(relationship).typeIdentifier;
}

void replaceElementTypeValues(Diagram& diagram, const ElementTypeValues& values,
                              const ElementTypeIdentifier& identifier) {
  if (!containsElementType(diagram, identifier)) throw DiagramError::elementTypeMissing(identifier);
  diagram.data.elementTypes.mutate().find(identifier).value().values = values;
}

void replaceRelationshipTypeValues(Diagram& diagram, const RelationshipTypeValues& values,
                                   const RelationshipTypeIdentifier& identifier) {
  if (!containsRelationshipType(diagram, identifier)) throw DiagramError::relationshipTypeMissing(identifier);
  diagram.data.relationshipTypes.mutate().find(identifier).value().values = values;
}

ObjectTypeIdentifier identifierOfObjectType(const Diagram& diagram, const ObjectIdentifier& object) {
  if (const auto* element = object.elementValueIfPresent())
    return ObjectTypeIdentifier::elementType(identifierOfElementType(diagram, *element));
  return ObjectTypeIdentifier::relationshipType(identifierOfRelationshipType(diagram, object.relationshipValue()));
}

std::vector<ObjectType> allObjectTypes(const Diagram& diagram, ObjectKind kind) {
  std::vector<ObjectType> result;
  if (kind == ObjectKind::element) {
    result.reserve(diagram.data.elementTypes->size());
    for (const auto& [identifier, type] : *diagram.data.elementTypes)
      result.emplace_back(ObjectType::Scoped::elementType(type));
  } else {
    result.reserve(diagram.data.relationshipTypes->size());
    for (const auto& [identifier, type] : *diagram.data.relationshipTypes)
      result.emplace_back(ObjectType::Scoped::relationshipType(type));
  }
  return result;
}

ObjectType loadObjectType(const Diagram& diagram, const ObjectTypeIdentifier& identifier) {
  if (const auto* elementType = identifier.elementTypeValueIfPresent())
    return ObjectType(ObjectType::Scoped::elementType(loadElementType(diagram, *elementType)));
  return ObjectType(
      ObjectType::Scoped::relationshipType(loadRelationshipType(diagram, identifier.relationshipTypeValue())));
}

Palette palette(const Diagram& diagram) {
  std::vector<ElementType> elementTypes;
  std::vector<RelationshipType> relationshipTypes;
  elementTypes.reserve(diagram.data.elementTypes->size());
  relationshipTypes.reserve(diagram.data.relationshipTypes->size());
  for (const auto& [identifier, type] : *diagram.data.elementTypes) elementTypes.push_back(type);
  for (const auto& [identifier, type] : *diagram.data.relationshipTypes) relationshipTypes.push_back(type);
  return Palette(std::move(elementTypes), std::move(relationshipTypes));
}

}  // namespace plexa_model
