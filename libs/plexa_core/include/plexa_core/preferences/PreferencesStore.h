#pragma once

#include <exception>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "logging/Logger.h"
#include "plexa_core/preferences/PreferenceValue.h"
#include "records/values/PropertyListValue.h"
#include "records/values/Record.h"

namespace plexa_core {

// An object under a key that a store cannot even read as a property-list value (text in a
// hand-edited file that is no property list, say): what it holds and why it does not read.
struct PreferencesUnreadableObject {
  std::string description;
  std::string error;
  bool operator==(const PreferencesUnreadableObject&) const = default;
};

using PreferencesStoredObject = std::expected<records::PropertyListValue, PreferencesUnreadableObject>;

// A key-value store of preferences. Implementations keep property-list values under text keys
// (three primitives); the typed operations above them are the same for every store, so that every
// store reads alike: an object that does not turn into a record, or a record that does not turn
// into the requested type, reads as absent, with one warning, and stays stored until the key is
// written again. No operation reports an error to its caller. Shared by reference; main thread
// only.
class PreferencesStore {
 public:
  PreferencesStore();
  virtual ~PreferencesStore();
  PreferencesStore(const PreferencesStore&) = delete;
  PreferencesStore& operator=(const PreferencesStore&) = delete;

  // The value under the key, when one is stored and reads as a T.
  template <PreferenceValue T>
  std::optional<T> value(const std::string& key) const {
    std::optional<StoredRecord> stored = storedRecord(key);
    if (!stored) return std::nullopt;
    try {
      return records::fromRecord<T>(stored->record);
    } catch (const records::RecordDecodingError& error) {
      warnAboutInvalidValue(key, stored->object.debugDescription(), error.debugDescription());
    } catch (const records::RecordAccessError& error) {
      warnAboutInvalidValue(key, stored->object.debugDescription(), error.debugDescription());
    } catch (const std::exception& error) {
      warnAboutInvalidValue(key, stored->object.debugDescription(), error.what());
    }
    return std::nullopt;
  }

  // Stores the property-list form of the value's record, replacing what was there; a value whose
  // record is null removes the key.
  template <PreferenceValue T>
  void setValue(const T& value, const std::string& key) {
    std::optional<records::PropertyListValue> object = records::makeRecord(value).propertyList();
    if (object)
      setObject(std::move(*object), key);
    else
      removeObject(key);
  }

  void removeValue(const std::string& key) { removeObject(key); }

  // ---- The primitives of an implementation -------------------------------------------------

  // What is stored under the key, nothing when the key has no object.
  virtual std::optional<PreferencesStoredObject> object(const std::string& key) const = 0;
  virtual void setObject(records::PropertyListValue object, const std::string& key) = 0;
  virtual void removeObject(const std::string& key) = 0;

 protected:
  // The logger of every store, "….PlexaCore.preferences".
  logging::Logger& logger() const { return logger_; }

 private:
  struct StoredRecord {
    records::PropertyListValue object;
    records::Record record;
  };
  // The stored object with its record, or nothing (with the warning when an object is there but
  // makes no record).
  std::optional<StoredRecord> storedRecord(const std::string& key) const;
  // The warning of a failed read, naming the key, the stored object and the error.
  void warnAboutInvalidValue(const std::string& key, std::string objectDescription, std::string error) const;

  mutable logging::Logger logger_;
};

}  // namespace plexa_core
