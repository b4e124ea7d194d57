// The arrangements of the tracks of a dragged mid point: for each side, the lines its new path
// turns at on the way from the drag target to the side's far end, chosen so that the path keeps
// clear of the elements at both ends. Track pairs without an arrangement here give none, and the
// drag keeps the stored route.

#include <algorithm>
#include <optional>
#include <vector>

#include "plexa_model/grid/GridAxisDirection.h"
#include "plexa_model/grid/GridHalfPlane.h"
#include "plexa_model/grid/GridHalfStripe.h"
#include "plexa_model/grid/GridRect.h"
#include "plexa_model/grid/GridRectEdge.h"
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

GridLine outsideLine(const GridRect& rect, GridRectEdge side) { return rect.line(side, GridRectEdgeDirection::outwards); }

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

// Strictly short of the line the way the segment runs.
bool liesBefore(const GridPoint& point, const GridLine& line, const GridSegment& running) {
  return plexa_model::liesBeyond(point.coordinate(line.coordinateAxis()), line.coordinate,
                                 opposite(running.axisDirection()), false);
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

std::optional<BendDefinition> edgeAndLineBend(const GridPoint& target, const GridRect& rect, GridRectEdge edge,
                                              GridDirection direction, const GridLine& first, const GridLine& second,
                                              const std::optional<GridLine>& third) {
  if (!liesInsideSideLine(target, rect, edge) || liesBeyond(target, second, direction)) return std::nullopt;
  std::vector<GridLine> lines{first, second};
  if (third) lines.push_back(*third);
  return BendDefinition::atLines(std::move(lines));
}

}  // namespace

std::optional<RouteMidPointDragTrackEffect> RouteMidPointDragOneSegmentTerminatedTrack::arranged(
    const RouteMidPointDragTrack& oppositeTrack, const GridPoint& target) const {
  // A dynamic end may move to another side of its element; those arrangements, and a fixed end
  // against a longer track, are not made here.
  if (!attachmentInfo.is<RouteFixedEndAttachmentInfo>()) return std::nullopt;
  if (!oppositeTrack.is<RouteMidPointDragOneSegmentTerminatedTrack>()) return std::nullopt;

  const auto& other = oppositeTrack.as<RouteMidPointDragOneSegmentTerminatedTrack>();
  const GridPort port = endPort(attachmentInfo);
  const GridRectEdge otherEdge = other.attachmentInfo.attachmentEdge();
  if (other.hasUnitLengthSegment() && liesInsideSideLine(target, frame(other.attachmentInfo), otherEdge))
    return layOutPath(target, port, BendDefinition::atLines({other.segment.line}));

  bool withinOwnLine = !liesBeyond(target, segment.line, other.segment.direction());
  bool withinOtherLine = !liesBeyond(target, other.segment.line, segment.direction());
  return layOutPath(target, port,
                    withinOwnLine && withinOtherLine ? BendDefinition::inFrontOfAttachmentEdge() : BendDefinition::direct(),
                    BendDefinition::inFrontOfAttachmentEdge());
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
      bool between = liesBefore(target_, a_.secondSegment.line, a_.firstSegment) &&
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
  // Against one- and three-segment tracks the other element decides; those arrangements are not
  // made here.
  return std::nullopt;
}

std::optional<RouteMidPointDragTrackEffect> RouteMidPointDragThreeSegmentsTerminatedTrack::arranged(
    const RouteMidPointDragTrack& oppositeTrack, const GridPoint& target) const {
  // Against shorter tracks the other element decides; those arrangements are not made here.
  if (!oppositeTrack.is<RouteMidPointDragThreeSegmentsTerminatedTrack>() &&
      !oppositeTrack.is<RouteMidPointDragFourSegmentsTrack>())
    return std::nullopt;
  const GridLine secondLine = secondSegment.line;
  return RouteMidPointDragTrackEffect::fromLines(target, endPort(attachmentInfo), {&secondLine, 1});
}

std::optional<RouteMidPointDragTrackEffect> RouteMidPointDragFourSegmentsTrack::arranged(
    const RouteMidPointDragOneSegmentTerminatedTrack& oppositeTrack, const GridPoint& target) const {
  const GridLine& otherLine = oppositeTrack.segment.line;
  // Parallel lines on one line cannot come from a route whose segments all have a length.
  std::optional<GridDirection> direction = directionAcross(otherLine, secondSegment.line);
  if (!direction) return std::nullopt;

  const GridRect& otherFrame = frame(oppositeTrack.attachmentInfo);
  const GridRectEdge otherEdge = oppositeTrack.attachmentInfo.attachmentEdge();
  const GridLine lineInFrontOfOther = outsideLine(otherFrame, otherEdge);
  // The second line lies at least one unit past the other element, on its far side.
  bool clearsOtherElement = plexa_model::liesBeyond(secondSegment.line.coordinate,
                                                    outsideLine(otherFrame, side(*direction)).coordinate,
                                                    axisDirection(*direction), true);

  const GridDirection firstDirection = firstSegment.direction();
  std::optional<BendDefinition> bend =
      clearsOtherElement
          ? bandBend(target, otherFrame, otherEdge, side(firstDirection), lineInFrontOfOther,
                     {secondSegment.line, thirdSegment.line})
          : edgeAndLineBend(target, otherFrame, otherEdge, firstDirection, lineInFrontOfOther, secondSegment.line,
                            thirdSegment.line);
  if (!bend) return std::nullopt;
  return layOutPath(target, endPort(), *bend);
}

RouteMidPointDragTrackEffect RouteMidPointDragFourSegmentsTrack::arrangedAlongOuterSegments(
    const GridPoint& target) const {
  const GridLine lines[] = {secondSegment.line, thirdSegment.line, fourthSegment.line};
  return RouteMidPointDragTrackEffect::fromLines(target, endPort(), lines);
}

}  // namespace plexa_model
