#include "wayfold/navigation/Wayfold.h"

#include <algorithm>

#include "reactive/Scheduler.h"
#include "streamwerk/adapters/Lifetimes.h"
#include "toolwerk/FatalError.h"

namespace wayfold {

const WayfoldStack::Page& WayfoldStack::top() const {
  return pushedContentViewControllers_.empty() ? rootContentViewController_ : pushedContentViewControllers_.back();
}

void WayfoldStack::push(Page page) {
  const bool known = page == top() || std::find(pushedContentViewControllers_.begin(), pushedContentViewControllers_.end(),
                                                page) != pushedContentViewControllers_.end();
  if (known) toolwerk::fatalError("");
  pushedContentViewControllers_.push_back(std::move(page));
}

WayfoldStack::Page WayfoldStack::pop() {
  if (pushedContentViewControllers_.empty()) return nullptr;
  Page page = std::move(pushedContentViewControllers_.back());
  pushedContentViewControllers_.pop_back();
  return page;
}

std::shared_ptr<Wayfold> Wayfold::make(Page rootContentViewController, WayfoldConfiguration configuration,
                                       std::shared_ptr<WayfoldAnimationClock> clock) {
  auto wayfold = std::make_shared<Wayfold>(Private(), rootContentViewController, std::move(configuration), std::move(clock));
  rootContentViewController->wayfold_ = wayfold;
  return wayfold;
}

Wayfold::Wayfold(Private, Page root, WayfoldConfiguration configuration, std::shared_ptr<WayfoldAnimationClock> clock)
    : configuration_(configuration),
      navigationStack_(root),
      containerViewController_(std::make_unique<WayfoldContainerViewController>(configuration)) {
  QWidget& content = containerViewController_->contentContainerView();
  QWidget& topBar = containerViewController_->topBarContainerView();
  QWidget& bottomBar = containerViewController_->bottomBarContainerView();
  transitionController_ = std::make_unique<WayfoldTransitionController>(
      root, content, topBar, bottomBar, configuration, keyViewLoopManager_, std::move(clock));
  userInteractionBlocker_ =
      std::make_unique<WayfoldUserInteractionBlocker>(transitionController_->inLiveTransitionProperty());
}

Wayfold::~Wayfold() {
  // The handlers hold this controller weakly; they outlive it only with the popover, which goes
  // first here.
  popoverObservations_.dispose();
  nsPopover_.reset();
  userInteractionBlocker_.reset();
  transitionController_.reset();
}

void Wayfold::show(const QRectF& rect, QWidget& view, Qt::Edge preferredEdge) {
  popover().show(rect, view, preferredEdge);
}

void Wayfold::close() { popover().close(); }

panewerk::Popover& Wayfold::popover() {
  if (nsPopover_ == nullptr) makePopover();
  return *nsPopover_;
}

std::optional<panewerk::PopoverBehavior> Wayfold::topPopoverBehavior() const {
  return navigationStack_.top()->popoverBehavior();
}

void Wayfold::makePopover() {
  nsPopover_ = std::make_unique<panewerk::Popover>();
  panewerk::Popover& popover = *nsPopover_;
  popover.setAnimates(configuration_.animates);
  popover.setBehavior(topPopoverBehavior().value_or(configuration_.behavior));
  popover.setContentWidget(&containerViewController_->view());

  const std::weak_ptr<Wayfold> weak = weak_from_this();
  const auto onWillShow = [&popover](auto handler) { return popover.willShow().observe(handler); };
  const auto onDidShow = [&popover](auto handler) { return popover.didShow().observe(handler); };
  const auto onWillClose = [&popover](auto handler) { return popover.willClose().observe(handler); };
  const auto onDidClose = [&popover](auto handler) { return popover.didClose().observe(handler); };
  reactive::CompositeDisposable& observations = popoverObservations_;

  observations += onWillShow(reactive::weakly(weak, [](Wayfold& self, auto) {
    if (self.willShowCallback) self.willShowCallback();
  }));
  observations += onWillClose(reactive::weakly(weak, [](Wayfold& self, auto) {
    if (self.willCloseCallback) self.willCloseCallback();
  }));
  observations += onWillClose(reactive::weakly(weak, [](Wayfold& self, auto) {
    if (std::optional<WayfoldTransitionController::CommitHandler> commit = self.transitionController_->commitHandler()) {
      const std::weak_ptr<Wayfold> later = self.weak_from_this();
      (*commit)(TransitionCommitReason::stop, [later] {
        if (std::shared_ptr<Wayfold> strong = later.lock()) strong->navigationStack_.top()->willClosePopover();
      });
    } else {
      self.navigationStack_.top()->willClosePopover();
    }
  }));
  if (!configuration_.allowUserInteractionDuringTransitions) {
    observations += onWillShow(reactive::weakly(weak, [](Wayfold& self, auto) {
      QWidget* window = self.containerViewController_->view().window();
      if (window != nullptr && window->windowHandle() != nullptr) self.userInteractionBlocker_->startBlocking(*window);
    }));
    observations += onDidClose(reactive::weakly(weak, [](Wayfold& self, auto) { self.userInteractionBlocker_->stopBlocking(); }));
  }
  observations += onDidShow(reactive::weakly(weak, [](Wayfold& self, auto) {
    self.keyViewLoopManager_.updateKeyViewLoop(*self.navigationStack_.top());
  }));
  observations += onWillShow(reactive::weakly(weak, [](Wayfold& self, auto) {
    self.keepAlive_ = self.shared_from_this();
    self.keepAliveReleasePending_ = false;
  }));
  observations += onDidClose(reactive::weakly(weak, [](Wayfold& self, auto) {
    // Released on the next turn: freeing the controller now would free the popover whose signal
    // is being sent.
    self.keepAliveReleasePending_ = true;
    reactive::mainQueueScheduler()->schedule([held = std::exchange(self.keepAlive_, nullptr)]() mutable {
      if (held != nullptr && held->keepAlive_ == nullptr) held->keepAliveReleasePending_ = false;
      held.reset();
    });
  }));
  observations += onDidShow(reactive::weakly(weak, [](Wayfold& self, auto) {
    if (self.didShowCallback) self.didShowCallback();
  }));
  observations += onDidClose([weak](auto) {
    std::shared_ptr<Wayfold> self = weak.lock();
    if (self == nullptr) return;
    // Owners now: `self` and the keep-alive waiting for release; without a third the popover
    // alone held the controller, which is as good as gone.
    if (self->keepAliveReleasePending_ && weak.use_count() <= 2) return;
    if (self->didCloseCallback) self->didCloseCallback();
  });
}

void Wayfold::performStackChange(WayfoldTransitionDirection direction) {
  popover().setBehavior(topPopoverBehavior().value_or(configuration_.behavior));
  if (!streamwerk::isMainThread()) toolwerk::fatalError("Page transitions run on the main thread");
  transitionController_->transition(navigationStack_.top(), direction, TransitionBeginMode::first);
}

void Wayfold::push(Page page) {
  page->wayfold_ = weak_from_this();
  navigationStack_.push(std::move(page));
  performStackChange(WayfoldTransitionDirection::push);
}

void Wayfold::pop(WayfoldContentViewController& page) {
  if (navigationStack_.top().get() != &page) return;
  Page removed = navigationStack_.pop();
  if (removed == nullptr) return;
  removed->wayfold_.reset();
  performStackChange(WayfoldTransitionDirection::pop);
}

}  // namespace wayfold
