#pragma once

#include <cstdint>
#include <expected>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "plexa_model/format/DocumentContent.h"
#include "records/serializer/RecordTreeSerializationError.h"
#include "records/serializer/RecordTreeSerializer.h"
#include "records/tree/RecordTreeSchemaVersion.h"

namespace plexa_model {

struct DocumentFormatVersion {
  static constexpr std::string_view debugTypeName = "DocumentFormatVersion";

  records::RecordTreeSchemaVersion schemaVersion;

  // The version written, and the oldest version read.
  static const DocumentFormatVersion current;
  static const DocumentFormatVersion minimumSupported;

  bool operator==(const DocumentFormatVersion&) const = default;
  // The version number in decimal.
  std::string description() const { return schemaVersion.description(); }
};

inline constexpr DocumentFormatVersion DocumentFormatVersion::current{24};
// Every version from here up has its upgrade step in the format migration table.
inline constexpr DocumentFormatVersion DocumentFormatVersion::minimumSupported{1};

// What the caller is asked before a file of an older version is upgraded.
struct DocumentUpgradeConfirmationInfo {
  static constexpr std::string_view debugTypeName = "DocumentUpgradeConfirmationInfo";

  DocumentFormatVersion sourceFormatVersion;
  DocumentFormatVersion targetFormatVersion;

  bool operator==(const DocumentUpgradeConfirmationInfo&) const = default;
};

struct DocumentSerializationError {
  static constexpr std::string_view debugTypeName = "DocumentSerializationError";
  records::RecordTreeSerializationError underlyingError;
  bool operator==(const DocumentSerializationError&) const = default;
};

struct DocumentDeserializationError {
  static constexpr std::string_view debugTypeName = "DocumentDeserializationError";
  records::RecordTreeDeserializationError underlyingError;
  bool operator==(const DocumentDeserializationError&) const = default;
};

using DocumentUpgradeConfirmationCallback = std::function<bool(const DocumentUpgradeConfirmationInfo&)>;

// Turns document content into the bytes of a document file and back, upgrading older files
// through the format migrations once the caller agrees. The record-tree serializer is built with
// the instance and only read afterwards, so one instance may serve several threads at once.
class DocumentSerializer {
 public:
  DocumentSerializer();
  DocumentSerializer(const DocumentSerializer&) = delete;
  DocumentSerializer& operator=(const DocumentSerializer&) = delete;

  std::expected<std::vector<std::uint8_t>, DocumentSerializationError> serialize(const DocumentContent& content) const;

  // The callback runs synchronously, at most once, and only for a file of an older supported
  // version, before any migration.
  std::expected<DocumentContent, DocumentDeserializationError> deserialize(
      std::span<const std::uint8_t> from, const DocumentUpgradeConfirmationCallback& upgradeConfirmationCallback) const;
  std::expected<DocumentContent, DocumentDeserializationError> deserialize(std::span<const std::uint8_t> from,
                                                                           bool upgradeIfNecessary) const;

 private:
  records::RecordTreeSerializer<DocumentContent> serializer_;
};

}  // namespace plexa_model
