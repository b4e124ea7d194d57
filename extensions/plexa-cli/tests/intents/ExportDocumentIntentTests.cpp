#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <QImage>

#include "CliTestSupport.h"
#include "plexa_cli/intents/ExportDocumentIntent.h"
#include "plexa_cli/intents/ExportDocumentIntentHandler.h"
#include "plexa_model/themes/Theme.h"

namespace plexa_cli {
namespace {

using namespace plexa_cli_test;
using Code = ExportDocumentIntentResponseCode;

TEST(ExportDocumentIntentValues, CodesAndFormatsExistOnlyForTheirIntegers) {
  for (std::int64_t raw = -1; raw <= 110; ++raw) {
    const bool exists = (raw >= 0 && raw <= 6) || (raw >= 100 && raw <= 102);
    const std::optional<Code> code = exportDocumentIntentResponseCode(raw);
    EXPECT_EQ(code.has_value(), exists) << raw;
    if (code) {
      EXPECT_EQ(static_cast<std::int64_t>(*code), raw);
    }
  }
  EXPECT_EQ(exportDocumentIntentResponseCode(4), Code::success);
  EXPECT_EQ(exportDocumentIntentResponseCode(102), Code::exportFailed);

  EXPECT_EQ(intentsExportFormat(0), IntentsExportFormat::unspecified);
  EXPECT_EQ(intentsExportFormat(2), IntentsExportFormat::png);
  EXPECT_FALSE(intentsExportFormat(3).has_value());
  EXPECT_FALSE(intentsExportFormat(-1).has_value());

  EXPECT_EQ(exportFormat(IntentsExportFormat::unspecified), plexa_core::ExportFormat::pdf);
  EXPECT_EQ(exportFormat(IntentsExportFormat::pdf), plexa_core::ExportFormat::pdf);
  EXPECT_EQ(exportFormat(IntentsExportFormat::png), plexa_core::ExportFormat::png);
}

TEST(ExportDocumentIntentValues, ExportedFilesTakeTheInputsNameWithTheFormatsExtension) {
  struct Case {
    const char* input;
    plexa_core::ExportFormat format;
    const char* expected;
  };
  for (const Case& c : std::vector<Case>{{"s.plexa", plexa_core::ExportFormat::pdf, "s.pdf"},
                                         {"s.plexa", plexa_core::ExportFormat::png, "s.png"},
                                         {"plan v2.final.plexa", plexa_core::ExportFormat::pdf, "plan v2.final.pdf"},
                                         {"notes", plexa_core::ExportFormat::png, "notes.png"},
                                         {"ä.plexa", plexa_core::ExportFormat::pdf, "ä.pdf"}})
    EXPECT_EQ(exportedFileName(c.input, c.format), c.expected) << c.input;
}

class ExportDocumentIntentHandlerTest : public testing::Test {
 protected:
  void SetUp() override { ensureToolsTestApplication(); }

  static ExportDocumentIntent intentFor(std::vector<std::uint8_t> bytes, IntentsExportFormat format,
                                        std::optional<bool> showGrid = std::nullopt,
                                        std::optional<bool> transparentBackground = std::nullopt) {
    return ExportDocumentIntent{IntentFile{std::move(bytes), "s.plexa", std::string(documentTypeIdentifier)}, format,
                                showGrid, transparentBackground};
  }

  // The exported PNG of the one-element document with the given flags.
  QImage exportedImage(std::optional<bool> showGrid, std::optional<bool> transparentBackground) {
    ExportDocumentIntentResponse response =
        handler.handle(intentFor(documentBytes(oneElementDiagram()), IntentsExportFormat::png, showGrid, transparentBackground));
    EXPECT_EQ(response.code, Code::success) << response.failureReason;
    if (!response.outputFile) return {};
    EXPECT_EQ(response.outputFile->fileName, "s.png");
    EXPECT_EQ(response.outputFile->typeIdentifier, "image/png");
    return decodedToolsTestPNG(response.outputFile->data);
  }

  ExportDocumentIntentHandler handler;
};

TEST_F(ExportDocumentIntentHandlerTest, InputsThatAreNoDocumentGiveTheirCodesAndNoFile) {
  struct Case {
    const char* name;
    std::optional<IntentFile> input;
    Code expected;
  };
  const auto file = [](std::vector<std::uint8_t> bytes) {
    return IntentFile{std::move(bytes), "x.plexa", std::string(documentTypeIdentifier)};
  };
  const std::string text = "just some text\n";
  const std::vector<Case> cases = {
      {"no input file", std::nullopt, Code::noInputFile},
      {"a text file", file(std::vector<std::uint8_t>(text.begin(), text.end())), Code::inputNotADocument},
      {"empty bytes", file({}), Code::inputNotADocument},
      {"a newer format version", file(documentBytes(oneElementDiagram(), 25)), Code::inputNotADocument},
      {"a version below the oldest", file(documentBytes(oneElementDiagram(), 0)), Code::inputNotADocument},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExportDocumentIntent intent{c.input, IntentsExportFormat::pdf, std::nullopt, std::nullopt};
    ExportDocumentIntentResponse response = handler.handle(intent);
    EXPECT_EQ(response.code, c.expected);
    EXPECT_FALSE(response.outputFile.has_value());
    EXPECT_FALSE(response.failureReason.empty());
  }
  EXPECT_EQ(handler.handle({file(documentBytes(oneElementDiagram(), 25)), IntentsExportFormat::pdf, {}, {}}).failureReason,
            "written by a newer version of Plexa");
}

TEST_F(ExportDocumentIntentHandlerTest, AnUnspecifiedFormatGivesAPdfAndAnOlderVersionIsUpgradedFirst) {
  for (std::int64_t version : {24, 23}) {
    SCOPED_TRACE(version);
    ExportDocumentIntentResponse response =
        handler.handle(intentFor(documentBytes(oneElementDiagram(), version), IntentsExportFormat::unspecified));
    ASSERT_EQ(response.code, Code::success) << response.failureReason;
    ASSERT_TRUE(response.outputFile.has_value());
    EXPECT_EQ(response.outputFile->fileName, "s.pdf");
    EXPECT_EQ(response.outputFile->typeIdentifier, "application/pdf");
    const std::vector<std::uint8_t>& pdf = response.outputFile->data;
    ASSERT_GT(pdf.size(), 5u);
    EXPECT_EQ(std::string(pdf.begin(), pdf.begin() + 5), "%PDF-");
  }
}

TEST_F(ExportDocumentIntentHandlerTest, AnIntentHandedOverExportsAsALentOneAndLetsItsInputBytesGo) {
  const ExportDocumentIntent lent = intentFor(documentBytes(oneElementDiagram()), IntentsExportFormat::png);
  ExportDocumentIntent handedOver = lent;
  const ExportDocumentIntentResponse fromLent = handler.handle(lent);
  const ExportDocumentIntentResponse fromHandedOver = handler.handle(std::move(handedOver));
  ASSERT_EQ(fromLent.code, Code::success) << fromLent.failureReason;
  EXPECT_EQ(fromHandedOver, fromLent);
  // The lent intent keeps its bytes; the handed-over one holds none, and no room for them either.
  EXPECT_FALSE(lent.inputFile->data.empty());
  ASSERT_TRUE(handedOver.inputFile.has_value());  // NOLINT(bugprone-use-after-move): emptied in place
  EXPECT_TRUE(handedOver.inputFile->data.empty());
  EXPECT_EQ(handedOver.inputFile->data.capacity(), 0u);
  EXPECT_EQ(handedOver.inputFile->fileName, "s.plexa");
}

TEST_F(ExportDocumentIntentHandlerTest, APngWithoutFlagsIsOpaqueOnTheCanvasColourWithoutGrid) {
  const plexa_model::ThemeColor& canvas = plexa_model::Theme::default_().values().canvasBackgroundColor;
  const QRgb canvasPixel = qRgba(qRound(canvas.red() * 255), qRound(canvas.green() * 255), qRound(canvas.blue() * 255),
                                 qRound(canvas.alpha() * 255));
  QImage plain = exportedImage(std::nullopt, std::nullopt);
  ASSERT_EQ(plain.size(), QSize(270, 162));
  // The whole top margin, above the element, is the canvas colour: no dots.
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 270; ++x) ASSERT_TRUE(nearlyEqualRgba(plain.pixel(x, y), canvasPixel, 1)) << x << ", " << y;
  // Flags given as false are the same as absent ones.
  EXPECT_EQ(exportedImage(false, false), plain);

  QImage transparent = exportedImage(std::nullopt, true);
  ASSERT_EQ(transparent.size(), QSize(270, 162));
  EXPECT_EQ(qAlpha(transparent.pixel(0, 0)), 0);
  EXPECT_EQ(qAlpha(transparent.pixel(269, 161)), 0);
}

TEST_F(ExportDocumentIntentHandlerTest, TheGridAddsDotsEighteenPixelsApart) {
  QImage grid = exportedImage(true, std::nullopt);
  ASSERT_EQ(grid.size(), QSize(270, 162));
  const QRgb background = exportedImage(std::nullopt, std::nullopt).pixel(0, 0);
  // Columns of the top margin where anything differs from the background: the dots' columns.
  std::vector<int> inked;
  for (int x = 0; x < 270; ++x) {
    bool any = false;
    for (int y = 0; y < 40 && !any; ++y) any = !nearlyEqualRgba(grid.pixel(x, y), background, 8);
    if (any) inked.push_back(x);
  }
  ASSERT_FALSE(inked.empty());
  // Each run of inked columns is one dot; their centres lie 18 pixels apart.
  std::vector<double> centres;
  for (std::size_t start = 0; start < inked.size();) {
    std::size_t end = start;
    while (end + 1 < inked.size() && inked[end + 1] == inked[end] + 1) ++end;
    centres.push_back((inked[start] + inked[end]) / 2.0);
    start = end + 1;
  }
  ASSERT_GE(centres.size(), 14u);
  for (std::size_t i = 1; i < centres.size(); ++i) EXPECT_NEAR(centres[i] - centres[i - 1], 18.0, 0.51) << i;
}

}  // namespace
}  // namespace plexa_cli
