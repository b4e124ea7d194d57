#include "plexa_core/canvas/ElementDecorationComponent.h"

#include <optional>
#include <vector>

#include "plexa_core/canvas/ElementCanvasGeometryComputation.h"
#include "vellox/geometry/Point.h"
#include "vellox/geometry/Polygon.h"
#include "vellox/geometry/Polyline.h"
#include "vellox/geometry/Vector.h"
#include "vellox/scene/ComponentBuilders.h"
#include "vellox/scene/CompositeComponentBuilders.h"
#include "vellox/scene/FillRule.h"
#include "vellox/scene/FillStyle.h"
#include "vellox/scene/PrimitiveComponent.h"
#include "vellox/scene/StrokeStyle.h"

namespace plexa_core {

namespace {

struct DecorationFrame {
  vellox::Rect bodyFrame;
  float d;
};

DecorationFrame decorationFrame(const plexa_model::GridRect& elementFrame, const CanvasScaleContext& scaleContext) {
  return {ElementCanvasGeometryComputation(scaleContext).computeCanvasBodyFrame(elementFrame),
          scaleContext.dimensions.scale.zoomFactor()};
}

vellox::Vector decorationToOrigin(const vellox::Rect& rect) {
  return vellox::Vector(rect.origin.x, rect.origin.y).negated();
}

vellox::StrokeStyle decorationStroke(const vellox::Color& color, float width) {
  return vellox::StrokeStyle(color, width, vellox::defaultLineCap, vellox::LineJoin::default_(), std::nullopt);
}

vellox::RelativeComponent doubledDecorationBody(const ElementDecorationDoubledShapeComponentLayout& layout,
                                                const vellox::Color& color) {
  const auto bar = [&](const vellox::Rect& rect) {
    return vellox::AbsoluteComponent(rect.origin,
                                     vellox::rect(rect.size, vellox::defaultShapeFillSpan,
                                                  vellox::FillStyle(color, vellox::defaultFillRule), std::nullopt));
  };
  return vellox::composite(layout.size(), {bar(layout.leftRect()), bar(layout.rightRect())});
}

vellox::RelativeComponent sheetDecorationBody(const ElementDecorationSheetShapeComponentLayout& layout,
                                              const vellox::Color& color) {
  return vellox::composite(
      layout.size(),
      {vellox::AbsoluteComponent(vellox::Point::zero,
                                 vellox::path(layout.fillPath(), layout.size(),
                                              vellox::FillStyle(vellox::Color::white.withAlpha(0.2), vellox::defaultFillRule),
                                              std::nullopt)),
       vellox::AbsoluteComponent(vellox::Point::zero,
                                 vellox::path(layout.strokePath(), layout.size(), std::nullopt,
                                              decorationStroke(color, layout.strokeWidth())))});
}

vellox::RelativeComponent blockDecorationBody(const ElementDecorationBlockShapeComponentLayout& layout,
                                              const vellox::Color& color) {
  return vellox::path(layout.path(), layout.size(), std::nullopt, decorationStroke(color, layout.strokeWidth()));
}

vellox::RelativeComponent decorationBody(const ElementDecorationComponentLayout& layout,
                                         const ElementShapeAppearance& shapeAppearance,
                                         const plexa_model::ElementThemeValues& elementThemeValues) {
  return layout.visit([&](const auto& caseLayout) -> vellox::RelativeComponent {
    using CaseLayout = std::remove_cvref_t<decltype(caseLayout)>;
    if constexpr (std::is_same_v<CaseLayout, ElementDecorationDoubledShapeComponentLayout>)
      return ElementDecorationDoubledShapeComponent(caseLayout, shapeAppearance, elementThemeValues).asRelativeComponent();
    else if constexpr (std::is_same_v<CaseLayout, ElementDecorationSheetShapeComponentLayout>)
      return ElementDecorationSheetShapeComponent(caseLayout, shapeAppearance, elementThemeValues).asRelativeComponent();
    else
      return ElementDecorationBlockShapeComponent(caseLayout, shapeAppearance, elementThemeValues).asRelativeComponent();
  });
}

}  // namespace

template <class Layout>
vellox::AbsoluteLayout<Layout> ElementDecorationDoubledShapeComponentLayout::computeFor(
    const plexa_model::GridRect& elementFrame, const CanvasScaleContext& scaleContext) {
  const auto [b, d] = decorationFrame(elementFrame, scaleContext);
  const float w = 3 * d;
  const float o = 9 * d;
  const vellox::Rect left = vellox::Rect::fromMinMax(b.minX() + o, b.minY(), (b.minX() + o) + w, b.maxY());
  const vellox::Rect right = vellox::Rect::fromMinMax((b.maxX() - o) - w, b.minY(), b.maxX() - o, b.maxY());
  const vellox::Rect united = left.union_(right);
  const vellox::Vector toOrigin = decorationToOrigin(united);
  return vellox::AbsoluteLayout<Layout>(united.origin,
                                        Layout(united.size, left.translated(toOrigin), right.translated(toOrigin)));
}

template <class Layout>
vellox::AbsoluteLayout<Layout> ElementDecorationSheetShapeComponentLayout::computeFor(
    const plexa_model::GridRect& elementFrame, const CanvasScaleContext& scaleContext) {
  const auto [b, d] = decorationFrame(elementFrame, scaleContext);
  const float w = 3 * d;
  const float r = 4 * d;
  const float c = 14 * d;
  // The fold's long side runs at 45 degrees, parallel to the outline's chamfer.
  const float k = (r - w) * 1.4142135f;
  const float x = (b.maxX() - c) - r + w / 2;
  const float y = (c + b.minY()) + r - w / 2;
  const vellox::Path fill(vellox::Polygon({vellox::Point(x, (r + b.minY()) + w / 2 - k), vellox::Point(x, y),
                                           vellox::Point((b.maxX() - r) - w / 2 + k, y)}));
  const vellox::Path stroke = vellox::Path::arcWithStart(vellox::Point(x, w + b.minY()), vellox::Point(x, y),
                                                         vellox::Point(b.maxX() - w, y), r - w / 2);
  const vellox::Vector toOrigin = decorationToOrigin(b);
  return vellox::AbsoluteLayout<Layout>(b.origin, Layout(b.size, fill.translated(toOrigin), stroke.translated(toOrigin), w));
}

template <class Layout>
vellox::AbsoluteLayout<Layout> ElementDecorationBlockShapeComponentLayout::computeFor(
    const plexa_model::GridRect& elementFrame, const CanvasScaleContext& scaleContext) {
  const auto [b, d] = decorationFrame(elementFrame, scaleContext);
  const float w = 3 * d;
  const float c = 8 * d;
  const vellox::Point p1(b.minX() + w, (b.minY() + c) + w / 2);
  const vellox::Point p2((b.maxX() - c) - w / 2, b.maxY() - w);
  const vellox::Point p3(b.maxX() - w, b.minY() + w);
  const vellox::Point p4((b.maxX() - c) - w / 2, (b.minY() + c) + w / 2);
  const std::vector<vellox::Path> edges = {vellox::Path(vellox::Polyline(std::vector<vellox::Point>{p1, p4, p2})),
                                           vellox::Path(vellox::Polyline(std::vector<vellox::Point>{p3, p4}))};
  return vellox::AbsoluteLayout<Layout>(b.origin,
                                        Layout(b.size, vellox::Path::merging(edges).translated(decorationToOrigin(b)), w));
}

template <class Layout>
std::optional<vellox::AbsoluteLayout<Layout>> ElementDecorationComponentLayout::computeFor(
    const plexa_model::GridRect& elementFrame, plexa_model::ElementShape elementShape,
    const CanvasScaleContext& scaleContext) {
  switch (elementShape) {
    case plexa_model::ElementShape::doubled:
      return ElementDecorationDoubledShapeComponentLayout::computeFor<>(elementFrame, scaleContext)
          .mapRelativeLayout([](const auto& layout) { return Layout::doubled(layout); });
    case plexa_model::ElementShape::sheet:
      return ElementDecorationSheetShapeComponentLayout::computeFor<>(elementFrame, scaleContext)
          .mapRelativeLayout([](const auto& layout) { return Layout::sheet(layout); });
    case plexa_model::ElementShape::block:
      return ElementDecorationBlockShapeComponentLayout::computeFor<>(elementFrame, scaleContext)
          .mapRelativeLayout([](const auto& layout) { return Layout::block(layout); });
    default:
      return std::nullopt;
  }
}

template vellox::AbsoluteLayout<ElementDecorationDoubledShapeComponentLayout>
ElementDecorationDoubledShapeComponentLayout::computeFor<ElementDecorationDoubledShapeComponentLayout>(
    const plexa_model::GridRect&, const CanvasScaleContext&);
template vellox::AbsoluteLayout<ElementDecorationSheetShapeComponentLayout>
ElementDecorationSheetShapeComponentLayout::computeFor<ElementDecorationSheetShapeComponentLayout>(
    const plexa_model::GridRect&, const CanvasScaleContext&);
template vellox::AbsoluteLayout<ElementDecorationBlockShapeComponentLayout>
ElementDecorationBlockShapeComponentLayout::computeFor<ElementDecorationBlockShapeComponentLayout>(
    const plexa_model::GridRect&, const CanvasScaleContext&);
template std::optional<vellox::AbsoluteLayout<ElementDecorationComponentLayout>>
ElementDecorationComponentLayout::computeFor<ElementDecorationComponentLayout>(const plexa_model::GridRect&,
                                                                               plexa_model::ElementShape,
                                                                               const CanvasScaleContext&);

vellox::Size ElementDecorationComponentLayout::size() const {
  return visit([](const auto& layout) { return layout.size(); });
}

ElementDecorationDoubledShapeComponent::ElementDecorationDoubledShapeComponent(
    ElementDecorationDoubledShapeComponentLayout layout, ElementShapeAppearance shapeAppearance,
    const plexa_model::ElementThemeValues& elementThemeValues)
    : CustomComponentOf(doubledDecorationBody(
          layout, elementShapeBorderColor(shapeAppearance.borderAppearance, elementThemeValues))),
      layout_(std::move(layout)),
      shapeAppearance_(shapeAppearance) {}

ElementDecorationSheetShapeComponent::ElementDecorationSheetShapeComponent(
    ElementDecorationSheetShapeComponentLayout layout, ElementShapeAppearance shapeAppearance,
    const plexa_model::ElementThemeValues& elementThemeValues)
    : CustomComponentOf(
          sheetDecorationBody(layout, elementShapeBorderColor(shapeAppearance.borderAppearance, elementThemeValues))),
      layout_(std::move(layout)),
      shapeAppearance_(shapeAppearance) {}

ElementDecorationBlockShapeComponent::ElementDecorationBlockShapeComponent(
    ElementDecorationBlockShapeComponentLayout layout, ElementShapeAppearance shapeAppearance,
    const plexa_model::ElementThemeValues& elementThemeValues)
    : CustomComponentOf(
          blockDecorationBody(layout, elementShapeBorderColor(shapeAppearance.borderAppearance, elementThemeValues))),
      layout_(std::move(layout)),
      shapeAppearance_(shapeAppearance) {}

ElementDecorationComponent::ElementDecorationComponent(ElementDecorationComponentLayout layout,
                                                       ElementShapeAppearance shapeAppearance,
                                                       const plexa_model::ElementThemeValues& elementThemeValues)
    : CustomComponentOf(decorationBody(layout, shapeAppearance, elementThemeValues)),
      layout_(std::move(layout)),
      shapeAppearance_(shapeAppearance) {}

}  // namespace plexa_core
