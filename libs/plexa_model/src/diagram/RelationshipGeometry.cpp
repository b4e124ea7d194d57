#include "plexa_model/diagram/RelationshipGeometry.h"

#include "plexa_model/routes/RouteDefinition.h"
#include "toolwerk/DebugDescription.h"

namespace plexa_model {

namespace {
Route routeBetweenPorts(const GridPort& from, const GridPort& to) {
  RouteDefinition definition{RouteEndDefinition::fixed(from), RouteEndDefinition::fixed(to), {},
                             RouteSourceTargetOrdering::sourceBelowTarget, RouteAdjustmentState::default_};
  return Route::fromDefinition(definition, /*extendRouteToInnerAnchors=*/false, /*bendsHalfway=*/true);
}
}  // namespace

RelationshipGeometry::RelationshipGeometry(const GridPort& from, const GridPort& to)
    : route_(routeBetweenPorts(from, to)) {}

SubGridPoint RelationshipGeometry::connectionPointForLabel(RelationshipLabelPosition) const {
  // A relationship has one label slot; every position is connected at the same point.
  return route_.segmentAtMiddleLength(GridOrientation::vertical).gridSegment.midPoint();
}

std::string RelationshipGeometry::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder().addLabelComponentTypeIdentifierFor(*this).addBodyComponent("route", route_).build();
}

}  // namespace plexa_model
