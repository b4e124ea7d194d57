#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "plexa_model/grid/GridAxis.h"
#include "plexa_model/grid/GridDirection.h"
#include "plexa_model/grid/GridLine.h"
#include "plexa_model/grid/GridPoint.h"
#include "plexa_model/grid/GridHalfPlane.h"
#include "plexa_model/grid/GridHalfStripe.h"
#include "plexa_model/grid/GridPort.h"
#include "plexa_model/grid/GridRectEdge.h"
#include "plexa_model/grid/GridRectLinePosition.h"
#include "plexa_model/grid/GridRectProtocol.h"
#include "plexa_model/grid/GridScalar.h"
#include "plexa_model/grid/GridSegment.h"
#include "plexa_model/grid/GridSize.h"
#include "plexa_model/grid/GridStripe.h"
#include "plexa_model/grid/GridTransformAtomicFunctions.h"
#include "plexa_model/grid/GridVector.h"
#include "plexa_model/grid/SubGridLine.h"
#include "plexa_model/grid/SubGridSegment.h"
#include "records/values/Record.h"

namespace plexa_model {

struct SubGridRect;

struct GridRectTypes {
  using ScalarType = GridScalar;
  using PointType = GridPoint;
  using SizeType = GridSize;
  using VectorType = GridVector;
  using LineType = GridLine;
  using SegmentType = GridSegment;
};

struct SubGridRectTypes {
  using ScalarType = SubGridScalar;
  using PointType = SubGridPoint;
  using SizeType = SubGridSize;
  using VectorType = SubGridVector;
  using LineType = SubGridLine;
  using SegmentType = SubGridSegment;
};

// A frame of the model in whole grid units.
struct GridRect : GridRectBase<GridRect, GridRectTypes> {
  using Types = GridRectTypes;
  using GridRectBase::GridRectBase;
  using GridRectBase::containing;
  using GridRectBase::coordinate;
  using GridRectBase::containsPoint;
  using GridRectBase::line;
  static constexpr std::string_view debugTypeName = "GridRect";

  // ---- Whole-unit rectangles from half-unit ones and from lines ----

  // The smallest whole-unit rectangle holding the half-unit one.
  static GridRect containing(const SubGridRect& rect);
  // The largest whole-unit rectangle inside the half-unit one; none when a range of it holds no
  // whole coordinate.
  static std::optional<GridRect> containedIn(const SubGridRect& rect);
  // The rectangle spanned by the lines; none without lines of both orientations.
  static std::optional<GridRect> intersectedBy(std::span<const GridLine> lines);

  // ---- Centre and middles ----

  // The centre coordinates in half units: 2·x + width and 2·y + height.
  SubGridScalar midX() const;
  SubGridScalar midY() const;
  SubGridScalar midCoordinate(GridAxis forAxis) const;
  // The centre coordinate on the grid, odd half-unit values rounded in the direction.
  GridScalar midX(GridAxisDirection roundedInDirection) const;
  GridScalar midY(GridAxisDirection roundedInDirection) const;
  GridScalar midCoordinate(GridAxis forAxis, GridAxisDirection roundedInDirection) const;
  SubGridPoint center() const;
  GridPoint center(GridPointRoundingRule roundedUsingRule) const;
  GridLine centerLine(GridOrientation inOrientation, GridAxisDirection roundedInDirection) const;

  // The middle of an edge; an edge of odd length has two candidates, chosen by the rounding.
  GridPoint middlePoint(GridRectEdge atEdge, GridAxisDirection roundedInDirection) const;
  // The port in the middle of an edge, facing into or out of the rectangle.
  GridPort middlePort(GridRectEdge atEdge, GridRectEdgeDirection facingInDirection,
                      GridAxisDirection roundedInDirection) const;
  GridDirection direction(GridRectEdge forEdge, GridRectEdgeDirection edgeDirection) const;

  // ---- Lines one unit off an edge ----

  GridScalar coordinate(GridRectEdge forEdge, GridRectEdgeDirection adjacentInDirection) const;
  GridLine line(GridRectEdge forEdge, GridRectEdgeDirection adjacentInDirection) const;

  // ---- Regions bounded by edges ----

  GridHalfPlane openHalfPlaneFromEdge(GridRectEdge edge, GridRectEdgeDirection facingInDirection) const;
  GridHalfPlane closedHalfPlaneFromEdge(GridRectEdge edge, GridRectEdgeDirection facingInDirection) const;
  // Bounded by the line through the rounded centre, across the direction.
  GridHalfPlane openHalfPlaneFromCenter(GridDirection inDirection, GridPointRoundingRule roundedUsingRule) const;
  GridHalfPlane closedHalfPlaneFromCenter(GridDirection inDirection, GridPointRoundingRule roundedUsingRule) const;
  // Stops the program for a negative extent across the stripe.
  GridStripe stripe(GridOrientation forOrientation) const;
  GridHalfStripe openHalfStripeFromEdge(GridRectEdge edge, GridRectEdgeDirection facingInDirection) const;
  GridHalfStripe closedHalfStripeFromEdge(GridRectEdge edge, GridRectEdgeDirection facingInDirection) const;

  // ---- Points on edges and lines through the rectangle ----

  // The edges whose closed segment holds the point, iterated top, right, bottom, left.
  GridRectEdgeSet edges(const GridPoint& forPoint) const;
  // The one edge holding the point; none for a corner, an inner or an outer point.
  std::optional<GridRectEdge> exclusiveEdge(const GridPoint& forPoint) const;
  bool containsPoint(const GridPoint& point, GridRectEdge atEdge) const;
  GridRectLinePosition positionOfLine(const GridLine& line) const;
  bool intersectsLine(const GridLine& line) const;

  // ---- Transforms and record form ----

  // Both corners mapped; rotations swap width and height, and the size stays non-negative.
  GridRect atomicallyTransformed(const GridTransformAtomicFunctions& functions) const;

  records::Record makeRecord() const;
  // A negative width or height is refused as corrupted data.
  static GridRect fromRecord(const records::Record& record);

 private:
  GridHalfPlane halfPlaneFromEdge(GridRectEdge edge, GridRectEdgeDirection facing, GridHalfPlaneKind kind) const;
  GridHalfPlane halfPlaneFromCenter(GridDirection direction, GridPointRoundingRule rule, GridHalfPlaneKind kind) const;
  GridHalfStripe halfStripeFromEdge(GridRectEdge edge, GridRectEdgeDirection facing, GridHalfStripeKind kind) const;
};

// A rectangle in half units: origin (3, 4) and size (2, 2) covers x from 1.5 to 2.5.
struct SubGridRect : GridRectBase<SubGridRect, SubGridRectTypes> {
  using Types = SubGridRectTypes;
  using GridRectBase::GridRectBase;
  using GridRectBase::intersectSegment;
  static constexpr std::string_view debugTypeName = "SubGridRect";

  // The same rectangle in half units: every number doubled.
  explicit SubGridRect(const GridRect& rect);

  // The rectangle of twice the size around the centre, so that the centre stays exact.
  static SubGridRect fromCenter(const SubGridPoint& center, const GridSize& size);
  static SubGridRect fromCenter(const GridPoint& center, const GridSize& size);

  // The whole-unit segment is first doubled into half units.
  SegmentIntersection intersectSegment(const GridSegment& segment) const;
};

}  // namespace plexa_model
