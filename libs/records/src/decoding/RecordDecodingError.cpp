#include "records/decoding/RecordDecodingError.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "toolwerk/FatalError.h"

namespace records {

namespace detail {

std::string unqualifiedTypeName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                        &std::free);
  std::string name = status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
  // Drop the namespaces of the outermost name only, so "a::Box<b::C>" becomes "Box<b::C>".
  int depth = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i < name.size(); ++i) {
    char c = name[i];
    if (c == '<' || c == '(') ++depth;
    else if (c == '>' || c == ')') --depth;
    else if (depth == 0 && c == ':' && i + 1 < name.size() && name[i + 1] == ':') start = i + 2;
  }
  return name.substr(start);
}

}  // namespace detail

std::string RecordDecodingTypeMismatch::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponentTypeIdentifierFor(*this)
      .addBodyComponent("expectedType", expectedType)
      .addBodyComponent("actualType", actualType)
      .build();
}

std::string RecordDecodingInvalidEnumCaseLabelDescriptor::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponentTypeIdentifierFor(*this)
      .addBodyComponent("type", typeName_)
      .addBodyComponent("label", label_)
      .build();
}

std::string RecordDecodingInvalidRawValueDescriptor::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponentTypeIdentifierFor(*this)
      .addBodyComponent("type", typeName_)
      .addBodyComponent("value", rawValueText_)
      .build();
}

std::string_view RecordDecodingError::caseName() const {
  switch (case_.index()) {
    case 0: return "typeMismatch";
    case 1: return "keyNotFound";
    case 2: return "invalidEnumCaseLabel";
    case 3: return "invalidRawValue";
    case 4: return "custom";
  }
  return {};
}

std::string RecordDecodingError::debugDescription() const {
  toolwerk::DebugDescriptionBuilder builder;
  builder.addLabelComponentTypeIdentifierFor(*this).addLabelComponentEnumCaseFor(*this);
  std::visit(
      [&](const auto& value) {
        using C = std::decay_t<decltype(value)>;
        if constexpr (std::same_as<C, TypeMismatch>)
          builder.addBodyComponent(value.mismatch);
        else if constexpr (std::same_as<C, KeyNotFound>)
          builder.addBodyComponent(value.key);
        else if constexpr (std::same_as<C, Custom>)
          builder.addBodyComponent("message", value.message);
        else
          builder.addBodyComponent(value.descriptor);
      },
      case_);
  return builder.build();
}

}  // namespace records
