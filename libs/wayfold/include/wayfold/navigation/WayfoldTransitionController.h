#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <variant>

#include "reactive/Property.h"
#include "wayfold/navigation/WayfoldAnimationClock.h"
#include "wayfold/navigation/WayfoldConfiguration.h"
#include "wayfold/navigation/WayfoldContainerViewController.h"

namespace wayfold {

class WayfoldContentViewController;

enum class TransitionBeginMode { first, chainedAfter };
enum class TransitionFinishMode { chainedBefore, last };
enum class TransitionCommitReason { stop, chain };

// Shows one page in the content area with its bars in the bar areas, and slides to another page:
// both pages move sideways by the configured width while the content area's height moves from
// the old page's height to the new one's, and the old bars fade out as the new ones fade in.
//
// The content area has no layout: pages stand at its top, `width` wide, as high as their
// height for that width (else their size hint); the area takes the shown page's height, also
// when the page asks for another size later.
//
// A request during a slide commits it (every part jumps to its end) and follows it: the slide's
// completion then runs on the next turn of the main queue, and only the last request made
// before that is carried out, from the page that the committed slide brought in, eased out. The
// live-transition flag is true from the start of a slide to the end of the last one chained to
// it. Main thread only.
class WayfoldTransitionController final : public QObject {
 public:
  using Page = std::shared_ptr<WayfoldContentViewController>;
  using CommitHandler = std::function<void(TransitionCommitReason, std::function<void()>)>;

  WayfoldTransitionController(Page root, QWidget& contentContainerView, QWidget& topBarContainerView,
                              QWidget& bottomBarContainerView, WayfoldConfiguration configuration,
                              const WayfoldKeyViewLoopManager& keyViewLoopManager,
                              std::shared_ptr<WayfoldAnimationClock> clock);
  ~WayfoldTransitionController() override;

  reactive::Property<bool> inLiveTransitionProperty() const { return inLiveTransition_; }

  void transition(Page to, WayfoldTransitionDirection direction, TransitionBeginMode beginMode);

  bool isInTransition() const { return std::holds_alternative<InTransitionState>(state_); }
  // The running slide's commit handler; none when idle.
  std::optional<CommitHandler> commitHandler() const;
  // The page shown, once no slide runs; during a slide the page it started from.
  const Page& contentViewController() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct IdleState {
    Page contentViewController;
    QPointer<QWidget> contentView;
    QPointer<QWidget> topBarView;
    QPointer<QWidget> bottomBarView;
  };
  struct InTransitionState {
    CommitHandler commitHandler;
    Page from;
  };
  struct RunningTransition;

  void perform(const IdleState& from, Page to, std::unique_ptr<QWidget> topBar, std::unique_ptr<QWidget> bottomBar,
               WayfoldTransitionDirection direction, TransitionBeginMode beginMode);
  void frame(RunningTransition& running);
  void apply(RunningTransition& running, double progress);
  void commit(const std::shared_ptr<RunningTransition>& running, TransitionCommitReason reason,
              std::function<void()> completion);
  void complete(const std::shared_ptr<RunningTransition>& running);
  void fitShownPage();
  qreal heightOf(QWidget& view) const;

  WayfoldConfiguration popoverConfiguration_;
  reactive::MutableProperty<bool> inLiveTransition_{false};
  std::variant<IdleState, InTransitionState> state_;
  WayfoldBarViewsFactory barViewsFactory_;
  QPointer<QWidget> contentContainerView_;
  QPointer<QWidget> topBarContainerView_;
  QPointer<QWidget> bottomBarContainerView_;
  const WayfoldKeyViewLoopManager& keyViewLoopManager_;
  std::shared_ptr<WayfoldAnimationClock> clock_;
  std::shared_ptr<RunningTransition> running_;
};

}  // namespace wayfold
