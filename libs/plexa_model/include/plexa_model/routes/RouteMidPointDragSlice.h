#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "plexa_model/grid/GridPoint.h"
#include "plexa_model/routes/RouteMidPoint.h"
#include "plexa_model/routes/RouteMidPointDragTracks.h"
#include "toolwerk/BoundedRange.h"

namespace plexa_model {

// The part of a route around a dragged mid point that the drag may reshape: the tracks towards
// both ends and the route mid points they cover, the dragged one among them.
struct RouteMidPointDragSlice {
  static constexpr std::string_view debugTypeName = "RouteMidPointDragSlice";

  RouteMidPoint midPoint;
  RouteMidPointDragTrack sourceTrack;
  RouteMidPointDragTrack targetTrack;
  // The route mid points that the effect's mid points replace.
  toolwerk::HalfOpenRange<std::size_t> midPointIndexRange;

  // Both tracks rearranged for the target and joined there, with a bend, straight through, or
  // folded onto each other so that one folded segment vanishes. None when a track has no
  // arrangement or the fold cannot be resolved.
  std::optional<RouteMidPointDragSliceEffect> effect(const GridPoint& target) const;

  bool operator==(const RouteMidPointDragSlice&) const = default;
  std::string debugDescription() const;
};

}  // namespace plexa_model
