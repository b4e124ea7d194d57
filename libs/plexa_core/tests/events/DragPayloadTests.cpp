#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "plexa_core/events/DragPayload.h"
#include "records/decoding/RecordDecodingError.h"
#include "records/decoding/RecordEnumCase.h"
#include "records/decoding/RecordRepresentable.h"
#include "records/tree/RecordTree.h"
#include "records/values/Record.h"

namespace plexa_core {
namespace {

using ElementTypeIdentifier = toolwerk::IdentifierOf<plexa_model::ElementType>;

std::vector<std::uint8_t> dragPayloadTestBytes(const records::Record& record) {
  auto bytes = records::encodeRecord(record);
  if (!bytes) throw std::logic_error("test record could not be written");
  return *bytes;
}

TEST(DragPayloadRecordForm, IsTheCaseRecordWithTheIdentifiersRawStringAndReadsBack) {
  const DragPayload payload = DragPayload::insertElement(ElementTypeIdentifier("E1"));
  const records::Record record = records::RecordForm<DragPayload>::makeRecord(payload);

  const records::Record::Dictionary& entries = record.dictionaryValue();
  EXPECT_EQ(entries.size(), 2u);
  EXPECT_EQ(record.get(records::RecordKey("case")), records::Record::string("insertElement"));
  EXPECT_EQ(record.get(records::RecordKey("payload")), records::Record::string("E1"));
  EXPECT_EQ(records::RecordForm<DragPayload>::fromRecord(record), payload);
}

TEST(DragPayloadRecordForm, AnotherLabelIsNoPayloadAndARecordOfItIsRefused) {
  const records::RecordEnumCase moveTypes(records::RecordEnumCaseLabel("moveTypes"), std::string("E1"));
  EXPECT_EQ(DragPayload::fromEnumCase(moveTypes), std::nullopt);
  EXPECT_THROW(records::RecordForm<DragPayload>::fromRecord(moveTypes.makeRecord()), records::RecordDecodingError);
}

TEST(DragPayloadRecordForm, AnIntegerPayloadThrowsTheIdentifiersConversionError) {
  const records::RecordEnumCase integerPayload(records::RecordEnumCaseLabel("insertElement"), std::int64_t{7});
  EXPECT_THROW(DragPayload::fromEnumCase(integerPayload), records::RecordDecodingError);
}

TEST(DragPayloadPasteboardBytes, ReadBackEqualWithTheIdentifierUnchanged) {
  for (const std::string raw : {"E1", "", "3F2504E0-4F89-11D3-9A0C-0305E82C3301", "not an identifier \"at all\""}) {
    const DragPayload payload = DragPayload::insertElement(ElementTypeIdentifier(raw));
    const std::optional<std::vector<std::uint8_t>> bytes = payload.pasteboardBytes();
    ASSERT_TRUE(bytes.has_value()) << raw;
    const std::optional<DragPayload> read = DragPayload::fromPasteboardBytes(*bytes);
    ASSERT_TRUE(read.has_value()) << raw;
    EXPECT_EQ(read->elementTypeIdentifier().rawIdentifier(), raw);
  }
}

TEST(DragPayloadPasteboardBytes, WhatDoesNotReadAsAPayloadGivesNoneWithoutThrowing) {
  const std::vector<std::uint8_t> valid = *DragPayload::insertElement(ElementTypeIdentifier("E1")).pasteboardBytes();
  // A payload that would read but is larger than any payload of ours.
  const std::vector<std::uint8_t> oversized =
      *DragPayload::insertElement(ElementTypeIdentifier(std::string(65 * 1024, 'x'))).pasteboardBytes();
  ASSERT_GT(oversized.size(), DragPayload::maximumPasteboardByteCount);

  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
  };
  const std::vector<Case> cases = {
      {"empty", {}},
      {"truncated",
       std::vector<std::uint8_t>(valid.begin(), valid.begin() + static_cast<std::ptrdiff_t>(valid.size() / 2))},
      {"not a property list", {'h', 'e', 'l', 'l', 'o', ' ', 'd', 'r', 'a', 'g'}},
      {"65 KiB of zeros", std::vector<std::uint8_t>(65 * 1024, 0)},
      {"oversized payload", oversized},
      {"not a dictionary", dragPayloadTestBytes(records::Record::int_(3))},
      {"no payload key", dragPayloadTestBytes(records::Record::dictionary(
                             {{records::RecordKey("case"), records::Record::string("insertElement")}}))},
      {"no case key", dragPayloadTestBytes(records::Record::dictionary(
                          {{records::RecordKey("payload"), records::Record::string("E1")}}))},
      {"integer payload", dragPayloadTestBytes(records::Record::dictionary(
                              {{records::RecordKey("case"), records::Record::string("insertElement")},
                               {records::RecordKey("payload"), records::Record::int_(1)}}))},
      {"another label", dragPayloadTestBytes(records::Record::dictionary(
                            {{records::RecordKey("case"), records::Record::string("moveTypes")},
                             {records::RecordKey("payload"), records::Record::string("E1")}}))},
  };
  for (const Case& c : cases) {
    std::optional<DragPayload> read;
    EXPECT_NO_THROW(read = DragPayload::fromPasteboardBytes(c.bytes)) << c.name;
    EXPECT_EQ(read, std::nullopt) << c.name;
  }
}

TEST(DragPayloadPasteboardType, IsTheApplicationIdentifierFollowedByTheDragSuffix) {
  EXPECT_EQ(dragAddElementPasteboardType("org.example.plexa"), "org.example.plexa.pasteboard.dragAddElement");
}

}  // namespace
}  // namespace plexa_core
