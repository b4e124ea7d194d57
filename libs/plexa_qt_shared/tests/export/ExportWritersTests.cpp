#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <zlib.h>

#include "ExportTestSupport.h"
#include "plexa_qt_shared/export/FileContents.h"
#include "plexa_qt_shared/export/PDFExportWriter.h"
#include "plexa_qt_shared/export/PNGExportWriter.h"
#include "plexa_qt_shared/resources/PlexaFonts.h"
#include "plexa_qt_shared/resources/ResourceImageProvider.h"

namespace {

namespace fs = std::filesystem;
using namespace plexa_qt_shared_test;
using plexa_core::ExportScene;
using vellox::Color;
using vellox::Rect;
using vellox::RenderOperation;

class ExportFolder {
 public:
  ExportFolder() {
    path_ = fs::temp_directory_path() / ("plexa_export_tests_" + std::to_string(::getpid()) + "_" + std::to_string(counter_++));
    fs::create_directories(path_);
  }
  ~ExportFolder() { fs::remove_all(path_); }
  const fs::path& path() const { return path_; }

 private:
  static inline int counter_ = 0;
  fs::path path_;
};

vellox::FillStyle solid(Color color) { return vellox::FillStyle(color, vellox::FillRule::nonZero); }

// What an exported one-element diagram looks like: a 270 × 162 picture, the element's box at
// (45, 45) and its caption inside, over no background.
ExportScene oneElementScene(const std::string& caption = "Hello Plexa") {
  vellox::TextStyle style{vellox::Font(vellox::FontName("FiraSans-Regular"), 13, std::nullopt, {}),
                          vellox::TextAlignment::center,
                          Color::black,
                          std::nullopt,
                          vellox::UnderlineStyle::none,
                          std::nullopt,
                          vellox::TextLineHeight::automatic()};
  vellox::TextContainer box(vellox::Size(180, 72), vellox::Size(8, 8), std::nullopt, std::nullopt,
                            vellox::TextContainerTruncationMode::atWordBoundary);
  return ExportScene(
      vellox::Size(270, 162),
      RenderOperation::translate(
          vellox::Vector(9, -9),
          {RenderOperation::fillRect(Rect(-9, 9, 20, 20), solid(Color::red_)),
           RenderOperation::fillRoundedRect(vellox::RoundedRect(Rect(36, 54, 180, 72), 6), solid(Color(0.85, 0.9, 1, 1))),
           RenderOperation::strokeRoundedRect(vellox::RoundedRect(Rect(36, 54, 180, 72), 6),
                                              vellox::StrokeStyle(Color::black, 1, vellox::LineCap::butt,
                                                                  vellox::LineJoin::default_(), std::nullopt)),
           RenderOperation::text(vellox::Text(caption, style), vellox::Point(36, 54), box)}));
}

std::shared_ptr<vellox_qt::QtRenderer> makeRenderer() { return std::make_shared<vellox_qt::QtRenderer>(); }

TEST(PNGExportWriterTests, OnePixelPerPointAndTransparentWhereNothingIsDrawn) {
  ensureExportTestApplication();
  plexa_qt_shared::PNGExportWriter writer(makeRenderer());
  auto bytes = writer.writeScene(oneElementScene());
  ASSERT_TRUE(bytes.has_value());
  QImage image = decodedExportPng(*bytes);
  ASSERT_EQ(image.size(), QSize(270, 162));
  EXPECT_TRUE(image.hasAlphaChannel());
  // The scene's (0, 0) is the image's top-left corner.
  EXPECT_EQ(image.pixel(5, 5), qRgba(255, 0, 0, 255));
  EXPECT_EQ(qAlpha(image.pixel(5, 150)), 0);
  EXPECT_EQ(qAlpha(image.pixel(260, 5)), 0);
  // The caption is inked along the top of the box, inside its inset.
  int ink = 0;
  for (int y = 53; y < 75; ++y)
    for (int x = 60; x < 210; ++x) ink += qGray(image.pixel(x, y)) < 100 ? 1 : 0;
  EXPECT_GT(ink, 20);
}

// A picture drawn band by band and encoded in pieces, on several threads, is pixel for pixel the
// picture the renderer draws into one image, translucent pixels unpremultiplied as Qt does it:
// shapes across band borders, a shadow, a caption, straight and premultiplied colours.
TEST(PNGExportWriterTests, APictureOfManyBandsIsTheRenderersPictureExactly) {
  ensureExportTestApplication();
  const int width = 301, height = 1700;  // at least four bands (512 rows at most), more on more threads
  std::vector<RenderOperation> operations;
  for (int i = 0; i < 40; ++i) {
    const double y = i * 43.0 - 7;
    operations.push_back(RenderOperation::fillEllipse(vellox::Ellipse(Rect(i * 7.0, y, 90, 70.5)),
                                                      solid(Color(0.1 * (i % 10), 0.5, 1 - 0.02 * i, 0.15 + 0.02 * i))));
    operations.push_back(RenderOperation::strokeRect(
        Rect(150 - i, y + 20, 120, 45.25),
        vellox::StrokeStyle(Color(0, 0.2, 0.4, 0.7), 2.5, vellox::LineCap::butt, vellox::LineJoin::default_(), std::nullopt)));
  }
  operations.push_back(RenderOperation::shadow(
      vellox::Shadow(vellox::ShadowLayout(vellox::Vector(3, -3), 6), Color(0, 0, 0, 0.5)),
      {RenderOperation::fillRect(Rect(40, 100, 60, 1500), solid(Color(1, 1, 1, 1)))}));
  operations.push_back(RenderOperation::translate(vellox::Vector(20, 980), {oneElementScene().renderOperation}));
  const ExportScene scene(vellox::Size(width, height), RenderOperation::translate(vellox::Vector(0.5, 0), operations));

  QImage drawn(width, height, QImage::Format_ARGB32_Premultiplied);
  drawn.fill(Qt::transparent);
  {
    QPainter painter(&drawn);
    vellox_qt::QtRendererContext context(painter, 1.0);
    makeRenderer()->render(scene.renderOperation, context);
  }
  const QImage expected = drawn.convertToFormat(QImage::Format_ARGB32);

  plexa_qt_shared::PNGExportWriter writer(makeRenderer());
  auto bytes = writer.writeScene(scene);
  ASSERT_TRUE(bytes.has_value());
  const QImage image = decodedExportPng(*bytes);
  ASSERT_EQ(image.size(), expected.size());
  // Exact, but for the shadow: a band that cuts it blurs a shorter column, whose running sums
  // round apart by at most one.
  const auto apart = [](QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b)),
                     std::abs(qAlpha(a) - qAlpha(b))});
  };
  int differing = 0;
  QPoint first(-1, -1);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const bool inShadow = x >= 25 && x < 120;
      if (apart(image.pixel(x, y), expected.pixel(x, y)) > (inShadow ? 1 : 0) && differing++ == 0) first = QPoint(x, y);
    }
  EXPECT_EQ(differing, 0) << "first at (" << first.x() << ", " << first.y() << ")";
}

// The image data is one zlib stream whose checksum covers every filtered row, whichever way a
// row was filtered: rows as the one above (their checksum joined without reading them),
// transparent rows, changing rows, over several bands. zlib itself checks the stream.
TEST(PNGExportWriterTests, TheImageDataChecksumCoversEveryRow) {
  ensureExportTestApplication();
  const int width = 40, height = 1500;  // several bands
  std::vector<RenderOperation> operations;
  for (int i = 0; i < 12; ++i)
    operations.push_back(RenderOperation::fillRect(Rect(i * 2.0, i * 120.0 + 3, 30, 60 + i), solid(Color(0.2, 0.4, 0.08 * i, 1))));
  operations.push_back(RenderOperation::fillEllipse(vellox::Ellipse(Rect(5, 700, 30, 300)), solid(Color(1, 0, 0, 0.5))));
  plexa_qt_shared::PNGExportWriter writer(makeRenderer());
  auto bytes = writer.writeScene(ExportScene(vellox::Size(width, height), RenderOperation::layer(operations)));
  ASSERT_TRUE(bytes.has_value());
  std::vector<std::uint8_t> stream;
  for (std::size_t at = 8; at + 12 <= bytes->size();) {
    const std::size_t length = (std::size_t{(*bytes)[at]} << 24) | (std::size_t{(*bytes)[at + 1]} << 16) |
                               (std::size_t{(*bytes)[at + 2]} << 8) | (*bytes)[at + 3];
    if (std::equal(bytes->begin() + at + 4, bytes->begin() + at + 8, "IDAT"))
      stream.insert(stream.end(), bytes->begin() + at + 8, bytes->begin() + at + 8 + length);
    at += length + 12;
  }
  std::vector<std::uint8_t> rows(static_cast<std::size_t>(height) * (1 + 4 * width) + 1);
  uLongf rowsLength = rows.size();
  ASSERT_EQ(uncompress(rows.data(), &rowsLength, stream.data(), stream.size()), Z_OK);
  EXPECT_EQ(rowsLength, static_cast<uLongf>(height) * (1 + 4 * width));
}

TEST(PNGExportWriterTests, ScenesWithoutAreaOrTooLargeAreRefused) {
  ensureExportTestApplication();
  plexa_qt_shared::PNGExportWriter writer(makeRenderer());
  const RenderOperation nothing = RenderOperation::layer({});
  for (vellox::Size size : {vellox::Size(0, 0), vellox::Size(10, 0), vellox::Size(-5, 10), vellox::Size(40'000, 40'000),
                            vellox::Size(32'768, 1), vellox::Size(20'000, 20'000), vellox::Size(NAN, 10)}) {
    EXPECT_EQ(writer.writeScene(ExportScene(size, nothing)), std::unexpected(plexa_qt_shared::PNGExportWritingError::cannotCreateData))
        << size.width << " x " << size.height;
  }
  auto fractional = writer.writeScene(ExportScene(vellox::Size(10.5, 3.2), nothing));
  ASSERT_TRUE(fractional.has_value());
  EXPECT_EQ(decodedExportPng(*fractional).size(), QSize(11, 4));
}

TEST(PNGExportWriterTests, OneWriterServesIndependentExports) {
  ensureExportTestApplication();
  plexa_qt_shared::PNGExportWriter writer(makeRenderer());
  auto red = writer.writeScene(ExportScene(vellox::Size(4, 4), RenderOperation::fillRect(Rect(0, 0, 4, 4), solid(Color::red_))));
  auto clear = writer.writeScene(ExportScene(vellox::Size(6, 2), RenderOperation::layer({})));
  ASSERT_TRUE(red && clear);
  EXPECT_EQ(decodedExportPng(*red).pixel(2, 2), qRgba(255, 0, 0, 255));
  QImage second = decodedExportPng(*clear);
  EXPECT_EQ(second.size(), QSize(6, 2));
  EXPECT_EQ(qAlpha(second.pixel(2, 1)), 0);
}

TEST(PDFExportWriterTests, OnePageOfTheSceneSizeWithTheCaptionAndItsFontEmbedded) {
  ensureExportTestApplication();
  ExportFolder folder;
  plexa_qt_shared::PDFExportWriter writer(makeRenderer());
  auto bytes = writer.writeScene(oneElementScene());
  ASSERT_TRUE(bytes.has_value());
  fs::path pdf = folder.path() / "scene.pdf";
  writeExportBytes(pdf, *bytes);
  QString file = QString::fromStdString(pdf.string());

  std::string info = runMachineTool("pdfinfo", {file});
  EXPECT_TRUE(std::regex_search(info, std::regex("Pages:\\s+1\n"))) << info;
  EXPECT_TRUE(std::regex_search(info, std::regex("Page size:\\s+270 x 162 pts\n"))) << info;
  EXPECT_NE(runMachineTool("pdftotext", {file, QStringLiteral("-")}).find("Hello Plexa"), std::string::npos);
  std::string fonts = runMachineTool("pdffonts", {file});
  std::string::size_type line = fonts.find("FiraSans");
  ASSERT_NE(line, std::string::npos) << fonts;
  std::string fontLine = fonts.substr(line, fonts.find('\n', line) - line);
  EXPECT_NE(fontLine.find(" yes "), std::string::npos) << "not embedded: " << fontLine;

  // Drawn top-down: the red square at the scene's (0, 0) lands at the page's top-left corner.
  runMachineTool("pdftoppm", {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-singlefile"), file,
                       QString::fromStdString((folder.path() / "page").string())});
  QImage page(QString::fromStdString((folder.path() / "page.png").string()));
  ASSERT_EQ(page.size(), QSize(270, 162));
  EXPECT_EQ(page.pixel(5, 5), qRgb(255, 0, 0));
  EXPECT_EQ(page.pixel(5, 150), qRgb(255, 255, 255));
}

// Images `pdfimages -list` finds in a PDF, soft masks not counted.
int pdfImageCount(const fs::path& pdf) {
  std::string list = runMachineTool("pdfimages", {QStringLiteral("-list"), QString::fromStdString(pdf.string())});
  static const std::regex imageLine("\\n +1 +[0-9]+ image ");
  return static_cast<int>(std::distance(std::sregex_iterator(list.begin(), list.end(), imageLine), std::sregex_iterator()));
}

TEST(PDFExportWriterTests, OnlyShadowsAndTranslucentGroupsBecomeImages) {
  ensureExportTestApplication();
  ExportFolder folder;
  plexa_qt_shared::PDFExportWriter writer(makeRenderer());
  const RenderOperation shape = RenderOperation::layer(
      {RenderOperation::fillRect(Rect(10, 10, 40, 20), solid(Color(0.85, 0.9, 1, 1))),
       RenderOperation::strokeRect(Rect(10, 10, 40, 20), vellox::StrokeStyle(Color::black, 1, vellox::LineCap::butt,
                                                                             vellox::LineJoin::default_(), std::nullopt))});
  const RenderOperation shadowed =
      RenderOperation::shadow(vellox::Shadow(vellox::ShadowLayout(vellox::Vector(0, -2), 6), Color(0, 0, 0, 0.3)), {shape});
  struct Case {
    const char* name;
    RenderOperation operation;
    int images;
  };
  const Case cases[] = {
      {"opaque layer", shape, 0},
      {"shadowed layer: the shadow only", shadowed, 1},
      {"translucent layer", RenderOperation::alpha(0.5, {shape}), 1},
  };
  for (const Case& testCase : cases) {
    auto bytes = writer.writeScene(ExportScene(vellox::Size(60, 40), testCase.operation));
    ASSERT_TRUE(bytes.has_value()) << testCase.name;
    fs::path pdf = folder.path() / "layers.pdf";
    writeExportBytes(pdf, *bytes);
    EXPECT_EQ(pdfImageCount(pdf), testCase.images) << testCase.name;
  }
}

TEST(PDFExportWriterTests, SceneWithoutAreaMakesNoPage) {
  ensureExportTestApplication();
  plexa_qt_shared::PDFExportWriter writer(makeRenderer());
  for (vellox::Size size : {vellox::Size(0, 0), vellox::Size(10, 0), vellox::Size(-1, 5), vellox::Size(INFINITY, 5)}) {
    EXPECT_EQ(writer.writeScene(ExportScene(size, RenderOperation::layer({}))),
              std::unexpected(plexa_qt_shared::PDFExportWritingError::cannotCreatePDFPage));
  }
}

TEST(FileContentsExportWriterTests, WrapsOutputAndErrorsOfTheWrappedWriter) {
  ensureExportTestApplication();
  static_assert(plexa_core::ExportWriter<plexa_qt_shared::PDFExportWriter>);
  static_assert(plexa_core::ExportWriter<plexa_qt_shared::PNGExportWriter>);
  static_assert(plexa_core::ExportWriter<plexa_qt_shared::FileContentsExportWriter>);

  plexa_qt_shared::FileContentsExportWriter pdf{plexa_qt_shared::PDFExportWriter(makeRenderer())};
  auto failure = pdf.writeScene(ExportScene(vellox::Size(0, 0), RenderOperation::layer({})));
  ASSERT_FALSE(failure.has_value());
  const auto* underlying = failure.error().underlyingErrorAs<plexa_qt_shared::PDFExportWritingError>();
  ASSERT_NE(underlying, nullptr);
  EXPECT_EQ(*underlying, plexa_qt_shared::PDFExportWritingError::cannotCreatePDFPage);

  plexa_qt_shared::FileContentsExportWriter png{plexa_qt_shared::PNGExportWriter(makeRenderer())};
  auto contents = png.writeScene(ExportScene(vellox::Size(3, 3), RenderOperation::layer({})));
  ASSERT_TRUE(contents.has_value());
  ASSERT_TRUE(contents->isData());
  EXPECT_EQ(decodedExportPng(contents->dataValue()).size(), QSize(3, 3));

  struct TextWriter {
    using Output = std::string;
    using Error = int;
    std::expected<Output, Error> writeScene(const ExportScene& scene) const {
      if (scene.size.width > 10) return std::unexpected(7);
      return "small";
    }
  };
  plexa_qt_shared::FileContentsExportWriter text{TextWriter{}};
  EXPECT_EQ(text.writeScene(ExportScene(vellox::Size(1, 1), RenderOperation::layer({}))),
            plexa_qt_shared::FileContents::string("small"));
  auto refused = text.writeScene(ExportScene(vellox::Size(20, 1), RenderOperation::layer({})));
  ASSERT_FALSE(refused.has_value());
  ASSERT_NE(refused.error().underlyingErrorAs<int>(), nullptr);
  EXPECT_EQ(*refused.error().underlyingErrorAs<int>(), 7);
}

std::string fileText(const fs::path& path) {
  std::ifstream stream(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

TEST(FileContentsTests, WritesReplaceTheFileWholeAndFailuresThrow) {
  ExportFolder folder;
  fs::path target = folder.path() / "out.txt";
  std::ofstream(target) << "a much longer earlier content";
  plexa_qt_shared::FileContents::string("text ü").write(target);
  EXPECT_EQ(fileText(target), "text \xc3\xbc");
  plexa_qt_shared::FileContents::data({0x89, 0x50, 0x00, 0x47}).write(target);
  EXPECT_EQ(fileText(target), std::string("\x89P\0G", 4));
  // Only the target remains: no temporary file is left beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);

  EXPECT_THROW(plexa_qt_shared::FileContents::data({1}).write(folder.path() / "missing" / "out.png"),
               std::filesystem::filesystem_error);
  EXPECT_EQ(plexa_qt_shared::fileType(plexa_core::ExportFormat::pdf), "application/pdf");
  EXPECT_EQ(plexa_qt_shared::fileType(plexa_core::ExportFormat::png), "image/png");
}

TEST(ResourceImageProviderTests, ReadsNamedImagesOfTheFolderOnly) {
  ensureExportTestApplication();
  ExportFolder folder;
  fs::create_directories(folder.path() / "Images");
  QImage dot(2, 2, QImage::Format_ARGB32);
  dot.fill(qRgba(0, 255, 0, 255));
  ASSERT_TRUE(dot.save(QString::fromStdString((folder.path() / "Images" / "Dot.png").string())));
  ASSERT_TRUE(dot.save(QString::fromStdString((folder.path() / "Outside.png").string())));

  plexa_qt_shared::ResourceImageProvider provider(folder.path() / "Images");
  auto image = provider.image(vellox::ImageIdentifier("Dot"));
  ASSERT_TRUE(image.has_value());
  EXPECT_EQ(image->size(), QSize(2, 2));
  EXPECT_FALSE(provider.image(vellox::ImageIdentifier("Missing")).has_value());
  EXPECT_FALSE(provider.image(vellox::ImageIdentifier("../Outside")).has_value());
  EXPECT_FALSE(provider.image(vellox::ImageIdentifier("")).has_value());
  // Read once: removing the file afterwards changes nothing.
  fs::remove(folder.path() / "Images" / "Dot.png");
  EXPECT_TRUE(provider.image(vellox::ImageIdentifier("Dot")).has_value());
}

}  // namespace
