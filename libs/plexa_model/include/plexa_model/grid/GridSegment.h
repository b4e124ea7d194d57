#pragma once

#include <string_view>

#include "plexa_model/grid/GridAxisDirection.h"
#include "plexa_model/grid/GridLine.h"
#include "plexa_model/grid/GridPoint.h"
#include "plexa_model/grid/GridScalar.h"
#include "plexa_model/grid/GridSegmentPortDirection.h"
#include "plexa_model/grid/GridSegmentProtocol.h"
#include "plexa_model/grid/GridVector.h"

namespace plexa_model {

// Declared by the headers of the regions and ports, which build on segments.
struct GridHalfPlane;
struct GridHalfStripe;
struct GridPort;
struct GridStripe;

// A directed stretch of a whole-unit grid line.
struct GridSegment : GridSegmentBase<GridSegment, GridLine, GridVector> {
  using GridSegmentBase::GridSegmentBase;
  static constexpr std::string_view debugTypeName = "GridSegment";

  // The middle along the line in half units: start + end read as half units.
  constexpr SubGridScalar midCoordinate() const {
    return SubGridScalar(minCoordinate()) + SubGridScalar::halving(length());
  }

  constexpr SubGridPoint midPoint() const {
    SubGridPoint middle;
    middle.setCoordinate(SubGridScalar(line.coordinate), line.coordinateAxis());
    middle.setCoordinate(midCoordinate(), line.lineAxis());
    return middle;
  }

  // The ports at the two ends, facing into the segment or away from it.
  GridPort startPort(GridSegmentPortDirection inDirection) const;
  GridPort endPort(GridSegmentPortDirection inDirection) const;

  using GridSegmentBase::locatePointAtLength;
  // Counts the length in half units along the segment.
  SubGridPoint locatePointAtLength(SubGridScalar length) const;

  // Regions made from the segment: the half plane of its line, the band it spans across its
  // line, and the part of that band on one side of its line.
  GridHalfPlane openHalfPlane(GridAxisDirection inDirection) const;
  GridHalfPlane closedHalfPlane(GridAxisDirection inDirection) const;
  GridStripe perpendicularStripe() const;
  GridHalfStripe openHalfStripe(GridAxisDirection inDirection) const;
  GridHalfStripe closedHalfStripe(GridAxisDirection inDirection) const;
};

}  // namespace plexa_model
