#pragma once

#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "plexa_model/operations/InsertionMode.h"
#include "plexa_model/types/ElementType.h"
#include "plexa_model/types/RelationshipType.h"
#include "toolwerk/IdentifierOf.h"

namespace plexa_model {

class Element;
class Relationship;
class RelationshipLabel;

// One type of either kind to insert into a diagram's palette order.
template <class T>
struct ObjectTypeInsertionSpecification {
  static constexpr std::string_view debugTypeName = "ObjectTypeInsertionSpecification";

  toolwerk::IdentifierOf<T> identifier;
  typename T::Values values;
  InsertionMode insertionMode;

  ObjectTypeInsertionSpecification(toolwerk::IdentifierOf<T> identifier, typename T::Values values,
                                   InsertionMode insertionMode)
      : identifier(std::move(identifier)), values(std::move(values)), insertionMode(insertionMode) {}
  ObjectTypeInsertionSpecification(const T& type, InsertionMode insertionMode)
      : ObjectTypeInsertionSpecification(type.identifier, type.values, insertionMode) {}

  bool operator==(const ObjectTypeInsertionSpecification&) const = default;
};

// Types to insert: element types, then relationship types, each list in its order and each
// position counting the types present once the entries before it are in.
struct TypesInsertionSpecification {
  static constexpr std::string_view debugTypeName = "TypesInsertionSpecification";

  std::vector<ObjectTypeInsertionSpecification<ElementType>> elementTypeSpecifications;
  std::vector<ObjectTypeInsertionSpecification<RelationshipType>> relationshipTypeSpecifications;

  TypesInsertionSpecification(std::vector<ObjectTypeInsertionSpecification<ElementType>> elementTypeSpecifications,
                              std::vector<ObjectTypeInsertionSpecification<RelationshipType>> relationshipTypeSpecifications)
      : elementTypeSpecifications(std::move(elementTypeSpecifications)),
        relationshipTypeSpecifications(std::move(relationshipTypeSpecifications)) {}
  explicit TypesInsertionSpecification(ObjectTypeInsertionSpecification<ElementType> elementTypeSpecification)
      : elementTypeSpecifications{std::move(elementTypeSpecification)} {}
  explicit TypesInsertionSpecification(ObjectTypeInsertionSpecification<RelationshipType> relationshipTypeSpecification)
      : relationshipTypeSpecifications{std::move(relationshipTypeSpecification)} {}

  bool operator==(const TypesInsertionSpecification&) const = default;
};

struct TypesInsertionEffect {
  static constexpr std::string_view debugTypeName = "TypesInsertionEffect";

  std::unordered_set<toolwerk::IdentifierOf<ElementType>> elementTypeIdentifiers;
  std::unordered_set<toolwerk::IdentifierOf<RelationshipType>> relationshipTypeIdentifiers;

  bool operator==(const TypesInsertionEffect&) const = default;
};

// Types to remove, with every object of them.
struct TypesRemovalSpecification {
  static constexpr std::string_view debugTypeName = "TypesRemovalSpecification";

  std::unordered_set<toolwerk::IdentifierOf<ElementType>> elementTypeIdentifiers;
  std::unordered_set<toolwerk::IdentifierOf<RelationshipType>> relationshipTypeIdentifiers;

  TypesRemovalSpecification(std::unordered_set<toolwerk::IdentifierOf<ElementType>> elementTypeIdentifiers,
                            std::unordered_set<toolwerk::IdentifierOf<RelationshipType>> relationshipTypeIdentifiers)
      : elementTypeIdentifiers(std::move(elementTypeIdentifiers)),
        relationshipTypeIdentifiers(std::move(relationshipTypeIdentifiers)) {}
  explicit TypesRemovalSpecification(toolwerk::IdentifierOf<ElementType> elementTypeIdentifier)
      : elementTypeIdentifiers{std::move(elementTypeIdentifier)} {}
  explicit TypesRemovalSpecification(toolwerk::IdentifierOf<RelationshipType> relationshipTypeIdentifier)
      : relationshipTypeIdentifiers{std::move(relationshipTypeIdentifier)} {}

  bool operator==(const TypesRemovalSpecification&) const = default;
};

// The specification's type identifiers, and every object the removal took out with them.
struct TypesRemovalEffect {
  static constexpr std::string_view debugTypeName = "TypesRemovalEffect";

  std::unordered_set<toolwerk::IdentifierOf<ElementType>> elementTypeIdentifiers;
  std::unordered_set<toolwerk::IdentifierOf<RelationshipType>> relationshipTypeIdentifiers;
  std::unordered_set<toolwerk::IdentifierOf<Element>> elementIdentifiers;
  std::unordered_set<toolwerk::IdentifierOf<Relationship>> relationshipIdentifiers;
  std::unordered_set<toolwerk::IdentifierOf<RelationshipLabel>> relationshipLabelIdentifiers;

  bool operator==(const TypesRemovalEffect&) const = default;
};

}  // namespace plexa_model
