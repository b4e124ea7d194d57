#include "plexa_model/diagram/RelationshipRouteEnds.h"

namespace plexa_model {

RouteEndDefinition routeEndDefinition(const ElementGeometry& geometry, const std::optional<ElementAnchor>& anchor) {
  if (anchor) return RouteEndDefinition::fixed(geometry.portForAnchor(*anchor, GridRectEdgeDirection::outwards));
  return RouteEndDefinition::dynamic(RouteEndAnchorsLayout{geometry.frame});
}

RouteEndDefinition computeRouteEndDefinition(const Diagram& diagram, const Diagram::ElementIdentifier& element,
                                             const std::optional<ElementAnchor>& anchor) {
  return routeEndDefinition(diagram.loadElement(element).geometry, anchor);
}

RouteSourceTargetOrdering computeRouteSourceTargetOrdering(const Diagram& diagram,
                                                           const Diagram::ElementIdentifier& sourceElement,
                                                           const Diagram::ElementIdentifier& targetElement,
                                                           const Diagram::ElementIdentifierSet& frontElements) {
  if (sourceElement == targetElement) return RouteSourceTargetOrdering::same;
  const bool sourceInFront = frontElements.contains(sourceElement);
  const bool targetInFront = frontElements.contains(targetElement);
  if (targetInFront && !sourceInFront) return RouteSourceTargetOrdering::sourceBelowTarget;
  if (sourceInFront && !targetInFront) return RouteSourceTargetOrdering::sourceAboveTarget;
  const std::int64_t sourceIndex = diagram.indexOfElement(sourceElement);
  const std::int64_t targetIndex = diagram.indexOfElement(targetElement);
  return targetIndex > sourceIndex ? RouteSourceTargetOrdering::sourceBelowTarget
                                   : RouteSourceTargetOrdering::sourceAboveTarget;
}

}  // namespace plexa_model
