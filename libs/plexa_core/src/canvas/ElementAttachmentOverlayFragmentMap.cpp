#include "plexa_core/canvas/ElementAttachmentOverlayFragmentMap.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <utility>

#include "toolwerk/DebugDescription.h"
#include "vellox/geometry/EdgeInsets.h"
#include "vellox/geometry/LineSegment.h"
#include "vellox/geometry/Point.h"
#include "vellox/geometry/Polygon.h"
#include "vellox/geometry/RectEdge.h"
#include "vellox/geometry/Vector.h"

namespace plexa_core {

namespace {

// How one side of an edge fragment (the side toward smaller coordinates, or the other one) is
// narrowed from strip to strip.
enum class EdgeFragmentSideMode {
  // After each strip is cut: the strip reaches over the corner.
  wide,
  // Before each strip is cut: the corner is left to the neighbouring fragment.
  narrow,
  // Never: the edge beyond this side is excluded and the fragment takes over its region.
  open,
};

struct EdgeFragmentLayout {
  EdgeFragmentSideMode minSide;
  EdgeFragmentSideMode maxSide;

  bool hasOpenSide() const { return minSide == EdgeFragmentSideMode::open || maxSide == EdgeFragmentSideMode::open; }
};

enum class EdgeFragmentRectsInsetPhase { beforeRect, afterRect };

// The two enumerations name the same four edges in the same order.
vellox::RectEdge overlayRectEdge(plexa_model::GridRectEdge edge) {
  switch (edge) {
    case plexa_model::GridRectEdge::top: return vellox::RectEdge::top;
    case plexa_model::GridRectEdge::right: return vellox::RectEdge::right;
    case plexa_model::GridRectEdge::bottom: return vellox::RectEdge::bottom;
    case plexa_model::GridRectEdge::left: return vellox::RectEdge::left;
  }
  return vellox::RectEdge::top;
}

float sumOfFragmentMapSteps(const std::vector<float>& steps, float start = 0) {
  float sum = start;
  for (float step : steps) sum += step;
  return sum;
}

std::vector<float> fragmentDepthSteps(const ElementAttachmentOverlayFragmentMapDimensionPadding& padding) {
  std::vector<float> steps = padding.outerSteps;
  steps.insert(steps.end(), padding.innerSteps.begin(), padding.innerSteps.end());
  return steps;
}

struct FragmentMapFrameAndBounds {
  vellox::Rect frame;
  vellox::Rect bounds;
};

FragmentMapFrameAndBounds computeFragmentMapFrameAndBounds(const vellox::Rect& elementFrame,
                                                           const ElementAttachmentOverlayFragmentMapPadding& padding) {
  const float a = sumOfFragmentMapSteps(padding.horizontal.outerSteps);
  const float b = sumOfFragmentMapSteps(padding.vertical.outerSteps);
  const vellox::Rect frame = elementFrame.insetting(vellox::EdgeInsets::horizontalVertical(-a, -b));
  return {frame, vellox::Rect(frame.size)};
}

// The side step on the sides that the phase narrows: `narrow` sides before the strip, `wide`
// sides after it; an `open` side never.
vellox::EdgeInsets computeSideInsetsForEdgeFragment(vellox::RectEdge edge, float sideStep,
                                                    const EdgeFragmentLayout& layout,
                                                    EdgeFragmentRectsInsetPhase phase) {
  const EdgeFragmentSideMode narrowedMode =
      phase == EdgeFragmentRectsInsetPhase::beforeRect ? EdgeFragmentSideMode::narrow : EdgeFragmentSideMode::wide;
  const vellox::Orientation across = vellox::perpendicular(vellox::orientation(edge));
  std::array<float, 4> values{};  // top, right, bottom, left
  if (layout.minSide == narrowedMode)
    values[static_cast<std::size_t>(vellox::edgeWithOrientation(across, vellox::AxisDirection::down))] = sideStep;
  if (layout.maxSide == narrowedMode)
    values[static_cast<std::size_t>(vellox::edgeWithOrientation(across, vellox::AxisDirection::up))] = sideStep;
  return vellox::EdgeInsets(values[0], values[1], values[2], values[3]);
}

// The strips of one edge fragment in the map's bounds, outermost first: each as deep as the
// next depth step, narrowed on its sides by the side steps as the layout says. With an open
// side a last strip carries the fragment to the middle line of the bounds.
std::vector<vellox::Rect> computeAbsoluteRectsForEdgeFragment(vellox::RectEdge edge, const vellox::Rect& bounds,
                                                              const ElementAttachmentOverlayFragmentMapPadding& padding,
                                                              const EdgeFragmentLayout& layout) {
  const vellox::Orientation across = vellox::perpendicular(vellox::orientation(edge));
  const std::vector<float> depthSteps = fragmentDepthSteps(padding.dimensionPadding(across));
  const std::vector<float> sideSteps = fragmentDepthSteps(padding.dimensionPadding(vellox::orientation(edge)));
  std::vector<vellox::Rect> strips;
  strips.reserve(std::min(depthSteps.size(), sideSteps.size()) + 1);
  vellox::Rect r = bounds;
  for (std::size_t i = 0; i < depthSteps.size() && i < sideSteps.size(); ++i) {
    r = r.insetting(
        computeSideInsetsForEdgeFragment(edge, sideSteps[i], layout, EdgeFragmentRectsInsetPhase::beforeRect));
    strips.push_back(r.rectFromEdge(edge, depthSteps[i], vellox::RectEdgeDirection::inwards));
    r = r.insetting(
        computeSideInsetsForEdgeFragment(edge, sideSteps[i], layout, EdgeFragmentRectsInsetPhase::afterRect));
    r = r.insetting(vellox::EdgeInsets(depthSteps[i], across));
  }
  if (layout.hasOpenSide()) {
    const float rest = std::max(bounds.dimension(across) * 0.5f - padding.total(across), 0.0f);
    if (rest > 0) strips.push_back(r.rectFromEdge(edge, rest, vellox::RectEdgeDirection::inwards));
  }
  return strips;
}

// Down one side of the stack of strips from the outermost to the innermost, and back up the
// other side.
std::optional<vellox::Polygon> computeFragmentDebugOutlinePolygon(const std::vector<vellox::Rect>& rects,
                                                                  vellox::RectEdge fragmentEdge) {
  if (rects.empty()) return std::nullopt;
  std::vector<vellox::Point> first;
  std::vector<vellox::Point> second;
  first.reserve(2 * rects.size());
  second.reserve(2 * rects.size());
  for (const vellox::Rect& q : rects) {
    const vellox::LineSegment a = q.segmentForEdge(fragmentEdge, vellox::RotationDirection::clockwise);
    const vellox::LineSegment b =
        q.segmentForEdge(vellox::opposite(fragmentEdge), vellox::RotationDirection::clockwise);
    first.push_back(a.start);
    first.push_back(b.end);
    second.push_back(a.end);
    second.push_back(b.start);
  }
  first.insert(first.end(), second.rbegin(), second.rend());
  return vellox::Polygon(std::move(first));
}

std::vector<ElementAttachmentOverlayFragment> computeOverlayEdgeFragments(
    const std::vector<plexa_model::ElementAnchor>& anchors, std::optional<vellox::RectEdge> excludedEdge,
    const vellox::Rect& bounds, const ElementAttachmentOverlayFragmentMapPadding& padding,
    vellox::Orientation wideEdgeOrientation, bool computeDebugOutlinePaths) {
  std::vector<ElementAttachmentOverlayFragment> fragments;
  fragments.reserve(anchors.size());
  for (const plexa_model::ElementAnchor& anchor : anchors) {
    const vellox::RectEdge edge = overlayRectEdge(anchor.edge);
    const vellox::Orientation across = vellox::perpendicular(vellox::orientation(edge));
    const auto sideMode = [&](vellox::RectEdge side) {
      if (excludedEdge && *excludedEdge == side) return EdgeFragmentSideMode::open;
      return vellox::orientation(edge) == wideEdgeOrientation ? EdgeFragmentSideMode::wide
                                                              : EdgeFragmentSideMode::narrow;
    };
    const EdgeFragmentLayout layout{sideMode(vellox::edgeWithOrientation(across, vellox::AxisDirection::down)),
                                    sideMode(vellox::edgeWithOrientation(across, vellox::AxisDirection::up))};
    std::vector<vellox::Rect> rects = computeAbsoluteRectsForEdgeFragment(edge, bounds, padding, layout);
    const vellox::Rect frame = vellox::Rect::formingUnionOf(rects);
    const vellox::Vector toFrame(-frame.origin.x, -frame.origin.y);
    for (vellox::Rect& rect : rects) rect = rect.translated(toFrame);
    std::optional<vellox::Path> outline;
    if (computeDebugOutlinePaths) {
      if (std::optional<vellox::Polygon> polygon = computeFragmentDebugOutlinePolygon(rects, edge))
        outline = vellox::Path(*polygon);
    }
    fragments.push_back(
        {frame, std::move(rects), std::move(outline), plexa_model::ElementInteractiveAnchor::edge(anchor)});
  }
  return fragments;
}

ElementAttachmentOverlayFragment wholeRectOverlayFragment(const vellox::Rect& frame, bool computeDebugOutlinePath) {
  const vellox::Rect local(frame.size);
  std::optional<vellox::Path> outline;
  if (computeDebugOutlinePath) outline = vellox::Path(local);
  return {frame, {local}, std::move(outline), plexa_model::ElementInteractiveAnchor::center()};
}

}  // namespace

float ElementAttachmentOverlayFragmentMapPaddingStepDefinition::resolved(float forElementFrameSizeDimension) const {
  if (const Absolute* absolute = std::get_if<Absolute>(&case_)) return absolute->distance;
  return std::get<RelativeToSizeDimension>(case_).factor * forElementFrameSizeDimension;
}

ElementAttachmentOverlayFragmentMapDimensionPadding
ElementAttachmentOverlayFragmentMapPaddingDefinition::_resolveDimensionPadding(
    float forElementFrameSizeDimension) const {
  ElementAttachmentOverlayFragmentMapDimensionPadding result;
  result.outerSteps.reserve(outerSteps.size());
  result.innerSteps.reserve(innerSteps.size());
  for (const auto& step : outerSteps) result.outerSteps.push_back(step.resolved(forElementFrameSizeDimension));
  for (const auto& step : innerSteps) result.innerSteps.push_back(step.resolved(forElementFrameSizeDimension));
  return result;
}

float ElementAttachmentOverlayFragmentMapPadding::total(vellox::Orientation forOrientation) const {
  const ElementAttachmentOverlayFragmentMapDimensionPadding& padding = dimensionPadding(forOrientation);
  return sumOfFragmentMapSteps(padding.innerSteps, sumOfFragmentMapSteps(padding.outerSteps));
}

std::string ElementAttachmentOverlayFragment::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponentTypeIdentifierFor(*this)
      .addBodyComponent("frame", frame)
      .addBodyComponent("rects", rects)
      .addBodyComponent("debugOutlinePath", debugOutlinePath)
      .addBodyComponent("interactiveAnchor", interactiveAnchor)
      .build();
}

ElementAttachmentOverlayFragmentMap ElementAttachmentOverlayFragmentMap::compute(
    const ElementAttachmentOverlayAnchorsMap& anchorsMap, const vellox::Rect& elementFrame,
    const ElementAttachmentOverlayFragmentMapPaddingDefinition& paddingDefinition,
    vellox::Orientation wideEdgeOrientation, bool computeDebugOutlinePaths) {
  const ElementAttachmentOverlayFragmentMapPadding padding{
      paddingDefinition._resolveDimensionPadding(elementFrame.width()),
      paddingDefinition._resolveDimensionPadding(elementFrame.height())};
  const FragmentMapFrameAndBounds frameAndBounds = computeFragmentMapFrameAndBounds(elementFrame, padding);
  const vellox::Rect& bounds = frameAndBounds.bounds;

  std::vector<ElementAttachmentOverlayFragment> fragments;
  if (anchorsMap.is<ElementAttachmentOverlayAnchorsMap::Center>()) {
    fragments.push_back(wholeRectOverlayFragment(bounds, computeDebugOutlinePaths));
  } else if (const auto* edgeMiddlePoints = anchorsMap.getIf<ElementAttachmentOverlayAnchorsMap::EdgeMiddlePoints>()) {
    fragments = computeOverlayEdgeFragments(anchorsMap.anchors(), overlayRectEdge(edgeMiddlePoints->excludedEdge),
                                            bounds, padding, wideEdgeOrientation, computeDebugOutlinePaths);
  } else {
    const vellox::Rect center = bounds.insetting(vellox::EdgeInsets::horizontalVertical(
        padding.total(vellox::Orientation::horizontal), padding.total(vellox::Orientation::vertical)));
    std::vector<ElementAttachmentOverlayFragment> edges = computeOverlayEdgeFragments(
        anchorsMap.anchors(), std::nullopt, bounds, padding, wideEdgeOrientation, computeDebugOutlinePaths);
    fragments.reserve(edges.size() + 1);
    fragments.push_back(wholeRectOverlayFragment(center, computeDebugOutlinePaths));
    std::move(edges.begin(), edges.end(), std::back_inserter(fragments));
  }
  return {frameAndBounds.frame, std::move(fragments)};
}

std::string ElementAttachmentOverlayFragmentMap::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponentTypeIdentifierFor(*this)
      .addBodyComponent("frame", frame)
      .addBodyComponent("fragments", fragments)
      .build();
}

}  // namespace plexa_core
