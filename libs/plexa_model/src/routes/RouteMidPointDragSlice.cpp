#include "plexa_model/routes/RouteMidPointDragSlice.h"

#include <vector>

#include "plexa_model/grid/GridDirectionChange.h"
#include "plexa_model/grid/GridSegment.h"
#include "toolwerk/DebugDescription.h"

namespace plexa_model {

namespace {

// Source side reversed into route order, the bend at the target where the sides turn, the
// target side as it is.
RouteMidPointDragSliceEffect composition(const RouteMidPointDragTrackEffect& sourceEffect,
                                         const RouteMidPointDragTrackEffect& targetEffect, const GridPoint& target,
                                         std::optional<GridSegment> collapsedSegment) {
  RouteMidPointDragSliceEffect effect;
  effect.midPoints = RouteMidPoint::reversing(sourceEffect.midPoints);
  effect.midPoints.reserve(sourceEffect.midPoints.size() + 1 + targetEffect.midPoints.size());
  if (!collapsedSegment) {
    GridDirection arriving = opposite(sourceEffect.direction);
    if (std::optional<GridDirectionChange> change = gridDirectionChange(arriving, targetEffect.direction)) {
      GridPoint before = sourceEffect.midPoints.empty() ? target : sourceEffect.midPoints.front().gridPoint;
      GridPoint after = targetEffect.midPoints.empty() ? target : targetEffect.midPoints.front().gridPoint;
      GridPoint bend = orientation(arriving) == GridOrientation::vertical ? GridPoint(before.x, after.y)
                                                                         : GridPoint(after.x, before.y);
      effect.midPoints.push_back({bend, *change});
    }
  }
  effect.midPoints.insert(effect.midPoints.end(), targetEffect.midPoints.begin(), targetEffect.midPoints.end());
  effect.collapsedSegment = collapsedSegment;
  return effect;
}

}  // namespace

std::optional<RouteMidPointDragSliceEffect> RouteMidPointDragSlice::effect(const GridPoint& target) const {
  std::optional<RouteMidPointDragTrackEffect> sourceEffect = sourceTrack.arranged(targetTrack, target);
  if (!sourceEffect) return std::nullopt;
  std::optional<RouteMidPointDragTrackEffect> targetEffect = targetTrack.arranged(sourceTrack, target);
  if (!targetEffect) return std::nullopt;
  if (sourceEffect->direction != targetEffect->direction)
    return composition(*sourceEffect, *targetEffect, target, std::nullopt);

  // Both sides leave the target the same way, so their first segments lie on each other: the
  // shorter one is folded away.
  std::optional<GridPoint> sourceEnd = sourceTrack.firstPathPoint(*sourceEffect);
  std::optional<GridPoint> targetEnd = targetTrack.firstPathPoint(*targetEffect);
  if (!sourceEnd || !targetEnd) return std::nullopt;
  std::optional<GridSegment> sourceFold = GridSegment::fromPoints(*sourceEnd, target);
  std::optional<GridSegment> targetFold = GridSegment::fromPoints(*targetEnd, target);
  if (!sourceFold || !targetFold) return std::nullopt;

  if (*sourceEnd == *targetEnd)
    return composition(sourceEffect->droppingFirstMidPoint(), targetEffect->droppingFirstMidPoint(), target,
                       sourceFold);
  if (sourceFold->length() < targetFold->length())
    return composition(sourceEffect->reversingFirstIncomingDirection(), *targetEffect, target, sourceFold);
  return composition(*sourceEffect, targetEffect->reversingFirstIncomingDirection(), target, targetFold);
}

std::string RouteMidPointDragSlice::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponentTypeIdentifierFor(*this)
      .addBodyComponent("midPoint", midPoint)
      .addBodyComponent("sourceTrack", sourceTrack)
      .addBodyComponent("targetTrack", targetTrack)
      .addBodyComponent("midPointIndexRange", midPointIndexRange.description())
      .build();
}

}  // namespace plexa_model
