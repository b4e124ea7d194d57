#pragma once

#include <algorithm>
#include <vector>

namespace plexa_core {

// The identifiers of a hashed set in order, so that a debug text does not depend on the order
// of the set.
template <class Identifiers>
std::vector<typename Identifiers::value_type> sortedDebugIdentifiers(const Identifiers& identifiers) {
  std::vector<typename Identifiers::value_type> sorted(identifiers.begin(), identifiers.end());
  std::ranges::sort(sorted);
  return sorted;
}

}  // namespace plexa_core
