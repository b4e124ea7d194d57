#pragma once

#include <string>
#include <string_view>

#include "plexa_model/grid/GridPoint.h"
#include "plexa_model/grid/TaggedUnion.h"
#include "plexa_model/routes/RouteEndPoint.h"
#include "plexa_model/routes/RouteMidPoint.h"

namespace plexa_model {

// One of the points that define a route: an end point or a mid point.
class RouteControlPoint : public TaggedUnion<RouteEndPoint, RouteMidPoint> {
 public:
  static RouteControlPoint endPoint(const RouteEndPoint& point) { return RouteControlPoint(point); }
  static RouteControlPoint midPoint(const RouteMidPoint& point) { return RouteControlPoint(point); }

  GridPoint gridPoint() const {
    return visit([](const auto& point) { return point.gridPoint; });
  }

  std::string_view caseName() const { return is<RouteEndPoint>() ? "endPoint" : "midPoint"; }

  bool operator==(const RouteControlPoint& other) const { return sameCaseAndPayload(other); }

  // The payload's text.
  std::string debugDescription() const {
    return visit([](const auto& point) { return point.debugDescription(); });
  }

 private:
  using TaggedUnion::TaggedUnion;
};

}  // namespace plexa_model
