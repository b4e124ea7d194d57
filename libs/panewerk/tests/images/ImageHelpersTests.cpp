#include <gtest/gtest.h>

#include <QPainter>
#include <QPixmap>

#include "PanewerkTestEnvironment.h"
#include "panewerk/images/ImageHelpers.h"

namespace panewerk_image_tests {

class ImageHelpersTest : public panewerk_test::QtTest {
 protected:
  // An 8 × 8 icon: transparent, with an opaque black square in the middle.
  static QPixmap maskPixmap() {
    QImage image(8, 8, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.fillRect(QRect(2, 2, 4, 4), Qt::black);
    painter.end();
    return QPixmap::fromImage(image);
  }

  static QIcon maskIcon() {
    QIcon icon(maskPixmap());
    icon.setIsMask(true);
    return icon;
  }
};

TEST_F(ImageHelpersTest, AMaskIconTintedIsTheColourWhereOpaqueAndStaysTransparentElsewhere) {
  const QIcon tinted = panewerk::withTintColor(maskIcon(), Qt::red);
  EXPECT_FALSE(tinted.isMask());
  const QImage image = tinted.pixmap(8, 8).toImage();
  EXPECT_EQ(image.size(), QSize(8, 8));
  EXPECT_EQ(image.pixelColor(4, 4), QColor(Qt::red));
  EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);
}

TEST_F(ImageHelpersTest, AnIconThatIsNoMaskIsNotTinted) {
  const QIcon plain(maskPixmap());
  const QIcon tinted = panewerk::withTintColor(plain, Qt::red);
  EXPECT_EQ(tinted.cacheKey(), plain.cacheKey());
  EXPECT_EQ(panewerk::withDynamicTintColor(plain, [] { return QColor(Qt::red); }).cacheKey(), plain.cacheKey());
}

TEST_F(ImageHelpersTest, ADynamicTintTakesTheColourInEffectWhenDrawn) {
  QColor current = Qt::red;
  const QIcon tinted = panewerk::withDynamicTintColor(maskIcon(), [&] { return current; });
  EXPECT_EQ(tinted.pixmap(8, 8).toImage().pixelColor(4, 4), QColor(Qt::red));
  current = Qt::blue;
  QImage canvas(8, 8, QImage::Format_ARGB32_Premultiplied);
  canvas.fill(Qt::white);
  QPainter painter(&canvas);
  tinted.paint(&painter, QRect(0, 0, 8, 8));
  painter.end();
  EXPECT_EQ(canvas.pixelColor(4, 4), QColor(Qt::blue));
  EXPECT_EQ(canvas.pixelColor(0, 0), QColor(Qt::white));
}

TEST_F(ImageHelpersTest, PngDataReadsBackAsTheSameImageAndANullImageHasNone) {
  const QImage image = panewerk::tintedImage(maskPixmap().toImage(), Qt::green);
  const std::optional<QByteArray> data = panewerk::pngData(image);
  ASSERT_TRUE(data);
  EXPECT_TRUE(data->startsWith("\x89PNG"));
  const QImage decoded = QImage::fromData(*data, "PNG");
  EXPECT_EQ(decoded.pixelColor(4, 4), QColor(Qt::green));
  EXPECT_EQ(panewerk::pngData(QImage()), std::nullopt);
}

}  // namespace panewerk_image_tests
