#pragma once

#include <any>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <variant>

#include "records/detail/VariantCases.h"

#include "records/decoding/RecordEnumCaseLabel.h"
#include "records/values/RecordKey.h"
#include "records/values/RecordType.h"
#include "toolwerk/DebugDescription.h"

namespace records {

namespace detail {
// The type's own debug name where it has one, else its demangled name without namespaces.
std::string unqualifiedTypeName(const std::type_info& type);

template <class T>
std::string typeNameOf() {
  if constexpr (toolwerk::HasDebugTypeName<T>)
    return toolwerk::debugTypeName<T>();
  else
    return unqualifiedTypeName(typeid(T));
}
}  // namespace detail

struct RecordDecodingTypeMismatch {
  static constexpr std::string_view debugTypeName = "RecordDecodingTypeMismatch";

  RecordType expectedType;
  RecordType actualType;

  bool operator==(const RecordDecodingTypeMismatch&) const = default;
  std::string debugDescription() const;
};

// A case label that the type being read does not have.
class RecordDecodingInvalidEnumCaseLabelDescriptor {
 public:
  static constexpr std::string_view debugTypeName = "RecordDecodingInvalidEnumCaseLabelDescriptor";

  template <class T>
  static RecordDecodingInvalidEnumCaseLabelDescriptor forType(RecordEnumCaseLabel label) {
    return RecordDecodingInvalidEnumCaseLabelDescriptor(std::move(label), typeid(T), detail::typeNameOf<T>());
  }

  const RecordEnumCaseLabel& label() const { return label_; }
  std::type_index type() const { return type_; }
  const std::string& typeName() const { return typeName_; }

  bool operator==(const RecordDecodingInvalidEnumCaseLabelDescriptor& other) const {
    return type_ == other.type_ && label_ == other.label_;
  }
  std::string debugDescription() const;

 private:
  RecordDecodingInvalidEnumCaseLabelDescriptor(RecordEnumCaseLabel label, std::type_index type, std::string typeName)
      : label_(std::move(label)), type_(type), typeName_(std::move(typeName)) {}

  RecordEnumCaseLabel label_;
  std::type_index type_;
  std::string typeName_;
};

// A raw value that no case of the type being read has. The raw value is kept type-erased.
class RecordDecodingInvalidRawValueDescriptor {
 public:
  static constexpr std::string_view debugTypeName = "RecordDecodingInvalidRawValueDescriptor";

  template <class T, class Raw>
  static RecordDecodingInvalidRawValueDescriptor forType(const Raw& rawValue) {
    return RecordDecodingInvalidRawValueDescriptor(
        std::any(rawValue), toolwerk::debugText(rawValue), typeid(T), detail::typeNameOf<T>(),
        [](const std::any& lhs, const std::any& rhs) {
          const Raw* left = std::any_cast<Raw>(&lhs);
          const Raw* right = std::any_cast<Raw>(&rhs);
          return left && right && *left == *right;
        });
  }

  const std::any& rawValue() const { return rawValue_; }
  const std::string& rawValueText() const { return rawValueText_; }
  std::type_index type() const { return type_; }
  const std::string& typeName() const { return typeName_; }

  bool operator==(const RecordDecodingInvalidRawValueDescriptor& other) const {
    return type_ == other.type_ && equal_(rawValue_, other.rawValue_);
  }
  std::string debugDescription() const;

 private:
  using Comparison = bool (*)(const std::any&, const std::any&);
  RecordDecodingInvalidRawValueDescriptor(std::any rawValue, std::string rawValueText, std::type_index type,
                                          std::string typeName, Comparison equal)
      : rawValue_(std::move(rawValue)),
        rawValueText_(std::move(rawValueText)),
        type_(type),
        typeName_(std::move(typeName)),
        equal_(equal) {}

  std::any rawValue_;
  std::string rawValueText_;
  std::type_index type_;
  std::string typeName_;
  Comparison equal_;
};

// What went wrong turning a record into a value. Thrown by reading code.
class RecordDecodingError : public detail::VariantCases<RecordDecodingError> {
 public:
  static constexpr std::string_view debugTypeName = "RecordDecodingError";

  struct TypeMismatch {
    RecordDecodingTypeMismatch mismatch;
    bool operator==(const TypeMismatch&) const = default;
  };
  struct KeyNotFound {
    RecordKey key;
    bool operator==(const KeyNotFound&) const = default;
  };
  struct InvalidEnumCaseLabel {
    RecordDecodingInvalidEnumCaseLabelDescriptor descriptor;
    bool operator==(const InvalidEnumCaseLabel&) const = default;
  };
  struct InvalidRawValue {
    RecordDecodingInvalidRawValueDescriptor descriptor;
    bool operator==(const InvalidRawValue&) const = default;
  };
  struct Custom {
    std::string message;
    bool operator==(const Custom&) const = default;
  };
  using Case = std::variant<TypeMismatch, KeyNotFound, InvalidEnumCaseLabel, InvalidRawValue, Custom>;

  static RecordDecodingError typeMismatch(RecordDecodingTypeMismatch mismatch) {
    return RecordDecodingError(TypeMismatch{mismatch});
  }
  static RecordDecodingError typeMismatch(RecordType expectedType, RecordType actualType) {
    return RecordDecodingError(TypeMismatch{{expectedType, actualType}});
  }
  static RecordDecodingError keyNotFound(RecordKey key) { return RecordDecodingError(KeyNotFound{std::move(key)}); }
  static RecordDecodingError invalidEnumCaseLabel(RecordDecodingInvalidEnumCaseLabelDescriptor descriptor) {
    return RecordDecodingError(InvalidEnumCaseLabel{std::move(descriptor)});
  }
  static RecordDecodingError invalidRawValue(RecordDecodingInvalidRawValueDescriptor descriptor) {
    return RecordDecodingError(InvalidRawValue{std::move(descriptor)});
  }
  static RecordDecodingError custom(std::string message) { return RecordDecodingError(Custom{std::move(message)}); }


  bool operator==(const RecordDecodingError&) const = default;

  std::string_view caseName() const;
  std::string debugDescription() const;

 private:
  friend class detail::VariantCases<RecordDecodingError>;
  explicit RecordDecodingError(Case value) : case_(std::move(value)) {}
  Case case_;
};

}  // namespace records
