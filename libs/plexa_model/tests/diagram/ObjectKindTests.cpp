#include <gtest/gtest.h>

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "plexa_model/diagram/ObjectKind.h"
#include "plexa_model/diagram/RelationshipEnd.h"

namespace plexa_model {
namespace {

using ElementIdentifier = toolwerk::IdentifierOf<Element>;
using RelationshipIdentifier = toolwerk::IdentifierOf<Relationship>;

TEST(ObjectKind, AllCasesListElementFirst) {
  ASSERT_EQ(allObjectKinds.size(), 2u);
  EXPECT_EQ(allObjectKinds[0], ObjectKind::element);
  EXPECT_EQ(allObjectKinds[1], ObjectKind::relationship);
}

TEST(ObjectIdentifier, CaseTakesPartInEqualityAndHash) {
  ObjectIdentifier element = ObjectIdentifier::element(ElementIdentifier("x"));
  ObjectIdentifier relationship = ObjectIdentifier::relationship(RelationshipIdentifier("x"));
  EXPECT_NE(element, relationship);
  EXPECT_EQ(element, ObjectIdentifier::element(ElementIdentifier("x")));
  EXPECT_NE(std::hash<ObjectIdentifier>{}(element), std::hash<ObjectIdentifier>{}(relationship));

  std::unordered_set<ObjectIdentifier> identifiers = {element, relationship, element};
  EXPECT_EQ(identifiers.size(), 2u);
  EXPECT_TRUE(identifiers.contains(ObjectIdentifier::relationship(RelationshipIdentifier("x"))));
  EXPECT_FALSE(identifiers.contains(ObjectIdentifier::element(ElementIdentifier("y"))));
}

TEST(ObjectIdentifier, KindAndPayloadAccess) {
  ObjectIdentifier element = ObjectIdentifier::element(ElementIdentifier("e1"));
  EXPECT_EQ(element.objectKind(), ObjectKind::element);
  EXPECT_TRUE(element.isElement());
  EXPECT_EQ(element.elementValue(), ElementIdentifier("e1"));
  EXPECT_EQ(element.relationshipValueIfPresent(), nullptr);
  EXPECT_EQ(element.debugDescription(), "element(e1)");

  ObjectIdentifier relationship = ObjectIdentifier::relationship(RelationshipIdentifier("r1"));
  EXPECT_EQ(relationship.objectKind(), ObjectKind::relationship);
  EXPECT_TRUE(relationship.isRelationship());
  EXPECT_TRUE(relationship.visit([](const auto& c) { return std::is_same_v<std::decay_t<decltype(c)>, ObjectIdentifier::SecondCase>; }));
  ASSERT_NE(relationship.relationshipValueIfPresent(), nullptr);
  EXPECT_EQ(*relationship.relationshipValueIfPresent(), RelationshipIdentifier("r1"));
}

TEST(ObjectIdentifier, RawIdentifierRoundTripsInBothCases) {
  static_assert(toolwerk::IdentifierProtocol<ObjectIdentifier>);
  for (RawObjectIdentifier raw : {RawObjectIdentifier::element("a"), RawObjectIdentifier::relationship("a")}) {
    ObjectIdentifier identifier(raw);
    EXPECT_EQ(identifier.objectKind(), raw.objectKind());
    EXPECT_EQ(identifier.rawIdentifier(), raw);
  }
  EXPECT_EQ(ObjectIdentifier(RawObjectIdentifier::element("a")), ObjectIdentifier::element(ElementIdentifier("a")));
}

TEST(RelationshipEnd, OppositeAndBoth) {
  EXPECT_EQ(opposite(RelationshipEnd::source), RelationshipEnd::target);
  EXPECT_EQ(opposite(RelationshipEnd::target), RelationshipEnd::source);
  EXPECT_EQ(bothRelationshipEnds(), (RelationshipEndSet{RelationshipEnd::target, RelationshipEnd::source}));
  EXPECT_EQ(bothRelationshipEnds().size(), 2u);
  EXPECT_EQ(toolwerk::debugText(RelationshipEnd::target), "target");

  for (RelationshipEnd end : bothRelationshipEnds()) EXPECT_EQ(relationshipEnd(routeEnd(end)), end);
  EXPECT_EQ(routeEnd(RelationshipEnd::target), RouteEnd::target);
  EXPECT_EQ(routeEnds({RelationshipEnd::source}), (std::unordered_set<RouteEnd>{RouteEnd::source}));
  EXPECT_EQ(relationshipEnds({RouteEnd::source, RouteEnd::target}), bothRelationshipEnds());
  EXPECT_TRUE(relationshipEnds({}).empty());
}

TEST(RelationshipEndPointer, EndsOfOneRelationshipAreDistinctKeys) {
  RelationshipEndPointer source(RelationshipIdentifier("r"), RelationshipEnd::source);
  RelationshipEndPointer target(RelationshipIdentifier("r"), RelationshipEnd::target);
  EXPECT_NE(source, target);
  std::unordered_map<RelationshipEndPointer, int> map = {{source, 1}, {target, 2}};
  EXPECT_EQ(map.size(), 2u);
  EXPECT_EQ(map.at(RelationshipEndPointer(RelationshipIdentifier("r"), RelationshipEnd::target)), 2);
  EXPECT_EQ(source.debugDescription(), "RelationshipEndPointer(relationshipIdentifier=r, end=source)");
}

}  // namespace
}  // namespace plexa_model
