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
  const std::vector<std::optional<vellox::AbsoluteComponent>> children = {
      vellox::absolute(layout.routeLayout(),
                       [&](const RelationshipRouteComponentLayout& routeLayout) {
                         return RelationshipRouteComponent(routeLayout, themeValues);
                       }),
      vellox::absolute(layout.sourceHeadLayout(), headComponent(typeAttributes.sourceHeadKind)),
      vellox::absolute(layout.targetHeadLayout(), headComponent(typeAttributes.targetHeadKind))};
  return vellox::composite(layout.size(), children);
}

}  // namespace

RelationshipContourComponent::RelationshipContourComponent(
    RelationshipContourComponentLayout layout, const plexa_model::RelationshipTypeAttributes& typeAttributes,
    const plexa_model::RelationshipThemeValues& relationshipThemeValues)
    : CustomComponentOf(relationshipContourBody(layout, typeAttributes, relationshipThemeValues)),
      layout_(std::move(layout)),
      typeAttributes_(typeAttributes) {}

}  // namespace plexa_core
