#include "plexa_app/services/QtTimer.h"

#include <QTimer>

#include <cmath>
#include <limits>
#include <utility>

namespace plexa_app {
namespace {

int timerIntervalInMilliseconds(double seconds) {
  if (!(seconds > 0)) return 0;  // also NaN
  double milliseconds = std::ceil(seconds * 1000.0);
  constexpr double largest = std::numeric_limits<int>::max();
  return milliseconds >= largest ? std::numeric_limits<int>::max() : static_cast<int>(milliseconds);
}

}  // namespace

QtTimer::QtTimer(double interval, std::function<void()> closure)
    : timer_(std::make_unique<QTimer>()), closure_(std::move(closure)) {
  timer_->setSingleShot(true);
  timer_->setTimerType(Qt::PreciseTimer);
  QObject::connect(timer_.get(), &QTimer::timeout, timer_.get(), [this] {
    // Taken out first: the closure may destroy this timer.
    std::function<void()> closure = std::exchange(closure_, nullptr);
    if (closure) closure();
  });
  timer_->start(timerIntervalInMilliseconds(interval));
}

QtTimer::~QtTimer() { cancel(); }

void QtTimer::cancel() {
  timer_->stop();
  closure_ = nullptr;
}

}  // namespace plexa_app
