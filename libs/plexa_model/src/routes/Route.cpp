#include "plexa_model/routes/Route.h"

#include <atomic>
#include <mutex>
#include <utility>

#include "toolwerk/DebugDescription.h"

namespace plexa_model {

// The derived data are filled together, once, on the first read of any of them: each is linear in
// the route's few control points and most readers need several, so one flag serves them all and
// concurrent readers of copies of one route never race. The path, which few readers need and
// which checks itself, has a flag of its own. A flag is read without the lock once it is set;
// std::call_once would do the same, but its first call wakes waiters through the kernel whether
// there are any or not, a system call for each route of a document as it loads.
struct RouteDerivedDataReference {
  std::mutex filling;
  std::atomic<bool> filled{false}, gridPathFilled{false};
  std::vector<RouteControlPoint> controlPoints;
  std::vector<GridPoint> gridPoints;
  std::vector<RouteSegment> segments;
  std::vector<GridSegment> gridSegments;
  GridRectilinearPath gridPath;
  GridRect frame;
  GridScalar length;

  // Runs `fill` unless `flag` is set, at most once however many threads ask at once.
  template <class Fill>
  void fillOnce(std::atomic<bool>& flag, Fill&& fill) {
    if (flag.load(std::memory_order_acquire)) return;
    const std::lock_guard lock(filling);
    if (flag.load(std::memory_order_relaxed)) return;
    fill();
    flag.store(true, std::memory_order_release);
  }
};

Route::Route(RouteData data)
    : data_(std::move(data)), derivedDataReference_(std::make_shared<RouteDerivedDataReference>()) {}

const RouteDerivedDataReference& Route::derivedData() const {
  derivedDataReference_->fillOnce(derivedDataReference_->filled, [this] {
    RouteDerivedDataReference& derived = *derivedDataReference_;
    const std::size_t count = data_.midPoints.size() + 2;
    derived.controlPoints.reserve(count);
    derived.controlPoints.push_back(RouteControlPoint::endPoint(data_.sourceEndPoint));
    for (const RouteMidPoint& midPoint : data_.midPoints)
      derived.controlPoints.push_back(RouteControlPoint::midPoint(midPoint));
    derived.controlPoints.push_back(RouteControlPoint::endPoint(data_.targetEndPoint));

    derived.gridPoints.reserve(count);
    for (const RouteControlPoint& control : derived.controlPoints) derived.gridPoints.push_back(control.gridPoint());

    derived.segments.reserve(count - 1);
    derived.gridSegments.reserve(count - 1);
    GridScalar length = 0;
    for (std::size_t index = 0; index + 1 < count; ++index) {
      std::optional<RouteSegment> segment =
          RouteSegment::fromPoints(derived.gridPoints[index], derived.gridPoints[index + 1]);
      // Decoding refuses such data, so only a route built wrongly in code gets here.
      toolwerk::precondition(segment.has_value(), "Route control points must differ in exactly one coordinate");
      length += segment->length();
      derived.gridSegments.push_back(segment->gridSegment);
      derived.segments.push_back(*segment);
    }
    derived.length = length;
    derived.frame = GridRect::containing(derived.gridPoints).value_or(GridRect());
  });
  return *derivedDataReference_;
}

const std::vector<RouteControlPoint>& Route::controlPoints() const { return derivedData().controlPoints; }
const std::vector<GridPoint>& Route::gridPoints() const { return derivedData().gridPoints; }
const std::vector<RouteSegment>& Route::segments() const { return derivedData().segments; }
const std::vector<GridSegment>& Route::gridSegments() const { return derivedData().gridSegments; }
const GridRectilinearPath& Route::gridPath() const {
  const RouteDerivedDataReference& derived = derivedData();
  derivedDataReference_->fillOnce(derivedDataReference_->gridPathFilled, [&] {
    derivedDataReference_->gridPath = GridRectilinearPath::unsafeOpenWithPoints(derived.gridPoints);
  });
  return derivedDataReference_->gridPath;
}
const GridRect& Route::frame() const { return derivedData().frame; }
GridScalar Route::length() const { return derivedData().length; }

Route Route::adjusted() const {
  RouteData data = data_;
  data.adjustmentState = RouteAdjustmentState::adjusted;
  return Route(std::move(data));
}

Route Route::reversed() const {
  return Route(RouteData{data_.targetEndPoint, data_.sourceEndPoint, RouteMidPoint::reversing(data_.midPoints),
                         flipped(data_.ordering), data_.adjustmentState});
}

Route Route::atomicallyTransformed(const GridTransformAtomicFunctions& functions) const {
  return Route(data_.atomicallyTransformed(functions));
}

std::string Route::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponentTypeIdentifierFor(*this)
      .addBodyComponent("controlPoints", controlPoints())
      .addBodyComponent("adjustmentState", data_.adjustmentState)
      .build();
}

toolwerk::TreeDescriptionNode Route::treeDescriptionNode() const {
  using toolwerk::TreeDescriptionNode;
  TreeDescriptionNode controlPointsNode("controlPoints");
  for (const RouteControlPoint& point : controlPoints()) controlPointsNode.children.emplace_back(point.debugDescription());
  TreeDescriptionNode segmentsNode("segments");
  for (const RouteSegment& segment : segments()) segmentsNode.children.emplace_back(segment.debugDescription());
  return TreeDescriptionNode(
      "Route", {TreeDescriptionNode("frame=" + toolwerk::debugText(frame())),
                TreeDescriptionNode("length=" + toolwerk::debugText(length().value)),
                TreeDescriptionNode("ordering=" + toolwerk::debugText(data_.ordering)),
                TreeDescriptionNode("adjustmentState=" + toolwerk::debugText(data_.adjustmentState)),
                std::move(controlPointsNode), std::move(segmentsNode)});
}

}  // namespace plexa_model
