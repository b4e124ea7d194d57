// The arrangements of the tracks of a dragged mid point: for each side, the lines its new path
// turns at on the way from the drag target to the side's far end, chosen so that the path keeps
// clear of the elements at both ends. Where none applies (outer lines on one line, which only a
// segment without length makes) the drag keeps the stored route.

#include <algorithm>
#include <optional>
#include <type_traits>
#include <vector>

#include "plexa_model/grid/GridAxis.h"
#include "plexa_model/grid/GridAxisDirection.h"
#include "plexa_model/grid/GridDirectionChange.h"
#include "plexa_model/grid/GridHalfPlane.h"
#include "plexa_model/grid/GridHalfStripe.h"
#include "plexa_model/grid/GridPoint.h"
#include "plexa_model/grid/GridRect.h"
#include "plexa_model/grid/GridRectEdge.h"
#include "plexa_model/grid/GridStripe.h"
#include "plexa_model/routes/RouteAdjustmentQueries.h"
#include "plexa_model/routes/RouteMidPointDragTracks.h"

namespace plexa_model {

namespace {

using BendDefinition = RouteMidPointDragTerminatedTrackBendDefinition;

const GridRect& frame(const RouteEndAttachmentInfo& info) { return info.anchorsLayout().rect; }

// The middle of the attachment edge, facing away from the element; an odd edge takes the
// smaller coordinate.
GridPort endPort(const RouteEndAttachmentInfo& info) {
  return frame(info).middlePort(info.attachmentEdge(), GridRectEdgeDirection::outwards, GridAxisDirection::down);
}

// On the element's side of that side's line, or on it.
bool liesInsideSideLine(const GridPoint& point, const GridRect& rect, GridRectEdge side) {
  return rect.closedHalfPlaneFromEdge(side, GridRectEdgeDirection::inwards).containsPoint(point);
}

// Within the side's extent along it, and inside its line.
bool liesInBand(const GridPoint& point, const GridRect& rect, GridRectEdge side) {
  return rect.closedHalfStripeFromEdge(side, GridRectEdgeDirection::inwards).containsPoint(point);
}

GridLine outsideLine(const GridRect& rect, GridRectEdge side) {
  return rect.line(side, GridRectEdgeDirection::outwards);
}

// Strictly past the line in the direction; a point on the line is not beyond it.
bool liesBeyond(const GridPoint& point, const GridLine& line, GridDirection direction) {
  return plexa_model::liesBeyond(point.coordinate(line.coordinateAxis()), line.coordinate, axisDirection(direction),
                                 false);
}

GridRectEdge side(GridDirection direction) { return gridRectEdgeForOutwardsDirection(direction); }

// Past the line (or on it, when included) the way the segment runs.
bool liesAhead(const GridPoint& point, const GridLine& line, const GridSegment& running, bool includingLine) {
  return plexa_model::liesBeyond(point.coordinate(line.coordinateAxis()), line.coordinate, running.axisDirection(),
                                 includingLine);
}

// The direction across two parallel lines from one to the other; none when they coincide.
std::optional<GridDirection> directionAcross(const GridLine& from, const GridLine& to) {
  std::optional<GridAxisDirection> sign = gridAxisDirection(from.coordinate, to.coordinate);
  if (!sign) return std::nullopt;
  return gridDirection(perpendicular(from.orientation), *sign);
}

// Past the band of the edge or of the side: around that side, then across the band to the lines.
std::optional<BendDefinition> bandBend(const GridPoint& target, const GridRect& rect, GridRectEdge edge,
                                       GridRectEdge otherSide, const GridLine& line,
                                       const std::vector<GridLine>& extraLines) {
  if (!liesInBand(target, rect, edge) && !liesInBand(target, rect, otherSide)) return std::nullopt;
  std::vector<GridLine> lines{line, outsideLine(rect, otherSide), GridLine(target, orientation(edge))};
  lines.insert(lines.end(), extraLines.begin(), extraLines.end());
  return BendDefinition::atLines(std::move(lines));
}

// Behind the edge and not past the second line in the direction: along the given lines.
std::optional<BendDefinition> edgeAndLineBend(const GridPoint& target, const GridRect& rect, GridRectEdge edge,
                                              GridDirection direction, const GridLine& first, const GridLine& second,
                                              const std::optional<GridLine>& third) {
  if (!liesInsideSideLine(target, rect, edge) || liesBeyond(target, second, direction)) return std::nullopt;
  std::vector<GridLine> lines{first, second};
  if (third) lines.push_back(*third);
  return BendDefinition::atLines(std::move(lines));
}

// From behind the element, on the band of its attachment edge or of the side facing the
// direction: round that side, then onto the final line.
std::optional<BendDefinition> passingBehindSide(const GridRect& rect, GridRectEdge edge, GridDirection direction,
                                                const GridLine& finalLine, const GridPoint& target) {
  if (!liesInBand(target, rect, edge) && !liesInBand(target, rect, side(direction))) return std::nullopt;
  return BendDefinition::atLines({outsideLine(rect, side(direction)), finalLine});
}

// Behind the attachment edge and short of the line in the direction: onto that line, across to
// the target, then onto the final line.
std::optional<BendDefinition> crossingLine(const GridRect& rect, GridRectEdge edge, GridDirection direction,
                                           const GridLine& line, const GridLine& finalLine, const GridPoint& target) {
  if (!liesInsideSideLine(target, rect, edge) || !liesBeyond(target, line, opposite(direction))) return std::nullopt;
  return BendDefinition::atLines({line, GridLine(target, perpendicular(orientation(edge))), finalLine});
}

// Clears the element of the one-segment track on the other side on the way to this track's
// second line (then its third, if given): when that line lies beyond the element already
// (`separation` points from the other segment to it), round the element from its band; otherwise
// across the element's front. None when the target needs no clearing.
std::optional<BendDefinition> clearingOtherElement(const GridPoint& target,
                                                   const RouteMidPointDragOneSegmentTerminatedTrack& other,
                                                   GridDirection separation, GridDirection ownDirection,
                                                   const GridLine& secondLine, const std::optional<GridLine>& thirdLine,
                                                   bool beyondIncludesOutsideLine) {
  const GridRect& otherFrame = frame(other.attachmentInfo);
  const GridRectEdge otherEdge = other.attachmentInfo.attachmentEdge();
  const GridLine inFrontOfOther = outsideLine(otherFrame, otherEdge);
  const bool beyondOther =
      plexa_model::liesBeyond(secondLine.coordinate, outsideLine(otherFrame, side(separation)).coordinate,
                              axisDirection(separation), beyondIncludesOutsideLine);
  if (!beyondOther)
    return edgeAndLineBend(target, otherFrame, otherEdge, ownDirection, inFrontOfOther, secondLine, thirdLine);
  std::vector<GridLine> lines{secondLine};
  if (thirdLine) lines.push_back(*thirdLine);
  return bandBend(target, otherFrame, otherEdge, side(ownDirection), inFrontOfOther, lines);
}

const GridSegment& firstSegmentOf(const RouteMidPointDragTrack& track) {
  return track.visit([](const auto& payload) -> const GridSegment& {
    if constexpr (std::is_same_v<std::decay_t<decltype(payload)>, RouteMidPointDragOneSegmentTerminatedTrack>)
      return payload.segment;
    else
      return payload.firstSegment;
  });
}

// A one-segment track whose end is attached dynamically may end on any side of its element: the
// rules pick the side and how its middle port is approached.
class DynamicEndArrangement {
 public:
  DynamicEndArrangement(const RouteMidPointDragOneSegmentTerminatedTrack& track, const GridPoint& target)
      : frame_(frame(track.attachmentInfo)),
        edge_(track.attachmentInfo.attachmentEdge()),
        segment_(track.segment),
        target_(target) {}

  RouteMidPointDragTrackEffect againstFixedOneSegmentTrack(const GridSegment& otherSegment) const {
    const GridDirection otherDirection = otherSegment.direction();
    const GridRectEdge sideBack = side(opposite(otherDirection));
    if (liesBesideOwnSegment(otherSegment)) return front(edge_);
    if (liesBackFromDraggedMidPoint(otherDirection)) return approach(sideBack);
    if (liesBeyondSide(farSide())) return approach(farSide());
    if (liesInFrontWithinExtent(frame_, side(otherDirection))) return front(side(otherDirection));
    if (liesInFrontWithinExtent(frame_, sideBack)) return approach(sideBack);
    return approach(edge_);
  }

  RouteMidPointDragTrackEffect againstDynamicOneSegmentTrack(const GridSegment& otherSegment,
                                                             const GridRect& otherFrame) const {
    const GridDirection otherDirection = otherSegment.direction();
    const GridRectEdge sideOn = side(otherDirection);
    const GridRectEdge sideBack = side(opposite(otherDirection));
    const GridDirection ownDirection = segment_.direction();
    const GridAxis ownAxis = parallelAxis(segment_.orientation());
    const GridAxis otherAxis = perpendicular(ownAxis);
    const GridPointRoundingRule rounding = GridPointRoundingRule::default_;

    if (liesBesideOwnSegment(otherSegment)) return front(edge_);
    // Beyond the far side, from short of the other element's middle to past the own element's side.
    const GridHalfStripe beyondFarSide(
        GridStripe(otherFrame.midCoordinate(otherAxis, GridAxisDirection::down).adjacent(
                       axisDirection(opposite(otherDirection))),
                   frame_.coordinate(sideOn).adjacent(axisDirection(otherDirection)), segment_.orientation()),
        frame_.coordinate(farSide()), axisDirection(outwardsDirection(farSide())), GridHalfStripeKind::open);
    if (beyondFarSide.containsPoint(target_)) return approach(sideOn);
    if (liesBeyondSide(farSide())) return approach(farSide());
    if (liesInFrontWithinExtent(frame_, sideBack)) return approach(sideBack);
    if (liesBackFromDraggedMidPoint(otherDirection)) return approach(sideBack);
    if (liesInFrontWithinExtent(otherFrame, sideOn)) return approach(sideOn);
    const GridHalfStripe pastOtherMiddle(otherFrame.closedHalfPlaneFromCenter(otherDirection, rounding),
                                         frame_.midCoordinate(ownAxis, GridAxisDirection::down),
                                         frame_.coordinate(farSide()));
    if (pastOtherMiddle.containsPoint(target_)) return front(sideOn);
    if (liesInFrontWithinExtent(frame_, sideOn)) return approach(sideOn);
    const GridHalfStripe besideOtherMiddle(
        otherFrame.openHalfPlaneFromCenter(otherDirection, rounding),
        otherFrame.coordinate(side(ownDirection)).adjacent(axisDirection(ownDirection)),
        frame_.midCoordinate(ownAxis, GridAxisDirection::down).adjacent(axisDirection(opposite(ownDirection))));
    return approach(besideOtherMiddle.containsPoint(target_) ? sideOn : edge_);
  }

  RouteMidPointDragTrackEffect againstFirstSegment(const GridSegment& otherFirstSegment) const {
    if (liesInFrontWithinExtent(frame_, edge_)) return front(edge_);
    const GridDirection otherDirection = otherFirstSegment.direction();
    const GridAxis ownAxis = parallelAxis(segment_.orientation());
    const GridScalar along = target_.coordinate(ownAxis);
    const bool alongX = ownAxis == GridAxis::xAxis;
    const bool outsideExtent = along < (alongX ? frame_.minX() : frame_.minY()) ||
                               along > (alongX ? frame_.maxX() : frame_.maxY());
    const GridRectEdge sideBack = side(opposite(otherDirection));
    if (outsideExtent && liesBeyondSide(sideBack)) return approach(sideBack);
    if (liesBeyondSide(farSide())) return approach(farSide());
    // Past the end of the other first segment, level with the far half of the element.
    const GridHalfStripe farHalf(
        GridStripe(frame_.midCoordinate(ownAxis, GridAxisDirection::down), frame_.coordinate(farSide()),
                   otherFirstSegment.orientation()),
        otherFirstSegment.endCoordinate, otherFirstSegment.axisDirection(), GridHalfStripeKind::closed);
    return farHalf.containsPoint(target_) ? front(side(otherDirection)) : approach(side(otherDirection));
  }

 private:
  GridPort port(GridRectEdge side) const {
    return frame_.middlePort(side, GridRectEdgeDirection::outwards, GridAxisDirection::down);
  }
  RouteMidPointDragTrackEffect approach(GridRectEdge side) const {
    return layOutPath(target_, port(side), BendDefinition::direct(), BendDefinition::inFrontOfAttachmentEdge());
  }
  RouteMidPointDragTrackEffect front(GridRectEdge side) const {
    return layOutPath(target_, port(side), BendDefinition::inFrontOfAttachmentEdge());
  }
  GridRectEdge farSide() const { return opposite(edge_); }
  bool liesBeyondSide(GridRectEdge side) const { return !liesInsideSideLine(target_, frame_, side); }
  bool liesInFrontWithinExtent(const GridRect& frame, GridRectEdge side) const {
    return frame.openHalfStripeFromEdge(side, GridRectEdgeDirection::outwards).containsPoint(target_);
  }
  // Across the other segment, between the own segment's line and the element's side facing back
  // along the other segment; not past the other segment's line.
  bool liesBesideOwnSegment(const GridSegment& otherSegment) const {
    const GridScalar across = target_.coordinate(parallelAxis(otherSegment.orientation()));
    const GridScalar ownLine = segment_.line.coordinate;
    const GridScalar nearSide = frame_.coordinate(side(opposite(otherSegment.direction())));
    return std::min(ownLine, nearSide) <= across && across <= std::max(ownLine, nearSide) &&
           !liesAhead(target_, otherSegment.line, segment_, false);
  }
  // Not past the dragged mid point along either segment.
  bool liesBackFromDraggedMidPoint(GridDirection otherDirection) const {
    const GridPoint draggedMidPoint = segment_.startPoint();
    return !liesPast(draggedMidPoint, segment_.direction()) && !liesPast(draggedMidPoint, otherDirection);
  }
  // Strictly past the point in the direction, on the direction's axis.
  bool liesPast(const GridPoint& point, GridDirection direction) const {
    const GridAxis axis = parallelAxis(orientation(direction));
    return plexa_model::liesBeyond(target_.coordinate(axis), point.coordinate(axis), axisDirection(direction), false);
  }

  GridRect frame_;
  GridRectEdge edge_;
  GridSegment segment_;
  GridPoint target_;
};

}  // namespace

namespace {

// How a one-segment track and a three-segment track on the other side of a dragged mid point lie
// against each other, read by the arrangements of both.
struct OneAndThreeSegmentsFacing {
  // From the one-segment track's line to the second line of the other.
  GridDirection separation;
  // That second line lies strictly past the line one unit outside the one-segment track's element.
  bool secondLineBeyondElement;
  // With both outer segments running the same way: 0 the three-segment element lies short of the
  // line in front of the other element, 4 it reaches past it, else by the third line: 1 short of
  // that line, 2 on it, 3 past it.
  std::optional<int> sameDirectionCase;
  // Otherwise: the three-segment element reaches the other element's edge line.
  bool oppositeDirectionFlag = false;

  // None when the two lines are one line, which needs a segment without length.
  static std::optional<OneAndThreeSegmentsFacing> of(const RouteMidPointDragOneSegmentTerminatedTrack& one,
                                                     const RouteMidPointDragThreeSegmentsTerminatedTrack& three) {
    const std::optional<GridDirection> separation = directionAcross(one.segment.line, three.secondSegment.line);
    if (!separation) return std::nullopt;
    const GridRect& oneFrame = frame(one.attachmentInfo);
    const GridRectEdge oneEdge = one.attachmentInfo.attachmentEdge();
    const GridRect& threeFrame = frame(three.attachmentInfo);
    const GridAxisDirection running = one.segment.axisDirection();
    OneAndThreeSegmentsFacing facing{
        *separation,
        plexa_model::liesBeyond(three.secondSegment.line.coordinate,
                                outsideLine(oneFrame, side(*separation)).coordinate, axisDirection(*separation),
                                false),
        std::nullopt};
    if (one.segment.direction() != three.secondSegment.direction()) {
      facing.oppositeDirectionFlag = plexa_model::liesBeyond(threeFrame.coordinate(side(one.segment.direction())),
                                                             oneFrame.coordinate(oneEdge), running, true);
      return facing;
    }
    const GridScalar inFront = outsideLine(oneFrame, oneEdge).coordinate;
    const GridScalar third = three.thirdSegment.line.coordinate;
    if (plexa_model::liesBeyond(threeFrame.coordinate(opposite(oneEdge)), inFront, opposite(running), false))
      facing.sameDirectionCase = 0;
    else if (plexa_model::liesBeyond(threeFrame.coordinate(oneEdge), inFront, running, false))
      facing.sameDirectionCase = 4;
    else
      facing.sameDirectionCase = third == inFront ? 2 : plexa_model::liesBeyond(third, inFront, running, false) ? 3 : 1;
    return facing;
  }
};

// A one-segment track into a fixed end against a three-segment track on the other side: clear
// the own element first, else the other element by how the two lie.
std::optional<RouteMidPointDragTrackEffect> fixedEndAgainstThreeSegments(
    const RouteMidPointDragOneSegmentTerminatedTrack& track,
    const RouteMidPointDragThreeSegmentsTerminatedTrack& other, const GridPoint& target) {
  const std::optional<OneAndThreeSegmentsFacing> facing = OneAndThreeSegmentsFacing::of(track, other);
  if (!facing) return std::nullopt;
  const GridPort port = endPort(track.attachmentInfo);
  const GridRect& ownFrame = frame(track.attachmentInfo);
  const GridRectEdge ownEdge = track.attachmentInfo.attachmentEdge();
  const GridLine inFrontOfOwn = outsideLine(ownFrame, ownEdge);
  const GridLine& otherSecondLine = other.secondSegment.line;
  const GridDirection otherFirstDirection = other.firstSegment.direction();
  std::optional<BendDefinition> clearingOwn =
      facing->secondLineBeyondElement
          ? passingBehindSide(ownFrame, ownEdge, otherFirstDirection, inFrontOfOwn, target)
          : crossingLine(ownFrame, ownEdge, otherFirstDirection, otherSecondLine, inFrontOfOwn, target);
  if (clearingOwn) return layOutPath(target, port, *clearingOwn);

  const GridRect& otherFrame = frame(other.attachmentInfo);
  const GridRectEdge otherEdge = other.attachmentInfo.attachmentEdge();
  const GridDirection ownDirection = track.segment.direction();
  auto band = [&](GridDirection towards) {
    return bandBend(target, otherFrame, otherEdge, side(towards), otherSecondLine, {inFrontOfOwn});
  };
  auto edgeAndLine = [&] {
    return edgeAndLineBend(target, otherFrame, otherEdge, ownDirection, otherSecondLine, inFrontOfOwn, std::nullopt);
  };
  std::optional<BendDefinition> bend;
  switch (facing->sameDirectionCase.value_or(facing->oppositeDirectionFlag ? 1 : 0)) {
    case 0: bend = band(ownDirection); break;
    case 1: bend = edgeAndLine(); break;
    case 3:
      if (liesInsideSideLine(target, otherFrame, otherEdge))
        bend = BendDefinition::atLines({otherSecondLine, inFrontOfOwn});
      break;
    case 4: bend = band(opposite(ownDirection)); break;
    default: break;
  }
  return layOutPath(target, port, bend.value_or(BendDefinition::inFrontOfAttachmentEdge()));
}

}  // namespace

namespace {

// A one-segment track into a fixed end against a two-segment track on the other side.
std::optional<RouteMidPointDragTrackEffect> fixedEndAgainstTwoSegments(
    const RouteMidPointDragOneSegmentTerminatedTrack& track, const RouteMidPointDragTwoSegmentsTerminatedTrack& other,
    const GridPoint& target) {
  const GridLine& ownLine = track.segment.line;
  const GridLine& otherOuterLine = other.secondSegment.line;
  // One line for both outer segments needs a segment without length.
  const std::optional<GridDirection> separation = directionAcross(ownLine, otherOuterLine);
  if (!separation) return std::nullopt;
  const GridPort port = endPort(track.attachmentInfo);
  const GridRect& ownFrame = frame(track.attachmentInfo);
  const GridRectEdge ownEdge = track.attachmentInfo.attachmentEdge();
  const GridLine inFrontOfOwn = outsideLine(ownFrame, ownEdge);
  const GridRect& otherFrame = frame(other.attachmentInfo);
  const GridRectEdge otherEdge = other.attachmentInfo.attachmentEdge();

  if (track.segment.direction() != other.secondSegment.direction()) {
    // Round the own element: past its side when the other outer line clears it, else across it
    // to that line.
    const bool otherLineClears =
        plexa_model::liesBeyond(otherOuterLine.coordinate, outsideLine(ownFrame, side(*separation)).coordinate,
                                axisDirection(*separation), true);
    std::optional<BendDefinition> bend =
        otherLineClears ? passingBehindSide(ownFrame, ownEdge, *separation, inFrontOfOwn, target)
                        : crossingLine(ownFrame, ownEdge, *separation, otherOuterLine, inFrontOfOwn, target);
    return layOutPath(target, port, bend.value_or(BendDefinition::atLines({inFrontOfOwn})));
  }

  // Both outer segments run the same way: the order of the edge lines along them decides.
  const GridScalar ownEdgeLine = ownFrame.coordinate(ownEdge);
  const GridScalar otherEdgeLine = otherFrame.coordinate(otherEdge);
  const int edgeOrder =
      ownEdgeLine == otherEdgeLine
          ? 1
          : (plexa_model::liesBeyond(otherEdgeLine, ownEdgeLine, track.segment.axisDirection(), false) ? 0 : 2);
  const GridDirection otherFirstDirection = other.firstSegment.direction();
  const GridRectEdge otherSideBack = side(opposite(otherFirstDirection));
  const bool behindOtherEdge = liesInsideSideLine(target, otherFrame, otherEdge);
  const bool behindOtherSideBack = liesInsideSideLine(target, otherFrame, otherSideBack);
  const BendDefinition inFrontOfPort =
      behindOtherEdge && behindOtherSideBack
          ? BendDefinition::atLines({outsideLine(otherFrame, otherEdge), outsideLine(otherFrame, otherSideBack),
                                     GridLine(target, other.firstSegment.orientation())})
      : !behindOtherEdge && liesBeyond(target, ownLine, opposite(otherFirstDirection))
          ? BendDefinition::inFrontOfAttachmentEdge()
          : BendDefinition::direct();
  const GridRectEdge ownSideOn = side(otherFirstDirection);
  const BendDefinition otherwise =
      edgeOrder == 1 ? BendDefinition::atLines({otherOuterLine, inFrontOfOwn})
      : edgeOrder == 0 && liesInsideSideLine(target, ownFrame, ownSideOn)
          ? BendDefinition::atLines({outsideLine(ownFrame, ownSideOn), inFrontOfOwn})
      : edgeOrder == 2 && behindOtherSideBack
          ? BendDefinition::atLines(
                {outsideLine(otherFrame, otherEdge), outsideLine(otherFrame, otherSideBack), inFrontOfOwn})
          : BendDefinition::inFrontOfAttachmentEdge();
  return layOutPath(target, port, inFrontOfPort, otherwise);
}

// A one-segment track into a fixed end against a four-segment track on the other side: round
// the own element where it is in the way, else through the line in front of the end.
std::optional<RouteMidPointDragTrackEffect> fixedEndAgainstFourSegments(
    const RouteMidPointDragOneSegmentTerminatedTrack& track, const RouteMidPointDragFourSegmentsTrack& other,
    const GridPoint& target) {
  const GridLine& otherSecondLine = other.secondSegment.line;
  const std::optional<GridDirection> separation = directionAcross(track.segment.line, otherSecondLine);
  if (!separation) return std::nullopt;
  const GridRect& ownFrame = frame(track.attachmentInfo);
  const GridRectEdge ownEdge = track.attachmentInfo.attachmentEdge();
  const GridLine inFrontOfOwn = outsideLine(ownFrame, ownEdge);
  const GridDirection otherFirstDirection = other.firstSegment.direction();
  const bool otherLineClears =
      plexa_model::liesBeyond(otherSecondLine.coordinate, outsideLine(ownFrame, side(*separation)).coordinate,
                              axisDirection(*separation), true);
  std::optional<BendDefinition> bend =
      otherLineClears ? passingBehindSide(ownFrame, ownEdge, otherFirstDirection, inFrontOfOwn, target)
                      : crossingLine(ownFrame, ownEdge, otherFirstDirection, otherSecondLine, inFrontOfOwn, target);
  return layOutPath(target, endPort(track.attachmentInfo), bend.value_or(BendDefinition::inFrontOfAttachmentEdge()));
}

}  // namespace

std::optional<RouteMidPointDragTrackEffect> RouteMidPointDragOneSegmentTerminatedTrack::arranged(
    const RouteMidPointDragTrack& oppositeTrack, const GridPoint& target) const {
  const bool oppositeIsOneSegment = oppositeTrack.is<RouteMidPointDragOneSegmentTerminatedTrack>();
  if (attachmentInfo.is<RouteDynamicEndAttachmentInfo>()) {
    DynamicEndArrangement arrangement(*this, target);
    if (!oppositeIsOneSegment) return arrangement.againstFirstSegment(firstSegmentOf(oppositeTrack));
    const auto& other = oppositeTrack.as<RouteMidPointDragOneSegmentTerminatedTrack>();
    if (other.attachmentInfo.is<RouteFixedEndAttachmentInfo>())
      return arrangement.againstFixedOneSegmentTrack(other.segment);
    return arrangement.againstDynamicOneSegmentTrack(other.segment, frame(other.attachmentInfo));
  }
  if (oppositeTrack.is<RouteMidPointDragTwoSegmentsTerminatedTrack>())
    return fixedEndAgainstTwoSegments(*this, oppositeTrack.as<RouteMidPointDragTwoSegmentsTerminatedTrack>(), target);
  if (oppositeTrack.is<RouteMidPointDragFourSegmentsTrack>())
    return fixedEndAgainstFourSegments(*this, oppositeTrack.as<RouteMidPointDragFourSegmentsTrack>(), target);
  if (oppositeTrack.is<RouteMidPointDragThreeSegmentsTerminatedTrack>())
    return fixedEndAgainstThreeSegments(*this, oppositeTrack.as<RouteMidPointDragThreeSegmentsTerminatedTrack>(),
                                        target);

  const auto& other = oppositeTrack.as<RouteMidPointDragOneSegmentTerminatedTrack>();
  const GridPort port = endPort(attachmentInfo);
  const GridRectEdge otherEdge = other.attachmentInfo.attachmentEdge();
  if (other.hasUnitLengthSegment() && liesInsideSideLine(target, frame(other.attachmentInfo), otherEdge))
    return layOutPath(target, port, BendDefinition::atLines({other.segment.line}));

  bool withinOwnLine = !liesBeyond(target, segment.line, other.segment.direction());
  bool withinOtherLine = !liesBeyond(target, other.segment.line, segment.direction());
  const BendDefinition inFrontOfPort =
      withinOwnLine && withinOtherLine ? BendDefinition::inFrontOfAttachmentEdge() : BendDefinition::direct();
  return layOutPath(target, port, inFrontOfPort, BendDefinition::inFrontOfAttachmentEdge());
}

namespace {

// Where the other track's second line lies against the line in front of this track's element,
// seen the way the other track's first segment runs: 0 short of it, 1 on it, 2 past it; 3 when
// this track's second segment and the other's first do not run the same way.
int secondLinePosition(const RouteMidPointDragTwoSegmentsTerminatedTrack& track,
                       const RouteMidPointDragTwoSegmentsTerminatedTrack& other) {
  if (track.secondSegment.direction() != other.firstSegment.direction()) return 3;
  const GridScalar inFront = outsideLine(frame(track.attachmentInfo), track.attachmentInfo.attachmentEdge()).coordinate;
  const GridScalar otherLine = other.secondSegment.line.coordinate;
  if (otherLine == inFront) return 1;
  return plexa_model::liesBeyond(otherLine, inFront, other.firstSegment.axisDirection(), false) ? 2 : 0;
}

// The bends of a two-segment track A against another two-segment track B, each rule in the
// names of the track being laid.
class TwoAgainstTwoArrangement {
 public:
  TwoAgainstTwoArrangement(const RouteMidPointDragTwoSegmentsTerminatedTrack& track,
                           const RouteMidPointDragTwoSegmentsTerminatedTrack& other, const GridPoint& target)
      : a_(track),
        b_(other),
        target_(target),
        ownPosition_(secondLinePosition(track, other)),
        otherPosition_(secondLinePosition(other, track)) {}

  RouteMidPointDragTrackEffect arranged() const {
    const GridPort port = endPort(a_.attachmentInfo);
    const bool beyondOwnSecondLine = liesAhead(target_, a_.secondSegment.line, a_.firstSegment, false);
    if (ownPosition_ == 3 && otherPosition_ != 3) {
      if (otherPosition_ == 1 && atOrBehindOtherEdge()) {
        const GridLine otherSecondLine = b_.secondSegment.line;
        return RouteMidPointDragTrackEffect::fromLines(target_, port, {&otherSecondLine, 1});
      }
      return layOutPath(target_, port, towardsOtherSecondLine(), aroundOtherSide());
    }
    if (ownPosition_ != 3 && otherPosition_ != 3)
      return layOutPath(target_, port, inFrontIf(beyondOwnSecondLine), aroundOwnSide());
    const bool beyondBoth = beyondOwnSecondLine && liesAhead(target_, b_.secondSegment.line, b_.firstSegment, true);
    return layOutPath(target_, port, inFrontIf(beyondBoth),
                      ownPosition_ == 3 ? BendDefinition::inFrontOfAttachmentEdge() : aroundOwnSideOrOtherEdge());
  }

 private:
  static BendDefinition inFrontIf(bool condition) {
    return condition ? BendDefinition::inFrontOfAttachmentEdge() : BendDefinition::direct();
  }

  const GridRect& ownFrame() const { return frame(a_.attachmentInfo); }
  const GridRect& otherFrame() const { return frame(b_.attachmentInfo); }
  GridLine lineInFrontOfOwn() const { return outsideLine(ownFrame(), a_.attachmentInfo.attachmentEdge()); }
  GridLine lineInFrontOfOther() const { return outsideLine(otherFrame(), b_.attachmentInfo.attachmentEdge()); }
  bool atOrBehindOtherEdge() const {
    return liesInsideSideLine(target_, otherFrame(), b_.attachmentInfo.attachmentEdge());
  }

  // Past the own element's side that faces back along the own first segment.
  BendDefinition aroundOwnSide() const {
    const GridRectEdge ownSide = side(opposite(a_.firstSegment.direction()));
    if (!liesInsideSideLine(target_, ownFrame(), ownSide)) return BendDefinition::inFrontOfAttachmentEdge();
    return BendDefinition::atLines({outsideLine(ownFrame(), ownSide), lineInFrontOfOwn()});
  }

  BendDefinition aroundOwnSideOrOtherEdge() const {
    if (ownPosition_ != 2) return BendDefinition::inFrontOfAttachmentEdge();
    if (liesInsideSideLine(target_, ownFrame(), side(opposite(a_.firstSegment.direction())))) return aroundOwnSide();
    if (atOrBehindOtherEdge()) return BendDefinition::atLines({lineInFrontOfOther(), lineInFrontOfOwn()});
    return BendDefinition::inFrontOfAttachmentEdge();
  }

  BendDefinition aroundOtherSide() const {
    if (otherPosition_ == 2 && atOrBehindOtherEdge())
      return BendDefinition::atLines({lineInFrontOfOther(), lineInFrontOfOwn()});
    return BendDefinition::inFrontOfAttachmentEdge();
  }

  BendDefinition towardsOtherSecondLine() const {
    if (otherPosition_ != 2) {
      bool between = liesBeyond(target_, a_.secondSegment.line, opposite(a_.firstSegment.direction())) &&
                     liesAhead(target_, b_.secondSegment.line, b_.firstSegment, true);
      return inFrontIf(between);
    }
    const GridRectEdge otherSide = side(opposite(b_.firstSegment.direction()));
    if (!liesInsideSideLine(target_, otherFrame(), otherSide)) return BendDefinition::direct();
    if (!atOrBehindOtherEdge()) return BendDefinition::inFrontOfAttachmentEdge();
    // The own second line, moved out to the target when the target lies further back.
    const GridLine& ownSecondLine = a_.secondSegment.line;
    const GridScalar across = target_.coordinate(ownSecondLine.coordinateAxis());
    const GridScalar coordinate = a_.firstSegment.axisDirection() == GridAxisDirection::up
                                      ? std::min(ownSecondLine.coordinate, across)
                                      : std::max(ownSecondLine.coordinate, across);
    return BendDefinition::atLines({lineInFrontOfOther(), outsideLine(otherFrame(), otherSide),
                                    GridLine(coordinate, ownSecondLine.orientation), lineInFrontOfOwn()});
  }

  const RouteMidPointDragTwoSegmentsTerminatedTrack& a_;
  const RouteMidPointDragTwoSegmentsTerminatedTrack& b_;
  GridPoint target_;
  int ownPosition_;
  int otherPosition_;
};

}  // namespace

std::optional<RouteMidPointDragTrackEffect> RouteMidPointDragTwoSegmentsTerminatedTrack::arranged(
    const RouteMidPointDragTrack& oppositeTrack, const GridPoint& target) const {
  if (oppositeTrack.is<RouteMidPointDragFourSegmentsTrack>())
    return layOutPath(target, endPort(attachmentInfo), BendDefinition::direct(),
                      BendDefinition::inFrontOfAttachmentEdge());
  if (oppositeTrack.is<RouteMidPointDragTwoSegmentsTerminatedTrack>())
    return TwoAgainstTwoArrangement(*this, oppositeTrack.as<RouteMidPointDragTwoSegmentsTerminatedTrack>(), target)
        .arranged();
  if (oppositeTrack.is<RouteMidPointDragThreeSegmentsTerminatedTrack>())
    return arrangedAgainstThreeSegments(oppositeTrack.as<RouteMidPointDragThreeSegmentsTerminatedTrack>(), target);
  const auto& other = oppositeTrack.as<RouteMidPointDragOneSegmentTerminatedTrack>();
  if (other.attachmentInfo.is<RouteDynamicEndAttachmentInfo>()) return arrangedAgainstDynamicEnd(other, target);
  return arrangedAgainstFixedEnd(other, target);
}

std::optional<RouteMidPointDragTrackEffect> RouteMidPointDragTwoSegmentsTerminatedTrack::arrangedAgainstFixedEnd(
    const RouteMidPointDragOneSegmentTerminatedTrack& oppositeTrack, const GridPoint& target) const {
  // One line for the other segment and this second segment cannot come from a route whose
  // segments all have a length.
  const std::optional<GridDirection> separation = directionAcross(oppositeTrack.segment.line, secondSegment.line);
  if (!separation) return std::nullopt;
  const GridPort port = endPort(attachmentInfo);
  const GridRect& ownFrame = frame(attachmentInfo);
  const GridRect& otherFrame = frame(oppositeTrack.attachmentInfo);
  const GridRectEdge otherEdge = oppositeTrack.attachmentInfo.attachmentEdge();
  const GridLine inFrontOfOther = outsideLine(otherFrame, otherEdge);
  const GridDirection ownDirection = firstSegment.direction();

  if (oppositeTrack.segment.direction() != secondSegment.direction()) {
    std::optional<BendDefinition> clearing = clearingOtherElement(target, oppositeTrack, *separation, ownDirection,
                                                                  secondSegment.line, std::nullopt, true);
    return layOutPath(target, port, clearing.value_or(BendDefinition::direct()),
                      BendDefinition::inFrontOfAttachmentEdge());
  }

  // Both outer segments run the same way: the two edge lines, seen along the other segment.
  const GridScalar ownEdgeLine = ownFrame.coordinate(attachmentInfo.attachmentEdge());
  const GridScalar otherEdgeLine = otherFrame.coordinate(otherEdge);
  const int edgeOrder =
      ownEdgeLine == otherEdgeLine
          ? 1
          : (plexa_model::liesBeyond(ownEdgeLine, otherEdgeLine, opposite(oppositeTrack.segment.axisDirection()), false)
                 ? 2
                 : 0);
  const GridLine inFrontOfOwn = outsideLine(ownFrame, attachmentInfo.attachmentEdge());
  const bool behindOtherEdge = liesInsideSideLine(target, otherFrame, otherEdge);
  const bool behindOtherSide = liesInsideSideLine(target, otherFrame, side(ownDirection));
  const BendDefinition alongTargetLine =
      behindOtherEdge && behindOtherSide
          ? BendDefinition::atLines({inFrontOfOther, outsideLine(otherFrame, side(ownDirection)),
                                     GridLine(target, firstSegment.orientation())})
      : behindOtherEdge || !liesAhead(target, secondSegment.line, firstSegment, false)
          ? BendDefinition::direct()
          : BendDefinition::inFrontOfAttachmentEdge();
  const GridRectEdge ownSideBack = side(opposite(ownDirection));
  const BendDefinition afterwards =
      edgeOrder == 0 && behindOtherSide
          ? BendDefinition::atLines({inFrontOfOther, outsideLine(otherFrame, side(ownDirection)), inFrontOfOwn})
      : edgeOrder == 2 && liesInsideSideLine(target, ownFrame, ownSideBack)
          ? BendDefinition::atLines({outsideLine(ownFrame, ownSideBack), inFrontOfOwn})
          : BendDefinition::inFrontOfAttachmentEdge();
  return layOutPath(target, port, alongTargetLine, afterwards);
}

std::optional<RouteMidPointDragTrackEffect> RouteMidPointDragTwoSegmentsTerminatedTrack::arrangedAgainstThreeSegments(
    const RouteMidPointDragThreeSegmentsTerminatedTrack& oppositeTrack, const GridPoint& target) const {
  const GridPort port = endPort(attachmentInfo);
  const std::optional<GridDirection> separation = RouteMidPointDragTrackPair::outerLinesDirection(*this, oppositeTrack);
  const TrackFacingClassification facing = RouteMidPointDragTrackPair::classify(*this, oppositeTrack, separation);
  if (facing.is<TrackFacingClassification::SameDirection>() || facing.is<TrackFacingClassification::SameLine>())
    return layOutPath(target, port, BendDefinition::direct(), BendDefinition::inFrontOfAttachmentEdge());

  // Clear the other element on the way back from the separation.
  const GridRect& otherFrame = frame(oppositeTrack.attachmentInfo);
  const GridRectEdge otherEdge = oppositeTrack.attachmentInfo.attachmentEdge();
  const GridDirection back = opposite(*separation);
  std::optional<BendDefinition> clearing =
      facing.is<TrackFacingClassification::InsideEndRect>()
          ? edgeAndLineBend(target, otherFrame, otherEdge, back, oppositeTrack.secondSegment.line,
                            secondSegment.line, std::nullopt)
          : bandBend(target, otherFrame, otherEdge, side(back), oppositeTrack.secondSegment.line,
                     {secondSegment.line});
  return layOutPath(target, port, clearing.value_or(BendDefinition::direct()),
                    BendDefinition::inFrontOfAttachmentEdge());
}

std::optional<RouteMidPointDragTrackEffect> RouteMidPointDragTwoSegmentsTerminatedTrack::arrangedAgainstDynamicEnd(
    const RouteMidPointDragOneSegmentTerminatedTrack& oppositeTrack, const GridPoint& target) const {
  // The other element's centre on the own second line, one unit on in the own first direction.
  const GridRect& otherFrame = frame(oppositeTrack.attachmentInfo);
  const GridPoint otherCenter(otherFrame.midX(GridAxisDirection::down), otherFrame.midY(GridAxisDirection::down));
  const GridPoint past = secondSegment.line.project(otherCenter).adjacent(firstSegment.direction());
  const GridAxis ownAxis = parallelAxis(firstSegment.orientation());
  const GridAxis otherAxis = perpendicular(ownAxis);
  const bool beyond = plexa_model::liesBeyond(target.coordinate(ownAxis), past.coordinate(ownAxis),
                                              firstSegment.axisDirection(), true) &&
                      plexa_model::liesBeyond(target.coordinate(otherAxis), past.coordinate(otherAxis),
                                              oppositeTrack.segment.axisDirection(), true);
  if (!beyond)
    return layOutPath(target, endPort(attachmentInfo), BendDefinition::direct(),
                      BendDefinition::inFrontOfAttachmentEdge());

  // Onto the own first line, back along it to the second segment, which keeps its line.
  const GridDirection away = opposite(oppositeTrack.segment.direction());
  const GridDirection back = opposite(firstSegment.direction());
  std::optional<GridDirectionChange> ontoFirstLine = gridDirectionChange(away, back);
  std::optional<GridDirectionChange> ontoSecondLine = gridDirectionChange(back, secondSegment.direction());
  if (!ontoFirstLine || !ontoSecondLine) return std::nullopt;
  return RouteMidPointDragTrackEffect{
      away,
      {{firstSegment.line.project(target), *ontoFirstLine}, {firstSegment.endPoint(), *ontoSecondLine}}};
}

std::optional<RouteMidPointDragTrackEffect> RouteMidPointDragThreeSegmentsTerminatedTrack::arranged(
    const RouteMidPointDragTrack& oppositeTrack, const GridPoint& target) const {
  std::optional<BendDefinition> bend;
  if (oppositeTrack.is<RouteMidPointDragTwoSegmentsTerminatedTrack>()) {
    const auto& other = oppositeTrack.as<RouteMidPointDragTwoSegmentsTerminatedTrack>();
    const std::optional<GridDirection> separation = RouteMidPointDragTrackPair::outerLinesDirection(other, *this);
    const TrackFacingClassification facing = RouteMidPointDragTrackPair::classify(other, *this, separation);
    if (facing.is<TrackFacingClassification::InsideEndRect>())
      bend = crossingLine(frame(attachmentInfo), attachmentInfo.attachmentEdge(), opposite(*separation),
                           other.secondSegment.line, secondSegment.line, target);
    else if (facing.is<TrackFacingClassification::OutsideEndRect>())
      bend = passingBehindSide(frame(attachmentInfo), attachmentInfo.attachmentEdge(), opposite(*separation),
                               secondSegment.line, target);
  } else if (oppositeTrack.is<RouteMidPointDragOneSegmentTerminatedTrack>()) {
    return arrangedAgainstOneSegment(oppositeTrack.as<RouteMidPointDragOneSegmentTerminatedTrack>(), target);
  }
  // The second segment keeps its line unless a bend leads round an element first.
  return layOutPath(target, endPort(attachmentInfo), bend.value_or(BendDefinition::atLines({secondSegment.line})));
}

std::optional<RouteMidPointDragTrackEffect> RouteMidPointDragThreeSegmentsTerminatedTrack::arrangedAgainstOneSegment(
    const RouteMidPointDragOneSegmentTerminatedTrack& oppositeTrack, const GridPoint& target) const {
  const std::optional<OneAndThreeSegmentsFacing> facing = OneAndThreeSegmentsFacing::of(oppositeTrack, *this);
  if (!facing) return std::nullopt;
  const GridPort port = endPort(attachmentInfo);
  // First clear the other element.
  if (std::optional<BendDefinition> clearing =
          clearingOtherElement(target, oppositeTrack, facing->separation, firstSegment.direction(), secondSegment.line,
                               std::nullopt, false))
    return layOutPath(target, port, *clearing);

  // Otherwise round the own element, by how it lies against the other one.
  const GridRect& ownFrame = frame(attachmentInfo);
  const GridRectEdge ownEdge = attachmentInfo.attachmentEdge();
  const GridLine inFrontOfOther =
      outsideLine(frame(oppositeTrack.attachmentInfo), oppositeTrack.attachmentInfo.attachmentEdge());
  const GridDirection otherDirection = oppositeTrack.segment.direction();
  std::optional<BendDefinition> bend;
  switch (facing->sameDirectionCase.value_or(facing->oppositeDirectionFlag ? 1 : 0)) {
    case 0: bend = passingBehindSide(ownFrame, ownEdge, otherDirection, secondSegment.line, target); break;
    case 1:
      bend = crossingLine(ownFrame, ownEdge, otherDirection, inFrontOfOther, secondSegment.line, target);
      break;
    case 3:
      if (liesInsideSideLine(target, ownFrame, ownEdge))
        bend = BendDefinition::atLines({inFrontOfOther, secondSegment.line});
      break;
    case 4: bend = passingBehindSide(ownFrame, ownEdge, opposite(otherDirection), secondSegment.line, target); break;
    default: break;
  }
  return layOutPath(target, port, bend.value_or(BendDefinition::atLines({secondSegment.line})));
}

std::optional<RouteMidPointDragTrackEffect> RouteMidPointDragFourSegmentsTrack::arranged(
    const RouteMidPointDragOneSegmentTerminatedTrack& oppositeTrack, const GridPoint& target) const {
  // Parallel lines on one line cannot come from a route whose segments all have a length.
  std::optional<GridDirection> separation = directionAcross(oppositeTrack.segment.line, secondSegment.line);
  if (!separation) return std::nullopt;
  std::optional<BendDefinition> bend = clearingOtherElement(target, oppositeTrack, *separation,
                                                            firstSegment.direction(), secondSegment.line,
                                                            thirdSegment.line, true);
  if (!bend) return std::nullopt;
  return layOutPath(target, endPort(), *bend);
}

RouteMidPointDragTrackEffect RouteMidPointDragFourSegmentsTrack::arrangedAlongOuterSegments(
    const GridPoint& target) const {
  const GridLine lines[] = {secondSegment.line, thirdSegment.line, fourthSegment.line};
  return RouteMidPointDragTrackEffect::fromLines(target, endPort(), lines);
}

}  // namespace plexa_model
