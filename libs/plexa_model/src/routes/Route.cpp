#include "plexa_model/routes/Route.h"

#include <mutex>
#include <utility>

#include "toolwerk/DebugDescription.h"

namespace plexa_model {

// Each field is filled once under its own flag, so concurrent readers of copies of one route
// never race and a field read alone does not pay for the others.
struct RouteDerivedDataReference {
  std::once_flag controlPointsOnce, gridPointsOnce, segmentsOnce, gridSegmentsOnce, gridPathOnce, frameOnce,
      lengthOnce;
  std::vector<RouteControlPoint> controlPoints;
  std::vector<GridPoint> gridPoints;
  std::vector<RouteSegment> segments;
  std::vector<GridSegment> gridSegments;
  GridRectilinearPath gridPath;
  GridRect frame;
  GridScalar length;
};

Route::Route(RouteData data)
    : data_(std::move(data)), derivedDataReference_(std::make_shared<RouteDerivedDataReference>()) {}

const std::vector<RouteControlPoint>& Route::controlPoints() const {
  std::call_once(derivedDataReference_->controlPointsOnce, [this] {
    std::vector<RouteControlPoint>& points = derivedDataReference_->controlPoints;
    points.reserve(data_.midPoints.size() + 2);
    points.push_back(RouteControlPoint::endPoint(data_.sourceEndPoint));
    for (const RouteMidPoint& midPoint : data_.midPoints) points.push_back(RouteControlPoint::midPoint(midPoint));
    points.push_back(RouteControlPoint::endPoint(data_.targetEndPoint));
  });
  return derivedDataReference_->controlPoints;
}

const std::vector<GridPoint>& Route::gridPoints() const {
  std::call_once(derivedDataReference_->gridPointsOnce, [this] {
    const std::vector<RouteControlPoint>& controls = controlPoints();
    std::vector<GridPoint>& points = derivedDataReference_->gridPoints;
    points.reserve(controls.size());
    for (const RouteControlPoint& control : controls) points.push_back(control.gridPoint());
  });
  return derivedDataReference_->gridPoints;
}

const std::vector<RouteSegment>& Route::segments() const {
  std::call_once(derivedDataReference_->segmentsOnce, [this] {
    const std::vector<GridPoint>& points = gridPoints();
    std::vector<RouteSegment>& segments = derivedDataReference_->segments;
    segments.reserve(points.size() - 1);
    for (std::size_t index = 0; index + 1 < points.size(); ++index) {
      std::optional<RouteSegment> segment = RouteSegment::fromPoints(points[index], points[index + 1]);
      // Decoding refuses such data, so only a route built wrongly in code gets here.
      toolwerk::precondition(segment.has_value(), "Route control points must differ in exactly one coordinate");
      segments.push_back(*segment);
    }
  });
  return derivedDataReference_->segments;
}

const std::vector<GridSegment>& Route::gridSegments() const {
  std::call_once(derivedDataReference_->gridSegmentsOnce, [this] {
    const std::vector<RouteSegment>& routeSegments = segments();
    std::vector<GridSegment>& segments = derivedDataReference_->gridSegments;
    segments.reserve(routeSegments.size());
    for (const RouteSegment& segment : routeSegments) segments.push_back(segment.gridSegment);
  });
  return derivedDataReference_->gridSegments;
}

const GridRectilinearPath& Route::gridPath() const {
  std::call_once(derivedDataReference_->gridPathOnce,
                 [this] { derivedDataReference_->gridPath = GridRectilinearPath::unsafeOpenWithPoints(gridPoints()); });
  return derivedDataReference_->gridPath;
}

const GridRect& Route::frame() const {
  std::call_once(derivedDataReference_->frameOnce,
                 [this] { derivedDataReference_->frame = GridRect::containing(gridPoints()).value_or(GridRect()); });
  return derivedDataReference_->frame;
}

GridScalar Route::length() const {
  std::call_once(derivedDataReference_->lengthOnce, [this] {
    GridScalar total = 0;
    for (const RouteSegment& segment : segments()) total += segment.length();
    derivedDataReference_->length = total;
  });
  return derivedDataReference_->length;
}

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
