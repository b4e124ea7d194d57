#include <gtest/gtest.h>

#include <string>
#include <unordered_set>
#include <vector>

#include "DiagramRecordTestSupport.h"
#include "diagram/DiagramTestBuilder.h"
#include "plexa_model/diagram/Attachment.h"

namespace plexa_model {
namespace {

using records::Record;
using records::RecordDecodingError;

static_assert(toolwerk::Identifiable<Attachment>);
static_assert(ObjectIdentifiersSubstitutable<Attachment>);
static_assert(records::RecordRepresentable<Attachment>);
static_assert(records::RecordRepresentable<AttachmentKind>);

using diagramtest::fixedAt;

Record enumCaseRecord(const char* label, Record payload) {
  return {{"case", label}, {"payload", payload}};
}

TEST(AttachmentKind, CasesAndEquality) {
  EXPECT_TRUE(fixedAt(GridRectEdge::top).isFixed());
  EXPECT_FALSE(fixedAt(GridRectEdge::top).isDynamic());
  EXPECT_TRUE(AttachmentKind::dynamic().isDynamic());
  EXPECT_FALSE(AttachmentKind::dynamic().isFixed());
  EXPECT_EQ(fixedAt(GridRectEdge::top), fixedAt(GridRectEdge::top));
  EXPECT_NE(fixedAt(GridRectEdge::top), fixedAt(GridRectEdge::bottom));
  EXPECT_NE(fixedAt(GridRectEdge::left), AttachmentKind::dynamic());
  EXPECT_EQ(AttachmentKind::dynamic(), AttachmentKind::dynamic());
  EXPECT_EQ(fixedAt(GridRectEdge::right).anchor(), ElementAnchor(GridRectEdge::right));
  EXPECT_EQ(AttachmentKind::dynamic().anchor(), std::nullopt);
}

TEST(AttachmentKind, RecordForms) {
  EXPECT_EQ(records::makeRecord(fixedAt(GridRectEdge::left)), enumCaseRecord("f", Record{{"edge", 3}}));
  EXPECT_EQ(records::makeRecord(AttachmentKind::dynamic()), enumCaseRecord("d", Record()));
  for (AttachmentKind kind : {fixedAt(GridRectEdge::top), fixedAt(GridRectEdge::right), fixedAt(GridRectEdge::bottom),
                              fixedAt(GridRectEdge::left), AttachmentKind::dynamic()}) {
    EXPECT_EQ(records::fromRecord<AttachmentKind>(records::makeRecord(kind)), kind) << kind.debugDescription();
  }
}

TEST(AttachmentKind, DynamicIgnoresItsPayload) {
  for (Record payload : {Record(), Record::int_(7), Record{{"edge", 99}}, Record::string("x")})
    EXPECT_EQ(records::fromRecord<AttachmentKind>(enumCaseRecord("d", payload)), AttachmentKind::dynamic());
}

TEST(AttachmentKind, MalformedRecordsDoNotDecode) {
  struct Case {
    std::string name;
    Record record;
    bool (*isExpected)(const RecordDecodingError&);
  };
  auto isKeyNotFound = +[](const RecordDecodingError& e) { return e.is<RecordDecodingError::KeyNotFound>(); };
  auto isInvalidRawValue = +[](const RecordDecodingError& e) { return e.is<RecordDecodingError::InvalidRawValue>(); };
  auto isInvalidLabel = +[](const RecordDecodingError& e) { return e.is<RecordDecodingError::InvalidEnumCaseLabel>(); };
  auto isTypeMismatch = +[](const RecordDecodingError& e) { return e.is<RecordDecodingError::TypeMismatch>(); };
  const std::vector<Case> cases = {
      {"fixed without edge", enumCaseRecord("f", Record{{"other", 1}}), isKeyNotFound},
      {"fixed with edge 4", enumCaseRecord("f", Record{{"edge", 4}}), isInvalidRawValue},
      {"fixed with edge -1", enumCaseRecord("f", Record{{"edge", -1}}), isInvalidRawValue},
      {"fixed with null payload", enumCaseRecord("f", Record()), isTypeMismatch},
      {"upper-case F", enumCaseRecord("F", Record{{"edge", 1}}), isInvalidLabel},
      {"upper-case D", enumCaseRecord("D", Record()), isInvalidLabel},
      {"long label", enumCaseRecord("fixed", Record{{"edge", 1}}), isInvalidLabel},
      {"no payload key", Record{{"case", "d"}}, isKeyNotFound},
      {"not a dictionary", Record::int_(0), isTypeMismatch},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<RecordDecodingError> error = decodingErrorReading<AttachmentKind>(c.record);
    ASSERT_TRUE(error.has_value());
    EXPECT_TRUE(c.isExpected(*error)) << error->debugDescription();
  }
}

TEST(Attachment, RecordRoundTripAndForm) {
  Attachment attachment("a1", "r1", "e1", fixedAt(GridRectEdge::bottom));
  Record record = attachment.makeRecord();
  EXPECT_EQ(record, (Record{{"id", "a1"},
                            {"relationshipId", "r1"},
                            {"elementId", "e1"},
                            {"kind", enumCaseRecord("f", Record{{"edge", 2}})}}));
  Attachment read = Attachment::fromRecord(record);
  EXPECT_EQ(read.identifier, attachment.identifier);
  EXPECT_EQ(read.relationshipIdentifier, attachment.relationshipIdentifier);
  EXPECT_EQ(read.elementIdentifier, attachment.elementIdentifier);
  EXPECT_EQ(read.kind, attachment.kind);

  Attachment dynamic = Attachment::fromRecord(Attachment("a2", "r2", "e2", AttachmentKind::dynamic()).makeRecord());
  EXPECT_TRUE(dynamic.kind.isDynamic());
}

TEST(Attachment, MissingOrMalformedKeysFailInReadingOrder) {
  Record valid = Attachment("a1", "r1", "e1", AttachmentKind::dynamic()).makeRecord();
  EXPECT_FALSE(decodingErrorReading<Attachment>(withEntry(valid, "extra", Record::int_(1))).has_value());
  for (const char* key : {"id", "relationshipId", "elementId", "kind"}) {
    SCOPED_TRACE(key);
    EXPECT_EQ(decodingErrorReading<Attachment>(withEntry(valid, key, std::nullopt)), RecordDecodingError::keyNotFound(key));
  }
  // With two keys gone, the first read in order is the one reported.
  Record twoMissing = withEntry(withEntry(valid, "kind", std::nullopt), "relationshipId", std::nullopt);
  EXPECT_EQ(decodingErrorReading<Attachment>(twoMissing), RecordDecodingError::keyNotFound("relationshipId"));
  EXPECT_EQ(decodingErrorReading<Attachment>(withEntry(valid, "elementId", Record::int_(3))),
            RecordDecodingError::typeMismatch(records::RecordType::string, records::RecordType::int_));
}

TEST(Attachment, SubstitutionReplacesEveryIdentifierThroughOneMemo) {
  int calls = 0;
  ObjectIdentifierSubstitutor substitutor([&](const std::string& raw) { return raw + "'" + std::to_string(++calls); });
  Attachment attachment("a", "r", "e", fixedAt(GridRectEdge::top));
  Attachment copy = attachment.substitutingObjectIdentifiers(substitutor);
  EXPECT_EQ(copy.identifier, Attachment::Identifier("a'1"));
  EXPECT_EQ(copy.relationshipIdentifier, toolwerk::IdentifierOf<Relationship>("r'2"));
  EXPECT_EQ(copy.elementIdentifier, toolwerk::IdentifierOf<Element>("e'3"));
  EXPECT_EQ(copy.kind, attachment.kind);
  EXPECT_EQ(attachment.identifier, Attachment::Identifier("a"));
  // The same raw identifier gets the same answer again, whichever kind asks.
  Attachment again = Attachment("e", "a", "r", AttachmentKind::dynamic()).substitutingObjectIdentifiers(substitutor);
  EXPECT_EQ(again.identifier.rawIdentifier(), "e'3");
  EXPECT_EQ(again.relationshipIdentifier.rawIdentifier(), "a'1");
  EXPECT_EQ(again.elementIdentifier.rawIdentifier(), "r'2");
  EXPECT_EQ(calls, 3);
}

TEST(ElementAnchor, RecordAndHash) {
  EXPECT_EQ(ElementAnchor(GridRectEdge::left).makeRecord(), (Record{{"edge", 3}}));
  EXPECT_EQ(ElementAnchor::fromRecord(Record{{"edge", 0}}), ElementAnchor(GridRectEdge::top));
  EXPECT_TRUE(decodingErrorReading<ElementAnchor>(Record{{"edge", 4}}).has_value());
  EXPECT_TRUE((decodingErrorReading<ElementAnchor>(Record::dictionary({})) == RecordDecodingError::keyNotFound("edge")));
  std::unordered_set<ElementAnchor> anchors = {ElementAnchor(GridRectEdge::top), ElementAnchor(GridRectEdge::top),
                                               ElementAnchor(GridRectEdge::left)};
  EXPECT_EQ(anchors.size(), 2u);
}

}  // namespace
}  // namespace plexa_model
