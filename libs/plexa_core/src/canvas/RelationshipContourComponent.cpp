#include "plexa_core/canvas/RelationshipContourComponent.h"

#include <optional>
#include <vector>

#include "plexa_core/canvas/RelationshipHeadComponent.h"
#include "plexa_core/canvas/RelationshipRouteComponent.h"
#include "vellox/scene/Component.h"
#include "vellox/scene/ComponentBuilders.h"
#include "vellox/scene/CompositeComponentBuilders.h"

namespace plexa_core {

namespace {

vellox::CompositeComponent relationshipContourBody(const RelationshipContourComponentLayout& layout,
                                                   const plexa_model::RelationshipTypeAttributes& typeAttributes,
                                                   const plexa_model::RelationshipThemeValues& themeValues) {
  const auto headComponent = [&](plexa_model::RelationshipHeadKind headKind) {
    return [&themeValues, headKind](const RelationshipHeadComponentLayout& headLayout) {
      return RelationshipHeadComponent(headLayout, headKind, themeValues);
    };
  };
  // The route and the heads there are, straight into the composite's own list.
  std::vector<vellox::AbsoluteComponent> children;
  children.reserve(3);
  children.push_back(vellox::absolute(layout.routeLayout(), [&](const RelationshipRouteComponentLayout& routeLayout) {
    return RelationshipRouteComponent(routeLayout, themeValues);
  }));
  if (layout.sourceHeadLayout())
    children.push_back(vellox::absolute(*layout.sourceHeadLayout(), headComponent(typeAttributes.sourceHeadKind)));
  if (layout.targetHeadLayout())
    children.push_back(vellox::absolute(*layout.targetHeadLayout(), headComponent(typeAttributes.targetHeadKind)));
  return vellox::CompositeComponent(layout.size(), vellox::CompositeComponentLabel::composite, std::move(children));
}

}  // namespace

RelationshipContourComponent::RelationshipContourComponent(
    RelationshipContourComponentLayout layout, const plexa_model::RelationshipTypeAttributes& typeAttributes,
    const plexa_model::RelationshipThemeValues& relationshipThemeValues)
    : CustomComponentOf(relationshipContourBody(layout, typeAttributes, relationshipThemeValues)),
      layout_(std::move(layout)),
      typeAttributes_(typeAttributes) {}

}  // namespace plexa_core
