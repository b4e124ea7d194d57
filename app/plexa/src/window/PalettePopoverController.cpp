#include "plexa_app/window/PalettePopoverController.h"

namespace plexa_app {

void PalettePopoverController::show(const PaletteShowRequest& request) {
  shownRequests_.push_back(request);
  isShown_ = true;
}

void PalettePopoverController::close() {
  ++closeCount_;
  isShown_ = false;
}

}  // namespace plexa_app
