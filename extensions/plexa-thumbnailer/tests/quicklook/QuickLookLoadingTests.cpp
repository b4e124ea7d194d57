#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CliTestSupport.h"
#include "plexa_model/themes/Theme.h"
#include "plexa_thumbnailer/quicklook/QuickLookLoading.h"

namespace plexa_thumbnailer {
namespace {

using namespace plexa_cli_test;
using records::RecordTreeDeserializationError;

QRgb canvasBackgroundPixel() {
  const plexa_model::ThemeColor& canvas = plexa_model::Theme::default_().values().canvasBackgroundColor;
  return qRgba(qRound(canvas.red() * 255), qRound(canvas.green() * 255), qRound(canvas.blue() * 255),
               qRound(canvas.alpha() * 255));
}

class QuickLookLoadingTest : public testing::Test {
 protected:
  void SetUp() override {
    ensureToolsTestApplication();
    writeToolsTestFile(folder / "s.plexa", documentBytes(oneElementDiagram()));
    writeToolsTestFile(folder / "old.plexa", documentBytes(oneElementDiagram(), 23));
    writeToolsTestFile(folder / "newer.plexa", documentBytes(oneElementDiagram(), 25));
    writeToolsTestFile(folder / "notes.plexa", std::string("notes\n"));
  }

  ToolsTestFolder folder;
};

TEST_F(QuickLookLoadingTest, OptionsOfPreviewAndThumbnailDifferInTheBackgroundOnly) {
  const plexa_core::ExportOptions preview = quickLookPreviewExportOptions();
  const plexa_core::ExportOptions thumbnail = quickLookThumbnailExportOptions();
  EXPECT_EQ(preview, plexa_core::ExportOptions(false, true, plexa_model::SubGridScalar(5), 1.0f));
  EXPECT_EQ(thumbnail, plexa_core::ExportOptions(false, false, plexa_model::SubGridScalar(5), 1.0f));
}

TEST_F(QuickLookLoadingTest, APreviewIsTheTransparentPdfOfTheWholeDiagramWithTheCanvasColour) {
  for (const char* name : {"s.plexa", "old.plexa"}) {
    SCOPED_TRACE(name);
    const std::vector<std::uint8_t> before = readToolsTestFile(folder / name);
    auto preview = loadPreviewForFile(folder / name);
    ASSERT_TRUE(preview.has_value()) << describe(preview.error());
    EXPECT_EQ(preview->size, vellox::Size(270, 162));
    ASSERT_GT(preview->pdfData.size(), 5u);
    EXPECT_EQ(std::string(preview->pdfData.begin(), preview->pdfData.begin() + 5), "%PDF-");
    const plexa_model::ThemeColor& canvas = plexa_model::Theme::default_().values().canvasBackgroundColor;
    EXPECT_EQ(preview->backgroundColor, vellox::Color(canvas.red(), canvas.green(), canvas.blue(), canvas.alpha()));
    // Upgraded in memory only.
    EXPECT_EQ(readToolsTestFile(folder / name), before);
  }
}

TEST_F(QuickLookLoadingTest, AThumbnailIsOpaqueAndFitsTheBoxKeepingItsProportions) {
  for (const char* name : {"s.plexa", "old.plexa"}) {
    SCOPED_TRACE(name);
    auto png = loadThumbnailImageForFile(folder / name, {256, 256});
    ASSERT_TRUE(png.has_value()) << describe(png.error());
    QImage image = decodedToolsTestPNG(*png);
    // 270 × 162 points into 256 × 256: 256 wide and 153.6, rounded to 154, high.
    EXPECT_EQ(image.size(), QSize(256, 154));
    EXPECT_TRUE(nearlyEqualRgba(image.pixel(0, 0), canvasBackgroundPixel(), 1));
    EXPECT_TRUE(nearlyEqualRgba(image.pixel(255, 153), canvasBackgroundPixel(), 1));
  }
}

TEST_F(QuickLookLoadingTest, ErrorsCarryTheirCodesInTheirDomains) {
  struct Case {
    const char* name;
    int code;
  };
  for (const Case& c : std::vector<Case>{{"absent.plexa", 1}, {"notes.plexa", 2}, {"newer.plexa", 2}}) {
    SCOPED_TRACE(c.name);
    auto preview = loadPreviewForFile(folder / c.name);
    ASSERT_FALSE(preview.has_value());
    EXPECT_EQ(preview.error().errorCode(), c.code);
    auto thumbnail = loadThumbnailImageForFile(folder / c.name, {64, 64});
    ASSERT_FALSE(thumbnail.has_value());
    EXPECT_EQ(thumbnail.error().errorCode(), c.code);
  }
  auto newer = loadThumbnailImageForFile(folder / "newer.plexa", {64, 64});
  ASSERT_TRUE(newer.error().is<QuickLookThumbnailError::DeserializationFailure>());
  EXPECT_TRUE(newer.error()
                  .as<QuickLookThumbnailError::DeserializationFailure>()
                  .error.underlyingError.is<RecordTreeDeserializationError::OutdatedTargetSchemaVersion>());
  EXPECT_EQ(QuickLookPreviewError::errorDomain, "org.plexa.Plexa.QuickLookPreviewError");
  EXPECT_EQ(QuickLookThumbnailError::errorDomain, "org.plexa.Plexa.QuickLookThumbnailError");
  EXPECT_EQ(QuickLookThumbnailError::imageInitFailure("x").errorCode(), 4);
  EXPECT_EQ(QuickLookPreviewError::writingFailure("x").errorCode(), 3);
}

// A file may declare any extent: the thumbnail's image follows the box, never that extent.
TEST_F(QuickLookLoadingTest, AVeryWideDiagramThumbnailsWithinTheBox) {
  writeToolsTestFile(folder / "wide.plexa", documentBytes(elementsDiagram({{"West", plexa_model::GridRect(0, 0, 4, 2)},
                                                                          {"East", plexa_model::GridRect(99'996, 0, 4, 2)}})));
  auto png = loadThumbnailImageForFile(folder / "wide.plexa", {256, 256});
  ASSERT_TRUE(png.has_value()) << describe(png.error());
  EXPECT_EQ(decodedToolsTestPNG(*png).size(), QSize(256, 1));
}

}  // namespace
}  // namespace plexa_thumbnailer
