#include "plexa_core/canvas/RelationshipLabelConnectionLineComponent.h"

#include <optional>

#include "plexa_core/canvas/CanvasConvertors.h"
#include "plexa_core/canvas/ThemeColorConversion.h"
#include "vellox/geometry/LineSegment.h"
#include "vellox/geometry/Rect.h"
#include "vellox/scene/PrimitiveComponent.h"
#include "vellox/scene/StrokeStyle.h"

namespace plexa_core {

template <class Layout>
vellox::AbsoluteLayout<Layout> RelationshipLabelConnectionLineComponentLayout::computeFor(
    const plexa_model::RelationshipLabelGeometry& labelGeometry, const plexa_model::SubGridPoint& connectionPoint,
    const CanvasScaleContext& scaleContext) {
  const float d = scaleContext.dimensions.scale.zoomFactor();
  const SubGridToCanvasConvertor convertor(scaleContext.scale);
  const vellox::Path path(vellox::LineSegment(convertor.convert(labelGeometry.center), convertor.convert(connectionPoint)));
  const vellox::Rect bounds = path.boundingRect().insetting(-d);
  return vellox::AbsoluteLayout<Layout>(bounds.origin,
                                        Layout(bounds.size, path.translated(bounds.origin.vector().negated()), d));
}

template vellox::AbsoluteLayout<RelationshipLabelConnectionLineComponentLayout>
RelationshipLabelConnectionLineComponentLayout::computeFor<RelationshipLabelConnectionLineComponentLayout>(
    const plexa_model::RelationshipLabelGeometry&, const plexa_model::SubGridPoint&, const CanvasScaleContext&);

namespace {

vellox::RelativeComponent labelConnectionLineBody(const RelationshipLabelConnectionLineComponentLayout& layout,
                                                  const plexa_model::RelationshipThemeValues& themeValues) {
  return vellox::path(layout.path(), layout.size(), std::nullopt,
                      vellox::StrokeStyle(theme_color::velloxColor(themeValues.labelConnectionLineColor),
                                          layout.strokeWidth(), vellox::LineCap::round, vellox::LineJoin::default_(),
                                          std::nullopt));
}

}  // namespace

RelationshipLabelConnectionLineComponent::RelationshipLabelConnectionLineComponent(
    RelationshipLabelConnectionLineComponentLayout layout, const plexa_model::RelationshipThemeValues& relationshipThemeValues)
    : CustomComponentOf(labelConnectionLineBody(layout, relationshipThemeValues)), layout_(std::move(layout)) {}

}  // namespace plexa_core
