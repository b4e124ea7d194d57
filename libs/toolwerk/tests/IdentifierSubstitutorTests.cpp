#include "toolwerk/IdentifierSubstitutor.h"

#include <gtest/gtest.h>

#include <string>

#include "IdentifierTestKinds.h"

namespace {

using toolwerk::IdentifierOf;
using toolwerk::IdentifierSubstitutor;

using toolwerk_test::Element;
using toolwerk_test::Relationship;

class IdentifierSubstitutorTest : public testing::Test {
 protected:
  int calls = 0;
  IdentifierSubstitutor<std::string> substitutor{
      [this](const std::string& raw) { return raw + "-new" + std::to_string(++calls); }};
};

TEST_F(IdentifierSubstitutorTest, SameIdentifierGetsSameSubstituteAndOneCall) {
  IdentifierOf<Element> element("e1");
  auto first = substitutor.substitute(element);
  auto second = substitutor.substitute(element);
  EXPECT_EQ(first.rawIdentifier(), "e1-new1");
  EXPECT_EQ(first, second);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(substitutor.substitute(IdentifierOf<Element>("e2")).rawIdentifier(), "e2-new2");
}

TEST_F(IdentifierSubstitutorTest, KindsSharingARawStringShareTheSubstitute) {
  auto element = substitutor.substitute(IdentifierOf<Element>("x"));
  auto relationship = substitutor.substitute(IdentifierOf<Relationship>("x"));
  EXPECT_EQ(element.rawIdentifier(), relationship.rawIdentifier());
  EXPECT_EQ(calls, 1);
}

TEST_F(IdentifierSubstitutorTest, CopiesShareOneMemo) {
  auto before = substitutor.substitute(IdentifierOf<Element>("a"));
  auto copy = substitutor;
  EXPECT_EQ(copy.substitute(IdentifierOf<Element>("a")), before);
  auto throughCopy = copy.substitute(IdentifierOf<Element>("b"));
  EXPECT_EQ(substitutor.substitute(IdentifierOf<Element>("b")), throughCopy);
  EXPECT_EQ(calls, 2);
}

}  // namespace
