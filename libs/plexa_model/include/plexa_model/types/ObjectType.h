#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <variant>
#include <vector>

#include "plexa_model/diagram/KindScoped.h"
#include "plexa_model/diagram/ObjectKind.h"
#include "plexa_model/types/ElementType.h"
#include "plexa_model/types/ObjectTypeKind.h"
#include "plexa_model/types/RelationshipType.h"
#include "toolwerk/IdentifierOf.h"

namespace plexa_model {

template <class E, class R>
using ObjectTypeScoped = KindScoped<ObjectTypeKind, E, R>;

// Names a palette type of either kind.
using ObjectTypeIdentifier = ObjectTypeScoped<toolwerk::IdentifierOf<ElementType>, toolwerk::IdentifierOf<RelationshipType>>;
using RawObjectTypeIdentifier = ObjectTypeIdentifier::RawIdentifier;

// The attributes of a type of either kind.
class ObjectTypeAttributes : public ObjectTypeScoped<ElementTypeAttributes, RelationshipTypeAttributes> {
 public:
  using Scoped = ObjectTypeScoped<ElementTypeAttributes, RelationshipTypeAttributes>;
  ObjectTypeAttributes(Scoped scoped) : Scoped(std::move(scoped)) {}

  // The default attributes of the kind.
  static ObjectTypeAttributes defaultForKind(ObjectTypeKind kind);
};

// The values of a type of either kind.
class ObjectTypeValues : public ObjectTypeScoped<ElementTypeValues, RelationshipTypeValues> {
 public:
  using Scoped = ObjectTypeScoped<ElementTypeValues, RelationshipTypeValues>;
  ObjectTypeValues(Scoped scoped) : Scoped(std::move(scoped)) {}
  // The case that matches the attributes.
  ObjectTypeValues(std::optional<std::string> title, const ObjectTypeAttributes& attributes);

  // No title and the kind's default attributes: the starting values of a type the user creates.
  static ObjectTypeValues defaultForKind(ObjectTypeKind kind);

  const std::optional<std::string>& title() const;
  ObjectTypeAttributes attributes() const;

  // A title slice keeps the case; an attributes slice gives the case of its attributes. Not
  // validated, like the values of one kind.
  ObjectTypeValues applying(const ObjectTypeValuesSlice<ObjectTypeAttributes>& slice) const;
  void apply(const ObjectTypeValuesSlice<ObjectTypeAttributes>& slice) { *this = applying(slice); }
};

// A palette type of either kind.
class ObjectType : public ObjectTypeScoped<ElementType, RelationshipType> {
 public:
  using Scoped = ObjectTypeScoped<ElementType, RelationshipType>;
  ObjectType(Scoped scoped) : Scoped(std::move(scoped)) {}

  ObjectTypeIdentifier identifier() const;
  ObjectTypeValues values() const;
  const std::optional<std::string>& title() const;
  ObjectTypeAttributes attributes() const;
};

// Every identifier of the payload's set in the scoped case of the payload's case.
std::unordered_set<ObjectTypeIdentifier> unscoped(
    const ObjectTypeScoped<std::unordered_set<toolwerk::IdentifierOf<ElementType>>,
                           std::unordered_set<toolwerk::IdentifierOf<RelationshipType>>>& scopedSets);
// The same for lists, in the payload's order.
std::vector<ObjectTypeIdentifier> unscoped(
    const ObjectTypeScoped<std::vector<toolwerk::IdentifierOf<ElementType>>,
                           std::vector<toolwerk::IdentifierOf<RelationshipType>>>& scopedLists);

}  // namespace plexa_model
