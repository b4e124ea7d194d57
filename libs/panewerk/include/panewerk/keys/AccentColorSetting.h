#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace panewerk {

// The user's system accent colour, in the order of its stored values: a stored n in −1 … 6 is
// the case at position n + 2 (−1 graphite, 0 red, …, 6 pink).
enum class AccentColorSetting { multicolor, graphite, red, orange, yellow, green, blue, purple, pink };

std::string_view toString(AccentColorSetting setting);

// What the system uses when the user has chosen none.
AccentColorSetting defaultAccentColorSetting();

// The setting for a stored integer; none stored, or one outside −1 … 6, is the default. A
// stored −1 is graphite; an absent value is the default, never graphite.
AccentColorSetting accentColorSettingForStoredValue(std::optional<std::int64_t> storedValue);

// The user's current setting. Linux desktops offer no accent colour setting for
// applications to read, so this is always the default.
AccentColorSetting currentAccentColorSetting();

}  // namespace panewerk
