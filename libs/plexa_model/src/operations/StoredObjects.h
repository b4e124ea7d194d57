#pragma once

#include <ranges>

#include "plexa_model/diagram/Diagram.h"

namespace plexa_model {

// The stored objects of the identifiers, read lazily through the diagram's loader of their kind:
// what the frame bookkeeping reads after an edit wrote them.
template <std::ranges::viewable_range Identifiers, class Load>
auto storedObjects(const Diagram& diagram, Identifiers&& identifiers, Load load) {
  return std::forward<Identifiers>(identifiers) |
         std::views::transform([&diagram, load](const auto& identifier) -> decltype(auto) {
           return (diagram.*load)(identifier);
         });
}

}  // namespace plexa_model
