#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "CliTestSupport.h"
#include "plexa_thumbnailer/command/ThumbnailerCommand.h"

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
    }
  }
}

}  // namespace
}  // namespace plexa_thumbnailer
