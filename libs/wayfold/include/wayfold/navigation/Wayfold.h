#pragma once

#include <QRectF>

#include <functional>
#include <memory>
#include <vector>

#include "panewerk/popover/Popover.h"
#include "reactive/Disposable.h"
#include "wayfold/navigation/WayfoldAnimationClock.h"
#include "wayfold/navigation/WayfoldConfiguration.h"
#include "wayfold/navigation/WayfoldContainerViewController.h"
#include "wayfold/navigation/WayfoldContentViewController.h"
#include "wayfold/navigation/WayfoldTransitionController.h"
#include "wayfold/navigation/WayfoldUserInteractionBlocker.h"

namespace wayfold {

// The pages of a popover, from the root up. The root never leaves.
class WayfoldStack {
 public:
  using Page = std::shared_ptr<WayfoldContentViewController>;

  explicit WayfoldStack(Page root) : rootContentViewController_(std::move(root)) {}

  const Page& rootContentViewController() const { return rootContentViewController_; }
  const std::vector<Page>& pushedContentViewControllers() const { return pushedContentViewControllers_; }
  const Page& top() const;

  // Stops the program for the top page or a page already pushed.
  void push(Page page);
  // The last pushed page, taken off; none when only the root is left.
  Page pop();

 private:
  Page rootContentViewController_;
  std::vector<Page> pushedContentViewControllers_;
};

// A navigation popover: a popover showing the top page of a stack of pages between a title bar
// and a bottom bar, sliding when pages push or pop. Made with `make` and held by a shared
// pointer; while its popover is shown the popover keeps it alive, so a creator may drop it then.
// Main thread only.
class Wayfold final : public std::enable_shared_from_this<Wayfold> {
 public:
  using Page = std::shared_ptr<WayfoldContentViewController>;

  static std::shared_ptr<Wayfold> make(Page rootContentViewController, WayfoldConfiguration configuration,
                                       std::shared_ptr<WayfoldAnimationClock> clock = systemAnimationClock());
  ~Wayfold();
  Wayfold(const Wayfold&) = delete;
  Wayfold& operator=(const Wayfold&) = delete;

  const WayfoldConfiguration& configuration() const { return configuration_; }

  std::function<void()> willShowCallback;
  std::function<void()> didShowCallback;
  std::function<void()> willCloseCallback;
  // Runs only while something besides the shown popover still owns this controller.
  std::function<void()> didCloseCallback;

  // Shows the popover pointing at `rect` in `view`'s coordinates, at `preferredEdge` of it.
  void show(const QRectF& rect, QWidget& view, Qt::Edge preferredEdge);
  void close();

  // The popover, made on first use.
  panewerk::Popover& popover();
  const WayfoldStack& navigationStack() const { return navigationStack_; }
  bool isInLiveTransition() const { return transitionController_->inLiveTransitionProperty().value(); }
  WayfoldContainerViewController& containerViewController() { return *containerViewController_; }

 private:
  friend class WayfoldContentViewController;
  struct Private {};

 public:
  Wayfold(Private, Page root, WayfoldConfiguration configuration, std::shared_ptr<WayfoldAnimationClock> clock);

 private:
  void makePopover();
  void performStackChange(WayfoldTransitionDirection direction);
  void push(Page page);
  void pop(WayfoldContentViewController& page);
  std::optional<panewerk::PopoverBehavior> topPopoverBehavior() const;

  WayfoldConfiguration configuration_;
  WayfoldStack navigationStack_;
  std::unique_ptr<WayfoldContainerViewController> containerViewController_;
  WayfoldKeyViewLoopManager keyViewLoopManager_;
  std::unique_ptr<WayfoldTransitionController> transitionController_;
  std::unique_ptr<WayfoldUserInteractionBlocker> userInteractionBlocker_;
  std::unique_ptr<panewerk::Popover> nsPopover_;
  reactive::CompositeDisposable popoverObservations_;
  // The shown popover's hold on this controller.
  std::shared_ptr<Wayfold> keepAlive_;
  bool keepAliveReleasePending_ = false;
};

}  // namespace wayfold
