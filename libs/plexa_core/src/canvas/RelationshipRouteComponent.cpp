#include "plexa_core/canvas/RelationshipRouteComponent.h"

#include "plexa_core/canvas/ThemeColorConversion.h"
#include "vellox/scene/Component.h"
#include "vellox/scene/PrimitiveComponent.h"

namespace plexa_core {

RelationshipRouteComponent::RelationshipRouteComponent(
    RelationshipRouteComponentLayout layout, const plexa_model::RelationshipThemeValues& relationshipThemeValues)
    : CustomComponentOf(vellox::path(
          layout.path(), layout.size(), std::nullopt,
          vellox::StrokeStyle(theme_color::velloxColor(relationshipThemeValues.regularColor), layout.strokeWidth(),
                              vellox::LineCap::round, vellox::LineJoin::round(), layout.dashPattern()))),
      layout_(std::move(layout)) {}

}  // namespace plexa_core
