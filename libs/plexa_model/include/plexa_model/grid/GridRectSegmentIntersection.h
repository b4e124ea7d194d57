#pragma once

#include "plexa_model/grid/GridSegmentsIntersection.h"

namespace plexa_model {

// What of a horizontal or vertical segment lies within a closed rectangle: exactly one point, a
// stretch of positive length (running towards larger coordinates), or nothing. The cases are
// those of two segments meeting, so the one type serves both.
template <class SegmentType>
using GridRectSegmentIntersection = GridSegmentsIntersection<SegmentType>;

}  // namespace plexa_model
