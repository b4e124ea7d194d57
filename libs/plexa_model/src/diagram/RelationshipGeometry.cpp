#include "plexa_model/diagram/RelationshipGeometry.h"

#include "toolwerk/DebugDescription.h"

namespace plexa_model {

SubGridPoint RelationshipGeometry::connectionPointForLabel(RelationshipLabelPosition) const {
  // A relationship has one label slot; every position is connected at the same point.
  return route_.segmentAtMiddleLength(GridOrientation::vertical).gridSegment.midPoint();
}

std::string RelationshipGeometry::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder().addLabelComponentTypeIdentifierFor(*this).addBodyComponent("route", route_).build();
}

}  // namespace plexa_model
