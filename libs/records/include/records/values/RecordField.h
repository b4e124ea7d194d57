#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "records/values/RecordKey.h"

namespace records {

class Record;

// How values of a type become records and back. Specialised for the standard values; any type
// with `static T fromRecord(const Record&)` and `Record makeRecord() const` gets it from those.
// fromRecord throws RecordDecodingError (or an error of the type's own).
template <class T>
struct RecordForm {};

template <class T>
concept HasRecordMembers = requires(const T& value, const Record& record) {
  { T::fromRecord(record) } -> std::same_as<T>;
  { value.makeRecord() } -> std::same_as<Record>;
};

template <class T>
concept RecordRepresentable = requires(const T& value, const Record& record) {
  { RecordForm<T>::makeRecord(value) } -> std::same_as<Record>;
  { RecordForm<T>::fromRecord(record) } -> std::same_as<T>;
};

// One entry of a record literal: a key and a value that is written with its record form, or
// left out when it is an absent optional. Holds the value by reference, so it lives only as long
// as the full expression that builds the record.
class RecordField {
 public:
  template <class T>
    requires RecordRepresentable<T>
  RecordField(RecordKey key, const T& value)
      : key_(std::move(key)), value_(&value), make_([](const void* v) {
          return RecordForm<T>::makeRecord(*static_cast<const T*>(v));
        }) {}

  template <class T>
    requires RecordRepresentable<T>
  RecordField(RecordKey key, const std::optional<T>& value)
      : key_(std::move(key)), value_(value ? &*value : nullptr), make_([](const void* v) {
          return RecordForm<T>::makeRecord(*static_cast<const T*>(v));
        }) {}

  // Integer literals and narrower signed integers are written as 64-bit integers.
  template <std::signed_integral T>
    requires(!RecordRepresentable<T>)
  RecordField(RecordKey key, T value) : key_(std::move(key)), integer_(value), value_(&integer_), make_(&makeInteger) {}

  // Text literals are written as strings.
  RecordField(RecordKey key, const char* value)
      : key_(std::move(key)), text_(value), value_(&text_), make_(&makeText) {}
  RecordField(RecordKey key, std::string_view value)
      : key_(std::move(key)), text_(value), value_(&text_), make_(&makeText) {}

  RecordField(const RecordField&) = delete;
  RecordField& operator=(const RecordField&) = delete;

  const RecordKey& key() const { return key_; }
  bool isPresent() const { return value_ != nullptr; }
  // The entry's record; only for a present entry.
  Record makeRecord() const;

 private:
  static Record makeInteger(const void* value);
  static Record makeText(const void* value);

  RecordKey key_;
  std::int64_t integer_ = 0;
  std::string_view text_;
  const void* value_;
  Record (*make_)(const void*);
};

}  // namespace records
