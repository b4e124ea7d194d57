#pragma once

// Where the window's palette popover is asked to open, and the controller that opens it. Until
// the popover window exists, the controller only records what it is asked, so that what the
// window asks of it can be seen and tested.

#include <vector>

#include "plexa_core/presenters/palette/PaletteConfiguration.h"

#include <QPointer>
#include <QRectF>
#include <QWidget>

namespace plexa_app {

// The side of its anchor a popover opens on, in the view's own orientation (y downwards).
enum class PopoverEdge { top, bottom, left, right };

struct PalettePopoverPositioningInfo {
  QPointer<QWidget> positioningView;
  // In the positioning view's coordinates.
  QRectF positioningRect;
  PopoverEdge preferredEdge = PopoverEdge::bottom;
};

struct PaletteShowRequest {
  plexa_core::PaletteConfiguration paletteConfiguration;
  PalettePopoverPositioningInfo popoverPositioningInfo;
};

class PalettePopoverController {
 public:
  virtual ~PalettePopoverController() = default;

  virtual void show(const PaletteShowRequest& request);
  virtual void close();
  virtual bool isShown() const { return isShown_; }

  const std::vector<PaletteShowRequest>& shownRequests() const { return shownRequests_; }
  int closeCount() const { return closeCount_; }

 private:
  std::vector<PaletteShowRequest> shownRequests_;
  int closeCount_ = 0;
  bool isShown_ = false;
};

}  // namespace plexa_app
