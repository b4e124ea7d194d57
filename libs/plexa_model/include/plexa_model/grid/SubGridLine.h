#pragma once

#include <string_view>

#include "plexa_model/grid/GridLine.h"
#include "plexa_model/grid/GridLineProtocol.h"
#include "plexa_model/grid/GridPoint.h"
#include "plexa_model/grid/GridScalar.h"

namespace plexa_model {

// An infinite horizontal or vertical grid line in half units.
struct SubGridLine : GridLineBase<SubGridLine, SubGridScalar, SubGridPoint> {
  using GridLineBase::GridLineBase;
  static constexpr std::string_view debugTypeName = "SubGridLine";

  // The same line in half units.
  explicit constexpr SubGridLine(const GridLine& line) : GridLineBase(SubGridScalar(line.coordinate), line.orientation) {}
};

}  // namespace plexa_model
