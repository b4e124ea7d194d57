#pragma once

#include "plexa_model/grid/GridAxisDirection.h"
#include "plexa_model/grid/TaggedUnion.h"

namespace plexa_model {

namespace gridrectlineposition {
// Beyond the rectangle towards smaller (`down`) or larger (`up`) coordinates.
struct Outside {
  GridAxisDirection axisDirection;
  constexpr bool operator==(const Outside&) const = default;
};
// Within the rectangle, border included.
struct Inside {
  constexpr bool operator==(const Inside&) const = default;
};
}  // namespace gridrectlineposition

// Where a line lies relative to a rectangle, along the axis that crosses the line.
class GridRectLinePosition : public TaggedUnion<gridrectlineposition::Outside, gridrectlineposition::Inside> {
 public:
  using Outside = gridrectlineposition::Outside;
  using Inside = gridrectlineposition::Inside;

  static constexpr GridRectLinePosition outside(GridAxisDirection axisDirection) {
    return GridRectLinePosition(Outside{axisDirection});
  }
  static constexpr GridRectLinePosition inside() { return GridRectLinePosition(Inside{}); }

  friend constexpr bool operator==(const GridRectLinePosition& a, const GridRectLinePosition& b) {
    return a.sameCaseAndPayload(b);
  }

 private:
  using TaggedUnion::TaggedUnion;
};

}  // namespace plexa_model
