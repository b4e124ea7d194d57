#pragma once

#include <string_view>

#include "plexa_model/grid/GridSegment.h"
#include "plexa_model/grid/GridSegmentProtocol.h"
#include "plexa_model/grid/GridVector.h"
#include "plexa_model/grid/SubGridLine.h"

namespace plexa_model {

// A directed stretch of a half-unit grid line.
struct SubGridSegment : GridSegmentBase<SubGridSegment, SubGridLine, SubGridVector> {
  using GridSegmentBase::GridSegmentBase;
  static constexpr std::string_view debugTypeName = "SubGridSegment";

  // The same segment in half units: every number doubled, same orientation and direction.
  explicit constexpr SubGridSegment(const GridSegment& segment)
      : GridSegmentBase(SubGridLine(segment.line), SubGridScalar(segment.startCoordinate),
                        SubGridScalar(segment.endCoordinate)) {}
};

}  // namespace plexa_model
