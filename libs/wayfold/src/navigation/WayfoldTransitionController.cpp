#include "wayfold/navigation/WayfoldTransitionController.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>

#include <algorithm>
#include <cmath>

#include "panewerk/views/ViewHelpers.h"
#include "reactive/Scheduler.h"
#include "toolwerk/FatalError.h"
#include "wayfold/navigation/WayfoldContentViewController.h"

namespace wayfold {

namespace {

constexpr double wayfoldTransitionDuration = 0.3;
constexpr double wayfoldSlowTransitionDuration = 5.0;

QGraphicsOpacityEffect* wayfoldOpacityEffect(QWidget* bar) {
  if (bar == nullptr) return nullptr;
  auto* effect = qobject_cast<QGraphicsOpacityEffect*>(bar->graphicsEffect());
  if (effect == nullptr) {
    effect = new QGraphicsOpacityEffect;
    bar->setGraphicsEffect(effect);  // the bar owns it
  }
  return effect;
}

void wayfoldSetOpacity(QWidget* bar, double opacity) {
  if (QGraphicsOpacityEffect* effect = wayfoldOpacityEffect(bar)) effect->setOpacity(opacity);
}

}  // namespace

struct WayfoldTransitionController::RunningTransition {
  Page from;
  Page to;
  WayfoldTransitionDirection direction;
  bool easesOut;
  QPointer<QWidget> outgoingView;
  QPointer<QWidget> incomingView;
  qreal outgoingHeight;
  qreal incomingHeight;
  QPointer<QWidget> oldTopBar, newTopBar, oldBottomBar, newBottomBar;
  double startTime;
  double duration;
  TransitionFinishMode finishMode = TransitionFinishMode::last;
  std::function<void()> pendingCompletion;
  reactive::Disposable frames;
  reactive::Disposable scheduledCompletion;
  bool completionScheduled = false;
  bool completed = false;
};

WayfoldTransitionController::WayfoldTransitionController(Page root, QWidget& contentContainerView,
                                                         QWidget& topBarContainerView, QWidget& bottomBarContainerView,
                                                         WayfoldConfiguration configuration,
                                                         const WayfoldKeyViewLoopManager& keyViewLoopManager,
                                                         std::shared_ptr<WayfoldAnimationClock> clock)
    : popoverConfiguration_(configuration),
      barViewsFactory_(configuration),
      contentContainerView_(&contentContainerView),
      topBarContainerView_(&topBarContainerView),
      bottomBarContainerView_(&bottomBarContainerView),
      keyViewLoopManager_(keyViewLoopManager),
      clock_(std::move(clock)) {
  QWidget& view = root->view();
  std::unique_ptr<QWidget> topBar = barViewsFactory_.makeTopBarView(*root);
  std::unique_ptr<QWidget> bottomBar = barViewsFactory_.makeBottomBarView(*root);
  view.setParent(&contentContainerView);
  view.show();
  panewerk::embedSubview(topBarContainerView, *topBar, QMarginsF());
  panewerk::embedSubview(bottomBarContainerView, *bottomBar, QMarginsF());
  topBar->show();
  bottomBar->show();
  state_ = IdleState{std::move(root), &view, topBar.release(), bottomBar.release()};
  fitShownPage();
  contentContainerView.installEventFilter(this);
}

WayfoldTransitionController::~WayfoldTransitionController() {
  if (running_ != nullptr) {
    running_->frames.dispose();
    running_->scheduledCompletion.dispose();
  }
  if (contentContainerView_) contentContainerView_->removeEventFilter(this);
  // Page views belong to their pages, not to the area.
  const auto release = [this](QWidget* view) {
    if (view != nullptr && view->parentWidget() == contentContainerView_.data()) {
      view->hide();
      view->setParent(nullptr);
    }
  };
  if (const auto* idle = std::get_if<IdleState>(&state_)) release(idle->contentView);
  if (running_ != nullptr && !running_->completed) {
    release(running_->outgoingView);
    release(running_->incomingView);
  }
}

std::optional<WayfoldTransitionController::CommitHandler> WayfoldTransitionController::commitHandler() const {
  if (const auto* running = std::get_if<InTransitionState>(&state_)) return running->commitHandler;
  return std::nullopt;
}

const WayfoldTransitionController::Page& WayfoldTransitionController::contentViewController() const {
  if (const auto* idle = std::get_if<IdleState>(&state_)) return idle->contentViewController;
  return std::get<InTransitionState>(state_).from;
}

void WayfoldTransitionController::transition(Page to, WayfoldTransitionDirection direction,
                                             TransitionBeginMode beginMode) {
  if (auto* running = std::get_if<InTransitionState>(&state_)) {
    // Copied: the handler replaces the state it lives in only later, but stays safe either way.
    const CommitHandler handler = running->commitHandler;
    handler(TransitionCommitReason::chain, [this, to = std::move(to), direction] {
      transition(to, direction, TransitionBeginMode::chainedAfter);
    });
    return;
  }
  const IdleState from = std::get<IdleState>(state_);
  to->view();
  std::unique_ptr<QWidget> topBar = barViewsFactory_.makeTopBarView(*to);
  std::unique_ptr<QWidget> bottomBar = barViewsFactory_.makeBottomBarView(*to);
  perform(from, std::move(to), std::move(topBar), std::move(bottomBar), direction, beginMode);
}

void WayfoldTransitionController::perform(const IdleState& from, Page to, std::unique_ptr<QWidget> topBar,
                                          std::unique_ptr<QWidget> bottomBar, WayfoldTransitionDirection direction,
                                          TransitionBeginMode beginMode) {
  if (isInTransition()) toolwerk::fatalError("Cannot perform transition while another transition is in progress");
  QWidget& incoming = to->view();
  if (incoming.parentWidget() != nullptr)
    toolwerk::fatalError("Cannot transition to a content view which is already included in the view hierarchy");
  if (topBar->parentWidget() != nullptr)
    toolwerk::fatalError("Cannot transition to a top bar view which is already included in the view hierarchy");
  if (bottomBar->parentWidget() != nullptr)
    toolwerk::fatalError("Cannot transition to a bottom bar view which is already included in the view hierarchy");

  if (beginMode == TransitionBeginMode::first) inLiveTransition_.setValue(true);
  keyViewLoopManager_.makeWindowFirstResponder(*from.contentViewController);
  from.contentViewController->willBeginTransitionTo(*to, direction);
  to->willBeginTransitionFrom(*from.contentViewController, direction);

  auto running = std::make_shared<RunningTransition>();
  running->from = from.contentViewController;
  running->to = to;
  running->direction = direction;
  running->easesOut = beginMode == TransitionBeginMode::chainedAfter;
  running->outgoingView = from.contentView;
  running->incomingView = &incoming;

  // Content: the incoming page joins the area and is measured before anything ties it there.
  QWidget& area = *contentContainerView_;
  incoming.setParent(&area);
  running->outgoingHeight = from.contentView ? heightOf(*from.contentView) : area.height();
  running->incomingHeight = heightOf(incoming);
  incoming.show();

  // Bars: the new bar stands above the old one.
  running->oldTopBar = from.topBarView;
  running->oldBottomBar = from.bottomBarView;
  running->newTopBar = topBar.get();
  running->newBottomBar = bottomBar.get();
  panewerk::embedSubview(*topBarContainerView_, *topBar.release(), QMarginsF());
  panewerk::embedSubview(*bottomBarContainerView_, *bottomBar.release(), QMarginsF());
  running->newTopBar->show();
  running->newBottomBar->show();

  running->startTime = clock_->now();
  running->duration = popoverConfiguration_.slowTransitions ? wayfoldSlowTransitionDuration : wayfoldTransitionDuration;
  running_ = running;
  const std::weak_ptr<RunningTransition> weak = running;
  state_ = InTransitionState{[this, weak](TransitionCommitReason reason, std::function<void()> completion) {
                               if (std::shared_ptr<RunningTransition> strong = weak.lock())
                                 commit(strong, reason, std::move(completion));
                             },
                             from.contentViewController};
  apply(*running, 0);
  running->frames = clock_->observeFrames([this, weak] {
    if (std::shared_ptr<RunningTransition> strong = weak.lock()) {
      const double elapsed = clock_->now() - strong->startTime;
      const double linear = std::clamp(elapsed / strong->duration, 0.0, 1.0);
      apply(*strong, strong->easesOut ? cubicBezierEase(0, 0, 0.58, 1, linear) : cubicBezierEase(0.42, 0, 0.58, 1, linear));
      if (elapsed >= strong->duration - 1e-9) complete(strong);
    }
  });
}

void WayfoldTransitionController::apply(RunningTransition& running, double progress) {
  const qreal width = popoverConfiguration_.width;
  const qreal height = running.outgoingHeight + (running.incomingHeight - running.outgoingHeight) * progress;
  contentContainerView_->setFixedHeight(qRound(height));
  const bool push = running.direction == WayfoldTransitionDirection::push;
  const qreal outgoingX = push ? -width * progress : width * progress;
  const qreal incomingX = push ? width * (1 - progress) : -width * (1 - progress);
  if (running.outgoingView)
    running.outgoingView->setGeometry(qRound(outgoingX), 0, qRound(width), qRound(running.outgoingHeight));
  if (running.incomingView)
    running.incomingView->setGeometry(qRound(incomingX), 0, qRound(width), qRound(running.incomingHeight));
  wayfoldSetOpacity(running.oldTopBar, 1 - progress);
  wayfoldSetOpacity(running.oldBottomBar, 1 - progress);
  wayfoldSetOpacity(running.newTopBar, progress);
  wayfoldSetOpacity(running.newBottomBar, progress);
}

void WayfoldTransitionController::commit(const std::shared_ptr<RunningTransition>& running,
                                         TransitionCommitReason reason, std::function<void()> completion) {
  if (running->completed) return;
  if (reason == TransitionCommitReason::stop && running->finishMode == TransitionFinishMode::chainedBefore &&
      running->pendingCompletion) {
    // Closing after another page was asked for: that page is on the stack already, so it is
    // still brought in (and committed at once) before the close is told, or the popover shown
    // again would show a page that is not on top, and hold its input back for good.
    running->pendingCompletion = [this, chained = std::move(running->pendingCompletion),
                                  completion = std::move(completion)]() mutable {
      chained();
      if (std::optional<CommitHandler> handler = commitHandler())
        (*handler)(TransitionCommitReason::stop, std::move(completion));
      else if (completion)
        completion();
    };
  } else {
    if (reason == TransitionCommitReason::chain) running->finishMode = TransitionFinishMode::chainedBefore;
    running->pendingCompletion = std::move(completion);
  }
  running->frames.dispose();
  apply(*running, 1);
  if (running->completionScheduled) return;
  running->completionScheduled = true;
  const std::weak_ptr<RunningTransition> weak = running;
  running->scheduledCompletion = reactive::mainQueueScheduler()->schedule([this, weak] {
    if (std::shared_ptr<RunningTransition> strong = weak.lock()) complete(strong);
  });
}

void WayfoldTransitionController::complete(const std::shared_ptr<RunningTransition>& running) {
  if (running->completed) return;
  running->completed = true;
  running->frames.dispose();
  running->scheduledCompletion.dispose();

  // Content.
  if (running->outgoingView) {
    running->outgoingView->hide();
    running->outgoingView->setParent(nullptr);
  }
  // Bars: the old ones go, the new ones need no effect any more.
  delete running->oldTopBar.data();
  delete running->oldBottomBar.data();
  if (running->newTopBar) running->newTopBar->setGraphicsEffect(nullptr);
  if (running->newBottomBar) running->newBottomBar->setGraphicsEffect(nullptr);

  state_ = IdleState{running->to, running->incomingView, running->newTopBar, running->newBottomBar};
  fitShownPage();
  keyViewLoopManager_.updateKeyViewLoop(*running->to);
  running->from->didFinishTransitionTo(*running->to, running->direction);
  running->to->didFinishTransitionFrom(*running->from, running->direction);
  if (std::function<void()> pending = std::exchange(running->pendingCompletion, nullptr)) pending();
  if (running->finishMode == TransitionFinishMode::last) inLiveTransition_.setValue(false);
}

qreal WayfoldTransitionController::heightOf(QWidget& view) const {
  const int width = qRound(popoverConfiguration_.width);
  const int height = view.hasHeightForWidth() ? view.heightForWidth(width) : view.sizeHint().height();
  return std::max(0, height);
}

void WayfoldTransitionController::fitShownPage() {
  const auto* idle = std::get_if<IdleState>(&state_);
  if (idle == nullptr || !idle->contentView || !contentContainerView_) return;
  const qreal height = heightOf(*idle->contentView);
  idle->contentView->setGeometry(0, 0, qRound(popoverConfiguration_.width), qRound(height));
  contentContainerView_->setFixedHeight(qRound(height));
}

bool WayfoldTransitionController::eventFilter(QObject* watched, QEvent* event) {
  // A page's view that changes size asks its parent, the area, to lay out again.
  if (watched == contentContainerView_.data() && event->type() == QEvent::LayoutRequest) fitShownPage();
  return false;
}

}  // namespace wayfold
