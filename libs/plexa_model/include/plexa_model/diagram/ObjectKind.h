#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "toolwerk/DebugDescription.h"
#include "toolwerk/FatalError.h"
#include "toolwerk/Hasher.h"
#include "toolwerk/IdentifierOf.h"
#include "toolwerk/IdentifierSubstitutor.h"

namespace plexa_model {

class Element;
class Relationship;

// The two kinds of first-class objects: they have types from the palette and are selected,
// typed and listed alike. Labels and attachments are not objects in this sense.
enum class ObjectKind : std::uint8_t { element, relationship };

constexpr std::string_view toString(ObjectKind kind) {
  switch (kind) {
    case ObjectKind::element: return "element";
    case ObjectKind::relationship: return "relationship";
  }
  return "";
}

inline constexpr std::array<ObjectKind, 2> allObjectKinds = {ObjectKind::element, ObjectKind::relationship};

namespace detail {
// The raw form of a payload: its raw identifier when it is an identifier. Other payloads have
// none, and the raw conversions of their scoped values stay unavailable.
struct NoRawIdentifier {
  bool operator==(const NoRawIdentifier&) const = default;
};
template <class T>
struct RawIdentifierOf {
  using type = NoRawIdentifier;
};
template <toolwerk::IdentifierProtocol T>
struct RawIdentifierOf<T> {
  using type = typename T::RawIdentifier;
};
template <class T>
using RawIdentifierOfT = typename RawIdentifierOf<T>::type;
}  // namespace detail

// One value per object kind: an element-kind value or a relationship-kind value. The case takes
// part in equality and hash, so equal payloads of two kinds stay apart.
template <class E, class R>
class ObjectScoped {
 public:
  static constexpr std::string_view debugTypeName = "ObjectScoped";

  struct ElementCase {
    E value;
    bool operator==(const ElementCase&) const = default;
  };
  struct RelationshipCase {
    R value;
    bool operator==(const RelationshipCase&) const = default;
  };

  using RawIdentifier = ObjectScoped<detail::RawIdentifierOfT<E>, detail::RawIdentifierOfT<R>>;

  static ObjectScoped element(E value) { return ObjectScoped(ElementCase{std::move(value)}); }
  static ObjectScoped relationship(R value) { return ObjectScoped(RelationshipCase{std::move(value)}); }

  // The identifier form: each case's raw text wrapped into that case's identifier type.
  explicit ObjectScoped(const RawIdentifier& raw)
    requires(toolwerk::IdentifierProtocol<E> && toolwerk::IdentifierProtocol<R>)
      : storage_(raw.isElement() ? Storage(ElementCase{E(raw.elementValue())})
                                 : Storage(RelationshipCase{R(raw.relationshipValue())})) {}

  RawIdentifier rawIdentifier() const
    requires(toolwerk::IdentifierProtocol<E> && toolwerk::IdentifierProtocol<R>)
  {
    return isElement() ? RawIdentifier::element(elementValue().rawIdentifier())
                       : RawIdentifier::relationship(relationshipValue().rawIdentifier());
  }

  ObjectKind objectKind() const { return static_cast<ObjectKind>(storage_.index()); }
  bool isElement() const { return storage_.index() == 0; }
  bool isRelationship() const { return storage_.index() == 1; }

  template <class Case>
  bool is() const {
    return std::holds_alternative<Case>(storage_);
  }
  // Asking for the other case is a programming error.
  const E& elementValue() const { return payload<ElementCase>().value; }
  const R& relationshipValue() const { return payload<RelationshipCase>().value; }
  const E* elementValueIfPresent() const {
    const ElementCase* found = std::get_if<ElementCase>(&storage_);
    return found ? &found->value : nullptr;
  }
  const R* relationshipValueIfPresent() const {
    const RelationshipCase* found = std::get_if<RelationshipCase>(&storage_);
    return found ? &found->value : nullptr;
  }

  template <class Visitor>
  decltype(auto) visit(Visitor&& visitor) const {
    return std::visit(std::forward<Visitor>(visitor), storage_);
  }

  bool operator==(const ObjectScoped&) const = default;

  std::string_view caseName() const { return toString(objectKind()); }
  std::string debugDescription() const {
    std::string payloadText = isElement() ? toolwerk::debugText(elementValue())
                                          : toolwerk::debugText(relationshipValue());
    return std::string(caseName()) + "(" + payloadText + ")";
  }

  std::size_t hashValue() const {
    toolwerk::Hasher hasher;
    hasher.combine(storage_.index());
    if (isElement())
      hasher.combine(elementValue());
    else
      hasher.combine(relationshipValue());
    return hasher.finalize();
  }

 private:
  using Storage = std::variant<ElementCase, RelationshipCase>;
  explicit ObjectScoped(Storage storage) : storage_(std::move(storage)) {}

  template <class Case>
  const Case& payload() const {
    const Case* found = std::get_if<Case>(&storage_);
    if (found == nullptr) toolwerk::fatalError__impossibleCase();
    return *found;
  }

  Storage storage_;
};

// Names an element or a relationship.
using ObjectIdentifier = ObjectScoped<toolwerk::IdentifierOf<Element>, toolwerk::IdentifierOf<Relationship>>;
// The object identifier with the typed identifier replaced by its text.
using RawObjectIdentifier = ObjectIdentifier::RawIdentifier;

// Passes every object identifier of a value through one memo, so copies keep their references.
using ObjectIdentifierSubstitutor = toolwerk::IdentifierSubstitutor<std::string>;

// A value that can copy itself with every object identifier, and every reference to one,
// substituted; type identifiers are never substituted.
template <class T>
concept ObjectIdentifiersSubstitutable = requires(const T& value, const ObjectIdentifierSubstitutor& substitutor) {
  { value.substitutingObjectIdentifiers(substitutor) } -> std::same_as<T>;
};

template <class T>
concept ObjectProtocol = toolwerk::Identifiable<T>;

// Elements and relationships: objects of one fixed kind.
template <class T>
concept ObjectLeafProtocol = ObjectIdentifiersSubstitutable<T> && ObjectProtocol<T> && requires {
  { T::kind } -> std::convertible_to<ObjectKind>;
};

}  // namespace plexa_model

template <class E, class R>
struct std::hash<plexa_model::ObjectScoped<E, R>> {
  std::size_t operator()(const plexa_model::ObjectScoped<E, R>& value) const noexcept { return value.hashValue(); }
};
