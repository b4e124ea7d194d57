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

#include "plexa_model/diagram/ObjectKind.h"
#include "plexa_model/types/ElementType.h"
#include "plexa_model/types/ObjectTypeKind.h"
#include "plexa_model/types/RelationshipType.h"
#include "toolwerk/FatalError.h"
#include "toolwerk/Hasher.h"
#include "toolwerk/IdentifierOf.h"

namespace plexa_model {

// One value per type kind: an element-type value or a relationship-type value. The case takes
// part in equality and hash, so equal payloads of the two kinds stay apart.
template <class E, class R>
class ObjectTypeScoped {
 public:
  static constexpr std::string_view debugTypeName = "ObjectTypeScoped";

  struct ElementTypeCase {
    E value;
    bool operator==(const ElementTypeCase&) const = default;
  };
  struct RelationshipTypeCase {
    R value;
    bool operator==(const RelationshipTypeCase&) const = default;
  };

  using RawIdentifier = ObjectTypeScoped<detail::RawIdentifierOfT<E>, detail::RawIdentifierOfT<R>>;

  static ObjectTypeScoped elementType(E value) { return ObjectTypeScoped(ElementTypeCase{std::move(value)}); }
  static ObjectTypeScoped relationshipType(R value) { return ObjectTypeScoped(RelationshipTypeCase{std::move(value)}); }

  // The identifier form: each case's raw text wrapped into that case's identifier type.
  explicit ObjectTypeScoped(const RawIdentifier& raw)
    requires(toolwerk::IdentifierProtocol<E> && toolwerk::IdentifierProtocol<R>)
      : storage_(raw.isElementType() ? Storage(ElementTypeCase{E(raw.elementTypeValue())})
                                     : Storage(RelationshipTypeCase{R(raw.relationshipTypeValue())})) {}

  RawIdentifier rawIdentifier() const
    requires(toolwerk::IdentifierProtocol<E> && toolwerk::IdentifierProtocol<R>)
  {
    return isElementType() ? RawIdentifier::elementType(elementTypeValue().rawIdentifier())
                           : RawIdentifier::relationshipType(relationshipTypeValue().rawIdentifier());
  }

  ObjectTypeKind kind() const { return static_cast<ObjectTypeKind>(storage_.index()); }
  bool isElementType() const { return storage_.index() == 0; }
  bool isRelationshipType() const { return storage_.index() == 1; }

  template <class Case>
  bool is() const {
    return std::holds_alternative<Case>(storage_);
  }
  // Asking for the other case is a programming error.
  const E& elementTypeValue() const { return payload<ElementTypeCase>().value; }
  const R& relationshipTypeValue() const { return payload<RelationshipTypeCase>().value; }
  const E* elementTypeValueIfPresent() const {
    const ElementTypeCase* found = std::get_if<ElementTypeCase>(&storage_);
    return found ? &found->value : nullptr;
  }
  const R* relationshipTypeValueIfPresent() const {
    const RelationshipTypeCase* found = std::get_if<RelationshipTypeCase>(&storage_);
    return found ? &found->value : nullptr;
  }

  template <class Visitor>
  decltype(auto) visit(Visitor&& visitor) const {
    return std::visit(std::forward<Visitor>(visitor), storage_);
  }

  bool operator==(const ObjectTypeScoped&) const = default;

  std::string_view caseName() const { return toString(kind()); }
  std::string debugDescription() const {
    std::string payloadText = isElementType() ? toolwerk::debugText(elementTypeValue())
                                              : toolwerk::debugText(relationshipTypeValue());
    return std::string(caseName()) + "(" + payloadText + ")";
  }

  std::size_t hashValue() const {
    toolwerk::Hasher hasher;
    hasher.combine(storage_.index());
    if (isElementType())
      hasher.combine(elementTypeValue());
    else
      hasher.combine(relationshipTypeValue());
    return hasher.finalize();
  }

 private:
  using Storage = std::variant<ElementTypeCase, RelationshipTypeCase>;
  explicit ObjectTypeScoped(Storage storage) : storage_(std::move(storage)) {}

  template <class Case>
  const Case& payload() const {
    const Case* found = std::get_if<Case>(&storage_);
    if (found == nullptr) toolwerk::fatalError__impossibleCase();
    return *found;
  }

  Storage storage_;
};

// Names a palette type of either kind.
using ObjectTypeIdentifier = ObjectTypeScoped<toolwerk::IdentifierOf<ElementType>, toolwerk::IdentifierOf<RelationshipType>>;
using RawObjectTypeIdentifier = ObjectTypeIdentifier::RawIdentifier;

// The attributes of a type of either kind.
class ObjectTypeAttributes : public ObjectTypeScoped<ElementTypeAttributes, RelationshipTypeAttributes> {
 public:
  ObjectTypeAttributes(ObjectTypeScoped scoped) : ObjectTypeScoped(std::move(scoped)) {}

  // The default attributes of the kind.
  static ObjectTypeAttributes defaultForKind(ObjectTypeKind kind);
};

// The values of a type of either kind.
class ObjectTypeValues : public ObjectTypeScoped<ElementTypeValues, RelationshipTypeValues> {
 public:
  ObjectTypeValues(ObjectTypeScoped scoped) : ObjectTypeScoped(std::move(scoped)) {}
  // The case that matches the attributes.
  ObjectTypeValues(std::optional<std::string> title, const ObjectTypeAttributes& attributes);

  // No title and the kind's default attributes: the starting values of a type the user creates.
  static ObjectTypeValues defaultForKind(ObjectTypeKind kind);

  const std::optional<std::string>& title() const;
  ObjectTypeAttributes attributes() const;
};

// A palette type of either kind.
class ObjectType : public ObjectTypeScoped<ElementType, RelationshipType> {
 public:
  ObjectType(ObjectTypeScoped scoped) : ObjectTypeScoped(std::move(scoped)) {}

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

template <class E, class R>
struct std::hash<plexa_model::ObjectTypeScoped<E, R>> {
  std::size_t operator()(const plexa_model::ObjectTypeScoped<E, R>& value) const noexcept { return value.hashValue(); }
};
