// A renderer keeps the blurred images of the shadows it drew: repainting unchanged content must
// look exactly as a renderer drawing it for the first time, and anything that changes the
// shadow's pixels must blur again.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <QBuffer>
#include <QPdfWriter>

#include "RenderingTestSupport.h"
#include "vellox_qt/rendering/QtRenderer.h"
// The cache itself is the renderer's own.
#include "../../src/rendering/ShadowImageCache.h"

namespace {

using vellox::Color;
using vellox::Rect;
using vellox::RenderOperation;
using namespace vellox_qt_test;
using vellox_qt::ShadowImageCache;
using vellox_qt::ShadowImageKey;

Operations shadowed(Color shadowColor, Rect rect, float blur = 6) {
  return {RenderOperation::shadow(vellox::Shadow(vellox::ShadowLayout(vellox::Vector(1, -2), blur), shadowColor),
                                  {RenderOperation::fillRect(rect, solidFill(Color::white))})};
}

using Prepare = std::function<void(QPainter&)>;

QImage drawnBy(vellox_qt::QtRenderer& renderer, const Operations& operations, const Prepare& prepare, qreal ratio) {
  QImage image = clearImage(60, 60, ratio);
  renderInto(image, operations, renderer, prepare);
  return image;
}

// One renderer paints a sequence of frames; each must equal a fresh renderer's, and the blurs
// counted after each frame tell which frames reused the kept image.
struct Frame {
  std::string name;
  Operations operations;
  Prepare prepare;
  qreal ratio;
  bool blursAgain;
};

TEST(ShadowImageReuseTests, RepaintsEqualAFreshRenderersAndBlurOnlyWhatChanged) {
  ensureBundledFonts();
  const Prepare none = [](QPainter&) {};
  const Operations grey = shadowed(Color(0, 0, 0, 0.5), Rect(15, 15, 20, 12));
  const std::vector<Frame> frames = {
      {"first paint", grey, none, 1, true},
      {"same again", grey, none, 1, false},
      {"scrolled by whole pixels", grey, [](QPainter& p) { p.translate(7, -3); }, 1, false},
      {"scrolled by part of a pixel", grey, [](QPainter& p) { p.translate(0.5, 0); }, 1, true},
      {"clipped near the content (its shadow still reaches in whole)", grey,
       [](QPainter& p) { p.setClipRect(QRectF(0, 0, 30, 60)); }, 1, false},
      {"clipped far into the content (the layer is cut to what can show)", grey,
       [](QPainter& p) { p.setClipRect(QRectF(0, 0, 10, 60)); }, 1, true},
      {"another shadow colour", shadowed(Color(0.8, 0, 0, 0.5), Rect(15, 15, 20, 12)), none, 1, true},
      {"another shape", shadowed(Color(0, 0, 0, 0.5), Rect(15, 15, 21, 12)), none, 1, true},
      {"the same outline with other content inside (its alpha is the same)",
       {RenderOperation::shadow(vellox::Shadow(vellox::ShadowLayout(vellox::Vector(1, -2), 6), Color(0, 0, 0, 0.5)),
                                {RenderOperation::fillRect(Rect(15, 15, 21, 12), solidFill(Color::white)),
                                 RenderOperation::fillRect(Rect(18, 18, 5, 5), solidFill(Color::red_))})},
       none, 1, false},
      {"the same outline with translucent content inside (another alpha)",
       {RenderOperation::shadow(vellox::Shadow(vellox::ShadowLayout(vellox::Vector(1, -2), 6), Color(0, 0, 0, 0.5)),
                                {RenderOperation::fillRect(Rect(15, 15, 21, 12), solidFill(Color(1, 1, 1, 0.5)))})},
       none, 1, true},
      {"another blur", shadowed(Color(0, 0, 0, 0.5), Rect(15, 15, 20, 12), 3), none, 1, true},
      {"translucent", grey, [](QPainter& p) { p.setOpacity(0.5); }, 1, true},
      {"twice the density (this blur is drawn at a pixel a point)", grey, none, 2, false},
      {"twice the density, sharper", shadowed(Color(0, 0, 0, 0.5), Rect(15, 15, 20, 12), 1), none, 2, true},
      {"the first frame once more", grey, none, 1, false},
  };
  vellox_qt::QtRenderer renderer;
  std::uint64_t blurs = 0;
  for (const Frame& frame : frames) {
    SCOPED_TRACE(frame.name);
    const QImage repainted = drawnBy(renderer, frame.operations, frame.prepare, frame.ratio);
    vellox_qt::QtRenderer fresh;
    EXPECT_EQ(repainted, drawnBy(fresh, frame.operations, frame.prepare, frame.ratio));
    EXPECT_EQ(renderer.shadowBlurCount() - blurs, frame.blursAgain ? 1u : 0u);
    blurs = renderer.shadowBlurCount();
  }
  // The shadow was really drawn: grey beside the white content, where the offset casts it.
  const QImage image = drawnBy(renderer, grey, none, 1);
  EXPECT_GT(pixelAt(image, 36, 21).alpha, 20);
  EXPECT_LT(pixelAt(image, 36, 21).red, 10);
}

// A page scaled down puts objects at fractional places; on a PDF the shadow's layer starts
// where its content does, so objects of one outline share one blurred image wherever they are.
TEST(ShadowImageReuseTests, OnAPdfPageObjectsOfOneOutlineAtFractionalPlacesShareTheirShadow) {
  ensureBundledFonts();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
  QPdfWriter writer(&buffer);
  writer.setResolution(72);
  QPainter painter(&writer);
  painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
  vellox_qt::QtRendererContext context(painter, 4);
  vellox_qt::QtRenderer renderer;
  for (float x : {10.3f, 60.71f, 110.5f}) {
    const Operations box = shadowed(Color(0, 0, 0, 0.5), Rect(0, 0, 20, 12));
    renderer.render({RenderOperation::translate(vellox::Vector(x, 20.37f), box)}, context);
  }
  painter.end();
  EXPECT_EQ(renderer.shadowBlurCount(), 1u);
  EXPECT_EQ(bytes.count("/Subtype /Image"), 2);  // the shadow and its alpha, once
}

// On pixels, what casts a shadow is drawn into its layer at the nearest quarter pixel's phase:
// objects of one outline scattered at fractional places (a thumbnail's thousands) share a few
// blurred images, and each shadow lies where that of its object at the phase would.
TEST(ShadowImageReuseTests, OnPixelsObjectsOfOneOutlineShareTheShadowOfTheirQuarterPixelPhase) {
  ensureBundledFonts();
  const auto boxAt = [](float x) {
    return Operations{RenderOperation::translate(vellox::Vector(x, 20.37f), shadowed(Color(0, 0, 0, 0.5), Rect(0, 0, 20, 12)))};
  };
  vellox_qt::QtRenderer renderer;
  QImage image = clearImage(240, 60);
  struct Place {
    float x;
    std::uint64_t blursSoFar;
  };
  // 10.05, 60.1 and 110.9 are within an eighth of a pixel of a whole one; 160.3 is a quarter past.
  for (const Place& place : {Place{10.05f, 1}, Place{60.1f, 1}, Place{110.9f, 1}, Place{160.3f, 2}}) {
    renderInto(image, boxAt(place.x), renderer);
    EXPECT_EQ(renderer.shadowBlurCount(), place.blursSoFar) << "box at " << place.x;
  }

  // Away from the box's own edge, its shadow is the one of the box at the phase.
  const QImage moved = rendered(boxAt(10.1f), 60, 60);
  const QImage atPhase = rendered(boxAt(10), 60, 60);
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 60; ++x) {
      const bool nearBoxEdge = (x >= 9 && x <= 11) || (x >= 29 && x <= 31);
      if (!nearBoxEdge) {
        EXPECT_TRUE(near(pixelAt(moved, x, y), pixelAt(atPhase, x, y), 0))
            << "at (" << x << ", " << y << "): " << pixelAt(moved, x, y) << " against " << pixelAt(atPhase, x, y);
      }
    }
  EXPECT_GT(pixelAt(moved, 33, 30).alpha, 10);  // the shadow is there at all
}

ShadowImageKey keyFor(float width) {
  return ShadowImageKey{shadowed(Color::black, Rect(0, 0, width, 10)), QTransform(), QSizeF(20, 20), 1, 1, std::nullopt,
                        vellox::Shadow(vellox::ShadowLayout(vellox::Vector(0, 0), 4), Color::black)};
}

QImage imageOfBytes(int kibibytes) {
  QImage image(256, kibibytes, QImage::Format_ARGB32_Premultiplied);  // 1 KiB a row
  image.fill(Qt::black);
  return image;
}

TEST(ShadowImageReuseTests, KeepsTheLatelyUsedImagesWithinItsBytes) {
  ShadowImageCache cache(100 * 1024);
  cache.insert(keyFor(1), imageOfBytes(20));
  cache.insert(keyFor(2), imageOfBytes(20));
  cache.insert(keyFor(3), imageOfBytes(20));
  ASSERT_NE(cache.find(keyFor(1)), nullptr);  // now the latest used
  // An image over a quarter of the budget is not kept, and drops nothing.
  cache.insert(keyFor(4), imageOfBytes(30));
  EXPECT_EQ(cache.find(keyFor(4)), nullptr);
  EXPECT_EQ(cache.size(), 3u);
  // The second of two more passes the budget: the least recently used goes, only as many as
  // make room.
  cache.insert(keyFor(5), imageOfBytes(25));
  EXPECT_EQ(cache.byteCount(), 85u * 1024);
  cache.insert(keyFor(6), imageOfBytes(25));
  EXPECT_EQ(cache.byteCount(), 90u * 1024);
  EXPECT_EQ(cache.find(keyFor(2)), nullptr);
  for (float kept : {1.0f, 3.0f, 5.0f, 6.0f}) EXPECT_NE(cache.find(keyFor(kept)), nullptr) << kept;
}

// A layer's rows are padded to four bytes, and nothing writes the padding: two layers of the
// same pixels find the same shadow whatever their padding holds, and other pixels find none.
TEST(ShadowImageReuseTests, LayersOfTheSamePixelsShareTheirShadowWhateverTheirRowPadding) {
  const auto layerPadded = [](uchar padding, uchar pixel) {
    QImage layer(5, 3, QImage::Format_Alpha8);
    EXPECT_EQ(layer.bytesPerLine(), 8);
    for (int y = 0; y < layer.height(); ++y) {
      std::memset(layer.scanLine(y), padding, static_cast<std::size_t>(layer.bytesPerLine()));
      std::memset(layer.scanLine(y), pixel, 5);
    }
    return layer;
  };
  const QRgb color = qRgba(0, 0, 0, 128);
  ShadowImageCache cache;
  cache.insertByLayer(layerPadded(0x00, 200), color, 2, imageOfBytes(1));
  const QImage* found = cache.findByLayer(layerPadded(0xbe, 200), color, 2);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->sizeInBytes(), 1024);
  EXPECT_EQ(cache.findByLayer(layerPadded(0x00, 201), color, 2), nullptr);
  EXPECT_EQ(cache.findByLayer(layerPadded(0x00, 200), qRgba(0, 0, 0, 127), 2), nullptr);
}

TEST(ShadowImageReuseTests, ShadowsOfImagesAreNeverKept) {
  const RenderOperation picture = RenderOperation::image(vellox::Image(vellox::ImageIdentifier("photo"), std::nullopt), Rect(0, 0, 5, 5));
  EXPECT_TRUE(ShadowImageCache::canCache(shadowed(Color::black, Rect(0, 0, 5, 5))));
  EXPECT_FALSE(ShadowImageCache::canCache(Operations{picture}));
  EXPECT_FALSE(ShadowImageCache::canCache(Operations
      {RenderOperation::fillRect(Rect(0, 0, 1, 1), solidFill(Color::white)),
       RenderOperation::translate(vellox::Vector(1, 1), {RenderOperation::layer({picture})})}));
}

}  // namespace
