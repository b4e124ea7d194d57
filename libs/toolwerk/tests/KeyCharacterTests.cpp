#include "toolwerk/KeyCharacter.h"

#include <gtest/gtest.h>

namespace {

using toolwerk::KeyCharacter;

TEST(KeyCharacter, CodePoints) {
  EXPECT_EQ(KeyCharacter::carriageReturn, 0x0Du);
  EXPECT_EQ(KeyCharacter::newLine, 0x0Au);
  EXPECT_EQ(KeyCharacter::escape, 0x1Bu);
  EXPECT_EQ(KeyCharacter::arrowUp, 0xF700u);
  EXPECT_EQ(KeyCharacter::arrowDown, 0xF701u);
  EXPECT_EQ(KeyCharacter::arrowLeft, 0xF702u);
  EXPECT_EQ(KeyCharacter::arrowRight, 0xF703u);
}

}  // namespace
