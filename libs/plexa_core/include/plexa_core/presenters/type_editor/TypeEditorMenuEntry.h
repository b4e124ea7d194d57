#pragma once

#include <optional>
#include <unordered_set>
#include <utility>
#include <vector>

namespace plexa_core {

// One item of a pop-up menu of the type editor: a value, or a separator between groups. A
// menu's index counts separators too, so the index of an entry is its item's position.
template <class V>
class TypeEditorMenuEntry {
 public:
  static TypeEditorMenuEntry value(V value) { return TypeEditorMenuEntry(std::optional<V>(std::move(value))); }
  static TypeEditorMenuEntry separator() { return TypeEditorMenuEntry(std::nullopt); }

  bool isSeparator() const { return !value_.has_value(); }
  // None for a separator.
  const std::optional<V>& valueIfAny() const { return value_; }

  // Every case in the order given, each followed by a separator when it is in
  // `separatorsAfter`; no separator anywhere else.
  template <class Cases>
  static std::vector<TypeEditorMenuEntry> makeEntries(const Cases& allCases, const std::unordered_set<V>& separatorsAfter) {
    std::vector<TypeEditorMenuEntry> entries;
    for (const V& value : allCases) {
      entries.push_back(TypeEditorMenuEntry::value(value));
      if (separatorsAfter.contains(value)) entries.push_back(separator());
    }
    return entries;
  }

  bool operator==(const TypeEditorMenuEntry&) const = default;

 private:
  explicit TypeEditorMenuEntry(std::optional<V> value) : value_(std::move(value)) {}
  std::optional<V> value_;
};

}  // namespace plexa_core
