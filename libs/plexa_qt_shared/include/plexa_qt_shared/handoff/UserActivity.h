#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace plexa_qt_shared {

// The requests for a new document that other programs hand to the running application.
inline constexpr std::string_view newDocumentWithPalettePresetActivityType = "NewDocumentWithPalettePresetIntent";
inline constexpr std::string_view newDocumentWithExistingPaletteActivityType = "NewDocumentWithExistingPaletteIntent";
// The preset's identifier (text) in a preset request; the template document's bytes in the other.
inline constexpr std::string_view presetStringUserInfoKey = "presetString";
inline constexpr std::string_view templateDocumentDataUserInfoKey = "templateDocumentData";

// A value of a request's user info, as its transport typed it.
using UserActivityValue = std::variant<std::string, std::vector<std::uint8_t>, std::int64_t, double, bool>;
using UserActivityInfo = std::unordered_map<std::string, UserActivityValue>;

// A request for the application: what to do, and its entries.
struct UserActivity {
  std::string activityType;
  std::optional<UserActivityInfo> userInfo;

  bool operator==(const UserActivity&) const = default;
};

// The two requests the application takes.
UserActivity newDocumentWithPalettePresetActivity(std::string presetIdentifier);
UserActivity newDocumentWithExistingPaletteActivity(std::vector<std::uint8_t> templateDocumentData);

// A second launch of the application hands its files to the one running: the request names them
// under "files" as bytes, each absolute path followed by a NUL (a path holds any byte but NUL).
// No file: the running application comes forward.
inline constexpr std::string_view openFilesActivityType = "OpenFiles";
inline constexpr std::string_view filesUserInfoKey = "files";

// Relative paths are taken relative to the current folder.
UserActivity openFilesActivity(const std::vector<std::filesystem::path>& files);
// The files of an open-files request; none for another request, a missing "files" entry or one
// that is not bytes, a list that does not end with a NUL, or a path that is not absolute.
std::optional<std::vector<std::filesystem::path>> filesOfOpenFilesActivity(const UserActivity& activity);

}  // namespace plexa_qt_shared
