#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>

#include <QMimeDatabase>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include "CliTestSupport.h"

namespace plexa_test_paths {
extern const char* const buildFolder;
extern const char* const cmakeCommand;
extern const char* const thumbnailerProgram;
}  // namespace plexa_test_paths

namespace plexa_thumbnailer {
namespace {

using namespace plexa_cli_test;

// Runs a program to its end; its exit code, or -1 when it could not run.
int runInstallationStep(const QString& program, const QStringList& arguments,
                        const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
  QProcess process;
  process.setProcessEnvironment(environment);
  process.start(program, arguments);
  if (!process.waitForFinished(300'000)) return -1;
  if (process.exitStatus() != QProcess::NormalExit) return -1;
  if (process.exitCode() != 0)
    ADD_FAILURE() << program.toStdString() << ": " << process.readAllStandardError().toStdString();
  return process.exitCode();
}

// A file manager starts the thumbnailer once for every document it shows, and every shared
// library it loads costs time at each start: Qt's widgets and networking (and what they load in
// turn) stay out.
TEST(Installation, TheThumbnailerStartsWithoutQtsWidgetsOrNetworking) {
  const std::string libraries = librariesLoadedBy(plexa_test_paths::thumbnailerProgram);
  ASSERT_NE(libraries.find("libQt6Gui"), std::string::npos) << libraries;
  EXPECT_EQ(libraries.find("libQt6Widgets"), std::string::npos) << libraries;
  EXPECT_EQ(libraries.find("libQt6Network"), std::string::npos) << libraries;
}

// The installed tree as a file manager finds it: the document type in the MIME database and the
// thumbnailer entry whose command it runs.
TEST(Installation, FileManagersTypeDocumentsAndRunTheInstalledThumbnailer) {
  ensureToolsTestApplication();
  ToolsTestFolder folder;
  const fs::path prefix = folder / "prefix";
  // Stripped: a debug build's program is hundreds of megabytes.
  ASSERT_EQ(runInstallationStep(QString::fromUtf8(plexa_test_paths::cmakeCommand),
                                {"--install", plexa_test_paths::buildFolder, "--component", "plexa_thumbnailer", "--strip", "--prefix",
                                 QString::fromStdString(prefix.string())}),
            0);
  ASSERT_TRUE(fs::exists(prefix / "bin" / "plexa-thumbnailer"));
  const QString updateMimeDatabase = QStandardPaths::findExecutable(QStringLiteral("update-mime-database"));
  ASSERT_FALSE(updateMimeDatabase.isEmpty()) << "update-mime-database is missing: install shared-mime-info (scripts/setup)";
  ASSERT_EQ(runInstallationStep(updateMimeDatabase, {QString::fromStdString((prefix / "share" / "mime").string())}), 0);

  // Only the installed tree and an empty home: the system's and the user's databases stay out.
  fs::create_directories(folder / "home");
  qputenv("XDG_DATA_DIRS", QByteArray::fromStdString((prefix / "share").string()));
  qputenv("XDG_DATA_HOME", QByteArray::fromStdString((folder / "home").string()));
  writeToolsTestFile(folder / "s.plexa", documentBytes(oneElementDiagram()));
  EXPECT_EQ(QMimeDatabase().mimeTypeForFile(QString::fromStdString((folder / "s.plexa").string())).name(),
            QStringLiteral("application/x-plexa-diagram"));

  // The entry's command, with its fields filled as a file manager fills them.
  std::ifstream entry(prefix / "share" / "thumbnailers" / "plexa.thumbnailer");
  std::string text((std::istreambuf_iterator<char>(entry)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("MimeType=application/x-plexa-diagram;"), std::string::npos) << text;
  EXPECT_NE(text.find("TryExec=plexa-thumbnailer\n"), std::string::npos) << text;
  std::smatch exec;
  ASSERT_TRUE(std::regex_search(text, exec, std::regex("\nExec=([^\n]*)"))) << text;
  const auto command = [&](const fs::path& input, const fs::path& output) {
    QStringList words = QString::fromStdString(exec[1].str()).split(' ', Qt::SkipEmptyParts);
    for (QString& word : words) {
      if (word == "%s") word = QStringLiteral("128");
      if (word == "%i") word = QString::fromStdString(input.string());
      if (word == "%o") word = QString::fromStdString(output.string());
    }
    return words;
  };
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
  environment.remove(QStringLiteral("DISPLAY"));
  environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
  environment.insert(QStringLiteral("PATH"), QString::fromStdString((prefix / "bin").string()) + ":/usr/bin:/bin");

  QStringList good = command(folder / "s.plexa", folder / "s.png");
  ASSERT_EQ(good.front(), QStringLiteral("plexa-thumbnailer"));
  const QString program = QString::fromStdString((prefix / "bin" / "plexa-thumbnailer").string());
  good.removeFirst();
  EXPECT_EQ(runInstallationStep(program, good, environment), 0);
  QImage thumbnail = decodedToolsTestPNG(readToolsTestFile(folder / "s.png"));
  EXPECT_EQ(thumbnail.size(), QSize(128, 77));

  writeToolsTestFile(folder / "notes.plexa", std::string("not a document"));
  QStringList bad = command(folder / "notes.plexa", folder / "notes.png");
  bad.removeFirst();
  QProcess refused;
  refused.setProcessEnvironment(environment);
  refused.start(program, bad);
  ASSERT_TRUE(refused.waitForFinished(120'000));
  EXPECT_NE(refused.exitCode(), 0);
  EXPECT_FALSE(fs::exists(folder / "notes.png"));
}

}  // namespace
}  // namespace plexa_thumbnailer
