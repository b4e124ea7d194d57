#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace plexa_model {

// Stamped by the palette editor on every entry an application writes; the edited palette only
// compares tokens, it never makes them.
struct PaletteEditChangeToken {
  static constexpr std::string_view debugTypeName = "PaletteEditChangeToken";

  std::string rawValue;

  PaletteEditChangeToken() = default;
  explicit PaletteEditChangeToken(std::string rawValue) : rawValue(std::move(rawValue)) {}

  bool operator==(const PaletteEditChangeToken&) const = default;
  const std::string& debugDescription() const { return rawValue; }
};

// The palette editor's change counts for one kind of type.
struct PaletteEditTypesChangeInfo {
  std::int64_t insertionCount = 0;
  std::int64_t changeCount = 0;
  std::int64_t removalCount = 0;
  bool isReordered = false;

  // A reorder is not counted.
  std::int64_t totalCount() const { return insertionCount + changeCount + removalCount; }
  bool hasChanges() const { return isReordered || totalCount() > 0; }

  bool operator==(const PaletteEditTypesChangeInfo&) const = default;
  std::string debugDescription() const;
};

struct PaletteEditChangeInfo {
  PaletteEditTypesChangeInfo elementTypesChangeInfo;
  PaletteEditTypesChangeInfo relationshipTypesChangeInfo;

  std::int64_t totalCount() const { return elementTypesChangeInfo.totalCount() + relationshipTypesChangeInfo.totalCount(); }
  bool hasChanges() const { return elementTypesChangeInfo.hasChanges() || relationshipTypesChangeInfo.hasChanges(); }

  bool operator==(const PaletteEditChangeInfo&) const = default;
  std::string debugDescription() const;
};

}  // namespace plexa_model
