#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "records/detail/VariantCases.h"

#include "records/decoding/RecordDecodingError.h"
#include "records/values/RecordKey.h"
#include "records/values/RecordType.h"

namespace records {

struct RecordAccessContainerTypeMismatch {
  static constexpr std::string_view debugTypeName = "RecordAccessContainerTypeMismatch";

  RecordContainerType expectedType;
  RecordType actualType;

  bool operator==(const RecordAccessContainerTypeMismatch&) const = default;
  std::string debugDescription() const;
};

// What went wrong navigating a record: "where", while RecordDecodingError says "what".
class RecordAccessError : public detail::VariantCases<RecordAccessError> {
 public:
  static constexpr std::string_view debugTypeName = "RecordAccessError";

  struct ContainerTypeMismatch {
    RecordAccessContainerTypeMismatch mismatch;
    RecordDecodingError underlyingError;
    bool operator==(const ContainerTypeMismatch&) const = default;
  };
  struct KeyNotFound {
    RecordKey key;
    bool operator==(const KeyNotFound&) const = default;
  };
  using Case = std::variant<ContainerTypeMismatch, KeyNotFound>;

  static RecordAccessError containerTypeMismatch(RecordAccessContainerTypeMismatch mismatch,
                                                 RecordDecodingError underlyingError) {
    return RecordAccessError(ContainerTypeMismatch{mismatch, std::move(underlyingError)});
  }
  static RecordAccessError keyNotFound(RecordKey key) { return RecordAccessError(KeyNotFound{std::move(key)}); }


  // The decoding error that the same failure is to a reader of a value: a missing key stays a
  // missing key, a container mismatch becomes its underlying error.
  RecordDecodingError asDecodingError() const;

  bool operator==(const RecordAccessError&) const = default;

  std::string_view caseName() const;
  std::string debugDescription() const;

 private:
  friend class detail::VariantCases<RecordAccessError>;
  explicit RecordAccessError(Case value) : case_(std::move(value)) {}
  Case case_;
};

}  // namespace records
