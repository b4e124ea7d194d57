#include "plexa_model/grid/GridRect.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "records/decoding/RecordDecodingError.h"
#include "records/decoding/RecordRepresentable.h"

namespace plexa_model {

namespace {

constexpr auto up = GridAxisDirection::up;
constexpr auto down = GridAxisDirection::down;

// Whole-unit coordinate of a half-unit one, rounded in the direction (floor or ceiling).
GridScalar rounded(SubGridScalar value, GridAxisDirection direction) { return GridScalar(value, direction); }

// Whether origin, origin + extent and both doubled stay within 64 bits.
bool fitsInHalfUnits(GridScalar origin, GridScalar extent) {
  std::int64_t far, doubledOrigin, doubledFar;
  return !__builtin_add_overflow(origin.value, extent.value, &far) &&
         !__builtin_mul_overflow(origin.value, 2, &doubledOrigin) && !__builtin_mul_overflow(far, 2, &doubledFar);
}

}  // namespace

// ---- GridRect ---------------------------------------------------------------------------

GridRect GridRect::containing(const SubGridRect& rect) {
  return fromMinMax(rounded(rect.minX(), down), rounded(rect.minY(), down), rounded(rect.maxX(), up),
                    rounded(rect.maxY(), up));
}

std::optional<GridRect> GridRect::containedIn(const SubGridRect& rect) {
  GridScalar x = rounded(rect.minX(), up), y = rounded(rect.minY(), up);
  GridScalar farX = rounded(rect.maxX(), down), farY = rounded(rect.maxY(), down);
  if (farX < x || farY < y) return std::nullopt;
  return fromMinMax(x, y, farX, farY);
}

std::optional<GridRect> GridRect::intersectedBy(std::span<const GridLine> lines) {
  std::optional<GridScalar> minX, maxX, minY, maxY;
  for (const GridLine& line : lines) {
    bool vertical = line.orientation == GridOrientation::vertical;
    std::optional<GridScalar>& low = vertical ? minX : minY;
    std::optional<GridScalar>& high = vertical ? maxX : maxY;
    low = low ? std::min(*low, line.coordinate) : line.coordinate;
    high = high ? std::max(*high, line.coordinate) : line.coordinate;
  }
  if (!minX || !minY) return std::nullopt;
  return fromMinMax(*minX, *minY, *maxX, *maxY);
}

SubGridScalar GridRect::midX() const { return SubGridScalar(x()) + SubGridScalar::halving(width()); }
SubGridScalar GridRect::midY() const { return SubGridScalar(y()) + SubGridScalar::halving(height()); }
SubGridScalar GridRect::midCoordinate(GridAxis forAxis) const { return forAxis == GridAxis::xAxis ? midX() : midY(); }

GridScalar GridRect::midX(GridAxisDirection roundedInDirection) const { return rounded(midX(), roundedInDirection); }
GridScalar GridRect::midY(GridAxisDirection roundedInDirection) const { return rounded(midY(), roundedInDirection); }
GridScalar GridRect::midCoordinate(GridAxis forAxis, GridAxisDirection roundedInDirection) const {
  return rounded(midCoordinate(forAxis), roundedInDirection);
}

SubGridPoint GridRect::center() const { return SubGridPoint(midX(), midY()); }
GridPoint GridRect::center(GridPointRoundingRule roundedUsingRule) const { return GridPoint(center(), roundedUsingRule); }

GridLine GridRect::centerLine(GridOrientation inOrientation, GridAxisDirection roundedInDirection) const {
  // A vertical line is placed by its x, a horizontal one by its y.
  return GridLine(midCoordinate(perpendicularAxis(inOrientation), roundedInDirection), inOrientation);
}

GridPoint GridRect::middlePoint(GridRectEdge atEdge, GridAxisDirection roundedInDirection) const {
  if (orientation(atEdge) == GridOrientation::horizontal) return GridPoint(midX(roundedInDirection), coordinate(atEdge));
  return GridPoint(coordinate(atEdge), midY(roundedInDirection));
}

GridPort GridRect::middlePort(GridRectEdge atEdge, GridRectEdgeDirection facingInDirection,
                              GridAxisDirection roundedInDirection) const {
  return GridPort(middlePoint(atEdge, roundedInDirection), plexa_model::direction(atEdge, facingInDirection));
}

GridDirection GridRect::direction(GridRectEdge forEdge, GridRectEdgeDirection edgeDirection) const {
  return plexa_model::direction(forEdge, edgeDirection);
}

GridScalar GridRect::coordinate(GridRectEdge forEdge, GridRectEdgeDirection adjacentInDirection) const {
  return coordinate(forEdge).adjacent(axisDirection(forEdge, adjacentInDirection));
}

GridLine GridRect::line(GridRectEdge forEdge, GridRectEdgeDirection adjacentInDirection) const {
  return GridLine(coordinate(forEdge, adjacentInDirection), orientation(forEdge));
}

GridHalfPlane GridRect::halfPlaneFromEdge(GridRectEdge edge, GridRectEdgeDirection facing,
                                          GridHalfPlaneKind kind) const {
  return GridHalfPlane(line(edge), axisDirection(edge, facing), kind);
}
GridHalfPlane GridRect::openHalfPlaneFromEdge(GridRectEdge edge, GridRectEdgeDirection facingInDirection) const {
  return halfPlaneFromEdge(edge, facingInDirection, GridHalfPlaneKind::open);
}
GridHalfPlane GridRect::closedHalfPlaneFromEdge(GridRectEdge edge, GridRectEdgeDirection facingInDirection) const {
  return halfPlaneFromEdge(edge, facingInDirection, GridHalfPlaneKind::closed);
}

GridHalfPlane GridRect::halfPlaneFromCenter(GridDirection direction, GridPointRoundingRule rule,
                                            GridHalfPlaneKind kind) const {
  return GridHalfPlane(center(rule), direction, kind);
}
GridHalfPlane GridRect::openHalfPlaneFromCenter(GridDirection inDirection,
                                                GridPointRoundingRule roundedUsingRule) const {
  return halfPlaneFromCenter(inDirection, roundedUsingRule, GridHalfPlaneKind::open);
}
GridHalfPlane GridRect::closedHalfPlaneFromCenter(GridDirection inDirection,
                                                  GridPointRoundingRule roundedUsingRule) const {
  return halfPlaneFromCenter(inDirection, roundedUsingRule, GridHalfPlaneKind::closed);
}

GridStripe GridRect::stripe(GridOrientation forOrientation) const {
  // A vertical stripe spans the x range; the range stops the program for a negative extent.
  toolwerk::ClosedRange<GridScalar> range = coordinatesRange(perpendicular(forOrientation));
  return GridStripe(range.lowerBound(), range.upperBound(), forOrientation);
}

GridHalfStripe GridRect::halfStripeFromEdge(GridRectEdge edge, GridRectEdgeDirection facing,
                                            GridHalfStripeKind kind) const {
  GridSegment edgeSegment = segment(edge, up);
  return GridHalfStripe(GridStripe(edgeSegment), coordinate(edge), axisDirection(edge, facing), kind);
}
GridHalfStripe GridRect::openHalfStripeFromEdge(GridRectEdge edge, GridRectEdgeDirection facingInDirection) const {
  return halfStripeFromEdge(edge, facingInDirection, GridHalfStripeKind::open);
}
GridHalfStripe GridRect::closedHalfStripeFromEdge(GridRectEdge edge, GridRectEdgeDirection facingInDirection) const {
  return halfStripeFromEdge(edge, facingInDirection, GridHalfStripeKind::closed);
}

bool GridRect::containsPoint(const GridPoint& point, GridRectEdge atEdge) const {
  return segment(atEdge, up).containsPoint(point);
}

GridRectEdgeSet GridRect::edges(const GridPoint& forPoint) const {
  GridRectEdgeSet result;
  for (GridRectEdge edge : allGridRectEdges)
    if (containsPoint(forPoint, edge)) result.insert(edge);
  return result;
}

std::optional<GridRectEdge> GridRect::exclusiveEdge(const GridPoint& forPoint) const {
  GridRectEdgeSet found = edges(forPoint);
  if (found.size() != 1) return std::nullopt;
  return *found.begin();
}

GridRectLinePosition GridRect::positionOfLine(const GridLine& line) const {
  // A vertical line is compared with the x range, a horizontal one with the y range.
  bool vertical = line.orientation == GridOrientation::vertical;
  GridScalar lower = vertical ? minX() : minY();
  GridScalar upper = vertical ? maxX() : maxY();
  if (line.coordinate < lower) return GridRectLinePosition::outside(down);
  if (line.coordinate > upper) return GridRectLinePosition::outside(up);
  return GridRectLinePosition::inside();
}

bool GridRect::intersectsLine(const GridLine& line) const {
  return positionOfLine(line).is<GridRectLinePosition::Inside>();
}

GridRect GridRect::atomicallyTransformed(const GridTransformAtomicFunctions& functions) const {
  return containing(functions.transformPoint(topLeftCorner()), functions.transformPoint(bottomRightCorner()));
}

records::Record GridRect::makeRecord() const {
  return {{"x", x()}, {"y", y()}, {"width", width()}, {"height", height()}};
}

GridRect GridRect::fromRecord(const records::Record& record) {
  GridScalar x = record.decode<GridScalar>("x");
  GridScalar y = record.decode<GridScalar>("y");
  GridScalar width = record.decode<GridScalar>("width");
  GridScalar height = record.decode<GridScalar>("height");
  // No rectangle has a negative size, so a record with one was not written by this program.
  if (width < 0 || height < 0) throw records::RecordDecodingError::custom(std::string(gridRectNegativeSizeMessage));
  // A crafted record must not stop the program later, when an edge, the centre or the half-unit
  // form is computed: every corner has to fit in half units.
  if (!fitsInHalfUnits(x, width) || !fitsInHalfUnits(y, height))
    throw records::RecordDecodingError::custom("A rectangle lies outside the range of grid coordinates.");
  return GridRect(x, y, width, height);
}

// ---- SubGridRect ------------------------------------------------------------------------

SubGridRect::SubGridRect(const GridRect& rect) : GridRectBase(SubGridPoint(rect.origin), SubGridSize(rect.size)) {}

SubGridRect SubGridRect::fromCenter(const SubGridPoint& center, const GridSize& size) {
  // A whole-unit extent is as many half units on each side of the centre.
  SubGridSize half = size.halved();
  return SubGridRect(SubGridPoint(center.x - half.width, center.y - half.height), half + half);
}

SubGridRect SubGridRect::fromCenter(const GridPoint& center, const GridSize& size) {
  return fromCenter(SubGridPoint(center), size);
}

SubGridRect::SegmentIntersection SubGridRect::intersectSegment(const GridSegment& segment) const {
  return intersectSegment(SubGridSegment(segment));
}

}  // namespace plexa_model
