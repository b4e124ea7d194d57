#pragma once

#include <cstdint>
#include <optional>

namespace plexa_core {

// The tool tip of the types bar's delete button: plain, or naming how many of the selected types
// are in use.
class PaletteEditorTypesDeleteButtonToolTip {
 public:
  static constexpr PaletteEditorTypesDeleteButtonToolTip delete_() { return PaletteEditorTypesDeleteButtonToolTip(std::nullopt); }
  static constexpr PaletteEditorTypesDeleteButtonToolTip deleteInUse(std::int64_t count) {
    return PaletteEditorTypesDeleteButtonToolTip(count);
  }

  constexpr bool isDeleteInUse() const { return inUseCount_.has_value(); }
  // The count of a `deleteInUse` tool tip; absent for `delete`.
  constexpr std::optional<std::int64_t> inUseCount() const { return inUseCount_; }

  constexpr bool operator==(const PaletteEditorTypesDeleteButtonToolTip&) const = default;

 private:
  constexpr explicit PaletteEditorTypesDeleteButtonToolTip(std::optional<std::int64_t> count) : inUseCount_(count) {}

  std::optional<std::int64_t> inUseCount_;
};

}  // namespace plexa_core
