#pragma once

#include <concepts>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace plexa_core {

// Receives the errors the core swallows while it carries out an action; nothing is shown to
// the user. Supplied by the application.
class ErrorCapturer {
 public:
  virtual ~ErrorCapturer() = default;
  virtual void captureError(std::exception_ptr error) = 0;
};

// Runs fallible work of one document and hands every error it throws to the document's error
// capturer instead of passing it on. One per document, shared by the reducer, the store, the
// event dispatcher and every presenter.
class ErrorContext {
 public:
  explicit ErrorContext(std::shared_ptr<ErrorCapturer> errorCapturer) : errorCapturer_(std::move(errorCapturer)) {}

  const std::shared_ptr<ErrorCapturer>& errorCapturer() const { return errorCapturer_; }

  // A body returning nothing gives nothing; one returning a value gives the value, or none
  // after its error went to the capturer.
  template <class Body>
    requires std::invocable<Body&>
  auto execute(Body&& body) const {
    using Result = std::invoke_result_t<Body&>;
    if constexpr (std::is_void_v<Result>) {
      try {
        body();
      } catch (...) {
        handleError(std::current_exception());
      }
    } else {
      using Value = std::remove_cvref_t<Result>;
      try {
        return std::optional<Value>(body());
      } catch (...) {
        handleError(std::current_exception());
        return std::optional<Value>();
      }
    }
  }

  // The body's value, or `makeDefault()` after its error went to the capturer. The default is
  // made only on failure.
  template <class MakeDefault, class Body>
    requires std::invocable<MakeDefault&> && std::invocable<Body&> &&
             std::convertible_to<std::invoke_result_t<MakeDefault&>, std::remove_cvref_t<std::invoke_result_t<Body&>>>
  std::remove_cvref_t<std::invoke_result_t<Body&>> executeWithDefault(MakeDefault&& makeDefault, Body&& body) const {
    try {
      return body();
    } catch (...) {
      handleError(std::current_exception());
    }
    return makeDefault();
  }

  void handleError(std::exception_ptr error) const { errorCapturer_->captureError(std::move(error)); }

 private:
  std::shared_ptr<ErrorCapturer> errorCapturer_;
};

}  // namespace plexa_core
