#include "plexa_model/format/DocumentSerializer.h"

#include <utility>

#include "basewerk/ProcessHeap.h"
#include "plexa_model/diagram/DiagramDescription.h"
#include "plexa_model/format/DiagramRecord.h"
#include "plexa_model/format/FormatMigrationTable.h"
#include "toolwerk/DebugDescription.h"

namespace plexa_model {

records::Record DocumentContent::makeRecord() const { return {{"diagram", diagram}}; }

DocumentContent DocumentContent::fromRecord(const records::Record& record) {
  return DocumentContent(record.decode<Diagram>("diagram"));
}

DocumentContent DocumentContent::fromUpgradedRecord(const records::Record& record) {
  return DocumentContent(diagramFromUpgradedRecord(record.get("diagram")));
}

std::string DocumentContent::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponentTypeIdentifierFor(*this)
      .addBodyComponent("diagram", plexa_model::debugDescription(diagram))
      .build();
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
  bool upgraded = false;
  auto rootRecord = serializer_.deserializeRootRecord(from, [&](const records::RecordTreeMigrationConfirmationInfo& info) {
    upgraded = upgradeConfirmationCallback(
        DocumentUpgradeConfirmationInfo{{info.sourceSchemaVersion}, {info.targetSchemaVersion}});
    return upgraded;
  });
  if (!rootRecord) return std::unexpected(DocumentDeserializationError{std::move(rootRecord.error())});
  try {
    // Only an upgrade may leave routes off their elements; in a current file that is damage.
    DocumentContent content =
        upgraded ? DocumentContent::fromUpgradedRecord(*rootRecord) : DocumentContent::fromRecord(*rootRecord);
    // A tool that reads one document and ends may free the tree of records with its process.
    basewerk::keepWorkUntilExit(std::move(*rootRecord));
    return content;
  } catch (...) {
    return std::unexpected(DocumentDeserializationError{records::RecordTreeDeserializationError::corruptedData(
        records::RecordTreeUnderlyingError(std::current_exception()))});
  }
}

std::expected<DocumentContent, DocumentDeserializationError> DocumentSerializer::deserialize(
    std::span<const std::uint8_t> from, bool upgradeIfNecessary) const {
  return deserialize(from, [upgradeIfNecessary](const DocumentUpgradeConfirmationInfo&) { return upgradeIfNecessary; });
}

}  // namespace plexa_model
