// The arrangements of the tracks of a dragged mid point: for each side, the lines its new path
// turns at on the way from the drag target to the side's far end, chosen so that the path keeps
// clear of the elements at both ends. Track pairs without an arrangement here give none, and the
// drag keeps the stored route.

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

std::optional<RouteMidPointDragTrackEffect> RouteMidPointDragTwoSegmentsTerminatedTrack::arranged(
    const RouteMidPointDragTrack& oppositeTrack, const GridPoint& target) const {
  // Against terminated tracks the two ends' elements decide; those arrangements are not made here.
  if (!oppositeTrack.is<RouteMidPointDragFourSegmentsTrack>()) return std::nullopt;
  return layOutPath(target, endPort(attachmentInfo), BendDefinition::direct(), BendDefinition::inFrontOfAttachmentEdge());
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
