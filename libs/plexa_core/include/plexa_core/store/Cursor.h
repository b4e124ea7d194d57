#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "plexa_core/store/DebugState.h"

namespace plexa_core {

// The cursor the canvas asks the view to show.
class Cursor {
 public:
  enum class Case { pointerDuplicate, arrow, openHand, closedHand, pointerMove, pointerRouteHead, pointerRouteBody,
                    crosshair, crosshairRouteHead, resizeLeftRight };

  static constexpr Cursor pointerDuplicate(DuplicationCursor cursor) { return Cursor(Case::pointerDuplicate, cursor); }
  static constexpr Cursor arrow() { return Cursor(Case::arrow); }
  static constexpr Cursor openHand() { return Cursor(Case::openHand); }
  static constexpr Cursor closedHand() { return Cursor(Case::closedHand); }
  static constexpr Cursor pointerMove() { return Cursor(Case::pointerMove); }
  static constexpr Cursor pointerRouteHead() { return Cursor(Case::pointerRouteHead); }
  static constexpr Cursor pointerRouteBody() { return Cursor(Case::pointerRouteBody); }
  static constexpr Cursor crosshair() { return Cursor(Case::crosshair); }
  static constexpr Cursor crosshairRouteHead() { return Cursor(Case::crosshairRouteHead); }
  static constexpr Cursor resizeLeftRight() { return Cursor(Case::resizeLeftRight); }
  // The arrow.
  static constexpr Cursor default_() { return arrow(); }

  constexpr Case caseValue() const { return case_; }
  // The duplication cursor of `pointerDuplicate`; none for every other case.
  constexpr std::optional<DuplicationCursor> duplicationCursor() const {
    return case_ == Case::pointerDuplicate ? std::optional<DuplicationCursor>(duplicationCursor_) : std::nullopt;
  }

  std::string_view caseName() const;
  std::string debugDescription() const;
  constexpr bool operator==(const Cursor&) const = default;

 private:
  // Cases without payload keep one fixed payload, so that equality is case-and-payload equality.
  constexpr explicit Cursor(Case c, DuplicationCursor cursor = DuplicationCursor::system)
      : case_(c), duplicationCursor_(cursor) {}

  Case case_;
  DuplicationCursor duplicationCursor_;
};

// The base cursor of the current tool and, while a gesture wants another one, a momentary cursor
// over it.
struct CursorState {
  Cursor baseCursor = Cursor::default_();
  std::optional<Cursor> momentaryCursor;

  // The arrow, no momentary cursor.
  static constexpr CursorState initial() { return CursorState{}; }

  const Cursor& effectiveCursor() const { return momentaryCursor ? *momentaryCursor : baseCursor; }

  bool operator==(const CursorState&) const = default;
  std::string debugDescription() const;
};

}  // namespace plexa_core
