#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <variant>

#include "plexa_model/grid/GridAxis.h"
#include "toolwerk/FatalError.h"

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

// How an orthogonal connection between two points is shaped.
class GridBendRule {
 public:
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

  static constexpr GridBendRule singleBendShape(GridBendShape shape) { return GridBendRule(SingleBendShape{shape}); }
  static constexpr GridBendRule singleBendInitialOrientation(GridOrientation orientation) {
    return GridBendRule(SingleBendInitialOrientation{orientation});
  }
  static constexpr GridBendRule doubleBend(GridOrientation orientation, GridBendShape shape) {
    return GridBendRule(DoubleBend{orientation, shape});
  }

  template <class Case>
  constexpr bool is() const {
    return std::holds_alternative<Case>(storage_);
  }
  // Asking for a case the rule is not is a programming error.
  template <class Case>
  constexpr const Case& as() const {
    const Case* payload = std::get_if<Case>(&storage_);
    if (payload == nullptr) toolwerk::fatalError__impossibleCase();
    return *payload;
  }
  template <class Visitor>
  constexpr decltype(auto) visit(Visitor&& visitor) const {
    return std::visit(std::forward<Visitor>(visitor), storage_);
  }

 private:
  using Storage = std::variant<SingleBendShape, SingleBendInitialOrientation, DoubleBend>;
  explicit constexpr GridBendRule(Storage storage) : storage_(storage) {}
  Storage storage_;
};

}  // namespace plexa_model
