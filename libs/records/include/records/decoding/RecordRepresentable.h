#pragma once

// Record forms of the standard values. Reading is strict: a value is read only from the kind
// of record it writes, and nothing has a default.
//
// A model type takes part with two members:
//   static GridPoint fromRecord(const records::Record& record) {
//     return {record.decode<std::int64_t>("x"), record.decode<std::int64_t>("y")};
//   }
//   records::Record makeRecord() const { return {{"x", x}, {"y", y}}; }
// An enumeration without payloads, stored by its raw values 0, 1, ... in declaration order,
// takes part with one function beside it (found by argument-dependent lookup):
//   constexpr std::int64_t recordEnumCaseCount(GridDirection) { return 4; }
// An enumeration with payloads implements RecordEnumRepresentable (RecordEnumCase.h).

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "records/decoding/RecordAccessError.h"
#include "records/decoding/RecordDecodingError.h"
#include "records/values/Record.h"
#include "records/decoding/RecordEnumCase.h"

namespace records {

template <class T>
  requires HasRecordMembers<T>
struct RecordForm<T> {
  static Record makeRecord(const T& value) { return value.makeRecord(); }
  static T fromRecord(const Record& record) { return T::fromRecord(record); }
};

template <>
struct RecordForm<bool> {
  static Record makeRecord(const bool& value) { return Record::bool_(value); }
  static bool fromRecord(const Record& record) { return record.boolValue(); }
};

template <>
struct RecordForm<std::int64_t> {
  static Record makeRecord(const std::int64_t& value) { return Record::int_(value); }
  static std::int64_t fromRecord(const Record& record) { return record.intValue(); }
};

template <>
struct RecordForm<double> {
  static Record makeRecord(const double& value) { return Record::double_(value); }
  static double fromRecord(const Record& record) { return record.doubleValue(); }
};

template <>
struct RecordForm<std::string> {
  static Record makeRecord(const std::string& value) { return Record::string(value); }
  static std::string fromRecord(const Record& record) { return record.stringValue(); }
};

// ---- Enumerations stored by raw value -------------------------------------------------------

template <class E>
concept RecordRawValueEnum = std::is_enum_v<E> && requires(E value) {
  { recordEnumCaseCount(value) } -> std::convertible_to<std::int64_t>;
};

template <class E>
  requires RecordRawValueEnum<E>
struct RecordForm<E> {
  static Record makeRecord(const E& value) { return Record::int_(static_cast<std::int64_t>(value)); }
  static E fromRecord(const Record& record) {
    std::int64_t raw = record.intValue();
    if (raw < 0 || raw >= static_cast<std::int64_t>(recordEnumCaseCount(E{})))
      throw RecordDecodingError::invalidRawValue(RecordDecodingInvalidRawValueDescriptor::forType<E>(raw));
    return static_cast<E>(raw);
  }
};

// ---- Lists, sets and dictionaries -------------------------------------------------------------

template <RecordRepresentable T>
struct RecordForm<std::vector<T>> {
  static Record makeRecord(const std::vector<T>& values) {
    Record::Array elements;
    elements.reserve(values.size());
    for (const T& value : values) elements.push_back(RecordForm<T>::makeRecord(value));
    return Record::array(std::move(elements));
  }
  static std::vector<T> fromRecord(const Record& record) {
    const Record::Array& elements = record.arrayValue();
    std::vector<T> values;
    values.reserve(elements.size());
    for (const Record& element : elements) values.push_back(RecordForm<T>::fromRecord(element));
    return values;
  }
};

namespace detail {
template <class Set>
struct SetRecordForm {
  using Element = typename Set::value_type;
  static Record makeRecord(const Set& values) {
    Record::Array elements;
    elements.reserve(values.size());
    for (const Element& value : values) elements.push_back(RecordForm<Element>::makeRecord(value));
    return Record::array(std::move(elements));
  }
  // Equal elements collapse.
  static Set fromRecord(const Record& record) {
    Set values;
    for (const Record& element : record.arrayValue()) values.insert(RecordForm<Element>::fromRecord(element));
    return values;
  }
};
}  // namespace detail

template <RecordRepresentable T>
struct RecordForm<std::set<T>> : detail::SetRecordForm<std::set<T>> {};
// A hashed set iterates in an order that depends on its history; where the elements are
// ordered, they are written sorted so that equal sets always give the same bytes.
template <RecordRepresentable T>
struct RecordForm<std::unordered_set<T>> : detail::SetRecordForm<std::unordered_set<T>> {
  static Record makeRecord(const std::unordered_set<T>& values) {
    if constexpr (std::totally_ordered<T>) {
      std::vector<const T*> sorted;
      sorted.reserve(values.size());
      for (const T& value : values) sorted.push_back(&value);
      std::sort(sorted.begin(), sorted.end(), [](const T* a, const T* b) { return *a < *b; });
      Record::Array elements;
      elements.reserve(sorted.size());
      for (const T* value : sorted) elements.push_back(RecordForm<T>::makeRecord(*value));
      return Record::array(std::move(elements));
    } else {
      return detail::SetRecordForm<std::unordered_set<T>>::makeRecord(values);
    }
  }
};

// A dictionary keyed by record keys is a dictionary record.
template <RecordRepresentable T>
struct RecordForm<std::unordered_map<RecordKey, T>> {
  static Record makeRecord(const std::unordered_map<RecordKey, T>& values) {
    Record::Dictionary::Entries entries;
    entries.reserve(values.size());
    for (const auto& [key, value] : values) entries.emplace_back(key, RecordForm<T>::makeRecord(value));
    return Record::dictionary(Record::Dictionary(std::move(entries)));
  }
  static std::unordered_map<RecordKey, T> fromRecord(const Record& record) {
    const Record::Dictionary& entries = record.dictionaryValue();
    std::unordered_map<RecordKey, T> values;
    values.reserve(entries.size());
    for (const auto& [key, value] : entries) values.emplace(key, RecordForm<T>::fromRecord(value));
    return values;
  }
};

// ---- Key/value collections: {"keys": [...], "values": [...]} --------------------------------

namespace detail {
// The pairs of a key/value collection, up to the shorter of the two arrays; throws
// RecordDecodingError.
std::vector<RecordKeyValuePair> readKeyValuePairs(const Record& record);
Record makeKeyValueCollection(Record::Array keys, Record::Array values);
}  // namespace detail

// Writes the pairs in the order of `keyPrecedes` on the keys, so the record does not depend on
// the map's iteration order.
template <class Map, class KeyPrecedes>
Record makeKeyValueCollectionRecord(const Map& map, KeyPrecedes keyPrecedes) {
  using Key = typename Map::key_type;
  using Value = typename Map::mapped_type;
  std::vector<const typename Map::value_type*> entries;
  entries.reserve(map.size());
  for (const auto& entry : map) entries.push_back(&entry);
  std::sort(entries.begin(), entries.end(),
            [&](const auto* lhs, const auto* rhs) { return keyPrecedes(lhs->first, rhs->first); });
  Record::Array keys, values;
  keys.reserve(entries.size());
  values.reserve(entries.size());
  for (const auto* entry : entries) {
    keys.push_back(RecordForm<Key>::makeRecord(entry->first));
    values.push_back(RecordForm<Value>::makeRecord(entry->second));
  }
  return detail::makeKeyValueCollection(std::move(keys), std::move(values));
}

// A dictionary with other keys than record keys. A key that occurs twice: the later pair wins.
template <RecordRepresentable K, RecordRepresentable V>
  requires(!std::same_as<K, RecordKey>)
struct RecordForm<std::unordered_map<K, V>> {
  static Record makeRecord(const std::unordered_map<K, V>& map) {
    Record::Array keys, values;
    keys.reserve(map.size());
    values.reserve(map.size());
    for (const auto& [key, value] : map) {
      keys.push_back(RecordForm<K>::makeRecord(key));
      values.push_back(RecordForm<V>::makeRecord(value));
    }
    return detail::makeKeyValueCollection(std::move(keys), std::move(values));
  }
  static std::unordered_map<K, V> fromRecord(const Record& record) {
    std::vector<RecordKeyValuePair> pairs = detail::readKeyValuePairs(record);
    std::unordered_map<K, V> map;
    map.reserve(pairs.size());
    for (const RecordKeyValuePair& pair : pairs)
      map.insert_or_assign(RecordForm<K>::fromRecord(pair.key), RecordForm<V>::fromRecord(pair.value));
    return map;
  }
};

// ---- Free forms ---------------------------------------------------------------------------

template <RecordRepresentable T>
Record makeRecord(const T& value) {
  return RecordForm<T>::makeRecord(value);
}

template <RecordRepresentable T>
T fromRecord(const Record& record) {
  return RecordForm<T>::fromRecord(record);
}

// ---- Decoding fields ------------------------------------------------------------------------

template <class T>
T Record::decode(const RecordKey& key) const {
  static_assert(RecordRepresentable<T>, "The type has no record form");
  return RecordForm<T>::fromRecord(decodingTarget(key));
}

template <class T>
std::optional<T> Record::decodeIfPresent(const RecordKey& key) const {
  static_assert(RecordRepresentable<T>, "The type has no record form");
  const Record* target = decodingTargetIfPresent(key);
  if (!target) return std::nullopt;
  return RecordForm<T>::fromRecord(*target);
}

}  // namespace records
