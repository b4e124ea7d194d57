#pragma once

// Where the window's palette popover is asked to open, and the controller that opens it: one per
// document window. Each request closes the popover shown before, then makes a new palette
// presenter on the document's store and a popover sized for its types, pointing at the request's
// anchor. Main thread only.

// The core before Qt: Qt's keyword macros would break its declarations.
#include "plexa_core/presenters/DocumentPresenter.h"
#include "plexa_core/presenters/palette/PaletteCollectionViewPresenter.h"
#include "plexa_core/presenters/palette/PaletteConfiguration.h"

#include <memory>
#include <optional>

#include <QPointer>
#include <QRectF>
#include <QWidget>

#include "plexa_app/version/UIStyle.h"

namespace vellox_qt {
class QtRenderer;
}

namespace wayfold {
class Wayfold;
class WayfoldAnimationClock;
}

namespace plexa_app {

class PaletteViewController;

// The side of its anchor a popover opens on, in the view's own orientation (y downwards).
enum class PopoverEdge { top, bottom, left, right };

struct PalettePopoverPositioningInfo {
  QPointer<QWidget> positioningView;
  // In the positioning view's coordinates; an empty one stands for the whole view.
  QRectF positioningRect;
  PopoverEdge preferredEdge = PopoverEdge::bottom;
};

struct PaletteShowRequest {
  plexa_core::PaletteConfiguration paletteConfiguration;
  PalettePopoverPositioningInfo popoverPositioningInfo;
};

// What the popover's page is sized by, from the number of types and whether they show titles.
struct PalettePopoverSize {
  qreal width;
  qreal collectionViewHeight;
  bool isCollectionViewScrollable;

  // Four columns of two to four rows; more than four rows scroll, showing half of the fourth.
  // `scrollerWidth` is the width a vertical scroll bar takes beside the content.
  static PalettePopoverSize of(const plexa_core::PaletteSizingParameters& parameters, qreal scrollerWidth);
};

class PalettePopoverController final : public std::enable_shared_from_this<PalettePopoverController> {
 public:
  static constexpr qreal popoverBarHeight = 32;
  static constexpr qreal popoverBarEdgeInset = 6;

  PalettePopoverController(UIStyle uiStyle, std::shared_ptr<plexa_core::DocumentPresenter> documentPresenter,
                           std::shared_ptr<vellox_qt::QtRenderer> renderer);
  // Closes a shown popover.
  ~PalettePopoverController();
  PalettePopoverController(const PalettePopoverController&) = delete;
  PalettePopoverController& operator=(const PalettePopoverController&) = delete;

  // Nothing when the request's view is gone.
  void show(const PaletteShowRequest& request);
  void close();
  bool isShown() const;

  // The popover shown now and its palette page; none once it closed.
  const std::shared_ptr<wayfold::Wayfold>& popover() const { return popover_; }
  std::shared_ptr<PaletteViewController> palettePage() const;
  // The request the shown popover was opened for.
  const std::optional<PaletteShowRequest>& shownRequest() const { return shownRequest_; }
  // The clock that the slides between pages of the popovers shown from now on follow; the
  // system's by default.
  void setAnimationClock(std::shared_ptr<wayfold::WayfoldAnimationClock> clock) { animationClock_ = std::move(clock); }

 private:
  UIStyle uiStyle_;
  std::shared_ptr<plexa_core::DocumentPresenter> documentPresenter_;
  std::shared_ptr<vellox_qt::QtRenderer> renderer_;
  std::shared_ptr<wayfold::Wayfold> popover_;
  std::optional<PaletteShowRequest> shownRequest_;
  std::shared_ptr<wayfold::WayfoldAnimationClock> animationClock_;
};

}  // namespace plexa_app
