#include "plexa_core/canvas/ElementCanvasGeometryComputation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "plexa_core/canvas/CanvasScaleContext.h"
#include "plexa_core/canvas/ElementShapeParallelogramSkew.h"
#include "vellox/geometry/ConvexPolygon.h"
#include "vellox/geometry/Ellipse.h"
#include "vellox/geometry/Pill.h"
#include "vellox/geometry/RoundedConvexPolygon.h"
#include "vellox/geometry/RoundedRect.h"

namespace plexa_core {
namespace {

using plexa_model::ElementShape;
using plexa_model::GridRect;
using plexa_model::GridRectEdge;
using plexa_model::GridSize;
using plexa_model::SubGridSize;

constexpr float elementGeometryTolerance = 1e-4f;

// Grid spacing 18, zoom and dimension factor both `factor`, as in a document.
ElementCanvasGeometryComputation elementGeometryAt(float factor) {
  return ElementCanvasGeometryComputation(CanvasScaleContext::forExport(factor));
}

GridRect elementGridFrame(std::int64_t x, std::int64_t y, std::int64_t width, std::int64_t height) {
  return GridRect(x, y, width, height);
}

void expectElementRectNear(const vellox::Rect& actual, const vellox::Rect& expected) {
  EXPECT_NEAR(actual.x(), expected.x(), elementGeometryTolerance) << actual.debugDescription();
  EXPECT_NEAR(actual.y(), expected.y(), elementGeometryTolerance) << actual.debugDescription();
  EXPECT_NEAR(actual.width(), expected.width(), elementGeometryTolerance) << actual.debugDescription();
  EXPECT_NEAR(actual.height(), expected.height(), elementGeometryTolerance) << actual.debugDescription();
}

bool elementPointsNear(const vellox::Point& a, const vellox::Point& b) {
  return std::abs(a.x - b.x) <= elementGeometryTolerance && std::abs(a.y - b.y) <= elementGeometryTolerance;
}

// The same corners in the same clockwise cycle; where the stored cycle starts does not matter.
void expectElementPolygonCorners(const std::vector<vellox::Point>& actual, const std::vector<vellox::Point>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  std::size_t start = 0;
  while (start < actual.size() && !elementPointsNear(actual[start], expected[0])) ++start;
  ASSERT_LT(start, actual.size()) << "no corner at (" << expected[0].x << ", " << expected[0].y << ")";
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const vellox::Point& corner = actual[(start + i) % actual.size()];
    EXPECT_TRUE(elementPointsNear(corner, expected[i])) << "corner " << i << " is (" << corner.x << ", " << corner.y
                                                 << "), expected (" << expected[i].x << ", " << expected[i].y << ")";
  }
}

const vellox::RoundedConvexPolygon& elementRoundedPolygon(const vellox::Shape& shape) {
  EXPECT_TRUE(shape.is<vellox::RoundedConvexPolygon>()) << shape.debugDescription();
  return shape.as<vellox::RoundedConvexPolygon>();
}

// ---- Body frame, body shapes, selection ----

TEST(ElementCanvasGeometryComputation, RectBodyAndSelectionAtZoomOne) {
  const ElementCanvasGeometryComputation geometry = elementGeometryAt(1);
  const GridRect frame = elementGridFrame(1, 2, 6, 4);
  EXPECT_EQ(geometry.computeCanvasBodyFrame(frame), vellox::Rect(16, 34, 112, 76));
  EXPECT_EQ(geometry.computeCanvasBodyShapes(frame, ElementShape::rect),
            std::vector<vellox::Shape>{vellox::Shape::roundedRect(vellox::RoundedRect(vellox::Rect(16, 34, 112, 76), 4))});
  EXPECT_EQ(geometry.computeCanvasSelectionShapes(frame, ElementShape::rect),
            std::vector<vellox::Shape>{vellox::Shape::roundedRect(vellox::RoundedRect(vellox::Rect(12, 30, 120, 84), 8))});
  EXPECT_EQ(geometry.computeCanvasAttachmentOverlayShape(frame, ElementShape::rect),
            geometry.computeCanvasBodyPrimaryShape(frame, ElementShape::rect));
}

TEST(ElementCanvasGeometryComputation, RectBodyScalesWithTheZoom) {
  const ElementCanvasGeometryComputation geometry = elementGeometryAt(2);
  const GridRect frame = elementGridFrame(1, 2, 6, 4);
  EXPECT_EQ(geometry.computeCanvasBodyFrame(frame), vellox::Rect(32, 68, 224, 152));
  EXPECT_EQ(geometry.computeCanvasBodyPrimaryShape(frame, ElementShape::rect),
            vellox::Shape::roundedRect(vellox::RoundedRect(vellox::Rect(32, 68, 224, 152), 8)));
}

TEST(ElementCanvasGeometryComputation, SelectionGrowsByAtLeastFourPoints) {
  struct Case {
    float factor;
    float growth;
  };
  for (const Case& c : {Case{1, 4}, Case{0.5f, 4}, Case{2, 6.8f}, Case{3.5f, 11.9f}}) {
    SCOPED_TRACE(c.factor);
    const ElementCanvasGeometryComputation geometry = elementGeometryAt(c.factor);
    const GridRect frame = elementGridFrame(-1, 3, 4, 2);
    const vellox::Rect body = geometry.computeCanvasBodyFrame(frame);
    const std::vector<vellox::Shape> selection = geometry.computeCanvasSelectionShapes(frame, ElementShape::rounded);
    ASSERT_EQ(selection.size(), 1u);
    ASSERT_TRUE(selection[0].is<vellox::RoundedRect>());
    expectElementRectNear(selection[0].boundingRect(), body.insetting(-c.growth));
    EXPECT_NEAR(selection[0].as<vellox::RoundedRect>().cornerRadius(), 14 * c.factor + c.growth, elementGeometryTolerance);
  }
}

TEST(ElementCanvasGeometryComputation, PillRadiusFollowsTheWidthAndIsClampedToHalfTheBody) {
  struct Case {
    std::int64_t width, height;
    float radius;
    vellox::Size body;
  };
  const ElementCanvasGeometryComputation geometry = elementGeometryAt(1);
  for (const Case& c : {Case{4, 4, 20, {76, 76}}, Case{5, 4, 38, {94, 76}}, Case{5, 1, 38, {94, 22}},
                        Case{1, 1, 11, {22, 22}}, Case{1, 3, 11, {22, 58}}}) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    const vellox::Shape pill = geometry.computeCanvasBodyPrimaryShape(elementGridFrame(0, 0, c.width, c.height), ElementShape::pill);
    ASSERT_TRUE(pill.is<vellox::Pill>());
    EXPECT_EQ(pill.as<vellox::Pill>().orientation(), vellox::Orientation::horizontal);
    EXPECT_EQ(pill.as<vellox::Pill>().radius(), c.radius);
    EXPECT_EQ(pill.boundingRect(), vellox::Rect(vellox::Point(-2, -2), c.body));
  }
}

TEST(ElementCanvasGeometryComputation, PolygonOutlinesOfASixByFourElement) {
  struct Case {
    ElementShape shape;
    std::vector<vellox::Point> basePolygon;
  };
  const std::vector<Case> cases = {
      {ElementShape::hexagon, {{19, 2}, {89, 2}, {106, 36}, {89, 70}, {19, 70}, {2, 36}}},
      {ElementShape::octagon, {{19, 2}, {89, 2}, {106, 19}, {106, 53}, {89, 70}, {19, 70}, {2, 53}, {2, 19}}},
      {ElementShape::parallelogram, {{19, 2}, {106, 2}, {89, 70}, {2, 70}}},
      {ElementShape::sheet, {{2, 2}, {92, 2}, {106, 16}, {106, 70}, {2, 70}}},
      {ElementShape::block, {{9, 2}, {106, 2}, {106, 63}, {99, 70}, {2, 70}, {2, 9}}},
      {ElementShape::diamond, {{54, 2}, {106, 36}, {54, 70}, {2, 36}}},
  };
  const ElementCanvasGeometryComputation geometry = elementGeometryAt(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(plexa_model::toString(c.shape)));
    const vellox::Shape outline = geometry.computeCanvasBodyPrimaryShape(elementGridFrame(0, 0, 6, 4), c.shape);
    const vellox::RoundedConvexPolygon& polygon = elementRoundedPolygon(outline);
    EXPECT_EQ(polygon.cornerRadius(), 4);
    expectElementPolygonCorners(polygon.basePolygon().points(), c.basePolygon);
    // The rounded outline fits the body frame.
    expectElementRectNear(outline.boundingRect(), vellox::Rect(-2, -2, 112, 76));
  }
}

TEST(ElementCanvasGeometryComputation, ParallelogramSkewIsSmallerOnSmallFrames) {
  struct Case {
    std::int64_t width, height;
    ElementShapeParallelogramSkew skew;
  };
  for (const Case& c : {Case{6, 4, ElementShapeParallelogramSkew::large}, Case{6, 3, ElementShapeParallelogramSkew::small},
                        Case{5, 4, ElementShapeParallelogramSkew::small}, Case{9, 7, ElementShapeParallelogramSkew::large}}) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    EXPECT_EQ(elementShapeParallelogramSkew(elementGridFrame(3, -2, c.width, c.height)), c.skew);
  }
  EXPECT_EQ(skewOffset(ElementShapeParallelogramSkew::large, 2), 34);
  EXPECT_EQ(skewOffset(ElementShapeParallelogramSkew::small, 2), 16);

  // A 6 × 3 parallelogram leans by 8: the top-left corner of its base moves right by 8.
  const vellox::Shape small = elementGeometryAt(1).computeCanvasBodyPrimaryShape(elementGridFrame(0, 0, 6, 3), ElementShape::parallelogram);
  expectElementPolygonCorners(elementRoundedPolygon(small).basePolygon().points(), {{10, 2}, {106, 2}, {98, 52}, {2, 52}});
}

TEST(ElementCanvasGeometryComputation, StackHasTwoCardsAndOneOverlayAroundBoth) {
  const ElementCanvasGeometryComputation geometry = elementGeometryAt(1);
  const GridRect frame = elementGridFrame(0, 0, 6, 4);
  const vellox::Shape back = vellox::Shape::roundedRect(vellox::RoundedRect(vellox::Rect(7, 7, 103, 67), 4));
  const vellox::Shape front = vellox::Shape::roundedRect(vellox::RoundedRect(vellox::Rect(-2, -2, 103, 67), 4));
  EXPECT_EQ(geometry.computeCanvasBodyShapes(frame, ElementShape::stack), (std::vector<vellox::Shape>{back, front}));
  EXPECT_EQ(geometry.computeCanvasBodyPrimaryShape(frame, ElementShape::stack), front);
  EXPECT_EQ(geometry.computeCanvasAttachmentOverlayShape(frame, ElementShape::stack),
            vellox::Shape::roundedRect(vellox::RoundedRect(vellox::Rect(-2, -2, 112, 76), 4)));
  const std::vector<vellox::Shape> selection = geometry.computeCanvasSelectionShapes(frame, ElementShape::stack);
  ASSERT_EQ(selection.size(), 2u);
  EXPECT_EQ(selection[0], back.insetting(-4));
  EXPECT_EQ(selection[1], front.insetting(-4));
}

TEST(ElementCanvasGeometryComputation, EveryOutlineSpansTheBodyFrame) {
  const ElementCanvasGeometryComputation geometry = elementGeometryAt(1.25f);
  const GridRect frame = elementGridFrame(-3, 5, 7, 3);
  const vellox::Rect body = geometry.computeCanvasBodyFrame(frame);
  for (std::int64_t raw = 0; raw < plexa_model::recordEnumCaseCount(ElementShape{}); ++raw) {
    const auto shape = static_cast<ElementShape>(raw);
    SCOPED_TRACE(std::string(plexa_model::toString(shape)));
    const std::vector<vellox::Shape> shapes = geometry.computeCanvasBodyShapes(frame, shape);
    ASSERT_EQ(shapes.size(), shape == ElementShape::stack ? 2u : 1u);
    EXPECT_EQ(shapes.back(), geometry.computeCanvasBodyPrimaryShape(frame, shape));
    vellox::Rect united = vellox::Rect::null;
    for (const vellox::Shape& s : shapes) united.formUnion(s.boundingRect());
    expectElementRectNear(united, body);
    expectElementRectNear(geometry.computeCanvasAttachmentOverlayShape(frame, shape).boundingRect(), body);
  }
}

TEST(ElementCanvasGeometryComputation, SmallestFramesStillGiveEveryShapeAndItsCaptionShapes) {
  for (const float factor : {0.5f, 1.0f, 3.5f}) {
    const ElementCanvasGeometryComputation geometry = elementGeometryAt(factor);
    for (const GridSize size : {GridSize(1, 1), GridSize(2, 1), GridSize(1, 2)}) {
      for (std::int64_t raw = 0; raw < plexa_model::recordEnumCaseCount(ElementShape{}); ++raw) {
        const auto shape = static_cast<ElementShape>(raw);
        SCOPED_TRACE(std::string(plexa_model::toString(shape)) + " at " + std::to_string(factor));
        const GridRect frame(plexa_model::GridPoint(0, 0), size);
        expectElementRectNear(geometry.computeCanvasAttachmentOverlayShape(frame, shape).boundingRect(),
                              geometry.computeCanvasBodyFrame(frame));
        EXPECT_FALSE(geometry.computeCanvasSelectionShapes(frame, shape).empty());
        const vellox::TextContainer container =
            geometry.computeTextContainer(plexa_model::ElementRelativeGeometry(size, SubGridSize(1, 1)), shape);
        if (shape == ElementShape::doubled && size.width.value == 1) {
          // No room between the bars: an empty caption, never a negative one.
          EXPECT_EQ(container.size(), vellox::Size(0, 0));
        } else {
          EXPECT_GT(container.size().width, 0);
          EXPECT_GT(container.size().height, 0);
        }
      }
    }
  }
}

// ---- Caption text containers ----

TEST(ElementCanvasGeometryComputation, RectCaptionContainer) {
  const ElementCanvasGeometryComputation geometry = elementGeometryAt(1);
  const vellox::TextContainer container = geometry.computeTextContainer(
      plexa_model::ElementRelativeGeometry(GridSize(6, 4), SubGridSize(2, 2)), ElementShape::rect);
  EXPECT_EQ(container.size(), vellox::Size(106, 70));
  EXPECT_EQ(container.inset(), vellox::Size(17, 17));
  EXPECT_FALSE(container.hitTestShape().has_value());
  EXPECT_FALSE(container.exclusionArea().has_value());
  EXPECT_EQ(container.truncationMode(), vellox::TextContainerTruncationMode::atWordBoundary);
  EXPECT_TRUE(geometry.computeCanvasCaptionDebugContainerCompensationRects(elementGridFrame(1, 2, 6, 4), ElementShape::rect)
                  .empty());
}

TEST(ElementCanvasGeometryComputation, BlockCaptionIsCompensatedForItsOddHeight) {
  const ElementCanvasGeometryComputation geometry = elementGeometryAt(1);
  EXPECT_EQ(geometry.computeCanvasCaptionSize(GridSize(6, 4), ElementShape::block), vellox::Size(98, 62));
  EXPECT_EQ(geometry._computeTextContainerInset(GridSize(6, 4), SubGridSize(2, 2), ElementShape::block),
            vellox::Size(17.5f, 13));
  const vellox::TextContainer container = geometry.computeTextContainer(
      plexa_model::ElementRelativeGeometry(GridSize(6, 4), SubGridSize(2, 2)), ElementShape::block);
  EXPECT_EQ(container.inset(), vellox::Size(17.5f, 13));

  // The caption rectangle of the frame at (1, 2) is (19, 45, 98, 62): d off the left and bottom
  // of the caption frame (18, 45, 99, 63).
  const std::vector<vellox::Rect> strips =
      geometry.computeCanvasCaptionDebugContainerCompensationRects(elementGridFrame(1, 2, 6, 4), ElementShape::block);
  ASSERT_EQ(strips.size(), 2u);
  EXPECT_EQ(strips[0], vellox::Rect(19, 45, 98, 4.5f));
  EXPECT_EQ(strips[1], vellox::Rect(19, 102.5f, 98, 4.5f));
}

TEST(ElementCanvasGeometryComputation, CompensationFollowsTheZoomAndOnlyOddCaptionHeights) {
  struct Case {
    ElementShape shape;
    std::int64_t height;
    float factor;
    std::size_t strips;
    float stripHeight;
  };
  for (const Case& c : {Case{ElementShape::stack, 4, 1, 2, 4.5f}, Case{ElementShape::stack, 3, 2, 2, 9},
                        Case{ElementShape::doubled, 3, 1, 0, 0}, Case{ElementShape::ellipse, 1, 0.5f, 0, 0}}) {
    SCOPED_TRACE(std::string(plexa_model::toString(c.shape)));
    const std::vector<vellox::Rect> strips = elementGeometryAt(c.factor).computeCanvasCaptionDebugContainerCompensationRects(
        elementGridFrame(0, 0, 5, c.height), c.shape);
    ASSERT_EQ(strips.size(), c.strips);
    for (const vellox::Rect& strip : strips) EXPECT_EQ(strip.height(), c.stripHeight);
  }
}

TEST(ElementCanvasGeometryComputation, WhichShapesShapeTheirCaption) {
  struct Case {
    ElementShape shape;
    bool hitTestShape;
    bool exclusionArea;
  };
  const std::vector<Case> cases = {
      {ElementShape::rect, false, false},         {ElementShape::rounded, false, false},
      {ElementShape::pill, true, true},           {ElementShape::ellipse, true, true},
      {ElementShape::diamond, true, true},        {ElementShape::hexagon, true, false},
      {ElementShape::octagon, true, false},       {ElementShape::parallelogram, true, true},
      {ElementShape::doubled, false, false},      {ElementShape::sheet, true, false},
      {ElementShape::stack, false, false},        {ElementShape::block, false, false},
  };
  const ElementCanvasGeometryComputation geometry = elementGeometryAt(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(plexa_model::toString(c.shape)));
    const vellox::TextContainer container = geometry.computeTextContainer(
        plexa_model::ElementRelativeGeometry(GridSize(6, 4), SubGridSize(0, 0)), c.shape);
    EXPECT_EQ(container.hitTestShape().has_value(), c.hitTestShape);
    EXPECT_EQ(container.exclusionArea().has_value(), c.exclusionArea);
    if (container.exclusionArea()) {
      EXPECT_EQ(container.exclusionArea()->mode(), vellox::TextContainerExclusionMode::includeShape);
    }
    EXPECT_EQ(geometry.computeCanvasCaptionDebugExclusionShape(elementGridFrame(2, 1, 6, 4), c.shape).has_value(),
              c.exclusionArea);
  }
}

TEST(ElementCanvasGeometryComputation, CurvedCaptionShapesShrinkOnceForHitsAndTwiceForLayout) {
  const ElementCanvasGeometryComputation geometry = elementGeometryAt(1);
  const plexa_model::ElementRelativeGeometry sixByFour(GridSize(6, 4), SubGridSize(0, 0));

  const vellox::TextContainer ellipse = geometry.computeTextContainer(sixByFour, ElementShape::ellipse);
  EXPECT_EQ(ellipse.hitTestShape(), vellox::Shape::ellipse(vellox::Ellipse(vellox::Rect(1, 1, 106, 70))));
  EXPECT_EQ(ellipse.exclusionArea()->shape(), vellox::Shape::ellipse(vellox::Ellipse(vellox::Rect(4, 4, 100, 64))));

  const vellox::TextContainer pill = geometry.computeTextContainer(sixByFour, ElementShape::pill);
  EXPECT_EQ(pill.hitTestShape(),
            vellox::Shape::pill(vellox::Pill(vellox::Rect(1, 1, 106, 70), vellox::Orientation::horizontal, 35)));
  EXPECT_EQ(pill.exclusionArea()->shape(),
            vellox::Shape::pill(vellox::Pill(vellox::Rect(4, 4, 100, 64), vellox::Orientation::horizontal, 32)));

  const vellox::TextContainer diamond = geometry.computeTextContainer(sixByFour, ElementShape::diamond);
  const vellox::RoundedConvexPolygon& hit = elementRoundedPolygon(*diamond.hitTestShape());
  EXPECT_EQ(hit.cornerRadius(), 1);
  expectElementPolygonCorners(hit.basePolygon().points(), {{54, 2}, {106, 36}, {54, 70}, {2, 36}});
  const vellox::RoundedConvexPolygon& exclusion = elementRoundedPolygon(diamond.exclusionArea()->shape());
  EXPECT_EQ(exclusion.cornerRadius(), 0);
  EXPECT_EQ(exclusion.basePolygon(),
            vellox::RoundedConvexPolygon::roundedRhombusIn(vellox::Rect(-2, -2, 112, 76), 4).basePolygon().insetting(2));

  // The debug exclusion shape is the same shape at the frame's canvas position.
  EXPECT_EQ(geometry.computeCanvasCaptionDebugExclusionShape(elementGridFrame(1, 2, 6, 4), ElementShape::ellipse),
            vellox::Shape::ellipse(vellox::Ellipse(vellox::Rect(22, 40, 100, 64))));
}

TEST(ElementCanvasGeometryComputation, PlaceholderContainerTruncatesWithAnEllipsis) {
  const ElementCanvasGeometryComputation geometry = elementGeometryAt(1);
  const vellox::TextContainer placeholder = geometry.computeTextContainer(GridSize(6, 4), ElementShape::ellipse, SubGridSize(4, 2));
  const vellox::TextContainer caption = geometry.computeTextContainer(
      plexa_model::ElementRelativeGeometry(GridSize(6, 4), SubGridSize(4, 2)), ElementShape::ellipse);
  EXPECT_EQ(placeholder.truncationMode(), vellox::TextContainerTruncationMode::ellipsis);
  EXPECT_EQ(placeholder.size(), caption.size());
  EXPECT_EQ(placeholder.inset(), vellox::Size(35, 17));
  EXPECT_EQ(placeholder.hitTestShape(), caption.hitTestShape());
  EXPECT_EQ(placeholder.exclusionArea(), caption.exclusionArea());
}

TEST(ElementCanvasGeometryComputation, RawInsetKeepsNegativeValuesThatTheContainerDrops) {
  const ElementCanvasGeometryComputation geometry = elementGeometryAt(1);
  EXPECT_EQ(geometry._computeTextContainerInset(GridSize(6, 4), SubGridSize(0, 0), ElementShape::rect),
            vellox::Size(-1, -1));
  EXPECT_EQ(geometry._computeTextContainerInset(GridSize(6, 3), SubGridSize(0, 0), ElementShape::stack),
            vellox::Size(-1, -5.5f));
  EXPECT_EQ(geometry
                .computeTextContainer(plexa_model::ElementRelativeGeometry(GridSize(6, 4), SubGridSize(0, 0)),
                                      ElementShape::rect)
                .inset(),
            vellox::Size(0, 0));
}

TEST(ElementCanvasGeometryComputation, CaptionContainerScalesWithTheDimensionFactor) {
  const ElementCanvasGeometryComputation geometry = elementGeometryAt(2);
  const vellox::TextContainer container = geometry.computeTextContainer(
      plexa_model::ElementRelativeGeometry(GridSize(6, 4), SubGridSize(2, 2)), ElementShape::rect);
  EXPECT_EQ(container.size(), vellox::Size(212, 140));
  EXPECT_EQ(container.inset(), vellox::Size(34, 34));
}

// ---- Anchors ----

TEST(ElementCanvasGeometryComputation, AnchorPointsLieOnTheOutline) {
  struct Case {
    std::optional<GridRectEdge> edge;
    vellox::Point point;
  };
  const ElementCanvasGeometryComputation geometry = elementGeometryAt(1);
  const plexa_model::ElementGeometry element(elementGridFrame(0, 0, 5, 4), SubGridSize(0, 0));
  for (const Case& c : {Case{GridRectEdge::top, {36, -0.5f}}, Case{GridRectEdge::right, {90.5f, 36}},
                        Case{GridRectEdge::bottom, {36, 72.5f}}, Case{GridRectEdge::left, {-0.5f, 36}},
                        Case{std::nullopt, {45, 36}}}) {
    const plexa_model::ElementInteractiveAnchor anchor =
        c.edge ? plexa_model::ElementInteractiveAnchor::edge(plexa_model::ElementAnchor(*c.edge))
               : plexa_model::ElementInteractiveAnchor::center();
    SCOPED_TRACE(anchor.debugDescription());
    EXPECT_EQ(geometry.computeCanvasPoint(anchor, element, ElementShape::rect), c.point);
  }
}

TEST(ElementCanvasGeometryComputation, EdgeAnchorsAtNegativeCoordinatesRoundDownLikeTheModel) {
  const ElementCanvasGeometryComputation geometry = elementGeometryAt(2);
  // The top edge of x -3, width 3 has its middle at -1.5, which the model puts at -2.
  const plexa_model::ElementGeometry element(elementGridFrame(-3, -1, 3, 3), SubGridSize(0, 0));
  EXPECT_EQ(geometry.computeCanvasPoint(plexa_model::ElementInteractiveAnchor::edge(plexa_model::ElementAnchor(GridRectEdge::top)),
                                        element, ElementShape::ellipse),
            vellox::Point(-72, -37));
  EXPECT_EQ(geometry.computeCanvasPoint(plexa_model::ElementInteractiveAnchor::center(), element, ElementShape::ellipse),
            vellox::Point(-54, 18));
}

TEST(ElementCanvasGeometryComputation, ParallelogramSideAnchorsMoveInwardToTheSlantedSides) {
  struct Case {
    float factor;
    std::int64_t width;
    GridRectEdge edge;
    vellox::Vector adjustment;
  };
  const std::vector<Case> cases = {
      {1, 6, GridRectEdge::right, {-8, 0}},   {1, 6, GridRectEdge::left, {8, 0}},
      {1, 5, GridRectEdge::right, {-3.5f, 0}}, {2, 5, GridRectEdge::left, {7, 0}},
      {1, 6, GridRectEdge::top, {0, -0.5f}},  {2, 5, GridRectEdge::bottom, {0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(plexa_model::toString(c.edge)) + " of width " + std::to_string(c.width));
    const GridRect frame = elementGridFrame(2, 0, c.width, 4);
    const ElementCanvasGeometryComputation geometry = elementGeometryAt(c.factor);
    const plexa_model::ElementAnchor anchor(c.edge);
    EXPECT_EQ(geometry._computeAdjustmentVector(anchor, frame, ElementShape::parallelogram), c.adjustment);
    const plexa_model::ElementGeometry element(frame, SubGridSize(0, 0));
    const plexa_model::GridPoint gridPoint = element.pointForAnchor(anchor);
    EXPECT_EQ(geometry.computeCanvasPoint(plexa_model::ElementInteractiveAnchor::edge(anchor), element,
                                          ElementShape::parallelogram),
              vellox::Point(18 * c.factor * gridPoint.x.value, 18 * c.factor * gridPoint.y.value) + c.adjustment);
    // Every other shape moves its anchors half a dimension unit outward.
    EXPECT_EQ(geometry._computeAdjustmentVector(anchor, frame, ElementShape::hexagon).length(), c.factor / 2);
  }
}

}  // namespace
}  // namespace plexa_core
