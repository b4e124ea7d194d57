#pragma once

#include <optional>
#include <string>
#include <utility>

#include "plexa_core/preferences/PreferenceValue.h"

namespace plexa_core {

// A typed preference: the name it is stored under and the value a read gives when nothing
// readable is stored. `V` is a preference value type, or an optional of one (an optional key:
// writing nothing removes the stored value). Both fields are fixed at construction.
template <PreferenceKeyValue V>
class PreferenceKey {
 public:
  PreferenceKey(std::string key, V defaultValue) : key_(std::move(key)), defaultValue_(std::move(defaultValue)) {}
  // An optional key whose default is nothing.
  explicit PreferenceKey(std::string key)
    requires IsOptionalPreference<V>::value
      : key_(std::move(key)), defaultValue_(std::nullopt) {}

  const std::string& key() const { return key_; }
  const V& defaultValue() const { return defaultValue_; }

 private:
  std::string key_;
  V defaultValue_;
};

}  // namespace plexa_core
