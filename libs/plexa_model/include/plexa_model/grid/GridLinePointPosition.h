#pragma once

#include "plexa_model/grid/GridAxisDirection.h"
#include "plexa_model/grid/TaggedUnion.h"

namespace plexa_model {

namespace gridlinepointposition {
// Off the line, on the side reached by moving along the line's coordinate axis in this sign.
struct InDirection {
  GridAxisDirection axisDirection;
  constexpr bool operator==(const InDirection&) const = default;
};
struct On {
  constexpr bool operator==(const On&) const = default;
};
}  // namespace gridlinepointposition

// Where a point lies relative to a line.
class GridLinePointPosition
    : public TaggedUnion<gridlinepointposition::InDirection, gridlinepointposition::On> {
 public:
  using InDirection = gridlinepointposition::InDirection;
  using On = gridlinepointposition::On;

  static constexpr GridLinePointPosition inDirection(GridAxisDirection axisDirection) {
    return GridLinePointPosition(InDirection{axisDirection});
  }
  static constexpr GridLinePointPosition on() { return GridLinePointPosition(On{}); }

  friend constexpr bool operator==(const GridLinePointPosition& a, const GridLinePointPosition& b) {
    return a.sameCaseAndPayload(b);
  }

 private:
  using TaggedUnion::TaggedUnion;
};

}  // namespace plexa_model
