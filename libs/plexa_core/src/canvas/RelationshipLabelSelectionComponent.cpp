#include "plexa_core/canvas/RelationshipLabelSelectionComponent.h"

#include <algorithm>
#include <optional>

#include "plexa_core/canvas/CanvasConvertors.h"
#include "vellox/geometry/Rect.h"
#include "vellox/scene/FillStyle.h"
#include "vellox/scene/PrimitiveComponent.h"
#include "vellox/scene/ShapeFillSpan.h"

namespace plexa_core {

template <class Layout>
vellox::AbsoluteLayout<Layout> RelationshipLabelSelectionComponentLayout::computeFor(
    const plexa_model::RelationshipLabelGeometry& labelGeometry, const CanvasScaleContext& scaleContext) {
  const float d = scaleContext.dimensions.scale.zoomFactor();
  const float w = std::max(0.75f * d, 1.0f);
  const vellox::Rect outline =
      SubGridToCanvasConvertor(scaleContext.scale).convert(labelGeometry.frame()).insetting(-3 * d).insetting(-3 * w);
  return vellox::AbsoluteLayout<Layout>(outline.origin, Layout(outline.size, 3 * w));
}

template vellox::AbsoluteLayout<RelationshipLabelSelectionComponentLayout>
RelationshipLabelSelectionComponentLayout::computeFor<RelationshipLabelSelectionComponentLayout>(
    const plexa_model::RelationshipLabelGeometry&, const CanvasScaleContext&);

RelationshipLabelSelectionComponent::RelationshipLabelSelectionComponent(RelationshipLabelSelectionComponentLayout layout,
                                                                         vellox::Color selectionColor)
    : CustomComponentOf(vellox::roundedRect(layout.size(), layout.cornerRadius(), vellox::defaultShapeFillSpan,
                                            vellox::FillStyle(selectionColor, vellox::defaultFillRule), std::nullopt)),
      layout_(layout),
      selectionColor_(selectionColor) {}

}  // namespace plexa_core
