#include <gtest/gtest.h>

#include <QPainter>
#include <QPainterPath>

#include <string>
#include <vector>

#include "ColorPickerTestEnvironment.h"
#include "color_picker/button/ColorPickerPopUpButton.h"
#include "color_picker/rendering/ColorPickerSwatchRenderer.h"
#include "panewerk/keys/Appearance.h"

namespace {

using color_picker::ColorPickerSwatchBezelConfiguration;
using color_picker::ColorPickerSwatchColorSet;
using color_picker::ColorPickerSwatchRenderer;
using color_picker_test::makeSwatchTestImage;

const ColorPickerSwatchColorSet redBlueSwatch{QColor(255, 0, 0), QColor(0, 0, 255)};

class ColorPickerSwatchRendererTests : public color_picker_test::ColorPickerQtTest {
 protected:
  // A 44 × 22 menu swatch drawn at 2× into a transparent image.
  QImage drawMenuSwatch(const QPalette& appearance,
                        const ColorPickerSwatchBezelConfiguration& configuration = ColorPickerSwatchBezelConfiguration::menuCell()) {
    QImage image = makeSwatchTestImage({44, 22}, 2.0);
    QPainter painter(&image);
    ColorPickerSwatchRenderer renderer(configuration);
    renderer.drawSwatch(redBlueSwatch, QRectF(0, 0, 44, 22), painter, appearance);
    return image;
  }
  // The pixel under a point of the 2× image.
  static QColor at(const QImage& image, qreal x, qreal y) {
    return image.pixelColor(static_cast<int>(x * 2), static_cast<int>(y * 2));
  }
};

TEST_F(ColorPickerSwatchRendererTests, LightSwatchLeavesTheRingClearAndSplitsRedOverBlue) {
  const QImage image = drawMenuSwatch(panewerk::lightAppearance());
  // The middle of each side of the outer 1-point ring (two pixels at 2×).
  for (QPoint pixel : {QPoint(44, 0), QPoint(44, 1), QPoint(44, 42), QPoint(44, 43), QPoint(0, 22), QPoint(1, 22),
                       QPoint(86, 22), QPoint(87, 22)})
    EXPECT_EQ(image.pixelColor(pixel).alpha(), 0) << pixel.x() << "," << pixel.y();

  const QColor upperLeft = at(image, 8, 6);
  EXPECT_EQ(upperLeft.alpha(), 255);
  EXPECT_GT(upperLeft.red(), 200);
  EXPECT_LT(upperLeft.blue(), 20);
  const QColor lowerRight = at(image, 36, 16);
  EXPECT_GT(lowerRight.blue(), 200);
  EXPECT_LT(lowerRight.red(), 20);

  // The inner shadow darkens the colour along the edge, not in the middle.
  const QColor edge = at(image, 10, 1.25);
  const QColor middle = at(image, 10, 8);
  EXPECT_EQ(middle, QColor(255, 0, 0));
  EXPECT_LT(edge.red(), middle.red() - 40);
}

TEST_F(ColorPickerSwatchRendererTests, DarkSwatchDrawsTheTwoToneRing) {
  const QImage image = drawMenuSwatch(panewerk::darkAppearance());
  // Outer half point: white at alpha 0.1 (premultiplied); the next: opaque black.
  for (QPoint pixel : {QPoint(44, 0), QPoint(0, 11), QPoint(87, 11), QPoint(44, 43)}) {
    const QRgb outer = image.pixel(pixel);
    EXPECT_NEAR(qAlpha(outer), 26, 1) << pixel.x() << "," << pixel.y();
    EXPECT_NEAR(qRed(outer), 26, 1);
  }
  for (QPoint pixel : {QPoint(44, 1), QPoint(1, 11), QPoint(86, 11), QPoint(44, 42)})
    EXPECT_EQ(image.pixelColor(pixel), QColor(0, 0, 0)) << pixel.x() << "," << pixel.y();

  // The dark shadow colour is opaque: the edge darkens more than in the light appearance.
  const QImage light = drawMenuSwatch(panewerk::lightAppearance());
  EXPECT_LT(at(image, 10, 1.25).red(), at(light, 10, 1.25).red());
  EXPECT_EQ(at(image, 10, 8), QColor(255, 0, 0));
}

TEST_F(ColorPickerSwatchRendererTests, ShadowBandFollowsEachSwatchSize) {
  // The band's image is kept between draws; another size must not reuse the first one's.
  drawMenuSwatch(panewerk::lightAppearance());
  QImage wide = makeSwatchTestImage({100, 22}, 2.0);
  {
    QPainter painter(&wide);
    ColorPickerSwatchRenderer(ColorPickerSwatchBezelConfiguration::menuCell())
        .drawSwatch(redBlueSwatch, QRectF(0, 0, 100, 22), painter, panewerk::lightAppearance());
  }
  EXPECT_EQ(at(wide, 4.5, 11), QColor(255, 0, 0));  // 3.5 inside the left edge: beyond the band
  EXPECT_LT(at(wide, 4.5, 1.25).red(), 215);        // the top edge: in it
  EXPECT_LT(at(wide, 1.25, 11).red(), 215);         // the left edge: in it
}

TEST_F(ColorPickerSwatchRendererTests, ShadowColourWithoutAlphaLeavesTheEdgeUndarkened) {
  ColorPickerSwatchBezelConfiguration configuration = ColorPickerSwatchBezelConfiguration::menuCell();
  configuration.lightShadowColor = QColor::fromRgbF(0, 0, 0, 0);
  const QImage image = drawMenuSwatch(panewerk::lightAppearance(), configuration);
  EXPECT_EQ(at(image, 10, 1.25), QColor(255, 0, 0));
}

TEST_F(ColorPickerSwatchRendererTests, DividingLineFollowsTheDiagonalLessTheCornerRadius) {
  struct Case {
    std::string name;
    QRectF colorArea;
    qreal cornerRadius;
    QPointF primarySide;    // just above the expected line
    QPointF secondarySide;  // just below it
  };
  // A square divides at 45° whatever the radius. The 100 × 60 area with radius 20 divides along
  // the diagonal of 80 × 40 (y = −x/2 from the centre), not along its own (y = −0.6 x): at 40 to
  // the right of the centre the line is 20 above it, not 24.
  const std::vector<Case> cases = {
      {"square, small radius", {0, 0, 20, 20}, 3, {13, 6}, {13, 8}},
      {"square, large radius", {0, 0, 20, 20}, 8, {13, 6}, {13, 8}},
      {"wide, large radius", {0, 0, 100, 60}, 20, {90, 30 - 22}, {90, 30 - 18}},
  };
  for (const Case& testCase : cases) {
    ColorPickerSwatchBezelConfiguration configuration;
    configuration.cornerRadius = testCase.cornerRadius;
    QImage image = makeSwatchTestImage(testCase.colorArea.size().toSize(), 2.0);
    {
      QPainter painter(&image);
      ColorPickerSwatchRenderer(configuration)
          .drawColorSplit(redBlueSwatch.primaryColor, redBlueSwatch.secondaryColor, testCase.colorArea, painter);
    }
    EXPECT_EQ(at(image, testCase.primarySide.x(), testCase.primarySide.y()), QColor(255, 0, 0)) << testCase.name;
    EXPECT_EQ(at(image, testCase.secondarySide.x(), testCase.secondarySide.y()), QColor(0, 0, 255)) << testCase.name;
  }
}

TEST_F(ColorPickerSwatchRendererTests, TranslucentSecondaryShowsThePrimaryStripAlongTheLine) {
  ColorPickerSwatchBezelConfiguration configuration;
  configuration.cornerRadius = 3;
  QImage image = makeSwatchTestImage({20, 20}, 2.0);
  {
    QPainter painter(&image);
    ColorPickerSwatchRenderer(configuration)
        .drawColorSplit(QColor(255, 0, 0), QColor::fromRgbF(0, 0, 1, 0.5), QRectF(0, 0, 20, 20), painter);
  }
  // Half a point below the 45° line: under the primary's overlap. Three points below: beyond it.
  const QColor inStrip = at(image, 10.5, 10.1);
  const QColor beyond = at(image, 12, 12);
  EXPECT_GT(inStrip.red(), 100);
  EXPECT_EQ(beyond.red(), 0);
  EXPECT_NEAR(beyond.alpha(), 128, 1);
}

TEST_F(ColorPickerSwatchRendererTests, AreaNoLargerThanTheRadiusGetsThePrimaryOnly) {
  ColorPickerSwatchBezelConfiguration configuration;
  configuration.cornerRadius = 5;
  QImage image = makeSwatchTestImage({5, 30}, 2.0);
  {
    QPainter painter(&image);
    ColorPickerSwatchRenderer(configuration)
        .drawColorSplit(redBlueSwatch.primaryColor, redBlueSwatch.secondaryColor, QRectF(0, 0, 5, 30), painter);
  }
  EXPECT_EQ(at(image, 2.5, 8), QColor(255, 0, 0));
  EXPECT_EQ(at(image, 2.5, 22), QColor(255, 0, 0));
}

TEST_F(ColorPickerSwatchRendererTests, DrawingLeavesThePainterStateAsItWas) {
  for (const QPalette& appearance : {panewerk::lightAppearance(), panewerk::darkAppearance()}) {
    QImage image = makeSwatchTestImage({80, 40}, 2.0);
    QPainter painter(&image);
    painter.translate(3, 4);
    painter.scale(1.5, 1.5);
    painter.setClipRect(QRectF(1, 1, 40, 20));
    painter.setOpacity(0.8);
    painter.setCompositionMode(QPainter::CompositionMode_Multiply);
    painter.setBrush(Qt::green);
    const QTransform transform = painter.transform();
    const QPainterPath clip = painter.clipPath();

    ColorPickerSwatchRenderer renderer(ColorPickerSwatchBezelConfiguration::menuCell());
    renderer.drawSwatch(redBlueSwatch, QRectF(0, 0, 44, 22), painter, appearance);

    EXPECT_EQ(painter.transform(), transform);
    EXPECT_TRUE(painter.hasClipping());
    EXPECT_EQ(painter.clipPath(), clip);
    EXPECT_EQ(painter.opacity(), 0.8);
    EXPECT_EQ(painter.compositionMode(), QPainter::CompositionMode_Multiply);
    EXPECT_EQ(painter.brush().color(), QColor(Qt::green));
  }
}

TEST_F(ColorPickerSwatchRendererTests, FaceSwatchGeometry) {
  const QRectF swatch = color_picker::ColorPickerPopUpButton::swatchRect(QRectF(0, 0, 60, 22));
  EXPECT_EQ(swatch, QRectF(6, 3, 29, 13));
  EXPECT_EQ(ColorPickerSwatchRenderer::colorArea(swatch), QRectF(7, 4, 27, 11));
  EXPECT_EQ(ColorPickerSwatchBezelConfiguration::popUpButton().cornerRadius, 2.0);

  // Drawn: the colours stay inside the 27 × 11 area.
  QImage image = makeSwatchTestImage({60, 22}, 2.0);
  {
    QPainter painter(&image);
    ColorPickerSwatchRenderer(ColorPickerSwatchBezelConfiguration::popUpButton())
        .drawSwatch(redBlueSwatch, swatch, painter, panewerk::lightAppearance());
  }
  EXPECT_EQ(at(image, 6.75, 9).alpha(), 0);
  EXPECT_EQ(at(image, 34.25, 9).alpha(), 0);
  EXPECT_EQ(at(image, 20, 3.75).alpha(), 0);
  EXPECT_EQ(at(image, 20, 15.25).alpha(), 0);
  EXPECT_GT(at(image, 12, 7).red(), 200);
  EXPECT_GT(at(image, 30, 13).blue(), 150);
}

}  // namespace
