#pragma once

// What the export tests share: the application they need, PNG bytes as an image, and the PDF
// readers of the machine run on a file.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include <gtest/gtest.h>

#include "plexa_model/operations/ObjectsInsertion.h"
#include "plexa_model/operations/ObjectsInsertionSpecification.h"
#include "plexa_model/types/Palette.h"
#include "plexa_qt_shared/resources/PlexaFonts.h"

namespace plexa_qt_shared_test {

// A GUI application (text needs one) with the bundled fonts registered, made once.
inline void ensureExportTestApplication() {
  static int argc = 1;
  static char programName[] = "plexa_qt_shared_tests";
  static char* argv[] = {programName, nullptr};
  // Other tests of this executable may have made the application already.
  static QCoreApplication* application =
      QCoreApplication::instance() != nullptr ? QCoreApplication::instance() : new QGuiApplication(argc, argv);
  static std::size_t fonts = plexa_qt_shared::PlexaFonts::register_();
  (void)application;
  (void)fonts;
}

// One element of the universal palette with `caption` at (2, 3), 10 × 4 grid units.
inline plexa_model::Diagram oneElementExportDiagram(const std::string& caption) {
  using namespace plexa_model;
  const Palette& palette = Palette::universal();
  ObjectsInsertionSpecification insertion;
  insertion.elementSpecifications.emplace_back(Diagram::ElementIdentifier("e"), palette.elementTypes().front().identifier,
                                               ElementCaption(caption),
                                               ElementGeometry(GridRect(2, 3, 10, 4), SubGridSize(2, 1)),
                                               InsertionMode::append());
  Diagram diagram(palette);
  insertObjects(diagram, insertion);
  return diagram;
}

// Straight ARGB pixels of PNG bytes.
inline QImage decodedExportPng(const std::vector<std::uint8_t>& bytes) {
  return QImage::fromData(QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())), "PNG")
      .convertToFormat(QImage::Format_ARGB32);
}

inline void writeExportBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Runs a program of the machine (pdfinfo, pdftoppm, gs: scripts/setup installs them) to its end,
// failing the test when it is missing or does not exit with 0; its standard output.
inline std::string runMachineTool(const char* tool, const QStringList& arguments) {
  const QString program = QStandardPaths::findExecutable(QString::fromLatin1(tool));
  EXPECT_FALSE(program.isEmpty()) << tool << " is missing (scripts/setup installs it)";
  if (program.isEmpty()) return {};
  QProcess process;
  process.start(program, arguments);
  EXPECT_TRUE(process.waitForFinished(120'000)) << tool;
  EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << tool;
  EXPECT_EQ(process.exitCode(), 0) << tool << ": " << process.readAllStandardError().toStdString();
  return process.readAllStandardOutput().toStdString();
}

}  // namespace plexa_qt_shared_test
