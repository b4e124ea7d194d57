#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "toolwerk/DebugDescription.h"
#include "toolwerk/FatalError.h"
#include "toolwerk/Hasher.h"
#include "toolwerk/IdentifierOf.h"

namespace plexa_model {

enum class ObjectKind : std::uint8_t;
enum class ObjectTypeKind : std::uint8_t;

namespace detail {
// The raw form of a payload: its raw identifier when it is an identifier. Other payloads have
// none, and the raw conversions of their scoped values stay unavailable.
struct NoRawIdentifier {
  bool operator==(const NoRawIdentifier&) const = default;
};
template <class T>
struct RawIdentifierOf {
  using type = NoRawIdentifier;
};
template <toolwerk::IdentifierProtocol T>
struct RawIdentifierOf<T> {
  using type = typename T::RawIdentifier;
};
template <class T>
using RawIdentifierOfT = typename RawIdentifierOf<T>::type;
}  // namespace detail

// One value per kind of a two-kind enumeration: an E for its first case (elements, element
// types), an R for its second (relationships, relationship types). The case takes part in
// equality and hash, so equal payloads of the two kinds stay apart. `ObjectScoped` and
// `ObjectTypeScoped` are its two uses, each with its own case names.
template <class Kind, class E, class R>
class KindScoped {
 public:
  struct FirstCase {
    E value;
    bool operator==(const FirstCase&) const = default;
  };
  struct SecondCase {
    R value;
    bool operator==(const SecondCase&) const = default;
  };

  using RawIdentifier = KindScoped<Kind, detail::RawIdentifierOfT<E>, detail::RawIdentifierOfT<R>>;

  static constexpr bool isObjectScoped = std::same_as<Kind, ObjectKind>;
  static constexpr bool isTypeScoped = std::same_as<Kind, ObjectTypeKind>;
  static constexpr bool hasRawIdentifier = toolwerk::IdentifierProtocol<E> && toolwerk::IdentifierProtocol<R>;

  static KindScoped element(E value)
    requires isObjectScoped
  {
    return KindScoped(FirstCase{std::move(value)});
  }
  static KindScoped relationship(R value)
    requires isObjectScoped
  {
    return KindScoped(SecondCase{std::move(value)});
  }
  static KindScoped elementType(E value)
    requires isTypeScoped
  {
    return KindScoped(FirstCase{std::move(value)});
  }
  static KindScoped relationshipType(R value)
    requires isTypeScoped
  {
    return KindScoped(SecondCase{std::move(value)});
  }

  // The identifier form: each case's raw text wrapped into that case's identifier type.
  explicit KindScoped(const RawIdentifier& raw)
    requires hasRawIdentifier
      : storage_(raw.isFirst() ? Storage(FirstCase{E(raw.first())}) : Storage(SecondCase{R(raw.second())})) {}

  RawIdentifier rawIdentifier() const
    requires hasRawIdentifier
  {
    return isFirst() ? RawIdentifier(typename RawIdentifier::FirstCase{first().rawIdentifier()})
                     : RawIdentifier(typename RawIdentifier::SecondCase{second().rawIdentifier()});
  }

  Kind kind() const { return static_cast<Kind>(storage_.index()); }
  ObjectKind objectKind() const
    requires isObjectScoped
  {
    return kind();
  }

  bool isElement() const requires isObjectScoped { return isFirst(); }
  bool isRelationship() const requires isObjectScoped { return !isFirst(); }
  bool isElementType() const requires isTypeScoped { return isFirst(); }
  bool isRelationshipType() const requires isTypeScoped { return !isFirst(); }

  // Asking for the other case is a programming error.
  const E& elementValue() const requires isObjectScoped { return first(); }
  const R& relationshipValue() const requires isObjectScoped { return second(); }
  const E& elementTypeValue() const requires isTypeScoped { return first(); }
  const R& relationshipTypeValue() const requires isTypeScoped { return second(); }
  const E* elementValueIfPresent() const requires isObjectScoped { return firstIfPresent(); }
  const R* relationshipValueIfPresent() const requires isObjectScoped { return secondIfPresent(); }
  const E* elementTypeValueIfPresent() const requires isTypeScoped { return firstIfPresent(); }
  const R* relationshipTypeValueIfPresent() const requires isTypeScoped { return secondIfPresent(); }

  // The visitor is called with a FirstCase or a SecondCase, so it can tell the cases apart even
  // when E and R are the same type.
  template <class Visitor>
  decltype(auto) visit(Visitor&& visitor) const {
    return std::visit(std::forward<Visitor>(visitor), storage_);
  }

  bool operator==(const KindScoped&) const = default;

  std::string_view caseName() const { return toString(kind()); }
  // Offered only when both payloads have debug text, so that generic printers can ask for it.
  std::string debugDescription() const
    requires toolwerk::HasDebugText<E> && toolwerk::HasDebugText<R>
  {
    std::string payloadText = isFirst() ? toolwerk::debugText(first()) : toolwerk::debugText(second());
    return std::string(caseName()) + "(" + payloadText + ")";
  }

  std::size_t hashValue() const {
    toolwerk::Hasher hasher;
    hasher.combine(storage_.index());
    if (isFirst())
      hasher.combine(first());
    else
      hasher.combine(second());
    return hasher.finalize();
  }

 private:
  template <class, class, class>
  friend class KindScoped;
  using Storage = std::variant<FirstCase, SecondCase>;
  explicit KindScoped(FirstCase payload) : storage_(std::move(payload)) {}
  explicit KindScoped(SecondCase payload) : storage_(std::move(payload)) {}

  bool isFirst() const { return storage_.index() == 0; }
  const E& first() const {
    const E* found = firstIfPresent();
    if (found == nullptr) toolwerk::fatalError__impossibleCase();
    return *found;
  }
  const R& second() const {
    const R* found = secondIfPresent();
    if (found == nullptr) toolwerk::fatalError__impossibleCase();
    return *found;
  }
  const E* firstIfPresent() const {
    const FirstCase* found = std::get_if<FirstCase>(&storage_);
    return found ? &found->value : nullptr;
  }
  const R* secondIfPresent() const {
    const SecondCase* found = std::get_if<SecondCase>(&storage_);
    return found ? &found->value : nullptr;
  }

  Storage storage_;
};

}  // namespace plexa_model

template <class Kind, class E, class R>
struct std::hash<plexa_model::KindScoped<Kind, E, R>> {
  std::size_t operator()(const plexa_model::KindScoped<Kind, E, R>& value) const noexcept { return value.hashValue(); }
};
