#include "plexa_model/routes/RouteAdjustmentValues.h"

#include "toolwerk/DebugDescription.h"

namespace plexa_model {

std::vector<RouteCollapsedPath> RouteCollapsedPath::collapsedPaths(std::span<const RouteLoop> fromLoops) {
  std::vector<RouteCollapsedPath> paths;
  paths.reserve(fromLoops.size());
  for (const RouteLoop& loop : fromLoops) paths.push_back({loop.path, false});
  return paths;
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
