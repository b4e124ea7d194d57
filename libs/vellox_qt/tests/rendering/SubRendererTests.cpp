#include <gtest/gtest.h>

#include <map>
#include <string>

#include "RenderingTestSupport.h"
#include "vellox/scene/ComponentBuilders.h"
#include "vellox/scene/CompositeComponentBuilders.h"
#include "vellox/scene/PrimitiveComponent.h"
#include "vellox_qt/rendering/ComponentView.h"

namespace {

using vellox::Color;
using vellox::Rect;
using vellox::RenderOperation;
using namespace vellox_qt_test;

// Images by name, made in the test: a 4 × 4 image whose left half is opaque blue and whose
// right half is clear.
class FixedImageProvider : public vellox_qt::QtImageProvider {
 public:
  FixedImageProvider() {
    QImage image(4, 4, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 2; ++x) image.setPixel(x, y, qRgba(0, 0, 255, 255));
    images_.emplace("HalfBlue", image);
  }
  std::optional<QImage> image(const vellox::ImageIdentifier& identifier) override {
    auto found = images_.find(identifier.rawValue);
    if (found == images_.end()) return std::nullopt;
    return found->second;
  }

 private:
  std::map<std::string, QImage> images_;
};

QImage renderedWithImages(const Operations& operations) {
  ensureBundledFonts();
  QImage image = clearImage(40, 40);
  vellox_qt::QtRenderer renderer(std::make_shared<FixedImageProvider>());
  renderInto(image, operations, renderer);
  EXPECT_TRUE(renderer.hasImageRenderer());
  return image;
}

TEST(QtImageRendererTests, ImageIsScaledIntoItsRectUpright) {
  QImage image = renderedWithImages(
      {RenderOperation::image(vellox::Image(vellox::ImageIdentifier("HalfBlue"), std::nullopt), Rect(0, 0, 40, 20))});
  EXPECT_TRUE(near(pixelAt(image, 5, 10), {0, 0, 255, 255}));
  EXPECT_TRUE(near(pixelAt(image, 35, 10), clearPixel));
  EXPECT_TRUE(near(pixelAt(image, 5, 30), clearPixel));
}

TEST(QtImageRendererTests, TintReplacesTheColourAndKeepsTheAlpha) {
  QImage image = renderedWithImages(
      {RenderOperation::image(vellox::Image(vellox::ImageIdentifier("HalfBlue"), Color::red_), Rect(0, 0, 40, 40))});
  EXPECT_TRUE(near(pixelAt(image, 5, 10), redPixel));
  EXPECT_TRUE(near(pixelAt(image, 35, 10), clearPixel));
}

TEST(QtImageRendererDeathTests, UnknownImageStopsTheProgram) {
  EXPECT_DEATH(renderedWithImages({RenderOperation::image(vellox::Image(vellox::ImageIdentifier("Nowhere"), std::nullopt),
                                                          Rect(0, 0, 4, 4))}),
               "\\[VelloxQt\\] Could not load image identified with 'Nowhere'\\.");
}

// A 10 × 10 tile with a red 2 × 2 square at its top-left corner.
RenderOperation redDots(const Rect& rect) {
  return RenderOperation::tilePattern(vellox::Size(10, 10), rect,
                                      {RenderOperation::fillRect(Rect(0, 0, 2, 2), solidFill(Color::red_))});
}

TEST(QtTilePatternRendererTests, TilesStayInPlaceWhenTheRectangleMoves) {
  for (float shift : {0.0f, 3.0f, 7.0f}) {
    QImage image = rendered({redDots(Rect(shift, shift, 30, 30))});
    // Device-anchored tiles: dots at multiples of 10 wherever the rectangle starts.
    EXPECT_TRUE(near(pixelAt(image, 10, 10), redPixel)) << shift;
    EXPECT_TRUE(near(pixelAt(image, 21, 21), redPixel)) << shift;
    EXPECT_TRUE(near(pixelAt(image, 15, 15), clearPixel)) << shift;
    EXPECT_TRUE(near(pixelAt(image, 39, 39), clearPixel)) << shift;
  }
}

TEST(QtTilePatternRendererTests, TilesScaleWithTheTransformationAtAnyDensity) {
  QImage image = rendered({RenderOperation::scale(2, {redDots(Rect(0, 0, 20, 20))})}, 40, 40, 2);
  // Scaled by 2 and drawn at 2 pixels per point: a dot covers pixels 0 to 7 and repeats every 40.
  EXPECT_TRUE(near(pixelAt(image, 6, 6), redPixel));
  EXPECT_TRUE(near(pixelAt(image, 46, 46), redPixel));
  EXPECT_TRUE(near(pixelAt(image, 20, 20), clearPixel));
}

TEST(QtTilePatternRendererTests, TileThatDrawsNothingLeavesTheRectangleClear) {
  EXPECT_EQ(rendered({RenderOperation::tilePattern(vellox::Size(10, 10), Rect(0, 0, 40, 40), {})}), clearImage(40, 40));
  EXPECT_EQ(rendered({RenderOperation::tilePattern(vellox::Size(0, 10), Rect(0, 0, 40, 40),
                                                   {RenderOperation::fillRect(Rect(0, 0, 40, 40), solidFill(Color::red_))})}),
            clearImage(40, 40));
}

vellox::RelativeComponent redBox(float width, float height) {
  return vellox::rect(vellox::Size(width, height), vellox::defaultShapeFillSpan, solidFill(Color::red_), std::nullopt);
}

TEST(ComponentViewTests, SizeHintFollowsTheMaskAndTheComponent) {
  ensureQtApplication();
  using Mask = vellox_qt::ComponentView::SizeMask;
  vellox_qt::ComponentView view(std::make_shared<vellox_qt::QtRenderer>());
  EXPECT_EQ(view.sizeMask(), Mask::both());
  EXPECT_EQ(view.sizeMask().rawValue, 6);
  EXPECT_EQ(view.sizeHint(), QSize(0, 0));
  view.setComponent(redBox(120, 30));
  EXPECT_EQ(view.sizeHint(), QSize(120, 30));
  view.setSizeMask(Mask::height());
  EXPECT_EQ(view.sizeHint(), QSize(-1, 30));
  view.setSizeMask(Mask{});
  EXPECT_EQ(view.sizeHint(), QSize(-1, -1));
  view.setSizeMask(Mask::both());
  view.setComponent(std::nullopt);
  EXPECT_EQ(view.sizeHint(), QSize(0, 0));
  EXPECT_FALSE(Mask{1}.contains(Mask::width()));
  EXPECT_FALSE(Mask{1}.contains(Mask::height()));
}

TEST(ComponentViewTests, DrawsItsComponentFromTheTopLeftCorner) {
  ensureBundledFonts();
  vellox_qt::ComponentView view(std::make_shared<vellox_qt::QtRenderer>());
  view.setAttribute(Qt::WA_TranslucentBackground);
  view.resize(40, 40);
  view.setComponent(vellox::RelativeComponent(
      vellox::composite(vellox::Size(40, 40), {vellox::absolute(vellox::Point(10, 0), redBox(10, 10))})));
  QImage image = clearImage(40, 40);
  view.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  EXPECT_TRUE(near(pixelAt(image, 15, 5), redPixel));
  EXPECT_TRUE(near(pixelAt(image, 5, 5), clearPixel));
  EXPECT_TRUE(near(pixelAt(image, 15, 15), clearPixel));
}

}  // namespace
