#pragma once

#include <string>
#include <string_view>

#include "plexa_model/grid/GridRectilinearPath.h"

namespace plexa_model {

// A piece cut out of a route where it crossed or doubled back over itself.
struct RouteLoop {
  static constexpr std::string_view debugTypeName = "RouteLoop";

  GridRectilinearPath path;

  bool operator==(const RouteLoop&) const = default;
  std::string debugDescription() const;
};

}  // namespace plexa_model
