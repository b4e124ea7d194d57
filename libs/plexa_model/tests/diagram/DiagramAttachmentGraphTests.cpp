#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "diagram/DiagramTestBuilder.h"
#include "plexa_model/diagram/Diagram.h"

namespace plexa_model {
namespace {

using namespace diagramtest;
using Enclosure = RelationshipToElementsEnclosure;

class DiagramAttachmentGraph : public ::testing::Test {
 protected:
  // a -r-> b -s-> c, d alone; r has the label l.
  Diagram diagram = chainDiagram();
};

TEST_F(DiagramAttachmentGraph, AttachmentsOfRelationshipsAndElements) {
  EXPECT_EQ(diagram.identifierOfAttachmentAtRelationship("r", RelationshipEnd::source), AttachmentId("r.source"));
  EXPECT_EQ(diagram.identifierOfAttachmentAtRelationship("r", RelationshipEnd::target), AttachmentId("r.target"));
  EXPECT_EQ(diagram.identifiersOfAttachmentsAtRelationship("s"), (AttachmentIdSet{"s.source", "s.target"}));
  EXPECT_EQ(diagram.identifiersOfAttachmentsAtRelationships(RelationshipIdSet{"r", "s"}),
            (AttachmentIdSet{"r.source", "r.target", "s.source", "s.target"}));
  EXPECT_EQ(diagram.identifiersOfAttachmentsAtElement("b"), (AttachmentIdSet{"r.target", "s.source"}));
  EXPECT_EQ(diagram.identifiersOfAttachmentsAtElements(std::vector<ElementId>{"a", "d", "a"}), AttachmentIdSet{"r.source"});

  const Attachment& source = diagram.loadAttachment(RelationshipEndPointer("r", RelationshipEnd::source));
  EXPECT_EQ(source.elementIdentifier, ElementId("a"));
  EXPECT_EQ(source.kind, AttachmentKind::fixed(ElementAnchor(GridRectEdge::right)));
  EXPECT_EQ(diagram.loadAttachment("r", RelationshipEnd::target).elementIdentifier, ElementId("b"));
}

TEST_F(DiagramAttachmentGraph, RelationshipsAttachedToElementsAndTheirEnclosures) {
  EXPECT_EQ(diagram.identifiersOfRelationshipsAttachedToElements(ElementIdSet{"a"}), RelationshipIdSet{"r"});
  EXPECT_EQ(diagram.identifiersOfRelationshipsAttachedToElement("b"), (RelationshipIdSet{"r", "s"}));
  EXPECT_EQ(diagram.identifiersOfRelationshipsAttachedToElements(ElementIdSet{"d"}), RelationshipIdSet{});

  struct Case {
    ElementIdSet elements;
    Diagram::RelationshipEnclosures enclosures;
    RelationshipIdSet enclosed;
  };
  const Case cases[] = {
      {{"a"}, {{"r", Enclosure::singleEnd(RelationshipEnd::source)}}, {}},
      {{"b"},
       {{"r", Enclosure::singleEnd(RelationshipEnd::target)}, {"s", Enclosure::singleEnd(RelationshipEnd::source)}},
       {}},
      {{"a", "b"}, {{"r", Enclosure::bothEnds()}, {"s", Enclosure::singleEnd(RelationshipEnd::source)}}, {"r"}},
      {{"a", "b", "c", "d"}, {{"r", Enclosure::bothEnds()}, {"s", Enclosure::bothEnds()}}, {"r", "s"}},
      {{"d"}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(toolwerk::debugText(c.elements));
    EXPECT_EQ(diagram.identifiersAndEnclosuresOfRelationshipsAttachedToElements(c.elements), c.enclosures);
    EXPECT_EQ(diagram.identifiersOfRelationshipsEnclosedByElements(c.elements), c.enclosed);
  }
  EXPECT_EQ(diagram.identifiersAndEnclosuresOfRelationshipsAttachedToElement("c"),
            (Diagram::RelationshipEnclosures{{"s", Enclosure::singleEnd(RelationshipEnd::target)}}));
}

TEST(DiagramAttachmentGraphLoop, ARelationshipOnOneElementIsEnclosedAtBothEnds) {
  Diagram diagram = DiagramBuilder().element("a", GridRect(0, 0, 4, 4)).relationship("loop", "a", "a").build();
  EXPECT_EQ(diagram.identifiersAndEnclosuresOfRelationshipsAttachedToElement("a"),
            (Diagram::RelationshipEnclosures{{"loop", Enclosure::bothEnds()}}));
  EXPECT_EQ(diagram.identifiersOfElementsAttachedToRelationship("loop"), ElementIdSet{"a"});
  EXPECT_EQ(diagram.identifiersOfElementsAttachedToElement("a"), ElementIdSet{"a"});
}

TEST_F(DiagramAttachmentGraph, ElementsAttachedToRelationshipsAndElements) {
  EXPECT_EQ(diagram.identifiersOfElementsAttachedToRelationship("r"), (ElementIdSet{"a", "b"}));
  EXPECT_EQ(diagram.identifiersOfElementsAttachedToRelationships(RelationshipIdSet{"r", "s"}), (ElementIdSet{"a", "b", "c"}));
  EXPECT_EQ(diagram.identifiersOfElementsAttachedToElement("a"), (ElementIdSet{"a", "b"}));
  EXPECT_EQ(diagram.identifiersOfElementsAttachedToElement("b"), (ElementIdSet{"a", "b", "c"}));
  EXPECT_EQ(diagram.identifiersOfElementsAttachedToElement("d"), ElementIdSet{});
}

TEST_F(DiagramAttachmentGraph, ReachableElementsFollowChainsOfRelationships) {
  struct Case {
    ElementIdSet start;
    ElementIdSet reachable;
  };
  const Case cases[] = {
      {{"a"}, {"a", "b", "c"}},
      {{"c"}, {"a", "b", "c"}},
      {{"d"}, {"d"}},
      {{"a", "d"}, {"a", "b", "c", "d"}},
      {{}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(toolwerk::debugText(c.start));
    EXPECT_EQ(diagram.identifiersOfReachableElements(c.start), c.reachable);
  }
  EXPECT_EQ(diagram.identifiersOfReachableElements(ElementId("b")), (ElementIdSet{"a", "b", "c"}));
}

TEST_F(DiagramAttachmentGraph, ObjectsConnectedToASelection) {
  Diagram::ConnectedObjectIdentifiers fromRelationship = diagram.identifiersOfObjectsConnectedTo({}, {"r"});
  EXPECT_EQ(fromRelationship.elementIdentifiers, (ElementIdSet{"a", "b", "c"}));
  EXPECT_EQ(fromRelationship.relationshipIdentifiers, (RelationshipIdSet{"r", "s"}));
  Diagram::ConnectedObjectIdentifiers fromIsolated = diagram.identifiersOfObjectsConnectedTo({"d"}, {});
  EXPECT_EQ(fromIsolated.elementIdentifiers, ElementIdSet{"d"});
  EXPECT_EQ(fromIsolated.relationshipIdentifiers, RelationshipIdSet{});
  EXPECT_EQ(diagram.identifiersOfObjectsConnectedTo({}, {}), Diagram::ConnectedObjectIdentifiers{});
}

TEST_F(DiagramAttachmentGraph, LabelsOfRelationships) {
  EXPECT_EQ(diagram.identifiersOfLabelsAttachedToRelationship("r"), LabelIdSet{"l"});
  EXPECT_EQ(diagram.identifiersOfLabelsAttachedToRelationship("s"), LabelIdSet{});
  EXPECT_EQ(diagram.identifiersOfLabelsAttachedToRelationships(RelationshipIdSet{"r", "s"}), LabelIdSet{"l"});
  EXPECT_EQ(diagram.identifierOfLabelAttachedToRelationship("r", RelationshipLabelPosition::body), LabelId("l"));
  EXPECT_EQ(diagram.identifierOfLabelAttachedToRelationship("s", RelationshipLabelPosition::body), std::nullopt);
  EXPECT_EQ(diagram.positionsToIdentifiersOfLabelsAttachedToRelationship("r"),
            (RelationshipLabelIdentifiersByPosition{{RelationshipLabelPosition::body, "l"}}));
  EXPECT_EQ(diagram.identifiersOfLabelsAttachedToRelationshipsAttachedToElements({"c"}), LabelIdSet{});
  EXPECT_EQ(diagram.identifiersOfLabelsAttachedToRelationshipsAttachedToElements({"b"}), LabelIdSet{"l"});
}

TEST_F(DiagramAttachmentGraph, MissingObjectsAreReportedWithTheirIdentifier) {
  struct Case {
    const char* name;
    std::function<void()> query;
    DiagramError expected;
  };
  const Case cases[] = {
      {"attachment at end", [&] { diagram.identifierOfAttachmentAtRelationship("x", RelationshipEnd::source); },
       DiagramError::relationshipMissing("x")},
      {"attachments at element", [&] { diagram.identifiersOfAttachmentsAtElements(ElementIdSet{"x"}); },
       DiagramError::elementMissing("x")},
      {"attachment by pointer", [&] { diagram.loadAttachment(RelationshipEndPointer("x", RelationshipEnd::target)); },
       DiagramError::relationshipMissing("x")},
      {"relationships at elements", [&] { diagram.identifiersOfRelationshipsAttachedToElements(ElementIdSet{"x"}); },
       DiagramError::elementMissing("x")},
      {"enclosures", [&] { diagram.identifiersAndEnclosuresOfRelationshipsAttachedToElement("x"); },
       DiagramError::elementMissing("x")},
      {"elements at relationships", [&] { diagram.identifiersOfElementsAttachedToRelationships(RelationshipIdSet{"x"}); },
       DiagramError::relationshipMissing("x")},
      {"reachable", [&] { diagram.identifiersOfReachableElements(ElementIdSet{"x"}); }, DiagramError::elementMissing("x")},
      {"connected", [&] { diagram.identifiersOfObjectsConnectedTo({}, {"x"}); }, DiagramError::relationshipMissing("x")},
      {"label at position", [&] { diagram.identifierOfLabelAttachedToRelationship("x", RelationshipLabelPosition::body); },
       DiagramError::relationshipMissing("x")},
      {"labels of relationships", [&] { diagram.identifiersOfLabelsAttachedToRelationships(RelationshipIdSet{"r", "x"}); },
       DiagramError::relationshipMissing("x")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    expectThrows(c.query, c.expected);
  }
}

TEST_F(DiagramAttachmentGraph, DanglingReferencesAreReportedNotFollowed) {
  // b lists an attachment that is gone, and s names a source attachment that is gone.
  diagram.data.attachments.mutate().erase("s.source");
  expectThrows([&] { diagram.identifiersOfRelationshipsAttachedToElement("b"); }, DiagramError::attachmentMissing("s.source"));
  expectThrows([&] { diagram.loadAttachment("s", RelationshipEnd::source); }, DiagramError::attachmentMissing("s.source"));
  expectThrows([&] { diagram.identifiersOfReachableElements(ElementId("c")); }, DiagramError::attachmentMissing("s.source"));
  // Elements are all loaded before any attachment: a missing element wins over a missing attachment.
  expectThrows([&] { diagram.identifiersOfRelationshipsAttachedToElements(std::vector<ElementId>{"b", "x"}); },
               DiagramError::elementMissing("x"));
}

}  // namespace
}  // namespace plexa_model
