#pragma once

#include <concepts>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

#include "toolwerk/DebugDescription.h"

namespace toolwerk {

// Lets generic code ask whether a type is an optional.
template <class T>
concept OptionalType = IsOptional<std::remove_cvref_t<T>>::value;

// The value that makeValue returns when the condition holds; otherwise absent, and makeValue
// does not run.
template <std::invocable F>
auto optionalIf(bool condition, F&& makeValue) -> std::optional<std::remove_cvref_t<std::invoke_result_t<F>>> {
  if (!condition) return std::nullopt;
  return std::invoke(std::forward<F>(makeValue));
}

// The value when it is present and satisfies the predicate; the predicate never sees an absent
// value.
template <class T, std::predicate<const T&> Predicate>
std::optional<T> filter(std::optional<T> value, Predicate&& predicate) {
  if (value && std::invoke(predicate, std::as_const(*value))) return value;
  return std::nullopt;
}

template <std::equality_comparable T>
std::optional<T> ifEqual(const T& value, const T& other) {
  if (value == other) return value;
  return std::nullopt;
}

template <std::equality_comparable T>
std::optional<T> ifNotEqual(const T& value, const T& other) {
  if (value != other) return value;
  return std::nullopt;
}

}  // namespace toolwerk
