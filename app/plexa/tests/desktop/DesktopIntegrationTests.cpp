#include <gtest/gtest.h>

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QSvgRenderer>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "../AppQtTestSupport.h"
#include "../AppTestSupport.h"

namespace plexa_test_paths {
extern const char* const buildFolder;
extern const char* const cmakeCommand;
extern const char* const mimePackage;
}  // namespace plexa_test_paths

namespace plexa_app {
namespace {

namespace fs = std::filesystem;

struct DesktopStepResult {
  int status = -1;
  std::string output;
};

DesktopStepResult runDesktopStep(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(120'000) || process.exitStatus() != QProcess::NormalExit) return {};
  return {process.exitCode(), (process.readAllStandardOutput() + process.readAllStandardError()).toStdString()};
}

std::string desktopFileText(const fs::path& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

QString desktopTool(const char* name) {
  const QString found = QStandardPaths::findExecutable(QString::fromLatin1(name));
  EXPECT_FALSE(found.isEmpty()) << name << " is missing: install desktop-file-utils (scripts/setup)";
  return found;
}

class DesktopIntegrationTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { plexa_app_test::ensureAppQtApplication(); }
  void SetUp() override {
    ASSERT_EQ(runDesktopStep(QString::fromUtf8(plexa_test_paths::cmakeCommand),
                             {"--install", plexa_test_paths::buildFolder, "--component", "plexa_desktop", "--prefix",
                              QString::fromStdString(prefix.string())})
                  .status,
              0);
  }

  plexa_app_test::TemporaryFolder folder;
  fs::path prefix = folder.path() / "prefix";
  fs::path applications = prefix / "share" / "applications";
};

TEST_F(DesktopIntegrationTest, TheEntryIsValidAndOpensDocuments) {
  const fs::path entry = applications / "plexa.desktop";
  ASSERT_TRUE(fs::exists(entry));
  const DesktopStepResult validated = runDesktopStep(desktopTool("desktop-file-validate"), {QString::fromStdString(entry.string())});
  EXPECT_EQ(validated.status, 0);
  EXPECT_EQ(validated.output, "");

  ASSERT_EQ(runDesktopStep(desktopTool("update-desktop-database"), {QString::fromStdString(applications.string())}).status, 0);
  EXPECT_NE(desktopFileText(applications / "mimeinfo.cache").find("application/x-plexa-diagram=plexa.desktop;"),
            std::string::npos);

  const std::string text = desktopFileText(entry);
  for (const char* line : {"\nExec=plexa %F\n", "\nTryExec=plexa\n", "\nIcon=plexa\n", "\nTerminal=false\n",
                           "\nCategories=Graphics;2DGraphics;VectorGraphics;\n", "\nMimeType=application/x-plexa-diagram;\n"})
    EXPECT_NE(text.find(line), std::string::npos) << line;
  // One action per preset, in the presets' order, each asking for a new document.
  EXPECT_NE(text.find("\nActions=new-universal;new-grayscale;new-flowchart;\n"), std::string::npos);
  for (const auto& [id, title] : {std::pair{"universal", "Universal"}, {"grayscale", "Grayscale"}, {"flowchart", "Flowchart"}}) {
    const std::string action = std::string("[Desktop Action new-") + id + "]\nName=New With " + title +
                               " Palette\nExec=plexa --new-preset=" + id + "\n";
    EXPECT_NE(text.find(action), std::string::npos) << action;
  }
}

TEST_F(DesktopIntegrationTest, TheIconsDrawVisiblyAtLauncherAndListSizes) {
  const fs::path icons = prefix / "share" / "icons" / "hicolor" / "scalable";
  // The document type names its icon; both are the one drawing.
  const std::string mimeText = desktopFileText(plexa_test_paths::mimePackage);
  EXPECT_NE(mimeText.find("<icon name=\"application-x-plexa-diagram\"/>"), std::string::npos);
  for (const fs::path& icon : {icons / "apps" / "plexa.svg", icons / "mimetypes" / "application-x-plexa-diagram.svg"}) {
    SCOPED_TRACE(icon.string());
    ASSERT_TRUE(fs::exists(icon));
    // Drawn, not embedded: no text (fonts differ), no pictures, nothing fetched from elsewhere.
    const std::string source = desktopFileText(icon);
    for (const char* banned : {"<text", "<image", "href", "url("}) EXPECT_EQ(source.find(banned), std::string::npos) << banned;
    QSvgRenderer renderer(QString::fromStdString(icon.string()));
    ASSERT_TRUE(renderer.isValid());
    for (int size : {16, 256}) {
      QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
      image.fill(Qt::transparent);
      QPainter painter(&image);
      renderer.render(&painter);
      painter.end();
      int opaque = 0;
      QSet<QRgb> colours;
      for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
          const QRgb pixel = image.pixel(x, y);
          if (qAlpha(pixel) > 200) ++opaque;
          colours.insert(pixel & 0xF0F0F0F0u);
        }
      // Most of the square is covered, and the picture is more than one flat colour.
      EXPECT_GT(opaque, size * size / 2) << size;
      EXPECT_GE(colours.size(), 4) << size;
      // The two boxes keep their colours even at 16 pixels.
      bool blue = false, orange = false;
      for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
          const QColor colour = QColor::fromRgba(image.pixel(x, y));
          if (colour.blue() > 150 && colour.red() < 120) blue = true;
          if (colour.red() > 200 && colour.blue() < 120) orange = true;
        }
      EXPECT_TRUE(blue) << size;
      EXPECT_TRUE(orange) << size;
    }
  }
}

TEST(DesktopIntegration, WindowsCarryTheSameIcon) {
  plexa_app_test::ensureAppQtApplication();
  const QIcon icon(QStringLiteral(":/plexa/icons/plexa.svg"));
  for (int size : {16, 32, 256}) {
    const QImage image = icon.pixmap(size, size).toImage();
    ASSERT_FALSE(image.isNull()) << size;
    EXPECT_EQ(image.width(), size);
    EXPECT_GT(qAlpha(image.pixel(size / 2, size / 2)), 200) << size;
  }
}

}  // namespace
}  // namespace plexa_app
