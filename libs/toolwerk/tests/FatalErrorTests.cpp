#include "toolwerk/FatalError.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

TEST(FatalErrorDeathTest, EachHelperStopsWithItsMessage) {
  struct Case {
    std::function<void()> call;
    std::string message;
  };
  std::vector<Case> cases = {
      {[] { toolwerk::fatalError__notImplemented(); }, "This part was not yet implemented\\."},
      {[] { toolwerk::fatalError__forbiddenInitializer(); },
       "The called initializer has not been implemented and should not be used\\."},
      {[] { toolwerk::fatalError__abstractMethodCalled(); },
       "This abstract method has to be overridden in a subclass\\."},
      {[] { toolwerk::fatalError__impossibleCase(); },
       "It should not be possible to reach this case in the switch statement\\."},
      {[] { toolwerk::fatalError__unreachableCode(); }, "It should not be possible to reach this code\\."},
      {[] { toolwerk::fatalError__unreachableCatchBlock(); },
       "It should not be possible to reach this catch block\\."},
  };
  for (const auto& c : cases)
    EXPECT_DEATH(c.call(), "Fatal error: " + c.message + ": file .*FatalErrorTests\\.cpp, line [0-9]+");
}

TEST(FatalErrorDeathTest, PreconditionStopsOnlyWhenFalse) {
  toolwerk::precondition(true, "never");
  EXPECT_DEATH(toolwerk::precondition(false, "Index out of range"), "Fatal error: Index out of range");
}

}  // namespace
