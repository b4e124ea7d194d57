#include "plexa_core/canvas/CanvasViewGeometry.h"

#include <gtest/gtest.h>

#include "vellox/scene/Canvas.h"

namespace plexa_core {
namespace {

using vellox::Point;
using vellox::Rect;
using vellox::Size;

const CanvasViewGeometryAlgorithmConfiguration viewGeometryTestConfiguration{250, 200};
const Size viewGeometryTestVisibleSize(1000, 700);

CanvasViewGeometry viewGeometryTestIntrinsic(const Rect& boundingRect, const Size& scrollRectSize = viewGeometryTestVisibleSize) {
  return CanvasViewGeometryAlgorithm::computeGeometryWithIntrinsicPadding(viewGeometryTestConfiguration,
                                                                          {boundingRect, scrollRectSize});
}

TEST(CanvasViewGeometryTests, ASmallDiagramIsCentredInTheVisibleExtent) {
  CanvasViewGeometry geometry = viewGeometryTestIntrinsic(Rect(36, 54, 360, 180));
  EXPECT_EQ(geometry.contentRect, Rect(420, 360, 360, 180));
  EXPECT_EQ(geometry.boundingRectOrigin, Point(384, 306));
  EXPECT_EQ(geometry.contentPaddingRect, Rect(170, 110, 860, 680));
  EXPECT_EQ(geometry.frameRect, Rect(0, 0, 1200, 900));
  EXPECT_EQ(geometry.intrinsicPaddingRect, geometry.frameRect);
}

TEST(CanvasViewGeometryTests, ALargeDiagramGetsTheMinimumPadding) {
  CanvasViewGeometry geometry = viewGeometryTestIntrinsic(Rect(0, 0, 3000, 2000));
  EXPECT_EQ(geometry.frameRect, Rect(0, 0, 3500, 2500));
  EXPECT_EQ(geometry.contentRect, Rect(250, 250, 3000, 2000));
  EXPECT_EQ(geometry.boundingRectOrigin, Point(250, 250));
}

TEST(CanvasViewGeometryTests, EmptyContentAndNoVisibleSize) {
  // Zero visible size: paddings of 250, a frame of the content plus 500.
  EXPECT_EQ(viewGeometryTestIntrinsic(Rect(0, 0, 0, 0), Size::zero).frameRect, Rect(0, 0, 500, 500));
  EXPECT_EQ(viewGeometryTestIntrinsic(Rect(0, 0, 0, 0), Size::zero).contentRect, Rect(250, 250, 0, 0));
  // Empty content under a visible size: the larger of visible + 200 and 500 per axis.
  EXPECT_EQ(viewGeometryTestIntrinsic(Rect(0, 0, 0, 0), Size(100, 1000)).frameRect, Rect(0, 0, 500, 1200));
}

TEST(CanvasViewGeometryAlgorithmTests, ShrinkingContentKeepsTheVisibleAreaInPlace) {
  CanvasViewGeometryAlgorithm algorithm{viewGeometryTestConfiguration, {Rect(0, 0, 3000, 2000), viewGeometryTestVisibleSize},
                                        viewGeometryTestIntrinsic(Rect(0, 0, 3000, 2000))};
  CanvasViewGeometryAlgorithmUpdateResult result =
      algorithm.updated(CanvasViewGeometryAlgorithmUpdate::boundingRectDidChange(Rect(0, 0, 360, 180)), Point(2500, 1800));

  const CanvasViewGeometry& geometry = result.algorithm.currentGeometry;
  EXPECT_EQ(geometry.frameRect, Rect(0, 0, 3670, 2610));
  EXPECT_EQ(geometry.intrinsicPaddingRect, Rect(0, 0, 1200, 900));
  EXPECT_EQ(geometry.boundingRectOrigin, Point(420, 360));
  EXPECT_EQ(geometry.contentRect, Rect(420, 360, 360, 180));
  EXPECT_EQ(result.scrollPoint, Point(2670, 1910));
  EXPECT_EQ(result.algorithm.currentState, (CanvasViewGeometryAlgorithmState{Rect(0, 0, 360, 180), viewGeometryTestVisibleSize}));
}

TEST(CanvasViewGeometryAlgorithmTests, ContentAddedAboveAndLeftMovesTheScrollPointAlong) {
  CanvasViewGeometryAlgorithm algorithm{viewGeometryTestConfiguration, {Rect(0, 0, 3000, 2000), viewGeometryTestVisibleSize},
                                        viewGeometryTestIntrinsic(Rect(0, 0, 3000, 2000))};
  CanvasViewGeometryAlgorithmUpdateResult result = algorithm.updated(
      CanvasViewGeometryAlgorithmUpdate::boundingRectDidChange(Rect(-90, -36, 3090, 2036)), Point(400, 300));
  // The new frame holds the followed visible rectangle: no growth, exactly the intrinsic one.
  EXPECT_EQ(result.algorithm.currentGeometry, viewGeometryTestIntrinsic(Rect(-90, -36, 3090, 2036)));
  EXPECT_EQ(result.algorithm.currentGeometry.boundingRectOrigin, Point(340, 286));
  EXPECT_EQ(result.scrollPoint, Point(490, 336));
}

TEST(CanvasViewGeometryAlgorithmTests, ZoomKeepsTheFocusPointOnScreen) {
  CanvasViewGeometryAlgorithm algorithm{viewGeometryTestConfiguration, {Rect(0, 0, 360, 180), viewGeometryTestVisibleSize},
                                        viewGeometryTestIntrinsic(Rect(0, 0, 360, 180))};
  CanvasViewGeometryAlgorithmUpdateResult result = algorithm.updated(
      CanvasViewGeometryAlgorithmUpdate::zoomDidChange(Rect(0, 0, 450, 225), Point(180, 90)), Point(0, 0));
  EXPECT_EQ(result.algorithm.currentGeometry.boundingRectOrigin, Point(375, 337.5f));
  EXPECT_EQ(result.scrollPoint, Point(0, 0));

  // Without a usable mapping (zero width before), only the canvas origin is kept in place.
  CanvasViewGeometryAlgorithm flat{viewGeometryTestConfiguration, {Rect(0, 0, 0, 180), viewGeometryTestVisibleSize},
                                   viewGeometryTestIntrinsic(Rect(0, 0, 0, 180))};
  CanvasViewGeometryAlgorithmUpdateResult flatResult = flat.updated(
      CanvasViewGeometryAlgorithmUpdate::zoomDidChange(Rect(0, 0, 0, 225), Point(10, 90)), Point(100, 100));
  // a = (600, 360) + (10, 90); n = (600, 337.5) + (0, 0); clamped to the range (0...200, 0...200).
  EXPECT_EQ(flatResult.scrollPoint, Point(90, 0));
}

TEST(CanvasViewGeometryAlgorithmTests, AVisibleSizeChangePublishesNoScrollPoint) {
  CanvasViewGeometryAlgorithm algorithm = CanvasViewGeometryAlgorithm::initial(viewGeometryTestConfiguration, Rect(36, 54, 360, 180));
  EXPECT_EQ(algorithm.currentState.scrollRectSize, Size::zero);
  CanvasViewGeometryAlgorithmUpdateResult result =
      algorithm.updated(CanvasViewGeometryAlgorithmUpdate::scrollRectSizeDidChange(viewGeometryTestVisibleSize), Point(5, 5));
  EXPECT_EQ(result.scrollPoint, std::nullopt);
  EXPECT_EQ(result.algorithm.currentGeometry, viewGeometryTestIntrinsic(Rect(36, 54, 360, 180)));
}

TEST(CanvasViewCoordinatesConvertorTests, TranslatesByTheCurrentGeometry) {
  CanvasViewGeometry geometry = viewGeometryTestIntrinsic(Rect(36, 54, 360, 180));
  CanvasViewCoordinatesConvertor convertor([&] { return geometry; });
  using Direction = CanvasViewCoordiatesConversionDirection;

  EXPECT_EQ(convertor.convert(Point(0, 0), Direction::fromCanvasToView), Point(384, 306));
  EXPECT_EQ(convertor.convert(Point(400, 300), Direction::fromViewToCanvas), Point(16, -6));
  Point p(12.5f, -3);
  EXPECT_EQ(convertor.convert(convertor.convert(p, Direction::fromViewToCanvas), Direction::fromCanvasToView), p);
  // The geometry is read at every conversion.
  geometry.boundingRectOrigin = Point(1, 1);
  EXPECT_EQ(convertor.convert(Rect(0, 0, 5, 5), Direction::fromCanvasToView), Rect(1, 1, 5, 5));
  EXPECT_EQ(convertor.convert(ScrollUIRequest{vellox::Vector(3, 4)}, Direction::fromCanvasToView),
            ScrollUIRequest{vellox::Vector(3, 4)});
}

TEST(CanvasViewInvalidationTests, RegionsMoveToViewCoordinatesInOrder) {
  CanvasViewGeometry geometry;
  geometry.boundingRectOrigin = Point(10, 20);
  CanvasViewCoordinatesConvertor convertor([&] { return geometry; });

  EXPECT_EQ(canvas_invalidation::toViewInvalidation(vellox::CanvasInvalidation::whole(), convertor),
            CanvasViewInvalidation::whole());
  EXPECT_EQ(canvas_invalidation::toViewInvalidation(vellox::CanvasInvalidation::regions({}), convertor),
            CanvasViewInvalidation::regions({}));
  EXPECT_EQ(canvas_invalidation::toViewInvalidation(
                vellox::CanvasInvalidation::regions({Rect(1, 1, 2, 2), Rect(-10, -20, 1, 1)}), convertor),
            CanvasViewInvalidation::regions({Rect(11, 21, 2, 2), Rect(0, 0, 1, 1)}));
  // The frame of an object with nothing to draw is left out rather than sent on as infinite.
  EXPECT_EQ(canvas_invalidation::toViewInvalidation(vellox::CanvasInvalidation::regions({Rect::null, Rect(1, 1, 2, 2)}),
                                                    convertor),
            CanvasViewInvalidation::regions({Rect(11, 21, 2, 2)}));
}

}  // namespace
}  // namespace plexa_core
