#include "plexa_model/grid/GridRectEdgeSector.h"
#include "plexa_model/routes/GridBendRuleForLeavingPort.h"
#include "plexa_model/routes/RouteDefinition.h"
#include "plexa_model/routes/RouteDynamicEndAttachmentInfo.h"
#include "plexa_model/routes/RouteEndAnchorsLayout.h"
#include "plexa_model/routes/RouteEndAttachmentInfo.h"
#include "plexa_model/routes/RouteEndChange.h"
#include "plexa_model/routes/RouteFixedEndAttachmentInfo.h"
#include "plexa_model/routes/RouteSection.h"
#include "plexa_model/routes/RouteSectionBound.h"
#include "toolwerk/DebugDescription.h"
#include "toolwerk/FatalError.h"

namespace plexa_model {

using toolwerk::DebugDescriptionBuilder;

// ---- Anchors layouts ----

std::string RouteEndAnchorsLayout::debugDescription() const {
  return DebugDescriptionBuilder().addLabelComponentTypeIdentifierFor(*this).addBodyComponent("rect", rect).build();
}

void replaceEndPointsWithLayoutCenters(std::span<GridPoint> points, const std::optional<RouteEndAnchorsLayout>& firstLayout,
                                       const std::optional<RouteEndAnchorsLayout>& lastLayout, bool enabled) {
  if (!enabled || points.empty()) return;
  if (firstLayout) points.front() = firstLayout->rect.center(GridPointRoundingRule::default_);
  if (lastLayout) points.back() = lastLayout->rect.center(GridPointRoundingRule::default_);
}

std::vector<GridPoint> replacingEndPointsWithLayoutCenters(std::vector<GridPoint> points,
                                                           const std::optional<RouteEndAnchorsLayout>& firstLayout,
                                                           const std::optional<RouteEndAnchorsLayout>& lastLayout,
                                                           bool enabled) {
  replaceEndPointsWithLayoutCenters(points, firstLayout, lastLayout, enabled);
  return points;
}

// ---- End definitions and section bounds ----

namespace {
// The three kinds share their payload types, so one case name serves both enumerations.
template <class Union>
std::string_view endCaseName(const Union& value, std::string_view point, std::string_view port,
                             std::string_view layout) {
  if (value.template is<GridPoint>()) return point;
  if (value.template is<GridPort>()) return port;
  return layout;
}
}  // namespace

std::string_view RouteEndDefinition::caseName() const { return endCaseName(*this, "interactive", "fixed", "dynamic"); }

std::string RouteEndDefinition::debugDescription() const {
  DebugDescriptionBuilder builder;
  builder.addLabelComponentEnumCaseFor(*this);
  visit([&](const auto& payload) { builder.addBodyComponent(payload); });
  return builder.build();
}

RouteSectionBound RouteSectionBound::fromEndDefinition(const RouteEndDefinition& definition) {
  return definition.visit([](const auto& payload) { return RouteSectionBound(payload); });
}

std::string_view RouteSectionBound::caseName() const { return endCaseName(*this, "point", "port", "anchorsLayout"); }

std::string RouteSectionBound::debugDescription() const {
  DebugDescriptionBuilder builder;
  builder.addLabelComponentTypeIdentifierFor(*this).addLabelComponentEnumCaseFor(*this);
  visit([&](const auto& payload) { builder.addBodyComponent(payload); });
  return builder.build();
}

std::string RouteSectionBoundsPair::debugDescription() const {
  return DebugDescriptionBuilder().addBodyComponent("source", source).addBodyComponent("target", target).build();
}

// ---- Sections ----

RouteSection RouteSection::fromPoints(std::span<const GridPoint> points) {
  GridRectilinearPath path = GridRectilinearPath::unsafeOpenWithPoints(points);
  toolwerk::precondition(!path.segments().empty(), "A route section needs at least one segment");
  GridSegment first = path.segments().front();
  GridSegment last = path.segments().back();
  return {std::move(path), first, last};
}

std::string RouteSection::debugDescription() const {
  return DebugDescriptionBuilder().addLabelComponentTypeIdentifierFor(*this).addBodyComponent(path.points()).build();
}

RouteSectionPoints computeSectionPathPoints(const GridPoint& from, const GridPoint& to, GridBendShape singleBendShape) {
  if (from == to) {
    GridScalar right = from.x + 1, below = from.y + 1;
    return {from, {right, from.y}, {right, below}, {from.x, below}, from};
  }
  RouteSectionPoints points;
  points.appendPath(from, to, GridBendRule::singleBendShape(singleBendShape));
  return points;
}

GridBendRule bendRuleForLeavingPort(const GridPort& port, const GridPoint& towards, bool allowingDoubleBend,
                                    GridBendShape doubleBendShape) {
  GridBendRule single = GridBendRule::singleBendInitialOrientation(port.orientation());
  if (!allowingDoubleBend) return single;
  GridAxis axis = parallelAxis(port.orientation());
  if (port.spikePoint().coordinate(axis) == towards.coordinate(axis)) return single;
  return GridBendRule::doubleBend(perpendicular(port.orientation()), doubleBendShape);
}

// ---- Definitions ----

RouteSectionBoundsPair RouteDefinition::sectionBoundsPair(std::size_t index) const {
  toolwerk::precondition(index < sectionCount(), "Invalid index of a route section");
  RouteSectionBound source = index == 0 ? RouteSectionBound::fromEndDefinition(sourceEndDefinition)
                                        : RouteSectionBound::port(midPoints[index - 1].outPort());
  RouteSectionBound target = index == midPoints.size() ? RouteSectionBound::fromEndDefinition(targetEndDefinition)
                                                       : RouteSectionBound::port(midPoints[index].inPort().inversed());
  return {std::move(source), std::move(target)};
}

std::vector<RouteSectionBoundsPair> RouteDefinition::sectionBoundsPairs() const {
  std::vector<RouteSectionBoundsPair> pairs;
  pairs.reserve(sectionCount());
  for (std::size_t index = 0; index < sectionCount(); ++index) pairs.push_back(sectionBoundsPair(index));
  return pairs;
}

RouteDefinition RouteDefinition::replacingEndDefinitions(
    const std::unordered_map<RouteEnd, RouteEndDefinition>& endDefinitions,
    std::optional<RouteSourceTargetOrdering> newOrdering) const {
  RouteDefinition definition = *this;
  if (auto source = endDefinitions.find(RouteEnd::source); source != endDefinitions.end())
    definition.sourceEndDefinition = source->second;
  if (auto target = endDefinitions.find(RouteEnd::target); target != endDefinitions.end())
    definition.targetEndDefinition = target->second;
  if (newOrdering) definition.ordering = *newOrdering;
  return definition;
}

std::string RouteDefinition::debugDescription() const {
  return DebugDescriptionBuilder()
      .addLabelComponentTypeIdentifierFor(*this)
      .addBodyComponent("source", sourceEndDefinition)
      .addBodyComponent("target", targetEndDefinition)
      .addBodyComponent("midPoints", midPoints)
      .addBodyComponent("ordering", ordering)
      .addBodyComponent("adjustmentState", adjustmentState)
      .build();
}

// ---- Attachment infos and end changes ----

namespace {
template <class Info>
std::string attachmentInfoText(const Info& info) {
  return DebugDescriptionBuilder()
      .addLabelComponentTypeIdentifierFor(info)
      .addBodyComponent("anchorsLayout", info.anchorsLayout())
      .addBodyComponent("attachmentEdge", info.attachmentEdge())
      .build();
}
}  // namespace

std::string RouteFixedEndAttachmentInfo::debugDescription() const { return attachmentInfoText(*this); }
std::string RouteDynamicEndAttachmentInfo::debugDescription() const { return attachmentInfoText(*this); }

std::optional<RouteEndChange> RouteEndChange::fromEndDefinitions(
    const std::unordered_map<RouteEnd, RouteEndDefinition>& endDefinitions) {
  auto source = endDefinitions.find(RouteEnd::source);
  auto target = endDefinitions.find(RouteEnd::target);
  bool hasSource = source != endDefinitions.end(), hasTarget = target != endDefinitions.end();
  if (hasSource && hasTarget) return bothEnds({source->second, target->second});
  if (hasSource) return singleEnd({RouteEnd::source, source->second});
  if (hasTarget) return singleEnd({RouteEnd::target, target->second});
  return std::nullopt;
}

}  // namespace plexa_model
