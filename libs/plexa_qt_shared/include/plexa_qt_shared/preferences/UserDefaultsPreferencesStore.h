#pragma once

#include <memory>
#include <optional>
#include <string>

#include "plexa_core/preferences/PreferencesStore.h"

class QSettings;

namespace plexa_qt_shared {

// The preferences store of the application, over a settings file (the application's is QSettings'
// XDG file, $XDG_CONFIG_HOME/<organization>/<application>.conf). Values are kept as the file
// shows them plainly: Booleans as "true" and "false", integers and reals (with a point) as
// numbers, strings as they are, lists of two or more numbers or strings as Qt's list
// ("a, b, c"), other lists as Qt's numbered arrays, dictionaries as groups of their entries.
// The file keeps text only, so a kind is read back from how its text looks: a string that reads
// as a number or as "true"/"false" comes back as that, and an empty dictionary reads as absent.
// A value kept the old way, as the text of one XML property list, is read and written anew in
// the plain form: every such key when the store is made, and any that appears later when read.
// Neither caches nor forces the file to disk: QSettings writes it. Main thread only.
class UserDefaultsPreferencesStore final : public plexa_core::PreferencesStore {
 public:
  explicit UserDefaultsPreferencesStore(std::shared_ptr<QSettings> userDefaults);
  ~UserDefaultsPreferencesStore() override;

  std::optional<plexa_core::PreferencesStoredObject> object(const std::string& key) const override;
  // A value that has no plain form (text that is not UTF-8, a date, a dictionary key with a
  // slash) is not stored; the key keeps what it had, with a warning.
  void setObject(records::PropertyListValue object, const std::string& key) override;
  void removeObject(const std::string& key) override;

  const std::shared_ptr<QSettings>& userDefaults() const { return userDefaults_; }

 private:
  std::shared_ptr<QSettings> userDefaults_;
};

}  // namespace plexa_qt_shared
