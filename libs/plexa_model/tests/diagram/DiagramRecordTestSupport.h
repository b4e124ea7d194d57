#pragma once

#include <optional>
#include <utility>

#include "records/decoding/RecordDecodingError.h"
#include "records/values/Record.h"

namespace plexa_model {

// The decoding error that reading a value of type T from the record throws; none on success.
template <class T>
std::optional<records::RecordDecodingError> decodingErrorReading(const records::Record& record) {
  try {
    (void)records::fromRecord<T>(record);
  } catch (const records::RecordDecodingError& error) {
    return error;
  }
  return std::nullopt;
}

// A copy of a dictionary record with one key replaced or, given a null optional, removed.
inline records::Record withEntry(records::Record record, const records::RecordKey& key,
                                 std::optional<records::Record> value) {
  if (value)
    record.updateRecord(std::move(*value), key);
  else
    record.removeRecord(key);
  return record;
}

}  // namespace plexa_model
