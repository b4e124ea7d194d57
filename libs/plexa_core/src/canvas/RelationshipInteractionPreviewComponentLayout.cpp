#include "plexa_core/canvas/RelationshipInteractionPreviewComponentLayout.h"

#include <vector>

#include "plexa_core/canvas/CanvasConvertors.h"
#include "plexa_core/canvas/ElementCanvasGeometryComputation.h"
#include "plexa_core/canvas/RelationshipCanvasGeometryComputation.h"
#include "plexa_model/grid/GridRectEdge.h"
#include "plexa_model/grid/GridVector.h"
#include "vellox/geometry/LineSegment.h"
#include "vellox/geometry/Rect.h"
#include "vellox/geometry/Vector.h"

namespace plexa_core {

std::string_view toString(RelationshipInteractionPreviewAppearance appearance) {
  switch (appearance) {
    case RelationshipInteractionPreviewAppearance::hover: return "hover";
    case RelationshipInteractionPreviewAppearance::drag: return "drag";
  }
  return "hover";
}

template <class Layout>
vellox::AbsoluteLayout<Layout> RelationshipInteractionPreviewPathLayout::_computeForSourceSelection(
    const plexa_model::RelationshipEndInteractiveAnchorAttachmentDescriptor& attachmentDescriptor,
    const CanvasScaleContext& scaleContext, float strokeWidth) {
  const vellox::Point start = ElementCanvasGeometryComputation(scaleContext)
                                  .computeCanvasPoint(attachmentDescriptor.interactiveAnchor,
                                                      attachmentDescriptor.elementGeometry,
                                                      attachmentDescriptor.elementShape);
  const std::optional<plexa_model::ElementAnchor> anchor = attachmentDescriptor.interactiveAnchor.anchor();
  const plexa_model::GridDirection direction =
      anchor ? plexa_model::outwardsDirection(anchor->edge) : plexa_model::GridDirection::up;
  const plexa_model::GridVector unit = plexa_model::GridVector::unit(direction);
  const GridToCanvasConvertor convertor(scaleContext.scale);
  const vellox::Vector stub = vellox::Vector(convertor.convert(unit.dx), convertor.convert(unit.dy)) / 2.0f;
  const vellox::LineSegment segment(start, start + stub);
  const vellox::Rect frame = segment.frame().insetting(-strokeWidth / 2);
  return vellox::AbsoluteLayout<Layout>(
      frame.origin, RelationshipInteractionPreviewPathLayout(
                        frame.size, vellox::Path(segment).translated(frame.origin.vector().negated()), strokeWidth));
}

template <class Layout>
vellox::AbsoluteLayout<Layout> RelationshipInteractionPreviewCircleLayout::_computeForTargetSelection(
    const plexa_model::Route& relationshipRoute, plexa_model::RelationshipEnd end,
    const plexa_model::RelationshipEndInteractiveAnchorAttachmentDescriptor& attachmentDescriptor,
    const CanvasScaleContext& scaleContext, float diameter) {
  // The same point the preview's line ends at, so line and dot always meet.
  const vellox::Point centre = RelationshipCanvasGeometryComputation(scaleContext)
                                   ._computePreviewEndPoint(end, relationshipRoute, attachmentDescriptor);
  const vellox::Rect frame = vellox::Rect::fromCenter(centre, vellox::Size(diameter, diameter));
  return vellox::AbsoluteLayout<Layout>(frame.origin, RelationshipInteractionPreviewCircleLayout(frame.size));
}

namespace {

using InteractionPreviewPathAbsoluteLayout = vellox::AbsoluteLayout<RelationshipInteractionPreviewPathLayout>;
using InteractionPreviewCircleAbsoluteLayout = vellox::AbsoluteLayout<RelationshipInteractionPreviewCircleLayout>;

InteractionPreviewPathAbsoluteLayout interactionPreviewTargetSelectionLine(
    const RelationshipInteractionPreviewTargetSelection& selection, const CanvasScaleContext& scaleContext,
    float strokeWidth) {
  const vellox::Path path = RelationshipCanvasGeometryComputation(scaleContext)
                                .computeCanvasPathForPreview(selection.relationshipRoute,
                                                             selection.sourceAttachmentDescriptor,
                                                             selection.targetAttachmentDescriptor);
  const vellox::Rect frame = path.boundingRect().insetting(-strokeWidth / 2);
  return InteractionPreviewPathAbsoluteLayout(
      frame.origin, RelationshipInteractionPreviewPathLayout(
                        frame.size, path.translated(frame.origin.vector().negated()), strokeWidth));
}

// One copy of the preview, with the copy's line width and dot diameter, in canvas coordinates.
vellox::AbsoluteLayout<RelationshipInteractionPreviewCopyComponentLayout> interactionPreviewCopy(
    const RelationshipInteractionPreviewDescriptor& previewDescriptor, const CanvasScaleContext& scaleContext,
    float strokeWidth, float diameter) {
  using SourceSelection = RelationshipInteractionPreviewSourceSelection;
  using TargetSelection = RelationshipInteractionPreviewTargetSelection;
  using AnchorDescriptor = plexa_model::RelationshipEndInteractiveAnchorAttachmentDescriptor;

  std::optional<InteractionPreviewPathAbsoluteLayout> line;
  std::optional<InteractionPreviewCircleAbsoluteLayout> sourceDot;
  std::optional<InteractionPreviewCircleAbsoluteLayout> targetDot;
  if (previewDescriptor.is<SourceSelection>()) {
    const AnchorDescriptor& anchor = previewDescriptor.as<SourceSelection>().attachmentDescriptor;
    line = RelationshipInteractionPreviewPathLayout::_computeForSourceSelection(anchor, scaleContext, strokeWidth);
    const vellox::Point centre = ElementCanvasGeometryComputation(scaleContext)
                                     .computeCanvasPoint(anchor.interactiveAnchor, anchor.elementGeometry,
                                                         anchor.elementShape);
    const vellox::Rect frame = vellox::Rect::fromCenter(centre, vellox::Size(diameter, diameter));
    sourceDot.emplace(frame.origin, RelationshipInteractionPreviewCircleLayout(frame.size));
  } else {
    const TargetSelection& selection = previewDescriptor.as<TargetSelection>();
    line = interactionPreviewTargetSelectionLine(selection, scaleContext, strokeWidth);
    sourceDot = RelationshipInteractionPreviewCircleLayout::_computeForTargetSelection(
        selection.relationshipRoute, plexa_model::RelationshipEnd::source, selection.sourceAttachmentDescriptor,
        scaleContext, diameter);
    if (selection.targetAttachmentDescriptor.is<AnchorDescriptor>()) {
      targetDot = RelationshipInteractionPreviewCircleLayout::_computeForTargetSelection(
          selection.relationshipRoute, plexa_model::RelationshipEnd::target,
          selection.targetAttachmentDescriptor.as<AnchorDescriptor>(), scaleContext, diameter);
    }
  }

  std::vector<vellox::Rect> frames{line->frame(), sourceDot->frame()};
  if (targetDot) frames.push_back(targetDot->frame());
  const vellox::Rect frame = vellox::Rect::formingUnionOf(frames);
  const vellox::Vector toFrame = frame.origin.vector().negated();
  if (targetDot) targetDot = targetDot->translated(toFrame);
  return vellox::AbsoluteLayout<RelationshipInteractionPreviewCopyComponentLayout>(
      frame.origin, RelationshipInteractionPreviewCopyComponentLayout(frame.size, line->translated(toFrame),
                                                                      sourceDot->translated(toFrame), targetDot));
}

}  // namespace

template <class Layout>
vellox::AbsoluteLayout<Layout> RelationshipInteractionPreviewBackgroundComponentLayout::computeFor(
    const RelationshipInteractionPreviewDescriptor& previewDescriptor, const CanvasScaleContext& scaleContext) {
  const float h = scaleContext.dimensions.handleScaleFactor();
  const float outline = 1.5f * h;
  const float strokeWidth = (h + h) + (outline + outline);
  const float diameter = 8 * h + (outline + outline);
  return interactionPreviewCopy(previewDescriptor, scaleContext, strokeWidth, diameter)
      .mapRelativeLayout([](const RelationshipInteractionPreviewCopyComponentLayout& copy) {
        return RelationshipInteractionPreviewBackgroundComponentLayout(copy);
      });
}

template <class Layout>
vellox::AbsoluteLayout<Layout> RelationshipInteractionPreviewForegroundComponentLayout::computeFor(
    const RelationshipInteractionPreviewDescriptor& previewDescriptor, const CanvasScaleContext& scaleContext) {
  const float h = scaleContext.dimensions.handleScaleFactor();
  return interactionPreviewCopy(previewDescriptor, scaleContext, 2 * h, 8 * h)
      .mapRelativeLayout([](const RelationshipInteractionPreviewCopyComponentLayout& copy) {
        return RelationshipInteractionPreviewForegroundComponentLayout(copy);
      });
}

template <class Layout>
vellox::AbsoluteLayout<Layout> RelationshipInteractionPreviewInnerComponentLayout::computeFor(
    const RelationshipInteractionPreviewDescriptor& previewDescriptor, const CanvasScaleContext& scaleContext) {
  const auto background = RelationshipInteractionPreviewBackgroundComponentLayout::computeFor(previewDescriptor, scaleContext);
  const auto foreground = RelationshipInteractionPreviewForegroundComponentLayout::computeFor(previewDescriptor, scaleContext);
  const vellox::Rect frame = vellox::Rect::formingUnionOf(std::vector<vellox::Rect>{background.frame(), foreground.frame()});
  const vellox::Vector toFrame = frame.origin.vector().negated();
  return vellox::AbsoluteLayout<Layout>(
      frame.origin, RelationshipInteractionPreviewInnerComponentLayout(frame.size, background.translated(toFrame),
                                                                       foreground.translated(toFrame)));
}

template vellox::AbsoluteLayout<RelationshipInteractionPreviewPathLayout>
RelationshipInteractionPreviewPathLayout::_computeForSourceSelection<RelationshipInteractionPreviewPathLayout>(
    const plexa_model::RelationshipEndInteractiveAnchorAttachmentDescriptor&, const CanvasScaleContext&, float);
template vellox::AbsoluteLayout<RelationshipInteractionPreviewCircleLayout>
RelationshipInteractionPreviewCircleLayout::_computeForTargetSelection<RelationshipInteractionPreviewCircleLayout>(
    const plexa_model::Route&, plexa_model::RelationshipEnd,
    const plexa_model::RelationshipEndInteractiveAnchorAttachmentDescriptor&, const CanvasScaleContext&, float);
template vellox::AbsoluteLayout<RelationshipInteractionPreviewBackgroundComponentLayout>
RelationshipInteractionPreviewBackgroundComponentLayout::computeFor<RelationshipInteractionPreviewBackgroundComponentLayout>(
    const RelationshipInteractionPreviewDescriptor&, const CanvasScaleContext&);
template vellox::AbsoluteLayout<RelationshipInteractionPreviewForegroundComponentLayout>
RelationshipInteractionPreviewForegroundComponentLayout::computeFor<RelationshipInteractionPreviewForegroundComponentLayout>(
    const RelationshipInteractionPreviewDescriptor&, const CanvasScaleContext&);
template vellox::AbsoluteLayout<RelationshipInteractionPreviewInnerComponentLayout>
RelationshipInteractionPreviewInnerComponentLayout::computeFor<RelationshipInteractionPreviewInnerComponentLayout>(
    const RelationshipInteractionPreviewDescriptor&, const CanvasScaleContext&);

}  // namespace plexa_core
