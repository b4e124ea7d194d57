#include "plexa_core/canvas/RelationshipLabelBody.h"

#include <array>

#include "plexa_core/canvas/CanvasConvertors.h"
#include "plexa_core/canvas/ThemeColorConversion.h"
#include "vellox/geometry/Rect.h"
#include "vellox/scene/ComponentBuilders.h"
#include "vellox/scene/CompositeComponentBuilders.h"
#include "vellox/scene/FillStyle.h"
#include "vellox/scene/PrimitiveComponent.h"
#include "vellox/scene/Shadow.h"
#include "vellox/scene/ShapeFillSpan.h"
#include "vellox/scene/StrokeStyle.h"

namespace plexa_core {

namespace {

const plexa_model::ThemeColor& labelBackgroundFillColor(RelationshipLabelBackgroundStyle style,
                                                        const plexa_model::RelationshipThemeValues& themeValues) {
  switch (style) {
    case RelationshipLabelBackgroundStyle::regular: return themeValues.labelBodyBackgroundColor;
    case RelationshipLabelBackgroundStyle::hover: return themeValues.labelBodyBackgroundHoverColor;
    case RelationshipLabelBackgroundStyle::dimmed: return themeValues.labelBodyBackgroundDimmedColor;
  }
  return themeValues.labelBodyBackgroundColor;
}

vellox::RelativeComponent labelBackgroundBody(const RelationshipLabelBackgroundComponentLayout& layout,
                                              const RelationshipLabelBackgroundAppearance& appearance,
                                              const plexa_model::RelationshipThemeValues& themeValues) {
  const vellox::Color fill = theme_color::velloxColor(labelBackgroundFillColor(appearance.backgroundStyle, themeValues));
  const vellox::Color stroke =
      appearance.isFrameVisible ? theme_color::velloxColor(themeValues.labelBodyFrameColor) : vellox::Color::clear;
  return vellox::rect(layout.size(), vellox::defaultShapeFillSpan, vellox::FillStyle(fill, vellox::defaultFillRule),
                      vellox::StrokeStyle(stroke, layout.strokeWidth(), vellox::defaultLineCap,
                                          vellox::LineJoin::default_(), std::nullopt));
}

vellox::RelativeComponent labelBodyBody(const RelationshipLabelBodyComponentLayout& layout,
                                        const RelationshipLabelCaptionDescriptor& captionDescriptor,
                                        const plexa_model::RelationshipLabelStyle& labelStyle,
                                        const RelationshipLabelBodyAppearance& appearance,
                                        const plexa_model::RelationshipThemeValues& themeValues) {
  return vellox::composite(
      layout.size(),
      {vellox::absolute(layout.backgroundLayout(),
                        [&](const RelationshipLabelBackgroundComponentLayout& background) {
                          return RelationshipLabelBackgroundComponent(background, appearance.backgroundAppearance,
                                                                      themeValues);
                        }),
       vellox::absolute(layout.captionLayout(), [&](const RelationshipLabelCaptionComponentLayout& caption) {
         return RelationshipLabelCaptionComponent(caption, captionDescriptor, labelStyle, appearance.captionAppearance,
                                                  themeValues);
       })});
}

vellox::RelativeComponent labelShadowedBodyBody(const vellox::ShadowDecoratedLayout<RelationshipLabelBodyComponentLayout>& layout,
                                                const RelationshipLabelCaptionDescriptor& captionDescriptor,
                                                const plexa_model::RelationshipLabelStyle& labelStyle,
                                                const RelationshipLabelBodyAppearance& appearance,
                                                const plexa_model::RelationshipThemeValues& themeValues) {
  return vellox::shadow(vellox::Shadow(layout.shadowLayout(), theme_color::velloxColor(themeValues.labelBodyShadowColor)),
                        RelationshipLabelBodyComponent(layout.wrappedLayout(), captionDescriptor, labelStyle, appearance,
                                                       themeValues));
}

vellox::RelativeComponent labelBodyContainerBody(const RelationshipLabelBodyContainerComponentLayout& layout,
                                                 const RelationshipLabelCaptionDescriptor& captionDescriptor,
                                                 const plexa_model::RelationshipLabelStyle& labelStyle,
                                                 const RelationshipLabelBodyAppearance& appearance,
                                                 const plexa_model::RelationshipThemeValues& themeValues) {
  if (const auto* shadowed = layout.withShadowLayout())
    return RelationshipLabelShadowedBodyComponent(*shadowed, captionDescriptor, labelStyle, appearance, themeValues);
  return RelationshipLabelBodyComponent(*layout.withoutShadowLayout(), captionDescriptor, labelStyle, appearance,
                                        themeValues);
}

}  // namespace

std::string_view toString(RelationshipLabelBackgroundStyle style) {
  switch (style) {
    case RelationshipLabelBackgroundStyle::regular: return "regular";
    case RelationshipLabelBackgroundStyle::hover: return "hover";
    case RelationshipLabelBackgroundStyle::dimmed: return "dimmed";
  }
  return "regular";
}

template <class Layout>
vellox::AbsoluteLayout<Layout> RelationshipLabelBodyComponentLayout::computeFor(
    const plexa_model::RelationshipLabelGeometry& labelGeometry, const RelationshipLabelCaptionDescriptor& captionDescriptor,
    const CanvasScaleContext& scaleContext) {
  const float d = scaleContext.dimensions.scale.zoomFactor();
  const vellox::Rect background =
      SubGridToCanvasConvertor(scaleContext.scale).convert(labelGeometry.frame()).insetting(-3 * d);
  BackgroundLayout backgroundLayout(background.origin, RelationshipLabelBackgroundComponentLayout(background.size, d));
  CaptionLayout captionLayout =
      RelationshipLabelCaptionComponentLayout::computeFor(labelGeometry, captionDescriptor, scaleContext);
  const vellox::Rect unionFrame = vellox::Rect::formingUnionOf(std::array{backgroundLayout.frame(), captionLayout.frame()});
  const vellox::Vector shift = unionFrame.origin.vector().negated();
  return vellox::AbsoluteLayout<Layout>(
      unionFrame.origin, Layout(unionFrame.size, backgroundLayout.translated(shift), captionLayout.translated(shift)));
}

template <class Layout>
vellox::AbsoluteLayout<Layout> RelationshipLabelBodyContainerComponentLayout::computeFor(
    bool hasShadow, const plexa_model::RelationshipLabelGeometry& labelGeometry,
    const RelationshipLabelCaptionDescriptor& captionDescriptor, const CanvasScaleContext& scaleContext) {
  const vellox::AbsoluteLayout<RelationshipLabelBodyComponentLayout> body =
      RelationshipLabelBodyComponentLayout::computeFor(labelGeometry, captionDescriptor, scaleContext);
  if (!hasShadow) return body.mapRelativeLayout([](const RelationshipLabelBodyComponentLayout& layout) {
      return Layout::withoutShadow(layout);
    });
  const float d = scaleContext.dimensions.scale.zoomFactor();
  return body.withShadow(vellox::ShadowLayout(-2 * d, 5 * d)).mapRelativeLayout([](const ShadowedLayout& layout) {
    return Layout::withShadow(layout);
  });
}

template vellox::AbsoluteLayout<RelationshipLabelBodyComponentLayout>
RelationshipLabelBodyComponentLayout::computeFor<RelationshipLabelBodyComponentLayout>(
    const plexa_model::RelationshipLabelGeometry&, const RelationshipLabelCaptionDescriptor&, const CanvasScaleContext&);
template vellox::AbsoluteLayout<RelationshipLabelBodyContainerComponentLayout>
RelationshipLabelBodyContainerComponentLayout::computeFor<RelationshipLabelBodyContainerComponentLayout>(
    bool, const plexa_model::RelationshipLabelGeometry&, const RelationshipLabelCaptionDescriptor&,
    const CanvasScaleContext&);

vellox::Size RelationshipLabelBodyContainerComponentLayout::size() const {
  return std::visit([](const auto& layout) { return vellox::Size(layout.size()); }, layout_);
}

RelationshipLabelBackgroundComponent::RelationshipLabelBackgroundComponent(
    RelationshipLabelBackgroundComponentLayout layout, RelationshipLabelBackgroundAppearance appearance,
    const plexa_model::RelationshipThemeValues& relationshipThemeValues)
    : CustomComponentOf(labelBackgroundBody(layout, appearance, relationshipThemeValues)),
      layout_(layout),
      appearance_(appearance) {}

RelationshipLabelBodyComponent::RelationshipLabelBodyComponent(
    RelationshipLabelBodyComponentLayout layout, const RelationshipLabelCaptionDescriptor& captionDescriptor,
    plexa_model::RelationshipLabelStyle labelStyle, RelationshipLabelBodyAppearance appearance,
    const plexa_model::RelationshipThemeValues& relationshipThemeValues)
    : CustomComponentOf(labelBodyBody(layout, captionDescriptor, labelStyle, appearance, relationshipThemeValues)),
      layout_(std::move(layout)),
      appearance_(appearance) {}

RelationshipLabelShadowedBodyComponent::RelationshipLabelShadowedBodyComponent(
    vellox::ShadowDecoratedLayout<RelationshipLabelBodyComponentLayout> layout,
    const RelationshipLabelCaptionDescriptor& captionDescriptor, plexa_model::RelationshipLabelStyle labelStyle,
    RelationshipLabelBodyAppearance appearance, const plexa_model::RelationshipThemeValues& relationshipThemeValues)
    : CustomComponentOf(labelShadowedBodyBody(layout, captionDescriptor, labelStyle, appearance, relationshipThemeValues)),
      layout_(std::move(layout)) {}

RelationshipLabelBodyContainerComponent::RelationshipLabelBodyContainerComponent(
    RelationshipLabelBodyContainerComponentLayout layout, const RelationshipLabelCaptionDescriptor& captionDescriptor,
    plexa_model::RelationshipLabelStyle labelStyle, RelationshipLabelBodyAppearance appearance,
    const plexa_model::RelationshipThemeValues& relationshipThemeValues)
    : CustomComponentOf(labelBodyContainerBody(layout, captionDescriptor, labelStyle, appearance, relationshipThemeValues)),
      layout_(std::move(layout)) {}

}  // namespace plexa_core
