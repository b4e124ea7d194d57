#include "plexa_model/routes/Route.h"
#include "toolwerk/FatalError.h"

namespace plexa_model {

namespace {
constexpr RouteEndPointPointer sourcePointer{RouteEnd::source};
constexpr RouteEndPointPointer targetPointer{RouteEnd::target};
}  // namespace

bool Route::hasMidPointAtIndex(std::int64_t index) const {
  return 0 <= index && index < static_cast<std::int64_t>(data_.midPoints.size());
}

bool Route::hasSegmentAtIndex(std::int64_t index) const { return 0 <= index && index < segmentCount(); }

bool Route::isFirstSegment(RouteSegmentPointer pointer) const { return hasSegment(pointer) && pointer.index == 0; }

bool Route::isLastSegment(RouteSegmentPointer pointer) const {
  return hasSegment(pointer) && pointer.index == segmentCount() - 1;
}

std::optional<RouteMidPoint> Route::midPoint(RouteMidPointPointer pointer, RouteDirection inDirection) const {
  if (!hasMidPoint(pointer)) return std::nullopt;
  const RouteMidPoint& midPoint = data_.midPoints[static_cast<std::size_t>(pointer.index)];
  return inDirection == RouteDirection::toTarget ? midPoint : midPoint.inversed();
}

std::optional<RouteControlPoint> Route::controlPoint(const RouteControlPointPointer& pointer,
                                                     RouteDirection inDirection) const {
  if (pointer.is<RouteEndPointPointer>())
    return RouteControlPoint::endPoint(endPoint(pointer.as<RouteEndPointPointer>()));
  std::optional<RouteMidPoint> found = midPoint(pointer.as<RouteMidPointPointer>(), inDirection);
  if (!found) return std::nullopt;
  return RouteControlPoint::midPoint(*found);
}

std::optional<RouteSegment> Route::segment(RouteSegmentPointer pointer, RouteDirection inDirection) const {
  if (!hasSegment(pointer)) return std::nullopt;
  const RouteSegment& segment = segments()[static_cast<std::size_t>(pointer.index)];
  return inDirection == RouteDirection::toTarget ? segment : segment.inversed();
}

// ---- Preconditions of the walks ----

const RouteMidPoint& Route::checkedMidPoint(RouteMidPointPointer pointer) const {
  toolwerk::precondition(hasMidPoint(pointer), "Invalid pointer to a mid point");
  return data_.midPoints[static_cast<std::size_t>(pointer.index)];
}

void Route::checkSegment(RouteSegmentPointer pointer) const {
  toolwerk::precondition(hasSegment(pointer), "Invalid pointer to a segment");
}

// ---- From a mid point ----

std::optional<RouteMidPointPointer> Route::pointerToMidPointNextToMidPoint(RouteMidPointPointer pointer,
                                                                           RouteDirection inDirection) const {
  checkedMidPoint(pointer);
  RouteMidPointPointer next{inDirection == RouteDirection::toTarget ? pointer.index + 1 : pointer.index - 1};
  if (!hasMidPoint(next)) return std::nullopt;
  return next;
}

std::optional<RouteEndPointPointer> Route::pointerToEndPointNextToMidPoint(RouteMidPointPointer pointer,
                                                                           RouteDirection inDirection) const {
  if (pointerToMidPointNextToMidPoint(pointer, inDirection)) return std::nullopt;
  return RouteEndPointPointer{routeEndForInwardsDirection(inDirection)};
}

RouteControlPointPointer Route::pointerToControlPointNextToMidPoint(RouteMidPointPointer pointer,
                                                                    RouteDirection inDirection) const {
  if (std::optional<RouteMidPointPointer> next = pointerToMidPointNextToMidPoint(pointer, inDirection))
    return next->controlPointPointer();
  return RouteEndPointPointer{routeEndForInwardsDirection(inDirection)}.controlPointPointer();
}

RouteControlPoint Route::controlPointNextToMidPoint(RouteMidPointPointer pointer, RouteDirection inDirection) const {
  return *controlPoint(pointerToControlPointNextToMidPoint(pointer, inDirection), inDirection);
}

std::optional<RouteMidPoint> Route::midPointNextToMidPoint(RouteMidPointPointer pointer,
                                                           RouteDirection inDirection) const {
  std::optional<RouteMidPointPointer> next = pointerToMidPointNextToMidPoint(pointer, inDirection);
  if (!next) return std::nullopt;
  return midPoint(*next, inDirection);
}

std::optional<RouteEndPoint> Route::endPointNextToMidPoint(RouteMidPointPointer pointer,
                                                           RouteDirection inDirection) const {
  std::optional<RouteEndPointPointer> end = pointerToEndPointNextToMidPoint(pointer, inDirection);
  if (!end) return std::nullopt;
  return endPoint(*end);
}

RouteSegmentPointer Route::pointerToSegmentNextToMidPoint(RouteMidPointPointer pointer,
                                                          RouteDirection inDirection) const {
  checkedMidPoint(pointer);
  return {inDirection == RouteDirection::toTarget ? pointer.index + 1 : pointer.index};
}

RouteSegment Route::segmentNextToMidPoint(RouteMidPointPointer pointer, RouteDirection inDirection) const {
  return *segment(pointerToSegmentNextToMidPoint(pointer, inDirection), inDirection);
}

// ---- From a segment ----

RouteControlPointPointer Route::pointerToControlPointNextToSegment(RouteSegmentPointer pointer,
                                                                   RouteDirection inDirection) const {
  checkSegment(pointer);
  if (inDirection == RouteDirection::toTarget) {
    if (isLastSegment(pointer)) return targetPointer.controlPointPointer();
    return RouteMidPointPointer{pointer.index}.controlPointPointer();
  }
  if (pointer.index == 0) return sourcePointer.controlPointPointer();
  return RouteMidPointPointer{pointer.index - 1}.controlPointPointer();
}

std::optional<RouteMidPointPointer> Route::pointerToMidPointNextToSegment(RouteSegmentPointer pointer,
                                                                          RouteDirection inDirection) const {
  RouteControlPointPointer next = pointerToControlPointNextToSegment(pointer, inDirection);
  if (!next.is<RouteMidPointPointer>()) return std::nullopt;
  return next.as<RouteMidPointPointer>();
}

std::optional<RouteEndPointPointer> Route::pointerToEndPointNextToSegment(RouteSegmentPointer pointer,
                                                                          RouteDirection inDirection) const {
  RouteControlPointPointer next = pointerToControlPointNextToSegment(pointer, inDirection);
  if (!next.is<RouteEndPointPointer>()) return std::nullopt;
  return next.as<RouteEndPointPointer>();
}

// ---- From an end point ----

RouteSegmentPointer Route::pointerToSegmentNextToEndPoint(RouteEndPointPointer pointer) const {
  return {pointer.end == RouteEnd::source ? 0 : segmentCount() - 1};
}

RouteSegment Route::segmentNextToEndPoint(RouteEndPointPointer pointer) const {
  return *segment(pointerToSegmentNextToEndPoint(pointer), outwardsDirection(pointer.end));
}

RouteControlPointPointer Route::pointerToControlPointNextToEndPoint(RouteEndPointPointer pointer) const {
  if (data_.midPoints.empty()) return pointer.pointerToOppositeEndPoint().controlPointPointer();
  std::int64_t index = pointer.end == RouteEnd::source ? 0 : static_cast<std::int64_t>(data_.midPoints.size()) - 1;
  return RouteMidPointPointer{index}.controlPointPointer();
}

RouteControlPoint Route::controlPointNextToEndPoint(RouteEndPointPointer pointer) const {
  return *controlPoint(pointerToControlPointNextToEndPoint(pointer), outwardsDirection(pointer.end));
}

}  // namespace plexa_model
