#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "plexa_core/preferences/PreferencesStore.h"
#include "plexa_qt_shared/preferences/UserDefaultsPreferencesStore.h"

class QSettings;

namespace panewerk {
class SettingsWriter;
}

namespace plexa_app {

// The application's preferences in its settings file, kept as plexa_qt_shared's store keeps them,
// and written through the settings writer of the file, so that no preference set waits for the
// file's syncs. What this process set or removed is answered from its own copy from then on;
// any other key is read from `settings`, the main thread's QSettings of the file, which nothing
// here writes. Main thread only.
class WrittenPreferencesStore final : public plexa_core::PreferencesStore {
 public:
  WrittenPreferencesStore(std::shared_ptr<QSettings> settings, std::shared_ptr<panewerk::SettingsWriter> writer);
  ~WrittenPreferencesStore() override;

  std::optional<plexa_core::PreferencesStoredObject> object(const std::string& key) const override;
  void setObject(records::PropertyListValue object, const std::string& key) override;
  void removeObject(const std::string& key) override;

 private:
  void write(const std::string& key, std::optional<records::PropertyListValue> object);

  plexa_qt_shared::UserDefaultsPreferencesStore reader_;
  std::shared_ptr<panewerk::SettingsWriter> writer_;
  // What this process gave each key; none: removed.
  std::map<std::string, std::optional<records::PropertyListValue>> written_;
};

}  // namespace plexa_app
