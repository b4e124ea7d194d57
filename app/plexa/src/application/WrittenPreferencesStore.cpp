#include "plexa_app/application/WrittenPreferencesStore.h"

#include <QSettings>

#include <utility>

#include "panewerk/document/SettingsWriter.h"

namespace plexa_app {

WrittenPreferencesStore::WrittenPreferencesStore(std::shared_ptr<QSettings> settings,
                                                 std::shared_ptr<panewerk::SettingsWriter> writer)
    : reader_(std::move(settings)), writer_(std::move(writer)) {}

WrittenPreferencesStore::~WrittenPreferencesStore() = default;

std::optional<plexa_core::PreferencesStoredObject> WrittenPreferencesStore::object(const std::string& key) const {
  if (auto found = written_.find(key); found != written_.end()) {
    if (!found->second) return std::nullopt;
    return plexa_core::PreferencesStoredObject(*found->second);
  }
  return reader_.object(key);
}

void WrittenPreferencesStore::setObject(records::PropertyListValue object, const std::string& key) {
  write(key, std::move(object));
}

void WrittenPreferencesStore::removeObject(const std::string& key) { write(key, std::nullopt); }

void WrittenPreferencesStore::write(const std::string& key, std::optional<records::PropertyListValue> object) {
  written_.insert_or_assign(key, object);
  writer_->write("preference:" + key, [key, object = std::move(object)](QSettings& settings) {
    // The store over the writer's own QSettings, which it does not own, writes the value as it
    // always did.
    plexa_qt_shared::UserDefaultsPreferencesStore store(std::shared_ptr<QSettings>(&settings, [](QSettings*) {}));
    if (object)
      store.setObject(*object, key);
    else
      store.removeObject(key);
  });
}

}  // namespace plexa_app
