#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "plexa_model/grid/GridPoint.h"
#include "plexa_model/grid/GridRect.h"

namespace plexa_model {

// The rectangle on whose border a dynamically attached route end may lie (the element's frame).
struct RouteEndAnchorsLayout {
  static constexpr std::string_view debugTypeName = "RouteEndAnchorsLayout";

  GridRect rect;

  bool operator==(const RouteEndAnchorsLayout&) const = default;
  std::string debugDescription() const;
};

// With `enabled`, the first point becomes the centre of the first layout and then the last point
// the centre of the last layout (each when present; centres rounded towards smaller coordinates),
// so a route extended to its elements' inner anchors starts and ends at their centres.
void replaceEndPointsWithLayoutCenters(std::span<GridPoint> points, const std::optional<RouteEndAnchorsLayout>& firstLayout,
                                       const std::optional<RouteEndAnchorsLayout>& lastLayout, bool enabled);
std::vector<GridPoint> replacingEndPointsWithLayoutCenters(std::vector<GridPoint> points,
                                                           const std::optional<RouteEndAnchorsLayout>& firstLayout,
                                                           const std::optional<RouteEndAnchorsLayout>& lastLayout,
                                                           bool enabled);

}  // namespace plexa_model
