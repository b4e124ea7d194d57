#include "plexa_core/canvas/RelationshipCollapsedPathsComponent.h"

#include <optional>
#include <utility>

#include "plexa_core/canvas/CanvasConvertors.h"
#include "plexa_core/canvas/ThemeColorConversion.h"
#include "vellox/geometry/Rect.h"
#include "vellox/scene/ComponentBuilders.h"
#include "vellox/scene/CompositeComponentBuilders.h"
#include "vellox/scene/FillStyle.h"
#include "vellox/scene/PrimitiveComponent.h"
#include "vellox/scene/StrokeStyle.h"

namespace plexa_core {

template <class Layout>
vellox::AbsoluteLayout<Layout> RelationshipCollapsedPathComponentLayout::computeFor(
    const plexa_model::RouteCollapsedPath& collapsedPath, const CanvasScaleContext& scaleContext) {
  const float strokeWidth = 2 * scaleContext.dimensions.scale.zoomFactor();
  const GridToCanvasConvertor convertor(scaleContext.scale);
  const vellox::Path path = convertor.convert(collapsedPath.path);
  vellox::Rect united = path.boundingRect().insetting(strokeWidth * -0.5f);

  std::vector<RingLayout> rings;
  if (!collapsedPath.isConnectedToOtherCollapsedPath) {
    for (const plexa_model::GridPoint& point : collapsedPath.path.outerPoints()) {
      const vellox::Rect ring =
          vellox::Rect::fromCenter(convertor.convert(point), vellox::Size(3 * strokeWidth, 3 * strokeWidth));
      rings.emplace_back(ring.origin, RelationshipCollapsedPathRingComponentLayout(ring.size, strokeWidth));
      united.formUnion(ring);
    }
  }
  const vellox::Vector toOrigin = united.origin.vector().negated();
  for (RingLayout& ring : rings) ring = ring.translated(toOrigin);
  return vellox::AbsoluteLayout<Layout>(united.origin,
                                        Layout(united.size, path.translated(toOrigin), strokeWidth, std::move(rings)));
}

template vellox::AbsoluteLayout<RelationshipCollapsedPathComponentLayout>
RelationshipCollapsedPathComponentLayout::computeFor<RelationshipCollapsedPathComponentLayout>(
    const plexa_model::RouteCollapsedPath&, const CanvasScaleContext&);

template <class Layout>
std::optional<vellox::AbsoluteLayout<Layout>> RelationshipCollapsedPathsComponentLayout::computeFor(
    const std::vector<plexa_model::RouteCollapsedPath>& collapsedPaths, const CanvasScaleContext& scaleContext) {
  std::vector<PathLayout> paths;
  paths.reserve(collapsedPaths.size());
  vellox::Rect united = vellox::Rect::null;
  for (const plexa_model::RouteCollapsedPath& collapsedPath : collapsedPaths) {
    if (collapsedPath.path.isEmpty()) continue;
    paths.push_back(RelationshipCollapsedPathComponentLayout::computeFor(collapsedPath, scaleContext));
    united.formUnion(paths.back().frame());
  }
  if (paths.empty()) return std::nullopt;
  const vellox::Vector toOrigin = united.origin.vector().negated();
  for (PathLayout& path : paths) path = path.translated(toOrigin);
  return vellox::AbsoluteLayout<Layout>(united.origin, Layout(united.size, std::move(paths)));
}

template std::optional<vellox::AbsoluteLayout<RelationshipCollapsedPathsComponentLayout>>
RelationshipCollapsedPathsComponentLayout::computeFor<RelationshipCollapsedPathsComponentLayout>(
    const std::vector<plexa_model::RouteCollapsedPath>&, const CanvasScaleContext&);

namespace {

vellox::RelativeComponent relationshipCollapsedPathRingBody(const RelationshipCollapsedPathRingComponentLayout& layout,
                                                            const plexa_model::RelationshipThemeValues& themeValues) {
  return vellox::ellipse(
      layout.size(), vellox::defaultShapeFillSpan,
      vellox::FillStyle(theme_color::velloxColor(themeValues.relationshipCollapsedPathRingFillColor), vellox::defaultFillRule),
      vellox::StrokeStyle(theme_color::velloxColor(themeValues.regularColor), layout.strokeWidth(), vellox::defaultLineCap,
                          vellox::LineJoin::default_(), std::nullopt));
}

vellox::RelativeComponent relationshipCollapsedPathBody(const RelationshipCollapsedPathComponentLayout& layout,
                                                        const plexa_model::RelationshipThemeValues& themeValues) {
  std::vector<std::optional<vellox::AbsoluteComponent>> rings;
  rings.reserve(layout.ringLayouts().size());
  for (const RelationshipCollapsedPathComponentLayout::RingLayout& ring : layout.ringLayouts())
    rings.emplace_back(vellox::absolute(ring, [&](const RelationshipCollapsedPathRingComponentLayout& relative) {
      return RelationshipCollapsedPathRingComponent(relative, themeValues);
    }));
  return vellox::composite(
      layout.size(),
      {vellox::AbsoluteComponent(
           vellox::Point::zero,
           vellox::path(layout.path(), layout.size(), std::nullopt,
                        vellox::StrokeStyle(theme_color::velloxColor(themeValues.relationshipCollapsedPathColor), layout.strokeWidth(),
                                            vellox::LineCap::round, vellox::LineJoin::round(), std::nullopt))),
       vellox::AbsoluteComponent(vellox::Point::zero, vellox::composite(layout.size(), rings))});
}

vellox::RelativeComponent relationshipCollapsedPathsBody(const RelationshipCollapsedPathsComponentLayout& layout,
                                                         const plexa_model::RelationshipThemeValues& themeValues) {
  std::vector<std::optional<vellox::AbsoluteComponent>> paths;
  paths.reserve(layout.pathLayouts().size());
  for (const RelationshipCollapsedPathsComponentLayout::PathLayout& path : layout.pathLayouts())
    paths.emplace_back(vellox::absolute(path, [&](const RelationshipCollapsedPathComponentLayout& relative) {
      return RelationshipCollapsedPathComponent(relative, themeValues);
    }));
  return vellox::composite(layout.size(), paths);
}

}  // namespace

RelationshipCollapsedPathRingComponent::RelationshipCollapsedPathRingComponent(
    RelationshipCollapsedPathRingComponentLayout layout, const plexa_model::RelationshipThemeValues& relationshipThemeValues)
    : CustomComponentOf(relationshipCollapsedPathRingBody(layout, relationshipThemeValues)), layout_(layout) {}

RelationshipCollapsedPathComponent::RelationshipCollapsedPathComponent(
    RelationshipCollapsedPathComponentLayout layout, const plexa_model::RelationshipThemeValues& relationshipThemeValues)
    : CustomComponentOf(relationshipCollapsedPathBody(layout, relationshipThemeValues)), layout_(std::move(layout)) {}

RelationshipCollapsedPathsComponent::RelationshipCollapsedPathsComponent(
    RelationshipCollapsedPathsComponentLayout layout, const plexa_model::RelationshipThemeValues& relationshipThemeValues)
    : CustomComponentOf(relationshipCollapsedPathsBody(layout, relationshipThemeValues)), layout_(std::move(layout)) {}

}  // namespace plexa_core
