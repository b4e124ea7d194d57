#include "toolwerk/IdentifierGenerator.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <unordered_set>

#include "IdentifierTestKinds.h"

namespace {

using toolwerk::IdentifierGenerator;
using toolwerk::IdentifierOf;

using toolwerk_test::Element;
using toolwerk_test::Relationship;

TEST(IdentifierGenerator, CallsTheRawValueFunctionOncePerIdentifierOfAnyKind) {
  int calls = 0;
  IdentifierGenerator<std::string> generator([&] { return "r" + std::to_string(++calls); });
  auto element = generator.generate<IdentifierOf<Element>>();
  auto relationship = generator.generate<IdentifierOf<Relationship>>();
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(element.rawIdentifier(), "r1");
  EXPECT_EQ(relationship.rawIdentifier(), "r2");
}

TEST(IdentifierGenerator, CountingGeneratorCopiesShareTheCount) {
  auto generator = toolwerk::makeCountingIdentifierGenerator("e");
  EXPECT_EQ(generator.generate<IdentifierOf<Element>>().rawIdentifier(), "e1");
  auto copy = generator;
  EXPECT_EQ(copy.generate<IdentifierOf<Element>>().rawIdentifier(), "e2");
  EXPECT_EQ(generator.generate<IdentifierOf<Element>>().rawIdentifier(), "e3");
  EXPECT_EQ(toolwerk::makeCountingIdentifierGenerator().generate<IdentifierOf<Element>>().rawIdentifier(), "1");
}

TEST(IdentifierGenerator, UuidGeneratorMakesDistinctUpperCaseVersion4Texts) {
  auto generator = toolwerk::makeUuidIdentifierGenerator();
  std::unordered_set<std::string> seen;
  for (int i = 0; i < 1000; ++i) {
    std::string text = generator.generate<IdentifierOf<Element>>().rawIdentifier();
    ASSERT_EQ(text.size(), 36u) << text;
    for (std::size_t p = 0; p < text.size(); ++p) {
      if (p == 8 || p == 13 || p == 18 || p == 23) {
        ASSERT_EQ(text[p], '-') << text;
      } else {
        ASSERT_TRUE(std::isxdigit(static_cast<unsigned char>(text[p])) &&
                    !std::islower(static_cast<unsigned char>(text[p])))
            << text;
      }
    }
    EXPECT_EQ(text[14], '4') << text;
    EXPECT_NE(std::string("89AB").find(text[19]), std::string::npos) << text;
    seen.insert(text);
  }
  EXPECT_EQ(seen.size(), 1000u);
}

}  // namespace
