#pragma once

#include <string>
#include <string_view>

#include "plexa_model/grid/GridBendRule.h"
#include "plexa_model/grid/GridPoint.h"
#include "plexa_model/grid/GridRectilinearPath.h"
#include "plexa_model/grid/GridSegment.h"
#include "plexa_model/routes/RouteSectionPoints.h"

namespace plexa_model {

// One drawn section of a route, between two consecutive bounds.
struct RouteSection {
  static constexpr std::string_view debugTypeName = "RouteSection";

  GridRectilinearPath path;
  GridSegment firstSegment;
  GridSegment lastSegment;

  // The open path through the points with its end segments; points that form no open path with
  // at least one segment stop the program.
  static RouteSection fromPoints(std::span<const GridPoint> points);

  // The paths decide; the end segments follow from them.
  bool operator==(const RouteSection& other) const { return path == other.path; }
  std::string debugDescription() const;
};

// The section between two free points: a straight segment, one bend of the given shape, or, for
// one point given twice, the unit square walked right, down, left and up back to the point.
RouteSectionPoints computeSectionPathPoints(const GridPoint& from, const GridPoint& to, GridBendShape singleBendShape);

}  // namespace plexa_model
