#include "plexa_core/canvas/RelationshipHandleInnerComponent.h"

#include <optional>
#include <vector>

#include "plexa_core/canvas/ThemeColorConversion.h"
#include "vellox/scene/Component.h"
#include "vellox/scene/ComponentBuilders.h"
#include "vellox/scene/CompositeComponentBuilders.h"
#include "vellox/scene/FillStyle.h"
#include "vellox/scene/PrimitiveComponent.h"
#include "vellox/scene/ShapeFillSpan.h"
#include "vellox/scene/StrokeStyle.h"

namespace plexa_core {

std::string_view toString(RelationshipHandleAppearance appearance) {
  switch (appearance) {
    case RelationshipHandleAppearance::hover: return "hover";
    case RelationshipHandleAppearance::drag: return "drag";
  }
  return "hover";
}

vellox::Color relationshipHandleFillColor(RelationshipHandleAppearance appearance,
                                          const plexa_model::RelationshipThemeValues& relationshipThemeValues,
                                          const vellox::Color& dynamicDragInnerColor) {
  return appearance == RelationshipHandleAppearance::drag
             ? dynamicDragInnerColor
             : theme_color::velloxColor(relationshipThemeValues.handleHoverInnerColor);
}

namespace {

vellox::StrokeStyle relationshipHandleBarStroke(const vellox::Color& color, float width) {
  return vellox::StrokeStyle(color, width, vellox::LineCap::round, vellox::LineJoin::round(), std::nullopt);
}

vellox::CompositeComponent relationshipSegmentHandleBody(const RelationshipSegmentHandleInnerComponentLayout& layout,
                                                         const vellox::Color& outlineColor,
                                                         const vellox::Color& fillColor) {
  const std::vector<std::optional<vellox::AbsoluteComponent>> children = {
      vellox::AbsoluteComponent(vellox::Point::zero,
                                vellox::path(layout.path(), layout.size(), std::nullopt,
                                             relationshipHandleBarStroke(outlineColor, layout.outlineStrokeWidth()))),
      vellox::AbsoluteComponent(vellox::Point::zero,
                                vellox::path(layout.path(), layout.size(), std::nullopt,
                                             relationshipHandleBarStroke(fillColor, layout.innerStrokeWidth())))};
  return vellox::composite(layout.size(), children);
}

vellox::CompositeComponent relationshipPartialSegmentsHandleBody(
    const RelationshipPartialSegmentsHandleInnerComponentLayout& layout, RelationshipHandleAppearance appearance,
    const plexa_model::RelationshipThemeValues& themeValues, const vellox::Color& dynamicDragInnerColor) {
  std::vector<std::optional<vellox::AbsoluteComponent>> children;
  children.reserve(layout.segmentLayouts().size());
  for (const auto& segmentLayout : layout.segmentLayouts()) {
    children.emplace_back(
        vellox::absolute(segmentLayout, [&](const RelationshipSegmentHandleInnerComponentLayout& relativeLayout) {
          return RelationshipSegmentHandleInnerComponent(relativeLayout, appearance, themeValues, dynamicDragInnerColor);
        }));
  }
  return vellox::composite(layout.size(), children);
}

vellox::RelativeComponent relationshipHandleInnerBody(const RelationshipHandleInnerComponentLayout& layout,
                                                      RelationshipHandleAppearance appearance,
                                                      const plexa_model::RelationshipThemeValues& themeValues,
                                                      const vellox::Color& dynamicDragInnerColor) {
  if (layout.is<RelationshipPointHandleInnerComponentLayout>()) {
    return RelationshipPointHandleInnerComponent(layout.as<RelationshipPointHandleInnerComponentLayout>(), appearance,
                                                 themeValues, dynamicDragInnerColor)
        .asRelativeComponent();
  }
  if (layout.is<RelationshipSegmentHandleInnerComponentLayout>()) {
    return RelationshipSegmentHandleInnerComponent(layout.as<RelationshipSegmentHandleInnerComponentLayout>(),
                                                   appearance, themeValues, dynamicDragInnerColor)
        .asRelativeComponent();
  }
  return RelationshipPartialSegmentsHandleInnerComponent(
             layout.as<RelationshipPartialSegmentsHandleInnerComponentLayout>(), appearance, themeValues,
             dynamicDragInnerColor)
      .asRelativeComponent();
}

}  // namespace

RelationshipPointHandleInnerComponent::RelationshipPointHandleInnerComponent(
    RelationshipPointHandleInnerComponentLayout layout, RelationshipHandleAppearance appearance,
    const plexa_model::RelationshipThemeValues& relationshipThemeValues, const vellox::Color& dynamicDragInnerColor)
    : CustomComponentOf(vellox::ellipse(
          layout.size(), vellox::defaultShapeFillSpan,
          vellox::FillStyle(relationshipHandleFillColor(appearance, relationshipThemeValues, dynamicDragInnerColor),
                            vellox::defaultFillRule),
          vellox::StrokeStyle(theme_color::velloxColor(relationshipThemeValues.handleOuterColor), layout.strokeWidth(),
                              vellox::defaultLineCap, vellox::LineJoin::default_(), std::nullopt))),
      layout_(layout),
      appearance_(appearance) {}

RelationshipSegmentHandleInnerComponent::RelationshipSegmentHandleInnerComponent(
    RelationshipSegmentHandleInnerComponentLayout layout, RelationshipHandleAppearance appearance,
    const plexa_model::RelationshipThemeValues& relationshipThemeValues, const vellox::Color& dynamicDragInnerColor)
    : CustomComponentOf(relationshipSegmentHandleBody(
          layout, theme_color::velloxColor(relationshipThemeValues.handleOuterColor),
          relationshipHandleFillColor(appearance, relationshipThemeValues, dynamicDragInnerColor))),
      layout_(std::move(layout)),
      appearance_(appearance) {}

RelationshipPartialSegmentsHandleInnerComponent::RelationshipPartialSegmentsHandleInnerComponent(
    RelationshipPartialSegmentsHandleInnerComponentLayout layout, RelationshipHandleAppearance appearance,
    const plexa_model::RelationshipThemeValues& relationshipThemeValues, const vellox::Color& dynamicDragInnerColor)
    : CustomComponentOf(
          relationshipPartialSegmentsHandleBody(layout, appearance, relationshipThemeValues, dynamicDragInnerColor)),
      layout_(std::move(layout)),
      appearance_(appearance) {}

RelationshipHandleInnerComponent::RelationshipHandleInnerComponent(
    RelationshipHandleInnerComponentLayout layout, RelationshipHandleAppearance appearance,
    const plexa_model::RelationshipThemeValues& relationshipThemeValues, const vellox::Color& dynamicDragInnerColor)
    : CustomComponentOf(relationshipHandleInnerBody(layout, appearance, relationshipThemeValues, dynamicDragInnerColor)),
      layout_(std::move(layout)),
      appearance_(appearance) {}

}  // namespace plexa_core
