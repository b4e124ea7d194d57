#include "plexa_model/routes/RouteAdjustmentValues.h"

#include <algorithm>

#include "toolwerk/DebugDescription.h"

namespace plexa_model {

std::vector<RouteCollapsedPath> RouteCollapsedPath::collapsedPaths(std::span<const RouteLoop> fromLoops) {
  std::vector<RouteCollapsedPath> paths;
  paths.reserve(fromLoops.size());
  for (const RouteLoop& loop : fromLoops) paths.push_back({loop.path, false});
  return paths;
}

std::vector<RouteCollapsedPath> RouteCollapsedPath::collapsedPaths(const std::optional<GridSegment>& forCollapsedSegment,
                                                                   std::span<const RouteLoop> loops) {
  std::vector<RouteCollapsedPath> paths;
  paths.reserve(loops.size() + 1);
  if (std::optional<RouteCollapsedPath> segmentPath = fromCollapsedSegment(forCollapsedSegment, loops))
    paths.push_back(std::move(*segmentPath));
  for (const RouteLoop& loop : loops) paths.push_back({loop.path, false});
  return paths;
}

std::optional<RouteCollapsedPath> RouteCollapsedPath::fromCollapsedSegment(
    const std::optional<GridSegment>& collapsedSegment, std::span<const RouteLoop> loops) {
  if (!collapsedSegment) return std::nullopt;
  const GridPoint start = collapsedSegment->startPoint();
  auto touchesLoop = [&](const RouteLoop& loop) {
    const std::vector<GridPoint>& points = loop.path.points();
    if (points.size() < 2) return false;
    auto first = points.begin() + 1;
    auto last = loop.path.kind() == GridRectilinearPathKind::closed ? points.end() - 1 : points.end();
    return first < last && std::find(first, last, start) != last;
  };
  return RouteCollapsedPath{GridRectilinearPath(*collapsedSegment), std::ranges::any_of(loops, touchesLoop)};
}

std::string RouteCollapsedPath::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponentTypeIdentifierFor(*this)
      .addBodyComponent("path", path)
      .addBodyComponent("isConnected", isConnectedToOtherCollapsedPath)
      .build();
}

std::string RouteEndChangeHighlight::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponentTypeIdentifierFor(*this)
      .addBodyComponent("collapsedPaths", collapsedPaths)
      .build();
}

std::string RouteDragAdjustmentHighlightTarget::debugDescription() const {
  return visit([](const auto& payload) { return payload.debugDescription(); });
}

std::string RouteDragAdjustmentIntermediateHighlight::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponentTypeIdentifierFor(*this)
      .addBodyComponent("target", target)
      .addBodyComponent("collapsedSegment", collapsedSegment)
      .build();
}

std::string RouteDragAdjustmentIntermediateResult::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponentTypeIdentifierFor(*this)
      .addBodyComponent("route", route)
      .addBodyComponent("highlight", highlight)
      .build();
}

}  // namespace plexa_model
