#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "DocumentStoreTestSupport.h"
#include "plexa_core/store/ClipboardSubDiagramPayload.h"
#include "plexa_model/format/DiagramRecord.h"
#include "plexa_model/operations/ObjectsInsertion.h"
#include "plexa_model/types/Palette.h"
#include "records/decoding/RecordRepresentable.h"
#include "records/tree/RecordTree.h"

namespace plexa_core {
namespace {

using namespace store_test_support;

plexa_model::Diagram clipboardTestDiagram() {
  plexa_model::Diagram diagram(plexa_model::Palette::universal());
  plexa_model::insertObjects(diagram, storeTestInsertion());
  return diagram;
}

ClipboardSubDiagramPayload clipboardTestPayload() {
  return ClipboardSubDiagramPayload("payload-1", "document-1", clipboardTestDiagram(), plexa_model::Theme::default_());
}

std::vector<std::uint8_t> clipboardTestBytes(const records::Record& record) { return *records::encodeRecord(record); }

// The payload's record with one entry replaced (or removed, for none).
records::Record clipboardTestRecordWith(const std::string& key, std::optional<records::Record> value) {
  records::Record record = clipboardTestPayload().makeRecord();
  if (value) {
    record.updateRecord(std::move(*value), records::RecordKey(key));
  } else {
    record.removeRecord(records::RecordKey(key));
  }
  return record;
}

TEST(ClipboardSubDiagramPayloadTest, APayloadRoundTripsThroughItsBytes) {
  const ClipboardSubDiagramPayload payload = clipboardTestPayload();
  const std::optional<ClipboardSubDiagramPayload> read = ClipboardSubDiagramPayload::fromBytes(payload.clipboardBytes());
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->payloadIdentifier(), "payload-1");
  EXPECT_EQ(read->sourceDocumentIdentifier(), "document-1");
  EXPECT_EQ(read->theme().identifier(), payload.theme().identifier());
  EXPECT_EQ(records::RecordForm<plexa_model::Diagram>::makeRecord(read->subDiagram()),
            records::RecordForm<plexa_model::Diagram>::makeRecord(payload.subDiagram()));
  // The record has exactly the four short keys.
  std::vector<std::string> keys;
  const records::Record record = payload.makeRecord();
  for (const auto& [key, value] : record.dictionaryValue()) keys.push_back(key.string());
  std::sort(keys.begin(), keys.end());
  EXPECT_EQ(keys, (std::vector<std::string>{"payloadId", "sourceDocumentId", "subDiagram", "theme"}));
}

TEST(ClipboardSubDiagramPayloadTest, AnExtraKeyIsIgnored) {
  EXPECT_TRUE(ClipboardSubDiagramPayload::fromBytes(
                  clipboardTestBytes(clipboardTestRecordWith("comment", records::Record::string("hello"))))
                  .has_value());
}

TEST(ClipboardSubDiagramPayloadTest, BytesThatDoNotReadAsAPayloadGiveNone) {
  std::mt19937 generator(62);
  std::vector<std::uint8_t> randomBytes(512);
  for (std::uint8_t& byte : randomBytes) byte = static_cast<std::uint8_t>(generator());

  plexa_model::Diagram brokenReference = clipboardTestDiagram();
  brokenReference.data.elements.mutate().erase(storeTestElement("e2"));

  std::string xmlOfAnotherShape =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>name</key>"
      "<string>not a payload</string></dict></plist>\n";

  std::vector<std::uint8_t> deep;
  {
    records::Record nested = records::Record::string("leaf");
    for (int level = 0; level < 600; ++level) nested = records::Record::dictionary({{"x", nested}});
    records::Record record = clipboardTestRecordWith("payloadId", nested);
    auto bytes = records::encodeRecord(record);
    if (bytes) deep = *bytes;
  }

  const std::vector<std::pair<std::string, std::vector<std::uint8_t>>> cases = {
      {"empty", {}},
      {"random bytes", randomBytes},
      {"an XML property list of another shape", std::vector<std::uint8_t>(xmlOfAnotherShape.begin(), xmlOfAnotherShape.end())},
      {"no theme", clipboardTestBytes(clipboardTestRecordWith("theme", std::nullopt))},
      {"field names as keys",
       clipboardTestBytes(records::Record::dictionary({
           {"payloadIdentifier", records::Record::string("p")},
           {"sourceDocumentIdentifier", records::Record::string("d")},
           {"subDiagram", records::RecordForm<plexa_model::Diagram>::makeRecord(clipboardTestDiagram())},
           {"theme", records::RecordForm<plexa_model::Theme>::makeRecord(plexa_model::Theme::default_())},
       }))},
      {"an identifier of the wrong form", clipboardTestBytes(clipboardTestRecordWith("payloadId", records::Record::int_(7)))},
      {"a relationship naming a missing element",
       clipboardTestBytes(clipboardTestRecordWith(
           "subDiagram", records::RecordForm<plexa_model::DiagramMutableData>::makeRecord(brokenReference.data)))},
      {"a theme that does not read",
       clipboardTestBytes(clipboardTestRecordWith("theme", records::Record::string("no theme")))},
      {"nested too deep", deep},
  };
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(ClipboardSubDiagramPayload::fromBytes(bytes).has_value());
  }
}

TEST(ClipboardSubDiagramPayloadTest, AnElementPastTheCoordinateLimitReadsAsNone) {
  const std::vector<std::pair<std::int64_t, bool>> cases = {{std::int64_t{1} << 20, true}, {std::int64_t{1} << 32, false}};
  for (const auto& [x, reads] : cases) {
    SCOPED_TRACE(x);
    plexa_model::ObjectsInsertionSpecification insertion = storeTestInsertion();
    insertion.relationshipSpecifications.clear();
    insertion.relationshipLabelSpecifications.clear();
    insertion.elementSpecifications.erase(insertion.elementSpecifications.begin() + 1, insertion.elementSpecifications.end());
    insertion.elementSpecifications[0].geometry.frame = plexa_model::GridRect(x, 0, 6, 4);
    plexa_model::Diagram diagram(plexa_model::Palette::universal());
    plexa_model::insertObjects(diagram, insertion);
    const ClipboardSubDiagramPayload payload("payload-2", "document-1", diagram, plexa_model::Theme::default_());
    EXPECT_EQ(ClipboardSubDiagramPayload::fromBytes(payload.clipboardBytes()).has_value(), reads);
  }
}

}  // namespace
}  // namespace plexa_core
