#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>

#include "plexa_qt_shared/export/FileContents.h"
#include "plexa_qt_shared/export/PDFExportWriter.h"
#include "plexa_qt_shared/export/PNGExportWriter.h"
#include "plexa_qt_shared/resources/PlexaFonts.h"
#include "plexa_qt_shared/resources/ResourceImageProvider.h"

namespace {

namespace fs = std::filesystem;
using plexa_core::ExportScene;
using vellox::Color;
using vellox::Rect;
using vellox::RenderOperation;

void ensureExportApplication() {
  static int argc = 1;
  static char programName[] = "plexa_qt_shared_tests";
  static char* argv[] = {programName, nullptr};
  static QCoreApplication* application =
      QCoreApplication::instance() != nullptr ? QCoreApplication::instance() : new QGuiApplication(argc, argv);
  static std::size_t fonts = plexa_qt_shared::PlexaFonts::register_();
  (void)application;
  (void)fonts;
}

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

void writeBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Runs a poppler tool on a file and returns its standard output.
std::string runTool(const char* tool, const QStringList& arguments) {
  QString program = QStandardPaths::findExecutable(QString::fromLatin1(tool));
  EXPECT_FALSE(program.isEmpty()) << tool << " is missing: install poppler-utils (scripts/setup)";
  if (program.isEmpty()) return {};
  QProcess process;
  process.start(program, arguments);
  EXPECT_TRUE(process.waitForFinished(30'000)) << tool;
  EXPECT_EQ(process.exitCode(), 0) << tool << ": " << process.readAllStandardError().toStdString();
  return process.readAllStandardOutput().toStdString();
}

QImage decodedPNG(const std::vector<std::uint8_t>& bytes) {
  return QImage::fromData(QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())), "PNG")
      .convertToFormat(QImage::Format_ARGB32);
}

TEST(PNGExportWriterTests, OnePixelPerPointAndTransparentWhereNothingIsDrawn) {
  ensureExportApplication();
  plexa_qt_shared::PNGExportWriter writer(makeRenderer());
  auto bytes = writer.writeScene(oneElementScene());
  ASSERT_TRUE(bytes.has_value());
  QImage image = decodedPNG(*bytes);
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

TEST(PNGExportWriterTests, ScenesWithoutAreaOrTooLargeAreRefused) {
  ensureExportApplication();
  plexa_qt_shared::PNGExportWriter writer(makeRenderer());
  const RenderOperation nothing = RenderOperation::layer({});
  for (vellox::Size size : {vellox::Size(0, 0), vellox::Size(10, 0), vellox::Size(-5, 10), vellox::Size(40'000, 40'000),
                            vellox::Size(32'768, 1), vellox::Size(20'000, 20'000), vellox::Size(NAN, 10)}) {
    EXPECT_EQ(writer.writeScene(ExportScene(size, nothing)), std::unexpected(plexa_qt_shared::PNGExportWritingError::cannotCreateData))
        << size.width << " x " << size.height;
  }
  auto fractional = writer.writeScene(ExportScene(vellox::Size(10.5, 3.2), nothing));
  ASSERT_TRUE(fractional.has_value());
  EXPECT_EQ(decodedPNG(*fractional).size(), QSize(11, 4));
}

TEST(PNGExportWriterTests, OneWriterServesIndependentExports) {
  ensureExportApplication();
  plexa_qt_shared::PNGExportWriter writer(makeRenderer());
  auto red = writer.writeScene(ExportScene(vellox::Size(4, 4), RenderOperation::fillRect(Rect(0, 0, 4, 4), solid(Color::red_))));
  auto clear = writer.writeScene(ExportScene(vellox::Size(6, 2), RenderOperation::layer({})));
  ASSERT_TRUE(red && clear);
  EXPECT_EQ(decodedPNG(*red).pixel(2, 2), qRgba(255, 0, 0, 255));
  QImage second = decodedPNG(*clear);
  EXPECT_EQ(second.size(), QSize(6, 2));
  EXPECT_EQ(qAlpha(second.pixel(2, 1)), 0);
}

TEST(PDFExportWriterTests, OnePageOfTheSceneSizeWithTheCaptionAndItsFontEmbedded) {
  ensureExportApplication();
  ExportFolder folder;
  plexa_qt_shared::PDFExportWriter writer(makeRenderer());
  auto bytes = writer.writeScene(oneElementScene());
  ASSERT_TRUE(bytes.has_value());
  fs::path pdf = folder.path() / "scene.pdf";
  writeBytes(pdf, *bytes);
  QString file = QString::fromStdString(pdf.string());

  std::string info = runTool("pdfinfo", {file});
  EXPECT_TRUE(std::regex_search(info, std::regex("Pages:\\s+1\n"))) << info;
  EXPECT_TRUE(std::regex_search(info, std::regex("Page size:\\s+270 x 162 pts\n"))) << info;
  EXPECT_NE(runTool("pdftotext", {file, QStringLiteral("-")}).find("Hello Plexa"), std::string::npos);
  std::string fonts = runTool("pdffonts", {file});
  std::string::size_type line = fonts.find("FiraSans");
  ASSERT_NE(line, std::string::npos) << fonts;
  std::string fontLine = fonts.substr(line, fonts.find('\n', line) - line);
  EXPECT_NE(fontLine.find(" yes "), std::string::npos) << "not embedded: " << fontLine;

  // Drawn top-down: the red square at the scene's (0, 0) lands at the page's top-left corner.
  runTool("pdftoppm", {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-singlefile"), file,
                       QString::fromStdString((folder.path() / "page").string())});
  QImage page(QString::fromStdString((folder.path() / "page.png").string()));
  ASSERT_EQ(page.size(), QSize(270, 162));
  EXPECT_EQ(page.pixel(5, 5), qRgb(255, 0, 0));
  EXPECT_EQ(page.pixel(5, 150), qRgb(255, 255, 255));
}

// Images `pdfimages -list` finds in a PDF, soft masks not counted.
int pdfImageCount(const fs::path& pdf) {
  std::string list = runTool("pdfimages", {QStringLiteral("-list"), QString::fromStdString(pdf.string())});
  static const std::regex imageLine("\\n +1 +[0-9]+ image ");
  return static_cast<int>(std::distance(std::sregex_iterator(list.begin(), list.end(), imageLine), std::sregex_iterator()));
}

TEST(PDFExportWriterTests, OnlyShadowsAndTranslucentGroupsBecomeImages) {
  ensureExportApplication();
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
    writeBytes(pdf, *bytes);
    EXPECT_EQ(pdfImageCount(pdf), testCase.images) << testCase.name;
  }
}

TEST(PDFExportWriterTests, SceneWithoutAreaMakesNoPage) {
  ensureExportApplication();
  plexa_qt_shared::PDFExportWriter writer(makeRenderer());
  for (vellox::Size size : {vellox::Size(0, 0), vellox::Size(10, 0), vellox::Size(-1, 5), vellox::Size(INFINITY, 5)}) {
    EXPECT_EQ(writer.writeScene(ExportScene(size, RenderOperation::layer({}))),
              std::unexpected(plexa_qt_shared::PDFExportWritingError::cannotCreatePDFPage));
  }
}

TEST(FileContentsExportWriterTests, WrapsOutputAndErrorsOfTheWrappedWriter) {
  ensureExportApplication();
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
  EXPECT_EQ(decodedPNG(contents->dataValue()).size(), QSize(3, 3));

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
  ensureExportApplication();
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
