#include "plexa_core/canvas/RelationshipHandleInnerComponentLayout.h"

#include <algorithm>
#include <cmath>

#include "plexa_core/canvas/CanvasConvertors.h"
#include "plexa_core/canvas/ElementCanvasGeometryComputation.h"
#include "plexa_model/grid/GridVector.h"
#include "plexa_model/routes/RelationshipHandleTarget.h"
#include "vellox/geometry/Rect.h"
#include "vellox/geometry/Vector.h"

namespace plexa_core {

namespace {

vellox::Point relationshipHandleKnobCentre(const plexa_model::RelationshipHandlePointTarget& pointTarget,
                                           const CanvasScaleContext& scaleContext) {
  const GridToCanvasConvertor convertor(scaleContext.scale);
  if (pointTarget.isGrid()) return convertor.convert(pointTarget.as<plexa_model::GridPoint>());
  // The end is drawn on the element's outline, not on the grid point of its anchor.
  const auto& descriptor = pointTarget.as<plexa_model::RelationshipEndAnchorAttachmentDescriptor>();
  const ElementCanvasGeometryComputation elementComputation(scaleContext);
  return convertor.convert(descriptor.elementGeometry.pointForAnchor(descriptor.anchor)) +
         elementComputation._computeAdjustmentVector(descriptor.anchor, descriptor.elementGeometry.frame,
                                                     descriptor.elementShape);
}

}  // namespace

template <class Layout>
vellox::AbsoluteLayout<Layout> RelationshipPointHandleInnerComponentLayout::computeFor(
    const plexa_model::RelationshipHandlePointTarget& pointTarget, const CanvasScaleContext& scaleContext) {
  const float h = scaleContext.dimensions.handleScaleFactor();
  const float strokeWidth = 1.5f * h;
  const float zoomExcess = scaleContext.dimensions.scale.zoomFactor() - 1;
  const float t = std::isnan(zoomExcess) ? 0.0f : std::max(0.0f, zoomExcess);
  const float diameter = 2 * strokeWidth + 10 * h - 0.75f * t;
  const vellox::Rect frame =
      vellox::Rect::fromCenter(relationshipHandleKnobCentre(pointTarget, scaleContext), vellox::Size(diameter, diameter));
  return vellox::AbsoluteLayout<Layout>(frame.origin,
                                        RelationshipPointHandleInnerComponentLayout(frame.size, strokeWidth));
}

template <class Layout>
vellox::AbsoluteLayout<Layout> RelationshipSegmentHandleInnerComponentLayout::_computeFor(
    const vellox::LineSegment& absoluteLineSegment, const CanvasScaleContext& scaleContext) {
  const float h = scaleContext.dimensions.handleScaleFactor();
  const float innerStrokeWidth = 5 * h;
  const float outlineStrokeWidth = innerStrokeWidth + 2 * (1.5f * h);
  const vellox::Rect frame = absoluteLineSegment.frame().insetting(-outlineStrokeWidth / 2);
  return vellox::AbsoluteLayout<Layout>(
      frame.origin, RelationshipSegmentHandleInnerComponentLayout(
                        frame.size, vellox::Path(absoluteLineSegment).translated(frame.origin.vector().negated()),
                        outlineStrokeWidth, innerStrokeWidth));
}

template <class Layout>
vellox::AbsoluteLayout<Layout> RelationshipPartialSegmentsHandleInnerComponentLayout::computeFor(
    const std::vector<plexa_model::SubGridSegment>& partialSegments, const CanvasScaleContext& scaleContext) {
  using SegmentLayout = vellox::AbsoluteLayout<RelationshipSegmentHandleInnerComponentLayout>;
  if (partialSegments.empty())
    return vellox::AbsoluteLayout<Layout>(vellox::Point::zero,
                                          RelationshipPartialSegmentsHandleInnerComponentLayout(vellox::Size(0, 0), {}));

  const SubGridToCanvasConvertor subGridConvertor(scaleContext.scale);
  const GridToCanvasConvertor gridConvertor(scaleContext.scale);
  const float gridUnitLength = gridConvertor.convert(plexa_model::GridScalar(1));
  const float pullBack = 4 * scaleContext.dimensions.scale.zoomFactor();

  std::vector<SegmentLayout> segmentLayouts;
  segmentLayouts.reserve(partialSegments.size());
  std::vector<vellox::Rect> frames;
  frames.reserve(partialSegments.size());
  for (const plexa_model::SubGridSegment& piece : partialSegments) {
    const vellox::Point start = subGridConvertor.convert(piece.startPoint());
    const vellox::Point end = subGridConvertor.convert(piece.endPoint());
    const plexa_model::GridVector unit = plexa_model::GridVector::unit(piece.direction());
    const vellox::Vector u =
        vellox::Vector(gridConvertor.convert(unit.dx), gridConvertor.convert(unit.dy)) / gridUnitLength;
    const vellox::Point pulledBackEnd = end + (-1.0f * u) * pullBack;
    SegmentLayout layout = RelationshipSegmentHandleInnerComponentLayout::_computeFor(
        vellox::LineSegment(start, pulledBackEnd), scaleContext);
    frames.push_back(layout.frame());
    segmentLayouts.push_back(std::move(layout));
  }

  const vellox::Rect frame = vellox::Rect::formingUnionOf(frames);
  const vellox::Vector toFrame = frame.origin.vector().negated();
  for (SegmentLayout& layout : segmentLayouts) layout = layout.translated(toFrame);
  return vellox::AbsoluteLayout<Layout>(
      frame.origin, RelationshipPartialSegmentsHandleInnerComponentLayout(frame.size, std::move(segmentLayouts)));
}

template <class Layout>
vellox::AbsoluteLayout<Layout> RelationshipHandleInnerComponentLayout::computeFor(
    const plexa_model::RelationshipHandleTarget& target, const CanvasScaleContext& scaleContext) {
  if (target.isPoint()) {
    return RelationshipPointHandleInnerComponentLayout::computeFor(
               target.as<plexa_model::RelationshipHandlePointTarget>(), scaleContext)
        .mapRelativeLayout([](const RelationshipPointHandleInnerComponentLayout& layout) {
          return RelationshipHandleInnerComponentLayout::point(layout);
        });
  }
  const auto& segmentTarget = target.as<plexa_model::RelationshipHandleSegmentTarget>();
  if (segmentTarget.isWhole()) {
    const vellox::LineSegment lineSegment =
        GridToCanvasConvertor(scaleContext.scale).convert(segmentTarget.as<plexa_model::GridSegment>());
    return RelationshipSegmentHandleInnerComponentLayout::_computeFor(lineSegment, scaleContext)
        .mapRelativeLayout([](const RelationshipSegmentHandleInnerComponentLayout& layout) {
          return RelationshipHandleInnerComponentLayout::segment(layout);
        });
  }
  return RelationshipPartialSegmentsHandleInnerComponentLayout::computeFor(
             segmentTarget.as<std::vector<plexa_model::SubGridSegment>>(), scaleContext)
      .mapRelativeLayout([](const RelationshipPartialSegmentsHandleInnerComponentLayout& layout) {
        return RelationshipHandleInnerComponentLayout::partialSegments(layout);
      });
}

vellox::Size RelationshipHandleInnerComponentLayout::size() const {
  return visit([](const auto& layout) { return layout.size(); });
}

template vellox::AbsoluteLayout<RelationshipPointHandleInnerComponentLayout>
RelationshipPointHandleInnerComponentLayout::computeFor<RelationshipPointHandleInnerComponentLayout>(
    const plexa_model::RelationshipHandlePointTarget&, const CanvasScaleContext&);
template vellox::AbsoluteLayout<RelationshipSegmentHandleInnerComponentLayout>
RelationshipSegmentHandleInnerComponentLayout::_computeFor<RelationshipSegmentHandleInnerComponentLayout>(
    const vellox::LineSegment&, const CanvasScaleContext&);
template vellox::AbsoluteLayout<RelationshipPartialSegmentsHandleInnerComponentLayout>
RelationshipPartialSegmentsHandleInnerComponentLayout::computeFor<RelationshipPartialSegmentsHandleInnerComponentLayout>(
    const std::vector<plexa_model::SubGridSegment>&, const CanvasScaleContext&);
template vellox::AbsoluteLayout<RelationshipHandleInnerComponentLayout>
RelationshipHandleInnerComponentLayout::computeFor<RelationshipHandleInnerComponentLayout>(
    const plexa_model::RelationshipHandleTarget&, const CanvasScaleContext&);

}  // namespace plexa_core
