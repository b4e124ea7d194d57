#pragma once

#include <string>
#include <string_view>

#include "plexa_model/grid/GridPoint.h"
#include "plexa_model/grid/GridPort.h"
#include "plexa_model/grid/TaggedUnion.h"
#include "plexa_model/routes/RouteEndAnchorsLayout.h"

namespace plexa_model {

// What one end of a route is bound to: a free point (the mouse while an end is dragged), a port at
// an element's anchor, or anywhere on the border of an element's rectangle.
class RouteEndDefinition : public TaggedUnion<GridPoint, GridPort, RouteEndAnchorsLayout> {
 public:
  static RouteEndDefinition interactive(const GridPoint& point) { return RouteEndDefinition(point); }
  static RouteEndDefinition fixed(const GridPort& port) { return RouteEndDefinition(port); }
  static RouteEndDefinition dynamic(const RouteEndAnchorsLayout& layout) { return RouteEndDefinition(layout); }

  bool isInteractive() const { return is<GridPoint>(); }
  bool isFixed() const { return is<GridPort>(); }
  bool isDynamic() const { return is<RouteEndAnchorsLayout>(); }

  std::string_view caseName() const;
  bool operator==(const RouteEndDefinition& other) const { return sameCaseAndPayload(other); }
  // The case name with the payload: "fixed(⊢(3, 4))".
  std::string debugDescription() const;

 private:
  using TaggedUnion::TaggedUnion;
};

}  // namespace plexa_model
