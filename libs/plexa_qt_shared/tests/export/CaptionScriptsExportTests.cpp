#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <QImage>

#include "ExportTestSupport.h"
#include "plexa_core/presenters/Exporter.h"
#include "plexa_model/themes/Theme.h"
#include "plexa_qt_shared/export/PNGExportWriter.h"
#include "plexa_qt_shared/resources/LocalizedObjectStrings.h"
#include "vellox_qt/text/QtTextMeasurer.h"

// Captions in scripts the bundled fonts lack are drawn with the machine's own fonts, which Qt
// falls back to (scripts/setup installs Noto CJK and Noto Color Emoji). Without them every such
// character is drawn as the same empty box.
namespace {

using namespace plexa_qt_shared_test;

QImage exportedCaption(const std::string& caption) {
  plexa_core::Exporter<plexa_qt_shared::PNGExportWriter> exporter(
      plexa_qt_shared::PNGExportWriter(std::make_shared<vellox_qt::QtRenderer>()), std::make_shared<vellox_qt::QtTextMeasurer>());
  auto bytes = exporter.export_(oneElementExportDiagram(caption), plexa_qt_shared::localizedObjectStrings(),
                                plexa_model::Theme::default_().values(), plexa_core::ExportOptions::forExport(false, false));
  EXPECT_TRUE(bytes.has_value()) << caption;
  return bytes ? decodedExportPng(*bytes) : QImage();
}

TEST(CaptionScriptsExportTests, ChineseJapaneseKoreanAndEmojiCaptionsDrawGlyphsOfTheirOwn) {
  ensureExportTestApplication();
  struct Case {
    const char* script;
    std::string caption;
    // As many unassigned code points (U+0378), which every font draws as its missing-glyph box.
    std::string boxes;
  };
  const std::string box = "\u0378";
  const std::vector<Case> cases = {
      {"Chinese", "中文", box + box},
      {"Japanese", "ひらがな", box + box + box + box},
      {"Korean", "한국어", box + box + box},
      {"emoji", "😀", box},
  };
  std::vector<QImage> pictures;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    const QImage picture = exportedCaption(c.caption);
    const QImage boxes = exportedCaption(c.boxes);
    ASSERT_FALSE(picture.isNull());
    ASSERT_EQ(picture.size(), boxes.size());
    EXPECT_TRUE(picture != boxes) << c.script << " caption drawn as missing-glyph boxes: are fonts-noto-cjk and "
                              << "fonts-noto-color-emoji installed (scripts/setup)?";
    for (const QImage& other : pictures) EXPECT_TRUE(picture != other) << "two scripts drew the same picture";
    pictures.push_back(picture);
  }
}

}  // namespace
