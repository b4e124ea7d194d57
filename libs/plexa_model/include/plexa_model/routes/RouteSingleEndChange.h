#pragma once

#include "plexa_model/routes/RouteEnd.h"
#include "plexa_model/routes/RouteEndDefinition.h"

namespace plexa_model {

// One end of a route is now bound to a new definition.
struct RouteSingleEndChange {
  RouteEnd end;
  RouteEndDefinition endDefinition;
};

}  // namespace plexa_model
