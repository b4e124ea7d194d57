#include "vellox/scene/DefaultTextForm.h"

namespace vellox {

namespace {

std::string qualifiedName(std::string_view typeName, TextNesting nesting) {
  std::string name;
  if (nesting == TextNesting::nested) {
    name += moduleName;
    name += '.';
  }
  name += typeName;
  return name;
}

}  // namespace

DefaultTextForm DefaultTextForm::record(std::string_view typeName, TextNesting nesting) {
  return DefaultTextForm(qualifiedName(typeName, nesting), true);
}

DefaultTextForm DefaultTextForm::enumCase(std::string_view typeName, std::string_view caseName,
                                          TextNesting nesting) {
  // A bare case at the top level; qualified by its type when nested.
  std::string head;
  if (nesting == TextNesting::nested) {
    head = qualifiedName(typeName, nesting);
    head += '.';
  }
  head += caseName;
  return DefaultTextForm(std::move(head), false);
}

DefaultTextForm& DefaultTextForm::addText(std::string_view label, std::string_view text) {
  std::string part;
  if (!label.empty()) {
    part += label;
    part += ": ";
  }
  part += text;
  parts_.push_back(std::move(part));
  return *this;
}

std::string DefaultTextForm::build() const {
  std::string text = head_;
  if (parts_.empty() && !alwaysParenthesised_) return text;
  text += '(';
  for (std::size_t i = 0; i < parts_.size(); ++i) {
    if (i > 0) text += ", ";
    text += parts_[i];
  }
  text += ')';
  return text;
}

}  // namespace vellox
