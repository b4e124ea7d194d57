#include "records/values/Record.h"

#include <algorithm>

#include "records/decoding/RecordAccessError.h"
#include "records/decoding/RecordDecodingError.h"
#include "records/decoding/RecordEnumCase.h"
#include "toolwerk/DebugDescription.h"

namespace records {

namespace {

const RecordKey& keysKey() {
  static const RecordKey key("keys");
  return key;
}

const RecordKey& valuesKey() {
  static const RecordKey key("values");
  return key;
}

std::span<const RecordKey> oneKeyPath(const RecordKey& key) { return {&key, 1}; }

RecordAccessError containerMismatch(RecordContainerType expected, RecordType actual, RecordDecodingError underlying) {
  return RecordAccessError::containerTypeMismatch({expected, actual}, std::move(underlying));
}

}  // namespace

Record::Record(std::initializer_list<RecordField> fields) {
  Dictionary entries;
  entries.reserve(fields.size());
  for (const RecordField& field : fields)
    if (field.isPresent()) entries.insert_or_assign(field.key(), field.makeRecord());
  storage_ = std::make_shared<Dictionary>(std::move(entries));
}

const Record& Record::null() {
  static const Record record;
  return record;
}

Record Record::array(Array elements) {
  return Record(Storage(std::in_place_index<5>, std::make_shared<Array>(std::move(elements))));
}

Record Record::dictionary(Dictionary entries) {
  return Record(Storage(std::in_place_index<6>, std::make_shared<Dictionary>(std::move(entries))));
}

// ---- Values of a kind --------------------------------------------------------------------

namespace {
[[noreturn]] void throwTypeMismatch(RecordType expected, RecordType actual) {
  throw RecordDecodingError::typeMismatch(expected, actual);
}
}  // namespace

bool Record::boolValue() const {
  if (const bool* value = std::get_if<1>(&storage_)) return *value;
  throwTypeMismatch(RecordType::bool_, type());
}

std::int64_t Record::intValue() const {
  if (const std::int64_t* value = std::get_if<2>(&storage_)) return *value;
  throwTypeMismatch(RecordType::int_, type());
}

double Record::doubleValue() const {
  if (const double* value = std::get_if<3>(&storage_)) return *value;
  throwTypeMismatch(RecordType::double_, type());
}

const std::string& Record::stringValue() const {
  if (const std::string* value = std::get_if<4>(&storage_)) return *value;
  throwTypeMismatch(RecordType::string, type());
}

const Record::Array& Record::arrayValue() const {
  if (const auto* value = std::get_if<5>(&storage_)) return **value;
  throwTypeMismatch(RecordType::array, type());
}

const Record::Dictionary& Record::dictionaryValue() const {
  if (const auto* value = std::get_if<6>(&storage_)) return **value;
  throwTypeMismatch(RecordType::dictionary, type());
}

// ---- Navigation ----------------------------------------------------------------------------

const Record::Dictionary& Record::containerDictionary() const {
  if (const auto* value = std::get_if<6>(&storage_)) return **value;
  throw containerMismatch(RecordContainerType::containerDictionary, type(),
                          RecordDecodingError::typeMismatch(RecordType::dictionary, type()));
}

Record::Dictionary& Record::mutableContainerDictionary() {
  auto* value = std::get_if<6>(&storage_);
  if (!value)
    throw containerMismatch(RecordContainerType::containerDictionary, type(),
                            RecordDecodingError::typeMismatch(RecordType::dictionary, type()));
  // Copy on write: another record still sees the shared entries.
  if (value->use_count() != 1) *value = std::make_shared<Dictionary>(**value);
  return **value;
}

const Record* Record::getIfPresent(std::span<const RecordKey> path) const {
  const Record* current = this;
  for (const RecordKey& key : path) {
    const Dictionary& entries = current->containerDictionary();
    auto found = entries.find(key);
    if (found == entries.end()) return nullptr;
    current = &found->second;
  }
  return current;
}

const Record& Record::get(std::span<const RecordKey> path) const {
  const Record* current = this;
  for (const RecordKey& key : path) {
    const Dictionary& entries = current->containerDictionary();
    auto found = entries.find(key);
    if (found == entries.end()) throw RecordAccessError::keyNotFound(key);
    current = &found->second;
  }
  return *current;
}

const Record& Record::get(const RecordKey& key) const { return get(oneKeyPath(key)); }
const Record& Record::get(const RecordPath& path) const { return get(std::span<const RecordKey>(path.keys())); }
const Record* Record::getIfPresent(const RecordKey& key) const { return getIfPresent(oneKeyPath(key)); }
const Record* Record::getIfPresent(const RecordPath& path) const {
  return getIfPresent(std::span<const RecordKey>(path.keys()));
}

const Record::Array& Record::getArray(const RecordKey& key) const { return getArray(RecordPath(key)); }

const Record::Array& Record::getArray(const RecordPath& path) const {
  const Record& target = get(path);
  if (const auto* value = std::get_if<5>(&target.storage_)) return **value;
  throw containerMismatch(RecordContainerType::array, target.type(),
                          RecordDecodingError::typeMismatch(RecordType::array, target.type()));
}

std::vector<RecordKeyValuePair> Record::getDictionary(const RecordKey& key) const {
  return getDictionary(RecordPath(key));
}

std::vector<RecordKeyValuePair> Record::getDictionary(const RecordPath& path) const {
  const Record& target = get(path);
  try {
    return detail::readKeyValuePairs(target);
  } catch (const RecordDecodingError& error) {
    throw containerMismatch(RecordContainerType::regularDictionary, target.type(), error);
  }
}

RecordEnumCase Record::getEnumCase(const RecordKey& key) const { return getEnumCase(RecordPath(key)); }

RecordEnumCase Record::getEnumCase(const RecordPath& path) const {
  const Record& target = get(path);
  try {
    return RecordEnumCase::fromRecord(target);
  } catch (const RecordDecodingError& error) {
    throw containerMismatch(RecordContainerType::enum_, target.type(), error);
  }
}

// A reader of a value sees only decoding errors.
const Record& Record::decodingTarget(const RecordKey& key) const {
  const auto* entries = std::get_if<6>(&storage_);
  if (!entries) throwTypeMismatch(RecordType::dictionary, type());
  auto found = (*entries)->find(key);
  if (found == (*entries)->end()) throw RecordDecodingError::keyNotFound(key);
  return found->second;
}

const Record* Record::decodingTargetIfPresent(const RecordKey& key) const {
  const auto* entries = std::get_if<6>(&storage_);
  if (!entries) throwTypeMismatch(RecordType::dictionary, type());
  auto found = (*entries)->find(key);
  return found == (*entries)->end() ? nullptr : &found->second;
}

// ---- Changing ------------------------------------------------------------------------------

std::optional<Record> Record::updateRecord(Record record, const RecordKey& key) {
  Dictionary& entries = mutableContainerDictionary();
  auto found = entries.find(key);
  if (found == entries.end()) {
    entries.emplace(key, std::move(record));
    return std::nullopt;
  }
  return std::exchange(found->second, std::move(record));
}

std::optional<Record> Record::removeRecord(const RecordKey& key) {
  if (containerDictionary().find(key) == containerDictionary().end()) return std::nullopt;
  Dictionary& entries = mutableContainerDictionary();
  auto found = entries.find(key);
  Record removed = std::move(found->second);
  entries.erase(found);
  return removed;
}

void Record::mutateRecord(std::span<const RecordKey> path, bool ifPresent, const RecordMutation& mutation) {
  // Absent somewhere on the way: nothing to do, and the shared storage stays shared.
  if (ifPresent && !getIfPresent(path)) return;
  if (path.empty()) {
    mutation(*this);
    return;
  }
  // The function works on a copy, so a failure anywhere below leaves this record as it was.
  Record child = get(path.first(1));
  child.mutateRecord(path.subspan(1), false, mutation);
  mutableContainerDictionary().find(path.front())->second = std::move(child);
}

void Record::mutateRecord(const RecordKey& key, const RecordMutation& mutation) {
  mutateRecord(oneKeyPath(key), false, mutation);
}
void Record::mutateRecord(const RecordPath& path, const RecordMutation& mutation) {
  mutateRecord(std::span<const RecordKey>(path.keys()), false, mutation);
}
void Record::mutateRecordIfPresent(const RecordKey& key, const RecordMutation& mutation) {
  mutateRecord(oneKeyPath(key), true, mutation);
}
void Record::mutateRecordIfPresent(const RecordPath& path, const RecordMutation& mutation) {
  mutateRecord(std::span<const RecordKey>(path.keys()), true, mutation);
}

void Record::mutateArray(const RecordKey& key, const ArrayMutation& mutation) { mutateArray(RecordPath(key), mutation); }

void Record::mutateArray(const RecordPath& path, const ArrayMutation& mutation) {
  mutateRecord(path, [&](Record& target) {
    Array elements = target.getArray(RecordPath::empty());
    mutation(elements);
    target = Record::array(std::move(elements));
  });
}

void Record::mutateDictionary(const RecordKey& key, const DictionaryMutation& mutation) {
  mutateDictionary(RecordPath(key), mutation);
}

void Record::mutateDictionary(const RecordPath& path, const DictionaryMutation& mutation) {
  mutateRecord(path, [&](Record& target) {
    std::vector<RecordKeyValuePair> pairs = detail::readKeyValuePairs(target);
    mutation(pairs);
    Array keys, values;
    keys.reserve(pairs.size());
    values.reserve(pairs.size());
    for (RecordKeyValuePair& pair : pairs) {
      keys.push_back(std::move(pair.key));
      values.push_back(std::move(pair.value));
    }
    target = detail::makeKeyValueCollection(std::move(keys), std::move(values));
  });
}

void Record::mutateEnumCase(const RecordKey& key, const EnumCaseMutation& mutation) {
  mutateEnumCase(RecordPath(key), mutation);
}

void Record::mutateEnumCase(const RecordPath& path, const EnumCaseMutation& mutation) {
  mutateRecord(path, [&](Record& target) {
    RecordEnumCase enumCase = target.getEnumCase(RecordPath::empty());
    mutation(enumCase);
    target = enumCase.makeRecord();
  });
}

// ---- Equality and debug text -------------------------------------------------------------------

bool Record::operator==(const Record& other) const {
  if (storage_.index() != other.storage_.index()) return false;
  switch (type()) {
    case RecordType::null: return true;
    case RecordType::bool_: return std::get<1>(storage_) == std::get<1>(other.storage_);
    case RecordType::int_: return std::get<2>(storage_) == std::get<2>(other.storage_);
    case RecordType::double_: return std::get<3>(storage_) == std::get<3>(other.storage_);
    case RecordType::string: return std::get<4>(storage_) == std::get<4>(other.storage_);
    case RecordType::array: return *std::get<5>(storage_) == *std::get<5>(other.storage_);
    case RecordType::dictionary: return *std::get<6>(storage_) == *std::get<6>(other.storage_);
  }
  return false;
}

namespace {
void appendDebugText(const Record& record, std::string& text) {
  switch (record.type()) {
    case RecordType::null: text += "null"; return;
    case RecordType::bool_: text += record.boolValue() ? "bool(true)" : "bool(false)"; return;
    case RecordType::int_: text += "int(" + toolwerk::debugText(record.intValue()) + ")"; return;
    case RecordType::double_: text += "double(" + toolwerk::formatFloatingPoint(record.doubleValue()) + ")"; return;
    case RecordType::string: text += "string(" + record.stringValue() + ")"; return;
    case RecordType::array: {
      text += '[';
      bool first = true;
      for (const Record& element : record.arrayValue()) {
        if (!first) text += ", ";
        first = false;
        appendDebugText(element, text);
      }
      text += ']';
      return;
    }
    case RecordType::dictionary: {
      // Sorted, so that the text of a record does not change from run to run.
      std::vector<const Record::Dictionary::value_type*> entries;
      for (const auto& entry : record.dictionaryValue()) entries.push_back(&entry);
      std::sort(entries.begin(), entries.end(), [](const auto* lhs, const auto* rhs) { return lhs->first < rhs->first; });
      text += '[';
      bool first = true;
      for (const auto* entry : entries) {
        if (!first) text += ", ";
        first = false;
        text += entry->first.string();
        text += ": ";
        appendDebugText(entry->second, text);
      }
      text += ']';
      return;
    }
  }
}
}  // namespace

std::string Record::debugDescription() const {
  std::string text;
  appendDebugText(*this, text);
  return text;
}

// ---- Key/value collections -------------------------------------------------------------------

namespace detail {

std::vector<RecordKeyValuePair> readKeyValuePairs(const Record& record) {
  const Record::Dictionary& entries = record.dictionaryValue();
  auto keysEntry = entries.find(keysKey());
  if (keysEntry == entries.end()) throw RecordDecodingError::keyNotFound(keysKey());
  const Record::Array& keys = keysEntry->second.arrayValue();
  auto valuesEntry = entries.find(valuesKey());
  if (valuesEntry == entries.end()) throw RecordDecodingError::keyNotFound(valuesKey());
  const Record::Array& values = valuesEntry->second.arrayValue();
  std::size_t count = std::min(keys.size(), values.size());
  std::vector<RecordKeyValuePair> pairs;
  pairs.reserve(count);
  for (std::size_t i = 0; i < count; ++i) pairs.push_back({keys[i], values[i]});
  return pairs;
}

Record makeKeyValueCollection(Record::Array keys, Record::Array values) {
  Record::Dictionary entries;
  entries.emplace(keysKey(), Record::array(std::move(keys)));
  entries.emplace(valuesKey(), Record::array(std::move(values)));
  return Record::dictionary(std::move(entries));
}

}  // namespace detail

}  // namespace records
