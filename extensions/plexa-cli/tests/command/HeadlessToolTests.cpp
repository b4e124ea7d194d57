#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "plexa_cli/command/HeadlessTool.h"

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

}  // namespace
}  // namespace plexa_cli
