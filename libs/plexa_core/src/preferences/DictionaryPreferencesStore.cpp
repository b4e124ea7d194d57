#include "plexa_core/preferences/DictionaryPreferencesStore.h"

#include <utility>

namespace plexa_core {

std::optional<PreferencesStoredObject> DictionaryPreferencesStore::object(const std::string& key) const {
  auto found = dictionary_.find(key);
  if (found == dictionary_.end()) return std::nullopt;
  return PreferencesStoredObject(found->second);
}

void DictionaryPreferencesStore::setObject(records::PropertyListValue object, const std::string& key) {
  dictionary_.insert_or_assign(key, std::move(object));
}

void DictionaryPreferencesStore::removeObject(const std::string& key) { dictionary_.erase(key); }

}  // namespace plexa_core
