#pragma once

#include <string>
#include <string_view>

#include "plexa_model/grid/GridPoint.h"
#include "plexa_model/grid/GridRect.h"
#include "plexa_model/grid/GridSize.h"
#include "plexa_model/grid/GridTransformAtomicFunctions.h"
#include "records/values/Record.h"

namespace plexa_model {

// Where a relationship label sits: its centre on the half-unit grid, so that it can sit on the
// middle of a route segment, and its size in whole units.
struct RelationshipLabelGeometry {
  static constexpr std::string_view debugTypeName = "RelationshipLabelGeometry";

  SubGridPoint center;
  GridSize size;

  RelationshipLabelGeometry(SubGridPoint center, GridSize size) : center(center), size(size) {}

  // The box of `size` centred on `center`, in half units.
  SubGridRect frame() const { return SubGridRect::fromCenter(center, size); }

  // Only the centre moves: a quarter turn does not swap width and height.
  RelationshipLabelGeometry atomicallyTransformed(const GridTransformAtomicFunctions& functions) const {
    return RelationshipLabelGeometry(functions.transformSubPoint(center), size);
  }

  bool operator==(const RelationshipLabelGeometry&) const = default;
  std::string debugDescription() const;

  // "center" and "size", both required.
  records::Record makeRecord() const;
  static RelationshipLabelGeometry fromRecord(const records::Record& record);
};

}  // namespace plexa_model
