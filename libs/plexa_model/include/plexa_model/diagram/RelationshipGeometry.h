#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "plexa_model/diagram/RelationshipEnd.h"
#include "plexa_model/grid/GridPoint.h"
#include "plexa_model/grid/GridPort.h"
#include "plexa_model/grid/GridRect.h"
#include "plexa_model/grid/GridTransformAtomicFunctions.h"
#include "plexa_model/routes/Route.h"
#include "records/values/Record.h"

namespace plexa_model {

// The route of a relationship from its source end to its target end. Copies share the route's
// derived-data cache; every changed route comes with a cache of its own. No equality: routes are
// compared through `route`.
class RelationshipGeometry {
 public:
  static constexpr std::string_view debugTypeName = "RelationshipGeometry";

  // For the model's operations; other code gets geometries from them or from records.
  explicit RelationshipGeometry(Route route) : route_(std::move(route)) {}
  // A new route from one fixed port to another, without mid points, the source below the target.
  RelationshipGeometry(const GridPort& from, const GridPort& to);

  const Route& route() const { return route_; }
  // The smallest rectangle holding every grid point of the route.
  const GridRect& frame() const { return route_.frame(); }

  // The route's data transformed, with a fresh cache.
  RelationshipGeometry atomicallyTransformed(const GridTransformAtomicFunctions& functions) const {
    return RelationshipGeometry(route_.atomicallyTransformed(functions));
  }

  // Where labels are connected: the middle of the segment that holds the point at half the
  // route's length (the vertical one at a bend), in half units. It is not that point itself.
  SubGridPoint connectionPointForLabel(RelationshipLabelPosition position) const;

  std::string debugDescription() const;

  // "route", required.
  records::Record makeRecord() const { return {{"route", route_}}; }
  static RelationshipGeometry fromRecord(const records::Record& record) {
    return RelationshipGeometry(record.decode<Route>("route"));
  }

 private:
  Route route_;
};

}  // namespace plexa_model
