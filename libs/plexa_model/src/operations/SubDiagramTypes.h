#pragma once

#include <utility>
#include <vector>

#include "plexa_model/diagram/Diagram.h"
#include "plexa_model/diagram/TypesInsertionSpecification.h"

namespace plexa_model {

// The types of `source` that the predicates keep, each kind in its palette order and each
// appended: what a sub-diagram brings into the diagram it goes into.
template <class KeepElementType, class KeepRelationshipType>
TypesInsertionSpecification appendedTypes(const Diagram& source, KeepElementType keepElementType,
                                          KeepRelationshipType keepRelationshipType) {
  std::vector<ObjectTypeInsertionSpecification<ElementType>> elementTypes;
  for (const auto& [identifier, type] : *source.data.elementTypes)
    if (keepElementType(identifier)) elementTypes.emplace_back(type, InsertionMode::append());
  std::vector<ObjectTypeInsertionSpecification<RelationshipType>> relationshipTypes;
  for (const auto& [identifier, type] : *source.data.relationshipTypes)
    if (keepRelationshipType(identifier)) relationshipTypes.emplace_back(type, InsertionMode::append());
  return TypesInsertionSpecification(std::move(elementTypes), std::move(relationshipTypes));
}

}  // namespace plexa_model
