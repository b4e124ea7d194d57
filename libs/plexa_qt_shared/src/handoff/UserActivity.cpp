#include "plexa_qt_shared/handoff/UserActivity.h"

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

}  // namespace plexa_qt_shared
