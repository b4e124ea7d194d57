#pragma once

#include "plexa_model/grid/GridBendRule.h"
#include "plexa_model/grid/GridPoint.h"
#include "plexa_model/grid/GridPort.h"

namespace plexa_model {

// The rule for a section leaving a port towards a point: a single bend that starts along the
// port's axis, or, when allowed and the point is not on the line one unit ahead of the port, a
// double bend whose middle leg lies across the port's axis.
GridBendRule bendRuleForLeavingPort(const GridPort& port, const GridPoint& towards, bool allowingDoubleBend,
                                    GridBendShape doubleBendShape);

}  // namespace plexa_model
