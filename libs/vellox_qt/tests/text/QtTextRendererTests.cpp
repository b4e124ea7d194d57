#include "vellox_qt/text/QtTextRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include <QBuffer>
#include <QPainter>
#include <QPaintEngine>
#include <QPdfWriter>
#include <QRegion>
#include <QTransform>

#include "TextTestSupport.h"
#include "vellox_qt/text/QtTextMeasurer.h"
#include "vellox_qt/text/TextLayoutStack.h"

namespace {

using vellox::TextContainerTruncationMode;
using vellox_qt_test::caption;
using vellox_qt_test::container;

class QtTextRendererTest : public ::testing::Test {
 protected:
  void SetUp() override { vellox_qt_test::ensureBundledFonts(); }

  void draw(const vellox::Text& text, vellox::Point position, const vellox::TextContainer& textContainer) {
    QPainter painter(&image);
    renderer.render(text, position, textContainer, painter);
  }

  QImage image = vellox_qt_test::whiteImage(300, 200);
  vellox_qt::QtTextRenderer renderer;
};

TEST_F(QtTextRendererTest, OneTextInOneContainerIsLaidOutOnceWhereverItIsDrawn) {
  vellox::Text text = caption("Caption");
  draw(text, {10, 10}, container(100, 30));
  draw(text, {10, 10}, container(100, 30));
  draw(text, {150, 80}, container(100, 30));
  EXPECT_EQ(renderer.cachedUnitCount(), 1u);
  auto unit = renderer.renderUnit(text, container(100, 30));
  EXPECT_EQ(unit->layoutCount(), 1u);
  // Both places got ink.
  EXPECT_LT(vellox_qt_test::pixelBounds(image).left(), 30);
  EXPECT_GT(vellox_qt_test::pixelBounds(image).right(), 150);
}

TEST_F(QtTextRendererTest, AnyChangeOfTextStyleOrContainerMakesANewUnit) {
  vellox::Text base = caption("Caption");
  vellox::TextContainer baseContainer = container(100, 30);
  auto baseUnit = renderer.renderUnit(base, baseContainer);

  std::vector<vellox::Text> texts{caption("Caption "), caption("Caption", 14)};
  vellox::Text colored = base;
  {
    vellox::TextStyle style = base.style();
    style.color = vellox::Color::red_;
    texts.emplace_back(base.string(), style);
    style = base.style();
    style.backgroundColor = vellox::Color::yellow;
    texts.emplace_back(base.string(), style);
    style = base.style();
    style.underlineStyle = vellox::UnderlineStyle::thick;
    texts.emplace_back(base.string(), style);
    style = base.style();
    style.lineHeight = vellox::TextLineHeight::exact(18, 14);
    texts.emplace_back(base.string(), style);
  }
  for (const auto& text : texts) EXPECT_NE(renderer.renderUnit(text, baseContainer), baseUnit) << text.debugDescription();

  std::vector<vellox::TextContainer> containers{
      container(101, 30), container(100, 31), container(100, 30, TextContainerTruncationMode::ellipsis),
      container(100, 30, TextContainerTruncationMode::atWordBoundary,
                vellox::TextContainerExclusionArea(vellox::Rect(0, 0, 10, 10), vellox::TextContainerExclusionMode::excludeShape)),
      vellox::TextContainer(vellox::Size(100, 30), vellox::Size::zero, vellox::Shape::rect(vellox::Rect(0, 0, 5, 5)),
                            std::nullopt, TextContainerTruncationMode::atWordBoundary)};
  for (const auto& other : containers) EXPECT_NE(renderer.renderUnit(base, other), baseUnit);
  EXPECT_EQ(renderer.renderUnit(base, baseContainer), baseUnit);
}

TEST_F(QtTextRendererTest, ContainersWithOneStandardizedFormShareAUnit) {
  vellox::Text text = caption("Caption");
  draw(text, {100, 100}, container(100, 40, TextContainerTruncationMode::atWordBoundary, std::nullopt, {10, 5}));
  draw(text, {110, 105}, container(80, 30));
  EXPECT_EQ(renderer.cachedUnitCount(), 1u);
}

TEST_F(QtTextRendererTest, TheLeastRecentlyUsedUnitIsDropped) {
  vellox_qt::QtTextRenderer small(3);
  QPainter painter(&image);
  vellox::TextContainer box = container(100, 30);
  small.render(caption("first"), {0, 0}, box, painter);
  auto first = small.renderUnit(caption("first"), box);
  for (const char* other : {"second", "third"}) small.render(caption(other), {0, 0}, box, painter);
  // Reading counts as a use: "second" is now the oldest.
  EXPECT_EQ(small.renderUnit(caption("first"), box), first);
  small.render(caption("fourth"), {0, 0}, box, painter);
  EXPECT_EQ(small.cachedUnitCount(), 3u);
  EXPECT_EQ(small.renderUnit(caption("first"), box), first);
  auto second = small.renderUnit(caption("second"), box);
  EXPECT_EQ(second->layoutCount(), 0u);
}

TEST_F(QtTextRendererTest, KeysDescribeTextAndSize) {
  vellox_qt::QtTextRenderUnitCacheKey key(caption("Word"), container(80, 20));
  std::string description = key.debugDescription();
  auto textAt = description.find("text=Word");
  auto sizeAt = description.find("size=");
  ASSERT_NE(textAt, std::string::npos) << description;
  ASSERT_NE(sizeAt, std::string::npos) << description;
  EXPECT_LT(textAt, sizeAt);
  EXPECT_NE(description.find("80"), std::string::npos) << description;
  EXPECT_EQ(key, vellox_qt::QtTextRenderUnitCacheKey(caption("Word"), container(80, 20)));
}

TEST_F(QtTextRendererTest, ACaptionsInkLiesInsideItsMeasuredSize) {
  vellox_qt::QtTextMeasurer measurer;
  vellox::Text text = caption("Untitled Element", 13);
  auto measurement = measurer.measure(text, vellox::TextWidthConstraint::none());
  draw(text, {20, 30}, container(measurement.size.width, measurement.size.height));
  QRect ink = vellox_qt_test::pixelBounds(image);
  ASSERT_FALSE(ink.isEmpty());
  EXPECT_GE(ink.left(), 20 - 1);
  EXPECT_GE(ink.top(), 30 - 1);
  EXPECT_LE(ink.right(), 20 + measurement.size.width + 1);
  EXPECT_LE(ink.bottom(), 30 + measurement.size.height + 1);
  // A 13-point caption is 13 canvas units on a 96-dpi image: its ink spans its advance.
  EXPECT_GE(ink.width(), measurement.size.width - 4);
}

TEST_F(QtTextRendererTest, BackgroundsCoverOnlyTheUsedPartOfEachLine) {
  vellox::TextStyle style = vellox_qt_test::textStyle("FiraSans-Regular", 13);
  style.backgroundColor = vellox::Color(1, 0, 0, 1);
  vellox::Text text("Alpha beta gamma extraordinarily", style);
  vellox::TextContainer box = container(150, 100);
  draw(text, {0, 0}, box);

  vellox_qt::TextLayoutComponents components = vellox_qt::TextLayoutComponents::make(text, box, false, true);
  const auto& lines = components.layoutEngine->lines();
  ASSERT_GE(lines.size(), 2u);
  QRectF firstLine = lines[0].usedRect;
  ASSERT_LT(firstLine.right(), 140);
  auto isRed = [](QRgb pixel) { return qRed(pixel) > 200 && qGreen(pixel) < 60 && qBlue(pixel) < 60; };
  int middle = static_cast<int>(firstLine.center().y());
  EXPECT_TRUE(isRed(image.pixel(static_cast<int>(firstLine.left()) + 1, middle - 5)));
  // Past the last word of the wrapped line nothing is painted up to the container's edge.
  for (int x = static_cast<int>(firstLine.right()) + 2; x < 150; ++x) EXPECT_FALSE(isRed(image.pixel(x, middle))) << x;
}

TEST_F(QtTextRendererTest, TextsThatDoNotFitDrawOnlyTheirFittingLines) {
  auto exact = vellox::TextLineHeight::exact(20, 15);
  draw(caption("first\nsecond\nthird", 12, exact), {0, 0}, container(200, 40));
  QRect ink = vellox_qt_test::pixelBounds(image);
  EXPECT_LT(ink.bottom(), 41);
}

TEST_F(QtTextRendererTest, UnderlinesAreDrawnInTheirColourThickerWhenThick) {
  auto underlineRows = [&](vellox::UnderlineStyle underline) {
    QImage canvas = vellox_qt_test::whiteImage(200, 60);
    vellox::TextStyle style = vellox_qt_test::textStyle("FiraSans-Regular", 20);
    style.underlineStyle = underline;
    style.underlineColor = vellox::Color(0, 0, 1, 1);
    {
      QPainter painter(&canvas);
      vellox_qt::QtTextRenderer textRenderer;
      textRenderer.render(vellox::Text("Caption", style), {0, 0}, container(200, 60), painter);
    }
    int rows = 0;
    for (int y = 0; y < canvas.height(); ++y) {
      int blue = 0;
      for (int x = 0; x < canvas.width(); ++x) {
        QRgb pixel = canvas.pixel(x, y);
        if (qBlue(pixel) > 150 && qRed(pixel) < 100) ++blue;
      }
      if (blue > 40) ++rows;
    }
    return rows;
  };
  int single = underlineRows(vellox::UnderlineStyle::single);
  int thick = underlineRows(vellox::UnderlineStyle::thick);
  EXPECT_EQ(underlineRows(vellox::UnderlineStyle::none), 0);
  EXPECT_GE(single, 1);
  EXPECT_GT(thick, single);
}

TEST_F(QtTextRendererTest, StylisticAlternatesChangeTheGlyphsAndKeepTheirAdvances) {
  using vellox::FontStylisticAlternate;
  auto codeText = [](std::vector<FontStylisticAlternate> alternates) {
    vellox::TextStyle style = vellox_qt_test::textStyle("FiraCode-Regular", 30);
    style.font = vellox::Font(vellox::FontName("FiraCode-Regular"), 30, std::nullopt, std::move(alternates));
    return vellox::Text("&$@", style);
  };
  vellox::Text plain = codeText({});
  vellox::Text alternate = codeText({FontStylisticAlternate::three, FontStylisticAlternate::four, FontStylisticAlternate::five});
  auto drawn = [&](const vellox::Text& text) {
    QImage canvas = vellox_qt_test::whiteImage(150, 60);
    QPainter painter(&canvas);
    renderer.render(text, {5, 5}, container(140, 50), painter);
    return canvas;
  };
  QImage plainImage = drawn(plain);
  QImage alternateImage = drawn(alternate);
  EXPECT_FALSE(vellox_qt_test::pixelBounds(alternateImage).isEmpty());
  EXPECT_NE(plainImage, alternateImage);

  vellox_qt::QtTextMeasurer measurer;
  auto plainWidth = measurer.measure(plain, vellox::TextWidthConstraint::none()).size.width;
  auto alternateWidth = measurer.measure(alternate, vellox::TextWidthConstraint::none()).size.width;
  // A monospaced face: three glyphs of one advance, shaped or not.
  EXPECT_NEAR(alternateWidth, plainWidth, 0.05);
  EXPECT_GT(alternateWidth, 3 * 30 * 0.5);
}

// What the glyphs themselves give, drawn by the engine without any renderer.
QImage drawnByTheEngine(const vellox::Text& text, const vellox::TextContainer& box, const QTransform& transform,
                        QPointF origin, QSize size) {
  QImage canvas = vellox_qt_test::whiteImage(size.width(), size.height());
  vellox_qt::TextLayoutComponents components = vellox_qt::TextLayoutComponents::make(text, box, false, true);
  QPainter painter(&canvas);
  painter.setTransform(transform);
  components.layoutEngine->draw(painter, origin);
  return canvas;
}

int largestChannelDifference(const QImage& a, const QImage& b) {
  int largest = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                          std::abs(qBlue(p) - qBlue(q))});
    }
  }
  return largest;
}

TEST_F(QtTextRendererTest, RasterPaintersGetTheGlyphsPixelsFrameAfterFrame) {
  vellox::TextStyle style = vellox_qt_test::textStyle("FiraSans-Regular", 13);
  style.backgroundColor = vellox::Color(1, 0.9f, 0.2f, 1);
  style.underlineStyle = vellox::UnderlineStyle::single;
  vellox::Text text("Wrapped caption with a background and an underline", style);
  vellox::TextContainer box = container(120, 60, TextContainerTruncationMode::ellipsis);
  struct Case {
    const char* name;
    QTransform transform;
    QPointF origin;
  };
  for (const Case& drawing : {Case{"whole pixels", QTransform(), QPointF(10, 12)},
                              Case{"zoomed, fractions of a pixel", QTransform::fromScale(2.5, 2.5), QPointF(3.3, 7.7)},
                              Case{"translated", QTransform::fromTranslate(0.5, 0.25), QPointF(20.125, 4)}}) {
    SCOPED_TRACE(drawing.name);
    QImage expected = drawnByTheEngine(text, box, drawing.transform, drawing.origin, QSize(400, 240));
    vellox_qt::QtTextRenderer textRenderer;
    for (int frame = 0; frame < 2; ++frame) {
      QImage canvas = vellox_qt_test::whiteImage(400, 240);
      {
        QPainter painter(&canvas);
        painter.setTransform(drawing.transform);
        textRenderer.render(text, {static_cast<float>(drawing.origin.x()), static_cast<float>(drawing.origin.y())}, box,
                            painter);
      }
      EXPECT_FALSE(vellox_qt_test::pixelBounds(canvas).isEmpty()) << frame;
      EXPECT_LE(largestChannelDifference(canvas, expected), 2) << frame;
    }
    EXPECT_EQ(textRenderer.renderUnit(text, box)->rasterImageCount(), 1u);
  }
}

TEST_F(QtTextRendererTest, AnotherScaleGetsItsImageWhenAskedForTwice) {
  vellox::Text text = caption("Caption");
  auto drawAt = [&](qreal scale) {
    QImage canvas = vellox_qt_test::whiteImage(300, 200);
    QPainter painter(&canvas);
    painter.scale(scale, scale);
    renderer.render(text, {10, 10}, container(100, 30), painter);
    return canvas;
  };
  auto unit = renderer.renderUnit(text, container(100, 30));
  drawAt(1);
  drawAt(1);
  EXPECT_EQ(unit->rasterImageCount(), 1u);
  // One frame of a zoom: the glyphs, no image.
  QImage zoomed = drawAt(2);
  EXPECT_EQ(unit->rasterImageCount(), 1u);
  EXPECT_GT(vellox_qt_test::pixelBounds(zoomed).width(), vellox_qt_test::pixelBounds(drawAt(1)).width() * 3 / 2);
  drawAt(2);
  drawAt(2);
  EXPECT_EQ(unit->rasterImageCount(), 2u);
  EXPECT_EQ(unit->layoutCount(), 1u);
}

TEST_F(QtTextRendererTest, ImagesStayWithinTheirBudgetAndGoWithTheirUnits) {
  vellox::Text first = caption("First caption");
  vellox::Text second = caption("Second caption");
  {
    vellox_qt::QtTextRenderer withoutImages(10, 0);
    QPainter painter(&image);
    withoutImages.render(first, {10, 10}, container(120, 30), painter);
    EXPECT_EQ(withoutImages.renderUnit(first, container(120, 30))->rasterImageCount(), 0u);
    EXPECT_EQ(withoutImages.rasterImageBytes(), 0u);
  }
  EXPECT_FALSE(vellox_qt_test::pixelBounds(image).isEmpty());

  vellox_qt::QtTextRenderer oneUnit(1);
  {
    QPainter painter(&image);
    oneUnit.render(first, {10, 10}, container(120, 30), painter);
  }
  const std::size_t firstBytes = oneUnit.rasterImageBytes();
  EXPECT_GT(firstBytes, 0u);
  // A caption's image is about as large as its ink, not the container's whole area at 4 bytes.
  EXPECT_LT(firstBytes, 130u * 40u * 4u);
  {
    QPainter painter(&image);
    oneUnit.render(second, {10, 60}, container(120, 30), painter);
  }
  vellox_qt::QtTextRenderer alone;
  {
    QPainter painter(&image);
    alone.render(second, {10, 60}, container(120, 30), painter);
  }
  // The first unit was dropped, and its image with it.
  EXPECT_EQ(oneUnit.cachedUnitCount(), 1u);
  EXPECT_EQ(oneUnit.rasterImageBytes(), alone.rasterImageBytes());
}

// A one-colour caption is kept as its coverage and written straight into an image's pixels;
// every other painter gets its coloured image through the engine. Both must give the same
// pixels: the engine's path is forced here by a clip that covers the whole image.
TEST_F(QtTextRendererTest, CoverageImagesGiveTheEnginesPixels) {
  struct Case {
    const char* name;
    vellox::Color color;
    QImage::Format format;
    QColor backdrop;
    QTransform transform;
    vellox::Point position;
    QRegion deviceClip;
  };
  const Case cases[] = {
      {"black on white", vellox::Color::black, QImage::Format_ARGB32_Premultiplied, Qt::white, QTransform(), {10, 12}, {}},
      {"colour on a translucent backdrop", vellox::Color(0.1f, 0.6f, 0.9f, 1), QImage::Format_ARGB32_Premultiplied,
       QColor(200, 40, 90, 70), QTransform(), {10, 12}, {}},
      {"opaque pixels", vellox::Color(0.8f, 0.2f, 0.1f, 1), QImage::Format_RGB32, QColor(250, 250, 200), QTransform(),
       {10, 12}, {}},
      {"zoomed, fractions of a pixel", vellox::Color::black, QImage::Format_ARGB32_Premultiplied, Qt::white,
       QTransform::fromScale(1.5, 1.5), {3.3f, 7.7f}, {}},
      {"partly outside the image", vellox::Color::black, QImage::Format_ARGB32_Premultiplied, Qt::white, QTransform(),
       {-37.5f, 150}, {}},
      {"within the device's clip", vellox::Color::black, QImage::Format_ARGB32_Premultiplied, Qt::white, QTransform(),
       {10, 12}, QRegion(0, 0, 60, 200) + QRegion(90, 20, 40, 25)},
  };
  for (const Case& drawing : cases) {
    SCOPED_TRACE(drawing.name);
    vellox::TextStyle style = vellox_qt_test::textStyle("FiraSans-Regular", 13);
    style.color = drawing.color;
    vellox::Text text("A wrapped caption of a single colour, redrawn", style);
    vellox::TextContainer box = container(120, 60, TextContainerTruncationMode::ellipsis);
    vellox_qt::QtTextRenderer direct;
    vellox_qt::QtTextRenderer throughTheEngine;
    for (int frame = 0; frame < 2; ++frame) {
      auto drawnBy = [&](vellox_qt::QtTextRenderer& textRenderer, bool clipped) {
        QImage canvas(220, 180, drawing.format);
        canvas.fill(drawing.backdrop);
        QPainter painter(&canvas);
        if (!drawing.deviceClip.isEmpty()) painter.paintEngine()->setSystemClip(drawing.deviceClip);
        if (clipped) painter.setClipRect(canvas.rect());
        painter.setTransform(drawing.transform);
        textRenderer.render(text, drawing.position, box, painter);
        return canvas;
      };
      QImage written = drawnBy(direct, false);
      QImage expected = drawnBy(throughTheEngine, true);
      EXPECT_FALSE(vellox_qt_test::pixelBounds(expected, [&](QRgb pixel) {
                     return pixel != QColor(drawing.backdrop).rgba() && qAlpha(pixel) != 0;
                   }).isEmpty())
          << frame;
      EXPECT_EQ(written, expected) << frame;
    }
    EXPECT_EQ(direct.renderUnit(text, box)->rasterImageCount(), 1u);
  }
}

TEST_F(QtTextRendererTest, OneColourCaptionsKeepAQuarterOfTheBytes) {
  vellox::Text plain = caption("Untitled Element");
  vellox::TextStyle backgroundStyle = plain.style();
  backgroundStyle.backgroundColor = vellox::Color(1, 0.9f, 0.2f, 1);
  vellox::Text twoColours(plain.string(), backgroundStyle);
  auto imageBytes = [&](const vellox::Text& text) {
    vellox_qt::QtTextRenderer textRenderer;
    QPainter painter(&image);
    textRenderer.render(text, {10, 10}, container(200, 40), painter);
    return textRenderer.rasterImageBytes();
  };
  const std::size_t coverageBytes = imageBytes(plain);
  const std::size_t colouredBytes = imageBytes(twoColours);
  EXPECT_GT(coverageBytes, 0u);
  EXPECT_LE(coverageBytes * 3, colouredBytes);
}

TEST_F(QtTextRendererTest, PdfOutputEmbedsTheFace) {
  QByteArray pdf;
  {
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(72);
    QPainter painter(&writer);
    renderer.render(caption("Untitled Element", 13), {10, 10}, container(200, 40), painter);
    renderer.render(caption("Untitled Element", 13), {10, 60}, container(200, 40), painter);
  }
  EXPECT_TRUE(pdf.startsWith("%PDF"));
  EXPECT_TRUE(pdf.contains("FiraSans-Regular"));
  // Vector text every time, never an image of it.
  EXPECT_FALSE(pdf.contains("/Subtype /Image"));
  EXPECT_EQ(renderer.renderUnit(caption("Untitled Element", 13), container(200, 40))->rasterImageCount(), 0u);
}

}  // namespace
