#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "reactive/Disposable.h"

namespace wayfold {

// The time that page slides run on, and the frames at which they redraw.
class WayfoldAnimationClock {
 public:
  virtual ~WayfoldAnimationClock() = default;
  // Seconds since some fixed moment.
  virtual double now() const = 0;
  // Calls `frame` at every frame until the result is disposed.
  virtual reactive::Disposable observeFrames(std::function<void()> frame) = 0;
};

// The process's clock on the main thread's event loop: a frame every 16 ms while anyone
// observes. Made on first use, after the application object.
std::shared_ptr<WayfoldAnimationClock> systemAnimationClock();

// A clock that moves only when told: every `advance` is one frame.
class ManualAnimationClock final : public WayfoldAnimationClock {
 public:
  double now() const override { return now_; }
  reactive::Disposable observeFrames(std::function<void()> frame) override;
  void advance(double seconds);
  bool hasObservers() const;

 private:
  struct Observer {
    std::function<void()> frame;
    bool active = true;
  };
  double now_ = 0;
  std::vector<std::shared_ptr<Observer>> observers_;
};

// The ease of a timing curve with control points (x1, y1) and (x2, y2), from (0, 0) to (1, 1),
// at `progress` in [0, 1].
double cubicBezierEase(double x1, double y1, double x2, double y2, double progress);

}  // namespace wayfold
