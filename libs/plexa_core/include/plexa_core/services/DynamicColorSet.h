#pragma once

#include <string>

#include "plexa_model/themes/ThemeValues.h"
#include "reactive/Property.h"
#include "vellox/scene/Color.h"

namespace plexa_core {

// System colours the canvas needs for one appearance.
struct DynamicColors {
  // For selection highlights.
  vellox::Color selectionColor;
  // The accent colour inside the edit handles of relationships.
  vellox::Color handleInnerColor;

  // Both clear.
  static const DynamicColors initial;

  bool operator==(const DynamicColors&) const = default;
  std::string debugDescription() const;
};

inline constexpr DynamicColors DynamicColors::initial{vellox::Color::clear, vellox::Color::clear};

struct DynamicColorSet {
  DynamicColors lightThemeColors;
  DynamicColors darkThemeColors;

  // Until the application reads the system colours, selections and handles draw clear.
  static const DynamicColorSet initial;

  // The choice follows the theme's kind, not the system's appearance.
  const DynamicColors& colorsForTheme(plexa_model::ThemeKind kind) const {
    return kind == plexa_model::ThemeKind::dark ? darkThemeColors : lightThemeColors;
  }

  bool operator==(const DynamicColorSet&) const = default;
  std::string debugDescription() const;
};

inline constexpr DynamicColorSet DynamicColorSet::initial{DynamicColors::initial, DynamicColors::initial};

// The system colours for both appearances, as they change. Supplied by the application, which
// starts at `DynamicColorSet::initial` and sets the system's colours on the next turn of the
// main loop and whenever they change.
class DynamicColorSetProvider {
 public:
  virtual ~DynamicColorSetProvider() = default;
  virtual reactive::Property<DynamicColorSet> colorSetProperty() const = 0;
};

}  // namespace plexa_core
