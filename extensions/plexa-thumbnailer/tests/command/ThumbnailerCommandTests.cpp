#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include <QString>

#include "CliTestSupport.h"
#include "basewerk/InPlaceWriteJournal.h"
#include "basewerk/test_support/InterruptedInPlaceWrite.h"
#include "plexa_cli/documents/DocumentFile.h"
#include "plexa_thumbnailer/command/ThumbnailerCommand.h"

namespace plexa_test_paths {
extern const char* const thumbnailerProgram;
}  // namespace plexa_test_paths

namespace plexa_thumbnailer {
namespace {

using namespace plexa_cli_test;

TEST(ThumbnailerCommandLine, TakesASizeFromOneTo4096AndTwoFiles) {
  EXPECT_EQ(parseThumbnailerCommandLine({"-s", "128", "in.plexa", "out.png"}),
            (ThumbnailerCommand{128, "in.plexa", "out.png"}));
  EXPECT_EQ(parseThumbnailerCommandLine({"in.plexa", "--size=1", "out.png"}), (ThumbnailerCommand{1, "in.plexa", "out.png"}));
  EXPECT_EQ(parseThumbnailerCommandLine({"-s", "4096", "--", "-in.plexa", "out.png"}),
            (ThumbnailerCommand{4096, "-in.plexa", "out.png"}));

  const std::vector<std::pair<std::vector<std::string>, std::string>> refused = {
      {{"-s", "0", "in", "out"}, "size '0' is not a whole number from 1 to 4096"},
      {{"-s", "4097", "in", "out"}, "size '4097' is not a whole number from 1 to 4096"},
      {{"-s", "-5", "in", "out"}, "size '-5' is not a whole number from 1 to 4096"},
      {{"-s", "128px", "in", "out"}, "size '128px' is not a whole number from 1 to 4096"},
      {{"-s", "99999999999999999999", "in", "out"}, "size '99999999999999999999' is not a whole number from 1 to 4096"},
      {{"in", "out"}, "no size given"},
      {{"in", "out", "-s"}, "-s needs a size"},
      {{"-s", "64", "in"}, "needs an input document and an output image"},
      {{"-s", "64", "in", "out", "more"}, "needs an input document and an output image"},
      {{"-s", "64", "-x", "in", "out"}, "unknown option '-x'"},
  };
  for (const auto& [arguments, message] : refused) EXPECT_EQ(parseThumbnailerCommandLine(arguments), std::unexpected(message));
}

TEST(ThumbnailerCommandLine, HelpIsAskedForByItsOptionBeforeAnyDoubleDash) {
  EXPECT_TRUE(thumbnailerHelpRequested({"--help"}));
  EXPECT_TRUE(thumbnailerHelpRequested({"-h"}));
  EXPECT_TRUE(thumbnailerHelpRequested({"-s", "64", "in.plexa", "--help", "out.png"}));
  EXPECT_FALSE(thumbnailerHelpRequested({}));
  EXPECT_FALSE(thumbnailerHelpRequested({"-s", "64", "in.plexa", "out.png"}));
  // After "--" it is a file name.
  EXPECT_FALSE(thumbnailerHelpRequested({"-s", "64", "--", "--help", "out.png"}));
  // The text names every status the program exits with, and none that no input reaches.
  for (const char* status : {" 0 ", " 1 ", " 2 ", " 4 ", "64 "})
    EXPECT_NE(std::string(thumbnailerHelp).find(status), std::string::npos) << status;
  EXPECT_EQ(std::string(thumbnailerHelp).find(" 3 "), std::string::npos);
}

TEST(ThumbnailerCommandRun, WritesTheThumbnailOnlyOnSuccessAndAnswersWithTheErrorCode) {
  ensureToolsTestApplication();
  ToolsTestFolder folder;
  writeToolsTestFile(folder / "s.plexa", documentBytes(oneElementDiagram()));
  writeToolsTestFile(folder / "notes.plexa", std::string("notes"));
  struct Case {
    fs::path input;
    fs::path output;
    int status;
    fs::path named;
  };
  const std::vector<Case> cases = {
      {folder / "s.plexa", folder / "s.png", 0, {}},
      {folder / "absent.plexa", folder / "absent.png", 1, folder / "absent.plexa"},
      {folder / "notes.plexa", folder / "notes.png", 2, folder / "notes.plexa"},
      {folder / "s.plexa", folder / "missing" / "s.png", 4, folder / "missing" / "s.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.output.string());
    std::ostringstream errors;
    EXPECT_EQ(runThumbnailerCommand({64, c.input, c.output}, errors), c.status);
    EXPECT_EQ(fs::exists(c.output), c.status == 0);
    if (c.status == 0) {
      EXPECT_EQ(errors.str(), "");
      EXPECT_EQ(decodedToolsTestPNG(readToolsTestFile(c.output)).size(), QSize(64, 38));
    } else {
      const std::string text = errors.str();
      EXPECT_EQ(text.rfind("plexa-thumbnailer: " + c.named.string() + ": ", 0), 0u) << text;
      EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
      // The file is named once, at the start; the reason is the system's.
      const std::size_t named = text.find(c.named.string());
      EXPECT_EQ(text.find(c.named.string(), named + 1), std::string::npos) << text;
    }
  }
}

// File managers run the thumbnailer on whatever they list: an output that is the document itself
// must leave it as it was, and a huge file must be refused without being read.
TEST(ThumbnailerCommandRun, NeverReplacesItsInputAndRefusesAFileTooLarge) {
  ensureToolsTestApplication();
  ToolsTestFolder folder;
  const fs::path document = folder / "a.plexa";
  const std::vector<std::uint8_t> bytes = documentBytes(oneElementDiagram());
  writeToolsTestFile(document, bytes);
  fs::create_symlink(document, folder / "symbolic.plexa");
  fs::create_hard_link(document, folder / "hard.plexa");
  fs::create_directories(folder / "sub");
  const std::vector<std::pair<fs::path, fs::path>> sameFile = {
      {document, document},
      {document, folder / "sub" / ".." / "a.plexa"},
      {document, folder / "symbolic.plexa"},
      {folder / "symbolic.plexa", document},
      {document, folder / "hard.plexa"},
  };
  for (const auto& [input, output] : sameFile) {
    SCOPED_TRACE(input.string() + " -> " + output.string());
    std::ostringstream errors;
    EXPECT_EQ(runThumbnailerCommand({128, input, output}, errors), 4);
    EXPECT_EQ(errors.str(), "plexa-thumbnailer: " + output.string() + ": the thumbnail would replace its input document\n");
    EXPECT_EQ(readToolsTestFile(document), bytes);
    EXPECT_TRUE(fs::is_symlink(folder / "symbolic.plexa"));
    EXPECT_EQ(fs::hard_link_count(document), 2u);
  }

  const fs::path huge = folder / "huge.plexa";
  writeToolsTestFile(huge, std::string("x"));
  fs::resize_file(huge, plexa_cli::maximumDocumentFileSize + 1);
  std::ostringstream errors;
  EXPECT_EQ(runThumbnailerCommand({128, huge, folder / "huge.png"}, errors), 1);
  EXPECT_EQ(errors.str(),
            "plexa-thumbnailer: " + huge.string() + ": cannot read: larger than 64 MiB, the most a document file may have\n");
  EXPECT_FALSE(fs::exists(folder / "huge.png"));
}

// What is not a document, swapped in at the name after the size check looked at it: refused at
// once with its kind, and never opened (a device's open may do anything, a FIFO's waits). A
// sparse file far past the limit is refused by its size, unread.
TEST(ThumbnailerCommandRun, WhatIsNotADocumentIsRefusedWithoutBeingOpened) {
  ensureToolsTestApplication();
  ToolsTestFolder folder;
  const fs::path input = folder / "swapped.plexa";
  for (const NotADocumentKind& kind : notADocumentKinds(folder.path())) {
    SCOPED_TRACE(kind.name);
    fs::remove(input);
    writeToolsTestFile(input, std::string("x"));
    EXPECT_EQ(plexa_cli::documentFileSizeRefusal(input), std::nullopt);
    fs::remove(input);
    fs::create_symlink(kind.target, input);
    std::ostringstream errors;
    EXPECT_FALSE(openedWhile(kind.target, folder.path(), [&] {
      EXPECT_EQ(runThumbnailerCommand({128, input, folder / "t.png"}, errors), 1);
    }));
    EXPECT_EQ(errors.str(), "plexa-thumbnailer: " + input.string() + ": cannot read: " + kind.reason + "\n");
    EXPECT_FALSE(fs::exists(folder / "t.png"));
  }
  const fs::path sparse = folder / "sparse.plexa";
  writeToolsTestFile(sparse, std::string("x"));
  fs::resize_file(sparse, std::uintmax_t{10} << 40);
  std::ostringstream errors;
  EXPECT_EQ(runThumbnailerCommand({128, sparse, folder / "t.png"}, errors), 1);
  EXPECT_EQ(errors.str(),
            "plexa-thumbnailer: " + sparse.string() + ": cannot read: larger than 64 MiB, the most a document file may have\n");
}

// A document whose save into the file itself was cut short is Plexa's to put right: no thumbnail,
// the status of a document it cannot read, and nothing changed.
TEST(ThumbnailerCommandRun, ADocumentWhoseSaveWasInterruptedIsReportedAndLeftAsItIs) {
  ensureToolsTestApplication();
  ToolsTestFolder folder;
  ToolsTestStateHome stateHome;
  const fs::path document = folder / "a.plexa";
  writeToolsTestFile(document, documentBytes(oneElementDiagram()));
  fs::create_hard_link(document, folder / "hard.plexa");
  ASSERT_TRUE(basewerk::test_support::writeInPlaceKilledOnceTheFileIsCut(document, std::string(5000, 'n')));
  const std::vector<std::uint8_t> cut = readToolsTestFile(document);
  const fs::path journal = basewerk::findInterruptedWrite(document)->journal;
  const std::vector<std::uint8_t> journalBytes = readToolsTestFile(journal);

  // Through either name of the file.
  for (const fs::path& name : {document, folder / "hard.plexa"}) {
    std::ostringstream errors;
    EXPECT_EQ(runThumbnailerCommand({128, name, folder / "a.png"}, errors), 2);
    EXPECT_EQ(errors.str(), "plexa-thumbnailer: " + name.string() +
                                ": a save of it was interrupted; opening it in Plexa puts it back to its last saved version\n");
  }
  EXPECT_FALSE(fs::exists(folder / "a.png"));
  EXPECT_EQ(readToolsTestFile(document), cut);
  EXPECT_EQ(readToolsTestFile(journal), journalBytes);
}

// A file manager's thumbnailer runs in whatever environment the file manager has: the program
// draws offscreen whatever platform it names, exits with 0 and nothing on stderr, and writes the
// same bytes.
TEST(ThumbnailerProgram, DrawsTheSameWhateverPlatformTheEnvironmentNames) {
  ensureToolsTestApplication();
  ToolsTestFolder folder;
  writeToolsTestFile(folder / "s.plexa", documentBytes(oneElementDiagram()));
  fs::create_directories(folder / "runtime");
  const std::vector<std::uint8_t> png = expectTheSameOutputWhateverPlatformIsNamed(
      plexa_test_paths::thumbnailerProgram,
      {"-s", "128", QString::fromStdString((folder / "s.plexa").string()), QString::fromStdString((folder / "s.png").string())},
      folder / "s.png", folder / "runtime");
  EXPECT_EQ(decodedToolsTestPNG(png).size(), QSize(128, 77));
}

}  // namespace
}  // namespace plexa_thumbnailer
