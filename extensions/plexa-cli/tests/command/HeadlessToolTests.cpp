#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "CliTestSupport.h"
#include "plexa_cli/command/HeadlessTool.h"

namespace plexa_test_paths {
extern const char* const cliProgram;
}  // namespace plexa_test_paths

namespace plexa_cli {
namespace {

// Outside a tool (these tests), what keepUntilExit is given stays with its owner and goes when
// the owner lets it go. The tools themselves keep it: their program tests run them, under the
// leak checker in the sanitized build, and expect a success without a word on stderr.
TEST(HeadlessTool, OutsideAToolNothingIsKeptUntilExit) {
  ASSERT_EQ(basewerk::keptUntilExit(), basewerk::KeptUntilExit::nothing);
  auto owned = std::make_shared<int>(7);
  const std::weak_ptr<int> watched = owned;
  keepUntilExit(std::move(owned));
  ASSERT_NE(owned, nullptr);
  EXPECT_EQ(*owned, 7);
  owned.reset();
  EXPECT_TRUE(watched.expired());
}

// Scripts start the tool once per file, and every shared library it loads costs time at each
// start: it draws without windows, so Qt's widgets stay out (its networking is the new-document
// command's hand-off to the running application).
TEST(HeadlessTool, TheToolStartsWithoutQtsWidgets) {
  const std::string libraries = plexa_cli_test::librariesLoadedBy(plexa_test_paths::cliProgram);
  ASSERT_NE(libraries.find("libQt6Gui"), std::string::npos) << libraries;
  EXPECT_EQ(libraries.find("libQt6Widgets"), std::string::npos) << libraries;
}

}  // namespace
}  // namespace plexa_cli
