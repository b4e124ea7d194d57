#include "plexa_core/canvas/RelationshipHitAreasComponent.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "plexa_core/canvas/CanvasConvertors.h"
#include "plexa_core/canvas/ElementCanvasGeometryComputation.h"
#include "plexa_core/canvas/RelationshipHitArea.h"
#include "plexa_model/diagram/RelationshipEndAnchorAttachmentDescriptor.h"
#include "plexa_model/routes/Route.h"
#include "toolwerk/FatalError.h"
#include "vellox/geometry/LineSegment.h"
#include "vellox/geometry/Vector.h"
#include "vellox/scene/Color.h"
#include "vellox/scene/ComponentBuilders.h"
#include "vellox/scene/CompositeComponent.h"
#include "vellox/scene/FillStyle.h"
#include "vellox/scene/PrimitiveComponent.h"

namespace plexa_core {

std::string_view toString(RelationshipControlPointHitAreaDebugGlow glow) {
  switch (glow) {
    case RelationshipControlPointHitAreaDebugGlow::red:
      return "red";
    case RelationshipControlPointHitAreaDebugGlow::green:
      return "green";
    case RelationshipControlPointHitAreaDebugGlow::turquoise:
      return "turquoise";
  }
  toolwerk::fatalError__impossibleCase();
}

std::string_view toString(RelationshipSegmentHitAreaDebugGlow glow) {
  switch (glow) {
    case RelationshipSegmentHitAreaDebugGlow::orange:
      return "orange";
    case RelationshipSegmentHitAreaDebugGlow::yellow:
      return "yellow";
  }
  toolwerk::fatalError__impossibleCase();
}

namespace {

// P: the handles over these areas follow the stepped handle factor, which above zoom 1 can lie
// below the zoom; the areas never shrink below the route's own scale.
float relationshipPointHitSize(const CanvasScaleContext& scaleContext) {
  return 18.0f * std::max(scaleContext.dimensions.handleScaleFactor(), scaleContext.dimensions.scale.zoomFactor());
}

vellox::Vector relationshipHitAreasToOrigin(const vellox::Rect& rect) { return rect.origin.vector().negated(); }

std::optional<vellox::FillStyle> relationshipControlPointDebugFill(
    const RelationshipControlPointHitAreaDebugAppearance& appearance) {
  if (!appearance.glow()) return std::nullopt;
  switch (*appearance.glow()) {
    case RelationshipControlPointHitAreaDebugGlow::red:
      return vellox::FillStyle(vellox::Color::red_.withAlpha(0.5), vellox::defaultFillRule);
    case RelationshipControlPointHitAreaDebugGlow::green:
      return vellox::FillStyle(vellox::Color::green_.withAlpha(0.5), vellox::defaultFillRule);
    case RelationshipControlPointHitAreaDebugGlow::turquoise:
      return vellox::FillStyle(vellox::Color(0.21, 0.85, 0.85, 0.5), vellox::defaultFillRule);
  }
  toolwerk::fatalError__impossibleCase();
}

std::optional<vellox::FillStyle> relationshipSegmentDebugFill(const RelationshipSegmentHitAreaDebugAppearance& appearance) {
  if (!appearance.glow()) return std::nullopt;
  const vellox::Color color = *appearance.glow() == RelationshipSegmentHitAreaDebugGlow::orange ? vellox::Color::orange
                                                                                                : vellox::Color::yellow;
  return vellox::FillStyle(color.withAlpha(0.4), vellox::defaultFillRule);
}

RelationshipControlPointHitAreaDebugAppearance relationshipControlPointDebugAppearance(
    const plexa_model::RouteControlPointPointer& pointer, bool showsActiveAreas,
    const plexa_model::AttachmentKind& sourceAttachmentKind, const plexa_model::AttachmentKind& targetAttachmentKind) {
  using Glow = RelationshipControlPointHitAreaDebugGlow;
  if (!showsActiveAreas) return RelationshipControlPointHitAreaDebugAppearance::inactive();
  if (pointer.is<plexa_model::RouteMidPointPointer>())
    return RelationshipControlPointHitAreaDebugAppearance::active(Glow::turquoise);
  const plexa_model::AttachmentKind& kind =
      pointer.as<plexa_model::RouteEndPointPointer>().end == plexa_model::RouteEnd::source ? sourceAttachmentKind
                                                                                           : targetAttachmentKind;
  return RelationshipControlPointHitAreaDebugAppearance::active(kind.isDynamic() ? Glow::red : Glow::green);
}

vellox::RelativeComponent relationshipControlPointHitAreaBody(
    const RelationshipControlPointHitAreaComponentLayout& layout,
    const toolwerk::IdentifierOf<plexa_model::Relationship>& relationshipIdentifier,
    const plexa_model::RouteControlPointPointer& controlPointPointer,
    const RelationshipControlPointHitAreaDebugAppearance& debugAppearance) {
  return vellox::hitArea(RelationshipPartHitArea(relationshipIdentifier, controlPointPointer.partPointer()),
                         vellox::ellipse(layout.size(), vellox::defaultShapeFillSpan,
                                         relationshipControlPointDebugFill(debugAppearance), std::nullopt));
}

// A composite of children that are all present: what vellox::composite makes, without the list of
// optionals it filters. A relationship's hit areas make some forty of these per drawing.
vellox::CompositeComponent relationshipHitAreasComposite(const vellox::Size& size,
                                                         std::vector<vellox::AbsoluteComponent> children) {
  return vellox::CompositeComponent(size, vellox::CompositeComponentLabel::composite, std::move(children));
}

vellox::RelativeComponent relationshipSegmentHitAreaBody(
    const RelationshipSegmentHitAreaComponentLayout& layout, const vellox::AnyHitArea& contourHitArea,
    const toolwerk::IdentifierOf<plexa_model::Relationship>& relationshipIdentifier,
    const plexa_model::RouteSegmentPointer& segmentPointer,
    const RelationshipSegmentHitAreaDebugAppearance& debugAppearance) {
  const vellox::Rect& inner = layout.innerHitRect();
  const vellox::Rect& outer = layout.outerHitRect();
  std::vector<vellox::AbsoluteComponent> bands;
  bands.reserve(2);
  bands.emplace_back(inner.origin,
                     vellox::hitArea(contourHitArea, vellox::rect(inner.size, vellox::defaultShapeFillSpan, std::nullopt,
                                                                  std::nullopt)));
  bands.emplace_back(outer.origin,
                     vellox::hitArea(RelationshipPartHitArea(relationshipIdentifier, segmentPointer.partPointer()),
                                     vellox::rect(outer.size, vellox::defaultShapeFillSpan,
                                                  relationshipSegmentDebugFill(debugAppearance), std::nullopt)));
  return relationshipHitAreasComposite(layout.size(), std::move(bands));
}

vellox::RelativeComponent relationshipHitAreasBody(const RelationshipHitAreasComponentLayout& layout,
                                                   const toolwerk::IdentifierOf<plexa_model::Relationship>& identifier,
                                                   const plexa_model::AttachmentKind& sourceAttachmentKind,
                                                   const plexa_model::AttachmentKind& targetAttachmentKind,
                                                   bool showsActiveAreas,
                                                   plexa_model::RouteAdjustmentState adjustmentState) {
  using Glow = RelationshipSegmentHitAreaDebugGlow;
  const RelationshipSegmentHitAreaDebugAppearance segmentAppearance =
      !showsActiveAreas ? RelationshipSegmentHitAreaDebugAppearance::inactive()
      : adjustmentState == plexa_model::RouteAdjustmentState::default_
          ? RelationshipSegmentHitAreaDebugAppearance::active(Glow::orange)
          : RelationshipSegmentHitAreaDebugAppearance::active(Glow::yellow);
  const auto controlPoint = [&](const RelationshipHitAreasComponentLayout::ControlPointLayout& pointLayout,
                                const plexa_model::RouteControlPointPointer& pointer) {
    return vellox::absolute(pointLayout, [&](const RelationshipControlPointHitAreaComponentLayout& relative) {
      return RelationshipControlPointHitAreaComponent(
          relative, identifier, pointer,
          relationshipControlPointDebugAppearance(pointer, showsActiveAreas, sourceAttachmentKind, targetAttachmentKind));
    });
  };

  // Every inner band stands for the whole relationship: one shared value serves them all.
  const vellox::AnyHitArea contourHitArea = RelationshipContourHitArea(identifier);
  std::vector<vellox::AbsoluteComponent> segments;
  segments.reserve(layout.orderedSegmentLayouts().size());
  for (std::size_t index = 0; index < layout.orderedSegmentLayouts().size(); ++index)
    segments.push_back(vellox::absolute(
        layout.orderedSegmentLayouts()[index], [&](const RelationshipSegmentHitAreaComponentLayout& relative) {
          return RelationshipSegmentHitAreaComponent(relative, contourHitArea, identifier,
                                                     plexa_model::RouteSegmentPointer{static_cast<std::int64_t>(index)},
                                                     segmentAppearance);
        }));
  std::vector<vellox::AbsoluteComponent> midPoints;
  midPoints.reserve(layout.orderedMidPointLayouts().size());
  for (std::size_t index = 0; index < layout.orderedMidPointLayouts().size(); ++index)
    midPoints.push_back(
        controlPoint(layout.orderedMidPointLayouts()[index],
                     plexa_model::RouteMidPointPointer{static_cast<std::int64_t>(index)}.controlPointPointer()));
  std::vector<vellox::AbsoluteComponent> endPoints;
  endPoints.reserve(2);
  endPoints.push_back(controlPoint(layout.sourceEndPointLayout(),
                                   plexa_model::RouteEndPointPointer{plexa_model::RouteEnd::source}.controlPointPointer()));
  endPoints.push_back(controlPoint(layout.targetEndPointLayout(),
                                   plexa_model::RouteEndPointPointer{plexa_model::RouteEnd::target}.controlPointPointer()));

  std::vector<vellox::AbsoluteComponent> groups;
  groups.reserve(3);
  for (std::vector<vellox::AbsoluteComponent>* group : {&segments, &midPoints, &endPoints})
    groups.emplace_back(vellox::Point::zero, relationshipHitAreasComposite(layout.size(), std::move(*group)));
  return relationshipHitAreasComposite(layout.size(), std::move(groups));
}

}  // namespace

RelationshipHitAreasComponentLayout::ControlPointLayout
RelationshipHitAreasComponentLayout::_controlPointHitAreaLayoutCenteredAt(const vellox::Point& center,
                                                                          const CanvasScaleContext& scaleContext) {
  const float size = relationshipPointHitSize(scaleContext);
  const vellox::Rect frame = vellox::Rect::fromCenter(center, vellox::Size(size, size));
  return ControlPointLayout(frame.origin, RelationshipControlPointHitAreaComponentLayout(frame.size));
}

RelationshipHitAreasComponentLayout::ControlPointLayout
RelationshipHitAreasComponentLayout::_computeControlPointHitAreaLayout(const plexa_model::GridPoint& controlPoint,
                                                                       const CanvasScaleContext& scaleContext) {
  return _controlPointHitAreaLayoutCenteredAt(GridToCanvasConvertor(scaleContext.scale).convert(controlPoint),
                                              scaleContext);
}

RelationshipHitAreasComponentLayout::ControlPointLayout RelationshipHitAreasComponentLayout::_computeEndPointHitAreaLayout(
    const plexa_model::Route& relationshipRoute, plexa_model::RelationshipEnd end,
    const plexa_model::RelationshipEndInteractiveAttachmentDescriptor& attachmentDescriptor,
    const CanvasScaleContext& scaleContext) {
  const plexa_model::RouteEndPoint& endPoint = relationshipRoute.endPoint(plexa_model::routeEnd(end));
  if (!attachmentDescriptor.isAttached()) return _computeControlPointHitAreaLayout(endPoint.gridPoint, scaleContext);

  const auto& descriptor = attachmentDescriptor.as<plexa_model::RelationshipEndInteractiveAnchorAttachmentDescriptor>();
  const ElementCanvasGeometryComputation elementComputation(scaleContext);
  if (endPoint.gridPoint == descriptor.elementGeometry.pointForInteractiveAnchor(descriptor.interactiveAnchor))
    return _controlPointHitAreaLayoutCenteredAt(
        elementComputation.computeCanvasPoint(descriptor.interactiveAnchor, descriptor.elementGeometry,
                                              descriptor.elementShape),
        scaleContext);
  // The route does not end at the anchor (a centre, or an end being moved): the point where it
  // enters the element's outline.
  const plexa_model::ElementAnchor anchor = descriptor.interactiveAnchor.anchor().value_or(
      plexa_model::ElementAnchor(plexa_model::gridRectEdgeForInwardsDirection(endPoint.direction)));
  const vellox::Point center =
      GridToCanvasConvertor(scaleContext.scale)
          .convert(descriptor.elementGeometry.pointForAnchor(anchor))
          .translated(elementComputation._computeAdjustmentVector(anchor, descriptor.elementGeometry.frame,
                                                                  descriptor.elementShape));
  return _controlPointHitAreaLayoutCenteredAt(center, scaleContext);
}

std::vector<RelationshipHitAreasComponentLayout::ControlPointLayout>
RelationshipHitAreasComponentLayout::_computeOrderedMidPointHitAreaLayouts(const plexa_model::Route& relationshipRoute,
                                                                           const CanvasScaleContext& scaleContext) {
  std::vector<ControlPointLayout> layouts;
  layouts.reserve(relationshipRoute.midPoints().size());
  for (const plexa_model::RouteMidPoint& midPoint : relationshipRoute.midPoints())
    layouts.push_back(_computeControlPointHitAreaLayout(midPoint.gridPoint, scaleContext));
  return layouts;
}

std::vector<RelationshipHitAreasComponentLayout::SegmentLayout>
RelationshipHitAreasComponentLayout::_computeOrderedSegmentHitAreaLayouts(const plexa_model::Route& relationshipRoute,
                                                                          const CanvasScaleContext& scaleContext) {
  const GridToCanvasConvertor convertor(scaleContext.scale);
  const float zoom = scaleContext.dimensions.scale.zoomFactor();
  const float margin = std::max(zoom, 1.0f);
  std::vector<SegmentLayout> layouts;
  layouts.reserve(relationshipRoute.segments().size());
  for (const plexa_model::RouteSegment& segment : relationshipRoute.segments()) {
    const vellox::Rect frame =
        vellox::LineSegment(convertor.convert(segment.gridSegment.startPoint()), convertor.convert(segment.gridSegment.endPoint()))
            .frame();
    const vellox::Rect inner = frame.insetting(-zoom);
    const vellox::Rect outer = frame.insetting((2 * zoom + 4 * margin) * -0.5f);
    const vellox::Rect united = inner.union_(outer);
    const vellox::Vector toOrigin = relationshipHitAreasToOrigin(united);
    layouts.emplace_back(united.origin, RelationshipSegmentHitAreaComponentLayout(united.size, inner.translated(toOrigin),
                                                                                   outer.translated(toOrigin)));
  }
  return layouts;
}

template <class Layout>
vellox::AbsoluteLayout<Layout> RelationshipHitAreasComponentLayout::computeFor(
    const plexa_model::Route& relationshipRoute,
    const plexa_model::RelationshipEndInteractiveAttachmentDescriptor& sourceAttachmentDescriptor,
    const plexa_model::RelationshipEndInteractiveAttachmentDescriptor& targetAttachmentDescriptor,
    const CanvasScaleContext& scaleContext) {
  ControlPointLayout source = _computeEndPointHitAreaLayout(relationshipRoute, plexa_model::RelationshipEnd::source,
                                                            sourceAttachmentDescriptor, scaleContext);
  ControlPointLayout target = _computeEndPointHitAreaLayout(relationshipRoute, plexa_model::RelationshipEnd::target,
                                                            targetAttachmentDescriptor, scaleContext);
  std::vector<ControlPointLayout> midPoints = _computeOrderedMidPointHitAreaLayouts(relationshipRoute, scaleContext);
  std::vector<SegmentLayout> segments = _computeOrderedSegmentHitAreaLayouts(relationshipRoute, scaleContext);

  vellox::Rect united = source.frame().union_(target.frame());
  for (const ControlPointLayout& midPoint : midPoints) united = united.union_(midPoint.frame());
  for (const SegmentLayout& segment : segments) united = united.union_(segment.frame());
  const vellox::Vector toOrigin = relationshipHitAreasToOrigin(united);
  for (ControlPointLayout& midPoint : midPoints) midPoint = midPoint.translated(toOrigin);
  for (SegmentLayout& segment : segments) segment = segment.translated(toOrigin);
  return vellox::AbsoluteLayout<Layout>(united.origin,
                                        Layout(united.size, source.translated(toOrigin), target.translated(toOrigin),
                                               std::move(midPoints), std::move(segments)));
}

template vellox::AbsoluteLayout<RelationshipHitAreasComponentLayout>
RelationshipHitAreasComponentLayout::computeFor<RelationshipHitAreasComponentLayout>(
    const plexa_model::Route&, const plexa_model::RelationshipEndInteractiveAttachmentDescriptor&,
    const plexa_model::RelationshipEndInteractiveAttachmentDescriptor&, const CanvasScaleContext&);

RelationshipControlPointHitAreaComponent::RelationshipControlPointHitAreaComponent(
    RelationshipControlPointHitAreaComponentLayout layout,
    const toolwerk::IdentifierOf<plexa_model::Relationship>& relationshipIdentifier,
    plexa_model::RouteControlPointPointer controlPointPointer, RelationshipControlPointHitAreaDebugAppearance debugAppearance)
    : CustomComponentOf(
          relationshipControlPointHitAreaBody(layout, relationshipIdentifier, controlPointPointer, debugAppearance)),
      layout_(layout),
      controlPointPointer_(std::move(controlPointPointer)),
      debugAppearance_(debugAppearance) {}

RelationshipSegmentHitAreaComponent::RelationshipSegmentHitAreaComponent(
    RelationshipSegmentHitAreaComponentLayout layout,
    const toolwerk::IdentifierOf<plexa_model::Relationship>& relationshipIdentifier,
    plexa_model::RouteSegmentPointer segmentPointer, RelationshipSegmentHitAreaDebugAppearance debugAppearance)
    : RelationshipSegmentHitAreaComponent(layout, RelationshipContourHitArea(relationshipIdentifier),
                                          relationshipIdentifier, segmentPointer, debugAppearance) {}

RelationshipSegmentHitAreaComponent::RelationshipSegmentHitAreaComponent(
    RelationshipSegmentHitAreaComponentLayout layout, const vellox::AnyHitArea& contourHitArea,
    const toolwerk::IdentifierOf<plexa_model::Relationship>& relationshipIdentifier,
    plexa_model::RouteSegmentPointer segmentPointer, RelationshipSegmentHitAreaDebugAppearance debugAppearance)
    : CustomComponentOf(
          relationshipSegmentHitAreaBody(layout, contourHitArea, relationshipIdentifier, segmentPointer, debugAppearance)),
      layout_(layout),
      segmentPointer_(segmentPointer),
      debugAppearance_(debugAppearance) {}

RelationshipHitAreasComponent::RelationshipHitAreasComponent(
    RelationshipHitAreasComponentLayout layout, toolwerk::IdentifierOf<plexa_model::Relationship> relationshipIdentifier,
    plexa_model::AttachmentKind sourceAttachmentKind, plexa_model::AttachmentKind targetAttachmentKind,
    bool showsActiveAreas, plexa_model::RouteAdjustmentState relationshipRouteAdjustmentState)
    : CustomComponentOf(relationshipHitAreasBody(layout, relationshipIdentifier, sourceAttachmentKind,
                                                 targetAttachmentKind, showsActiveAreas,
                                                 relationshipRouteAdjustmentState)),
      layout_(std::move(layout)),
      relationshipIdentifier_(std::move(relationshipIdentifier)),
      sourceAttachmentKind_(sourceAttachmentKind),
      targetAttachmentKind_(targetAttachmentKind),
      showsActiveAreas_(showsActiveAreas),
      relationshipRouteAdjustmentState_(relationshipRouteAdjustmentState) {}

RelationshipControlPointHitAreaDebugAppearance RelationshipHitAreasComponent::_controlPointDebugAppearance(
    const plexa_model::RouteControlPointPointer& forPointer) const {
  return relationshipControlPointDebugAppearance(forPointer, showsActiveAreas_, sourceAttachmentKind_,
                                                 targetAttachmentKind_);
}

}  // namespace plexa_core
