#include <gtest/gtest.h>

#include <unordered_set>
#include <vector>

#include "vellox/geometry/Figure.h"
#include "vellox/geometry/Shape.h"

namespace vellox {
namespace {

std::vector<Shape> oneOfEachKind() {
  return {
      Shape::rect(Rect(0, 0, 10, 10)),
      Shape::roundedRect(RoundedRect(Rect(0, 0, 10, 10), 2)),
      Shape::ellipse(Ellipse(Rect(0, 0, 10, 10))),
      Shape::pill(Pill(Rect(0, 0, 20, 10), Orientation::horizontal, 5)),
      Shape::convexPolygon(ConvexPolygon::rhombusOf(Size(10, 10))),
      Shape::roundedConvexPolygon(RoundedConvexPolygon(Rect(0, 0, 10, 10), 2)),
  };
}

TEST(ShapeTests, ForwardsToThePayloadAndKeepsTheKind) {
  const Vector v(3, -1);
  for (const Shape& shape : oneOfEachKind()) {
    SCOPED_TRACE(shape.debugDescription());
    Shape inset = shape.insetting(1);
    Shape moved = shape + v;
    EXPECT_EQ(inset.caseIndex(), shape.caseIndex());
    EXPECT_EQ(moved.caseIndex(), shape.caseIndex());
    shape.visit([&](const auto& payload) {
      using Payload = std::decay_t<decltype(payload)>;
      EXPECT_EQ(moved.as<Payload>(), payload.translated(v));
      EXPECT_EQ(inset.as<Payload>(), payload.insetting(1));
      EXPECT_EQ(shape.debugDescription(), payload.debugDescription());
      for (const Point& p : {Point(1, 1), Point(5, 5), Point(0.2f, 0.2f), Point(-1.5f, 5), Point(19, 9)})
        EXPECT_EQ(shape.contains(p), payload.contains(p)) << p.debugDescription();
      for (const Rect& r : {Rect(9, 9, 5, 5), Rect(-3, -3, 2.5f, 2.5f), Rect(4, 4, 1, 1)})
        EXPECT_EQ(shape.intersects(r), payload.intersects(r)) << r.debugDescription();
    });
  }
  EXPECT_EQ(oneOfEachKind()[0].boundingRect(), Rect(0, 0, 10, 10));
  EXPECT_EQ(oneOfEachKind()[5].boundingRect(), Rect(-2, -2, 14, 14));
  EXPECT_EQ(oneOfEachKind()[3].caseName(), "pill");
  EXPECT_TRUE(oneOfEachKind()[0].contains(Rect(1, 1, 2, 2)));
}

TEST(ShapeTests, ContainerSizeReachesFromTheOrigin) {
  EXPECT_EQ(Shape::rect(Rect(10, 5, 20, 30)).containerSize(), Size(30, 35));
  EXPECT_EQ(Shape::rect(Rect(-50, -50, 20, 20)).containerSize(), Size(0, 0));
  EXPECT_EQ(Shape::rect(Rect(10, 10, -4, 6)).containerSize(), Size(6, 16));
  EXPECT_EQ(Shape::rect(Rect::null).containerSize(), Size(0, 0));
  EXPECT_EQ(Shape::roundedConvexPolygon(RoundedConvexPolygon::roundedRectIn(Rect(0, 0, 10, 4), 2)).containerSize(),
            Size(0, 0));
}

TEST(ShapeTests, EqualityAndHashingIncludeTheKind) {
  const Rect r(0, 0, 10, 10);
  EXPECT_EQ(Shape::rect(r), Shape::rect(Rect(0, 0, 10, 10)));
  EXPECT_NE(Shape::rect(r), Shape::ellipse(Ellipse(r)));
  EXPECT_NE(std::hash<Shape>()(Shape::rect(r)), std::hash<Shape>()(Shape::ellipse(Ellipse(r))));
  EXPECT_EQ(std::hash<Shape>()(Shape::rect(Rect(-0.0f, 0, 10, 10))), std::hash<Shape>()(Shape::rect(r)));
  std::vector<Shape> shapes = oneOfEachKind();
  std::unordered_set<Shape> set(shapes.begin(), shapes.end());
  set.insert(Shape::rect(r));
  EXPECT_EQ(set.size(), 6u);
}

TEST(FigureTests, BoundsTranslationAndText) {
  const Rect r(1, 2, 3, 4);
  const Path path = Path::arcWithStart(Point(0, 0), Point(10, 0), Point(10, 10), 3);
  EXPECT_EQ(Figure::shape(Shape::rect(r)).boundingRect(), r);
  EXPECT_EQ(Figure::path(path).boundingRect(), path.boundingRect());
  Figure moved = Figure::shape(Shape::rect(r)) + Vector(1, 1);
  EXPECT_EQ(moved.as<Shape>(), Shape::rect(Rect(2, 3, 3, 4)));
  EXPECT_EQ((Figure::path(path) + Vector(1, 1)).as<Path>(), path + Vector(1, 1));
  EXPECT_EQ(Figure::shape(Shape::ellipse(Ellipse(Rect(0, 0, 4, 2)))).debugDescription(),
            "shape(Ellipse(rect=(x=0.0, y=0.0, w=4.0, h=2.0)))");
  EXPECT_EQ(Figure::path(Path(LineSegment(Point(0, 0), Point(4, 0)))).debugDescription(),
            "path(Path(sections: [move((0.0, 0.0)), line((4.0, 0.0))]))");
}

}  // namespace
}  // namespace vellox
