#include "wayfold/navigation/WayfoldAnimationClock.h"

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace wayfold {

namespace {

class SystemAnimationClock final : public WayfoldAnimationClock {
 public:
  SystemAnimationClock() {
    elapsed_.start();
    timer_.setInterval(16);
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
  }

  double now() const override { return static_cast<double>(elapsed_.nsecsElapsed()) * 1e-9; }

  reactive::Disposable observeFrames(std::function<void()> frame) override {
    auto observer = std::make_shared<Entry>(Entry{std::move(frame), true});
    observers_.push_back(observer);
    if (!timer_.isActive()) timer_.start();
    return reactive::Disposable([observer] { observer->active = false; });
  }

 private:
  struct Entry {
    std::function<void()> frame;
    bool active;
  };

  void tick() {
    const std::vector<std::shared_ptr<Entry>> current = observers_;
    for (const std::shared_ptr<Entry>& entry : current)
      if (entry->active) entry->frame();
    std::erase_if(observers_, [](const std::shared_ptr<Entry>& entry) { return !entry->active; });
    if (observers_.empty()) timer_.stop();
  }

  QElapsedTimer elapsed_;
  QTimer timer_;
  std::vector<std::shared_ptr<Entry>> observers_;
};

}  // namespace

std::shared_ptr<WayfoldAnimationClock> systemAnimationClock() {
  static const std::shared_ptr<WayfoldAnimationClock> clock = std::make_shared<SystemAnimationClock>();
  return clock;
}

reactive::Disposable ManualAnimationClock::observeFrames(std::function<void()> frame) {
  auto observer = std::make_shared<Observer>(Observer{std::move(frame), true});
  observers_.push_back(observer);
  return reactive::Disposable([observer] { observer->active = false; });
}

void ManualAnimationClock::advance(double seconds) {
  now_ += seconds;
  const std::vector<std::shared_ptr<Observer>> current = observers_;
  for (const std::shared_ptr<Observer>& observer : current)
    if (observer->active) observer->frame();
  std::erase_if(observers_, [](const std::shared_ptr<Observer>& observer) { return !observer->active; });
}

bool ManualAnimationClock::hasObservers() const {
  return std::any_of(observers_.begin(), observers_.end(), [](const auto& observer) { return observer->active; });
}

double cubicBezierEase(double x1, double y1, double x2, double y2, double progress) {
  if (progress <= 0) return 0;
  if (progress >= 1) return 1;
  const auto coordinate = [](double p1, double p2, double t) {
    const double u = 1 - t;
    return 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t;
  };
  // x(t) grows monotonically for control points within [0, 1]: bisection always converges.
  double low = 0;
  double high = 1;
  double t = progress;
  for (int step = 0; step < 60; ++step) {
    const double x = coordinate(x1, x2, t);
    if (std::abs(x - progress) < 1e-12) break;
    if (x < progress)
      low = t;
    else
      high = t;
    t = (low + high) / 2;
  }
  return coordinate(y1, y2, t);
}

}  // namespace wayfold
