#pragma once

#include <concepts>
#include <type_traits>
#include <utility>

#include "plexa_model/types/EditedPalette.h"

// Dispatch of the edited palette's kind-erased arguments to the collection of their kind.
namespace plexa_model::edited_palette {

template <class Collection>
using TypeOf = typename std::remove_cvref_t<Collection>::Type;

// The value in the scoped case of T's kind.
template <class T, class Scoped, class Value>
Scoped scopedOfKind(Value&& value) {
  if constexpr (std::same_as<T, ElementType>)
    return Scoped::elementType(std::forward<Value>(value));
  else
    return Scoped::relationshipType(std::forward<Value>(value));
}

// body(collection) with the collection of the kind.
template <class Palette, class Body>
decltype(auto) withCollectionOfKind(Palette& palette, ObjectTypeKind kind, Body&& body) {
  if (kind == ObjectTypeKind::elementType) return body(palette.elementTypesCollection);
  return body(palette.relationshipTypesCollection);
}

// body(collection, payload) with the collection of the scoped value's case.
template <class Palette, class E, class R, class Body>
decltype(auto) withCollection(Palette& palette, const ObjectTypeScoped<E, R>& scoped, Body&& body) {
  if (const E* payload = scoped.elementTypeValueIfPresent()) return body(palette.elementTypesCollection, *payload);
  return body(palette.relationshipTypesCollection, scoped.relationshipTypeValue());
}

}  // namespace plexa_model::edited_palette
