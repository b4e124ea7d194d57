#include "vellox_qt/conversions/QtConversions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <QImage>
#include <QPainter>

namespace {

using vellox::Point;
using vellox::Rect;

TEST(QtConversions, GeometryRoundTripsAndStandardizesNegativeRects) {
  EXPECT_EQ(vellox_qt::pointFromQt(vellox_qt::toQt(Point(1.5f, -2.25f))), Point(1.5f, -2.25f));
  EXPECT_EQ(vellox_qt::sizeFromQt(vellox_qt::toQt(vellox::Size(3.5f, 4))), vellox::Size(3.5f, 4));
  EXPECT_EQ(vellox_qt::vectorFromQt(vellox_qt::toQtOffset(vellox::Vector(-1, 2))), vellox::Vector(-1, 2));
  EXPECT_EQ(vellox_qt::rectFromQt(vellox_qt::toQt(Rect(1, 2, 3, 4))), Rect(1, 2, 3, 4));
  EXPECT_EQ(vellox_qt::rectFromQt(QRectF(10, 10, -4, 5)), Rect(6, 10, 4, 5));
  EXPECT_EQ(vellox_qt::rectFromQt(QRectF(10, 10, 4, -5)), Rect(10, 5, 4, 5));

  vellox::EdgeInsets insets(1, 2, 3, 4);  // top, right, bottom, left
  QMarginsF margins = vellox_qt::toQt(insets);
  EXPECT_EQ(margins, QMarginsF(4, 1, 2, 3));
  EXPECT_EQ(vellox_qt::edgeInsetsFromQt(margins), insets);
}

TEST(QtConversions, ClosedTwoPointPathIsOneClosedSubpath) {
  vellox::Path path({vellox::PathSection::move({0, 0}), vellox::PathSection::line({10, 0}),
                     vellox::PathSection::closeSubpath()});
  QList<QPolygonF> subpaths = vellox_qt::toQPainterPath(path).toSubpathPolygons();
  ASSERT_EQ(subpaths.size(), 1);
  EXPECT_TRUE(subpaths[0].isClosed());
  EXPECT_EQ(subpaths[0].first(), QPointF(0, 0));
  EXPECT_EQ(subpaths[0][1], QPointF(10, 0));

  EXPECT_TRUE(vellox_qt::toQPainterPath(vellox::Path()).isEmpty());
}

TEST(QtConversions, TangentArcRunsFromTheFirstTangentPointAlongTheCircle) {
  vellox::Path path({vellox::PathSection::move({0, 0}), vellox::PathSection::circularArc({10, 0}, {10, 10}, 5)});
  QPainterPath qtPath = vellox_qt::toQPainterPath(path);
  ASSERT_GE(qtPath.elementCount(), 3);
  EXPECT_EQ(QPointF(qtPath.elementAt(1)), QPointF(5, 0));
  QPointF end = qtPath.currentPosition();
  EXPECT_NEAR(end.x(), 10, 1e-9);
  EXPECT_NEAR(end.y(), 5, 1e-9);
  // Every point of the arc part lies on the circle of radius 5 around (5, 5).
  for (int i = 1; i < 20; ++i) {
    QPointF point = qtPath.pointAtPercent(0.5 + 0.5 * i / 20.0);
    if (point.x() <= 5) continue;
    EXPECT_NEAR(std::hypot(point.x() - 5, point.y() - 5), 5, 0.01) << i;
  }
}

TEST(QtConversions, TangentArcDegeneratesToALine) {
  struct Case {
    QPointF tangent1End, tangent2End;
    qreal radius;
  };
  std::vector<Case> cases{{{10, 0}, {20, 0}, 5}, {{10, 0}, {10, 10}, 0}, {{0, 0}, {10, 10}, 5}};
  for (const Case& c : cases) {
    QPainterPath path;
    path.moveTo(0, 0);
    vellox_qt::addTangentArc(path, c.tangent1End, c.tangent2End, c.radius);
    EXPECT_LE(path.elementCount(), 2);
    EXPECT_EQ(path.currentPosition(), c.tangent1End);
  }
  QPainterPath empty;
  vellox_qt::addTangentArc(empty, {3, 4}, {5, 6}, 1);
  EXPECT_EQ(empty.currentPosition(), QPointF(3, 4));
}

// Which of a few probe points a mask lets through, drawn on an image.
std::vector<bool> maskCoverage(const vellox::Mask& mask, const std::vector<QPoint>& probes) {
  QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    QPainter painter(&image);
    painter.setClipPath(vellox_qt::toQPainterPath(mask));
    painter.fillRect(image.rect(), Qt::black);
  }
  std::vector<bool> covered;
  for (const QPoint& probe : probes) covered.push_back(qAlpha(image.pixel(probe)) == 255);
  return covered;
}

TEST(QtConversions, MasksClipInsideAndOutsideTheirShape) {
  vellox::Shape square = vellox::Shape::rect(Rect(10, 10, 20, 20));
  std::vector<QPoint> probes{{20, 20}, {2, 2}, {35, 35}};
  EXPECT_EQ(maskCoverage(vellox::Mask::shape(square), probes), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(maskCoverage(vellox::Mask::inverted(vellox::Mask::shape(square)), probes),
            (std::vector<bool>{false, true, true}));
  EXPECT_EQ(maskCoverage(vellox::Mask::inverted(vellox::Mask::inverted(vellox::Mask::shape(square))), probes),
            (std::vector<bool>{true, false, false}));
  EXPECT_EQ(vellox_qt::toQPainterPath(vellox::Mask::shape(square)).fillRule(), Qt::OddEvenFill);
}

TEST(QtConversions, ShapesOfEveryKindBecomePaths) {
  std::vector<vellox::Shape> shapes{
      vellox::Shape::rect(Rect(0, 0, 10, 10)),
      vellox::Shape::roundedRect(vellox::RoundedRect(Rect(0, 0, 10, 10), 2)),
      vellox::Shape::ellipse(vellox::Ellipse(Rect(0, 0, 10, 10))),
  };
  for (const vellox::Shape& shape : shapes) {
    QPainterPath path = vellox_qt::toQPainterPath(shape);
    EXPECT_TRUE(path.contains(QPointF(5, 5))) << shape.caseName();
    EXPECT_FALSE(path.contains(QPointF(12, 5))) << shape.caseName();
  }
}

TEST(QtConversions, LineSettings) {
  EXPECT_EQ(vellox_qt::qtMiterLimit(vellox::LineJoin::miter(10)), 10.0);
  EXPECT_EQ(vellox_qt::qtMiterLimit(vellox::LineJoin::round()), std::nullopt);
  EXPECT_EQ(vellox_qt::qtMiterLimit(vellox::LineJoin::bevel()), std::nullopt);
  EXPECT_EQ(vellox_qt::toQt(vellox::LineJoin::miter(4)), Qt::SvgMiterJoin);
  EXPECT_EQ(vellox_qt::toQt(vellox::LineCap::butt), Qt::FlatCap);
  EXPECT_EQ(vellox_qt::toQt(vellox::LineCap::round), Qt::RoundCap);
  EXPECT_EQ(vellox_qt::toQt(vellox::LineCap::square), Qt::SquareCap);
  EXPECT_EQ(vellox_qt::toQt(vellox::FillRule::evenOdd), Qt::OddEvenFill);
  EXPECT_EQ(vellox_qt::toQt(vellox::FillRule::nonZero), Qt::WindingFill);
}

TEST(QtConversions, DashesAreCountedInLineWidths) {
  struct Case {
    std::vector<float> lengths;
    float phase, lineWidth;
    QVector<qreal> expectedLengths;
    qreal expectedOffset;
  };
  std::vector<Case> cases{
      {{6, 3}, 3, 2, {3, 1.5}, 1.5},
      {{2, 1, 3}, 0, 1, {2, 1, 3, 2, 1, 3}, 0},
      {{4, 2}, 1, 0, {4, 2}, 1},
  };
  for (const Case& c : cases) {
    auto dashes = vellox_qt::qtDashPattern(vellox::LineDashPattern(c.lengths, c.phase), c.lineWidth);
    ASSERT_TRUE(dashes.has_value());
    EXPECT_EQ(dashes->lengths, c.expectedLengths);
    EXPECT_EQ(dashes->offset, c.expectedOffset);
  }
  EXPECT_FALSE(vellox_qt::qtDashPattern(vellox::LineDashPattern({}, 2), 2).has_value());

  QPen pen = vellox_qt::toQPen(vellox::StrokeStyle(vellox::Color::red_, 2, vellox::LineCap::round,
                                                   vellox::LineJoin::miter(10), vellox::LineDashPattern({6, 3}, 3)));
  EXPECT_EQ(pen.widthF(), 2);
  EXPECT_EQ(pen.miterLimit(), 10);
  EXPECT_EQ(pen.dashPattern(), (QVector<qreal>{3, 1.5}));
  EXPECT_EQ(pen.dashOffset(), 1.5);
  EXPECT_EQ(pen.capStyle(), Qt::RoundCap);
  EXPECT_EQ(pen.color(), QColor(255, 0, 0));
}

TEST(QtConversions, ColoursKeepTheirComponents) {
  std::vector<vellox::Color> colors{vellox::Color(0.2, 0.4, 0.6, 0.8), vellox::Color::clear, vellox::Color::white,
                                    vellox::Color(0.123, 0.456, 0.789, 1)};
  for (const vellox::Color& color : colors) {
    vellox::Color back = vellox_qt::colorFromQt(vellox_qt::toQt(color));
    EXPECT_NEAR(back.red(), color.red(), 1.0 / 65535) << color.debugDescription();
    EXPECT_NEAR(back.green(), color.green(), 1.0 / 65535);
    EXPECT_NEAR(back.blue(), color.blue(), 1.0 / 65535);
    EXPECT_NEAR(back.alpha(), color.alpha(), 1.0 / 65535);
  }
  // Other colour models are read through RGB.
  vellox::Color fromHsv = vellox_qt::colorFromQt(QColor::fromHsvF(0, 1, 1));
  EXPECT_NEAR(fromHsv.red(), 1, 1e-4);
  EXPECT_NEAR(fromHsv.green(), 0, 1e-4);
}

TEST(QtConversions, GradientsRunAcrossTheirRectangle) {
  QRectF rect(10, 20, 100, 50);
  QLinearGradient horizontal = vellox_qt::toQLinearGradient(
      vellox::LinearGradient(vellox::Orientation::horizontal, vellox::Color::black, vellox::Color::white), rect);
  EXPECT_EQ(horizontal.start(), QPointF(10, 45));
  EXPECT_EQ(horizontal.finalStop(), QPointF(110, 45));
  QLinearGradient vertical = vellox_qt::toQLinearGradient(
      vellox::LinearGradient(vellox::Orientation::vertical, vellox::Color::black, vellox::Color::white), rect);
  EXPECT_EQ(vertical.start(), QPointF(60, 20));
  EXPECT_EQ(vertical.finalStop(), QPointF(60, 70));
  ASSERT_EQ(vertical.stops().size(), 2);
  EXPECT_EQ(vertical.stops()[0].second, QColor(0, 0, 0));
}

}  // namespace
