#include "plexa_core/canvas/RelationshipTypeCellCardHeadComponent.h"

#include <optional>

#include "plexa_core/canvas/ThemeColorConversion.h"
#include "vellox/scene/Component.h"
#include "vellox/scene/PrimitiveComponent.h"

namespace plexa_core {

namespace {

std::optional<vellox::FillStyle> cardHeadFillStyle(RelationshipHeadFillMode fillMode,
                                                   const plexa_model::RelationshipThemeValues& values,
                                                   vellox::FillRule fillRule) {
  switch (fillMode) {
    case RelationshipHeadFillMode::none: return std::nullopt;
    case RelationshipHeadFillMode::closed:
      return vellox::FillStyle(theme_color::velloxColor(values.headFillColor), fillRule);
    case RelationshipHeadFillMode::closedFilled:
      return vellox::FillStyle(theme_color::velloxColor(values.regularColor), fillRule);
  }
  return std::nullopt;
}

vellox::StrokeStyle cardHeadStrokeStyle(float strokeWidth, const plexa_model::RelationshipThemeValues& values) {
  return vellox::StrokeStyle(theme_color::velloxColor(values.regularColor), strokeWidth, vellox::LineCap::round,
                             vellox::LineJoin::round(), std::nullopt);
}

vellox::RelativeComponent cardHeadBody(const RelationshipTypeCellCardHeadComponentLayout& layout,
                                       plexa_model::RelationshipHeadKind headKind,
                                       const std::shared_ptr<const plexa_model::RelationshipThemeValues>& values) {
  const RelationshipHeadFillMode fillMode = relationshipHeadFillMode(headKind);
  if (const auto* pathLayout = layout.getIf<RelationshipTypeCellCardHeadPathComponentLayout>())
    return RelationshipTypeCellCardHeadPathComponent(*pathLayout, fillMode, values);
  return RelationshipTypeCellCardHeadShapeComponent(layout.as<RelationshipTypeCellCardHeadShapeComponentLayout>(),
                                                    fillMode, values);
}

}  // namespace

RelationshipTypeCellCardHeadPathComponent::RelationshipTypeCellCardHeadPathComponent(
    RelationshipTypeCellCardHeadPathComponentLayout layout, RelationshipHeadFillMode fillMode,
    std::shared_ptr<const plexa_model::RelationshipThemeValues> relationshipThemeValues)
    : CustomComponentOf(vellox::path(
          layout.path(), layout.size(), cardHeadFillStyle(fillMode, *relationshipThemeValues, vellox::FillRule::nonZero),
          cardHeadStrokeStyle(layout.strokeWidth(), *relationshipThemeValues))),
      layout_(std::move(layout)),
      fillMode_(fillMode),
      relationshipThemeValues_(std::move(relationshipThemeValues)) {}

RelationshipTypeCellCardHeadShapeComponent::RelationshipTypeCellCardHeadShapeComponent(
    RelationshipTypeCellCardHeadShapeComponentLayout layout, RelationshipHeadFillMode fillMode,
    std::shared_ptr<const plexa_model::RelationshipThemeValues> relationshipThemeValues)
    : CustomComponentOf(vellox::shape(layout.shape(), vellox::ShapeFillSpan::toMiddleStrokePath,
                                      cardHeadFillStyle(fillMode, *relationshipThemeValues, vellox::defaultFillRule),
                                      cardHeadStrokeStyle(layout.strokeWidth(), *relationshipThemeValues))),
      layout_(std::move(layout)),
      fillMode_(fillMode),
      relationshipThemeValues_(std::move(relationshipThemeValues)) {}

RelationshipTypeCellCardHeadComponent::RelationshipTypeCellCardHeadComponent(
    RelationshipTypeCellCardHeadComponentLayout layout, plexa_model::RelationshipHeadKind headKind,
    std::shared_ptr<const plexa_model::RelationshipThemeValues> relationshipThemeValues)
    : CustomComponentOf(cardHeadBody(layout, headKind, relationshipThemeValues)),
      layout_(std::move(layout)),
      headKind_(headKind),
      relationshipThemeValues_(std::move(relationshipThemeValues)) {}

}  // namespace plexa_core
