#include "plexa_app/window/PalettePopoverController.h"

#include "plexa_app/palette/PaletteCollectionView.h"
#include "plexa_app/palette/PaletteViewController.h"
#include "plexa_app/routing/CommandRouter.h"
#include "panewerk/popover/Popover.h"
#include "wayfold/navigation/Wayfold.h"

#include <QApplication>
#include <QStyle>

#include <algorithm>
#include <utility>

namespace plexa_app {

namespace {

constexpr std::int64_t palettePopoverColumns = 4;

Qt::Edge qtEdge(PopoverEdge edge) {
  switch (edge) {
    case PopoverEdge::top: return Qt::TopEdge;
    case PopoverEdge::bottom: return Qt::BottomEdge;
    case PopoverEdge::left: return Qt::LeftEdge;
    case PopoverEdge::right: return Qt::RightEdge;
  }
  return Qt::BottomEdge;
}

}  // namespace

PalettePopoverSize PalettePopoverSize::of(const plexa_core::PaletteSizingParameters& parameters, qreal scrollerWidth) {
  using Layout = PaletteCollectionViewLayout;
  const std::int64_t n = parameters.numberOfItems;
  const std::int64_t rows = std::clamp<std::int64_t>((n + palettePopoverColumns - 1) / palettePopoverColumns, 2, 4);
  const bool scrollable = n > 4 * palettePopoverColumns;
  const qreal height =
      Layout::height(palettePopoverColumns, rows, parameters.showsTitles, Layout::SectionInsetKind::narrow,
                     scrollable ? Layout::HeightComputationMode::halfLastRow : Layout::HeightComputationMode::fullRows);
  const qreal width = Layout::width(palettePopoverColumns, Layout::SectionInsetKind::narrow, scrollerWidth, scrollable);
  return PalettePopoverSize{width, height, scrollable};
}

PalettePopoverController::PalettePopoverController(UIStyle uiStyle,
                                                   std::shared_ptr<plexa_core::DocumentPresenter> documentPresenter,
                                                   std::shared_ptr<vellox_qt::QtRenderer> renderer)
    : uiStyle_(uiStyle), documentPresenter_(std::move(documentPresenter)), renderer_(std::move(renderer)) {}

PalettePopoverController::~PalettePopoverController() {
  // A shown popover keeps itself alive: it must not outlast its window.
  if (std::shared_ptr<wayfold::Wayfold> popover = std::exchange(popover_, nullptr)) {
    popover->didCloseCallback = nullptr;
    popover->close();
  }
}

bool PalettePopoverController::isShown() const { return popover_ && popover_->popover().isShown(); }

std::shared_ptr<PaletteViewController> PalettePopoverController::palettePage() const {
  if (!popover_) return nullptr;
  return std::dynamic_pointer_cast<PaletteViewController>(popover_->navigationStack().rootContentViewController());
}

void PalettePopoverController::close() {
  if (popover_) popover_->close();
}

void PalettePopoverController::show(const PaletteShowRequest& request) {
  // The old popover's page hears of its close before the new presenter is made.
  close();
  QWidget* view = request.popoverPositioningInfo.positioningView.data();
  if (!view) return;

  std::shared_ptr<plexa_core::PalettePresenter> presenter =
      documentPresenter_->makePalettePresenter(request.paletteConfiguration);
  const PalettePopoverSize size = PalettePopoverSize::of(
      presenter->sizingParameters(), PaletteCollectionViewLayout::verticalScrollerWidth(*QApplication::style()));
  auto page = std::make_shared<PaletteViewController>(uiStyle_, std::move(presenter), renderer_,
                                                      size.collectionViewHeight, size.isCollectionViewScrollable);
  const wayfold::WayfoldConfiguration configuration{
      .width = size.width,
      .barHeight = popoverBarHeight,
      .barEdgeInsets = QMarginsF(popoverBarEdgeInset, popoverBarEdgeInset, popoverBarEdgeInset, popoverBarEdgeInset),
      .behavior = panewerk::PopoverBehavior::transient,
      .animates = false,
      .allowUserInteractionDuringTransitions = false,
      .slowTransitions = false,
  };
  std::shared_ptr<wayfold::Wayfold> popover =
      wayfold::Wayfold::make(std::move(page), configuration,
                             animationClock_ ? animationClock_ : wayfold::systemAnimationClock());
  // The popover's window takes the keyboard while it shows; once it closes, the widget that had
  // it before (the canvas) has it again, unless the user went to another window meanwhile.
  QWidget* anchorWindow = view->window();
  QPointer<QWidget> keyboardOwner = CommandRouter::currentFocus();
  if (!keyboardOwner || keyboardOwner->window() != anchorWindow) keyboardOwner = anchorWindow->focusWidget();
  if (!keyboardOwner) keyboardOwner = anchorWindow;
  // Only a popover that had the keyboard as it closed (Escape, a pick) gives it back: one closed
  // because another window or program took it leaves it there.
  auto givesKeyboardBack = std::make_shared<bool>(false);
  QPointer<QWidget> popoverWindow = &popover->popover().window();
  popover->popover().willClose().observe([givesKeyboardBack, popoverWindow](panewerk::PopoverCloseReason) {
    *givesKeyboardBack = popoverWindow && QApplication::activeWindow() == popoverWindow.data();
  });
  popover->didCloseCallback = [weak = weak_from_this(), shown = std::weak_ptr<wayfold::Wayfold>(popover), keyboardOwner,
                               givesKeyboardBack] {
    if (*givesKeyboardBack && keyboardOwner && keyboardOwner->isVisible()) {
      keyboardOwner->window()->activateWindow();
      keyboardOwner->setFocus(Qt::PopupFocusReason);
    }
    std::shared_ptr<PalettePopoverController> self = weak.lock();
    if (!self || self->popover_ != shown.lock()) return;
    self->popover_.reset();
    self->shownRequest_.reset();
  };
  popover_ = popover;
  shownRequest_ = request;
  const QRectF rect = request.popoverPositioningInfo.positioningRect.isEmpty()
                          ? QRectF(view->rect())
                          : request.popoverPositioningInfo.positioningRect;
  popover->show(rect, *view, qtEdge(request.popoverPositioningInfo.preferredEdge));
}

}  // namespace plexa_app
