#include "plexa_core/test_support/ServiceFakes.h"

#include <chrono>

namespace plexa_core::test_support {

std::vector<std::string> RecordingErrorCapturer::messages() const {
  std::vector<std::string> result;
  result.reserve(errors_.size());
  for (const std::exception_ptr& error : errors_) {
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& exception) {
      result.emplace_back(exception.what());
    } catch (...) {
      result.emplace_back();
    }
  }
  return result;
}

ManualMainQueue::ManualMainQueue()
    : scheduler_(std::make_shared<reactive::ManualScheduler>()), previous_(reactive::setMainQueueScheduler(scheduler_)) {}

ManualMainQueue::~ManualMainQueue() { reactive::setMainQueueScheduler(previous_); }

ManualTimer::ManualTimer(double interval, std::function<void()> closure)
    : scheduled_(reactive::mainQueueScheduler()->schedule(reactive::DateScheduler::Interval(interval), std::move(closure))) {}

ManualTimer::~ManualTimer() { cancel(); }

void ManualTimer::cancel() { scheduled_.dispose(); }

}  // namespace plexa_core::test_support
