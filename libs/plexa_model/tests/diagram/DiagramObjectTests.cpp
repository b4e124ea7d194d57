#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "diagram/DiagramRecordTestSupport.h"
#include "diagram/DiagramTestBuilder.h"
#include "plexa_model/diagram/Element.h"
#include "plexa_model/diagram/Relationship.h"
#include "plexa_model/diagram/RelationshipLabel.h"

namespace plexa_model {
namespace {

using namespace diagramtest;
using records::Record;
using records::RecordDecodingError;
using records::RecordType;

Element sampleElement() {
  return Element("e1", "type-1", {"at1", "at2"}, ElementGeometry(GridRect(2, 4, 8, 6), SubGridSize(2, 3)),
                 ElementCaption("Start"));
}

Relationship sampleRelationship(bool withLabel) {
  RelationshipLabelIdentifiersByPosition labels;
  if (withLabel) labels.emplace(RelationshipLabelPosition::body, "l1");
  return Relationship("r1", "rtype-1", "at1", "at2",
                      RelationshipGeometry(routetest::routeThrough({{0, 0}, {4, 0}, {4, 3}})), std::move(labels));
}

RelationshipLabel sampleLabel() {
  return RelationshipLabel("l1", "r1", RelationshipLabelGeometry(SubGridPoint(8, 1), GridSize(3, 1)),
                           RelationshipLabelCaption("uses"), RelationshipLabelAdjustmentState::adjusted);
}

// ---- Captions ----

TEST(Caption, CanonicallyEquivalentTextsAreEqualAndKeptAsTyped) {
  const std::string decomposed = "Cafe\u0301";  // e + combining acute accent
  const std::string precomposed = "Caf\u00e9";
  EXPECT_EQ(ElementCaption(decomposed), ElementCaption(precomposed));
  EXPECT_EQ(ElementCaption(decomposed).string, decomposed);
  EXPECT_EQ(RelationshipLabelCaption(decomposed), RelationshipLabelCaption(precomposed));
  // The Kelvin sign is canonically the letter K, although only one side is ASCII.
  EXPECT_EQ(ElementCaption("\u212A"), ElementCaption("K"));
  // Compatibility equivalents are not canonical ones.
  EXPECT_NE(ElementCaption("\uFB01"), ElementCaption("fi"));
  EXPECT_NE(ElementCaption("Cafe"), ElementCaption(precomposed));
  EXPECT_NE(ElementCaption("a"), ElementCaption("A"));
  // Text that is not UTF-8 is equal only byte for byte.
  EXPECT_EQ(ElementCaption(std::string("\xff\xfe")), ElementCaption(std::string("\xff\xfe")));
  EXPECT_NE(ElementCaption(std::string("\xff")), ElementCaption(std::string("\xfe")));
  // An embedded NUL is part of the text: what follows it still counts.
  EXPECT_NE(ElementCaption(std::string("\u00e9\0a", 4)), ElementCaption(std::string("\u00e9\0b", 4)));
  EXPECT_EQ(ElementCaption(std::string("\0e\u0301", 4)), ElementCaption(std::string("\0\u00e9", 3)));
}

TEST(Caption, EmptyLiteralAndTexts) {
  EXPECT_TRUE(ElementCaption::empty().isEmpty());
  EXPECT_TRUE(RelationshipLabelCaption::empty().isEmpty());
  EXPECT_FALSE(ElementCaption(" ").isEmpty());
  ElementCaption fromLiteral = "Start";
  EXPECT_EQ(fromLiteral, ElementCaption(std::string("Start")));
  RelationshipLabelCaption labelFromLiteral = "uses";
  EXPECT_EQ(labelFromLiteral, RelationshipLabelCaption(std::string("uses")));
  EXPECT_EQ(toolwerk::debugText(fromLiteral), "Start");
  EXPECT_EQ(fromLiteral.description(), "Start");

  EXPECT_EQ(ElementCaption("").makeRecord(), Record::string(""));
  EXPECT_TRUE(ElementCaption::fromRecord(Record::string("")).isEmpty());
  EXPECT_EQ(decodingErrorReading<ElementCaption>(Record::int_(1)),
            RecordDecodingError::typeMismatch(RecordType::string, RecordType::int_));
}

// ---- Element ----

TEST(Element, RecordRoundTripAndForm) {
  Element element = sampleElement();
  Record record = element.makeRecord();
  EXPECT_EQ(record.get("id"), Record::string("e1"));
  EXPECT_EQ(record.get("typeId"), Record::string("type-1"));
  EXPECT_EQ(record.get("attachmentIds").arrayValue().size(), 2u);
  EXPECT_EQ(record.get("geometry"), element.geometry.makeRecord());
  EXPECT_EQ(record.get("caption"), Record::string("Start"));
  EXPECT_EQ(record.dictionaryValue().size(), 5u);
  expectSameElement(Element::fromRecord(record), element);

  Element bare("e2", "type-1", {}, element.geometry, ElementCaption::empty());
  Record bareRecord = bare.makeRecord();
  EXPECT_EQ(bareRecord.get("attachmentIds"), Record::array({}));
  EXPECT_EQ(bareRecord.get("caption"), Record::string(""));
  Element readBack = Element::fromRecord(bareRecord);
  EXPECT_TRUE(readBack.attachmentIdentifiers.empty());
  EXPECT_TRUE(readBack.caption.isEmpty());
}

TEST(Element, DecodingRequiresEveryKeyInOrder) {
  Record valid = sampleElement().makeRecord();
  for (const char* key : {"id", "typeId", "attachmentIds", "geometry", "caption"}) {
    SCOPED_TRACE(key);
    EXPECT_EQ(decodingErrorReading<Element>(withEntry(valid, key, std::nullopt)), RecordDecodingError::keyNotFound(key));
  }
  Record twoMissing = withEntry(withEntry(valid, "caption", std::nullopt), "typeId", std::nullopt);
  EXPECT_EQ(decodingErrorReading<Element>(twoMissing), RecordDecodingError::keyNotFound("typeId"));
  // Nested errors pass through unchanged; other keys are ignored; repeated identifiers collapse.
  EXPECT_EQ(decodingErrorReading<Element>(withEntry(valid, "geometry", Record{{"frame", GridRect(0, 0, 4, 4)}})),
            RecordDecodingError::keyNotFound("captionInset"));
  EXPECT_FALSE(decodingErrorReading<Element>(withEntry(valid, "extra", Record::int_(1))).has_value());
  Record repeated = withEntry(valid, "attachmentIds", Record::array({Record::string("x"), Record::string("x")}));
  EXPECT_EQ(Element::fromRecord(repeated).attachmentIdentifiers, Element::AttachmentIdentifierSet{"x"});
}

TEST(Element, SubstitutionReplacesIdentifierAndAttachmentsOnly) {
  ObjectIdentifierSubstitutor substitutor([](const std::string& raw) { return raw + "'"; });
  Element element = sampleElement();
  Element substituted = element.substitutingObjectIdentifiers(substitutor);
  EXPECT_EQ(substituted.identifier, Element::Identifier("e1'"));
  EXPECT_EQ(substituted.attachmentIdentifiers, (Element::AttachmentIdentifierSet{"at1'", "at2'"}));
  EXPECT_EQ(substituted.typeIdentifier, element.typeIdentifier);
  EXPECT_EQ(substituted.geometry, element.geometry);
  EXPECT_EQ(substituted.caption, element.caption);
  EXPECT_EQ(element.identifier, Element::Identifier("e1"));
}

TEST(Element, IdentifiersOfASequenceKeepItsOrderAndRepeats) {
  std::vector<Element> none;
  EXPECT_TRUE(identifiers(none).empty());
  Element element = sampleElement();
  Element other("e0", "type-1", {}, element.geometry, ElementCaption::empty());
  EXPECT_EQ(identifiers(std::vector<Element>{element, other, element}),
            (std::vector<Element::Identifier>{"e1", "e0", "e1"}));
}

// ---- Relationship ----

TEST(Relationship, RecordWritesTheBodyLabelOnlyWhenThereIsOne) {
  for (bool withLabel : {false, true}) {
    SCOPED_TRACE(withLabel);
    Relationship relationship = sampleRelationship(withLabel);
    Record record = relationship.makeRecord();
    EXPECT_EQ(record.getIfPresent("bodyLabelId") != nullptr, withLabel);
    EXPECT_EQ(record.dictionaryValue().size(), withLabel ? 6u : 5u);
    EXPECT_EQ(record.get("sourceAttachmentId"), Record::string("at1"));
    EXPECT_EQ(record.get("targetAttachmentId"), Record::string("at2"));
    EXPECT_EQ(record.get("geometry"), relationship.geometry.makeRecord());
    Relationship readBack = Relationship::fromRecord(record);
    expectSameRelationship(readBack, relationship);
    EXPECT_EQ(readBack.labelIdentifiers().size(), withLabel ? 1u : 0u);
    EXPECT_EQ(readBack.identifierOfLabel(RelationshipLabelPosition::body).has_value(), withLabel);
  }
}

TEST(Relationship, DecodingReadsTheOptionalLabelFirstThenRequiredKeysInOrder) {
  Record valid = sampleRelationship(true).makeRecord();
  for (const char* key : {"id", "typeId", "sourceAttachmentId", "targetAttachmentId", "geometry"}) {
    SCOPED_TRACE(key);
    EXPECT_EQ(decodingErrorReading<Relationship>(withEntry(valid, key, std::nullopt)),
              RecordDecodingError::keyNotFound(key));
  }
  // A present label of the wrong kind fails before the first required key is read.
  Record badLabelAndNoId = withEntry(withEntry(valid, "bodyLabelId", Record::int_(1)), "id", std::nullopt);
  EXPECT_EQ(decodingErrorReading<Relationship>(badLabelAndNoId),
            RecordDecodingError::typeMismatch(RecordType::string, RecordType::int_));
  // Equal attachment identifiers are taken as they stand.
  Record sameEnds = withEntry(valid, "targetAttachmentId", Record::string("at1"));
  EXPECT_EQ(Relationship::fromRecord(sameEnds).attachmentIdentifiers().size(), 1u);
}

TEST(Relationship, EndsAndLabelsByIdentifier) {
  Relationship relationship = sampleRelationship(true);
  EXPECT_EQ(relationship.identifierForAttachment(RelationshipEnd::source), Relationship::AttachmentIdentifier("at1"));
  EXPECT_EQ(relationship.identifierForAttachment(RelationshipEnd::target), Relationship::AttachmentIdentifier("at2"));
  EXPECT_EQ(relationship.relationshipEnd("at1"), RelationshipEnd::source);
  EXPECT_EQ(relationship.relationshipEnd("at2"), RelationshipEnd::target);
  EXPECT_EQ(relationship.relationshipEnd("other"), std::nullopt);
  EXPECT_EQ(relationship.attachmentIdentifiers(), (std::unordered_set<Relationship::AttachmentIdentifier>{"at1", "at2"}));
  EXPECT_EQ(relationship.labelIdentifiers(), (std::unordered_set<Relationship::LabelIdentifier>{"l1"}));

  // With both ends on one attachment, the source is found first.
  Relationship loop("r2", "rtype-1", "at1", "at1", relationship.geometry, {});
  EXPECT_EQ(loop.relationshipEnd("at1"), RelationshipEnd::source);
}

TEST(Relationship, SubstitutionReplacesIdentifierAttachmentsAndLabels) {
  std::vector<std::string> asked;
  ObjectIdentifierSubstitutor substitutor([&](const std::string& raw) {
    asked.push_back(raw);
    return "new-" + raw;
  });
  Relationship substituted = sampleRelationship(true).substitutingObjectIdentifiers(substitutor);
  EXPECT_EQ(asked, (std::vector<std::string>{"r1", "at1", "at2", "l1"}));
  EXPECT_EQ(substituted.identifier, Relationship::Identifier("new-r1"));
  EXPECT_EQ(substituted.sourceAttachmentIdentifier, Relationship::AttachmentIdentifier("new-at1"));
  EXPECT_EQ(substituted.targetAttachmentIdentifier, Relationship::AttachmentIdentifier("new-at2"));
  EXPECT_EQ(substituted.identifierOfLabel(RelationshipLabelPosition::body), Relationship::LabelIdentifier("new-l1"));
  EXPECT_EQ(substituted.typeIdentifier, toolwerk::IdentifierOf<RelationshipType>("rtype-1"));
}

TEST(Object, IdentifierFollowsTheCase) {
  Object element = Object::element(sampleElement());
  EXPECT_EQ(element.identifier.objectKind(), ObjectKind::element);
  EXPECT_EQ(element.identifier, ObjectIdentifier::element("e1"));
  Object relationship = Object::relationship(sampleRelationship(false));
  EXPECT_EQ(relationship.identifier, ObjectIdentifier::relationship("r1"));
  EXPECT_TRUE(relationship.value.isRelationship());
  EXPECT_EQ(relationship.value.relationshipValue().sourceAttachmentIdentifier, Relationship::AttachmentIdentifier("at1"));
}

// ---- Relationship label ----

TEST(RelationshipLabel, RecordRoundTripAndForm) {
  RelationshipLabel label = sampleLabel();
  Record record = label.makeRecord();
  EXPECT_EQ(record.dictionaryValue().size(), 5u);
  EXPECT_EQ(record.get("relationshipId"), Record::string("r1"));
  EXPECT_EQ(record.get("geometry"), label.geometry.makeRecord());
  EXPECT_EQ(record.get("caption"), Record::string("uses"));
  EXPECT_EQ(record.get("adjustmentState"), Record::int_(1));
  expectSameRelationshipLabel(RelationshipLabel::fromRecord(record), label);

  RelationshipLabel empty("l2", "r1", label.geometry, RelationshipLabelCaption::empty(),
                          RelationshipLabelAdjustmentState::default_);
  RelationshipLabel emptyBack = RelationshipLabel::fromRecord(empty.makeRecord());
  EXPECT_TRUE(emptyBack.caption.isEmpty());
  EXPECT_EQ(emptyBack.adjustmentState, RelationshipLabelAdjustmentState::default_);
}

TEST(RelationshipLabel, DecodingRequiresEveryKeyAndAKnownState) {
  Record valid = sampleLabel().makeRecord();
  for (const char* key : {"id", "relationshipId", "geometry", "caption", "adjustmentState"}) {
    SCOPED_TRACE(key);
    EXPECT_EQ(decodingErrorReading<RelationshipLabel>(withEntry(valid, key, std::nullopt)),
              RecordDecodingError::keyNotFound(key));
  }
  for (std::int64_t state : {2, -1}) {
    std::optional<RecordDecodingError> error =
        decodingErrorReading<RelationshipLabel>(withEntry(valid, "adjustmentState", Record::int_(state)));
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->caseName(), "invalidRawValue");
  }
  EXPECT_EQ(RelationshipLabel::fromRecord(withEntry(valid, "adjustmentState", Record::int_(0))).adjustmentState,
            RelationshipLabelAdjustmentState::default_);
}

TEST(RelationshipLabel, SubstitutionReplacesIdentifierAndRelationship) {
  ObjectIdentifierSubstitutor substitutor([](const std::string& raw) { return raw + "'"; });
  RelationshipLabel label = sampleLabel();
  RelationshipLabel substituted = label.substitutingObjectIdentifiers(substitutor);
  EXPECT_EQ(substituted.identifier, RelationshipLabel::Identifier("l1'"));
  EXPECT_EQ(substituted.relationshipIdentifier, toolwerk::IdentifierOf<Relationship>("r1'"));
  EXPECT_EQ(substituted.geometry, label.geometry);
  EXPECT_EQ(substituted.caption, label.caption);
  EXPECT_EQ(substituted.adjustmentState, label.adjustmentState);
}

}  // namespace
}  // namespace plexa_model
