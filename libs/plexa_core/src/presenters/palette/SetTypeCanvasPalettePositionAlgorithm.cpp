#include "plexa_core/presenters/palette/SetTypeCanvasPalettePositionAlgorithm.h"

#include <cstdint>
#include <limits>

#include "plexa_model/diagram/Element.h"
#include "plexa_model/diagram/Relationship.h"
#include "plexa_model/grid/GridScalarProtocol.h"
#include "vellox/geometry/Vector.h"

namespace plexa_core {

namespace {

// Half units to canvas points at the current zoom; the halving truncates toward zero, as
// integer division does.
float palettePositionCoordinate(std::int64_t subGridValue, std::int64_t gridSpacing, float zoomFactor) {
  return zoomFactor * static_cast<float>(plexa_model::gridarithmetic::multiply(subGridValue, gridSpacing) / 2);
}

}  // namespace

vellox::Point SetTypeCanvasPalettePositionAlgorithm::_computePositionOfClosestObject(const vellox::Point& to) const {
  const std::int64_t gridSpacing = scaleContext.scale.gridSpacing;
  const float zoomFactor = scaleContext.scale.zoomFactor();
  vellox::Point bestPosition = vellox::Point::zero;
  float bestDistance = std::numeric_limits<float>::max();
  for (const plexa_model::ObjectIdentifier& identifier :
       selection.identifiersOfObjects(plexa_model::objectKind(typeKind))) {
    plexa_model::SubGridPoint anchor;
    if (const auto* element = identifier.elementValueIfPresent())
      anchor = diagram.loadElement(*element).geometry.frame.center();
    else if (const auto* relationship = identifier.relationshipValueIfPresent())
      anchor = diagram.loadRelationship(*relationship).geometry.route().pointAtMiddleLength();
    else
      continue;
    const vellox::Point position(palettePositionCoordinate(anchor.x.value, gridSpacing, zoomFactor),
                                 palettePositionCoordinate(anchor.y.value, gridSpacing, zoomFactor));
    const float distance = vellox::Vector(to, position).length();
    if (distance < bestDistance) {
      bestPosition = position;
      bestDistance = distance;
    }
  }
  return bestPosition;
}

}  // namespace plexa_core
