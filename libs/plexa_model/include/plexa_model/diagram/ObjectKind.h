#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

#include "plexa_model/diagram/KindScoped.h"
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

template <class E, class R>
using ObjectScoped = KindScoped<ObjectKind, E, R>;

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
