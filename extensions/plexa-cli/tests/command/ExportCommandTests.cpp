#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <sys/stat.h>

#include "CliTestSupport.h"
#include "basewerk/InPlaceWriteJournal.h"
#include "basewerk/test_support/InterruptedInPlaceWrite.h"
#include "panewerk/document/test_support/FilePermissionsEnforced.h"
#include "plexa_cli/command/ExportCommand.h"
#include "plexa_cli/documents/DocumentFile.h"

namespace plexa_test_paths {
extern const char* const cliProgram;
}  // namespace plexa_test_paths

namespace plexa_cli {
namespace {

using namespace plexa_cli_test;

TEST(ExportCommandLine, ParsesTheExportCommand) {
  struct Case {
    std::vector<std::string> arguments;
    ExportCommand expected;
  };
  const std::vector<Case> cases = {
      {{"export", "s.plexa"}, {fs::path("s.plexa"), IntentsExportFormat::unspecified, false, false, std::nullopt}},
      {{"export"}, {std::nullopt, IntentsExportFormat::unspecified, false, false, std::nullopt}},
      {{"export", "--format", "png", "--grid", "--transparent", "-o", "out.png", "s.plexa"},
       {fs::path("s.plexa"), IntentsExportFormat::png, true, true, fs::path("out.png")}},
      {{"export", "s.plexa", "--format=pdf", "--output=x.pdf"},
       {fs::path("s.plexa"), IntentsExportFormat::pdf, false, false, fs::path("x.pdf")}},
      {{"export", "--", "-odd name.plexa"}, {fs::path("-odd name.plexa"), IntentsExportFormat::unspecified, false, false, std::nullopt}},
      // Without --format, the output's extension (any case) names the format.
      {{"export", "s.plexa", "-o", "x.png"}, {fs::path("s.plexa"), IntentsExportFormat::png, false, false, fs::path("x.png")}},
      {{"export", "s.plexa", "--output=d.pdf/X.PnG"}, {fs::path("s.plexa"), IntentsExportFormat::png, false, false, fs::path("d.pdf/X.PnG")}},
      {{"export", "s.plexa", "-o", "x.PDF"}, {fs::path("s.plexa"), IntentsExportFormat::pdf, false, false, fs::path("x.PDF")}},
      {{"export", "s.plexa", "-o", "x.svg"}, {fs::path("s.plexa"), IntentsExportFormat::unspecified, false, false, fs::path("x.svg")}},
      {{"export", "s.plexa", "-o", "png"}, {fs::path("s.plexa"), IntentsExportFormat::unspecified, false, false, fs::path("png")}},
      {{"export", "s.plexa", "--format", "png", "-o", "x.svg"}, {fs::path("s.plexa"), IntentsExportFormat::png, false, false, fs::path("x.svg")}},
      {{"export", "s.plexa", "--format", "pdf", "-o", "x.Pdf"}, {fs::path("s.plexa"), IntentsExportFormat::pdf, false, false, fs::path("x.Pdf")}},
  };
  for (const Case& c : cases) {
    auto parsed = parseCommandLine(c.arguments);
    ASSERT_TRUE(parsed.has_value()) << c.arguments.size() << ": " << parsed.error().message;
    ASSERT_TRUE(std::holds_alternative<ExportCommand>(*parsed));
    EXPECT_EQ(std::get<ExportCommand>(*parsed), c.expected) << c.arguments.back();
  }
  for (const char* help : {"--help", "-h", "help"}) EXPECT_EQ(parseCommandLine({help}), Command(HelpCommand{}));
}

TEST(ExportCommandLine, RefusesWhatItCannotUse) {
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{}, "no command given"},
      {{"open", "flowchart"}, "unknown command 'open'"},
      {{"export", "s.plexa", "--format", "jpg"}, "unknown format 'jpg' (pdf or png)"},
      {{"export", "s.plexa", "--format=PDF"}, "unknown format 'PDF' (pdf or png)"},
      {{"export", "s.plexa", "--format"}, "--format needs a value, pdf or png"},
      {{"export", "s.plexa", "-o"}, "-o needs a file name"},
      {{"export", "s.plexa", "--scale", "2"}, "unknown option '--scale'"},
      {{"export", "a.plexa", "b.plexa"}, "more than one input document: 'a.plexa' and 'b.plexa'"},
      {{"export", "s.plexa", "--format", "pdf", "-o", "x.png"}, "--format pdf contradicts the output's name 'x.png'"},
      {{"export", "s.plexa", "--output=y.PDF", "--format=png"}, "--format png contradicts the output's name 'y.PDF'"},
  };
  for (const auto& [arguments, message] : cases) {
    auto parsed = parseCommandLine(arguments);
    ASSERT_FALSE(parsed.has_value()) << message;
    EXPECT_EQ(parsed.error().message, message);
  }
}

TEST(ExportCommandLine, TheOutputDefaultsToTheInputsPathWithTheFormatsExtension) {
  EXPECT_EQ(exportOutputPath({fs::path("/d/s.plexa"), IntentsExportFormat::unspecified, false, false, std::nullopt}),
            fs::path("/d/s.pdf"));
  EXPECT_EQ(exportOutputPath({fs::path("d/s.plexa"), IntentsExportFormat::png, false, false, std::nullopt}), fs::path("d/s.png"));
  EXPECT_EQ(exportOutputPath({fs::path("s.plexa"), IntentsExportFormat::png, false, false, fs::path("/o/x.bin")}),
            fs::path("/o/x.bin"));
}

TEST(DocumentFileSize, OnlyARegularFileLargerThanTheLimitIsRefusedByItsSize) {
  ToolsTestFolder folder;
  const fs::path atLimit = folder / "at-limit.plexa";
  const fs::path overLimit = folder / "over-limit.plexa";
  for (const auto& [file, size] : {std::pair{atLimit, maximumDocumentFileSize}, std::pair{overLimit, maximumDocumentFileSize + 1}}) {
    writeToolsTestFile(file, std::string("x"));
    fs::resize_file(file, size);
  }
  fs::create_directories(folder / "folder.plexa");
  EXPECT_EQ(documentFileSizeRefusal(overLimit), "larger than 64 MiB, the most a document file may have");
  for (const fs::path& file : {atLimit, folder / "folder.plexa", folder / "missing.plexa"})
    EXPECT_EQ(documentFileSizeRefusal(file), std::nullopt) << file;
}

class ExportCommandRunTest : public testing::Test {
 protected:
  void SetUp() override {
    ensureToolsTestApplication();
    document = folder / "s.plexa";
    writeToolsTestFile(document, documentBytes(oneElementDiagram()));
  }

  ExitStatus run(const std::vector<std::string>& arguments) {
    errors.str("");
    std::ostringstream output;
    auto status = static_cast<ExitStatus>(runCommandLine(arguments, output, errors));
    EXPECT_EQ(output.str(), "");
    return status;
  }
  // Each failure is one line naming the tool and the file.
  void expectOneLine(const std::string& file) {
    const std::string text = errors.str();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
    EXPECT_EQ(text.rfind("plexa-cli: " + file + ": ", 0), 0u) << text;
  }

  ToolsTestFolder folder;
  fs::path document;
  std::ostringstream errors;
};

TEST_F(ExportCommandRunTest, FailuresGiveTheirStatusOneLineAndNoFile) {
  writeToolsTestFile(folder / "notes.plexa", std::string("some notes\n"));
  writeToolsTestFile(folder / "newer.plexa", documentBytes(oneElementDiagram(), 25));
  fs::create_directories(folder / "folder.plexa");
  // Past the limit without writing it: a file with a hole, refused by its size alone.
  const fs::path huge = folder / "huge.plexa";
  writeToolsTestFile(huge, std::string("x"));
  fs::resize_file(huge, maximumDocumentFileSize + 1);
  struct Case {
    std::vector<std::string> arguments;
    ExitStatus expected;
    std::string file;
  };
  const std::string missingOutput = (folder / "missing" / "s.pdf").string();
  const std::vector<Case> cases = {
      {{"export"}, ExitStatus::noInput, "(no input)"},
      {{"export", (folder / "absent.plexa").string()}, ExitStatus::noInput, (folder / "absent.plexa").string()},
      {{"export", (folder / "folder.plexa").string()}, ExitStatus::noInput, (folder / "folder.plexa").string()},
      {{"export", (folder / "notes.plexa").string()}, ExitStatus::notADocument, (folder / "notes.plexa").string()},
      {{"export", (folder / "newer.plexa").string()}, ExitStatus::notADocument, (folder / "newer.plexa").string()},
      {{"export", document.string(), "-o", missingOutput}, ExitStatus::exportFailure, missingOutput},
      {{"export", document.string(), "-o", document.string()}, ExitStatus::exportFailure, document.string()},
      {{"export", huge.string(), "-o", (folder / "huge.png").string()}, ExitStatus::noInput, huge.string()},
  };
  const std::vector<std::uint8_t> documentBefore = readToolsTestFile(document);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.size() > 1 ? c.arguments[1] : "no input");
    EXPECT_EQ(run(c.arguments), c.expected);
    expectOneLine(c.file);
  }
  EXPECT_FALSE(fs::exists(folder / "missing"));
  EXPECT_FALSE(fs::exists(folder / "notes.pdf"));
  EXPECT_FALSE(fs::exists(folder / "newer.pdf"));
  EXPECT_FALSE(fs::exists(folder / "huge.png"));
  EXPECT_EQ(readToolsTestFile(document), documentBefore);
  // The line of a file too large names the limit.
  EXPECT_EQ(run({"export", huge.string()}), ExitStatus::noInput);
  EXPECT_EQ(errors.str(), "plexa-cli: " + huge.string() + ": cannot read: larger than 64 MiB, the most a document file may have\n");
  EXPECT_EQ(run({"export", "s.plexa", "--format", "gif"}), ExitStatus::usageError);
  EXPECT_EQ(errors.str(), "plexa-cli: unknown format 'gif' (pdf or png); " + std::string(commandLineUsage) + "\n");
}

// What is not a document, swapped in at the name after the size check looked at it: refused at
// once with its kind, and never opened (a device's open may do anything, a FIFO's waits). A
// sparse file far past the limit is refused by its size, unread.
TEST_F(ExportCommandRunTest, WhatIsNotADocumentIsRefusedWithoutBeingOpened) {
  const fs::path input = folder / "swapped.plexa";
  for (const NotADocumentKind& kind : notADocumentKinds(folder.path())) {
    SCOPED_TRACE(kind.name);
    fs::remove(input);
    writeToolsTestFile(input, std::string("x"));
    EXPECT_EQ(documentFileSizeRefusal(input), std::nullopt);
    fs::remove(input);
    fs::create_symlink(kind.target, input);
    EXPECT_FALSE(openedWhile(kind.target, folder.path(), [&] {
      EXPECT_EQ(run({"export", input.string(), "-o", (folder / "e.png").string()}), ExitStatus::noInput);
    }));
    EXPECT_EQ(errors.str(), "plexa-cli: " + input.string() + ": cannot read: " + kind.reason + "\n");
    EXPECT_FALSE(fs::exists(folder / "e.png"));
  }
  const fs::path sparse = folder / "sparse.plexa";
  writeToolsTestFile(sparse, std::string("x"));
  fs::resize_file(sparse, std::uintmax_t{10} << 40);
  EXPECT_EQ(run({"export", sparse.string(), "-o", (folder / "e.png").string()}), ExitStatus::noInput);
  EXPECT_EQ(errors.str(), "plexa-cli: " + sparse.string() + ": cannot read: larger than 64 MiB, the most a document file may have\n");
}

TEST_F(ExportCommandRunTest, WritesBesideTheInputOrWhereAskedAndKeepsTheInputsBytes) {
  const std::vector<std::uint8_t> older = documentBytes(oneElementDiagram(), 23);
  writeToolsTestFile(document, older);
  EXPECT_EQ(run({"export", document.string()}), ExitStatus::success);
  EXPECT_EQ(errors.str(), "");
  const std::vector<std::uint8_t> pdf = readToolsTestFile(folder / "s.pdf");
  ASSERT_GT(pdf.size(), 5u);
  EXPECT_EQ(std::string(pdf.begin(), pdf.begin() + 5), "%PDF-");
  EXPECT_EQ(readToolsTestFile(document), older);

  EXPECT_EQ(run({"export", document.string(), "--format", "png"}), ExitStatus::success);
  EXPECT_EQ(decodedToolsTestPNG(readToolsTestFile(folder / "s.png")).size(), QSize(270, 162));

  // The output's name alone chooses the format.
  EXPECT_EQ(run({"export", document.string(), "-o", (folder / "named.PNG").string()}), ExitStatus::success);
  EXPECT_EQ(decodedToolsTestPNG(readToolsTestFile(folder / "named.PNG")).size(), QSize(270, 162));
  EXPECT_EQ(run({"export", document.string(), "--format", "pdf", "-o", (folder / "contradicted.png").string()}),
            ExitStatus::usageError);
  EXPECT_FALSE(fs::exists(folder / "contradicted.png"));

  // An existing file is replaced whole; a failed export leaves it as it was.
  const fs::path chosen = folder / "chosen.bin";
  writeToolsTestFile(chosen, std::string("earlier"));
  EXPECT_EQ(run({"export", document.string(), "--format", "png", "-o", chosen.string()}), ExitStatus::success);
  EXPECT_EQ(decodedToolsTestPNG(readToolsTestFile(chosen)).size(), QSize(270, 162));
  writeToolsTestFile(folder / "bad.plexa", std::string("bad"));
  writeToolsTestFile(chosen, std::string("earlier"));
  EXPECT_EQ(run({"export", (folder / "bad.plexa").string(), "-o", chosen.string()}), ExitStatus::notADocument);
  EXPECT_EQ(readToolsTestFile(chosen), std::vector<std::uint8_t>({'e', 'a', 'r', 'l', 'i', 'e', 'r'}));
}

// An output that is a symbolic link is written through, whether its file is there yet or not,
// and stays a link.
TEST_F(ExportCommandRunTest, AnOutputThatIsASymbolicLinkWritesItsFileAndStaysALink) {
  struct Case {
    const char* name;
    bool targetExists;
  };
  for (const Case& c : {Case{"a link to a file not there yet", false}, Case{"a link to an existing file", true}}) {
    SCOPED_TRACE(c.name);
    const fs::path target = folder / "exports" / (std::string(c.targetExists ? "existing" : "new") + ".pdf");
    const fs::path link = folder / (std::string(c.targetExists ? "existing" : "dangling") + "-link.pdf");
    fs::create_directories(target.parent_path());
    if (c.targetExists) writeToolsTestFile(target, std::string("earlier"));
    fs::create_symlink(fs::relative(target, folder.path()), link);

    EXPECT_EQ(run({"export", document.string(), "-o", link.string()}), ExitStatus::success);
    EXPECT_EQ(errors.str(), "");
    EXPECT_TRUE(fs::is_symlink(link));
    const std::vector<std::uint8_t> pdf = readToolsTestFile(target);
    ASSERT_GT(pdf.size(), 5u);
    EXPECT_EQ(std::string(pdf.begin(), pdf.begin() + 5), "%PDF-");
  }
}

// A document whose save into the file itself was cut short is Plexa's to put right: the export
// says so, with the status of a document it cannot read, and changes nothing.
TEST_F(ExportCommandRunTest, ADocumentWhoseSaveWasInterruptedIsReportedAndLeftAsItIs) {
  ToolsTestStateHome stateHome;
  fs::create_hard_link(document, folder / "link.plexa");
  ASSERT_TRUE(basewerk::test_support::writeInPlaceKilledOnceTheFileIsCut(
      document, std::string(documentBytes(oneElementDiagram()).size() + 100, 'n')));
  const std::vector<std::uint8_t> cut = readToolsTestFile(document);
  const fs::path journal = basewerk::findInterruptedWrite(document)->journal;
  const std::vector<std::uint8_t> journalBytes = readToolsTestFile(journal);

  // Through either name of the file.
  for (const fs::path& name : {document, folder / "link.plexa"}) {
    errors.str("");
    EXPECT_EQ(run({"export", name.string()}), ExitStatus::notADocument);
    EXPECT_EQ(errors.str(), "plexa-cli: " + name.string() +
                                ": a save of it was interrupted; opening it in Plexa puts it back to its last saved version\n");
  }
  EXPECT_FALSE(fs::exists(folder / "s.pdf"));
  EXPECT_FALSE(fs::exists(folder / "link.pdf"));
  EXPECT_EQ(readToolsTestFile(document), cut);
  EXPECT_EQ(readToolsTestFile(journal), journalBytes);
}

// A folder that takes no new file is named, also when the output is a link into it.
TEST_F(ExportCommandRunTest, AFolderThatRefusesNewFilesIsNamed) {
  const fs::path exports = folder / "exports";
  fs::create_directories(exports);
  fs::create_symlink(exports / "out.pdf", folder / "link.pdf");
  ASSERT_EQ(::chmod(exports.c_str(), 0555), 0);
  ExitStatus status;
  {
    panewerk::test_support::FilePermissionsEnforced enforced;
    status = run({"export", document.string(), "-o", (folder / "link.pdf").string()});
  }
  ::chmod(exports.c_str(), 0755);
  EXPECT_EQ(status, ExitStatus::exportFailure);
  expectOneLine((folder / "link.pdf").string());
  EXPECT_NE(errors.str().find("the folder " + exports.string() + " does not allow new files"), std::string::npos)
      << errors.str();
  EXPECT_FALSE(fs::exists(exports / "out.pdf"));
}

TEST_F(ExportCommandRunTest, APictureTooLargeForAPngFailsAsAnExportFailure) {
  // 100,000 grid units are 1,800,090 points: past any PNG, while a PDF page can still be made.
  writeToolsTestFile(document, documentBytes(elementsDiagram({{"West", plexa_model::GridRect(0, 0, 4, 2)},
                                                              {"East", plexa_model::GridRect(99'996, 0, 4, 2)}})));
  EXPECT_EQ(run({"export", document.string(), "--format", "png"}), ExitStatus::exportFailure);
  expectOneLine(document.string());
  EXPECT_FALSE(fs::exists(folder / "s.png"));
}

// The program itself: statuses, one line on stderr for a failure, nothing at all on success,
// with neither a display nor a platform chosen.
TEST_F(ExportCommandRunTest, TheProgramAnswersWithTheStatusesAndMessages) {
  writeToolsTestFile(folder / "notes.plexa", std::string("some notes\n"));
  writeToolsTestFile(folder / "huge.plexa", std::string("x"));
  fs::resize_file(folder / "huge.plexa", maximumDocumentFileSize + 1);
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
  environment.remove(QStringLiteral("DISPLAY"));
  environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
  struct Case {
    QStringList arguments;
    int status;
    int errorLines;
  };
  const std::vector<Case> cases = {
      {{"export", QString::fromStdString(document.string())}, 0, 0},
      {{"export"}, 100, 1},
      {{"export", QString::fromStdString((folder / "notes.plexa").string())}, 101, 1},
      {{"export", QString::fromStdString(document.string()), "--format", "svg"}, 2, 1},
      {{"export", QString::fromStdString((folder / "huge.plexa").string())}, 100, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.join(' ').toStdString());
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QString::fromUtf8(plexa_test_paths::cliProgram), c.arguments);
    ASSERT_TRUE(process.waitForFinished(120'000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), c.status);
    const QByteArray errorText = process.readAllStandardError();
    EXPECT_EQ(errorText.count('\n'), c.errorLines) << errorText.toStdString();
    EXPECT_TRUE(process.readAllStandardOutput().isEmpty());
  }
  EXPECT_TRUE(fs::exists(folder / "s.pdf"));
}

// The tool has no window: whatever platform the environment names, it draws offscreen, exits
// with 0 and nothing on stderr, and writes the same bytes.
TEST_F(ExportCommandRunTest, TheProgramDrawsTheSameWhateverPlatformTheEnvironmentNames) {
  fs::create_directories(folder / "runtime");
  const std::vector<std::uint8_t> png = expectTheSameOutputWhateverPlatformIsNamed(
      plexa_test_paths::cliProgram, {"export", QString::fromStdString(document.string()), "--format", "png"}, folder / "s.png",
      folder / "runtime");
  EXPECT_EQ(decodedToolsTestPNG(png).size(), QSize(270, 162));
}

}  // namespace
}  // namespace plexa_cli
