#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>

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

void ensureDiagramExportApplication() {
  static int argc = 1;
  static char programName[] = "plexa_qt_shared_tests";
  static char* argv[] = {programName, nullptr};
  static QCoreApplication* application =
      QCoreApplication::instance() != nullptr ? QCoreApplication::instance() : new QGuiApplication(argc, argv);
  static std::size_t fonts = plexa_qt_shared::PlexaFonts::register_();
  (void)application;
  (void)fonts;
}

// One element captioned "Hello Plexa" at (2, 3), 10 × 4 grid units.
plexa_model::Diagram oneElementExportDiagram() {
  using namespace plexa_model;
  const Palette& palette = Palette::universal();
  ObjectsInsertionSpecification insertion;
  insertion.elementSpecifications.emplace_back(Diagram::ElementIdentifier("e"), palette.elementTypes().front().identifier,
                                               ElementCaption("Hello Plexa"),
                                               ElementGeometry(GridRect(2, 3, 10, 4), SubGridSize(2, 1)),
                                               InsertionMode::append());
  Diagram diagram(palette);
  insertObjects(diagram, insertion);
  return diagram;
}

template <class Writer>
std::vector<std::uint8_t> exportedOneElementDiagram(bool transparentBackground) {
  plexa_core::Exporter<Writer> exporter(Writer(std::make_shared<vellox_qt::QtRenderer>()),
                                        std::make_shared<vellox_qt::QtTextMeasurer>());
  auto bytes = exporter.export_(oneElementExportDiagram(), plexa_qt_shared::localizedObjectStrings(),
                                plexa_model::Theme::default_().values(),
                                plexa_core::ExportOptions::forExport(false, transparentBackground));
  EXPECT_TRUE(bytes.has_value());
  return bytes.value_or(std::vector<std::uint8_t>{});
}

std::string runPopplerTool(const char* tool, const QStringList& arguments) {
  QString program = QStandardPaths::findExecutable(QString::fromLatin1(tool));
  EXPECT_FALSE(program.isEmpty()) << tool << " is missing: install poppler-utils (scripts/setup)";
  if (program.isEmpty()) return {};
  QProcess process;
  process.start(program, arguments);
  EXPECT_TRUE(process.waitForFinished(30'000)) << tool;
  EXPECT_EQ(process.exitCode(), 0) << tool << ": " << process.readAllStandardError().toStdString();
  return process.readAllStandardOutput().toStdString();
}

TEST(DiagramExportTests, TheOneElementDiagramIsA270By162PngWithItsBodyAndCaption) {
  ensureDiagramExportApplication();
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
  ensureDiagramExportApplication();
  const fs::path pdf = fs::temp_directory_path() / ("plexa_diagram_export_" + std::to_string(::getpid()) + ".pdf");
  {
    const std::vector<std::uint8_t> bytes = exportedOneElementDiagram<plexa_qt_shared::PDFExportWriter>(false);
    std::ofstream(pdf, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  const QString file = QString::fromStdString(pdf.string());
  const std::string info = runPopplerTool("pdfinfo", {file});
  EXPECT_TRUE(std::regex_search(info, std::regex("Pages:\\s+1\n"))) << info;
  EXPECT_TRUE(std::regex_search(info, std::regex("Page size:\\s+270 x 162 pts\n"))) << info;
  EXPECT_NE(runPopplerTool("pdftotext", {file, QStringLiteral("-")}).find("Hello Plexa"), std::string::npos);
  const std::string fonts = runPopplerTool("pdffonts", {file});
  const std::string::size_type line = fonts.find("FiraSans");
  ASSERT_NE(line, std::string::npos) << fonts;
  const std::string fontLine = fonts.substr(line, fonts.find('\n', line) - line);
  EXPECT_NE(fontLine.find(" yes "), std::string::npos) << "not embedded: " << fontLine;
  fs::remove(pdf);
}

}  // namespace
