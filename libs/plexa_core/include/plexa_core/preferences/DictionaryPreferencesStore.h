#pragma once

#include <optional>
#include <string>
#include <unordered_map>

#include "plexa_core/preferences/PreferencesStore.h"

namespace plexa_core {

// A store in memory that starts empty: for tests, and wherever nothing must outlive the process.
class DictionaryPreferencesStore final : public PreferencesStore {
 public:
  DictionaryPreferencesStore() = default;

  std::optional<PreferencesStoredObject> object(const std::string& key) const override;
  void setObject(records::PropertyListValue object, const std::string& key) override;
  void removeObject(const std::string& key) override;

 private:
  std::unordered_map<std::string, records::PropertyListValue> dictionary_;
};

}  // namespace plexa_core
