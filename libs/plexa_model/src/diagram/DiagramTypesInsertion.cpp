#include "plexa_model/diagram/DiagramTypesInsertion.h"

#include <cstdint>
#include <vector>

#include "plexa_model/diagram/DiagramTypeQueries.h"
#include "plexa_model/operations/ObjectsRemoval.h"
#include "plexa_model/operations/OrderedInsertion.h"

namespace plexa_model {

namespace {

template <class T>
void checkNewIdentifiers(const InsertionOrderedMap<toolwerk::IdentifierOf<T>, T>& stored,
                         const std::vector<ObjectTypeInsertionSpecification<T>>& specifications,
                         DiagramError (*makeExistsError)(toolwerk::IdentifierOf<T>)) {
  std::unordered_set<toolwerk::IdentifierOf<T>> seen;
  for (const auto& specification : specifications)
    if (stored.contains(specification.identifier) || !seen.insert(specification.identifier).second)
      throw makeExistsError(specification.identifier);
}

// Each type with its position among the types present once the entries before it are in.
template <class T>
std::vector<PositionedEntry<toolwerk::IdentifierOf<T>, T>> positionedTypes(
    const InsertionOrderedMap<toolwerk::IdentifierOf<T>, T>& stored,
    const std::vector<ObjectTypeInsertionSpecification<T>>& specifications,
    DiagramError (*makeInvalidIndexError)(std::int64_t)) {
  std::vector<PositionedEntry<toolwerk::IdentifierOf<T>, T>> entries;
  for (const auto& specification : specifications) {
    std::optional<std::int64_t> position =
        specification.insertionMode.position(static_cast<std::int64_t>(stored.size() + entries.size()));
    if (!position) throw makeInvalidIndexError(*specification.insertionMode.index());
    entries.push_back({*position, {specification.identifier, T(specification.identifier, specification.values)}});
  }
  return entries;
}

template <class T, class Identifiers>
std::unordered_set<toolwerk::IdentifierOf<T>> identifiersOf(const Identifiers& specifications) {
  std::unordered_set<toolwerk::IdentifierOf<T>> identifiers;
  for (const auto& specification : specifications) identifiers.insert(specification.identifier);
  return identifiers;
}

}  // namespace

TypesInsertionEffect insertTypes(Diagram& diagram, const TypesInsertionSpecification& specification) {
  checkNewIdentifiers(*diagram.data.elementTypes, specification.elementTypeSpecifications,
                      &DiagramError::elementTypeAlreadyExists);
  checkNewIdentifiers(*diagram.data.relationshipTypes, specification.relationshipTypeSpecifications,
                      &DiagramError::relationshipTypeAlreadyExists);
  auto elementTypes = positionedTypes(*diagram.data.elementTypes, specification.elementTypeSpecifications,
                                      &DiagramError::elementTypeInsertionAtInvalidIndex);
  auto relationshipTypes = positionedTypes(*diagram.data.relationshipTypes, specification.relationshipTypeSpecifications,
                                           &DiagramError::relationshipTypeInsertionAtInvalidIndex);
  if (!elementTypes.empty()) insertEntriesAtPositions(diagram.data.elementTypes.mutate(), std::move(elementTypes));
  if (!relationshipTypes.empty())
    insertEntriesAtPositions(diagram.data.relationshipTypes.mutate(), std::move(relationshipTypes));
  return TypesInsertionEffect{identifiersOf<ElementType>(specification.elementTypeSpecifications),
                              identifiersOf<RelationshipType>(specification.relationshipTypeSpecifications)};
}

TypesRemovalEffect removeTypes(Diagram& diagram, const TypesRemovalSpecification& specification) {
  // The removal adds the labels of the removed relationships itself.
  ObjectsRemovalEffect removed =
      removeObjects(diagram, ObjectsRemovalSpecification{identifiersOfElements(diagram, specification.elementTypeIdentifiers),
                                                         identifiersOfRelationships(diagram, specification.relationshipTypeIdentifiers),
                                                         {}});
  if (!specification.elementTypeIdentifiers.empty())
    eraseKeysKeepingOrder(diagram.data.elementTypes.mutate(), specification.elementTypeIdentifiers);
  if (!specification.relationshipTypeIdentifiers.empty())
    eraseKeysKeepingOrder(diagram.data.relationshipTypes.mutate(), specification.relationshipTypeIdentifiers);
  return TypesRemovalEffect{specification.elementTypeIdentifiers, specification.relationshipTypeIdentifiers,
                            std::move(removed.elementIdentifiers), std::move(removed.relationshipIdentifiers),
                            std::move(removed.relationshipLabelIdentifiers)};
}

TypesInsertionEffect insertElementType(Diagram& diagram, const ObjectTypeInsertionSpecification<ElementType>& specification) {
  return insertTypes(diagram, TypesInsertionSpecification(specification));
}

TypesInsertionEffect insertRelationshipType(Diagram& diagram,
                                            const ObjectTypeInsertionSpecification<RelationshipType>& specification) {
  return insertTypes(diagram, TypesInsertionSpecification(specification));
}

TypesRemovalEffect removeElementType(Diagram& diagram, const toolwerk::IdentifierOf<ElementType>& identifier) {
  return removeTypes(diagram, TypesRemovalSpecification(identifier));
}

TypesRemovalEffect removeRelationshipType(Diagram& diagram, const toolwerk::IdentifierOf<RelationshipType>& identifier) {
  return removeTypes(diagram, TypesRemovalSpecification(identifier));
}

}  // namespace plexa_model
