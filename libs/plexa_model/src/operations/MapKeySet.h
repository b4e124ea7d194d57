#pragma once

#include <unordered_set>

namespace plexa_model {

// The keys of a map, as a hashed set.
template <class Map>
std::unordered_set<typename Map::key_type> keySetOf(const Map& map) {
  std::unordered_set<typename Map::key_type> keys;
  keys.reserve(map.size());
  for (const auto& entry : map) keys.insert(entry.first);
  return keys;
}

}  // namespace plexa_model
