#include "records/serializer/RecordTreeSerializer.h"

#include <algorithm>

#include "records/decoding/RecordAccessError.h"
#include "records/decoding/RecordDecodingError.h"
#include "toolwerk/DebugDescription.h"

namespace records {

std::string RecordTreeCustomMigrationError::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder().addLabelComponentTypeIdentifierFor(*this).addBodyComponent("message", message).build();
}

std::string RecordTreeUnderlyingError::debugDescription() const {
  if (!error_) return "nil";
  try {
    std::rethrow_exception(error_);
  } catch (const PropertyListError& error) {
    return error.debugDescription();
  } catch (const RecordDecodingError& error) {
    return error.debugDescription();
  } catch (const RecordAccessError& error) {
    return error.debugDescription();
  } catch (const RecordTreeCustomMigrationError& error) {
    return error.debugDescription();
  } catch (const std::exception& error) {
    return error.what();
  } catch (...) {
    return "unknown error";
  }
}

std::string RecordTreeSerializationError::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponentTypeIdentifierFor(*this)
      .addLabelComponentEnumCaseFor(*this)
      .addBodyComponent(error_)
      .build();
}

const RecordTreeUnderlyingError* RecordTreeDeserializationError::underlyingError() const {
  if (const auto* corrupted = std::get_if<CorruptedData>(&case_)) return &corrupted->underlyingError;
  if (const auto* migration = std::get_if<MigrationError>(&case_)) return &migration->underlyingError;
  return nullptr;
}

std::string_view RecordTreeDeserializationError::caseName() const {
  switch (case_.index()) {
    case 0: return "corruptedData";
    case 1: return "migrationError";
    case 2: return "outdatedSourceSchemaVersion";
    case 3: return "outdatedTargetSchemaVersion";
    case 4: return "migrationCancelled";
  }
  return {};
}

std::string RecordTreeDeserializationError::debugDescription() const {
  toolwerk::DebugDescriptionBuilder builder;
  builder.addLabelComponentTypeIdentifierFor(*this).addLabelComponentEnumCaseFor(*this);
  if (const RecordTreeUnderlyingError* error = underlyingError()) builder.addBodyComponent(*error);
  return builder.build();
}

namespace detail {

std::expected<std::vector<std::uint8_t>, RecordTreeSerializationError> serializeRecordTree(
    const Record& rootRecord, const RecordTreeSerializerConfiguration& configuration) {
  auto bytes = encodeRecordTree(RecordTree{{configuration.targetSchemaVersion()}, rootRecord});
  if (!bytes) return std::unexpected(RecordTreeSerializationError::encodingError(std::move(bytes.error())));
  return std::move(*bytes);
}

std::expected<Record, RecordTreeDeserializationError> deserializeRecordTree(
    std::span<const std::uint8_t> bytes, const RecordTreeSerializerConfiguration& configuration,
    const RecordTreeMigrationConfirmationCallback& migrationConfirmationCallback) {
  using Error = RecordTreeDeserializationError;
  auto tree = decodeRecordTree(bytes);
  if (!tree) return std::unexpected(Error::corruptedData(RecordTreeUnderlyingError::of(std::move(tree.error()))));

  const RecordTreeSchemaVersion source = tree->header.schemaVersion;
  const RecordTreeSchemaVersion target = configuration.targetSchemaVersion();
  if (source < configuration.minimumSupportedSchemaVersion()) return std::unexpected(Error::outdatedSourceSchemaVersion());
  if (target < source) return std::unexpected(Error::outdatedTargetSchemaVersion());
  if (source == target) return std::move(tree->rootRecord);

  if (!migrationConfirmationCallback({source, target})) return std::unexpected(Error::migrationCancelled());
  // The tree is ours alone, so the migrations rewrite it in place.
  Record& rootRecord = tree->rootRecord;
  // The registered versions in (source, target], ascending; the others are skipped. Walking the
  // registered ones rather than every version keeps this independent of the version numbers.
  std::vector<const RecordTreeSerializerConfiguration::Migrations::value_type*> steps;
  for (const auto& entry : configuration.migrations())
    if (source < entry.first && entry.first <= target) steps.push_back(&entry);
  std::sort(steps.begin(), steps.end(), [](const auto* lhs, const auto* rhs) { return lhs->first < rhs->first; });
  for (const auto* step : steps) {
    try {
      step->second(rootRecord);
    } catch (...) {
      return std::unexpected(Error::migrationError(RecordTreeUnderlyingError(std::current_exception())));
    }
  }
  return std::move(rootRecord);
}

}  // namespace detail

}  // namespace records
