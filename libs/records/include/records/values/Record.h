#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "records/values/RecordField.h"
#include "records/values/RecordKey.h"
#include "records/values/RecordPath.h"
#include "records/values/RecordType.h"
#include "records/values/SortedKeyMap.h"

namespace records {

class RecordEnumCase;
struct RecordKeyValuePair;
class PropertyListValue;

// A small self-describing tree of typed values: the one serialization vocabulary of the system.
// A value type; arrays and dictionaries share their storage between copies until one changes.
class Record {
 public:
  static constexpr std::string_view debugTypeName = "Record";

  using Array = std::vector<Record>;
  using Dictionary = SortedKeyMap<Record>;

  // The null record.
  Record() noexcept = default;
  // The record literal: a dictionary record of the present fields.
  //   return {{"origin", origin}, {"size", size}, {"caption", optionalCaption}};
  Record(std::initializer_list<RecordField> fields);

  Record(const Record&) = default;
  Record& operator=(const Record&) = default;
  // A moved-from record is null, never a record with missing storage.
  Record(Record&& other) noexcept : storage_(std::exchange(other.storage_, std::monostate{})) {}
  Record& operator=(Record&& other) noexcept {
    if (this != &other) storage_ = std::exchange(other.storage_, std::monostate{});
    return *this;
  }

  static const Record& null();
  static Record bool_(bool value) { return Record(Storage(std::in_place_index<1>, value)); }
  static Record int_(std::int64_t value) { return Record(Storage(std::in_place_index<2>, value)); }
  static Record double_(double value) { return Record(Storage(std::in_place_index<3>, value)); }
  static Record string(std::string value) { return Record(Storage(std::in_place_index<4>, std::move(value))); }
  static Record array(Array elements);
  static Record dictionary(Dictionary entries);

  RecordType type() const { return static_cast<RecordType>(storage_.index()); }
  bool isNull() const { return storage_.index() == 0; }

  // The value of a record of that kind; a record of another kind throws
  // RecordDecodingError::typeMismatch. No kind is converted into another.
  bool boolValue() const;
  std::int64_t intValue() const;
  double doubleValue() const;
  const std::string& stringValue() const;
  const Array& arrayValue() const;
  const Dictionary& dictionaryValue() const;

  // ---- Reading by key or path; throw RecordAccessError ----------------------------------

  const Record& get(const RecordKey& key) const;
  const Record& get(const RecordPath& path) const;
  // nullptr when a key is absent. Points into this record: valid until it changes.
  const Record* getIfPresent(const RecordKey& key) const;
  const Record* getIfPresent(const RecordPath& path) const;
  const Array& getArray(const RecordKey& key) const;
  const Array& getArray(const RecordPath& path) const;
  // A collection stored as parallel "keys" and "values" arrays, as pairs in stored order.
  std::vector<RecordKeyValuePair> getDictionary(const RecordKey& key) const;
  std::vector<RecordKeyValuePair> getDictionary(const RecordPath& path) const;
  RecordEnumCase getEnumCase(const RecordKey& key) const;
  RecordEnumCase getEnumCase(const RecordPath& path) const;

  // ---- Decoding a field; throw RecordDecodingError ---------------------------------------

  template <class T>
  T decode(const RecordKey& key) const;
  // Absent when the key is absent; a present null record is decoded like any other.
  template <class T>
  std::optional<T> decodeIfPresent(const RecordKey& key) const;

  // ---- Changing; throw RecordAccessError (or what the function throws) -------------------

  // Returns the previous entry, if any.
  std::optional<Record> updateRecord(Record record, const RecordKey& key);
  std::optional<Record> removeRecord(const RecordKey& key);

  // With a non-empty path a failure leaves this record unchanged: the function works on a
  // copy of the target that is stored back only after success. Missing dictionaries on the
  // way are never created.
  using RecordMutation = std::function<void(Record&)>;
  using ArrayMutation = std::function<void(Array&)>;
  using DictionaryMutation = std::function<void(std::vector<RecordKeyValuePair>&)>;
  using EnumCaseMutation = std::function<void(RecordEnumCase&)>;

  void mutateRecord(const RecordKey& key, const RecordMutation& mutation);
  void mutateRecord(const RecordPath& path, const RecordMutation& mutation);
  // Does nothing when a key of the path is absent.
  void mutateRecordIfPresent(const RecordKey& key, const RecordMutation& mutation);
  void mutateRecordIfPresent(const RecordPath& path, const RecordMutation& mutation);
  void mutateArray(const RecordKey& key, const ArrayMutation& mutation);
  void mutateArray(const RecordPath& path, const ArrayMutation& mutation);
  // Rewrites the target as exactly {"keys": [...], "values": [...]}. Its reading errors are
  // the plain RecordDecodingError.
  void mutateDictionary(const RecordKey& key, const DictionaryMutation& mutation);
  void mutateDictionary(const RecordPath& path, const DictionaryMutation& mutation);
  void mutateEnumCase(const RecordKey& key, const EnumCaseMutation& mutation);
  void mutateEnumCase(const RecordPath& path, const EnumCaseMutation& mutation);

  // ---- Record form of a record: itself -----------------------------------------------------

  static Record fromRecord(const Record& record) { return record; }
  Record makeRecord() const { return *this; }

  // ---- Property-list values (the preferences store keeps records as these) --------------

  // Throws RecordPropertyListInitError.
  static Record fromPropertyList(const PropertyListValue& value);
  // Absent for the null record.
  std::optional<PropertyListValue> propertyList() const;

  // Same kind and equal values; doubles compare as IEEE numbers (NaN is unequal to itself),
  // text byte for byte.
  bool operator==(const Record& other) const;

  std::string debugDescription() const;

 private:
  using Storage = std::variant<std::monostate, bool, std::int64_t, double, std::string, std::shared_ptr<Array>,
                               std::shared_ptr<Dictionary>>;
  explicit Record(Storage storage) : storage_(std::move(storage)) {}

  const Dictionary& containerDictionary() const;
  Dictionary& mutableContainerDictionary();
  const Record& get(std::span<const RecordKey> path) const;
  const Record* getIfPresent(std::span<const RecordKey> path) const;
  const Record& decodingTarget(const RecordKey& key) const;
  const Record* decodingTargetIfPresent(const RecordKey& key) const;
  void mutateRecord(std::span<const RecordKey> path, bool ifPresent, const RecordMutation& mutation);

  Storage storage_;
};

// One entry of a "keys"/"values" collection.
struct RecordKeyValuePair {
  Record key;
  Record value;
  bool operator==(const RecordKeyValuePair&) const = default;
};

}  // namespace records

// The record forms of the standard values, which decode<T> needs.
#include "records/decoding/RecordRepresentable.h"
