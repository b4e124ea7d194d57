#pragma once

// What one palette popover is for (the kind of types it lists, whether the chosen type is added
// or set, where it stands) and the request by which event handling asks the window to show or
// hide it. Canvas positions are canvas coordinates while a request travels through event
// handling and view coordinates once the canvas view presenter has translated it.

#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "plexa_core/events/Event.h"
#include "plexa_model/types/ObjectTypeKind.h"
#include "vellox/geometry/Point.h"
#include "vellox/geometry/Vector.h"

namespace plexa_core {

enum class PalettePurpose {
  // The chosen type is used for a new object.
  add,
  // The chosen type replaces the type of the selected objects.
  set
};

std::string_view toString(PalettePurpose purpose);

namespace palette_location_cases {
struct Canvas {
  vellox::Point position;
  // Scroll the position into sight before showing the popover.
  bool wantsScroll;
  bool operator==(const Canvas&) const = default;
};
struct Toolbar {
  bool operator==(const Toolbar&) const = default;
};
}  // namespace palette_location_cases

// Where the popover stands: pointing at a canvas position, or hanging from the toolbar item of
// its purpose and kind.
class PaletteLocation {
 public:
  static constexpr std::string_view debugTypeName = "PaletteLocation";

  using Canvas = palette_location_cases::Canvas;
  using Toolbar = palette_location_cases::Toolbar;

  static PaletteLocation canvas(vellox::Point position, bool wantsScroll) {
    return PaletteLocation(Canvas{position, wantsScroll});
  }
  static PaletteLocation toolbar() { return PaletteLocation(Toolbar{}); }

  template <class Case>
  bool is() const {
    return std::holds_alternative<Case>(case_);
  }
  template <class Case>
  const Case* getIf() const {
    return std::get_if<Case>(&case_);
  }

  // A canvas position moves; the toolbar stays.
  PaletteLocation translated(const vellox::Vector& vector) const;

  bool operator==(const PaletteLocation&) const = default;
  std::string debugDescription() const;

 private:
  using Case = std::variant<Canvas, Toolbar>;
  explicit PaletteLocation(Case value) : case_(std::move(value)) {}
  Case case_;
};

struct PaletteConfiguration {
  static constexpr std::string_view debugTypeName = "PaletteConfiguration";

  plexa_model::ObjectTypeKind typeKind;
  PalettePurpose purpose;
  PaletteLocation location;

  PaletteConfiguration(plexa_model::ObjectTypeKind typeKind, PalettePurpose purpose, PaletteLocation location)
      : typeKind(typeKind), purpose(purpose), location(std::move(location)) {}

  // Only the location moves.
  PaletteConfiguration translated(const vellox::Vector& vector) const {
    return PaletteConfiguration(typeKind, purpose, location.translated(vector));
  }

  bool operator==(const PaletteConfiguration&) const = default;
  std::string debugDescription() const;
};

namespace palette_ui_request_cases {
struct Show {
  PaletteConfiguration configuration;
  bool operator==(const Show&) const = default;
};
struct Hide {
  bool operator==(const Hide&) const = default;
};
}  // namespace palette_ui_request_cases

// Show a palette popover for a configuration, or close the one shown.
class PaletteUIRequest final : public UIRequestValue<PaletteUIRequest> {
 public:
  static constexpr std::string_view debugTypeName = "PaletteUIRequest";

  using Show = palette_ui_request_cases::Show;
  using Hide = palette_ui_request_cases::Hide;

  static PaletteUIRequest show(PaletteConfiguration configuration) {
    return PaletteUIRequest(Show{std::move(configuration)});
  }
  static PaletteUIRequest hide() { return PaletteUIRequest(Hide{}); }

  template <class Case>
  bool is() const {
    return std::holds_alternative<Case>(case_);
  }
  template <class Case>
  const Case* getIf() const {
    return std::get_if<Case>(&case_);
  }

  // `show` with its configuration translated; `hide` unchanged.
  PaletteUIRequest translated(const vellox::Vector& vector) const;

  bool operator==(const PaletteUIRequest& other) const { return case_ == other.case_; }
  std::string debugDescription() const;

 private:
  using Case = std::variant<Show, Hide>;
  explicit PaletteUIRequest(Case value) : case_(std::move(value)) {}
  Case case_;
};

}  // namespace plexa_core
