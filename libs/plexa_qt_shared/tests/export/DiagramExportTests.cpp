#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>

#include "ExportTestSupport.h"
#include "plexa_core/presenters/Exporter.h"
#include "plexa_model/operations/ObjectsInsertion.h"
#include "plexa_model/operations/ObjectsInsertionSpecification.h"
#include "plexa_model/themes/Theme.h"
#include "plexa_model/types/Palette.h"
#include "plexa_qt_shared/export/PDFExportWriter.h"
#include "plexa_qt_shared/export/PNGExportWriter.h"
#include "plexa_qt_shared/resources/LocalizedObjectStrings.h"
#include "plexa_qt_shared/resources/PlexaFonts.h"
#include "vellox_qt/text/QtTextMeasurer.h"

// A real diagram through the exporter and the writers: what a user's file holds.
namespace {

namespace fs = std::filesystem;
using namespace plexa_qt_shared_test;

template <class Writer>
std::vector<std::uint8_t> exportedOneElementDiagram(bool transparentBackground) {
  plexa_core::Exporter<Writer> exporter(Writer(std::make_shared<vellox_qt::QtRenderer>()),
                                        std::make_shared<vellox_qt::QtTextMeasurer>());
  auto bytes = exporter.export_(oneElementExportDiagram("Hello Plexa"), plexa_qt_shared::localizedObjectStrings(),
                                plexa_model::Theme::default_().values(),
                                plexa_core::ExportOptions::forExport(false, transparentBackground));
  EXPECT_TRUE(bytes.has_value());
  return bytes.value_or(std::vector<std::uint8_t>{});
}

// Two elements at the far corners of a diagram 20,000 grid units wide and 400 high.
plexa_model::Diagram wideExportDiagram() {
  using namespace plexa_model;
  const Palette& palette = Palette::universal();
  ObjectsInsertionSpecification insertion;
  for (const auto& [name, frame] : {std::pair{"west", GridRect(0, 0, 4, 4)}, std::pair{"east", GridRect(19'996, 396, 4, 4)}})
    insertion.elementSpecifications.emplace_back(Diagram::ElementIdentifier(name), palette.elementTypes().front().identifier,
                                                 ElementCaption(name), ElementGeometry(frame, SubGridSize(2, 1)),
                                                 InsertionMode::append());
  Diagram diagram(palette);
  insertObjects(diagram, insertion);
  return diagram;
}

// The columns of an image where something other than its background colour is drawn.
std::vector<int> inkedColumns(const QImage& image) {
  std::vector<int> columns;
  const QRgb background = image.pixel(0, 0);
  for (int x = 0; x < image.width(); ++x)
    for (int y = 0; y < image.height(); ++y)
      if (image.pixel(x, y) != background) {
        columns.push_back(x);
        break;
      }
  return columns;
}

// 360,090 points wide is past the page most readers open (14,400 points): the page is exactly
// that wide, the height scaled by the same factor, and the whole diagram is drawn on it; both
// pdftoppm and Ghostscript draw the page, with the two elements at its two ends.
TEST(DiagramExportTests, APageWiderThanReadersOpenIsDrawnScaledDownToTheirLimit) {
  ensureExportTestApplication();
  const plexa_qt_shared::PDFExportWriter::PageFit fit = plexa_qt_shared::PDFExportWriter::pageFit(QSizeF(360'090, 7'290));
  EXPECT_DOUBLE_EQ(fit.pageSize.width(), 14'400);
  EXPECT_NEAR(fit.pageSize.height(), 7'290.0 * 14'400 / 360'090, 1e-9);
  EXPECT_DOUBLE_EQ(fit.factor, 14'400.0 / 360'090);
  EXPECT_DOUBLE_EQ(plexa_qt_shared::PDFExportWriter::pageFit(QSizeF(500, 20'000)).pageSize.height(), 14'400);
  EXPECT_EQ(plexa_qt_shared::PDFExportWriter::pageFit(QSizeF(14'400, 300)).factor, 1);

  plexa_core::Exporter<plexa_qt_shared::PDFExportWriter> exporter(
      plexa_qt_shared::PDFExportWriter(std::make_shared<vellox_qt::QtRenderer>()), std::make_shared<vellox_qt::QtTextMeasurer>());
  auto bytes = exporter.export_(wideExportDiagram(), plexa_qt_shared::localizedObjectStrings(),
                                plexa_model::Theme::default_().values(), plexa_core::ExportOptions::forExport(false, false));
  ASSERT_TRUE(bytes.has_value());
  const fs::path folder = fs::temp_directory_path() / ("plexa_wide_export_" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const fs::path pdf = folder / "wide.pdf";
  writeExportBytes(pdf, *bytes);
  const QString file = QString::fromStdString(pdf.string());

  const std::string info = runMachineTool("pdfinfo", {file});
  std::smatch size;
  ASSERT_TRUE(std::regex_search(info, size, std::regex("Page size:\\s+([0-9.]+) x ([0-9.]+) pts"))) << info;
  EXPECT_DOUBLE_EQ(std::stod(size[1].str()), 14'400);
  // Qt writes the page size in whole points.
  EXPECT_NEAR(std::stod(size[2].str()), 7'290.0 * 14'400 / 360'090, 1.0);

  const QString poppler = QString::fromStdString((folder / "poppler").string());
  const QString ghostscript = QString::fromStdString((folder / "ghostscript.png").string());
  runMachineTool("pdftoppm", {QStringLiteral("-r"), QStringLiteral("10"), QStringLiteral("-png"), QStringLiteral("-singlefile"),
                              file, poppler});
  runMachineTool("gs", {QStringLiteral("-q"), QStringLiteral("-dSAFER"), QStringLiteral("-dBATCH"), QStringLiteral("-dNOPAUSE"),
                        QStringLiteral("-sDEVICE=png16m"), QStringLiteral("-r10"), QStringLiteral("-sOutputFile=") + ghostscript,
                        file});
  for (const QString& rendered : {poppler + QStringLiteral(".png"), ghostscript}) {
    SCOPED_TRACE(rendered.toStdString());
    const QImage image(rendered);
    ASSERT_FALSE(image.isNull());
    // 14,400 points at 10 pixels per inch.
    EXPECT_NEAR(image.width(), 2000, 1);
    const std::vector<int> columns = inkedColumns(image);
    ASSERT_FALSE(columns.empty());
    EXPECT_LT(columns.front(), 5);
    EXPECT_GT(columns.back(), image.width() - 5);
  }
  fs::remove_all(folder);
}

TEST(DiagramExportTests, TheOneElementDiagramIsA270By162PngWithItsBodyAndCaption) {
  ensureExportTestApplication();
  const std::vector<std::uint8_t> bytes = exportedOneElementDiagram<plexa_qt_shared::PNGExportWriter>(true);
  QImage image = QImage::fromData(QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())),
                                  "PNG")
                     .convertToFormat(QImage::Format_ARGB32);
  ASSERT_EQ(image.size(), QSize(270, 162));
  // The margin stays clear; the element's body covers its frame (36, 54, 180, 72) moved by (9, -9).
  EXPECT_EQ(qAlpha(image.pixel(4, 4)), 0);
  EXPECT_EQ(qAlpha(image.pixel(265, 157)), 0);
  EXPECT_EQ(qAlpha(image.pixel(135, 110)), 255);
}

TEST(DiagramExportTests, TheOneElementDiagramIsAOnePagePdfWithItsCaptionInAnEmbeddedFont) {
  ensureExportTestApplication();
  const fs::path pdf = fs::temp_directory_path() / ("plexa_diagram_export_" + std::to_string(::getpid()) + ".pdf");
  {
    const std::vector<std::uint8_t> bytes = exportedOneElementDiagram<plexa_qt_shared::PDFExportWriter>(false);
    std::ofstream(pdf, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  const QString file = QString::fromStdString(pdf.string());
  const std::string info = runMachineTool("pdfinfo", {file});
  EXPECT_TRUE(std::regex_search(info, std::regex("Pages:\\s+1\n"))) << info;
  EXPECT_TRUE(std::regex_search(info, std::regex("Page size:\\s+270 x 162 pts\n"))) << info;
  EXPECT_NE(runMachineTool("pdftotext", {file, QStringLiteral("-")}).find("Hello Plexa"), std::string::npos);
  const std::string fonts = runMachineTool("pdffonts", {file});
  const std::string::size_type line = fonts.find("FiraSans");
  ASSERT_NE(line, std::string::npos) << fonts;
  const std::string fontLine = fonts.substr(line, fonts.find('\n', line) - line);
  EXPECT_NE(fontLine.find(" yes "), std::string::npos) << "not embedded: " << fontLine;
  fs::remove(pdf);
}

}  // namespace
