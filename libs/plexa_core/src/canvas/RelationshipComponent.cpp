#include "plexa_core/canvas/RelationshipComponent.h"

#include <utility>

#include "plexa_core/canvas/RelationshipContourComponent.h"
#include "plexa_model/diagram/RelationshipEndAnchorAttachmentDescriptor.h"
#include "plexa_model/routes/Route.h"
#include "vellox/geometry/Rect.h"
#include "vellox/scene/Color.h"
#include "vellox/scene/ComponentBuilders.h"
#include "vellox/scene/CompositeComponentBuilders.h"
#include "vellox/scene/FillStyle.h"
#include "vellox/scene/PrimitiveComponent.h"
#include "vellox/scene/StrokeStyle.h"

namespace plexa_core {

template <class Layout>
vellox::AbsoluteLayout<Layout> RelationshipComponentLayout::computeFor(
    const plexa_model::RelationshipGeometry& relationshipGeometry,
    const plexa_model::RelationshipTypeAttributes& typeAttributes,
    const plexa_model::RelationshipEndInteractiveAttachmentDescriptor& sourceAttachmentDescriptor,
    const plexa_model::RelationshipEndInteractiveAttachmentDescriptor& targetAttachmentDescriptor,
    const RelationshipAppearance& appearance, const CanvasScaleContext& scaleContext) {
  const plexa_model::Route& route = relationshipGeometry.route();
  auto contour = RelationshipContourComponentLayout::computeFor(route, typeAttributes, sourceAttachmentDescriptor,
                                                                targetAttachmentDescriptor, scaleContext);
  std::optional<vellox::AbsoluteLayout<RelationshipSelectionComponentLayout>> selection;
  if (appearance.hasSelectionOutline)
    selection = RelationshipSelectionComponentLayout::computeFor(route, typeAttributes, sourceAttachmentDescriptor,
                                                                 targetAttachmentDescriptor, scaleContext);
  auto hitAreas = RelationshipHitAreasComponentLayout::computeFor(route, sourceAttachmentDescriptor,
                                                                  targetAttachmentDescriptor, scaleContext);
  std::optional<vellox::AbsoluteLayout<RelationshipCollapsedPathsComponentLayout>> collapsedPaths;
  if (appearance.collapsedPaths && !appearance.collapsedPaths->empty())
    collapsedPaths = RelationshipCollapsedPathsComponentLayout::computeFor(*appearance.collapsedPaths, scaleContext);

  vellox::Rect united = contour.frame();
  if (selection) united.formUnion(selection->frame());
  united.formUnion(hitAreas.frame());
  if (collapsedPaths) united.formUnion(collapsedPaths->frame());
  const vellox::Vector toOrigin = united.origin.vector().negated();
  if (selection) selection = selection->translated(toOrigin);
  if (collapsedPaths) collapsedPaths = collapsedPaths->translated(toOrigin);
  return vellox::AbsoluteLayout<Layout>(united.origin,
                                        Layout(united.size, std::move(selection), contour.translated(toOrigin),
                                               hitAreas.translated(toOrigin), std::move(collapsedPaths)));
}

template vellox::AbsoluteLayout<RelationshipComponentLayout>
RelationshipComponentLayout::computeFor<RelationshipComponentLayout>(
    const plexa_model::RelationshipGeometry&, const plexa_model::RelationshipTypeAttributes&,
    const plexa_model::RelationshipEndInteractiveAttachmentDescriptor&,
    const plexa_model::RelationshipEndInteractiveAttachmentDescriptor&, const RelationshipAppearance&,
    const CanvasScaleContext&);

namespace {

vellox::RelativeComponent relationshipComponentBody(const RelationshipComponentLayout& layout,
                                                    const toolwerk::IdentifierOf<plexa_model::Relationship>& identifier,
                                                    const plexa_model::RelationshipTypeAttributes& typeAttributes,
                                                    plexa_model::RouteAdjustmentState adjustmentState,
                                                    const plexa_model::AttachmentKind& sourceAttachmentKind,
                                                    const plexa_model::AttachmentKind& targetAttachmentKind,
                                                    const RelationshipAppearance& appearance,
                                                    const plexa_model::ThemeValues& themeValues,
                                                    const DynamicColorSet& dynamicColorSet) {
  const RelationshipDebugAppearance& debug = appearance.debugAppearance;
  const plexa_model::RelationshipThemeValues& relationshipValues = themeValues.relationshipValues;

  std::optional<vellox::AbsoluteComponent> boundingRect;
  // One point wide at every zoom: it shows the drawing's extent, not part of the drawing.
  if (debug.showsBoundingRect)
    boundingRect = vellox::AbsoluteComponent(
        vellox::Point::zero,
        vellox::rect(layout.size(), vellox::defaultShapeFillSpan,
                     vellox::FillStyle(vellox::Color::lightGray.withAlpha(0.15), vellox::defaultFillRule),
                     vellox::StrokeStyle(vellox::Color::lightGray.withAlpha(0.5), 1.0f, vellox::defaultLineCap,
                                         vellox::LineJoin::default_(), std::nullopt)));
  const vellox::Color& selectionColor = dynamicColorSet.colorsForTheme(themeValues.kind).selectionColor;

  return vellox::composite(
      layout.size(),
      {boundingRect,
       vellox::absolute(layout.selectionLayout(),
                        [&](const RelationshipSelectionComponentLayout& selection) {
                          return RelationshipSelectionComponent(selection, selectionColor);
                        }),
       vellox::absolute(layout.contourLayout(),
                        [&](const RelationshipContourComponentLayout& contour) {
                          return RelationshipContourComponent(contour, typeAttributes, relationshipValues);
                        }),
       vellox::absolute(layout.hitAreasLayout(),
                        [&](const RelationshipHitAreasComponentLayout& hitAreas) {
                          return RelationshipHitAreasComponent(hitAreas, identifier, sourceAttachmentKind,
                                                               targetAttachmentKind, debug.showsActiveAreas,
                                                               adjustmentState);
                        }),
       vellox::absolute(layout.collapsedPathsLayout(), [&](const RelationshipCollapsedPathsComponentLayout& paths) {
         return RelationshipCollapsedPathsComponent(paths, relationshipValues);
       })});
}

}  // namespace

RelationshipComponent::RelationshipComponent(RelationshipComponentLayout layout,
                                             toolwerk::IdentifierOf<plexa_model::Relationship> relationshipIdentifier,
                                             const plexa_model::RelationshipTypeAttributes& typeAttributes,
                                             plexa_model::RouteAdjustmentState relationshipRouteAdjustmentState,
                                             const plexa_model::AttachmentKind& sourceAttachmentKind,
                                             const plexa_model::AttachmentKind& targetAttachmentKind,
                                             const RelationshipAppearance& appearance,
                                             const plexa_model::ThemeValues& themeValues,
                                             const DynamicColorSet& dynamicColorSet)
    : CustomComponentOf(relationshipComponentBody(layout, relationshipIdentifier, typeAttributes,
                                                  relationshipRouteAdjustmentState, sourceAttachmentKind,
                                                  targetAttachmentKind, appearance, themeValues, dynamicColorSet)),
      layout_(std::move(layout)),
      relationshipIdentifier_(std::move(relationshipIdentifier)),
      relationshipRouteAdjustmentState_(relationshipRouteAdjustmentState),
      debugAppearance_(appearance.debugAppearance) {}

}  // namespace plexa_core
