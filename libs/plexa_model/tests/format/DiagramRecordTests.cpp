#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "diagram/DiagramRecordTestSupport.h"
#include "format/FormatTestSupport.h"

namespace plexa_model {
namespace {

using records::Record;
using records::RecordDecodingError;

std::vector<std::string> identifiersInArray(const Record& diagramRecord, const char* key) {
  std::vector<std::string> result;
  for (const Record& object : diagramRecord.getArray(key)) result.push_back(object.get("id").stringValue());
  return result;
}

TEST(DiagramRecord, WritesSixArraysInCollectionOrder) {
  Record record = DiagramParts::sample().record();
  ASSERT_EQ(record.dictionaryValue().size(), 6u);
  EXPECT_EQ(identifiersInArray(record, "elementTypes"), (std::vector<std::string>{"et1", "et2"}));
  EXPECT_EQ(identifiersInArray(record, "relationshipTypes"), (std::vector<std::string>{"rt1"}));
  EXPECT_EQ(identifiersInArray(record, "elements"), (std::vector<std::string>{"c", "a", "b"}));
  EXPECT_EQ(identifiersInArray(record, "relationships"), (std::vector<std::string>{"r1", "r2"}));
  EXPECT_EQ(identifiersInArray(record, "attachments"), (std::vector<std::string>{"r1s", "r1t", "r2s", "r2t"}));
  EXPECT_EQ(identifiersInArray(record, "relationshipLabels"), (std::vector<std::string>{"l1"}));
}

TEST(DiagramRecord, AttachmentOrderDoesNotDependOnTheMapsHistory) {
  DiagramParts parts = DiagramParts::sample();
  parts.attachments.emplace_back("x1", "r2", "c", AttachmentKind::dynamic());
  DiagramMutableData forwards = parts.data(false);
  DiagramMutableData backwards = parts.data(true);
  // The two maps hold the same attachments inserted in opposite orders; whatever order either
  // iterates them in, the records agree.
  EXPECT_EQ(records::makeRecord(forwards), records::makeRecord(backwards));
}

TEST(DiagramRecord, ReadsBackFieldByFieldAndRebuildsTheFrames) {
  Diagram written = DiagramParts::sample().assembled();
  Diagram read = records::fromRecord<Diagram>(records::makeRecord(written));
  expectSameDiagrams(read, written);
  EXPECT_EQ(rawKeys(*read.data.elements), (std::vector<std::string>{"c", "a", "b"}));
  EXPECT_EQ(read.boundingRect(), GridRect(0, 0, 14, 12));
  EXPECT_EQ(read.loadRelationship("r1").geometry.route().data(), written.loadRelationship("r1").geometry.route().data());
}

TEST(DiagramRecord, EmptyDiagram) {
  Record record = records::makeRecord(Diagram(Palette({}, {})));
  for (const char* key : {"elementTypes", "relationshipTypes", "elements", "relationships", "attachments",
                          "relationshipLabels"})
    EXPECT_EQ(record.get(key), Record::array({})) << key;
  Diagram read = records::fromRecord<Diagram>(record);
  EXPECT_TRUE(read.data.elements->empty());
  EXPECT_TRUE(read.data.attachments->empty());
  EXPECT_EQ(read.boundingRect(), GridRect(0, 0, 0, 0));
}

TEST(DiagramRecord, LaterObjectWithARepeatedIdentifierWins) {
  Record record = DiagramParts::sample().record();
  record.mutateArray("elements", [](Record::Array& elements) {
    Record changed = elements[1];  // "a"
    changed.updateRecord(Record::string("Changed"), "caption");
    elements.push_back(changed);
  });
  record.mutateArray("attachments", [](Record::Array& attachments) {
    Record changed = attachments[1];  // "r1t", dynamic
    changed.updateRecord(records::makeRecord(AttachmentKind::fixed(ElementAnchor(GridRectEdge::top))), "kind");
    attachments.push_back(changed);
  });
  Diagram read = records::fromRecord<Diagram>(record);
  EXPECT_EQ(rawKeys(*read.data.elements), (std::vector<std::string>{"c", "a", "b"}));
  EXPECT_EQ(read.loadElement("a").caption.string, "Changed");
  EXPECT_EQ(read.data.attachments->size(), 4u);
  EXPECT_EQ(read.loadAttachment(toolwerk::IdentifierOf<Attachment>("r1t")).kind,
            AttachmentKind::fixed(ElementAnchor(GridRectEdge::top)));
}

TEST(DiagramRecord, CollectionKeys) {
  Record valid = DiagramParts::sample().record();
  std::optional<RecordDecodingError> missing =
      decodingErrorReading<Diagram>(withEntry(valid, "relationshipLabels", std::nullopt));
  ASSERT_TRUE(missing.has_value());
  EXPECT_EQ(*missing, RecordDecodingError::keyNotFound("relationshipLabels"));

  std::optional<RecordDecodingError> notArray =
      decodingErrorReading<Diagram>(withEntry(valid, "elements", Record::string("none")));
  ASSERT_TRUE(notArray.has_value());
  EXPECT_TRUE(notArray->is<RecordDecodingError::TypeMismatch>());

  Diagram read = records::fromRecord<Diagram>(withEntry(valid, "comments", Record::string("ignored")));
  expectSameDiagrams(read, DiagramParts::sample().assembled());
}

TEST(DiagramRecord, IdentifierRecordIsTheRawString) {
  Record record = records::makeRecord(toolwerk::IdentifierOf<Element>("E-1"));
  EXPECT_EQ(record, Record::string("E-1"));
  EXPECT_EQ(records::fromRecord<toolwerk::IdentifierOf<Relationship>>(record).rawIdentifier(), "E-1");
}

// Damaged documents: each case breaks one part of the sample, and reading must refuse it with a
// decoding error instead of leaving a diagram that later code would stop on.
TEST(DiagramRecord, RefusesInconsistentDiagrams) {
  using Damage = std::function<void(DiagramParts&)>;
  struct Case {
    std::string name;
    Damage damage;
    std::string message;
  };
  auto element = [](DiagramParts& parts, const char* id) -> Element& {
    for (Element& e : parts.elements)
      if (e.identifier.rawIdentifier() == id) return e;
    throw std::logic_error(id);
  };
  auto attachment = [](DiagramParts& parts, const char* id) -> Attachment& {
    for (Attachment& a : parts.attachments)
      if (a.identifier.rawIdentifier() == id) return a;
    throw std::logic_error(id);
  };
  auto routeOfR1 = [](DiagramParts& parts, RouteData data) {
    parts.relationships[0].geometry = RelationshipGeometry(Route(std::move(data)));
  };
  const RouteData r1 = DiagramParts::sample().relationships[0].geometry.route().data();
  const std::int64_t far = std::int64_t{1} << 40;

  const std::string elsewhere = "A route does not meet the element at its end: r1";
  const std::string outOfRange = "A coordinate or size lies outside the supported range in ";
  const std::vector<Case> cases = {
      {"dangling element type", [&](DiagramParts& p) { element(p, "a").typeIdentifier = "missing"; },
       "An element's type is missing: missing"},
      {"dangling relationship type", [](DiagramParts& p) { p.relationships[1].typeIdentifier = "missing"; },
       "A relationship's type is missing: missing"},
      {"relationship names a missing attachment",
       [](DiagramParts& p) { p.relationships[0].sourceAttachmentIdentifier = "missing"; },
       "A relationship names an attachment that is missing or belongs to another relationship: missing"},
      {"relationship names another relationship's attachment",
       [](DiagramParts& p) { p.relationships[0].sourceAttachmentIdentifier = "r2s"; },
       "A relationship names an attachment that is missing or belongs to another relationship: r2s"},
      {"relationship names one attachment at both ends",
       [](DiagramParts& p) { p.relationships[0].targetAttachmentIdentifier = p.relationships[0].sourceAttachmentIdentifier; },
       "A relationship names one attachment at both ends: r1"},
      {"attachment names a missing element", [&](DiagramParts& p) { attachment(p, "r1t").elementIdentifier = "missing"; },
       "An element lists an attachment that is missing or held by another element: r1t"},
      {"attachment not listed by its element", [&](DiagramParts& p) { element(p, "b").attachmentIdentifiers.clear(); },
       "An attachment is not listed by the element it names: r1t"},
      {"element lists a missing attachment",
       [&](DiagramParts& p) { element(p, "c").attachmentIdentifiers.insert("missing"); },
       "An element lists an attachment that is missing or held by another element: missing"},
      {"attachment its relationship does not hold",
       [](DiagramParts& p) { p.attachments.emplace_back("extra", "r1", "a", AttachmentKind::dynamic()); },
       "An attachment is not held by the relationship it names: extra"},
      {"attachment of a missing relationship",
       [](DiagramParts& p) { p.attachments.emplace_back("extra", "missing", "a", AttachmentKind::dynamic()); },
       "An attachment is not held by the relationship it names: extra"},
      {"relationship names a missing label", [](DiagramParts& p) { p.relationshipLabels.clear(); },
       "A relationship names a label that is missing or belongs to another relationship: l1"},
      {"label of a missing relationship",
       [](DiagramParts& p) {
         p.relationshipLabels.emplace_back("l2", "r9", RelationshipLabelGeometry(SubGridPoint(0, 0), GridSize(2, 1)),
                                           RelationshipLabelCaption("x"), RelationshipLabelAdjustmentState::default_);
       },
       "A label is not held by the relationship it names: l2"},
      {"label its relationship does not list",
       [](DiagramParts& p) { p.relationships[0].labelPositionsToIdentifiers.clear(); },
       "A label is not held by the relationship it names: l1"},
      {"route leaves its element elsewhere",
       [&](DiagramParts& p) {
         RouteData moved = r1;
         moved.sourceEndPoint.gridPoint = GridPoint(5, 1);
         routeOfR1(p, moved);
       },
       elsewhere},
      {"fixed end enters through another edge than its anchor's",
       [&](DiagramParts& p) { attachment(p, "r1s").kind = AttachmentKind::fixed(ElementAnchor(GridRectEdge::left)); },
       elsewhere},
      {"route far outside the grid",
       [&](DiagramParts& p) {
         RouteData detour = r1;
         detour.midPoints = {{GridPoint(far, 1), GridDirectionChange::rightDown},
                             {GridPoint(far, 3), GridDirectionChange::downLeft},
                             {GridPoint(12, 3), GridDirectionChange::leftDown}};
         routeOfR1(p, detour);
       },
       outOfRange + "r1"},
      {"element far outside the grid", [&](DiagramParts& p) { element(p, "c").geometry.frame = GridRect(far, 0, 4, 2); },
       outOfRange + "c"},
      {"element size far outside the grid",
       [&](DiagramParts& p) { element(p, "c").geometry.frame = GridRect(0, 10, far, 2); }, outOfRange + "c"},
      {"negative caption inset", [&](DiagramParts& p) { element(p, "c").geometry.captionInset = SubGridSize(-1, 1); },
       "A negative size was found in c"},
      {"label far outside the grid",
       [&](DiagramParts& p) {
         p.relationshipLabels[0].geometry = RelationshipLabelGeometry(SubGridPoint(far * 4, 2), GridSize(2, 1));
       },
       outOfRange + "l1"},
      {"label of negative size",
       [](DiagramParts& p) {
         p.relationshipLabels[0].geometry = RelationshipLabelGeometry(SubGridPoint(16, 2), GridSize(-2, 1));
       },
       "A negative size was found in l1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DiagramParts parts = DiagramParts::sample();
    c.damage(parts);
    std::optional<RecordDecodingError> error = decodingErrorReading<Diagram>(parts.record());
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(*error, RecordDecodingError::custom(c.message)) << error->debugDescription();
  }
}

// A large diagram is checked in runs on several threads: the first fault in the diagram's order
// is the one reported, wherever the others lie.
TEST(DiagramRecord, ALargeDiagramReportsItsFirstFault) {
  constexpr int added = 3000;
  struct Case {
    std::string name;
    std::vector<int> damaged;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"one fault early", {40}, "An element's type is missing: missing40"},
      {"one fault late", {2900}, "An element's type is missing: missing2900"},
      {"faults early and late", {2900, 1500, 40}, "An element's type is missing: missing40"},
      {"none", {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DiagramParts parts = DiagramParts::sample();
    for (int index = 0; index < added; ++index)
      parts.elements.emplace_back(toolwerk::IdentifierOf<Element>("x" + std::to_string(index)), "et1", Element::AttachmentIdentifierSet{},
                                  ElementGeometry(GridRect(20 + 6 * index, 0, 4, 2), SubGridSize(1, 1)),
                                  ElementCaption("Box"));
    for (int index : c.damaged) parts.elements[3 + index].typeIdentifier = toolwerk::IdentifierOf<ElementType>("missing" + std::to_string(index));
    std::optional<RecordDecodingError> error = decodingErrorReading<Diagram>(parts.record());
    if (c.message.empty()) {
      EXPECT_FALSE(error.has_value()) << error->debugDescription();
      continue;
    }
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(*error, RecordDecodingError::custom(c.message)) << error->debugDescription();
  }
}

// A large diagram's objects are decoded in runs on several threads: the first object that
// cannot be decoded, in the list's order, is the failure reported, and the objects keep the
// list's order.
TEST(DiagramRecord, ALargeDiagramReportsItsFirstUndecodableObjectAndKeepsItsOrder) {
  constexpr int added = 3000;
  DiagramParts parts = DiagramParts::sample();
  for (int index = 0; index < added; ++index)
    parts.elements.emplace_back(toolwerk::IdentifierOf<Element>("x" + std::to_string(index)), "et1",
                                Element::AttachmentIdentifierSet{},
                                ElementGeometry(GridRect(20 + 6 * index, 0, 4, 2), SubGridSize(1, 1)),
                                ElementCaption("Box"));
  const Record whole = parts.record();
  // Each damaged object's identifier becomes a record of the kind given.
  struct Case {
    std::string name;
    std::vector<std::pair<int, Record>> damaged;
    std::optional<RecordDecodingError> error;
  };
  const std::vector<Case> cases = {
      {"one late", {{2900, Record::double_(1)}}, RecordDecodingError::typeMismatch(records::RecordType::string, records::RecordType::double_)},
      {"late and early", {{2900, Record::double_(1)}, {40, Record::int_(1)}},
       RecordDecodingError::typeMismatch(records::RecordType::string, records::RecordType::int_)},
      {"none", {}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Record record = whole;
    record.mutateArray("elements", [&](Record::Array& elements) {
      for (const auto& [index, id] : c.damaged)
        elements[3 + index].mutateRecord(records::RecordPath{"id"}, [&](Record& value) { value = id; });
    });
    std::optional<RecordDecodingError> error = decodingErrorReading<Diagram>(record);
    EXPECT_EQ(error, c.error) << (error ? error->debugDescription() : "decoded");
    if (c.error) continue;
    const Diagram diagram = records::fromRecord<Diagram>(record);
    std::vector<Diagram::ElementIdentifier> order;
    for (const Diagram::ElementIdentifier& identifier : diagram.allElementIdentifiers()) order.push_back(identifier);
    std::vector<Diagram::ElementIdentifier> expected;
    for (const Element& element : parts.elements) expected.push_back(element.identifier);
    EXPECT_TRUE(order == expected);
  }
}

TEST(DiagramRecord, RefusesRoutesThatAreNotOrthogonal) {
  Record record = DiagramParts::sample().record();
  // Move r2's target so the straight route becomes diagonal.
  record.mutateArray("relationships", [](Record::Array& relationships) {
    relationships[1].mutateRecord(records::RecordPath{"geometry", "route", "targetEndPoint", "point"},
                                  [](Record& point) { point = records::makeRecord(GridPoint(3, 2)); });
  });
  std::optional<RecordDecodingError> error = decodingErrorReading<Diagram>(record);
  ASSERT_TRUE(error.has_value());
  EXPECT_TRUE(error->is<RecordDecodingError::Custom>()) << error->debugDescription();
}

}  // namespace
}  // namespace plexa_model
