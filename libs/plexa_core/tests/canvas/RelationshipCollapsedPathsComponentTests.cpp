#include "plexa_core/canvas/RelationshipCollapsedPathsComponent.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "plexa_core/canvas/ThemeColorConversion.h"
#include "RelationshipCanvasGeometryTestSupport.h"
#include "vellox/scene/Component.h"
#include "vellox/scene/CompositeComponent.h"
#include "vellox/scene/PrimitiveComponent.h"

namespace plexa_core {
// Named, not anonymous: the helpers of each test file stay apart in a unity build.
namespace relationship_collapsed_paths_tests {

using namespace relationship_geometry_test;
using plexa_model::RouteCollapsedPath;

RouteCollapsedPath collapsed(const std::vector<GridPoint>& points, bool closed, bool connected) {
  return {closed ? plexa_model::GridRectilinearPath::closedWithPoints(points)
                 : plexa_model::GridRectilinearPath::openWithPoints(points),
          connected};
}

TEST(RelationshipCollapsedPaths, AnOpenPieceIsALineWithRingsAtItsEnds) {
  const auto absolute =
      RelationshipCollapsedPathComponentLayout::computeFor(collapsed({{0, 0}, {2, 0}}, false, false), scaleContextAtZoom(1));
  EXPECT_EQ(absolute.frame(), vellox::Rect(-3, -3, 42, 6));
  const RelationshipCollapsedPathComponentLayout& layout = absolute.relativeLayout();
  EXPECT_EQ(layout.strokeWidth(), 2);
  EXPECT_EQ(layout.path(), vellox::Path::polylineForPoints(std::vector<vellox::Point>{{3, 3}, {39, 3}}, false));
  ASSERT_EQ(layout.ringLayouts().size(), 2u);
  EXPECT_EQ(layout.ringLayouts()[0].frame(), vellox::Rect(0, 0, 6, 6));
  EXPECT_EQ(layout.ringLayouts()[1].frame(), vellox::Rect(36, 0, 6, 6));
  EXPECT_EQ(layout.ringLayouts()[1].relativeLayout().strokeWidth(), 2);
}

TEST(RelationshipCollapsedPaths, RingsMarkOnlyTheOuterPointsOfUnconnectedPieces) {
  struct Case {
    std::string name;
    RouteCollapsedPath path;
    float zoom;
    vellox::Rect frame;
    std::vector<vellox::Rect> ringFrames;
  };
  const std::vector<GridPoint> square{{0, 0}, {2, 0}, {2, 2}, {0, 2}};
  const std::vector<Case> cases{
      // Rings 3 lines across at the first point only.
      {"closed", collapsed(square, true, false), 1, vellox::Rect(-3, -3, 40, 40), {vellox::Rect(0, 0, 6, 6)}},
      {"connected", collapsed({{0, 0}, {2, 0}}, false, true), 1, vellox::Rect(-1, -1, 38, 2), {}},
      {"open at zoom 0.5", collapsed({{0, 0}, {0, 2}}, false, false), 0.5f, vellox::Rect(-1.5f, -1.5f, 3, 21),
       {vellox::Rect(0, 0, 3, 3), vellox::Rect(0, 18, 3, 3)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto absolute = RelationshipCollapsedPathComponentLayout::computeFor(c.path, scaleContextAtZoom(c.zoom));
    EXPECT_EQ(absolute.frame(), c.frame);
    std::vector<vellox::Rect> rings;
    for (const auto& ring : absolute.relativeLayout().ringLayouts()) rings.push_back(ring.frame());
    EXPECT_EQ(rings, c.ringFrames);
  }
}

TEST(RelationshipCollapsedPaths, PiecesKeepTheirOrderAndPiecesWithoutPointsAreSkipped) {
  const RouteCollapsedPath first = collapsed({{4, 4}, {4, 6}}, false, true);
  const RouteCollapsedPath second = collapsed({{0, 0}, {2, 0}}, false, false);
  const auto layout = RelationshipCollapsedPathsComponentLayout::computeFor(
      std::vector<RouteCollapsedPath>{first, RouteCollapsedPath{}, second}, scaleContextAtZoom(1));
  ASSERT_TRUE(layout.has_value());
  // The second piece's rings reach 3 beyond its line; the first runs down to (72, 108) + 1.
  EXPECT_EQ(layout->frame(), vellox::Rect(-3, -3, 76, 112));
  ASSERT_EQ(layout->relativeLayout().pathLayouts().size(), 2u);
  EXPECT_EQ(layout->relativeLayout().pathLayouts()[0].frame(), vellox::Rect(74, 74, 2, 38));
  EXPECT_EQ(layout->relativeLayout().pathLayouts()[1].frame(), vellox::Rect(0, 0, 42, 6));

  EXPECT_FALSE(RelationshipCollapsedPathsComponentLayout::computeFor(std::vector<RouteCollapsedPath>{RouteCollapsedPath{}},
                                                                     scaleContextAtZoom(1))
                   .has_value());
  EXPECT_FALSE(
      RelationshipCollapsedPathsComponentLayout::computeFor(std::vector<RouteCollapsedPath>{}, scaleContextAtZoom(1))
          .has_value());
}

TEST(RelationshipCollapsedPaths, TheLineIsDrawnInTheThemeColoursWithRingsOverIt) {
  const plexa_model::RelationshipThemeValues theme = distinctRelationshipThemeValues();
  const auto layout = RelationshipCollapsedPathsComponentLayout::computeFor(
      std::vector<RouteCollapsedPath>{collapsed({{0, 0}, {2, 0}}, false, false)}, scaleContextAtZoom(1));
  ASSERT_TRUE(layout.has_value());
  const RelationshipCollapsedPathsComponent component(layout->relativeLayout(), theme);
  const auto& paths = component.component().builtinComponent().as<vellox::CompositeComponent>().childComponents();
  ASSERT_EQ(paths.size(), 1u);
  const auto& piece = paths[0].component().customComponent().component().builtinComponent().as<vellox::CompositeComponent>();
  ASSERT_EQ(piece.childComponents().size(), 2u);

  const auto& line =
      piece.childComponents()[0].component().builtinComponent().as<vellox::PrimitiveComponent>().as<vellox::PathComponent>();
  EXPECT_FALSE(line.fillStyle().has_value());
  ASSERT_TRUE(line.strokeStyle().has_value());
  EXPECT_EQ(line.strokeStyle()->color(), theme_color::velloxColor(theme.relationshipCollapsedPathColor));
  EXPECT_EQ(line.strokeStyle()->lineWidth(), 2);
  EXPECT_EQ(line.strokeStyle()->lineCap(), vellox::LineCap::round);
  EXPECT_EQ(line.strokeStyle()->lineJoin(), vellox::LineJoin::round());
  EXPECT_FALSE(line.strokeStyle()->dashPattern().has_value());

  const auto& rings = piece.childComponents()[1].component().builtinComponent().as<vellox::CompositeComponent>();
  ASSERT_EQ(rings.childComponents().size(), 2u);
  const auto& ring = rings.childComponents()[1]
                         .component()
                         .customComponent()
                         .component()
                         .builtinComponent()
                         .as<vellox::PrimitiveComponent>()
                         .as<vellox::ShapeComponent>();
  EXPECT_EQ(ring.fillStyle(),
            vellox::FillStyle(theme_color::velloxColor(theme.relationshipCollapsedPathRingFillColor), vellox::defaultFillRule));
  ASSERT_TRUE(ring.strokeStyle().has_value());
  EXPECT_EQ(ring.strokeStyle()->color(), theme_color::velloxColor(theme.regularColor));
  EXPECT_EQ(ring.strokeStyle()->lineWidth(), 2);
  EXPECT_EQ(ring.shape().boundingRect(), vellox::Rect(0, 0, 6, 6));
}

}  // namespace relationship_collapsed_paths_tests
}  // namespace plexa_core
