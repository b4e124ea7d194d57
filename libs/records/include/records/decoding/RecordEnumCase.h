#pragma once

#include <concepts>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "records/decoding/RecordDecodingError.h"
#include "records/decoding/RecordEnumCaseLabel.h"
#include "records/values/Record.h"

namespace records {

// One case of an enumeration with payloads, as records store it:
// {"case": label, "payload": payload record (null when the case has none)}.
class RecordEnumCase {
 public:
  static constexpr std::string_view debugTypeName = "RecordEnumCase";

  explicit RecordEnumCase(RecordEnumCaseLabel label) : label_(std::move(label)) {}
  template <RecordRepresentable Payload>
  RecordEnumCase(RecordEnumCaseLabel label, const Payload& payload)
      : label_(std::move(label)), payloadRecord_(RecordForm<Payload>::makeRecord(payload)) {}

  const RecordEnumCaseLabel& label() const { return label_; }
  const Record& payloadRecord() const { return payloadRecord_; }

  // The payload read as a value; throws RecordDecodingError.
  template <RecordRepresentable Payload>
  Payload payload() const {
    return RecordForm<Payload>::fromRecord(payloadRecord_);
  }

  // What the function changed before it threw stays.
  void mutatePayload(const std::function<void(Record&)>& mutation) { mutation(payloadRecord_); }

  // Both "case" and "payload" are required.
  static RecordEnumCase fromRecord(const Record& record);
  Record makeRecord() const;

  bool operator==(const RecordEnumCase&) const = default;
  std::string debugDescription() const;

 private:
  RecordEnumCaseLabel label_;
  Record payloadRecord_;
};

// An enumeration with payloads:
//   static std::optional<T> fromEnumCase(const RecordEnumCase&);  // nullopt for an unknown
//                                                                 // label; throws when the
//                                                                 // payload is unreadable
//   RecordEnumCase makeEnumCase() const;
// Its record form is the case record; an unknown label reads as invalidEnumCaseLabel.
template <class T>
concept RecordEnumRepresentable = requires(const T& value, const RecordEnumCase& enumCase) {
  { T::fromEnumCase(enumCase) } -> std::same_as<std::optional<T>>;
  { value.makeEnumCase() } -> std::same_as<RecordEnumCase>;
};

template <class T>
  requires(RecordEnumRepresentable<T> && !HasRecordMembers<T>)
struct RecordForm<T> {
  static Record makeRecord(const T& value) { return value.makeEnumCase().makeRecord(); }
  static T fromRecord(const Record& record) {
    RecordEnumCase enumCase = RecordEnumCase::fromRecord(record);
    std::optional<T> value = T::fromEnumCase(enumCase);
    if (!value)
      throw RecordDecodingError::invalidEnumCaseLabel(
          RecordDecodingInvalidEnumCaseLabelDescriptor::forType<T>(enumCase.label()));
    return std::move(*value);
  }
};

}  // namespace records
