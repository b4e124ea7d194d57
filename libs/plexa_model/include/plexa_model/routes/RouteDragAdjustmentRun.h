#pragma once

// The entry of a route part drag: hands the drag to the mid-point or segment drag, then cuts
// loops when asked and turns the outcome into the route and highlight the caller shows.

#include "plexa_model/routes/RouteAdjustmentValues.h"
#include "plexa_model/routes/RouteDragAdjustmentResult.h"
#include "plexa_model/routes/RoutePointers.h"

namespace plexa_model {

// One drag position, always computed from the route as the drag began. Never fails: a drag that
// yields no new route gives the input route back marked adjusted (loops are then not looked for),
// and so does one, with loop removal on, whose route would still cross itself where the input
// route did not.
// A pointer outside the route stops the program inside the drag algorithms.
RouteDragAdjustmentResult runRouteDragAdjustment(const RouteDragAdjustmentAlgorithm& algorithm,
                                                 const RouteDragAdjustment& dragAdjustment,
                                                 const RouteDragAdjustmentOptions& options);

// What a drag shows before the pointer has moved: the pressed mid point or segment, nothing
// collapsed. A pointer outside the route stops the program with "Invalid pointer to a mid point"
// or "Invalid pointer to a segment".
RouteDragAdjustmentHighlight initialHighlightForPointerToDraggedPart(const RouteInnerPartPointer& pointer,
                                                                     const Route& onRoute);

}  // namespace plexa_model
