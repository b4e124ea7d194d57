#include "wayfold/navigation/WayfoldContentViewController.h"

#include "wayfold/navigation/Wayfold.h"

namespace wayfold {

WayfoldContentViewController::WayfoldContentViewController() = default;

WayfoldContentViewController::~WayfoldContentViewController() { delete view_.data(); }

QWidget& WayfoldContentViewController::view() {
  if (view_.isNull()) view_ = makeView().release();
  return *view_;
}

QWidget* WayfoldContentViewController::provideTopBarLeadingView() { return nullptr; }
QWidget* WayfoldContentViewController::provideTopBarTrailingView() { return nullptr; }
QWidget* WayfoldContentViewController::initialFirstResponder() const { return nullptr; }
std::optional<panewerk::PopoverBehavior> WayfoldContentViewController::popoverBehavior() const { return std::nullopt; }
void WayfoldContentViewController::willBeginTransitionTo(WayfoldContentViewController&, WayfoldTransitionDirection) {}
void WayfoldContentViewController::willBeginTransitionFrom(WayfoldContentViewController&, WayfoldTransitionDirection) {}
void WayfoldContentViewController::didFinishTransitionTo(WayfoldContentViewController&, WayfoldTransitionDirection) {}
void WayfoldContentViewController::didFinishTransitionFrom(WayfoldContentViewController&, WayfoldTransitionDirection) {}
void WayfoldContentViewController::willClosePopover() {}

void WayfoldContentViewController::push(std::shared_ptr<WayfoldContentViewController> page) {
  if (std::shared_ptr<Wayfold> wayfold = wayfold_.lock()) wayfold->push(std::move(page));
}

bool WayfoldContentViewController::canPop() const {
  const std::shared_ptr<Wayfold> wayfold = wayfold_.lock();
  return wayfold != nullptr && wayfold->navigationStack().top().get() == this &&
         !wayfold->navigationStack().pushedContentViewControllers().empty();
}

void WayfoldContentViewController::pop() {
  if (std::shared_ptr<Wayfold> wayfold = wayfold_.lock()) wayfold->pop(*this);
}

void WayfoldContentViewController::closePopover() {
  // Called through a plain pointer: a strong reference held across the close would count as an
  // owner besides the shown popover's and keep the close callback of a dropped controller alive.
  // The shown popover keeps the controller until after the close; others own one not shown.
  Wayfold* wayfold = wayfold_.lock().get();
  if (wayfold != nullptr) wayfold->close();
}

}  // namespace wayfold
