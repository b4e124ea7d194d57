#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "plexa_model/grid/GridAxis.h"
#include "plexa_model/grid/GridPoint.h"
#include "plexa_model/grid/GridRect.h"
#include "plexa_model/grid/GridRectilinearPath.h"
#include "plexa_model/grid/GridScalar.h"
#include "plexa_model/grid/GridSegment.h"
#include "plexa_model/grid/GridTransformAtomicFunctions.h"
#include "plexa_model/routes/RouteAdjustmentState.h"
#include "plexa_model/routes/RouteControlPoint.h"
#include "plexa_model/routes/RouteData.h"
#include "plexa_model/routes/RouteEnd.h"
#include "plexa_model/routes/RouteEndPoint.h"
#include "plexa_model/routes/RouteMidPoint.h"
#include "plexa_model/routes/RoutePointers.h"
#include "plexa_model/routes/RouteSegment.h"
#include "plexa_model/routes/RouteSourceTargetOrdering.h"
#include "records/values/Record.h"
#include "toolwerk/DebugDescription.h"

namespace plexa_model {

struct RouteDefinition;
// The cache of a route's derived data, shared by the route's copies.
struct RouteDerivedDataReference;
struct RouteSection;

// The segment found at a length along a route, with its position.
struct RouteSegmentAtLength {
  RouteSegmentPointer pointer;
  RouteSegment segment;
  bool operator==(const RouteSegmentAtLength&) const = default;
};

// The orthogonal route of a relationship. Only the stored data are kept by value; the geometry
// derived from them is computed on first read into a cache that every copy of the route shares.
//
// The cache is safe to read from several threads at once (a document is saved off the main
// thread while the canvas reads the same routes): the derived fields are filled together, once,
// under a lock, and published to every reader by a flag read without it.
class Route {
 public:
  static constexpr std::string_view debugTypeName = "Route";

  // The data must form a valid route (construction and adjustment make only such data); the
  // derivations stop the program otherwise.
  explicit Route(RouteData data);

  // Built from the two end definitions and the mid points of a definition, section by section.
  static Route fromDefinition(const RouteDefinition& definition, bool extendRouteToInnerAnchors, bool bendsHalfway);
  // Joins drawn sections; every corner, also where two sections meet, becomes a mid point.
  static Route fromSections(std::span<const RouteSection> sections, RouteSourceTargetOrdering ordering,
                            RouteAdjustmentState adjustmentState);


  // ---- Stored data ----

  const RouteData& data() const { return data_; }
  const RouteEndPoint& sourceEndPoint() const { return data_.sourceEndPoint; }
  const RouteEndPoint& targetEndPoint() const { return data_.targetEndPoint; }
  const std::vector<RouteMidPoint>& midPoints() const { return data_.midPoints; }
  RouteSourceTargetOrdering ordering() const { return data_.ordering; }
  RouteAdjustmentState adjustmentState() const { return data_.adjustmentState; }
  const RouteEndPoint& endPoint(RouteEnd at) const {
    return at == RouteEnd::source ? data_.sourceEndPoint : data_.targetEndPoint;
  }

  // ---- Derived data, cached ----

  // Source end point, mid points, target end point.
  const std::vector<RouteControlPoint>& controlPoints() const;
  const std::vector<GridPoint>& gridPoints() const;
  // Segment k joins control points k and k + 1.
  const std::vector<RouteSegment>& segments() const;
  const std::vector<GridSegment>& gridSegments() const;
  const GridRectilinearPath& gridPath() const;
  const GridRect& frame() const;
  GridScalar length() const;

  // ---- New routes from this one (each with a cache of its own) ----

  Route adjusted() const;
  // Walked the other way: ends exchanged, mid points reversed and inversed, ordering flipped.
  Route reversed() const;
  Route atomicallyTransformed(const GridTransformAtomicFunctions& functions) const;

  // ---- Resolving pointers; out-of-range pointers give false or none ----

  bool hasMidPointAtIndex(std::int64_t index) const;
  bool hasMidPoint(RouteMidPointPointer pointer) const { return hasMidPointAtIndex(pointer.index); }
  bool hasSegmentAtIndex(std::int64_t index) const;
  bool hasSegment(RouteSegmentPointer pointer) const { return hasSegmentAtIndex(pointer.index); }
  bool isFirstSegment(RouteSegmentPointer pointer) const;
  bool isLastSegment(RouteSegmentPointer pointer) const;

  const RouteEndPoint& endPoint(RouteEndPointPointer pointer) const { return endPoint(pointer.end); }
  // A part resolved in a direction is described as a walk in that direction meets it: inversed
  // for `toSource`.
  std::optional<RouteMidPoint> midPoint(RouteMidPointPointer pointer, RouteDirection inDirection) const;
  std::optional<RouteControlPoint> controlPoint(const RouteControlPointPointer& pointer,
                                                RouteDirection inDirection) const;
  std::optional<RouteSegment> segment(RouteSegmentPointer pointer, RouteDirection inDirection) const;

  // ---- Walking; the pointers must be valid on this route (the program stops otherwise) ----

  RouteControlPointPointer pointerToControlPointNextToMidPoint(RouteMidPointPointer pointer,
                                                               RouteDirection inDirection) const;
  RouteControlPoint controlPointNextToMidPoint(RouteMidPointPointer pointer, RouteDirection inDirection) const;
  std::optional<RouteMidPointPointer> pointerToMidPointNextToMidPoint(RouteMidPointPointer pointer,
                                                                      RouteDirection inDirection) const;
  std::optional<RouteMidPoint> midPointNextToMidPoint(RouteMidPointPointer pointer, RouteDirection inDirection) const;
  std::optional<RouteEndPointPointer> pointerToEndPointNextToMidPoint(RouteMidPointPointer pointer,
                                                                      RouteDirection inDirection) const;
  std::optional<RouteEndPoint> endPointNextToMidPoint(RouteMidPointPointer pointer, RouteDirection inDirection) const;
  // The segment that leaves the mid point in the walking direction.
  RouteSegmentPointer pointerToSegmentNextToMidPoint(RouteMidPointPointer pointer, RouteDirection inDirection) const;
  RouteSegment segmentNextToMidPoint(RouteMidPointPointer pointer, RouteDirection inDirection) const;

  // The control point where the segment ends in the walking direction.
  RouteControlPointPointer pointerToControlPointNextToSegment(RouteSegmentPointer pointer,
                                                              RouteDirection inDirection) const;
  std::optional<RouteMidPointPointer> pointerToMidPointNextToSegment(RouteSegmentPointer pointer,
                                                                     RouteDirection inDirection) const;
  std::optional<RouteEndPointPointer> pointerToEndPointNextToSegment(RouteSegmentPointer pointer,
                                                                     RouteDirection inDirection) const;

  // Walking away from an end.
  RouteSegmentPointer pointerToSegmentNextToEndPoint(RouteEndPointPointer pointer) const;
  // Starts at the end point.
  RouteSegment segmentNextToEndPoint(RouteEndPointPointer pointer) const;
  RouteControlPointPointer pointerToControlPointNextToEndPoint(RouteEndPointPointer pointer) const;
  RouteControlPoint controlPointNextToEndPoint(RouteEndPointPointer pointer) const;

  // ---- Locating by length from the source ----

  // At a bend the segment with the preferred orientation wins; lengths are clamped to the route.
  RouteSegmentAtLength locateSegmentAtLength(GridScalar length, GridOrientation preferredOrientation) const;
  RouteSegmentAtLength locateSegmentAtLength(SubGridScalar length, GridOrientation preferredOrientation) const;
  GridPoint locatePointAtLength(GridScalar length) const;
  SubGridPoint locatePointAtLength(SubGridScalar length) const;

  RouteSegment segmentAtMiddleLength(GridOrientation forPreferredOrientation) const;
  RouteSegmentPointer pointerToSegmentAtMiddleLength(GridOrientation forPreferredOrientation) const;
  // In half units, since the middle of an odd length lies between grid points.
  SubGridPoint pointAtMiddleLength() const;

  // ---- Equality, record form, texts ----

  // The caches take no part.
  bool operator==(const Route& other) const { return data_ == other.data_; }

  // The record of the route's data.
  records::Record makeRecord() const { return data_.makeRecord(); }
  // Throws RecordDecodingError, also for data that form no valid route.
  static Route fromRecord(const records::Record& record) { return Route(RouteData::fromRecord(record)); }

  std::string debugDescription() const;
  toolwerk::TreeDescriptionNode treeDescriptionNode() const;

 private:
  const RouteMidPoint& checkedMidPoint(RouteMidPointPointer pointer) const;
  void checkSegment(RouteSegmentPointer pointer) const;
  std::int64_t segmentCount() const { return static_cast<std::int64_t>(data_.midPoints.size()) + 1; }
  const RouteDerivedDataReference& derivedData() const;

  RouteData data_;
  std::shared_ptr<RouteDerivedDataReference> derivedDataReference_;
};

}  // namespace plexa_model
