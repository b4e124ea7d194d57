#include "plexa_model/routes/RouteData.h"

#include <cstdint>
#include <string>

#include "RouteSteps.h"
#include "records/decoding/RecordDecodingError.h"
#include "toolwerk/DebugDescription.h"

namespace plexa_model {

using routesteps::stepDirection;

namespace {

// Stored coordinates beyond this cannot come from editing; keeping them bounded lets every
// derivation (lengths, frames, half-unit positions) run without overflow.
constexpr std::int64_t coordinateLimit = std::int64_t{1} << 60;

bool withinRouteCoordinateLimit(const GridPoint& point) {
  auto fits = [](GridScalar c) { return -coordinateLimit <= c.value && c.value <= coordinateLimit; };
  return fits(point.x) && fits(point.y);
}

std::string segmentReason(std::size_t index, std::string_view what) {
  return "Route segment " + std::to_string(index) + " " + std::string(what);
}

}  // namespace

RouteData RouteData::atomicallyTransformed(const GridTransformAtomicFunctions& functions) const {
  RouteData transformed{sourceEndPoint.atomicallyTransformed(functions),
                        targetEndPoint.atomicallyTransformed(functions),
                        {},
                        ordering,
                        adjustmentState};
  transformed.midPoints.reserve(midPoints.size());
  for (const RouteMidPoint& midPoint : midPoints) transformed.midPoints.push_back(midPoint.atomicallyTransformed(functions));
  return transformed;
}

std::optional<std::string> RouteData::invalidityReason() const {
  const std::size_t segmentCount = midPoints.size() + 1;
  auto pointAt = [&](std::size_t index) -> const GridPoint& {
    if (index == 0) return sourceEndPoint.gridPoint;
    if (index == segmentCount) return targetEndPoint.gridPoint;
    return midPoints[index - 1].gridPoint;
  };

  std::int64_t halfUnitLength = 0;
  std::optional<GridDirection> previous;
  for (std::size_t index = 0; index < segmentCount; ++index) {
    const GridPoint& from = pointAt(index);
    const GridPoint& to = pointAt(index + 1);
    if (!withinRouteCoordinateLimit(from) || !withinRouteCoordinateLimit(to))
      return segmentReason(index, "lies outside the grid's range");
    std::optional<GridDirection> direction = stepDirection(from, to);
    if (!direction) return segmentReason(index, "is not one horizontal or vertical step");
    auto stepLength = static_cast<std::int64_t>((from.x - to.x).magnitude() + (from.y - to.y).magnitude());
    if (__builtin_add_overflow(halfUnitLength, 2 * stepLength, &halfUnitLength))
      return std::string("Route length is outside the grid's range");

    if (index == 0) {
      if (sourceEndPoint.direction != opposite(*direction))
        return std::string("Source end point direction does not match the first segment");
    } else {
      GridDirectionChange change = midPoints[index - 1].directionChange;
      if (inDirection(change) != *previous || outDirection(change) != *direction)
        return "Mid point " + std::to_string(index - 1) + " has a direction change that does not match its segments";
    }
    previous = direction;
  }
  if (targetEndPoint.direction != *previous)
    return std::string("Target end point direction does not match the last segment");
  return std::nullopt;
}

records::Record RouteData::makeRecord() const {
  return {{"sourceEndPoint", sourceEndPoint},
          {"targetEndPoint", targetEndPoint},
          {"midPoints", midPoints},
          {"ordering", ordering},
          {"adjustmentState", adjustmentState}};
}

RouteData RouteData::fromRecord(const records::Record& record) {
  RouteData data;
  data.sourceEndPoint = record.decode<RouteEndPoint>("sourceEndPoint");
  data.targetEndPoint = record.decode<RouteEndPoint>("targetEndPoint");
  data.midPoints = record.decode<std::vector<RouteMidPoint>>("midPoints");
  data.ordering = record.decode<RouteSourceTargetOrdering>("ordering");
  data.adjustmentState = record.decode<RouteAdjustmentState>("adjustmentState");
  if (std::optional<std::string> reason = data.invalidityReason())
    throw records::RecordDecodingError::custom("Invalid route: " + *reason);
  return data;
}

std::string RouteData::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponentTypeIdentifierFor(*this)
      .addBodyComponent("sourceEndPoint", sourceEndPoint)
      .addBodyComponent("targetEndPoint", targetEndPoint)
      .addBodyComponent("midPoints", midPoints)
      .addBodyComponent("ordering", ordering)
      .addBodyComponent("adjustmentState", adjustmentState)
      .build();
}

}  // namespace plexa_model
