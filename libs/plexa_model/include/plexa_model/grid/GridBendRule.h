#pragma once

#include <cstdint>
#include <string_view>

#include "plexa_model/grid/GridAxis.h"
#include "plexa_model/grid/TaggedUnion.h"

namespace plexa_model {

// Which corner a bend takes: `tShape` runs the horizontal leg at the row of the upper point (like
// the bar of a T), `lShape` at the row of the lower point (like the foot of an L).
enum class GridBendShape : std::uint8_t { tShape, lShape };

constexpr std::string_view toString(GridBendShape shape) {
  switch (shape) {
    case GridBendShape::tShape: return "tShape";
    case GridBendShape::lShape: return "lShape";
  }
  return "";
}

namespace gridbendrule {
// One bend, its corner chosen by the shape.
struct SingleBendShape {
  GridBendShape shape;
};
// One bend; the first leg has the given orientation.
struct SingleBendInitialOrientation {
  GridOrientation orientation;
};
// Two bends; the middle leg has the orientation and lies halfway, the shape deciding the rounding.
struct DoubleBend {
  GridOrientation orientation;
  GridBendShape shape;
};
}  // namespace gridbendrule

// How an orthogonal connection between two points is shaped.
class GridBendRule : public TaggedUnion<gridbendrule::SingleBendShape, gridbendrule::SingleBendInitialOrientation,
                                        gridbendrule::DoubleBend> {
 public:
  using SingleBendShape = gridbendrule::SingleBendShape;
  using SingleBendInitialOrientation = gridbendrule::SingleBendInitialOrientation;
  using DoubleBend = gridbendrule::DoubleBend;

  static constexpr GridBendRule singleBendShape(GridBendShape shape) { return GridBendRule(SingleBendShape{shape}); }
  static constexpr GridBendRule singleBendInitialOrientation(GridOrientation orientation) {
    return GridBendRule(SingleBendInitialOrientation{orientation});
  }
  static constexpr GridBendRule doubleBend(GridOrientation orientation, GridBendShape shape) {
    return GridBendRule(DoubleBend{orientation, shape});
  }

 private:
  using TaggedUnion::TaggedUnion;
};

}  // namespace plexa_model
