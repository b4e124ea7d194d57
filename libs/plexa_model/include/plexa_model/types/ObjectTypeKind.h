#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "plexa_model/diagram/ObjectKind.h"

namespace plexa_model {

// The kind of a palette type: the type of elements or the type of relationships.
enum class ObjectTypeKind : std::uint8_t { elementType, relationshipType };

constexpr std::string_view toString(ObjectTypeKind kind) {
  switch (kind) {
    case ObjectTypeKind::elementType: return "elementType";
    case ObjectTypeKind::relationshipType: return "relationshipType";
  }
  return "";
}

inline constexpr std::array<ObjectTypeKind, 2> allObjectTypeKinds = {ObjectTypeKind::elementType,
                                                                     ObjectTypeKind::relationshipType};

// The kind of the objects of a type kind, and back.
constexpr ObjectKind objectKind(ObjectTypeKind kind) {
  return kind == ObjectTypeKind::elementType ? ObjectKind::element : ObjectKind::relationship;
}
constexpr ObjectTypeKind typeKind(ObjectKind kind) {
  return kind == ObjectKind::element ? ObjectTypeKind::elementType : ObjectTypeKind::relationshipType;
}

}  // namespace plexa_model
