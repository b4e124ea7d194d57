#pragma once

#include <functional>
#include <optional>
#include <ranges>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "toolwerk/FatalError.h"

// Helpers over hashed maps. Each returns a map of the same template as its input (for example
// std::unordered_map or tsl::ordered_map) with default hashing; an exception thrown by a
// transform propagates and no map is returned.

namespace toolwerk {

// A map from uniquelyKeyedBy(value) to value for every value; of two values with one key the
// later wins. The key is a function of the value or a pointer to a data member (&Attachment::identifier).
template <template <class...> class Map = std::unordered_map, std::ranges::input_range R, class KeyFunction>
auto dictionaryFromValues(R&& values, KeyFunction&& uniquelyKeyedBy) {
  using Value = std::ranges::range_value_t<R>;
  using Key = std::remove_cvref_t<std::invoke_result_t<KeyFunction&, const Value&>>;
  Map<Key, Value> result;
  if constexpr (std::ranges::sized_range<R>) result.reserve(std::ranges::size(values));
  for (auto&& value : values) {
    Key valueKey = std::invoke(uniquelyKeyedBy, std::as_const(value));
    result.insert_or_assign(std::move(valueKey), value);
  }
  return result;
}

// The same keys, each value replaced by transform(key, value).
template <template <class...> class Map, class K, class V, class... Rest, class F>
auto mapValuesWithKeys(const Map<K, V, Rest...>& map, F&& transform) {
  using Result = std::remove_cvref_t<std::invoke_result_t<F&, const K&, const V&>>;
  Map<K, Result> result;
  result.reserve(map.size());
  for (const auto& [key, value] : map) result.emplace(key, std::invoke(transform, key, value));
  return result;
}

// The same keys and transformed values, dropping the entries whose transform gives absent.
template <template <class...> class Map, class K, class V, class... Rest, class F>
auto compactMapValuesWithKeys(const Map<K, V, Rest...>& map, F&& transform) {
  using Optional = std::remove_cvref_t<std::invoke_result_t<F&, const K&, const V&>>;
  using Result = typename Optional::value_type;
  Map<K, Result> result;
  for (const auto& [key, value] : map)
    if (Optional transformed = std::invoke(transform, key, value)) result.emplace(key, std::move(*transformed));
  return result;
}

// Keys replaced by transform(key), values kept; two keys mapping to one new key is a
// programming error.
template <template <class...> class Map, class K, class V, class... Rest, class F>
auto mapKeysUniquely(const Map<K, V, Rest...>& map, F&& transform) {
  using NewKey = std::remove_cvref_t<std::invoke_result_t<F&, const K&>>;
  Map<NewKey, V> result;
  result.reserve(map.size());
  for (const auto& [key, value] : map) {
    bool inserted = result.emplace(std::invoke(transform, key), value).second;
    precondition(inserted, "Mapped keys are not unique");
  }
  return result;
}

}  // namespace toolwerk
