#include <algorithm>
#include <concepts>
#include <optional>

#include "plexa_model/routes/Route.h"

namespace plexa_model {

namespace {

// A whole-unit length in the unit of the walk.
template <class Scalar>
Scalar inUnit(GridScalar length) {
  if constexpr (std::same_as<Scalar, SubGridScalar>)
    return SubGridScalar(length);
  else
    return length;
}

template <class Scalar>
struct LengthLocation {
  std::size_t index;
  Scalar remaining;
};

// Walks the segments from the source for a length clamped to the route. A length that ends
// exactly where a segment ends stays on that segment unless a preferred orientation asks for
// the next one.
template <class Scalar>
LengthLocation<Scalar> locate(const std::vector<RouteSegment>& segments, GridScalar routeLength, Scalar length,
                              std::optional<GridOrientation> preferredOrientation) {
  Scalar remaining = std::clamp(length, Scalar(0), inUnit<Scalar>(routeLength));
  for (std::size_t index = 0;; ++index) {
    const RouteSegment& segment = segments[index];
    Scalar segmentLength = inUnit<Scalar>(segment.length());
    if (index + 1 == segments.size() || remaining < segmentLength) return {index, remaining};
    if (remaining == segmentLength &&
        (!preferredOrientation || segment.orientation() == *preferredOrientation))
      return {index, remaining};
    remaining -= segmentLength;
  }
}

template <class Scalar>
RouteSegmentAtLength segmentAtLength(const Route& route, Scalar length, GridOrientation preferredOrientation) {
  LengthLocation<Scalar> location = locate(route.segments(), route.length(), length, preferredOrientation);
  return {RouteSegmentPointer{static_cast<std::int64_t>(location.index)}, route.segments()[location.index]};
}

template <class Scalar>
auto pointAtLength(const Route& route, Scalar length) {
  LengthLocation<Scalar> location = locate(route.segments(), route.length(), length, std::nullopt);
  return route.segments()[location.index].locatePointAtLength(location.remaining);
}

}  // namespace

RouteSegmentAtLength Route::locateSegmentAtLength(GridScalar length, GridOrientation preferredOrientation) const {
  return segmentAtLength(*this, length, preferredOrientation);
}

RouteSegmentAtLength Route::locateSegmentAtLength(SubGridScalar length, GridOrientation preferredOrientation) const {
  return segmentAtLength(*this, length, preferredOrientation);
}

GridPoint Route::locatePointAtLength(GridScalar length) const { return pointAtLength(*this, length); }

SubGridPoint Route::locatePointAtLength(SubGridScalar length) const { return pointAtLength(*this, length); }

RouteSegment Route::segmentAtMiddleLength(GridOrientation forPreferredOrientation) const {
  return locateSegmentAtLength(length().halved(), forPreferredOrientation).segment;
}

RouteSegmentPointer Route::pointerToSegmentAtMiddleLength(GridOrientation forPreferredOrientation) const {
  return locateSegmentAtLength(length().halved(), forPreferredOrientation).pointer;
}

SubGridPoint Route::pointAtMiddleLength() const { return locatePointAtLength(length().halved()); }

}  // namespace plexa_model
