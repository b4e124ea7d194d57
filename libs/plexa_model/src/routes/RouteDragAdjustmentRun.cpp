#include "plexa_model/routes/RouteDragAdjustmentRun.h"

#include "plexa_model/routes/RouteLoopRemoval.h"
#include "plexa_model/routes/RouteMidPointDragAdjustmentAlgorithm.h"
#include "plexa_model/routes/RouteSegmentDragAdjustmentAlgorithm.h"
#include "toolwerk/FatalError.h"

namespace plexa_model {

RouteDragAdjustmentResult runRouteDragAdjustment(const RouteDragAdjustmentAlgorithm& algorithm,
                                                 const RouteDragAdjustment& dragAdjustment,
                                                 const RouteDragAdjustmentOptions& options) {
  RouteDragAdjustmentIntermediateResult intermediate = dragAdjustment.source.visit(
      [&](const auto& pointer) -> RouteDragAdjustmentIntermediateResult {
        using Pointer = std::decay_t<decltype(pointer)>;
        if constexpr (std::is_same_v<Pointer, RouteMidPointPointer>) {
          RouteMidPointDragAdjustmentAlgorithm midPointDrag{algorithm.route, algorithm.routeDefinition,
                                                            algorithm.sourceAttachmentInfo,
                                                            algorithm.targetAttachmentInfo};
          return midPointDrag.run(pointer.index, dragAdjustment.target);
        } else {
          RouteSegmentDragAdjustmentAlgorithm segmentDrag{algorithm.route, algorithm.routeDefinition,
                                                          algorithm.sourceAttachmentInfo,
                                                          algorithm.targetAttachmentInfo};
          return segmentDrag.run(pointer.index, dragAdjustment.target);
        }
      });

  const std::optional<GridSegment>& collapsedSegment = intermediate.highlight.collapsedSegment;
  if (!intermediate.route) {
    return RouteDragAdjustmentResult{algorithm.route.adjusted(),
                                     {intermediate.highlight.target, RouteCollapsedPath::collapsedPaths(collapsedSegment, {})}};
  }
  if (!options.removeLoops) {
    return RouteDragAdjustmentResult{std::move(*intermediate.route),
                                     {intermediate.highlight.target, RouteCollapsedPath::collapsedPaths(collapsedSegment, {})}};
  }
  RouteLoopsRemovalResult withoutLoops =
      removingLoops(*intermediate.route, algorithm.routeDefinition.sourceEndDefinition,
                    algorithm.routeDefinition.targetEndDefinition);
  // Cutting loops straightens the route between its mid points, but the sections to its ends are
  // drawn again from the end definitions and can cross it once more (a segment dragged into its
  // element's body). Such a position is not taken: the route stays as it was, unless it already
  // crossed itself before the drag.
  if (routeCrossesItself(withoutLoops.route) && !routeCrossesItself(algorithm.route)) {
    return RouteDragAdjustmentResult{
        algorithm.route.adjusted(),
        {initialHighlightForPointerToDraggedPart(dragAdjustment.source, algorithm.route).target, {}}};
  }
  std::vector<RouteCollapsedPath> collapsedPaths = RouteCollapsedPath::collapsedPaths(collapsedSegment, withoutLoops.loops);
  return RouteDragAdjustmentResult{std::move(withoutLoops.route),
                                   {intermediate.highlight.target, std::move(collapsedPaths)}};
}

RouteDragAdjustmentHighlight initialHighlightForPointerToDraggedPart(const RouteInnerPartPointer& pointer,
                                                                     const Route& onRoute) {
  RouteDragAdjustmentHighlightTarget target = pointer.visit([&](const auto& part) -> RouteDragAdjustmentHighlightTarget {
    using Pointer = std::decay_t<decltype(part)>;
    if constexpr (std::is_same_v<Pointer, RouteMidPointPointer>) {
      toolwerk::precondition(onRoute.hasMidPoint(part), "Invalid pointer to a mid point");
      return RouteDragAdjustmentHighlightTarget::point(onRoute.midPoints()[static_cast<std::size_t>(part.index)].gridPoint);
    } else {
      toolwerk::precondition(onRoute.hasSegment(part), "Invalid pointer to a segment");
      return RouteDragAdjustmentHighlightTarget::segment(onRoute.gridSegments()[static_cast<std::size_t>(part.index)]);
    }
  });
  return RouteDragAdjustmentHighlight{std::move(target), {}};
}

}  // namespace plexa_model
