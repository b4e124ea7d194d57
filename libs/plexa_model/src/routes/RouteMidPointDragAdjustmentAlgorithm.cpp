#include "plexa_model/routes/RouteMidPointDragAdjustmentAlgorithm.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <vector>

#include "plexa_model/grid/GridDirectionChange.h"
#include "plexa_model/grid/GridSegment.h"
#include "toolwerk/ArrayHelpers.h"
#include "toolwerk/FatalError.h"

namespace plexa_model {

namespace {

void checkDraggedMidPointIndex(const Route& route, std::int64_t index) {
  toolwerk::precondition(route.hasMidPointAtIndex(index), "Invalid pointer to dragged mid point");
}

}  // namespace

RouteMidPointDragSlice RouteMidPointDragAdjustmentAlgorithm::makeSlice(std::int64_t draggedMidPointIndex) const {
  checkDraggedMidPointIndex(route, draggedMidPointIndex);
  const auto index = static_cast<std::size_t>(draggedMidPointIndex);
  const std::size_t midPointCount = route.midPoints().size();
  const RouteMidPoint& midPoint = route.midPoints()[index];
  // Segment k ends at mid point k and segment k + 1 leaves it; every track segment runs outwards.
  const std::vector<GridSegment>& segments = route.gridSegments();
  auto towardsSource = [&](std::size_t step) { return segments[index - step].inversed(); };
  auto towardsTarget = [&](std::size_t step) { return segments[index + 1 + step]; };

  const GridPort sourceOutPort(midPoint.gridPoint, outDirection(midPoint.directionChange));
  RouteMidPointDragTrack sourceTrack = [&] {
    switch (index) {
      case 0: return RouteMidPointDragTrack::oneSegment({sourceOutPort, towardsSource(0), sourceAttachmentInfo});
      case 1:
        return RouteMidPointDragTrack::twoSegments(
            {sourceOutPort, towardsSource(0), towardsSource(1), sourceAttachmentInfo});
      case 2:
        return RouteMidPointDragTrack::threeSegments(
            {sourceOutPort, towardsSource(0), towardsSource(1), towardsSource(2), sourceAttachmentInfo});
      default:
        return RouteMidPointDragTrack::fourSegments(
            {sourceOutPort, towardsSource(0), towardsSource(1), towardsSource(2), towardsSource(3)});
    }
  }();

  const GridPort targetOutPort(midPoint.gridPoint, opposite(inDirection(midPoint.directionChange)));
  RouteMidPointDragTrack targetTrack = [&] {
    switch (midPointCount - index) {
      case 1: return RouteMidPointDragTrack::oneSegment({targetOutPort, towardsTarget(0), targetAttachmentInfo});
      case 2:
        return RouteMidPointDragTrack::twoSegments(
            {targetOutPort, towardsTarget(0), towardsTarget(1), targetAttachmentInfo});
      case 3:
        return RouteMidPointDragTrack::threeSegments(
            {targetOutPort, towardsTarget(0), towardsTarget(1), towardsTarget(2), targetAttachmentInfo});
      default:
        return RouteMidPointDragTrack::fourSegments(
            {targetOutPort, towardsTarget(0), towardsTarget(1), towardsTarget(2), towardsTarget(3)});
    }
  }();

  // A terminated track's extent reaches one past the route's last mid point: clamped here.
  const auto count = static_cast<std::int64_t>(midPointCount);
  std::int64_t lower = std::max<std::int64_t>(0, draggedMidPointIndex - sourceTrack.controlPointExtent());
  std::int64_t upper = std::min(count, draggedMidPointIndex + targetTrack.controlPointExtent() + 1);
  return {midPoint, std::move(sourceTrack), std::move(targetTrack),
          toolwerk::HalfOpenRange<std::size_t>(static_cast<std::size_t>(lower), static_cast<std::size_t>(upper))};
}

RouteDragAdjustmentIntermediateResult RouteMidPointDragAdjustmentAlgorithm::run(std::int64_t midPointIndex,
                                                                               const GridPoint& target) const {
  const RouteDragAdjustmentIntermediateResult unchanged{
      std::nullopt, {RouteDragAdjustmentHighlightTarget::point(target), std::nullopt}};
  checkDraggedMidPointIndex(route, midPointIndex);
  // Data that form no orthogonal route (a segment without length, from outside) are not dragged.
  if (route.data().invalidityReason()) return unchanged;

  const RouteMidPointDragSlice slice = makeSlice(midPointIndex);
  std::optional<RouteMidPointDragSliceEffect> effect = slice.effect(target);
  if (!effect) return unchanged;

  const RouteDefinition definition{
      routeDefinition.sourceEndDefinition, routeDefinition.targetEndDefinition,
      toolwerk::replacingSubrange(routeDefinition.midPoints, slice.midPointIndexRange, effect->midPoints),
      routeDefinition.ordering, RouteAdjustmentState::adjusted};
  return {Route::fromDefinition(definition, false, true),
          {RouteDragAdjustmentHighlightTarget::point(target), effect->collapsedSegment}};
}

}  // namespace plexa_model
