#include "plexa_model/routes/RouteSegmentDragAdjustmentAlgorithm.h"

#include <algorithm>
#include <optional>

#include "toolwerk/DebugDescription.h"
#include "toolwerk/FatalError.h"

namespace plexa_model {

namespace {

constexpr std::string_view invalidDraggedSegmentMessage = "Invalid pointer to dragged segment";

// The ports at the two ends of the dragged segment, each facing along it towards the other end;
// a segment of length zero gets its start port facing left or up and its end port right or down.
GridPort startPort(const GridSegment& segment) {
  const GridAxisDirection axis =
      segment.startCoordinate < segment.endCoordinate ? GridAxisDirection::up : GridAxisDirection::down;
  return GridPort(segment.startPoint(), gridDirection(segment.orientation(), axis));
}

GridPort endPort(const GridSegment& segment) {
  const GridAxisDirection axis =
      segment.endCoordinate <= segment.startCoordinate ? GridAxisDirection::up : GridAxisDirection::down;
  return GridPort(segment.endPoint(), gridDirection(segment.orientation(), axis));
}

// Segment k where it lies, read off its control points alone so that a route with an empty or
// slanted segment can still name it: along the direction in which the route leaves point k.
GridSegment segmentAsItLies(const Route& route, std::size_t index) {
  const RouteData& data = route.data();
  const GridDirection leaving = index == 0 ? opposite(data.sourceEndPoint.direction)
                                           : outDirection(data.midPoints[index - 1].directionChange);
  const GridPoint start = index == 0 ? data.sourceEndPoint.gridPoint : data.midPoints[index - 1].gridPoint;
  const GridPoint end = index == data.midPoints.size() ? data.targetEndPoint.gridPoint : data.midPoints[index].gridPoint;
  return GridSegment::fromProjection(GridLine(start, orientation(leaving)), start, end);
}

}  // namespace

toolwerk::HalfOpenRange<std::size_t> controlPointIndexRange(const Route& route, std::int64_t aroundSegmentAt,
                                                            std::int64_t extendedBefore, std::int64_t after) {
  const auto midPointCount = static_cast<std::int64_t>(route.midPoints().size());
  toolwerk::precondition(aroundSegmentAt >= 0 && aroundSegmentAt <= midPointCount, invalidDraggedSegmentMessage);
  toolwerk::precondition(extendedBefore >= 0 && after >= 0, "Control point extents cannot be negative");
  // Control point k + 1 is mid point k; the source end counts as mid point 0 here, the target
  // end as the one past the last.
  const std::int64_t lower = aroundSegmentAt == 0 ? 0 : aroundSegmentAt - 1;
  const std::int64_t upper = aroundSegmentAt;
  std::int64_t from = 0;
  std::int64_t through = 0;
  std::int64_t until = 0;
  if (__builtin_sub_overflow(lower, extendedBefore, &from) || __builtin_add_overflow(upper, after, &through) ||
      __builtin_add_overflow(through, 1, &until))
    toolwerk::fatalError("Arithmetic overflow");
  auto clampedIndex = [&](std::int64_t index) { return static_cast<std::size_t>(std::clamp<std::int64_t>(index, 0, midPointCount)); };
  return toolwerk::HalfOpenRange<std::size_t>(clampedIndex(from), clampedIndex(until));
}

RouteSegmentDragSlice::RouteSegmentDragSlice(const Route& route, std::int64_t draggedSegmentIndex,
                                             const RouteEndAttachmentInfo& sourceAttachmentInfo,
                                             const RouteEndAttachmentInfo& targetAttachmentInfo)
    : draggedSegment([&] {
        toolwerk::precondition(route.hasSegmentAtIndex(draggedSegmentIndex), invalidDraggedSegmentMessage);
        return route.gridSegments()[static_cast<std::size_t>(draggedSegmentIndex)];
      }()),
      sourceTrack([&] {
        const std::vector<GridSegment>& segments = route.gridSegments();
        const auto k = static_cast<std::size_t>(draggedSegmentIndex);
        const GridPort out = startPort(draggedSegment);
        if (k == 0)
          return RouteSegmentDragTrack::onePoint({out, route.sourceEndPoint().inPort(), sourceAttachmentInfo});
        // Control point k is mid point k - 1; its segments are read walking towards the source.
        if (k == 1) return RouteSegmentDragTrack::oneSegment({out, segments[0].inversed(), sourceAttachmentInfo});
        return RouteSegmentDragTrack::twoSegments({out, segments[k - 1].inversed(), segments[k - 2].inversed()});
      }()),
      targetTrack([&] {
        const std::vector<GridSegment>& segments = route.gridSegments();
        const auto k = static_cast<std::size_t>(draggedSegmentIndex);
        const std::size_t midPointCount = route.midPoints().size();
        const GridPort out = endPort(draggedSegment);
        if (k == midPointCount)
          return RouteSegmentDragTrack::onePoint({out, route.targetEndPoint().inPort(), targetAttachmentInfo});
        if (k + 1 == midPointCount)
          return RouteSegmentDragTrack::oneSegment({out, segments[k + 1], targetAttachmentInfo});
        return RouteSegmentDragTrack::twoSegments({out, segments[k + 1], segments[k + 2]});
      }()),
      midPointIndexRange(controlPointIndexRange(route, draggedSegmentIndex, sourceTrack.controlPointExtent(),
                                                targetTrack.controlPointExtent())) {}

RouteSegmentDragSliceEffect RouteSegmentDragSlice::effect(GridScalar toLineCoordinate,
                                                          GridOrientation orientation) const {
  RouteSegmentDragTrackMove source = sourceTrack.move(toLineCoordinate, orientation);
  RouteSegmentDragTrackMove target = targetTrack.move(toLineCoordinate, orientation);
  if (source.outwardsDecreasing == target.outwardsDecreasing) {
    // Both sides would leave the line the same way: the one reaching less far in that direction
    // turns round to meet the other (the target side when both reach equally far).
    const GridScalar sourceLimit = sourceTrack.limitCoordinate(source.midPoints);
    const GridScalar targetLimit = targetTrack.limitCoordinate(target.midPoints);
    const GridScalar extreme =
        source.outwardsDecreasing ? std::min(sourceLimit, targetLimit) : std::max(sourceLimit, targetLimit);
    if (sourceLimit == extreme)
      target = target.reversingFirstIncomingDirection();
    else
      source = source.reversingFirstIncomingDirection();
  }

  std::vector<RouteMidPoint> midPoints = RouteMidPoint::reversing(source.midPoints);
  midPoints.insert(midPoints.end(), target.midPoints.begin(), target.midPoints.end());
  return {std::move(midPoints), GridSegment(GridLine(toLineCoordinate, orientation), source.endCoordinate,
                                            target.endCoordinate)};
}

RouteDragAdjustmentIntermediateResult RouteSegmentDragAdjustmentAlgorithm::run(std::int64_t segmentIndex,
                                                                              const GridPoint& target) const {
  toolwerk::precondition(route.hasSegmentAtIndex(segmentIndex), invalidDraggedSegmentMessage);
  const auto index = static_cast<std::size_t>(segmentIndex);
  auto unchanged = [&](const GridSegment& segment) {
    return RouteDragAdjustmentIntermediateResult{std::nullopt,
                                                 {RouteDragAdjustmentHighlightTarget::segment(segment), std::nullopt}};
  };
  // Old files and pastes may hold routes with an empty segment; nothing is rebuilt from those.
  if (route.data().invalidityReason()) return unchanged(segmentAsItLies(route, index));

  const RouteSegmentDragSlice slice(route, segmentIndex, sourceAttachmentInfo, targetAttachmentInfo);
  const GridOrientation orientation = slice.draggedSegment.orientation();
  const GridScalar lineCoordinate = target.coordinate(perpendicularAxis(orientation));
  if (GridLine(lineCoordinate, orientation) == slice.draggedSegment.line) return unchanged(slice.draggedSegment);

  toolwerk::precondition(routeDefinition.midPoints.size() == route.midPoints().size(),
                         "A segment drag needs the definition of the route it drags");
  RouteSegmentDragSliceEffect effect = slice.effect(lineCoordinate, orientation);
  const toolwerk::HalfOpenRange<std::size_t>& range = slice.midPointIndexRange;
  std::vector<RouteMidPoint> midPoints;
  midPoints.reserve(routeDefinition.midPoints.size() - (range.upperBound() - range.lowerBound()) +
                    effect.midPoints.size());
  const auto replacedBegin = routeDefinition.midPoints.begin() + static_cast<std::ptrdiff_t>(range.lowerBound());
  const auto replacedEnd = routeDefinition.midPoints.begin() + static_cast<std::ptrdiff_t>(range.upperBound());
  midPoints.insert(midPoints.end(), routeDefinition.midPoints.begin(), replacedBegin);
  midPoints.insert(midPoints.end(), effect.midPoints.begin(), effect.midPoints.end());
  midPoints.insert(midPoints.end(), replacedEnd, routeDefinition.midPoints.end());

  RouteDefinition definition{routeDefinition.sourceEndDefinition, routeDefinition.targetEndDefinition,
                             std::move(midPoints), routeDefinition.ordering, RouteAdjustmentState::adjusted};
  return {Route::fromDefinition(definition, false, true),
          {RouteDragAdjustmentHighlightTarget::segment(effect.draggedSegment), std::nullopt}};
}

// ---- Texts ----

std::string RouteSegmentDragSliceEffect::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponentTypeIdentifierFor(*this)
      .addBodyComponent("midPoints", midPoints)
      .addBodyComponent("draggedSegment", draggedSegment)
      .build();
}

std::string RouteSegmentDragSlice::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponentTypeIdentifierFor(*this)
      .addBodyComponent("draggedSegment", draggedSegment)
      .addBodyComponent("sourceTrack", sourceTrack)
      .addBodyComponent("targetTrack", targetTrack)
      .addBodyComponent("midPointIndexRange", midPointIndexRange)
      .build();
}

}  // namespace plexa_model
