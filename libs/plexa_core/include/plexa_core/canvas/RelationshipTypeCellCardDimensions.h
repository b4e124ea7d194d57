#pragma once

#include <vector>

#include "vellox/geometry/Point.h"
#include "vellox/geometry/Size.h"

// The artwork of a relationship type card: a 64 × 64 square, origin top left, y down. The route
// leaves the source end at the bottom going up, bends right at mid height, crosses the card and
// bends up again to the target end near the top. Each value is derived from the base size once,
// on first use.
namespace plexa_core::relationship_type_cell_card_dimensions {

const vellox::Size& baseSize();
// (15, 51): the source end points down.
const vellox::Point& routeEndPointSource();
// (15, 32).
const vellox::Point& routeMidPoint1();
// (49, 32).
const vellox::Point& routeMidPoint2();
// (49, 13): the target end points up.
const vellox::Point& routeEndPointTarget();
// Absolute lengths, not multiples of the line width.
const std::vector<float>& patternDashedLengths();
const std::vector<float>& patternDottedLengths();

}  // namespace plexa_core::relationship_type_cell_card_dimensions
