#pragma once

// Values without a debug text of their own are written in a generic field-by-field form
// wherever another debug text holds them:
//   record: TypeName(field: value, ...)            enumeration: caseName(payload, ...)
// Nested inside another value's form, type names are qualified by the module
// (Vellox.ShadowLayout, Vellox.FillRule.evenOdd), strings are quoted and optionals read
// Optional(value) or nil; a value that has a debug text of its own keeps it.
//
// A type opts in with an ADL-visible `std::string defaultTextForm(const T&, TextNesting)`,
// usually written with DefaultTextForm below.

#include <concepts>
#include <optional>
#include <ranges>
#include <string>
#include <string_view>
#include <vector>

#include "toolwerk/DebugDescription.h"

namespace vellox {

inline constexpr std::string_view moduleName = "Vellox";

enum class TextNesting { topLevel, nested };

template <class T>
concept HasDefaultTextForm = requires(const T& value) {
  { defaultTextForm(value, TextNesting::nested) } -> std::convertible_to<std::string>;
};

template <class T>
std::string nestedText(const T& value);

// The text of a value as a keyed or unkeyed part of a debug text: its own text where it has
// one, otherwise its default form.
template <class T>
std::string valueText(const T& value) {
  if constexpr (toolwerk::IsOptional<T>::value) {
    return value ? valueText(*value) : std::string("nil");
  } else if constexpr (!toolwerk::HasDebugDescription<T> && HasDefaultTextForm<T>) {
    return std::string(defaultTextForm(value, TextNesting::topLevel));
  } else if constexpr (std::ranges::input_range<T> && !toolwerk::StringLike<T> &&
                       !toolwerk::HasDebugDescription<T>) {
    // A list prints its elements in nested form.
    return nestedText(value);
  } else {
    return toolwerk::debugText(value);
  }
}

template <class T>
std::string nestedText(const T& value) {
  if constexpr (toolwerk::StringLike<T>) {
    return toolwerk::quotedDebugText(std::string_view(value));
  } else if constexpr (toolwerk::IsOptional<T>::value) {
    return value ? "Optional(" + nestedText(*value) + ")" : std::string("nil");
  } else if constexpr (toolwerk::HasDebugDescription<T>) {
    return std::string(value.debugDescription());
  } else if constexpr (HasDefaultTextForm<T>) {
    return std::string(defaultTextForm(value, TextNesting::nested));
  } else if constexpr (std::ranges::input_range<T>) {
    std::string text = "[";
    bool first = true;
    for (const auto& element : value) {
      if (!first) text += ", ";
      first = false;
      text += nestedText(element);
    }
    text += ']';
    return text;
  } else {
    return toolwerk::debugText(value);
  }
}

// Builds one record or enumeration value in default form; parts are written in nested form.
class DefaultTextForm {
 public:
  static DefaultTextForm record(std::string_view typeName, TextNesting nesting);
  static DefaultTextForm enumCase(std::string_view typeName, std::string_view caseName,
                                  TextNesting nesting);

  // A labelled part: "label: value".
  template <class T>
  DefaultTextForm& add(std::string_view label, const T& value) {
    return addText(label, nestedText(value));
  }

  // An unlabelled payload element.
  template <class T>
  DefaultTextForm& add(const T& value) {
    return addText({}, nestedText(value));
  }

  DefaultTextForm& addText(std::string_view label, std::string_view text);

  std::string build() const;

 private:
  DefaultTextForm(std::string head, bool alwaysParenthesised)
      : head_(std::move(head)), alwaysParenthesised_(alwaysParenthesised) {}

  std::string head_;
  bool alwaysParenthesised_;
  std::vector<std::string> parts_;
};

}  // namespace vellox
