#include "plexa_core/canvas/RelationshipCanvasGeometryComputation.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "RelationshipCanvasGeometryTestSupport.h"
#include "vellox/geometry/Polyline.h"

namespace plexa_core {
// Named, not anonymous: the helpers of each test file stay apart in a unity build.
namespace relationship_canvas_geometry_computation_tests {

using namespace relationship_geometry_test;
using plexa_model::RelationshipEnd;
using plexa_model::RelationshipHeadKind;
using plexa_model::RelationshipLineStyle;
using vellox::Point;

// The element on the left of a straight route at y = 2 and the one on its right.
const GridRect leftElementFrame(0, 0, 5, 4);
const GridRect rightElementFrame(9, 0, 5, 4);

// Five units from the left element's right edge to the right element's left edge.
Route straightRoute() { return relationshipRouteThrough({{5, 2}, {9, 2}}); }

RelationshipCanvasGeometryComputation computationAtZoom(float zoomFactor) {
  return RelationshipCanvasGeometryComputation(scaleContextAtZoom(zoomFactor));
}

// ---- Dash patterns -------------------------------------------------------------------------

TEST(RelationshipCanvasGeometryComputation, DashPatternsStartAtTheGridSourcePointAndScaleWithTheZoom) {
  const Route route = straightRoute();
  const auto source = attachedAtEdge(leftElementFrame, GridRectEdge::right);
  const auto target = attachedAtEdge(rightElementFrame, GridRectEdge::left);
  struct Case {
    RelationshipLineStyle style;
    float zoom;
    RelationshipHeadKind sourceHead;
    std::optional<vellox::LineDashPattern> expected;
  };
  const std::vector<Case> cases = {
      {RelationshipLineStyle::solid, 1, RelationshipHeadKind::arrowOpen, std::nullopt},
      // Phase: the source head delta 6 plus the source allowance.
      {RelationshipLineStyle::dashed, 1, RelationshipHeadKind::none,
       vellox::LineDashPattern({1.96875f, 5.0625f, 1.96875f, 0}, 6)},
      {RelationshipLineStyle::dashed, 1, RelationshipHeadKind::arrowOpen,
       vellox::LineDashPattern({1.96875f, 5.0625f, 1.96875f, 0}, 7)},
      {RelationshipLineStyle::dotted, 1, RelationshipHeadKind::flippedArrow,
       vellox::LineDashPattern({0.28125f, 3.9375f, 0.28125f, 0}, 12)},
      {RelationshipLineStyle::dashed, 2, RelationshipHeadKind::arrowOpen,
       vellox::LineDashPattern({3.9375f, 10.125f, 3.9375f, 0}, 14)},
      {RelationshipLineStyle::dotted, 2, RelationshipHeadKind::halfArrow,
       vellox::LineDashPattern({0.5625f, 7.875f, 0.5625f, 0}, 13)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(plexa_model::toString(c.style)) + " at zoom " + std::to_string(c.zoom) + " with " +
                 std::string(plexa_model::toString(c.sourceHead)));
    EXPECT_EQ(computationAtZoom(c.zoom).computeCanvasPathDashPattern(c.style, c.sourceHead, route, source, target),
              c.expected);
  }
}

TEST(RelationshipCanvasGeometryComputation, AOneUnitRouteIsDrawnSolidWhenItsEndsLeaveNoRoomForADash) {
  const Route oneUnit = relationshipRouteThrough({{5, 2}, {6, 2}});
  const Route twoUnits = relationshipRouteThrough({{5, 2}, {7, 2}});
  const auto attachedSource = attachedAtEdge(leftElementFrame, GridRectEdge::right);
  const auto attachedTarget = attachedAtEdge(GridRect(6, 0, 5, 4), GridRectEdge::left);
  const auto toCenter = RelationshipEndInteractiveAttachmentDescriptor::extendedToCenter();
  struct Case {
    std::string name;
    const Route* route;
    RelationshipLineStyle style;
    RelationshipHeadKind headKind;
    RelationshipEndInteractiveAttachmentDescriptor source;
    RelationshipEndInteractiveAttachmentDescriptor target;
    std::optional<float> expectedPhase;  // none: drawn solid
  };
  const std::vector<Case> cases = {
      // 5 + 1 at each end reaches 6.
      {"dashed arrows attached", &oneUnit, RelationshipLineStyle::dashed, RelationshipHeadKind::arrowOpen,
       attachedSource, attachedTarget, std::nullopt},
      {"dashed without heads into centres", &oneUnit, RelationshipLineStyle::dashed, RelationshipHeadKind::none,
       toCenter, toCenter, 0},
      // 5 at each end reaches the dotted threshold of 10 exactly.
      {"dotted without heads attached", &oneUnit, RelationshipLineStyle::dotted, RelationshipHeadKind::none,
       attachedSource, attachedTarget, std::nullopt},
      {"dotted without heads, target into centre", &oneUnit, RelationshipLineStyle::dotted,
       RelationshipHeadKind::none, attachedSource, toCenter, 5},
      {"dotted arrows two units long", &twoUnits, RelationshipLineStyle::dotted, RelationshipHeadKind::arrowOpen,
       attachedSource, attachedTarget, 7},
  };
  const auto computation = computationAtZoom(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto pattern = computation.computeCanvasPathDashPattern(c.style, c.headKind, *c.route, c.source, c.target);
    ASSERT_EQ(pattern.has_value(), c.expectedPhase.has_value());
    if (pattern) {
      EXPECT_EQ(pattern->phase(), *c.expectedPhase);
    }
  }
}

// The source head kind stands for both ends, so a one-unit dashed line with a flipped arrow
// at its target only keeps its dashes when the source has no head.
TEST(RelationshipCanvasGeometryComputation, OneUnitDashSuppressionReadsOnlyTheSourceHeadKind) {
  const Route oneUnit = relationshipRouteThrough({{5, 2}, {6, 2}});
  const auto toCenter = RelationshipEndInteractiveAttachmentDescriptor::extendedToCenter();
  const auto computation = computationAtZoom(1);
  EXPECT_EQ(computation.computeCanvasPathDashPattern(RelationshipLineStyle::dashed, RelationshipHeadKind::none,
                                                     oneUnit, toCenter, toCenter),
            vellox::LineDashPattern({1.96875f, 5.0625f, 1.96875f, 0}, 0));
  EXPECT_EQ(computation.computeCanvasPathDashPattern(RelationshipLineStyle::dashed, RelationshipHeadKind::flippedArrow,
                                                     oneUnit, toCenter, toCenter),
            std::nullopt);
}

// ---- Head deltas ----------------------------------------------------------------------------

TEST(RelationshipCanvasGeometryComputation, HeadDeltaDependsOnHowTheEndMeetsItsElement) {
  using plexa_model::GridScalar;
  struct Case {
    std::string name;
    RelationshipEndInteractiveAttachmentDescriptor descriptor;
    std::int64_t routeLength;
    float expected;
  };
  const GridRect wideFrame(0, 0, 8, 5);
  const GridRect narrowFrame(0, 0, 4, 5);
  const std::vector<Case> cases = {
      {"edge", attachedAtEdge(wideFrame, GridRectEdge::top), 3, 6},
      {"edge, one unit", attachedAtEdge(wideFrame, GridRectEdge::top), 1, 5},
      {"centre", attachedAtCenter(wideFrame), 3, 6},
      {"detached", RelationshipEndInteractiveAttachmentDescriptor::detached(), 3, 6},
      {"detached, one unit", RelationshipEndInteractiveAttachmentDescriptor::detached(), 1, 5},
      {"into the centre", RelationshipEndInteractiveAttachmentDescriptor::extendedToCenter(), 3, 0},
      {"large parallelogram side", attachedAtEdge(wideFrame, GridRectEdge::right, ElementShape::parallelogram), 3, 0},
      {"small parallelogram side", attachedAtEdge(narrowFrame, GridRectEdge::left, ElementShape::parallelogram), 3, 3},
      {"small parallelogram side, one unit",
       attachedAtEdge(narrowFrame, GridRectEdge::left, ElementShape::parallelogram), 1, 3},
      {"parallelogram top", attachedAtEdge(narrowFrame, GridRectEdge::top, ElementShape::parallelogram), 3, 6},
  };
  for (float zoom : {1.0f, 2.0f}) {
    const auto computation = computationAtZoom(zoom);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name + " at zoom " + std::to_string(zoom));
      EXPECT_EQ(computation.computeCanvasHeadDelta(c.descriptor, GridScalar(c.routeLength)), c.expected * zoom);
    }
  }
}

// ---- Route line and head point --------------------------------------------------------------

TEST(RelationshipCanvasGeometryComputation, AnArrowTipLiesAtTheHeadDeltaAndTheLineHalfALineWidthBehindIt) {
  const Route route = straightRoute();  // target grid point (9, 2): canvas (162, 36)
  const auto source = attachedAtEdge(leftElementFrame, GridRectEdge::right);
  struct Case {
    std::string name;
    RelationshipEndInteractiveAttachmentDescriptor target;
    float tipX;
    float lineEndX;
  };
  const std::vector<Case> cases = {
      {"attached at an edge", attachedAtEdge(rightElementFrame, GridRectEdge::left), 156, 155},
      {"into the centre", RelationshipEndInteractiveAttachmentDescriptor::extendedToCenter(), 162, 161},
  };
  const auto computation = computationAtZoom(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const vellox::Path line =
        computation.computeCanvasPath(route, RelationshipHeadKind::none, RelationshipHeadKind::arrowOpen, source, c.target);
    // The source has no head: the line starts at the head delta 6 from (90, 36).
    EXPECT_EQ(pathPoints(line), (std::vector<Point>{{96, 36}, {c.lineEndX, 36}}));
    const auto head = computation.computeCanvasHeadBaseFigure(RelationshipHeadKind::arrowOpen, RelationshipEnd::target,
                                                              route, c.target);
    ASSERT_TRUE(head && head->is<vellox::Path>());
    // The arrow opens back along the route (towards smaller x), 6 deep and 12 wide.
    EXPECT_EQ(head->as<vellox::Path>(),
              vellox::Path::polylineForPoints(
                  std::vector<Point>{{c.tipX - 6, 42}, {c.tipX, 36}, {c.tipX - 6, 30}}, false));
  }
}

TEST(RelationshipCanvasGeometryComputation, TheRouteLinePassesEveryMidPoint) {
  const Route route = relationshipRouteThrough({{5, 2}, {7, 2}, {7, 6}, {9, 6}});
  const auto end = RelationshipEndInteractiveAttachmentDescriptor::detached();
  const vellox::Path line = computationAtZoom(1).computeCanvasPath(route, RelationshipHeadKind::halfCircle,
                                                                   RelationshipHeadKind::bar, end, end);
  // Source: delta 6 plus the half circle's 5; target: delta 6, no allowance for a bar.
  EXPECT_EQ(pathPoints(line), (std::vector<Point>{{101, 36}, {126, 36}, {126, 108}, {156, 108}}));
  EXPECT_EQ(line.sections().size(), 4u) << "open: no closing section";
}

// Every length follows the zoom, so the figures at zoom 2 are those at zoom 1 scaled by 2.
TEST(RelationshipCanvasGeometryComputation, EveryFigureDoublesAtZoomTwo) {
  const Route route = relationshipRouteThrough({{5, 2}, {7, 2}, {7, 6}, {11, 6}});
  const auto source = attachedAtEdge(leftElementFrame, GridRectEdge::right);
  const auto target = attachedAtEdge(GridRect(11, 4, 5, 4), GridRectEdge::left);
  const auto atOne = computationAtZoom(1);
  const auto atTwo = computationAtZoom(2);
  for (int raw = 0; raw <= 14; ++raw) {
    const auto kind = static_cast<RelationshipHeadKind>(raw);
    SCOPED_TRACE(plexa_model::toString(kind));
    EXPECT_EQ(atTwo.computeRouteEndAllowance(kind), 2 * atOne.computeRouteEndAllowance(kind));
    EXPECT_EQ(atTwo.computeCanvasPath(route, kind, kind, source, target),
              atOne.computeCanvasPath(route, kind, kind, source, target) * 2.0f);
    for (RelationshipEnd end : {RelationshipEnd::source, RelationshipEnd::target}) {
      const auto& descriptor = end == RelationshipEnd::source ? source : target;
      const auto one = atOne.computeCanvasHeadBaseFigure(kind, end, route, descriptor);
      const auto two = atTwo.computeCanvasHeadBaseFigure(kind, end, route, descriptor);
      ASSERT_EQ(one.has_value(), two.has_value());
      // The half circle's arc is split into as many curves as its radius needs.
      if (!one || kind == RelationshipHeadKind::halfCircle) continue;
      EXPECT_EQ(two->boundingRect(), one->boundingRect() * 2.0f);
      if (one->is<vellox::Path>()) {
        EXPECT_EQ(two->as<vellox::Path>(), one->as<vellox::Path>() * 2.0f);
      }
    }
  }
}

// ---- Head figures ---------------------------------------------------------------------------

// Heads at the target of a route running right into its element: D = right, back is -x, the
// clockwise side (down) is +y and the counter-clockwise side -y. The head point lies at (156, 36).
TEST(RelationshipCanvasGeometryComputation, PathHeadFiguresAroundTheHeadPoint) {
  const Route route = straightRoute();
  const auto target = attachedAtEdge(rightElementFrame, GridRectEdge::left);
  const auto computation = computationAtZoom(1);
  const auto figurePath = [&](RelationshipHeadKind kind) {
    const auto figure = computation.computeCanvasHeadBaseFigure(kind, RelationshipEnd::target, route, target);
    return figure ? figure->as<vellox::Path>() : vellox::Path();
  };
  const auto open = [](std::vector<Point> points) { return vellox::Path(vellox::Polyline(std::move(points))); };

  EXPECT_EQ(figurePath(RelationshipHeadKind::arrowClosed),
            vellox::Path::polylineForPoints(std::vector<Point>{{150, 42}, {156, 36}, {150, 30}}, true));
  EXPECT_EQ(figurePath(RelationshipHeadKind::halfArrow), open({{156, 36}, {150, 30}}))
      << "one arm, on the counter-clockwise side";
  EXPECT_EQ(figurePath(RelationshipHeadKind::bar), open({{156, 42}, {156, 30}})) << "centred on the head point";
  EXPECT_EQ(figurePath(RelationshipHeadKind::flippedArrow), open({{156, 42}, {150, 36}, {156, 30}}));
  const std::array<vellox::Path, 2> arrows = {open({{152, 42}, {156, 36}, {152, 30}}),
                                              open({{148, 42}, {152, 36}, {148, 30}})};
  EXPECT_EQ(figurePath(RelationshipHeadKind::doubleArrow), vellox::Path::merging(arrows))
      << "the second tip 4 behind the first";

  const vellox::Path halfCircle = figurePath(RelationshipHeadKind::halfCircle);
  const vellox::Rect bounds = halfCircle.boundingRect();
  EXPECT_FLOAT_EQ(bounds.maxX(), 156) << "the half facing back along the route";
  EXPECT_NEAR(bounds.minX(), 151, 0.5f);
  EXPECT_NEAR(bounds.minY(), 31, 0.5f);
  EXPECT_NEAR(bounds.maxY(), 41, 0.5f);
}

TEST(RelationshipCanvasGeometryComputation, ShapeHeadsLieInASquareBehindTheHeadPoint) {
  // The source end of a route leaving its element downwards: D = up, back is +y.
  const Route route = relationshipRouteThrough({{2, 4}, {2, 9}});
  const auto source = attachedAtEdge(GridRect(0, 0, 5, 4), GridRectEdge::bottom);  // head point (36, 78)
  const auto computation = computationAtZoom(1);
  const auto shape = [&](RelationshipHeadKind kind) {
    return computation.computeCanvasHeadBaseFigure(kind, RelationshipEnd::source, route, source)->as<vellox::Shape>();
  };
  EXPECT_EQ(shape(RelationshipHeadKind::diamondFilled),
            vellox::Shape::roundedConvexPolygon(vellox::RoundedConvexPolygon::roundedRhombusIn(vellox::Rect(31.5f, 78, 9, 9), 0)));
  EXPECT_EQ(shape(RelationshipHeadKind::circle), vellox::Shape::ellipse(vellox::Ellipse(vellox::Rect(32, 78, 8, 8))));
  EXPECT_EQ(shape(RelationshipHeadKind::rectFilled),
            vellox::Shape::roundedRect(vellox::RoundedRect(vellox::Rect(32, 78, 8, 8), 0)));
}

// ---- Selection figures ----------------------------------------------------------------------

TEST(RelationshipCanvasGeometryComputation, SelectionFiguresAreTheRouteLineThenEachDrawnHead) {
  const Route route = straightRoute();
  const auto source = attachedAtEdge(leftElementFrame, GridRectEdge::right);
  const auto target = attachedAtEdge(rightElementFrame, GridRectEdge::left);
  const auto computation = computationAtZoom(1);
  const auto head = [&](RelationshipHeadKind kind, RelationshipEnd end) {
    return *computation.computeCanvasHeadBaseFigure(kind, end, route, end == RelationshipEnd::source ? source : target);
  };
  const auto line = [&](RelationshipHeadKind sourceKind, RelationshipHeadKind targetKind) {
    return vellox::Figure::path(computation.computeCanvasPath(route, sourceKind, targetKind, source, target));
  };
  EXPECT_EQ(computation.computeCanvasSelectionBaseFigures(route, RelationshipHeadKind::none,
                                                          RelationshipHeadKind::diamond, source, target),
            (std::vector<vellox::Figure>{line(RelationshipHeadKind::none, RelationshipHeadKind::diamond),
                                         head(RelationshipHeadKind::diamond, RelationshipEnd::target)}));
  EXPECT_EQ(computation.computeCanvasSelectionBaseFigures(route, RelationshipHeadKind::bar, RelationshipHeadKind::none,
                                                          source, target),
            (std::vector<vellox::Figure>{line(RelationshipHeadKind::bar, RelationshipHeadKind::none),
                                         head(RelationshipHeadKind::bar, RelationshipEnd::source)}));
  EXPECT_EQ(computation.computeCanvasSelectionBaseFigures(route, RelationshipHeadKind::arrowOpen,
                                                          RelationshipHeadKind::circle, source, target)
                .size(),
            3u);
}

// ---- Preview path ---------------------------------------------------------------------------

TEST(RelationshipCanvasGeometryComputation, PreviewPathEndsOnTheDrawnOutlinesWithoutHeadDelta) {
  // From the right edge of a rect element at (0, 0, 5, 4), whose anchor point (5, 2) is drawn
  // half a unit outside the frame line at (90.5, 36).
  const Route route = relationshipRouteThrough({{5, 2}, {7, 2}, {7, 6}, {9, 6}});
  const auto source = anchorDescriptor(leftElementFrame, plexa_model::ElementInteractiveAnchor::edge(
                                                             plexa_model::ElementAnchor(GridRectEdge::right)));
  const auto computation = computationAtZoom(1);
  struct Case {
    std::string name;
    RelationshipEndInteractiveAttachmentDescriptor target;
    Point lastPoint;
  };
  const std::vector<Case> cases = {
      {"detached", RelationshipEndInteractiveAttachmentDescriptor::detached(), {162, 108}},
      {"into the centre", RelationshipEndInteractiveAttachmentDescriptor::extendedToCenter(), {162, 108}},
      {"attached at the anchor the route ends on", attachedAtEdge(GridRect(9, 4, 4, 4), GridRectEdge::left),
       {161.5f, 108}},
      // The centre (11, 6) is not where the route ends: the end meets the edge it enters through.
      {"attached at a centre", attachedAtCenter(GridRect(9, 4, 4, 4)), {161.5f, 108}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const vellox::Path preview = computation.computeCanvasPathForPreview(route, source, c.target);
    EXPECT_EQ(preview, vellox::Path::polylineForPoints(
                           std::vector<Point>{{90.5f, 36}, {126, 36}, {126, 108}, c.lastPoint}, false));
  }
}

TEST(RelationshipCanvasGeometryComputation, PreviewSourceAtACentreTheRouteDoesNotStartOn) {
  // The drag started at the element's centre (2, 2); the route leaves through the bottom edge.
  const Route route = relationshipRouteThrough({{2, 4}, {2, 8}});
  const auto source = anchorDescriptor(GridRect(0, 0, 5, 4), plexa_model::ElementInteractiveAnchor::center());
  const vellox::Path preview = computationAtZoom(1).computeCanvasPathForPreview(
      route, source, RelationshipEndInteractiveAttachmentDescriptor::detached());
  EXPECT_EQ(pathPoints(preview), (std::vector<Point>{{36, 72.5f}, {36, 144}}));
}

}  // namespace relationship_canvas_geometry_computation_tests
}  // namespace plexa_core
