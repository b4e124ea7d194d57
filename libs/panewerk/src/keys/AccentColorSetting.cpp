#include "panewerk/keys/AccentColorSetting.h"

namespace panewerk {

std::string_view toString(AccentColorSetting setting) {
  switch (setting) {
    case AccentColorSetting::multicolor: return "multicolor";
    case AccentColorSetting::graphite: return "graphite";
    case AccentColorSetting::red: return "red";
    case AccentColorSetting::orange: return "orange";
    case AccentColorSetting::yellow: return "yellow";
    case AccentColorSetting::green: return "green";
    case AccentColorSetting::blue: return "blue";
    case AccentColorSetting::purple: return "purple";
    case AccentColorSetting::pink: return "pink";
  }
  return "";
}

AccentColorSetting defaultAccentColorSetting() { return AccentColorSetting::multicolor; }

AccentColorSetting accentColorSettingForStoredValue(std::optional<std::int64_t> storedValue) {
  if (!storedValue || *storedValue < -1 || *storedValue > 6) return defaultAccentColorSetting();
  return static_cast<AccentColorSetting>(*storedValue + 2);
}

AccentColorSetting currentAccentColorSetting() { return accentColorSettingForStoredValue(std::nullopt); }

}  // namespace panewerk
