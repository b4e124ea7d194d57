#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace plexa_core {

// The key of a key event. Keys the handlers do not tell apart are all `other`, and equal to
// each other whatever key they came from.
class Key {
 public:
  enum class Case { arrow, return_, enter, tab, space, delete_, forwardDelete, escape, other };
  enum class Arrow { left, right, down, up };

  static const Key return_;
  // The keypad's Enter.
  static const Key enter;
  static const Key tab;
  static const Key space;
  // Backspace.
  static const Key delete_;
  static const Key forwardDelete;
  static const Key escape;
  static const Key other;
  static constexpr Key arrow(Arrow direction) { return Key(Case::arrow, direction); }

  constexpr Case caseValue() const { return case_; }
  constexpr bool isArrow() const { return case_ == Case::arrow; }
  // The direction of an arrow key; `left` for every other key.
  constexpr Arrow arrowDirection() const { return arrow_; }

  constexpr bool operator==(const Key&) const = default;

  // "return", "arrow(left)", ...
  std::string caseName() const;
  std::string debugDescription() const;

 private:
  constexpr explicit Key(Case keyCase, Arrow direction = Arrow::left) : case_(keyCase), arrow_(direction) {}

  Case case_;
  Arrow arrow_;
};

inline constexpr Key Key::return_{Case::return_};
inline constexpr Key Key::enter{Case::enter};
inline constexpr Key Key::tab{Case::tab};
inline constexpr Key Key::space{Case::space};
inline constexpr Key Key::delete_{Case::delete_};
inline constexpr Key Key::forwardDelete{Case::forwardDelete};
inline constexpr Key Key::escape{Case::escape};
inline constexpr Key Key::other{Case::other};

std::string_view toString(Key::Arrow arrow);

}  // namespace plexa_core

template <>
struct std::hash<plexa_core::Key> {
  std::size_t operator()(const plexa_core::Key& key) const noexcept {
    return static_cast<std::size_t>(key.caseValue()) * 4 + static_cast<std::size_t>(key.arrowDirection());
  }
};
