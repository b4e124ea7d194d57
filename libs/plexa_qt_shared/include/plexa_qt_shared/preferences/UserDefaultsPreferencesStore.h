#pragma once

#include <memory>
#include <optional>
#include <string>

#include "plexa_core/preferences/PreferencesStore.h"

class QSettings;

namespace plexa_qt_shared {

// The preferences store of the application, over a settings file (the application's is QSettings'
// XDG file, $XDG_CONFIG_HOME/<organization>/<application>.conf). Each key holds its value as text,
// the XML property-list form of that one value, so that the file stays readable and editable by
// hand and every kind reads back as the kind it was written (the file keeps only text). Text that
// is no property list reads as absent, with the store's warning. Neither caches nor forces the file
// to disk: QSettings writes it. Main thread only.
class UserDefaultsPreferencesStore final : public plexa_core::PreferencesStore {
 public:
  explicit UserDefaultsPreferencesStore(std::shared_ptr<QSettings> userDefaults);
  ~UserDefaultsPreferencesStore() override;

  std::optional<plexa_core::PreferencesStoredObject> object(const std::string& key) const override;
  // A value that has no XML form (text that is not UTF-8, say) is not stored; the key keeps what it
  // had, with a warning.
  void setObject(records::PropertyListValue object, const std::string& key) override;
  void removeObject(const std::string& key) override;

  const std::shared_ptr<QSettings>& userDefaults() const { return userDefaults_; }

 private:
  std::shared_ptr<QSettings> userDefaults_;
};

}  // namespace plexa_qt_shared
