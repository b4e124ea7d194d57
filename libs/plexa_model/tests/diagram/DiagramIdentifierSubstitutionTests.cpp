#include "plexa_model/diagram/DiagramIdentifierSubstitution.h"

#include <gtest/gtest.h>

#include "diagram/DiagramTestBuilder.h"
#include "plexa_model/diagram/DiagramTypeQueries.h"

namespace plexa_model {
namespace {

using namespace diagramtest;

// Hands out "new-1", "new-2", … and counts how often it was asked.
struct FreshSubstitution {
  std::shared_ptr<int> calls = std::make_shared<int>(0);
  ObjectIdentifierSubstitutor substitutor() const {
    auto counter = calls;
    return ObjectIdentifierSubstitutor([counter](const std::string&) { return "new-" + std::to_string(++*counter); });
  }
};

// b carries two attachments, r a label, d none.
Diagram sourceDiagram() { return chainDiagram(); }

std::unordered_set<std::string> objectIdentifiers(const Diagram& diagram) {
  std::unordered_set<std::string> result;
  for (const auto& identifier : diagram.allElementIdentifiers()) result.insert(identifier.rawIdentifier());
  for (const auto& identifier : diagram.allRelationshipIdentifiers()) result.insert(identifier.rawIdentifier());
  for (const auto& identifier : diagram.allAttachmentIdentifiers()) result.insert(identifier.rawIdentifier());
  for (const auto& identifier : diagram.allRelationshipLabelIdentifiers()) result.insert(identifier.rawIdentifier());
  return result;
}

// Every reference names an object that names it back.
void expectConsistentReferences(const Diagram& diagram) {
  for (const Relationship& relationship : diagram.allRelationships()) {
    for (const auto& attachmentIdentifier :
         {relationship.sourceAttachmentIdentifier, relationship.targetAttachmentIdentifier}) {
      ASSERT_TRUE(diagram.containsAttachment(attachmentIdentifier)) << attachmentIdentifier.rawIdentifier();
      const Attachment& attachment = diagram.loadAttachment(attachmentIdentifier);
      EXPECT_EQ(attachment.relationshipIdentifier, relationship.identifier);
      ASSERT_TRUE(diagram.containsElement(attachment.elementIdentifier));
      EXPECT_TRUE(diagram.loadElement(attachment.elementIdentifier).attachmentIdentifiers.contains(attachmentIdentifier));
    }
    for (const auto& [position, labelIdentifier] : relationship.labelPositionsToIdentifiers) {
      ASSERT_TRUE(diagram.containsRelationshipLabel(labelIdentifier));
      EXPECT_EQ(diagram.loadRelationshipLabel(labelIdentifier).relationshipIdentifier, relationship.identifier);
    }
  }
  for (const Element& element : diagram.allElements())
    for (const auto& attachmentIdentifier : element.attachmentIdentifiers) {
      ASSERT_TRUE(diagram.containsAttachment(attachmentIdentifier));
      EXPECT_EQ(diagram.loadAttachment(attachmentIdentifier).elementIdentifier, element.identifier);
    }
  for (const RelationshipLabel& label : diagram.allRelationshipLabels()) {
    ASSERT_TRUE(diagram.containsRelationship(label.relationshipIdentifier));
    bool listed = false;
    for (const auto& [position, labelIdentifier] :
         diagram.loadRelationship(label.relationshipIdentifier).labelPositionsToIdentifiers)
      listed = listed || labelIdentifier == label.identifier;
    EXPECT_TRUE(listed) << label.identifier.rawIdentifier();
  }
}

TEST(DiagramIdentifierSubstitutionTest, FreshIdentifiersReplaceEveryOldOneAndReferencesStillResolve) {
  const Diagram source = sourceDiagram();
  FreshSubstitution fresh;
  const Diagram result = substitutingObjectIdentifiers(source, fresh.substitutor());

  const auto oldIdentifiers = objectIdentifiers(source);
  const auto newIdentifiers = objectIdentifiers(result);
  EXPECT_EQ(newIdentifiers.size(), oldIdentifiers.size());
  for (const auto& identifier : newIdentifiers) EXPECT_FALSE(oldIdentifiers.contains(identifier)) << identifier;
  // One new identifier per old one: the memo answered every repeated reference.
  EXPECT_EQ(*fresh.calls, static_cast<int>(oldIdentifiers.size()));

  EXPECT_EQ(result.data.elements->size(), source.data.elements->size());
  EXPECT_EQ(result.data.relationships->size(), source.data.relationships->size());
  EXPECT_EQ(result.data.attachments->size(), source.data.attachments->size());
  EXPECT_EQ(result.data.relationshipLabels->size(), source.data.relationshipLabels->size());
  expectConsistentReferences(source);
  expectConsistentReferences(result);

  // Types, geometry, captions and drawing order are kept.
  EXPECT_EQ(palette(result).elementTypes(), palette(source).elementTypes());
  EXPECT_EQ(palette(result).relationshipTypes(), palette(source).relationshipTypes());
  auto sourceElement = source.allElements().begin();
  for (const Element& element : result.allElements()) {
    EXPECT_EQ(element.typeIdentifier, sourceElement->typeIdentifier);
    EXPECT_EQ(element.geometry, sourceElement->geometry);
    EXPECT_EQ(element.caption, sourceElement->caption);
    ++sourceElement;
  }
  auto sourceLabel = source.allRelationshipLabels().begin();
  for (const RelationshipLabel& label : result.allRelationshipLabels()) {
    EXPECT_EQ(label.caption, sourceLabel->caption);
    ++sourceLabel;
  }
  EXPECT_EQ(result.boundingRect(), source.boundingRect());
}

TEST(DiagramIdentifierSubstitutionTest, IdentityGivesTheSameDiagram) {
  const Diagram source = sourceDiagram();
  const Diagram result =
      substitutingObjectIdentifiers(source, ObjectIdentifierSubstitutor([](const std::string& raw) { return raw; }));
  ASSERT_EQ(result.data.elements->size(), source.data.elements->size());
  auto sourceElement = source.allElements().begin();
  for (const Element& element : result.allElements()) expectSameElement(element, *sourceElement++);
  auto sourceRelationship = source.allRelationships().begin();
  for (const Relationship& relationship : result.allRelationships())
    expectSameRelationship(relationship, *sourceRelationship++);
  EXPECT_EQ(objectIdentifiers(result), objectIdentifiers(source));
  for (const Attachment& attachment : result.allAttachments())
    expectSameAttachment(attachment, source.loadAttachment(attachment.identifier));
  auto sourceLabel = source.allRelationshipLabels().begin();
  for (const RelationshipLabel& label : result.allRelationshipLabels()) expectSameRelationshipLabel(label, *sourceLabel++);
  EXPECT_EQ(result.boundingRect(), source.boundingRect());
}

TEST(DiagramIdentifierSubstitutionTest, EmptyDiagramKeepsItsPalette) {
  const Diagram source{Palette::universal()};
  FreshSubstitution fresh;
  const Diagram result = substitutingObjectIdentifiers(source, fresh.substitutor());
  EXPECT_TRUE(objectIdentifiers(result).empty());
  EXPECT_EQ(*fresh.calls, 0);
  EXPECT_EQ(palette(result).elementTypes(), Palette::universal().elementTypes());
  EXPECT_EQ(result.boundingRect(), GridRect(0, 0, 0, 0));
}

TEST(DiagramIdentifierSubstitutionTest, OneSubstitutorGivesOneElementTheSameNewIdentifierTwice) {
  const Diagram source = sourceDiagram();
  FreshSubstitution fresh;
  ObjectIdentifierSubstitutor substitutor = fresh.substitutor();
  const Diagram first = substitutingObjectIdentifiers(source, substitutor);
  const Diagram second = substitutingObjectIdentifiers(source, substitutor);
  EXPECT_EQ(objectIdentifiers(first), objectIdentifiers(second));
}

TEST(DiagramIdentifierSubstitutionDeathTest, CollidingIdentifiersStopTheProgram) {
  const Diagram source = sourceDiagram();
  EXPECT_DEATH(
      substitutingObjectIdentifiers(source, ObjectIdentifierSubstitutor([](const std::string&) { return "same"; })),
      "same identifier");
}

}  // namespace
}  // namespace plexa_model
