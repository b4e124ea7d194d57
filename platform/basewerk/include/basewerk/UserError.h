#pragma once

#include <concepts>
#include <string>
#include <utility>

namespace basewerk {

// A text in the user's language.
template <class T>
concept LocalizedStringConvertible = requires(const T& value) {
  { value.localizedString() } -> std::convertible_to<std::string>;
};

// A type whose localized value is a value of the type itself (strings tables made once).
template <class T>
concept LocalizedSelfConvertible = requires {
  { T::localized() } -> std::convertible_to<T>;
};

// An error shown to the user, wrapping the error underneath it; the application's recoverable
// errors add their recovery options.
template <class UnderlyingError>
struct UserError {
  using Underlying = UnderlyingError;

  UnderlyingError error;

  bool operator==(const UserError&) const = default;
};

}  // namespace basewerk
