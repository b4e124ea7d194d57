#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ElementAttachmentOverlayTestSupport.h"
#include "plexa_core/canvas/CanvasScaleContext.h"
#include "plexa_core/canvas/ElementAttachmentOverlayFragmentMap.h"
#include "plexa_core/canvas/ElementAttachmentOverlayFragmentMapComponent.h"
#include "vellox/geometry/Path.h"

namespace plexa_core {
namespace {

using AnchorsMap = ElementAttachmentOverlayAnchorsMap;
using FragmentMapLayout = ElementAttachmentOverlayFragmentMapComponentLayout;
using plexa_model::ElementAnchor;
using plexa_model::ElementInteractiveAnchor;
using plexa_model::GridRectEdge;

ElementInteractiveAnchor fragmentEdge(GridRectEdge edge) { return ElementInteractiveAnchor::edge(ElementAnchor(edge)); }

// The 10 × 5 element of the examples at the origin, zoom 1, grid spacing 18: E = (0, 0, 180, 90).
vellox::AbsoluteLayout<FragmentMapLayout> exampleFragmentMap(const AnchorsMap& map, bool outlines = false) {
  return FragmentMapLayout::computeFor<>(map, attachmentOverlayGeometry(0, 0, 10, 5), outlines,
                                         CanvasScaleContext::forExport(1));
}

const ElementAttachmentOverlayFragmentComponentLayout& overlayFragmentOf(
    const vellox::AbsoluteLayout<FragmentMapLayout>& map, const ElementInteractiveAnchor& anchor,
    vellox::Rect* frame = nullptr) {
  const auto* fragment = map.relativeLayout().fragmentLayout(anchor);
  if (fragment == nullptr) throw std::logic_error("no fragment for " + anchor.debugDescription());
  if (frame != nullptr) *frame = fragment->frame();
  return fragment->relativeLayout();
}

void expectFragmentRects(const std::vector<vellox::Rect>& actual, const std::vector<vellox::Rect>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("rect " + std::to_string(i));
    expectAttachmentOverlayRectNear(actual[i], expected[i]);
  }
}

// The rectangle mirrored across the vertical or horizontal middle line of a frame of that size.
vellox::Rect mirroredFragmentRect(const vellox::Rect& r, const vellox::Size& in, bool acrossVerticalLine) {
  if (acrossVerticalLine) return {in.width - r.maxX(), r.y(), r.width(), r.height()};
  return {r.x(), in.height - r.maxY(), r.width(), r.height()};
}

TEST(ElementAttachmentOverlayFragmentMap, AllAnchorsCutTheCentreAndFourSteppedEdgeFragments) {
  const auto map = exampleFragmentMap(AnchorsMap::edgeMiddlePointsAndCenter());
  expectAttachmentOverlayRectNear(map.frame(), {-10.8f, -10.8f, 201.6f, 111.6f});

  std::vector<ElementInteractiveAnchor> order;
  for (const auto& entry : map.relativeLayout().fragmentLayouts()) order.push_back(entry.interactiveAnchor);
  EXPECT_EQ(order, AnchorsMap::edgeMiddlePointsAndCenter().interactiveAnchors());

  vellox::Rect frame;
  const auto& center = overlayFragmentOf(map, ElementInteractiveAnchor::center(), &frame);
  expectAttachmentOverlayRectNear(frame, {55.8f, 33.3f, 90, 45});
  expectFragmentRects(center.hitAreaRects(), {{0, 0, 90, 45}});

  const std::vector<vellox::Rect> topRects{{0, 0, 180, 10.8f}, {22.5f, 10.8f, 135, 11.25f}, {45, 22.05f, 90, 11.25f}};
  const auto& top = overlayFragmentOf(map, fragmentEdge(GridRectEdge::top), &frame);
  expectAttachmentOverlayRectNear(frame, {10.8f, 0, 180, 33.3f});
  expectFragmentRects(top.hitAreaRects(), topRects);

  const std::vector<vellox::Rect> leftRects{
      {0, 0, 10.8f, 111.6f}, {10.8f, 10.8f, 22.5f, 90}, {33.3f, 22.05f, 22.5f, 67.5f}};
  const auto& left = overlayFragmentOf(map, fragmentEdge(GridRectEdge::left), &frame);
  expectAttachmentOverlayRectNear(frame, {0, 0, 55.8f, 111.6f});
  expectFragmentRects(left.hitAreaRects(), leftRects);

  // Bottom and right are the mirror images, outermost strip first.
  const vellox::Size bounds(201.6f, 111.6f);
  const auto& bottom = overlayFragmentOf(map, fragmentEdge(GridRectEdge::bottom), &frame);
  expectAttachmentOverlayRectNear(frame, {10.8f, 78.3f, 180, 33.3f});
  std::vector<vellox::Rect> mirrored;
  for (const vellox::Rect& r : topRects) mirrored.push_back(mirroredFragmentRect(r, frame.size, false));
  expectFragmentRects(bottom.hitAreaRects(), mirrored);
  const auto& right = overlayFragmentOf(map, fragmentEdge(GridRectEdge::right), &frame);
  expectAttachmentOverlayRectNear(frame, mirroredFragmentRect({0, 0, 55.8f, 111.6f}, bounds, true));
  mirrored.clear();
  for (const vellox::Rect& r : leftRects) mirrored.push_back(mirroredFragmentRect(r, frame.size, true));
  expectFragmentRects(right.hitAreaRects(), mirrored);
}

TEST(ElementAttachmentOverlayFragmentMap, AnExcludedEdgeIsTakenOverByItsNeighboursUpToTheMiddleLine) {
  const auto map = exampleFragmentMap(AnchorsMap::edgeMiddlePoints(GridRectEdge::bottom));
  ASSERT_EQ(map.relativeLayout().fragmentLayouts().size(), 3u);
  EXPECT_EQ(map.relativeLayout().fragmentLayout(fragmentEdge(GridRectEdge::bottom)), nullptr);
  EXPECT_EQ(map.relativeLayout().fragmentLayout(ElementInteractiveAnchor::center()), nullptr);

  vellox::Rect frame;
  const auto& top = overlayFragmentOf(map, fragmentEdge(GridRectEdge::top), &frame);
  expectAttachmentOverlayRectNear(frame, {10.8f, 0, 180, 33.3f});
  EXPECT_EQ(top.hitAreaRects().size(), 3u);

  vellox::Rect leftFrame;
  const auto& left = overlayFragmentOf(map, fragmentEdge(GridRectEdge::left), &leftFrame);
  expectAttachmentOverlayRectNear(leftFrame, {0, 0, 100.8f, 111.6f});
  expectFragmentRects(left.hitAreaRects(), {{0, 0, 10.8f, 111.6f},
                                            {10.8f, 10.8f, 22.5f, 100.8f},
                                            {33.3f, 22.05f, 22.5f, 89.55f},
                                            {55.8f, 33.3f, 45, 78.3f}});
  vellox::Rect rightFrame;
  const auto& right = overlayFragmentOf(map, fragmentEdge(GridRectEdge::right), &rightFrame);
  expectAttachmentOverlayRectNear(rightFrame, {100.8f, 0, 100.8f, 111.6f});
  ASSERT_EQ(right.hitAreaRects().size(), 4u);
  // The innermost strips meet at the middle of the bounds.
  EXPECT_NEAR(leftFrame.x() + left.hitAreaRects()[3].maxX(), 100.8f, attachmentOverlayTolerance);
  EXPECT_NEAR(rightFrame.x() + right.hitAreaRects()[3].minX(), 100.8f, attachmentOverlayTolerance);
}

TEST(ElementAttachmentOverlayFragmentMap, TheCentreAloneIsOneFragmentOverTheWholeMap) {
  const auto map = exampleFragmentMap(AnchorsMap::center(), true);
  ASSERT_EQ(map.relativeLayout().fragmentLayouts().size(), 1u);
  vellox::Rect frame;
  const auto& center = overlayFragmentOf(map, ElementInteractiveAnchor::center(), &frame);
  expectAttachmentOverlayRectNear(frame, {0, 0, 201.6f, 111.6f});
  expectFragmentRects(center.hitAreaRects(), {{0, 0, 201.6f, 111.6f}});
  EXPECT_EQ(center.debugOutlinePath(), vellox::Path(vellox::Rect(frame.size)));
}

TEST(ElementAttachmentOverlayFragmentMap, DebugOutlinesWalkDownOneSideOfTheStripsAndBackUpTheOther) {
  const auto plain = exampleFragmentMap(AnchorsMap::edgeMiddlePointsAndCenter(), false);
  for (const auto& entry : plain.relativeLayout().fragmentLayouts())
    EXPECT_FALSE(entry.layout.relativeLayout().debugOutlinePath().has_value())
        << entry.interactiveAnchor.debugDescription();

  const auto outlined = exampleFragmentMap(AnchorsMap::edgeMiddlePointsAndCenter(), true);
  const std::optional<vellox::Path>& path =
      overlayFragmentOf(outlined, fragmentEdge(GridRectEdge::top)).debugOutlinePath();
  ASSERT_TRUE(path.has_value());
  const std::vector<vellox::Point> expected{{0, 0},           {0, 10.8f},      {22.5f, 10.8f}, {22.5f, 22.05f},
                                            {45, 22.05f},     {45, 33.3f},     {135, 33.3f},   {135, 22.05f},
                                            {157.5f, 22.05f}, {157.5f, 10.8f}, {180, 10.8f},   {180, 0}};
  const auto& sections = path->sections();
  ASSERT_EQ(sections.size(), expected.size() + 1);
  ASSERT_TRUE(sections.front().is<vellox::PathSection::MoveCase>());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("point " + std::to_string(i));
    const vellox::Point& point = i == 0 ? sections[i].as<vellox::PathSection::MoveCase>().to
                                        : sections[i].as<vellox::PathSection::LineCase>().to;
    expectAttachmentOverlayPointNear(point, expected[i]);
  }
  EXPECT_TRUE(sections.back().is<vellox::PathSection::CloseSubpathCase>());
  // The hit areas do not depend on the outlines.
  for (const auto& entry : outlined.relativeLayout().fragmentLayouts()) {
    const auto* other = plain.relativeLayout().fragmentLayout(entry.interactiveAnchor);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(entry.layout.relativeLayout().hitAreaRects(), other->relativeLayout().hitAreaRects());
    EXPECT_EQ(entry.layout.frame(), other->frame());
  }
}

TEST(ElementAttachmentOverlayFragmentMap, PaddingTotalsSumTheOuterThenTheInnerSteps) {
  const ElementAttachmentOverlayFragmentMapPaddingDefinition definition{
      {ElementAttachmentOverlayFragmentMapPaddingStepDefinition::absolute(10.8f)},
      {ElementAttachmentOverlayFragmentMapPaddingStepDefinition::relativeToSizeDimension(0.125f),
       ElementAttachmentOverlayFragmentMapPaddingStepDefinition::relativeToSizeDimension(0.125f)}};
  const ElementAttachmentOverlayFragmentMapPadding padding{definition._resolveDimensionPadding(180),
                                                           definition._resolveDimensionPadding(90)};
  EXPECT_EQ(padding.horizontal.outerSteps, std::vector<float>{10.8f});
  EXPECT_EQ(padding.horizontal.innerSteps, (std::vector<float>{22.5f, 22.5f}));
  EXPECT_EQ(padding.vertical.innerSteps, (std::vector<float>{11.25f, 11.25f}));
  EXPECT_NEAR(padding.total(vellox::Orientation::horizontal), 55.8f, attachmentOverlayTolerance);
  EXPECT_NEAR(padding.total(vellox::Orientation::vertical), 33.3f, attachmentOverlayTolerance);

  // The margin is 0.6 of a cell at the dimension factor.
  const auto zoomed = FragmentMapLayout::computeFor<>(AnchorsMap::center(), attachmentOverlayGeometry(1, 1, 10, 5),
                                                      false, CanvasScaleContext::forExport(2));
  expectAttachmentOverlayRectNear(zoomed.frame(), {36 - 21.6f, 36 - 21.6f, 360 + 43.2f, 180 + 43.2f});
}

struct FragmentCoverageFrame {
  std::string name;
  plexa_model::ElementGeometry geometry;
  // Whether the left and right fragments (rather than top and bottom) take the corners.
  bool sidesTakeCorners;
};

// Every rectangle of every fragment in the map's own coordinates, with its fragment's index.
struct PlacedFragmentRect {
  vellox::Rect rect;
  std::size_t fragment;
};

std::vector<PlacedFragmentRect> placedFragmentRects(const FragmentMapLayout& map) {
  std::vector<PlacedFragmentRect> placed;
  for (std::size_t i = 0; i < map.fragmentLayouts().size(); ++i) {
    const auto& layout = map.fragmentLayouts()[i].layout;
    for (const vellox::Rect& rect : layout.relativeLayout().hitAreaRects())
      placed.push_back({rect.translated(vellox::Vector(layout.position().x, layout.position().y)), i});
  }
  return placed;
}

TEST(ElementAttachmentOverlayFragmentMap, FragmentsCoverTheMapWithoutGapsOrOverlaps) {
  const std::vector<FragmentCoverageFrame> frames{
      {"wide", attachmentOverlayGeometry(0, 0, 10, 5), true},
      {"tall", attachmentOverlayGeometry(2, -3, 3, 7), false},
      {"square", attachmentOverlayGeometry(1, 1, 4, 4), true},
  };
  const std::vector<AnchorsMap> maps{AnchorsMap::edgeMiddlePointsAndCenter(),
                                     AnchorsMap::center(),
                                     AnchorsMap::edgeMiddlePoints(GridRectEdge::top),
                                     AnchorsMap::edgeMiddlePoints(GridRectEdge::right),
                                     AnchorsMap::edgeMiddlePoints(GridRectEdge::bottom),
                                     AnchorsMap::edgeMiddlePoints(GridRectEdge::left)};
  for (const FragmentCoverageFrame& frame : frames) {
    for (const AnchorsMap& anchorsMap : maps) {
      SCOPED_TRACE(frame.name + " " + anchorsMap.debugDescription());
      const auto map =
          FragmentMapLayout::computeFor<>(anchorsMap, frame.geometry, false, CanvasScaleContext::forExport(1));
      const vellox::Size bounds = map.size();
      EXPECT_EQ(map.relativeLayout().fragmentLayouts().size(), anchorsMap.interactiveAnchors().size());
      const std::vector<PlacedFragmentRect> placed = placedFragmentRects(map.relativeLayout());

      double area = 0;
      for (std::size_t i = 0; i < placed.size(); ++i) {
        const vellox::Rect& a = placed[i].rect;
        area += double(a.width()) * a.height();
        EXPECT_GE(a.minX(), -attachmentOverlayTolerance);
        EXPECT_GE(a.minY(), -attachmentOverlayTolerance);
        EXPECT_LE(a.maxX(), bounds.width + attachmentOverlayTolerance);
        EXPECT_LE(a.maxY(), bounds.height + attachmentOverlayTolerance);
        for (std::size_t j = i + 1; j < placed.size(); ++j) {
          const vellox::Rect& b = placed[j].rect;
          const float overlapX = std::min(a.maxX(), b.maxX()) - std::max(a.minX(), b.minX());
          const float overlapY = std::min(a.maxY(), b.maxY()) - std::max(a.minY(), b.minY());
          EXPECT_FALSE(overlapX > attachmentOverlayTolerance && overlapY > attachmentOverlayTolerance)
              << a.debugDescription() << " overlaps " << b.debugDescription();
        }
      }
      EXPECT_NEAR(area, double(bounds.width) * bounds.height, 0.05);

      // Points off every boundary line lie in exactly one fragment.
      for (int ix = 0; ix < 41; ++ix) {
        for (int iy = 0; iy < 29; ++iy) {
          const vellox::Point p((ix + 0.37f) / 41 * bounds.width, (iy + 0.61f) / 29 * bounds.height);
          int hits = 0;
          bool nearBoundary = false;
          for (const PlacedFragmentRect& r : placed) {
            const float dx = std::min(std::abs(p.x - r.rect.minX()), std::abs(p.x - r.rect.maxX()));
            const float dy = std::min(std::abs(p.y - r.rect.minY()), std::abs(p.y - r.rect.maxY()));
            if (dx < attachmentOverlayTolerance || dy < attachmentOverlayTolerance) nearBoundary = true;
            if (r.rect.contains(p)) ++hits;
          }
          if (!nearBoundary) {
            EXPECT_EQ(hits, 1) << p.debugDescription();
          }
        }
      }

      // Who takes the top-left corner of the margin.
      if (anchorsMap.is<AnchorsMap::EdgeMiddlePointsAndCenter>()) {
        const vellox::Point corner(1, 1);
        const auto owner = std::find_if(placed.begin(), placed.end(),
                                        [&](const PlacedFragmentRect& r) { return r.rect.contains(corner); });
        ASSERT_NE(owner, placed.end());
        EXPECT_EQ(map.relativeLayout().fragmentLayouts()[owner->fragment].interactiveAnchor,
                  fragmentEdge(frame.sidesTakeCorners ? GridRectEdge::left : GridRectEdge::top));
      }
    }
  }
}

}  // namespace
}  // namespace plexa_core
