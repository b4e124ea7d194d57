#pragma once

#include <optional>
#include <unordered_map>

#include "plexa_model/grid/TaggedUnion.h"
#include "plexa_model/routes/RouteBothEndsChange.h"
#include "plexa_model/routes/RouteEnd.h"
#include "plexa_model/routes/RouteEndDefinition.h"
#include "plexa_model/routes/RouteSingleEndChange.h"

namespace plexa_model {

// A change of what one or both ends of a route are bound to.
class RouteEndChange : public TaggedUnion<RouteSingleEndChange, RouteBothEndsChange> {
 public:
  static RouteEndChange singleEnd(const RouteSingleEndChange& change) { return RouteEndChange(change); }
  static RouteEndChange bothEnds(const RouteBothEndsChange& change) { return RouteEndChange(change); }

  // Both entries give a both-ends change, one entry a single-end change, none no change.
  static std::optional<RouteEndChange> fromEndDefinitions(
      const std::unordered_map<RouteEnd, RouteEndDefinition>& endDefinitions);

 private:
  using TaggedUnion::TaggedUnion;
};

}  // namespace plexa_model
