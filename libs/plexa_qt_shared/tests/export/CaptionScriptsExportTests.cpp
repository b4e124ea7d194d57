#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QImage>

#include "ExportTestSupport.h"
#include "plexa_core/presenters/Exporter.h"
#include "plexa_model/themes/Theme.h"
#include "plexa_qt_shared/export/PDFExportWriter.h"
#include "plexa_qt_shared/export/PNGExportWriter.h"
#include "plexa_qt_shared/resources/LocalizedObjectStrings.h"
#include "vellox_qt/text/QtTextMeasurer.h"

// Captions in scripts the bundled fonts lack are drawn with the machine's own fonts, which Qt
// falls back to (scripts/setup installs Noto CJK and Noto Color Emoji). Without them every such
// character is drawn as the same empty box.
namespace {

using namespace plexa_qt_shared_test;

template <class Writer>
std::optional<std::vector<std::uint8_t>> exportedCaptionBytes(const std::string& caption) {
  plexa_core::Exporter<Writer> exporter(Writer(std::make_shared<vellox_qt::QtRenderer>()),
                                        std::make_shared<vellox_qt::QtTextMeasurer>());
  auto bytes = exporter.export_(oneElementExportDiagram(caption), plexa_qt_shared::localizedObjectStrings(),
                                plexa_model::Theme::default_().values(), plexa_core::ExportOptions::forExport(false, false));
  EXPECT_TRUE(bytes.has_value()) << caption;
  if (!bytes) return std::nullopt;
  return std::move(*bytes);
}

QImage exportedCaption(const std::string& caption) {
  auto bytes = exportedCaptionBytes<plexa_qt_shared::PNGExportWriter>(caption);
  return bytes ? decodedExportPng(*bytes) : QImage();
}

// The PDF export's page as pdftoppm draws it.
QImage exportedPdfCaption(const std::string& caption) {
  auto bytes = exportedCaptionBytes<plexa_qt_shared::PDFExportWriter>(caption);
  if (!bytes) return QImage();
  const std::filesystem::path folder = std::filesystem::temp_directory_path();
  const std::filesystem::path pdf = folder / ("plexa-caption-" + std::to_string(::getpid()) + ".pdf");
  const std::filesystem::path picture = folder / ("plexa-caption-" + std::to_string(::getpid()));
  writeExportBytes(pdf, *bytes);
  runMachineTool("pdftoppm", {QStringLiteral("-r"), QStringLiteral("144"), QStringLiteral("-png"), QStringLiteral("-singlefile"),
                              QString::fromStdString(pdf.string()), QString::fromStdString(picture.string())});
  QImage page(QString::fromStdString(picture.string() + ".png"));
  std::filesystem::remove(pdf);
  std::filesystem::remove(picture.string() + ".png");
  return page;
}

struct ScriptCase {
  const char* script;
  std::string caption;
  // As many unassigned code points (U+0378), which every font draws as its missing-glyph box.
  std::string boxes;
};

std::vector<ScriptCase> scriptCases() {
  const std::string box = "\u0378";
  return {
      {"Chinese", "中文", box + box},
      {"Japanese", "ひらがな", box + box + box + box},
      {"Korean", "한국어", box + box + box},
      {"emoji", "😀", box},
  };
}

void expectGlyphsOfTheirOwn(QImage (*exported)(const std::string&)) {
  std::vector<QImage> pictures;
  for (const ScriptCase& c : scriptCases()) {
    SCOPED_TRACE(c.script);
    const QImage picture = exported(c.caption);
    const QImage boxes = exported(c.boxes);
    ASSERT_FALSE(picture.isNull());
    ASSERT_EQ(picture.size(), boxes.size());
    EXPECT_TRUE(picture != boxes) << c.script << " caption drawn as missing-glyph boxes: are fonts-noto-cjk and "
                              << "fonts-noto-color-emoji installed (scripts/setup)?";
    for (const QImage& other : pictures) EXPECT_TRUE(picture != other) << "two scripts drew the same picture";
    pictures.push_back(picture);
  }
}

TEST(CaptionScriptsExportTests, ChineseJapaneseKoreanAndEmojiCaptionsDrawGlyphsOfTheirOwn) {
  ensureExportTestApplication();
  expectGlyphsOfTheirOwn(exportedCaption);
}

// Faces that are not embedded as they are (outlines other than TrueType's, colour bitmaps) are
// drawn on the page all the same.
TEST(CaptionScriptsExportTests, ChineseJapaneseKoreanAndEmojiCaptionsDrawGlyphsOfTheirOwnInPdf) {
  ensureExportTestApplication();
  expectGlyphsOfTheirOwn(exportedPdfCaption);
}

}  // namespace
