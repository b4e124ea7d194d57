#pragma once

#include <string>
#include <string_view>

#include "plexa_model/grid/GridPoint.h"
#include "plexa_model/grid/GridPort.h"
#include "plexa_model/grid/TaggedUnion.h"
#include "plexa_model/routes/RouteEndAnchorsLayout.h"
#include "plexa_model/routes/RouteEndDefinition.h"

namespace plexa_model {

// Where a route section starts or ends: a free point, a port the section must leave or reach in
// its direction (a fixed end or a mid point), or the border of an element's rectangle.
class RouteSectionBound : public TaggedUnion<GridPoint, GridPort, RouteEndAnchorsLayout> {
 public:
  static constexpr std::string_view debugTypeName = "RouteSectionBound";

  static RouteSectionBound point(const GridPoint& point) { return RouteSectionBound(point); }
  static RouteSectionBound port(const GridPort& port) { return RouteSectionBound(port); }
  static RouteSectionBound anchorsLayout(const RouteEndAnchorsLayout& layout) { return RouteSectionBound(layout); }
  // The bound of the same kind as the end definition.
  static RouteSectionBound fromEndDefinition(const RouteEndDefinition& definition);

  std::string_view caseName() const;
  std::string debugDescription() const;

 private:
  using TaggedUnion::TaggedUnion;
};

struct RouteSectionBoundsPair {
  RouteSectionBound source;
  RouteSectionBound target;

  std::string debugDescription() const;
};

}  // namespace plexa_model
