#include "streamwerk/adapters/QtMainQueueScheduler.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <cmath>
#include <limits>
#include <mutex>
#include <optional>
#include <utility>

#include "streamwerk/adapters/Lifetimes.h"
#include "toolwerk/FatalError.h"

namespace streamwerk {

namespace {

// One piece of queued work. Cancelling drops the action, and what it captured, at once; the
// queued call or timer that would run it finds nothing left to do. Run and cancel may come from
// different threads.
class QueuedWork {
 public:
  explicit QueuedWork(std::function<void()> action) : action_(std::move(action)) {}

  void run() {
    std::function<void()> action = take();
    if (action) action();
  }

  void cancel() {
    // Destroyed outside the lock: what the action captured may cancel other work.
    std::function<void()> doomed = take();
    if (isMainThread()) {
      if (QTimer* timer = timer_.data()) {
        timer->stop();
        timer->deleteLater();
      }
    }
  }

  // Main thread only.
  void setTimer(QTimer* timer) { timer_ = timer; }

 private:
  std::function<void()> take() {
    std::lock_guard lock(mutex_);
    return std::exchange(action_, nullptr);
  }

  std::mutex mutex_;
  std::function<void()> action_;
  QPointer<QTimer> timer_;
};

// Milliseconds for a timer; none for a delay no timer can hold (beyond some 24 days), which
// therefore never passes.
std::optional<int> timerMilliseconds(reactive::DateScheduler::Interval delay) {
  const double milliseconds = std::ceil(delay.count() * 1000.0);
  if (!(milliseconds > 0)) return 0;
  if (milliseconds > static_cast<double>(std::numeric_limits<int>::max())) return std::nullopt;
  return static_cast<int>(milliseconds);
}

void startWorkTimer(QObject* receiver, const std::shared_ptr<QueuedWork>& work, int milliseconds) {
  auto* timer = new QTimer(receiver);
  timer->setSingleShot(true);
  timer->setTimerType(Qt::PreciseTimer);
  QObject::connect(timer, &QTimer::timeout, timer, [timer, work] {
    timer->deleteLater();
    work->run();
  });
  work->setTimer(timer);
  timer->start(milliseconds);
}

}  // namespace

QtMainQueueScheduler::QtMainQueueScheduler() : receiver_(std::make_unique<QObject>()) {
  toolwerk::precondition(isMainThread(), "The main-queue scheduler must be made on the main thread");
  receiver_->setObjectName(QStringLiteral("streamwerk.mainQueue"));
}

QtMainQueueScheduler::~QtMainQueueScheduler() = default;

reactive::Disposable QtMainQueueScheduler::schedule(std::function<void()> action) {
  return schedule(Interval::zero(), std::move(action));
}

reactive::Disposable QtMainQueueScheduler::schedule(Interval delay, std::function<void()> action) {
  auto work = std::make_shared<QueuedWork>(std::move(action));
  const std::optional<int> milliseconds = timerMilliseconds(delay);
  QObject* receiver = receiver_.get();
  if (!milliseconds) {
    // Never due: nothing is queued, and the action is kept only for as long as the result is.
  } else if (*milliseconds == 0) {
    // A queued call is a posted event: it runs on a later turn, after the events posted before.
    QMetaObject::invokeMethod(receiver, [work] { work->run(); }, Qt::QueuedConnection);
  } else if (isMainThread()) {
    startWorkTimer(receiver, work, *milliseconds);
  } else {
    // Timers belong to the main thread: start it there.
    QMetaObject::invokeMethod(
        receiver, [receiver, work, ms = *milliseconds] { startWorkTimer(receiver, work, ms); },
        Qt::QueuedConnection);
  }
  return reactive::Disposable([work] { work->cancel(); });
}

namespace {

class QtUIScheduler final : public reactive::Scheduler {
 public:
  reactive::Disposable schedule(std::function<void()> action) override {
    if (isMainThread()) {
      action();
      return reactive::Disposable();
    }
    auto work = std::make_shared<QueuedWork>(std::move(action));
    // The application object lives on the main thread for the whole run: queued there, the
    // work runs on that thread.
    QMetaObject::invokeMethod(QCoreApplication::instance(), [work] { work->run(); }, Qt::QueuedConnection);
    return reactive::Disposable([work] { work->cancel(); });
  }
};

}  // namespace

std::shared_ptr<reactive::Scheduler> uiScheduler() {
  toolwerk::precondition(QCoreApplication::instance() != nullptr,
                         "The UI scheduler needs the application object");
  static const std::shared_ptr<reactive::Scheduler> scheduler = std::make_shared<QtUIScheduler>();
  return scheduler;
}

}  // namespace streamwerk
