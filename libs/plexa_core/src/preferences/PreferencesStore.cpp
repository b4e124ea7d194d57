#include "plexa_core/preferences/PreferencesStore.h"

#include <utility>

namespace plexa_core {

PreferencesStore::PreferencesStore() : logger_(logging::makeLabel(".PlexaCore.preferences")) {}

PreferencesStore::~PreferencesStore() = default;

auto PreferencesStore::storedRecord(const std::string& key) const -> std::optional<StoredRecord> {
  std::optional<PreferencesStoredObject> stored = object(key);
  if (!stored) return std::nullopt;
  if (!stored->has_value()) {
    warnAboutInvalidValue(key, stored->error().description, stored->error().error);
    return std::nullopt;
  }
  try {
    records::Record record = records::Record::fromPropertyList(**stored);
    return StoredRecord{std::move(**stored), std::move(record)};
  } catch (const records::RecordPropertyListInitError& error) {
    warnAboutInvalidValue(key, (*stored)->debugDescription(), error.debugDescription());
  }
  return std::nullopt;
}

void PreferencesStore::warnAboutInvalidValue(const std::string& key, std::string objectDescription,
                                             std::string error) const {
  logger_.log(logging::LogLevel::warning, "Ignoring invalid preference value for key in UserDefaultsPreferencesStore.",
                  logging::Metadata{{"key", key}, {"value", std::move(objectDescription)}, {"error", std::move(error)}});
}

}  // namespace plexa_core
