#include <algorithm>

#include "plexa_model/routes/RouteEndPoint.h"
#include "plexa_model/routes/RouteMidPoint.h"
#include "plexa_model/routes/RoutePointers.h"
#include "toolwerk/DebugDescription.h"
#include "toolwerk/FatalError.h"

namespace plexa_model {

using toolwerk::DebugDescriptionBuilder;

std::string RouteEndPoint::debugDescription() const {
  return DebugDescriptionBuilder()
      .addLabelComponent("endPoint")
      .addBodyComponent("gridPoint", gridPoint)
      .addBodyComponent("direction", direction)
      .build();
}

std::string RouteMidPoint::debugDescription() const {
  return DebugDescriptionBuilder()
      .addLabelComponent("midPoint")
      .addBodyComponent("gridPoint", gridPoint)
      .addBodyComponent("directionChange", directionChange)
      .build();
}

RouteMidPoint RouteMidPoint::between(const GridSegment& first, const GridSegment& second) {
  std::optional<GridDirectionChange> change = gridDirectionChange(first.direction(), second.direction());
  toolwerk::precondition(change.has_value(), "Consecutive route segments must be perpendicular");
  return {first.endPoint(), *change};
}

std::vector<RouteMidPoint> RouteMidPoint::reversing(std::span<const RouteMidPoint> midPoints) {
  std::vector<RouteMidPoint> reversed;
  reversed.reserve(midPoints.size());
  std::ranges::transform(midPoints.rbegin(), midPoints.rend(), std::back_inserter(reversed),
                         [](const RouteMidPoint& midPoint) { return midPoint.inversed(); });
  return reversed;
}

std::string RouteEndPointPointer::debugDescription() const {
  return DebugDescriptionBuilder().addLabelComponent("endPoint").addBodyComponent(end).build();
}

std::string RouteMidPointPointer::debugDescription() const {
  return DebugDescriptionBuilder().addLabelComponent("midPoint").addBodyComponent(index).build();
}

std::string RouteSegmentPointer::debugDescription() const {
  return DebugDescriptionBuilder().addLabelComponent("segment").addBodyComponent(index).build();
}

}  // namespace plexa_model
