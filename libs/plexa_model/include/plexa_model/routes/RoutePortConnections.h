#pragma once

// Orthogonal connections from a source port to a target port: the path leaves the source in its
// direction and enters the target from the side the target faces. The counter-clockwise case is
// the clockwise one with the roles swapped and the result reversed.

#include <optional>

#include "plexa_model/grid/GridDirection.h"
#include "plexa_model/grid/GridPoint.h"
#include "plexa_model/grid/GridPort.h"
#include "plexa_model/routes/RouteSectionPoints.h"

namespace plexa_model {

// Both ports face the same way.
RouteSectionPoints computeSameDirectionConnection(const GridPort& from, const GridPort& to);
// The ports face opposite ways.
RouteSectionPoints computeOppositeDirectionConnection(const GridPort& from, const GridPort& to);
// The target faces clockwise of the source.
RouteSectionPoints computePerpendicularConnection(const GridPort& from, const GridPort& to);
// The side to which the opposite-direction connection detours around a target close to the
// source's axis; none when no detour is needed.
std::optional<GridDirection> computeDetourSide(const GridPort& of, const GridPoint& toward);

// ---- Terms shared by the drawing rules ----

// Strictly ahead of the port along its direction.
bool isStrictlyInFront(const GridPoint& point, const GridPort& port);
// On the line through the port's point along its direction.
bool isOnAxis(const GridPoint& point, const GridPort& port);
// On the line one unit ahead of the port, across its direction.
bool isOnCrossLine(const GridPoint& point, const GridPort& port);

}  // namespace plexa_model
