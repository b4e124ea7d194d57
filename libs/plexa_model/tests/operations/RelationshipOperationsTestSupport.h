#pragma once

#include "diagram/DiagramTestBuilder.h"
#include "operations/OperationsTestSupport.h"
#include "plexa_model/routes/RouteDefinition.h"

namespace plexa_model::relationshipoperationstest {

using namespace diagramtest;
using namespace operationstest;

inline Route routeFrom(RouteEndDefinition source, RouteEndDefinition target, std::vector<RouteMidPoint> midPoints = {},
                       RouteSourceTargetOrdering ordering = RouteSourceTargetOrdering::sourceBelowTarget) {
  return Route::fromDefinition(RouteDefinition{std::move(source), std::move(target), std::move(midPoints), ordering,
                                               RouteAdjustmentState::default_},
                               false, true);
}

// a, b and c with routes built from their attachments: r from a's right anchor to b (dynamic)
// with its label l on the route, s from b to c (both dynamic) bending once, and q, drawn last,
// from c to a. d stands alone.
inline Diagram relationshipsDiagram() {
  const GridRect aFrame(0, 0, 4, 4), bFrame(10, 0, 4, 4), cFrame(20, 10, 4, 4);
  return DiagramBuilder()
      .element("a", aFrame)
      .element("b", bFrame)
      .element("c", cFrame)
      .element("d", GridRect(0, 20, 4, 4))
      .relationship("r", "a", "b", fixedRight, dynamic,
                    routeFrom(RouteEndDefinition::fixed(GridPort(4, 2, GridDirection::right)),
                              RouteEndDefinition::dynamic({bFrame})))
      .relationship("s", "b", "c", dynamic, dynamic,
                    routeFrom(RouteEndDefinition::dynamic({bFrame}), RouteEndDefinition::dynamic({cFrame})))
      .relationship("q", "c", "a", dynamic, dynamic,
                    routeFrom(RouteEndDefinition::dynamic({cFrame}), RouteEndDefinition::dynamic({aFrame})))
      .label("l", "r", SubGridPoint(14, 4), GridSize(2, 2))
      .label("m", "s", SubGridPoint(24, 2))
      .build();
}

}  // namespace plexa_model::relationshipoperationstest
