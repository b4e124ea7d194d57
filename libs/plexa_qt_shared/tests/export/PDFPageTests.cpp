#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include <QGlyphRun>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRawFont>

#include "../../src/export/PDFPage.h"
#include "ExportTestSupport.h"
#include "plexa_qt_shared/resources/ResourceFolder.h"
#include "vellox_qt/rendering/VectorPage.h"

namespace {

namespace fs = std::filesystem;
using plexa_qt_shared_test::ensureExportTestApplication;
using plexa_qt_shared_test::runMachineTool;
using plexa_qt_shared_test::writeExportBytes;

using Drawing = std::function<void(QPainter&)>;

constexpr QSizeF pageSize(120, 80);

class PageFolder {
 public:
  PageFolder() : path_(fs::temp_directory_path() / ("plexa-pdf-page-" + std::to_string(::getpid()))) {
    fs::create_directories(path_);
  }
  ~PageFolder() { fs::remove_all(path_); }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

std::vector<std::uint8_t> pdfOf(const Drawing& draw, QSizeF size = pageSize) {
  std::vector<std::uint8_t> bytes;
  plexa_qt_shared::pdf::PageDevice page(size, bytes);
  QPainter painter(&page);
  painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
  draw(painter);
  EXPECT_TRUE(painter.end());
  return bytes;
}

fs::path writtenPdf(const PageFolder& folder, const std::vector<std::uint8_t>& bytes, const std::string& name = "page") {
  const fs::path file = folder.path() / (name + ".pdf");
  writeExportBytes(file, bytes);
  return file;
}

// The page as pdftoppm draws it, two pixels a point.
QImage drawnPage(const PageFolder& folder, const std::vector<std::uint8_t>& bytes) {
  const fs::path pdf = writtenPdf(folder, bytes);
  const fs::path picture = folder.path() / "page";
  runMachineTool("pdftoppm", {QStringLiteral("-r"), QStringLiteral("144"), QStringLiteral("-png"), QStringLiteral("-singlefile"),
                              QString::fromStdString(pdf.string()), QString::fromStdString(picture.string())});
  return QImage(QString::fromStdString(picture.string() + ".png")).convertToFormat(QImage::Format_RGB32);
}

// What Qt's own raster engine paints of the same drawing on white, two pixels a point.
QImage rasterPicture(const Drawing& draw) {
  QImage image(QSize(static_cast<int>(pageSize.width() * 2), static_cast<int>(pageSize.height() * 2)), QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
  painter.scale(2, 2);
  draw(painter);
  return image;
}

// The share of pixels whose colour differs by more than a little: a channel off by more than 64
// of 255.
double differingShare(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return 1;
  std::int64_t differing = 0;
  for (int y = 0; y < a.height(); ++y) {
    const auto* rowA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
    const auto* rowB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
    for (int x = 0; x < a.width(); ++x) {
      const int most = std::max({std::abs(qRed(rowA[x]) - qRed(rowB[x])), std::abs(qGreen(rowA[x]) - qGreen(rowB[x])),
                                 std::abs(qBlue(rowA[x]) - qBlue(rowB[x]))});
      if (most > 64) ++differing;
    }
  }
  return static_cast<double>(differing) / (static_cast<double>(a.width()) * a.height());
}

QString fontFile(const char* name) {
  const std::optional<fs::path> folder = plexa_qt_shared::resourceFolder();
  EXPECT_TRUE(folder.has_value());
  return folder ? QString::fromStdString((*folder / "Fonts" / name).string()) : QString();
}

// `text` shaped glyph by glyph (no kerning) in `font`.
QGlyphRun glyphRunOf(const QRawFont& font, const QString& text) {
  const QList<quint32> glyphs = font.glyphIndexesForString(text);
  const QList<QPointF> advances = font.advancesForGlyphIndexes(glyphs);
  QList<QPointF> positions;
  QPointF pen;
  for (const QPointF& advance : advances) {
    positions.append(pen);
    pen += advance;
  }
  QGlyphRun run;
  run.setRawFont(font);
  run.setGlyphIndexes(glyphs);
  run.setPositions(positions);
  return run;
}

// Draws glyphs as laid-out text does: a page of ours is told of them first.
void drawGlyphs(QPainter& painter, const QPointF& position, const QGlyphRun& run) {
  if (vellox_qt::VectorPageEngine* page = vellox_qt::vectorPageEngine(painter)) page->announceGlyphRun(run, position);
  painter.drawGlyphRun(position, run);
}

TEST(PDFPageTests, DrawsWhatQtsRasterEnginePaints) {
  ensureExportTestApplication();
  const QRawFont sans(fontFile("FiraSans-Regular.ttf"), 24);
  ASSERT_TRUE(sans.isValid());
  QImage translucent(8, 8, QImage::Format_ARGB32);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) translucent.setPixel(x, y, qRgba(x * 32, 0, 255 - y * 32, y < 4 ? 255 : 96));
  // Edges of shapes and glyphs anti-aliased by two rasterizers differ on up to 1.5 % of the
  // pixels; an image scaled up takes poppler one more pixel at its right and bottom edges and is
  // smoothed a little otherwise than by Qt.
  constexpr double edges = 0.015;
  constexpr double scaledImages = 0.025;
  struct Case {
    const char* name;
    Drawing draw;
    double tolerance = edges;
  };
  const Case cases[] = {
      {"fills, an even-odd hole and a rounded outline",
       [](QPainter& p) {
         p.fillRect(QRectF(5, 5, 40, 30), QColor(40, 90, 200));
         QPainterPath ring;
         ring.addRect(55, 5, 50, 40);
         ring.addRect(65, 15, 30, 20);
         ring.setFillRule(Qt::OddEvenFill);
         p.fillPath(ring, QColor(200, 60, 30));
         p.setPen(QPen(QColor(240, 180, 40), 3));
         p.setBrush(QColor(250, 230, 180));
         p.drawRoundedRect(QRectF(10, 45, 60, 28), 6, 6);
       }},
      {"dashes, caps and joins",
       [](QPainter& p) {
         QPen pen(Qt::black, 4, Qt::DashLine, Qt::SquareCap, Qt::RoundJoin);
         p.setPen(pen);
         p.drawPolyline(QPolygonF({QPointF(10, 10), QPointF(100, 15), QPointF(20, 60), QPointF(110, 70)}));
         p.setPen(QPen(Qt::darkGreen, 6, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
         p.drawLine(QPointF(10, 75), QPointF(60, 75));
       }},
      {"a stroke stretched one way and a turned square",
       [](QPainter& p) {
         p.save();
         p.translate(30, 40);
         p.scale(3, 1);
         p.setPen(QPen(Qt::blue, 2));
         p.drawEllipse(QPointF(0, 0), 8, 20);
         p.restore();
         p.translate(90, 40);
         p.rotate(30);
         p.setPen(QPen(Qt::red, 3));
         p.setBrush(Qt::yellow);
         p.drawRect(QRectF(-15, -15, 30, 30));
       }},
      {"opacity and translucent colours overlapping",
       [](QPainter& p) {
         p.fillRect(QRectF(10, 10, 60, 50), QColor(0, 0, 255));
         p.setOpacity(0.5);
         p.fillRect(QRectF(40, 30, 60, 40), QColor(255, 0, 0));
         p.setOpacity(1);
         p.setPen(QPen(QColor(0, 128, 0, 128), 10));
         p.drawLine(QPointF(5, 70), QPointF(115, 10));
       }},
      {"clips set, narrowed, taken back and switched off",
       [](QPainter& p) {
         p.setClipRect(QRectF(10, 10, 80, 60));
         p.fillRect(QRectF(0, 0, 120, 80), QColor(220, 220, 255));
         p.save();
         p.setClipRect(QRectF(30.5, 20.5, 30, 30), Qt::IntersectClip);
         p.fillRect(QRectF(0, 0, 120, 80), QColor(0, 120, 0));
         p.restore();
         p.fillRect(QRectF(70, 50, 50, 30), QColor(200, 0, 0));
         p.setClipping(false);
         p.fillRect(QRectF(100, 0, 20, 10), Qt::black);
         QPainterPath ring;
         ring.addEllipse(QPointF(105, 60), 12, 12);
         ring.addEllipse(QPointF(105, 60), 6, 6);
         ring.setFillRule(Qt::OddEvenFill);
         p.setClipPath(ring);
         p.fillRect(QRectF(90, 45, 30, 30), QColor(120, 0, 160));
       }},
      {"an image with alpha, drawn twice",
       [translucent](QPainter& p) {
         p.fillRect(QRectF(0, 40, 120, 40), QColor(255, 255, 0));
         p.drawImage(QRectF(10, 10, 40, 40), translucent);
         p.drawImage(QRectF(60, 20, 50, 25), translucent);
       },
       scaledImages},
      {"a gradient fill",
       [](QPainter& p) {
         QLinearGradient gradient(QPointF(10, 0), QPointF(110, 0));
         gradient.setColorAt(0, Qt::red);
         gradient.setColorAt(1, Qt::blue);
         p.setPen(Qt::NoPen);
         p.setBrush(gradient);
         p.drawEllipse(QRectF(10, 10, 100, 60));
       }},
      {"glyphs of a face, and text drawn as characters",
       [sans](QPainter& p) {
         p.setPen(QColor(30, 30, 30));
         drawGlyphs(p, QPointF(8, 32), glyphRunOf(sans, QStringLiteral("Plexa Wave")));
         // In pixels: a point is a unit on a page, more on an image.
         QFont font(QStringLiteral("Fira Sans"));
         font.setPixelSize(18);
         p.setFont(font);
         p.drawText(QPointF(8, 66), QStringLiteral("Hello"));
       }},
      {"glyphs painted with a gradient",
       [sans](QPainter& p) {
         QLinearGradient gradient(QPointF(8, 0), QPointF(110, 0));
         gradient.setColorAt(0, Qt::darkGreen);
         gradient.setColorAt(1, Qt::magenta);
         p.setPen(QPen(QBrush(gradient), 1));
         drawGlyphs(p, QPointF(8, 40), glyphRunOf(sans, QStringLiteral("Gradient")));
       }},
  };
  PageFolder folder;
  for (const Case& test : cases) {
    const QImage page = drawnPage(folder, pdfOf(test.draw));
    const QImage raster = rasterPicture(test.draw);
    const double share = differingShare(page, raster);
    EXPECT_LT(share, test.tolerance) << test.name;
    // A blank page must not pass for a picture that is far from blank.
    EXPECT_GT(differingShare(rasterPicture([](QPainter&) {}), raster), 2 * test.tolerance) << test.name;
  }
}

TEST(PDFPageTests, EmbedsEachFaceOnceWithItsCharacters) {
  ensureExportTestApplication();
  const QRawFont regular(fontFile("FiraSans-Regular.ttf"), 14);
  const QRawFont bold(fontFile("FiraSans-Bold.ttf"), 14);
  ASSERT_TRUE(regular.isValid() && bold.isValid());
  const std::vector<std::uint8_t> bytes = pdfOf([&](QPainter& p) {
    drawGlyphs(p, QPointF(5, 20), glyphRunOf(regular, QStringLiteral("Grüße aus")));
    drawGlyphs(p, QPointF(5, 40), glyphRunOf(bold, QStringLiteral("Plexa")));
    drawGlyphs(p, QPointF(5, 60), glyphRunOf(regular, QStringLiteral("Straße")));
  });
  PageFolder folder;
  const QString file = QString::fromStdString(writtenPdf(folder, bytes).string());
  const std::string fonts = runMachineTool("pdffonts", {file});
  static const std::regex fontLine("\\n(\\w{6})\\+(FiraSans-\\w+) +CID TrueType +Identity-H +yes +yes +yes ");
  std::vector<std::string> names;
  for (auto it = std::sregex_iterator(fonts.begin(), fonts.end(), fontLine); it != std::sregex_iterator(); ++it)
    names.push_back((*it)[2]);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"FiraSans-Bold", "FiraSans-Regular"})) << fonts;
  const std::string text = runMachineTool("pdftotext", {file, QStringLiteral("-")});
  for (const char* expected : {"Grüße aus", "Plexa", "Straße"}) EXPECT_NE(text.find(expected), std::string::npos) << text;
  // Cut down to the glyphs used: the regular face alone is 440 KB.
  EXPECT_LT(bytes.size(), 40'000u);
}

TEST(PDFPageTests, WritesAnImageOnceHoweverOftenItIsDrawn) {
  ensureExportTestApplication();
  QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
  image.fill(QColor(0, 0, 0, 80));
  QImage opaque(4, 4, QImage::Format_RGB32);
  opaque.fill(Qt::red);
  QPixmap pixmap(4, 4);
  pixmap.fill(Qt::blue);
  const std::vector<std::uint8_t> bytes = pdfOf([&](QPainter& p) {
    for (int i = 0; i < 5; ++i) p.drawImage(QRectF(i * 20, 10, 16, 16), image);
    p.drawImage(QRectF(10, 50, 8, 8), opaque);
    p.drawImage(QRectF(30, 50, 8, 8), opaque);
    p.drawPixmap(QRectF(50, 50, 8, 8), pixmap, QRectF(pixmap.rect()));
    p.drawPixmap(QRectF(70, 50, 8, 8), pixmap, QRectF(pixmap.rect()));
  });
  PageFolder folder;
  const std::string list =
      runMachineTool("pdfimages", {QStringLiteral("-list"), QString::fromStdString(writtenPdf(folder, bytes).string())});
  static const std::regex imageLine("\\n +1 +[0-9]+ (image|smask) ");
  std::vector<std::string> kinds;
  for (auto it = std::sregex_iterator(list.begin(), list.end(), imageLine); it != std::sregex_iterator(); ++it)
    kinds.push_back((*it)[1]);
  // The translucent image with its mask, the opaque ones without: each listed once per drawing.
  EXPECT_EQ(std::count(kinds.begin(), kinds.end(), "image"), 9) << list;
  EXPECT_EQ(std::count(kinds.begin(), kinds.end(), "smask"), 5) << list;
  const std::string document(bytes.begin(), bytes.end());
  static const std::regex imageObject("/Subtype /Image");
  EXPECT_EQ(std::distance(std::sregex_iterator(document.begin(), document.end(), imageObject), std::sregex_iterator()), 4);
}

// Each drawing a part of one page, each part drawn on a thread of its own at once.
std::vector<std::uint8_t> pdfInParts(const std::vector<Drawing>& parts) {
  plexa_qt_shared::pdf::PageInParts page(pageSize, parts.size());
  std::vector<std::thread> painters;
  std::vector<char> ended(parts.size(), 0);
  for (std::size_t index = 0; index < parts.size(); ++index) {
    painters.emplace_back([&, index] {
      QPainter painter(&page.part(index));
      painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
      parts[index](painter);
      ended[index] = painter.end();
    });
  }
  for (std::thread& painter : painters) painter.join();
  for (char one : ended) EXPECT_TRUE(one);
  std::vector<std::uint8_t> bytes;
  EXPECT_TRUE(page.write(bytes));
  return bytes;
}

// Parts drawn on several threads share the document's faces and pictures, and each starts from
// a page's own state whatever the part before it left: a clip, a translucent colour.
TEST(PDFPageTests, PartsDrawnAtOnceMakeOnePageWithEachFaceAndPictureOnce) {
  ensureExportTestApplication();
  const QRawFont regular(fontFile("FiraSans-Regular.ttf"), 14);
  const QRawFont bold(fontFile("FiraSans-Bold.ttf"), 14);
  ASSERT_TRUE(regular.isValid() && bold.isValid());
  // One picture, made twice: each part's renderer makes images of its own.
  const auto picture = [] {
    QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(0, 0, 0, 80));
    return image;
  };
  const QImage first = picture();
  const QImage second = picture();
  ASSERT_NE(first.cacheKey(), second.cacheKey());
  const Drawing leavesItsState = [&](QPainter& p) {
    p.setClipRect(QRectF(0, 0, 60, 30));
    p.setOpacity(0.3);
    p.fillRect(QRectF(0, 0, 120, 80), Qt::red);
    p.setOpacity(1);
    drawGlyphs(p, QPointF(5, 20), glyphRunOf(regular, QStringLiteral("Grüße")));
    p.drawImage(QRectF(40, 5, 16, 16), first);
  };
  const Drawing drawsOnTop = [&](QPainter& p) {
    p.fillRect(QRectF(70, 40, 40, 30), Qt::blue);
    drawGlyphs(p, QPointF(5, 50), glyphRunOf(bold, QStringLiteral("Plexa")));
    drawGlyphs(p, QPointF(5, 70), glyphRunOf(regular, QStringLiteral("Straße")));
    p.drawImage(QRectF(90, 5, 16, 16), second);
  };
  const std::vector<std::uint8_t> bytes = pdfInParts({leavesItsState, drawsOnTop});
  PageFolder folder;
  const QString file = QString::fromStdString(writtenPdf(folder, bytes).string());
  const std::string fonts = runMachineTool("pdffonts", {file});
  static const std::regex fontLine("\\n\\w{6}\\+(FiraSans-\\w+) ");
  std::vector<std::string> names;
  for (auto it = std::sregex_iterator(fonts.begin(), fonts.end(), fontLine); it != std::sregex_iterator(); ++it)
    names.push_back((*it)[1]);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"FiraSans-Bold", "FiraSans-Regular"})) << fonts;
  // The regular face's subset holds the glyphs of both parts.
  const std::string text = runMachineTool("pdftotext", {file, QStringLiteral("-")});
  for (const char* expected : {"Grüße", "Plexa", "Straße"}) EXPECT_NE(text.find(expected), std::string::npos) << text;
  const std::string document(bytes.begin(), bytes.end());
  static const std::regex imageObject("/Subtype /Image");
  // The picture and its mask.
  EXPECT_EQ(std::distance(std::sregex_iterator(document.begin(), document.end(), imageObject), std::sregex_iterator()), 2);
  // The second part's fill lies outside the first part's clip, opaque.
  const QImage page = drawnPage(folder, bytes);
  ASSERT_FALSE(page.isNull());
  EXPECT_EQ(page.pixelColor(180, 110), QColor(Qt::blue));
  // And the whole looks as the two drawn one after the other by one painter that sets its state
  // back between them.
  const QImage together = drawnPage(folder, pdfOf([&](QPainter& p) {
    p.save();
    leavesItsState(p);
    p.restore();
    drawsOnTop(p);
  }));
  EXPECT_EQ(differingShare(page, together), 0);
}

TEST(PDFPageTests, APageInPartsIsWrittenOnlyOnceEveryPartHasBeenDrawn) {
  ensureExportTestApplication();
  plexa_qt_shared::pdf::PageInParts page(pageSize, 2);
  EXPECT_EQ(page.partCount(), 2u);
  {
    QPainter painter(&page.part(1));
    painter.fillRect(QRectF(10, 10, 20, 20), Qt::green);
  }
  std::vector<std::uint8_t> bytes;
  EXPECT_FALSE(page.write(bytes));
  {
    QPainter painter(&page.part(0));
    painter.fillRect(QRectF(40, 10, 20, 20), Qt::red);
  }
  EXPECT_TRUE(page.write(bytes));
  PageFolder folder;
  const QImage drawn = drawnPage(folder, bytes);
  EXPECT_EQ(drawn.pixelColor(40, 40), QColor(Qt::green));
  EXPECT_EQ(drawn.pixelColor(100, 40), QColor(Qt::red));
}

TEST(PDFPageTests, APageOfAnySizeOpensWithNothingOrOnlyEmptyShapesDrawn) {
  ensureExportTestApplication();
  PageFolder folder;
  const Drawing emptyShapes = [](QPainter& p) {
    p.setPen(QPen(Qt::black, 2));
    p.setBrush(Qt::red);
    p.drawPath(QPainterPath());
    p.fillPath(QPainterPath(), Qt::blue);
  };
  for (const QSizeF size : {QSizeF(100.5, 50.25), QSizeF(14'400, 3)}) {
    for (const Drawing& draw : {Drawing([](QPainter&) {}), emptyShapes}) {
      const QString file = QString::fromStdString(writtenPdf(folder, pdfOf(draw, size)).string());
      const std::string info = runMachineTool("pdfinfo", {file});
      const std::string expected = "Page size:       " + QString::number(size.width()).toStdString() + " x " +
                                   QString::number(size.height()).toStdString() + " pts";
      EXPECT_NE(info.find(expected), std::string::npos) << info;
      // Ghostscript stops at the first fault of the page's content, with a failing exit status.
      runMachineTool("gs", {QStringLiteral("-q"), QStringLiteral("-dSAFER"), QStringLiteral("-dBATCH"),
                            QStringLiteral("-dNOPAUSE"), QStringLiteral("-dPDFSTOPONERROR"),
                            QStringLiteral("-sDEVICE=nullpage"), file});
    }
  }
}

}  // namespace
