#include "plexa_core/canvas/RelationshipHeadComponent.h"

#include <optional>

#include "plexa_core/canvas/ThemeColorConversion.h"
#include "vellox/scene/Component.h"
#include "vellox/scene/PrimitiveComponent.h"

namespace plexa_core {

namespace {

std::optional<vellox::FillStyle> relationshipHeadFillStyle(RelationshipHeadFillMode fillMode,
                                                           const plexa_model::RelationshipThemeValues& themeValues,
                                                           vellox::FillRule fillRule) {
  switch (fillMode) {
    case RelationshipHeadFillMode::none: return std::nullopt;
    case RelationshipHeadFillMode::closed:
      return vellox::FillStyle(theme_color::velloxColor(themeValues.headFillColor), fillRule);
    case RelationshipHeadFillMode::closedFilled:
      return vellox::FillStyle(theme_color::velloxColor(themeValues.regularColor), fillRule);
  }
  return std::nullopt;
}

vellox::StrokeStyle relationshipHeadStrokeStyle(float strokeWidth,
                                                const plexa_model::RelationshipThemeValues& themeValues) {
  return vellox::StrokeStyle(theme_color::velloxColor(themeValues.regularColor), strokeWidth, vellox::LineCap::round,
                             vellox::LineJoin::round(), std::nullopt);
}

vellox::RelativeComponent relationshipHeadBody(const RelationshipHeadComponentLayout& layout,
                                               plexa_model::RelationshipHeadKind headKind,
                                               const plexa_model::RelationshipThemeValues& themeValues) {
  const RelationshipHeadFillMode fillMode = relationshipHeadFillMode(headKind);
  if (const auto* pathLayout = layout.getIf<RelationshipHeadPathComponentLayout>())
    return RelationshipHeadPathComponent(*pathLayout, fillMode, themeValues);
  return RelationshipHeadShapeComponent(layout.as<RelationshipHeadShapeComponentLayout>(), fillMode, themeValues);
}

}  // namespace

RelationshipHeadPathComponent::RelationshipHeadPathComponent(
    RelationshipHeadPathComponentLayout layout, RelationshipHeadFillMode fillMode,
    const plexa_model::RelationshipThemeValues& relationshipThemeValues)
    : CustomComponentOf(vellox::path(layout.path(), layout.size(),
                                     relationshipHeadFillStyle(fillMode, relationshipThemeValues, vellox::FillRule::nonZero),
                                     relationshipHeadStrokeStyle(layout.strokeWidth(), relationshipThemeValues))),
      layout_(std::move(layout)),
      fillMode_(fillMode) {}

RelationshipHeadShapeComponent::RelationshipHeadShapeComponent(
    RelationshipHeadShapeComponentLayout layout, RelationshipHeadFillMode fillMode,
    const plexa_model::RelationshipThemeValues& relationshipThemeValues)
    : CustomComponentOf(vellox::shape(layout.shape(), vellox::ShapeFillSpan::toMiddleStrokePath,
                                      relationshipHeadFillStyle(fillMode, relationshipThemeValues, vellox::defaultFillRule),
                                      relationshipHeadStrokeStyle(layout.strokeWidth(), relationshipThemeValues))),
      layout_(std::move(layout)),
      fillMode_(fillMode) {}

RelationshipHeadComponent::RelationshipHeadComponent(RelationshipHeadComponentLayout layout,
                                                     plexa_model::RelationshipHeadKind headKind,
                                                     const plexa_model::RelationshipThemeValues& relationshipThemeValues)
    : CustomComponentOf(relationshipHeadBody(layout, headKind, relationshipThemeValues)),
      layout_(std::move(layout)),
      headKind_(headKind) {}

}  // namespace plexa_core
