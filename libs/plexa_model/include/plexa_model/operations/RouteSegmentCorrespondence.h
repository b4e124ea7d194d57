#pragma once

#include <cstdint>
#include <optional>

#include "plexa_model/routes/Route.h"
#include "toolwerk/BidirectionalMap.h"

namespace plexa_model {

// Which segment of a route (left, by index from the source) became which segment of its
// re-routed successor (right). Segments in the middle of a route whose segment count changed
// may have no partner.
using RouteSegmentCorrespondence = toolwerk::BidirectionalMap<std::int64_t, std::int64_t>;

// Matches segments from the ends inwards, from the ends whose first or last segments still run
// the same way. None when neither the first nor the last segments agree in direction, or when a
// route has no segment.
std::optional<RouteSegmentCorrespondence> segmentCorrespondence(const Route& oldRoute, const Route& newRoute);

}  // namespace plexa_model
