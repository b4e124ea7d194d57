#include "records/decoding/RecordEnumCase.h"

#include "records/decoding/RecordRepresentable.h"

namespace records {

namespace {

const RecordKey& caseKey() {
  static const RecordKey key("case");
  return key;
}

const RecordKey& payloadKey() {
  static const RecordKey key("payload");
  return key;
}

}  // namespace

RecordEnumCaseLabel RecordEnumCaseLabel::fromRecord(const Record& record) {
  return RecordEnumCaseLabel(record.stringValue());
}

Record RecordEnumCaseLabel::makeRecord() const { return Record::string(string_); }

RecordEnumCase RecordEnumCase::fromRecord(const Record& record) {
  RecordEnumCase enumCase(record.decode<RecordEnumCaseLabel>(caseKey()));
  enumCase.payloadRecord_ = record.decode<Record>(payloadKey());
  return enumCase;
}

Record RecordEnumCase::makeRecord() const {
  Record::Dictionary entries;
  entries.emplace(caseKey(), label_.makeRecord());
  entries.emplace(payloadKey(), payloadRecord_);
  return Record::dictionary(std::move(entries));
}

std::string RecordEnumCase::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponentTypeIdentifierFor(*this)
      .addBodyComponent("label", label_)
      .addBodyComponent("payloadRecord", payloadRecord_)
      .build();
}

}  // namespace records
