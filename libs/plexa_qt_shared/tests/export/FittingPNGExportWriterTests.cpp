#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTransform>

#include "ExportTestSupport.h"
#include "plexa_qt_shared/export/FittingPNGExportWriter.h"

namespace {

using plexa_core::ExportScene;
using plexa_qt_shared::FittingPNGExportWriter;
using plexa_qt_shared::PixelSize;
using vellox::Color;
using vellox::Rect;
using vellox::RenderOperation;

RenderOperation redFill(Rect rect) {
  return RenderOperation::fillRect(rect, vellox::FillStyle(Color::red_, vellox::FillRule::nonZero));
}

TEST(FittingPNGExportWriterTests, FitsTheLargestSizeOfTheScenesProportionsIntoTheBox) {
  struct Case {
    vellox::Size scene;
    PixelSize box;
    PixelSize expected;
  };
  const std::vector<Case> cases = {
      {{270, 162}, {128, 128}, {128, 77}},   // 76.8 rounds up
      {{270, 162}, {256, 256}, {256, 154}},  // 153.6
      {{162, 270}, {128, 128}, {77, 128}},
      {{90, 90}, {256, 256}, {256, 256}},  // small scenes grow to the box
      {{100, 200}, {300, 100}, {50, 100}},
      {{1'800'090, 126}, {256, 256}, {256, 1}},  // never below one pixel
      {{10.5, 3.5}, {21, 21}, {21, 7}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FittingPNGExportWriter::fittedSize(c.scene, c.box), c.expected) << c.scene.width << " x " << c.scene.height;
  for (vellox::Size empty : {vellox::Size(0, 10), vellox::Size(10, -1), vellox::Size(NAN, 10), vellox::Size(INFINITY, 10)})
    EXPECT_EQ(FittingPNGExportWriter::fittedSize(empty, {64, 64}), std::nullopt);
}

TEST(FittingPNGExportWriterTests, DrawsTheWholeSceneScaledIntoTheFittedImage) {
  plexa_qt_shared_test::ensureExportTestApplication();
  FittingPNGExportWriter writer(std::make_shared<vellox_qt::QtRenderer>(), {20, 20});
  // The left half of a 40 × 40 scene is red; at half scale the left 10 pixels are.
  auto bytes = writer.writeScene(ExportScene(vellox::Size(40, 40), redFill(Rect(0, 0, 20, 40))));
  ASSERT_TRUE(bytes.has_value());
  QImage image = plexa_qt_shared_test::decodedExportPng(*bytes);
  ASSERT_EQ(image.size(), QSize(20, 20));
  EXPECT_EQ(image.pixel(4, 10), qRgba(255, 0, 0, 255));
  EXPECT_EQ(qAlpha(image.pixel(15, 10)), 0);

  EXPECT_EQ(writer.writeScene(ExportScene(vellox::Size(0, 40), redFill(Rect(0, 0, 1, 1)))),
            std::unexpected(plexa_qt_shared::PNGExportWritingError::cannotCreateData));
}

// A thumbnail is drawn in several bands for each thread, eight rows or a few more each: it is
// still, pixel for pixel, the scene drawn scaled into one image, shapes across the bands' edges
// included.
TEST(FittingPNGExportWriterTests, AThumbnailOfManyBandsIsTheScaledSceneExactly) {
  plexa_qt_shared_test::ensureExportTestApplication();
  std::vector<RenderOperation> operations;
  for (int i = 0; i < 30; ++i) {
    const float y = i * 33.0f - 5;
    operations.push_back(RenderOperation::fillEllipse(
        vellox::Ellipse(Rect(i * 2.0f, y, 60, 47.5f)),
        vellox::FillStyle(Color(0.03 * i, 0.5, 1 - 0.03 * i, 0.3 + 0.02 * i), vellox::FillRule::nonZero)));
    operations.push_back(redFill(Rect(70 - i, y + 10, 25, 31.25f)));
  }
  const ExportScene scene(vellox::Size(100, 1000), RenderOperation::layer(operations));
  FittingPNGExportWriter writer(std::make_shared<vellox_qt::QtRenderer>(), {256, 256});
  auto bytes = writer.writeScene(scene);
  ASSERT_TRUE(bytes.has_value());
  const QImage image = plexa_qt_shared_test::decodedExportPng(*bytes);
  ASSERT_EQ(image.size(), QSize(26, 256));

  QImage drawn(26, 256, QImage::Format_ARGB32_Premultiplied);
  drawn.fill(Qt::transparent);
  {
    QPainter painter(&drawn);
    painter.setWorldTransform(QTransform::fromScale(26.0 / 100, 256.0 / 1000));
    vellox_qt::QtRendererContext context(painter, 1.0);
    vellox_qt::QtRenderer().render(scene.renderOperation, context);
  }
  EXPECT_EQ(image.convertToFormat(QImage::Format_ARGB32), drawn.convertToFormat(QImage::Format_ARGB32));
}

// A scene far past what one PNG can hold still fits: the image is the box's, not the scene's.
TEST(FittingPNGExportWriterTests, AHugeSceneStillGivesASmallImage) {
  plexa_qt_shared_test::ensureExportTestApplication();
  FittingPNGExportWriter writer(std::make_shared<vellox_qt::QtRenderer>(), {128, 128});
  auto bytes = writer.writeScene(
      ExportScene(vellox::Size(1'000'000, 500'000), RenderOperation::layer({redFill(Rect(0, 0, 500'000, 500'000))})));
  ASSERT_TRUE(bytes.has_value());
  QImage image = plexa_qt_shared_test::decodedExportPng(*bytes);
  ASSERT_EQ(image.size(), QSize(128, 64));
  EXPECT_EQ(image.pixel(32, 32), qRgba(255, 0, 0, 255));
  EXPECT_EQ(qAlpha(image.pixel(96, 32)), 0);
}

}  // namespace
