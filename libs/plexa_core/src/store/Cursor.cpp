#include "plexa_core/store/Cursor.h"

#include <string>

namespace plexa_core {

std::string_view Cursor::caseName() const {
  switch (case_) {
    case Case::pointerDuplicate: return "pointerDuplicate";
    case Case::arrow: return "arrow";
    case Case::openHand: return "openHand";
    case Case::closedHand: return "closedHand";
    case Case::pointerMove: return "pointerMove";
    case Case::pointerRouteHead: return "pointerRouteHead";
    case Case::pointerRouteBody: return "pointerRouteBody";
    case Case::crosshair: return "crosshair";
    case Case::crosshairRouteHead: return "crosshairRouteHead";
    case Case::resizeLeftRight: return "resizeLeftRight";
  }
  return "arrow";
}

std::string Cursor::debugDescription() const {
  std::string text(caseName());
  if (case_ == Case::pointerDuplicate) text += "(" + std::string(toString(duplicationCursor_)) + ")";
  return text;
}

std::string CursorState::debugDescription() const {
  return "CursorState(base: " + baseCursor.debugDescription() +
         ", momentary: " + (momentaryCursor ? momentaryCursor->debugDescription() : std::string("none")) + ")";
}

}  // namespace plexa_core
