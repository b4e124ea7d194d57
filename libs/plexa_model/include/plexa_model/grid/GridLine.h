#pragma once

#include <string_view>

#include "plexa_model/grid/GridAxisDirection.h"
#include "plexa_model/grid/GridLineProtocol.h"
#include "plexa_model/grid/GridPoint.h"
#include "plexa_model/grid/GridScalar.h"

namespace plexa_model {

struct GridHalfPlane;

// An infinite horizontal or vertical grid line in whole units.
struct GridLine : GridLineBase<GridLine, GridScalar, GridPoint> {
  using GridLineBase::GridLineBase;
  static constexpr std::string_view debugTypeName = "GridLine";

  // The half plane on that side of the line, without or with the line itself.
  GridHalfPlane openHalfPlane(GridAxisDirection inDirection) const;
  GridHalfPlane closedHalfPlane(GridAxisDirection inDirection) const;
};

}  // namespace plexa_model
