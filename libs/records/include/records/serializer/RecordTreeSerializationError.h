#pragma once

#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "records/detail/VariantCases.h"

#include "records/tree/RecordTree.h"

namespace records {

// A migration's own failure.
struct RecordTreeCustomMigrationError {
  static constexpr std::string_view debugTypeName = "RecordTreeCustomMigrationError";
  std::string message;
  bool operator==(const RecordTreeCustomMigrationError&) const = default;
  std::string debugDescription() const;
};

// An error of any type, as it was thrown or returned.
class RecordTreeUnderlyingError {
 public:
  explicit RecordTreeUnderlyingError(std::exception_ptr error) : error_(std::move(error)) {}
  template <class E>
  static RecordTreeUnderlyingError of(E error) {
    return RecordTreeUnderlyingError(std::make_exception_ptr(std::move(error)));
  }

  const std::exception_ptr& exception() const { return error_; }

  // The error as an `E`, when it is one.
  template <class E>
  std::optional<E> as() const {
    try {
      std::rethrow_exception(error_);
    } catch (const E& error) {
      return error;
    } catch (...) {
      return std::nullopt;
    }
  }

  // The same error object.
  bool operator==(const RecordTreeUnderlyingError&) const = default;
  // The debug text of the known error types, else what a standard exception says.
  std::string debugDescription() const;

 private:
  std::exception_ptr error_;
};

class RecordTreeSerializationError {
 public:
  static constexpr std::string_view debugTypeName = "RecordTreeSerializationError";

  static RecordTreeSerializationError encodingError(PropertyListError error) {
    return RecordTreeSerializationError(std::move(error));
  }

  const PropertyListError& underlyingError() const { return error_; }
  std::string_view caseName() const { return "encodingError"; }
  bool operator==(const RecordTreeSerializationError&) const = default;
  std::string debugDescription() const;

 private:
  explicit RecordTreeSerializationError(PropertyListError error) : error_(std::move(error)) {}
  PropertyListError error_;
};

class RecordTreeDeserializationError : public detail::VariantCases<RecordTreeDeserializationError> {
 public:
  static constexpr std::string_view debugTypeName = "RecordTreeDeserializationError";

  // The bytes are no readable record tree, or the root value cannot be made from its record.
  struct CorruptedData {
    RecordTreeUnderlyingError underlyingError;
    bool operator==(const CorruptedData&) const = default;
  };
  struct MigrationError {
    RecordTreeUnderlyingError underlyingError;
    bool operator==(const MigrationError&) const = default;
  };
  struct OutdatedSourceSchemaVersion {
    bool operator==(const OutdatedSourceSchemaVersion&) const = default;
  };
  struct OutdatedTargetSchemaVersion {
    bool operator==(const OutdatedTargetSchemaVersion&) const = default;
  };
  struct MigrationCancelled {
    bool operator==(const MigrationCancelled&) const = default;
  };
  using Case =
      std::variant<CorruptedData, MigrationError, OutdatedSourceSchemaVersion, OutdatedTargetSchemaVersion, MigrationCancelled>;

  static RecordTreeDeserializationError corruptedData(RecordTreeUnderlyingError error) {
    return RecordTreeDeserializationError(CorruptedData{std::move(error)});
  }
  static RecordTreeDeserializationError migrationError(RecordTreeUnderlyingError error) {
    return RecordTreeDeserializationError(MigrationError{std::move(error)});
  }
  static RecordTreeDeserializationError outdatedSourceSchemaVersion() {
    return RecordTreeDeserializationError(OutdatedSourceSchemaVersion{});
  }
  static RecordTreeDeserializationError outdatedTargetSchemaVersion() {
    return RecordTreeDeserializationError(OutdatedTargetSchemaVersion{});
  }
  static RecordTreeDeserializationError migrationCancelled() {
    return RecordTreeDeserializationError(MigrationCancelled{});
  }

  // The underlying error of corruptedData and migrationError.
  const RecordTreeUnderlyingError* underlyingError() const;

  bool operator==(const RecordTreeDeserializationError&) const = default;
  std::string_view caseName() const;
  std::string debugDescription() const;

 private:
  friend class detail::VariantCases<RecordTreeDeserializationError>;
  explicit RecordTreeDeserializationError(Case value) : case_(std::move(value)) {}
  Case case_;
};

}  // namespace records
