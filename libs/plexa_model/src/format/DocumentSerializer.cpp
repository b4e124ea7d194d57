#include "plexa_model/format/DocumentSerializer.h"

#include "plexa_model/format/DiagramRecord.h"
#include "plexa_model/format/FormatMigrationTable.h"

namespace plexa_model {

records::Record DocumentContent::makeRecord() const { return {{"diagram", diagram}}; }

DocumentContent DocumentContent::fromRecord(const records::Record& record) {
  return DocumentContent(record.decode<Diagram>("diagram"));
}

DocumentSerializer::DocumentSerializer()
    : serializer_(records::RecordTreeSerializerConfiguration(DocumentFormatVersion::minimumSupported.schemaVersion,
                                                            DocumentFormatVersion::current.schemaVersion,
                                                            formatMigrationTable())) {}

std::expected<std::vector<std::uint8_t>, DocumentSerializationError> DocumentSerializer::serialize(
    const DocumentContent& content) const {
  auto bytes = serializer_.serialize(content);
  if (!bytes) return std::unexpected(DocumentSerializationError{std::move(bytes.error())});
  return std::move(*bytes);
}

std::expected<DocumentContent, DocumentDeserializationError> DocumentSerializer::deserialize(
    std::span<const std::uint8_t> from, const DocumentUpgradeConfirmationCallback& upgradeConfirmationCallback) const {
  auto content = serializer_.deserialize(from, [&](const records::RecordTreeMigrationConfirmationInfo& info) {
    return upgradeConfirmationCallback(
        DocumentUpgradeConfirmationInfo{{info.sourceSchemaVersion}, {info.targetSchemaVersion}});
  });
  if (!content) return std::unexpected(DocumentDeserializationError{std::move(content.error())});
  return std::move(*content);
}

std::expected<DocumentContent, DocumentDeserializationError> DocumentSerializer::deserialize(
    std::span<const std::uint8_t> from, bool upgradeIfNecessary) const {
  return deserialize(from, [upgradeIfNecessary](const DocumentUpgradeConfirmationInfo&) { return upgradeIfNecessary; });
}

}  // namespace plexa_model
