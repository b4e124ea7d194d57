#pragma once

// Debug texts of the system's values share one shape, built by DebugDescriptionBuilder:
// a dotted label, then, only when there is a body, "(" body parts joined by ", " ")".
//
// How a type takes part (C++ has no reflection, so names are given explicitly):
// - Its name: `static constexpr std::string_view debugTypeName = "Shape";` in the type, or a
//   specialisation of `toolwerk::DebugTypeName<T>` with a `static std::string name()`
//   (templates build theirs, e.g. "IdentifierOf<Element>").
// - An enumeration case name: a plain `enum class` gives `std::string_view toString(E)` (found by
//   argument-dependent lookup); an enumeration with payloads gives a member
//   `std::string_view caseName() const`. An empty name means "not a known case".
// - Its text: a member `std::string debugDescription() const` (or `description()`).
//
// A typical debug text is then:
//   std::string debugDescription() const {
//     return toolwerk::DebugDescriptionBuilder().addLabelComponentTypeIdentifierFor(*this)
//         .addBodyComponent("radius", radius).build();
//   }

#include <charconv>
#include <concepts>
#include <cstdint>
#include <optional>
#include <ranges>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace toolwerk {

// ---- Type names -------------------------------------------------------------------------

template <class T>
struct DebugTypeName {
  static std::string name()
    requires requires { T::debugTypeName; }
  {
    return std::string(T::debugTypeName);
  }
};

template <class T>
concept HasDebugTypeName = requires { { DebugTypeName<T>::name() } -> std::convertible_to<std::string>; };

template <HasDebugTypeName T>
std::string debugTypeName() {
  return DebugTypeName<T>::name();
}

// ---- Enumeration case names -------------------------------------------------------------

template <class T>
concept HasCaseNameMember = requires(const T& v) { { v.caseName() } -> std::convertible_to<std::string_view>; };

template <class T>
concept HasToStringCase = std::is_enum_v<T> && requires(T v) { { toString(v) } -> std::convertible_to<std::string_view>; };

template <class T>
concept HasEnumCaseName = HasCaseNameMember<T> || HasToStringCase<T>;

template <HasEnumCaseName T>
std::string_view enumCaseName(const T& value) {
  if constexpr (HasCaseNameMember<T>)
    return value.caseName();
  else
    return toString(value);
}

// ---- Text of a value --------------------------------------------------------------------

// Shortest decimal text that reads back to the same number, always with a fractional part
// or an exponent ("2.5", "4.0", "1e+16", "inf", "nan").
std::string formatFloatingPoint(double value);
std::string formatFloatingPoint(float value);

// A string as it appears inside a list: in double quotes, with quotes and backslashes escaped.
std::string quotedDebugText(std::string_view text);

template <class T>
concept HasDebugDescription = requires(const T& v) { { v.debugDescription() } -> std::convertible_to<std::string>; };

template <class T>
concept HasDescription = requires(const T& v) { { v.description() } -> std::convertible_to<std::string>; };

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
concept StringLike = std::convertible_to<const T&, std::string_view>;

template <class T>
std::string debugText(const T& value);

namespace detail {
// Mirrors the cases of debugText below, so that a wrapper can offer a debug description only
// when what it wraps has one (a concept cannot name itself, a function can recurse).
template <class T>
constexpr bool hasDebugText() {
  if constexpr (StringLike<T> || std::is_arithmetic_v<T>)
    return true;
  else if constexpr (IsOptional<T>::value)
    return hasDebugText<typename T::value_type>();
  else if constexpr (HasDebugDescription<T> || HasDescription<T> || HasEnumCaseName<T>)
    return true;
  else if constexpr (std::ranges::input_range<T>)
    return hasDebugText<std::ranges::range_value_t<T>>();
  else
    return false;
}
}  // namespace detail

// Whether debugText compiles for the type.
template <class T>
concept HasDebugText = detail::hasDebugText<T>();

namespace detail {
template <class T>
std::string elementDebugText(const T& value) {
  if constexpr (StringLike<T>)
    return quotedDebugText(std::string_view(value));
  else
    return debugText(value);
}
}  // namespace detail

// The plain text of a value as debug texts embed it: strings unchanged, numbers in decimal,
// Booleans as true/false, an absent optional as "nil", a list as "[" elements ", " "]".
template <class T>
std::string debugText(const T& value) {
  if constexpr (StringLike<T>) {
    return std::string(std::string_view(value));
  } else if constexpr (std::same_as<T, bool>) {
    return value ? "true" : "false";
  } else if constexpr (std::same_as<T, char>) {
    return std::string(1, value);
  } else if constexpr (std::integral<T>) {
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
  } else if constexpr (std::floating_point<T>) {
    if constexpr (std::same_as<T, float>)
      return formatFloatingPoint(value);
    else
      return formatFloatingPoint(static_cast<double>(value));
  } else if constexpr (IsOptional<T>::value) {
    return value ? debugText(*value) : std::string("nil");
  } else if constexpr (HasDebugDescription<T>) {
    return std::string(value.debugDescription());
  } else if constexpr (HasDescription<T>) {
    return std::string(value.description());
  } else if constexpr (HasEnumCaseName<T>) {
    return std::string(enumCaseName(value));
  } else if constexpr (std::ranges::input_range<T>) {
    std::string text = "[";
    bool first = true;
    for (const auto& element : value) {
      if (!first) text += ", ";
      first = false;
      text += detail::elementDebugText(element);
    }
    text += "]";
    return text;
  } else {
    static_assert(sizeof(T) == 0, "No debug text: give the type a debugDescription() member");
  }
}

// ---- The builder ------------------------------------------------------------------------

class DebugDescriptionBuilder {
 public:
  DebugDescriptionBuilder() = default;

  // The unqualified name of the value's type.
  template <HasDebugTypeName T>
  DebugDescriptionBuilder& addLabelComponentTypeIdentifierFor(const T&) {
    labelComponents_.push_back(debugTypeName<T>());
    return *this;
  }

  // The name of the enumeration case the value is, without payload. A value that is no known
  // case stops the program when the text is built.
  template <HasEnumCaseName T>
  DebugDescriptionBuilder& addLabelComponentEnumCaseFor(const T& value) {
    std::string_view name = enumCaseName(value);
    if (name.empty())
      labelComponents_.push_back(std::nullopt);
    else
      labelComponents_.push_back(std::string(name));
    return *this;
  }

  DebugDescriptionBuilder& addLabelComponent(std::string_view text) {
    labelComponents_.push_back(std::string(text));
    return *this;
  }

  // The components keep the text the value had when it was added.
  template <class T>
  DebugDescriptionBuilder& addBodyComponent(const T& value) {
    bodyComponents_.push_back(debugText(value));
    return *this;
  }

  // An absent optional prints as key=nil, a present one as its unwrapped text.
  template <class T>
  DebugDescriptionBuilder& addBodyComponent(std::string_view key, const T& value) {
    std::string part(key);
    part += '=';
    part += debugText(value);
    bodyComponents_.push_back(std::move(part));
    return *this;
  }

  std::string build() const;

 private:
  // An absent label is an enumeration case without a name.
  std::vector<std::optional<std::string>> labelComponents_;
  std::vector<std::string> bodyComponents_;
};

// ---- Tree descriptions ------------------------------------------------------------------

struct TreeDescriptionNode;

template <class T>
concept CustomTreeStringConvertible = requires(const T& v) {
  { v.treeDescriptionNode() } -> std::convertible_to<TreeDescriptionNode>;
};

struct TreeDescriptionNode {
  std::string value;
  std::vector<TreeDescriptionNode> children;

  TreeDescriptionNode() = default;
  explicit TreeDescriptionNode(std::string value, std::vector<TreeDescriptionNode> children = {})
      : value(std::move(value)), children(std::move(children)) {}

  // A node whose children are the tree nodes of any values that describe themselves as trees.
  template <std::ranges::input_range R>
    requires CustomTreeStringConvertible<std::ranges::range_value_t<R>>
  static TreeDescriptionNode withChildren(std::string value, const R& children) {
    TreeDescriptionNode node(std::move(value));
    for (const auto& child : children) node.children.push_back(child.treeDescriptionNode());
    return node;
  }

  const TreeDescriptionNode& treeDescriptionNode() const { return *this; }

  // The tree as indented lines with "├", "└" and "│" branches; no trailing line feed.
  std::string treeDescription() const;

  bool operator==(const TreeDescriptionNode&) const = default;
};

template <CustomTreeStringConvertible T>
std::string treeDescription(const T& value) {
  return TreeDescriptionNode(value.treeDescriptionNode()).treeDescription();
}

}  // namespace toolwerk
