#include "vellox/scene/PrimitiveComponent.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "vellox/geometry/ConvexPolygon.h"
#include "vellox/geometry/RoundedConvexPolygon.h"
#include "vellox/scene/Component.h"
#include "vellox/scene/RenderOperation.h"
#include "vellox/scene/TextMeasurer.h"

namespace vellox {
namespace {

const FillStyle fill(Color(1, 0, 0, 1), FillRule::evenOdd);
const StrokeStyle stroke2(Color(0, 0, 1, 1), 2, LineCap::butt, LineJoin::default_(), std::nullopt);
const Text caption("Hello", TextStyle{Font(FontName::arial, 13, std::nullopt, {}), TextAlignment::left,
                                     Color(0, 0, 0, 1), std::nullopt, UnderlineStyle::none, std::nullopt,
                                     TextLineHeight::automatic()});

TextContainer boxContainer(const Size& size) {
  return TextContainer(size, Size::zero, std::nullopt, std::nullopt, TextContainerTruncationMode::atWordBoundary);
}

// Reports a fixed measurement and counts the calls.
class FixedMeasurer : public TextMeasurer {
 public:
  TextMeasurement measure(const Text&, const TextWidthConstraint&) const override {
    ++calls;
    return TextMeasurement{Size(40, 12), 3};
  }
  bool fits(const Text&, const TextContainer&) const override { return true; }
  mutable int calls = 0;
};

TEST(ShapeComponent, FillSpanChoosesHowFarTheFillReachesUnderTheStroke) {
  struct Case {
    ShapeFillSpan span;
    Rect filled;
  };
  const Case cases[] = {
      {ShapeFillSpan::toInnerStrokePath, Rect(2, 2, 6, 4)},
      {ShapeFillSpan::toMiddleStrokePath, Rect(1, 1, 8, 6)},
      {ShapeFillSpan::toOuterStrokePath, Rect(0, 0, 10, 8)},
  };
  for (const auto& [span, filled] : cases) {
    EXPECT_EQ(rect(Size(10, 8), span, fill, stroke2).generateRenderOperations(),
              std::vector<RenderOperation>{RenderOperation::layer(
                  {RenderOperation::fillRect(filled, fill), RenderOperation::strokeRect(Rect(1, 1, 8, 6), stroke2)})})
        << toString(span);
  }
}

TEST(ShapeComponent, MissingStylesLeaveTheirOperationsOut) {
  for (ShapeFillSpan span :
       {ShapeFillSpan::toInnerStrokePath, ShapeFillSpan::toMiddleStrokePath, ShapeFillSpan::toOuterStrokePath}) {
    EXPECT_EQ(rect(Size(10, 8), span, fill, std::nullopt).generateRenderOperations(),
              std::vector<RenderOperation>{RenderOperation::layer({RenderOperation::fillRect(Rect(0, 0, 10, 8), fill)})});
  }
  EXPECT_EQ(rect(Size(10, 8), defaultShapeFillSpan, std::nullopt, stroke2).generateRenderOperations(),
            std::vector<RenderOperation>{RenderOperation::layer({RenderOperation::strokeRect(Rect(1, 1, 8, 6), stroke2)})});
  EXPECT_EQ(rect(Size(10, 8), defaultShapeFillSpan, std::nullopt, std::nullopt).generateRenderOperations(),
            std::vector<RenderOperation>{RenderOperation::layer({})});

  // A stroke that eats the shape leaves nothing to fill: no fill of the null rectangle, whose
  // infinite coordinates would reach the renderer; the stroke still has its thin outline.
  const StrokeStyle stroke3(Color(0, 0, 1, 1), 3, LineCap::butt, LineJoin::default_(), std::nullopt);
  EXPECT_EQ(rect(Size(10, 4), defaultShapeFillSpan, fill, stroke3).generateRenderOperations(),
            std::vector<RenderOperation>{RenderOperation::layer({RenderOperation::strokeRect(Rect(1.5f, 1.5f, 7, 1), stroke3)})});
}

// Line widths that swallow the whole shape, as zooming out makes them: nothing is drawn, and no
// operation carries an infinite coordinate.
TEST(ShapeComponent, ShapesSwallowedByTheirLineDrawNothing) {
  const StrokeStyle thick(Color(0, 0, 1, 1), 12, LineCap::butt, LineJoin::default_(), std::nullopt);
  for (const ShapeFillSpan span : {ShapeFillSpan::toMiddleStrokePath, ShapeFillSpan::toInnerStrokePath}) {
    for (const ShapeComponent& component :
         {rect(Size(10, 4), span, fill, thick), ellipse(Size(10, 4), span, fill, thick),
          shape(Shape::convexPolygon(ConvexPolygon::rhombusIn(Rect(0, 0, 10, 4))), span, fill, thick),
          shape(Shape::roundedConvexPolygon(RoundedConvexPolygon::roundedRhombusIn(Rect(0, 0, 10, 8), 1)), span, fill, thick)}) {
      EXPECT_EQ(component.generateRenderOperations(), std::vector<RenderOperation>{RenderOperation::layer({})})
          << component.debugDescription();
    }
  }
  // Filled to the outer outline, the shape keeps its fill.
  EXPECT_EQ(rect(Size(10, 4), ShapeFillSpan::toOuterStrokePath, fill, thick).generateRenderOperations(),
            std::vector<RenderOperation>{RenderOperation::layer({RenderOperation::fillRect(Rect(0, 0, 10, 4), fill)})});
}

TEST(ShapeComponent, OtherShapesFillAndStrokeTheirInsetOutlines) {
  const ShapeComponent ellipseComponent = ellipse(Size(10, 8), defaultShapeFillSpan, fill, stroke2);
  EXPECT_EQ(ellipseComponent.generateRenderOperations(),
            std::vector<RenderOperation>{
                RenderOperation::layer({RenderOperation::fillEllipse(Ellipse(Rect(2, 2, 6, 4)), fill),
                                        RenderOperation::strokeEllipse(Ellipse(Rect(1, 1, 8, 6)), stroke2)})});
}

TEST(ShapeComponent, HitTestsUseTheShapeItself) {
  const ShapeComponent circle = ellipse(Size(10, 10), defaultShapeFillSpan, std::nullopt, std::nullopt);
  EXPECT_FALSE(circle.containsPoint(Point(0.5f, 0.5f))) << "inside the bounds, outside the ellipse";
  EXPECT_TRUE(circle.containsPoint(Point(5, 5)));
  EXPECT_FALSE(circle.intersectsRect(Rect(9, 9, 5, 5)));
  EXPECT_TRUE(circle.intersectsRect(Rect(-5, 4, 20, 2)));

  // A shape away from the origin leaves room above and to its left.
  const ShapeComponent offset = shape(Rect(5, 5, 10, 10), defaultShapeFillSpan, fill, std::nullopt);
  EXPECT_EQ(offset.size(), Size(15, 15));
  EXPECT_FALSE(offset.containsPoint(Point(2, 2)));
}

TEST(ShapeComponent, RoundedRectLimitsItsRadius) {
  struct Case {
    Size size;
    float requested;
    float used;
  };
  const Case cases[] = {{Size(10, 4), 5, 2}, {Size(10, 4), -1, 0}, {Size(0, 0), 3, 0}, {Size(10, 8), 3, 3}};
  for (const auto& [size, requested, used] : cases) {
    const ShapeComponent component = roundedRect(size, requested, defaultShapeFillSpan, fill, std::nullopt);
    EXPECT_EQ(component.shape().as<RoundedRect>().cornerRadius(), used);
    EXPECT_EQ(component.size(), size);
  }
  EXPECT_DEATH(roundedRect(Size(-2, 4), 1, defaultShapeFillSpan, fill, std::nullopt), "non-negative width");
}

TEST(PathComponent, DrawsWhatItHasCutAtItsBox) {
  const Path outline(Rect(-5, 0, 30, 4));
  EXPECT_TRUE(path(outline, Size(10, 10), std::nullopt, std::nullopt).generateRenderOperations().empty());
  EXPECT_EQ(path(outline, Size(10, 10), std::nullopt, stroke2).generateRenderOperations(),
            std::vector<RenderOperation>{
                RenderOperation::clip(Mask::rect(Rect(0, 0, 10, 10)), {RenderOperation::strokePath(outline, stroke2)})});
  EXPECT_EQ(path(outline, Size(10, 10), fill, stroke2).generateRenderOperations(),
            std::vector<RenderOperation>{RenderOperation::clip(
                Mask::rect(Rect(0, 0, 10, 10)),
                {RenderOperation::fillPath(outline, fill), RenderOperation::strokePath(outline, stroke2)})});
}

// Every primitive but the shape is hit anywhere in its box, edges included.
TEST(PrimitiveComponent, BoxPrimitivesAreHitAnywhereInTheirBox) {
  const Size size(10, 4);
  const std::vector<PrimitiveComponent> primitives = {
      path(Path(), size, std::nullopt, std::nullopt).asPrimitiveComponent(),
      text(caption, boxContainer(size)).asPrimitiveComponent(),
      image(Image(ImageIdentifier("icon"), std::nullopt), size).asPrimitiveComponent(),
      tilePattern(size, Size(2, 2), [](const Size& tile) { return rect(tile, defaultShapeFillSpan, std::nullopt, std::nullopt); })
          .asPrimitiveComponent(),
  };
  for (const auto& primitive : primitives) {
    EXPECT_EQ(primitive.size(), size) << primitive.debugDescription();
    EXPECT_TRUE(primitive.containsPoint(Point(10, 4))) << primitive.debugDescription();
    EXPECT_TRUE(primitive.containsPoint(Point(0.5f, 0.5f))) << primitive.debugDescription();
    EXPECT_FALSE(primitive.containsPoint(Point(10.5f, 2))) << primitive.debugDescription();
    EXPECT_TRUE(primitive.intersectsRect(Rect(10, 0, 5, 5))) << primitive.debugDescription();
    EXPECT_FALSE(primitive.intersectsRect(Rect(11, 0, 5, 5))) << primitive.debugDescription();
  }
  const ImageComponent empty = image(Image(ImageIdentifier("icon"), std::nullopt), Size::zero);
  EXPECT_TRUE(empty.containsPoint(Point::zero));
  EXPECT_FALSE(empty.containsPoint(Point(0.1f, 0)));
}

TEST(PrimitiveComponent, TextAndImageOperations) {
  const TextContainer container = boxContainer(Size(40, 12));
  EXPECT_EQ(text(caption, container).generateRenderOperations(),
            std::vector<RenderOperation>{RenderOperation::text(caption, Point::zero, container)});
  const Image icon(ImageIdentifier("icon"), Color(0, 0, 0, 1));
  EXPECT_EQ(image(icon, Size(0, 0)).generateRenderOperations(),
            std::vector<RenderOperation>{RenderOperation::image(icon, Rect(0, 0, 0, 0))});
}

TEST(PrimitiveComponent, MeasuredTextTakesTheMeasuredSize) {
  const FixedMeasurer measurer;
  const TextComponent measured = text(caption, TextWidthConstraint::max(100), measurer);
  EXPECT_EQ(measurer.calls, 1);
  EXPECT_EQ(measured.size(), Size(40, 12));
  EXPECT_EQ(measured.container(), boxContainer(Size(40, 12)));
}

TEST(TilePatternComponent, TileIsMadeOnceAndDrawnWithItsOwnSize) {
  std::vector<Size> asked;
  const TilePatternComponent pattern = tilePattern(Size(100, 50), Size(8, 8), [&](const Size& tile) {
    asked.push_back(tile);
    return TransparentComponent(0.5, rect(Size(6, 6), defaultShapeFillSpan, fill, std::nullopt));
  });
  EXPECT_EQ(asked, std::vector<Size>{Size(8, 8)});
  const auto tileOperations = rect(Size(6, 6), defaultShapeFillSpan, fill, std::nullopt).generateRenderOperations();
  EXPECT_EQ(pattern.generateRenderOperations(),
            std::vector<RenderOperation>{RenderOperation::tilePattern(
                Size(6, 6), Rect(0, 0, 100, 50), {RenderOperation::alpha(0.5, {RenderOperation::layer(tileOperations)})})});
  EXPECT_EQ(pattern.debugDescription(),
            "tilePattern(bounds=(x=0.0, y=0.0, w=100.0, h=50.0), tileSize=(6.0, 6.0))");
}

TEST(TilePatternComponent, TileOperationsNestAsTheRendererDrawsThem) {
  // A composite with an empty container: nodes whose subtree draws nothing add nothing.
  const RelativeComponent blank = TransparentComponent(1, path(Path(), Size(1, 1), std::nullopt, std::nullopt));
  const CompositeComponent tile(Size(4, 4), CompositeComponentLabel::composite,
                                {absolute(Point(1, 1), rect(Size(2, 2), defaultShapeFillSpan, fill, std::nullopt)),
                                 absolute(Point(0, 0), blank)});
  const TilePatternComponent pattern(Size(10, 10), tile);
  const auto square = rect(Size(2, 2), defaultShapeFillSpan, fill, std::nullopt).generateRenderOperations();
  EXPECT_EQ(pattern.generateRenderOperations().front().operations(),
            std::vector<RenderOperation>{RenderOperation::clip(Mask::rect(Rect(0, 0, 4, 4)),
                                                               {RenderOperation::translate(Vector(1, 1), square)})});
}

TEST(PrimitiveComponent, DebugTexts) {
  EXPECT_EQ(rect(Size(10, 8), defaultShapeFillSpan, std::nullopt, std::nullopt).debugDescription(),
            "rect((x=0.0, y=0.0, w=10.0, h=8.0), fillSpan=toInnerStrokePath)");
  const std::string filled = rect(Size(10, 8), ShapeFillSpan::toOuterStrokePath, fill, stroke2).debugDescription();
  EXPECT_EQ(filled, "rect((x=0.0, y=0.0, w=10.0, h=8.0), fillSpan=toOuterStrokePath, fillStyle=" + valueText(fill) +
                        ", strokeStyle=" + valueText(stroke2) + ")");
  EXPECT_EQ(text(caption, boxContainer(Size(4, 2))).debugDescription(),
            "text(" + caption.debugDescription() + ", bounds=(x=0.0, y=0.0, w=4.0, h=2.0))");
  const Image icon(ImageIdentifier("icon"), std::nullopt);
  EXPECT_EQ(image(icon, Size(3, 3)).debugDescription(),
            "image(" + valueText(icon) + ", bounds=(x=0.0, y=0.0, w=3.0, h=3.0))");
  EXPECT_EQ(path(Path(), Size(1, 2), std::nullopt, std::nullopt).debugDescription(),
            "path(" + Path().debugDescription() + ", bounds=(x=0.0, y=0.0, w=1.0, h=2.0))");
  const ShapeComponent circle = ellipse(Size(2, 2), defaultShapeFillSpan, std::nullopt, std::nullopt);
  EXPECT_EQ(circle.asPrimitiveComponent().debugDescription(), circle.debugDescription());
  EXPECT_EQ(circle.debugDescription().rfind("ellipse(", 0), 0u);
}

}  // namespace
}  // namespace vellox
