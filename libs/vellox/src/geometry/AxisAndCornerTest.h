#pragma once

#include "vellox/geometry/LineSegment.h"
#include "vellox/geometry/Rect.h"

namespace vellox::detail {

// Overlap of a rectangle with a convex shape symmetric about both axes of its own rectangle:
// the rectangle holds an end of an axis, crosses an axis with an edge, or has a corner inside.
// The caller has already checked that the two rectangles meet.
template <class ContainsPoint>
bool axesOrCornersMeet(const Rect& shapeRect, const Rect& r, ContainsPoint&& shapeContains) {
  for (const LineSegment& axis : shapeRect.axesSegments())
    if (r.intersects(axis)) return true;
  for (const Point& corner : r.cornerPoints(RectCorner::topLeft, RotationDirection::clockwise))
    if (shapeContains(corner)) return true;
  return false;
}

// The radius clamped into 0 to the bound; a negative or NaN bound is a caller error.
float limitedRadius(float radius, float bound, const char* message);

}  // namespace vellox::detail
