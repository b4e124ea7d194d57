#include "plexa_qt_shared/handoff/UserActivity.h"

#include <system_error>
#include <utility>

namespace plexa_qt_shared {

UserActivity newDocumentWithPalettePresetActivity(std::string presetIdentifier) {
  return {std::string(newDocumentWithPalettePresetActivityType),
          UserActivityInfo{{std::string(presetStringUserInfoKey), std::move(presetIdentifier)}}};
}

UserActivity newDocumentWithExistingPaletteActivity(std::vector<std::uint8_t> templateDocumentData) {
  return {std::string(newDocumentWithExistingPaletteActivityType),
          UserActivityInfo{{std::string(templateDocumentDataUserInfoKey), std::move(templateDocumentData)}}};
}

UserActivity openFilesActivity(const std::vector<std::filesystem::path>& files) {
  std::vector<std::uint8_t> list;
  for (const std::filesystem::path& file : files) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(file, error);
    const std::string& text = (error ? file : absolute).native();
    list.insert(list.end(), text.begin(), text.end());
    list.push_back(0);
  }
  return {std::string(openFilesActivityType), UserActivityInfo{{std::string(filesUserInfoKey), std::move(list)}}};
}

std::optional<std::vector<std::filesystem::path>> filesOfOpenFilesActivity(const UserActivity& activity) {
  if (activity.activityType != openFilesActivityType || !activity.userInfo) return std::nullopt;
  auto found = activity.userInfo->find(std::string(filesUserInfoKey));
  if (found == activity.userInfo->end()) return std::nullopt;
  const auto* list = std::get_if<std::vector<std::uint8_t>>(&found->second);
  if (list == nullptr || (!list->empty() && list->back() != 0)) return std::nullopt;
  std::vector<std::filesystem::path> files;
  auto start = list->begin();
  for (auto at = list->begin(); at != list->end(); ++at) {
    if (*at != 0) continue;
    std::filesystem::path file(std::string(start, at));
    if (!file.is_absolute()) return std::nullopt;
    files.push_back(std::move(file));
    start = at + 1;
  }
  return files;
}

}  // namespace plexa_qt_shared
