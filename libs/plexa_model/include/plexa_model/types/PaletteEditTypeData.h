#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>

#include "plexa_model/types/ObjectType.h"
#include "toolwerk/IdentifierOf.h"

namespace plexa_model {

class EditedPalette;

// Whether objects of the diagram have a type. A type made in the editor is always unused.
enum class PaletteEditTypeUseFlag : std::uint8_t { used, unused };

constexpr std::string_view toString(PaletteEditTypeUseFlag flag) {
  return flag == PaletteEditTypeUseFlag::used ? "used" : "unused";
}

// How a type card marks its type.
enum class PaletteEditTypeChangeIndication : std::uint8_t { none, forChange, forNew };

constexpr std::string_view toString(PaletteEditTypeChangeIndication indication) {
  switch (indication) {
    case PaletteEditTypeChangeIndication::none: return "none";
    case PaletteEditTypeChangeIndication::forChange: return "forChange";
    case PaletteEditTypeChangeIndication::forNew: return "forNew";
  }
  return "";
}

template <class T>
struct PaletteEditTypeValuesOf {
  using type = typename T::Values;
};
template <>
struct PaletteEditTypeValuesOf<ObjectType> {
  using type = ObjectTypeValues;
};

// What a type card shows. T is ElementType, RelationshipType or ObjectType.
template <class T>
struct PaletteEditTypeData {
  using Values = typename PaletteEditTypeValuesOf<T>::type;

  Values currentValues;
  PaletteEditTypeChangeIndication changeIndication = PaletteEditTypeChangeIndication::none;

  template <class U, class Transform>
  PaletteEditTypeData<U> mapValues(Transform&& transform) const {
    return PaletteEditTypeData<U>{std::forward<Transform>(transform)(currentValues), changeIndication};
  }

  bool operator==(const PaletteEditTypeData&) const = default;
};

// What the type editor's form starts from, and how it reads the type from later states of the
// editor's palette. getValues throws PaletteEditError<T>::typeMissing when that palette no longer
// has the type.
template <class T>
struct PaletteEditTypeValuesContext {
  using Values = typename T::Values;

  toolwerk::IdentifierOf<T> identifier;
  Values initialValues;
  std::function<Values(const EditedPalette&)> getValues;
};

}  // namespace plexa_model
