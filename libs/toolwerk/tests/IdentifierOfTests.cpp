#include "toolwerk/IdentifierOf.h"

#include <gtest/gtest.h>
#include <tsl/ordered_map.h>

#include <functional>
#include <string>
#include <type_traits>
#include <unordered_map>

#include "IdentifierTestKinds.h"

namespace {

using toolwerk::IdentifierOf;

using toolwerk_test::Element;
using toolwerk_test::Relationship;

static_assert(toolwerk::IdentifierProtocol<IdentifierOf<Element>>);
static_assert(toolwerk::Identifiable<Element>);
static_assert(!toolwerk::Identifiable<Relationship>);
// Kinds stay apart: an element's identifier is not a relationship's.
static_assert(!std::is_convertible_v<IdentifierOf<Element>, IdentifierOf<Relationship>>);
static_assert(!std::is_convertible_v<std::string, IdentifierOf<Element>>);
static_assert(!std::is_convertible_v<const char*, IdentifierOf<Element>>);

TEST(IdentifierOf, EqualityAndHashFollowTheRawStringOnly) {
  struct Case {
    std::string a, b;
    bool equal;
  };
  for (const auto& c : {Case{"e1", "e1", true}, Case{"", "", true}, Case{"e1", "E1", false},
                        Case{"e1", "e1 ", false}}) {
    IdentifierOf<Element> a(c.a), b(c.b);
    EXPECT_EQ(a == b, c.equal) << c.a << " / " << c.b;
    if (c.equal) {
      EXPECT_EQ(std::hash<IdentifierOf<Element>>{}(a), std::hash<IdentifierOf<Element>>{}(b));
    }
    EXPECT_EQ(std::hash<IdentifierOf<Element>>{}(a), std::hash<std::string>{}(c.a));
  }
}

TEST(IdentifierOf, LiteralFormKeepsTheText) {
  IdentifierOf<Element> identifier = "e1";
  EXPECT_EQ(identifier.rawIdentifier(), "e1");
  EXPECT_EQ(identifier, IdentifierOf<Element>(std::string("e1")));
}

TEST(IdentifierOf, DebugTextIsTheRawStringAndTheTypeNameComposes) {
  EXPECT_EQ(toolwerk::debugText(IdentifierOf<Element>("e1")), "e1");
  EXPECT_EQ(toolwerk::debugText(IdentifierOf<Element>("")), "");
  EXPECT_EQ(toolwerk::debugTypeName<IdentifierOf<Element>>(), "IdentifierOf<Element>");

  IdentifierOf<Element> identifier("e7");
  EXPECT_EQ(toolwerk::DebugDescriptionBuilder()
                .addLabelComponentTypeIdentifierFor(identifier)
                .addBodyComponent("identifier", identifier)
                .build(),
            "IdentifierOf<Element>(identifier=e7)");
}

TEST(IdentifierOf, ServesAsKeyOfHashedAndOrderedMaps) {
  std::unordered_map<IdentifierOf<Element>, int> hashed;
  tsl::ordered_map<IdentifierOf<Element>, int> ordered;
  for (const char* raw : {"c", "a", "b", "a"}) {
    ++hashed[IdentifierOf<Element>(raw)];
    ++ordered[IdentifierOf<Element>(raw)];
  }
  EXPECT_EQ(hashed.size(), 3u);
  EXPECT_EQ(hashed.at("a"), 2);
  std::string order;
  for (const auto& [identifier, count] : ordered) order += identifier.rawIdentifier();
  EXPECT_EQ(order, "cab");
  EXPECT_EQ(ordered.at("a"), 2);
}

}  // namespace
