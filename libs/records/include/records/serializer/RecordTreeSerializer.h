#pragma once

#include <cstdint>
#include <expected>
#include <functional>
#include <span>
#include <vector>

#include "records/serializer/RecordTreeSerializationError.h"
#include "records/serializer/RecordTreeSerializerConfiguration.h"
#include "records/tree/RecordTree.h"
#include "records/values/Record.h"

namespace records {

using RecordTreeMigrationConfirmationCallback = std::function<bool(const RecordTreeMigrationConfirmationInfo&)>;

namespace detail {
std::expected<std::vector<std::uint8_t>, RecordTreeSerializationError> serializeRecordTree(
    const Record& rootRecord, const RecordTreeSerializerConfiguration& configuration);
// Reads the tree, checks its version and runs the migrations up to the target version.
std::expected<Record, RecordTreeDeserializationError> deserializeRecordTree(
    std::span<const std::uint8_t> bytes, const RecordTreeSerializerConfiguration& configuration,
    const RecordTreeMigrationConfirmationCallback& migrationConfirmationCallback);
}  // namespace detail

// Writes a root value as the bytes of a file at the target schema version, and reads files of
// any version from the minimum up to the target, upgrading older ones through the migrations
// once the callback has agreed. Failures are results; nothing here throws.
template <RecordRepresentable Root>
class RecordTreeSerializer {
 public:
  explicit RecordTreeSerializer(RecordTreeSerializerConfiguration configuration)
      : configuration_(std::move(configuration)) {}

  const RecordTreeSerializerConfiguration& configuration() const { return configuration_; }

  std::expected<std::vector<std::uint8_t>, RecordTreeSerializationError> serialize(const Root& rootRecord) const {
    return detail::serializeRecordTree(RecordForm<Root>::makeRecord(rootRecord), configuration_);
  }

  // The root record brought to the target version, not yet decoded: for a root whose decoding
  // depends on whether it was upgraded (the callback agreeing means it was, once this succeeds).
  // The callback runs at most once, synchronously, and only for a real upgrade.
  std::expected<Record, RecordTreeDeserializationError> deserializeRootRecord(
      std::span<const std::uint8_t> bytes,
      const RecordTreeMigrationConfirmationCallback& migrationConfirmationCallback) const {
    return detail::deserializeRecordTree(bytes, configuration_, migrationConfirmationCallback);
  }

  // The callback runs at most once, synchronously, and only for a real upgrade.
  std::expected<Root, RecordTreeDeserializationError> deserialize(
      std::span<const std::uint8_t> bytes,
      const RecordTreeMigrationConfirmationCallback& migrationConfirmationCallback) const {
    std::expected<Record, RecordTreeDeserializationError> rootRecord =
        detail::deserializeRecordTree(bytes, configuration_, migrationConfirmationCallback);
    if (!rootRecord) return std::unexpected(std::move(rootRecord.error()));
    try {
      return RecordForm<Root>::fromRecord(*rootRecord);
    } catch (...) {
      return std::unexpected(
          RecordTreeDeserializationError::corruptedData(RecordTreeUnderlyingError(std::current_exception())));
    }
  }

 private:
  RecordTreeSerializerConfiguration configuration_;
};

}  // namespace records
