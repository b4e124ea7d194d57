#include "plexa_core/canvas/RelationshipLabelInsertionComponent.h"

#include <vector>

#include "plexa_core/canvas/RelationshipLabelComponent.h"
#include "vellox/geometry/Rect.h"
#include "vellox/scene/ComponentBuilders.h"
#include "vellox/scene/CompositeComponentBuilders.h"

namespace plexa_core {

template <class Layout>
vellox::AbsoluteLayout<Layout> RelationshipLabelInsertionComponentLayout::computeFor(
    const plexa_model::RelationshipLabelGeometry& labelGeometry, const CanvasScaleContext& scaleContext) {
  SelectionLayout selectionLayout = RelationshipLabelSelectionComponentLayout::computeFor(labelGeometry, scaleContext);
  HitAreaLayout hitAreaLayout = relationship_label_geometry::hitAreaLayout(labelGeometry, scaleContext);
  BodyLayout bodyLayout = RelationshipLabelBodyComponentLayout::computeFor(
      labelGeometry, RelationshipLabelCaptionDescriptor::insertion(), scaleContext);
  const vellox::Rect unionFrame =
      vellox::Rect::formingUnionOf(std::vector{selectionLayout.frame(), hitAreaLayout.frame(), bodyLayout.frame()});
  const vellox::Vector shift = unionFrame.origin.vector().negated();
  return vellox::AbsoluteLayout<Layout>(unionFrame.origin,
                                        Layout(unionFrame.size, selectionLayout.translated(shift),
                                               hitAreaLayout.translated(shift), bodyLayout.translated(shift)));
}

template vellox::AbsoluteLayout<RelationshipLabelInsertionComponentLayout>
RelationshipLabelInsertionComponentLayout::computeFor<RelationshipLabelInsertionComponentLayout>(
    const plexa_model::RelationshipLabelGeometry&, const CanvasScaleContext&);

namespace {

vellox::RelativeComponent labelInsertionBody(const RelationshipLabelInsertionComponentLayout& layout,
                                             const plexa_model::RelationshipLabelStyle& labelStyle,
                                             const RelationshipLabelInsertionAppearance& appearance,
                                             const plexa_model::ThemeValues& themeValues,
                                             const DynamicColorSet& dynamicColorSet) {
  const vellox::Color& selectionColor = dynamicColorSet.colorsForTheme(themeValues.kind).selectionColor;
  return vellox::composite(
      layout.size(),
      {vellox::absolute(layout.selectionLayout(),
                        [&](const RelationshipLabelSelectionComponentLayout& selection) {
                          return RelationshipLabelSelectionComponent(selection, selectionColor);
                        }),
       vellox::absolute(layout.hitAreaLayout(),
                        [&](const RelationshipLabelHitAreaComponentLayout& area) {
                          return RelationshipLabelHitAreaComponent(area, RelationshipLabelInsertionHitArea{});
                        }),
       vellox::absolute(layout.bodyLayout(), [&](const RelationshipLabelBodyComponentLayout& body) {
         return RelationshipLabelBodyComponent(body, RelationshipLabelCaptionDescriptor::insertion(), labelStyle,
                                               appearance.bodyAppearance, themeValues.relationshipValues);
       })});
}

}  // namespace

RelationshipLabelInsertionComponent::RelationshipLabelInsertionComponent(RelationshipLabelInsertionComponentLayout layout,
                                                                         plexa_model::RelationshipLabelStyle labelStyle,
                                                                         RelationshipLabelInsertionAppearance appearance,
                                                                         const plexa_model::ThemeValues& themeValues,
                                                                         const DynamicColorSet& dynamicColorSet)
    : CustomComponentOf(labelInsertionBody(layout, labelStyle, appearance, themeValues, dynamicColorSet)),
      layout_(std::move(layout)),
      appearance_(appearance) {}

}  // namespace plexa_core
