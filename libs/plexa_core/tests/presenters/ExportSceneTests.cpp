#include <gtest/gtest.h>

#include <expected>
#include <string>
#include <vector>

#include "plexa_core/presenters/ExportFormat.h"
#include "plexa_core/presenters/ExportScene.h"
#include "plexa_core/presenters/ExportWriter.h"

namespace {

using plexa_core::ExportScene;

vellox::RenderOperation redSquare(float side) {
  return vellox::RenderOperation::fillRect(vellox::Rect(0, 0, side, side),
                                           vellox::FillStyle(vellox::Color::red_, vellox::FillRule::nonZero));
}

// Records each scene's size as text, or refuses an empty one.
struct RecordingWriter {
  using Output = std::string;
  using Error = int;
  std::vector<ExportScene> scenes;
  std::expected<Output, Error> writeScene(const ExportScene& scene) {
    scenes.push_back(scene);
    if (scene.size.width <= 0) return std::unexpected(1);
    return std::to_string(static_cast<int>(scene.size.width)) + "x" + std::to_string(static_cast<int>(scene.size.height));
  }
};

struct WriterWithoutError {
  using Output = std::string;
  std::string writeScene(const ExportScene&) { return {}; }
};

static_assert(plexa_core::ExportWriter<RecordingWriter>);
static_assert(!plexa_core::ExportWriter<WriterWithoutError>);

TEST(ExportSceneTests, ScenesCompareBySizeAndOperation) {
  ExportScene scene(vellox::Size(270, 162), redSquare(10));
  EXPECT_EQ(scene, ExportScene(vellox::Size(270, 162), redSquare(10)));
  EXPECT_NE(scene, ExportScene(vellox::Size(270, 160), redSquare(10)));
  EXPECT_NE(scene, ExportScene(vellox::Size(270, 162), redSquare(12)));
}

TEST(ExportSceneTests, WriterResultsComeBackAsTheWriterGaveThem) {
  RecordingWriter writer;
  EXPECT_EQ(writer.writeScene(ExportScene(vellox::Size(270, 162), redSquare(10))), "270x162");
  EXPECT_EQ(writer.writeScene(ExportScene(vellox::Size(0, 0), redSquare(10))), std::unexpected(1));
  ASSERT_EQ(writer.scenes.size(), 2u);
  EXPECT_EQ(plexa_core::toString(plexa_core::ExportFormat::pdf), "pdf");
  EXPECT_EQ(plexa_core::toString(plexa_core::ExportFormat::png), "png");
  EXPECT_EQ(plexa_core::mimeType(plexa_core::ExportFormat::pdf), "application/pdf");
  EXPECT_EQ(plexa_core::mimeType(plexa_core::ExportFormat::png), "image/png");
}

}  // namespace
