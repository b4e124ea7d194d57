#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <string>
#include <utility>

#include "toolwerk/DebugDescription.h"
#include "toolwerk/Hasher.h"

namespace toolwerk {

// A value that names one object: hashable, made from and read back as its raw value.
template <class I>
concept IdentifierProtocol = requires(const I& identifier) {
  typename I::RawIdentifier;
  { identifier.rawIdentifier() } -> std::convertible_to<const typename I::RawIdentifier&>;
} && Hashable<I> && Hashable<typename I::RawIdentifier> && std::equality_comparable<I> &&
    std::constructible_from<I, typename I::RawIdentifier>;

// A thing that carries an identifier in its `identifier` field.
template <class T>
concept Identifiable = IdentifierProtocol<typename T::Identifier> && requires(const T& value) {
  { value.identifier } -> std::convertible_to<const typename T::Identifier&>;
};

// The identifier of an object of kind `Kind` (an element's identifier is IdentifierOf<Element>).
// The kind only keeps identifiers of different kinds apart at compile time: it stores nothing and
// takes no part in equality, hashing or text.
template <class Kind>
class IdentifierOf {
 public:
  using RawIdentifier = std::string;

  explicit IdentifierOf(std::string rawIdentifier) : rawIdentifier_(std::move(rawIdentifier)) {}
  // The literal form: IdentifierOf<Element> identifier = "e1"; (a character array, so that no
  // null pointer can slip in)
  template <std::size_t N>
  IdentifierOf(const char (&literal)[N]) : rawIdentifier_(literal) {}

  const std::string& rawIdentifier() const { return rawIdentifier_; }

  bool operator==(const IdentifierOf&) const = default;
  // Ordered by raw text, so that sets of identifiers can be written in one stable order.
  auto operator<=>(const IdentifierOf&) const = default;

  // The raw string alone, so identifiers read naturally inside other debug texts.
  const std::string& debugDescription() const { return rawIdentifier_; }

 private:
  std::string rawIdentifier_;
};

template <class Kind>
  requires HasDebugTypeName<Kind>
struct DebugTypeName<IdentifierOf<Kind>> {
  static std::string name() { return "IdentifierOf<" + debugTypeName<Kind>() + ">"; }
};

}  // namespace toolwerk

template <class Kind>
struct std::hash<toolwerk::IdentifierOf<Kind>> {
  std::size_t operator()(const toolwerk::IdentifierOf<Kind>& identifier) const noexcept {
    return std::hash<std::string>{}(identifier.rawIdentifier());
  }
};
