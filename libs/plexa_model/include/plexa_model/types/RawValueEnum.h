#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>

#include "records/values/Record.h"

namespace plexa_model {

// Enumerations of the palette types store their case position as a raw value 0, 1, ...; the
// count comes from the same `recordEnumCaseCount` that their record form uses.

// The case with that raw value; none outside the range.
template <records::RecordRawValueEnum E>
constexpr std::optional<E> enumFromRawValue(std::int64_t rawValue) {
  if (rawValue < 0 || rawValue >= static_cast<std::int64_t>(recordEnumCaseCount(E{}))) return std::nullopt;
  return static_cast<E>(rawValue);
}

template <records::RecordRawValueEnum E>
constexpr std::int64_t enumRawValue(E value) {
  return static_cast<std::int64_t>(value);
}

namespace detail {
template <class E, std::size_t... I>
constexpr std::array<E, sizeof...(I)> enumCasesFor(std::index_sequence<I...>) {
  return {static_cast<E>(I)...};
}
}  // namespace detail

// Every case in raw-value order.
template <records::RecordRawValueEnum E>
inline constexpr auto allEnumCases =
    detail::enumCasesFor<E>(std::make_index_sequence<static_cast<std::size_t>(recordEnumCaseCount(E{}))>());

}  // namespace plexa_model
