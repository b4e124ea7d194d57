#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "reactive/Disposable.h"

namespace reactive {

namespace detail {
struct LifetimeState;
}

// The life of an object, as its observers see it: it ends once, when the object's token is
// destroyed, and then runs the actions registered for that moment in the order they came.
class Lifetime {
 public:
  // Owned by the object whose life it is; destroying (or moving over) it ends the lifetime.
  class Token {
   public:
    Token();
    ~Token();
    Token(Token&& other) noexcept = default;
    Token& operator=(Token&& other) noexcept;
    Token(const Token&) = delete;
    Token& operator=(const Token&) = delete;

    Lifetime lifetime() const { return Lifetime(state_); }

   private:
    friend class Lifetime;
    std::shared_ptr<detail::LifetimeState> state_;
  };

  // A lifetime with the token that ends it.
  static std::pair<Lifetime, Token> make();

  bool hasEnded() const;

  // Runs `action` when the lifetime ends, or at once when it has already ended. Disposing the
  // result unregisters the action.
  Disposable observeEnded(std::function<void()> action) const;

  // Disposes `disposable` when the lifetime ends.
  const Lifetime& operator+=(Disposable disposable) const;

 private:
  explicit Lifetime(std::shared_ptr<detail::LifetimeState> state) : state_(std::move(state)) {}
  std::shared_ptr<detail::LifetimeState> state_;
};

}  // namespace reactive
