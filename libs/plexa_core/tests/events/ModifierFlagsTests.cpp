#include "plexa_core/events/ModifierFlags.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace plexa_core {
namespace modifier_flags_tests {

TEST(ModifierFlags, MembersHaveTheirRawValues) {
  EXPECT_EQ(ModifierFlags::shift.rawValue(), 2);
  EXPECT_EQ(ModifierFlags::control.rawValue(), 4);
  EXPECT_EQ(ModifierFlags::option.rawValue(), 8);
  EXPECT_EQ(ModifierFlags::command.rawValue(), 16);
  EXPECT_EQ((ModifierFlags{ModifierFlags::shift, ModifierFlags::command}).rawValue(), 18);
  EXPECT_EQ(ModifierFlags(18), (ModifierFlags{ModifierFlags::command, ModifierFlags::shift}));
}

TEST(ModifierFlags, DebugDescriptionNamesTheMembersInOrder) {
  struct Case {
    ModifierFlags flags;
    std::string text;
  };
  for (const Case& c : std::vector<Case>{
           {{}, "[]"},
           {{ModifierFlags::command, ModifierFlags::shift}, "[shift,command]"},
           {{ModifierFlags::command, ModifierFlags::option, ModifierFlags::control, ModifierFlags::shift},
            "[shift,control,option,command]"},
       })
    EXPECT_EQ(c.flags.debugDescription(), c.text);
}

TEST(ModifierFlags, SetAlgebra) {
  const ModifierFlags shiftOption{ModifierFlags::shift, ModifierFlags::option};
  const ModifierFlags optionCommand{ModifierFlags::option, ModifierFlags::command};
  EXPECT_EQ(shiftOption.union_(optionCommand).rawValue(), 26);
  EXPECT_EQ(shiftOption.intersection(optionCommand), ModifierFlags::option);
  EXPECT_EQ(shiftOption.symmetricDifference(optionCommand), (ModifierFlags{ModifierFlags::shift, ModifierFlags::command}));
  EXPECT_EQ(shiftOption.subtracting(optionCommand), ModifierFlags::shift);
  EXPECT_TRUE(shiftOption.contains(ModifierFlags::option));
  EXPECT_FALSE(shiftOption.contains(optionCommand));
  EXPECT_TRUE(shiftOption.containsAny(optionCommand));
  EXPECT_TRUE(ModifierFlags::shift.isSubset(shiftOption));
  EXPECT_TRUE(shiftOption.isSuperset(ModifierFlags::shift));
  EXPECT_TRUE(ModifierFlags::shift.isDisjoint(optionCommand));
  EXPECT_TRUE(ModifierFlags().isEmpty());
  EXPECT_TRUE(shiftOption.contains(ModifierFlags()));

  ModifierFlags flags;
  flags.insert(ModifierFlags::control);
  flags.update(ModifierFlags::shift);
  flags.remove(ModifierFlags::control);
  EXPECT_EQ(flags, ModifierFlags::shift);
}

}  // namespace modifier_flags_tests
}  // namespace plexa_core
