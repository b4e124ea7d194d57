#include <gtest/gtest.h>

#include <concepts>
#include <vector>

#include "vellox/geometry/EllipticalArc.h"
#include "vellox/geometry/Figure.h"
#include "vellox/geometry/Line.h"
#include "vellox/geometry/Polyline.h"
#include "vellox/geometry/Shape.h"

namespace vellox {
namespace {

// Which geometry values adopt which protocols; generic code relies on these.
static_assert(Translatable<Point> && Translatable<Rect> && Translatable<Line> && Translatable<LineSegment> &&
              Translatable<Polyline> && Translatable<Polygon> && Translatable<ConvexPolygon> &&
              Translatable<RoundedRect> && Translatable<RoundedConvexPolygon> && Translatable<Ellipse> &&
              Translatable<Pill> && Translatable<Shape> && Translatable<Figure> && Translatable<Path> &&
              Translatable<PathSection>);
static_assert(Scalable<Point> && Scalable<Rect> && Scalable<LineSegment> && Scalable<Path> && Scalable<PathSection>);
static_assert(!Translatable<Vector> && !Translatable<Size> && !Scalable<Polygon>);
static_assert(HitTestable<Rect> && HitTestable<RoundedRect> && HitTestable<Ellipse> && HitTestable<Pill> &&
              HitTestable<ConvexPolygon> && HitTestable<RoundedConvexPolygon> && HitTestable<Shape>);
static_assert(Insettable<Rect> && Insettable<RoundedRect> && Insettable<Ellipse> && Insettable<Pill> &&
              Insettable<ConvexPolygon> && Insettable<RoundedConvexPolygon> && Insettable<Shape>);
static_assert(EdgeInsettable<Rect> && !EdgeInsettable<Ellipse>);
static_assert(PathConvertible<Rect> && PathConvertible<LineSegment> && PathConvertible<Polyline> &&
              PathConvertible<Polygon> && PathConvertible<ConvexPolygon> && PathConvertible<EllipticalArc> &&
              PathConvertible<Pill> && PathConvertible<RoundedConvexPolygon>);
static_assert(!PathConvertible<RoundedRect> && !PathConvertible<Ellipse> && !PathConvertible<Shape>);
// Sharing a defaults base does not make values comparable.
static_assert(!std::equality_comparable<Polyline> && !std::equality_comparable<EllipticalArc>);
static_assert(std::equality_comparable<Rect> && std::equality_comparable<Shape>);
// The protocol defaults add no storage.
static_assert(sizeof(Point) == 8 && sizeof(Rect) == 16 && sizeof(LineSegment) == 16);

TEST(ConformanceTests, DefaultsWorkThroughEveryAdopter) {
  Shape shape = Shape::ellipse(Ellipse(Rect(0, 0, 10, 10)));
  shape.translate(Vector(1, 1));
  shape.inset(1);
  EXPECT_EQ(shape, Shape::ellipse(Ellipse(Rect(2, 2, 8, 8))));
  shape -= Point(2, 2);
  EXPECT_EQ(shape.boundingRect(), Rect(0, 0, 8, 8));
  EXPECT_TRUE(shape.contains(LineSegment(Point(4, 0), Point(4, 8))));
  EXPECT_FALSE(shape.contains(Rect(0, 0, 8, 8)));

  std::vector<LineSegment> segments{{{0, 0}, {1, 1}}, {{2, 2}, {3, 3}}};
  EXPECT_EQ(translated(segments, Vector(1, 0))[1], LineSegment(Point(3, 2), Point(4, 3)));
  EXPECT_EQ(scaled(segments, 2, 2, Point::zero)[1], LineSegment(Point(4, 4), Point(6, 6)));

  Rect r(1, 1, 2, 2);
  r.scale(2, 3, Point(1, 1));
  EXPECT_EQ(r, Rect(1, 1, 4, 6));
  r /= 2;
  EXPECT_EQ(r, Rect(0.5f, 0.5f, 2, 3));
}

}  // namespace
}  // namespace vellox
