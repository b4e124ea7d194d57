#pragma once

#include "plexa_model/routes/RouteEndDefinition.h"

namespace plexa_model {

// Both ends of a route are now bound to new definitions.
struct RouteBothEndsChange {
  RouteEndDefinition sourceEndDefinition;
  RouteEndDefinition targetEndDefinition;
};

}  // namespace plexa_model
