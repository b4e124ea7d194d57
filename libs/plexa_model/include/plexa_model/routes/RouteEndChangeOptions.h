#pragma once

namespace plexa_model {

// How an end change finishes: whether loops the change made are cut out, and whether the route
// is extended into the centres of its dynamically attached elements.
struct RouteEndChangeOptions {
  bool removeLoops = false;
  bool extendRouteToInnerAnchors = false;
};

}  // namespace plexa_model
