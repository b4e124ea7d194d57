#include "plexa_core/store/ClipboardSubDiagramPayload.h"

#include <exception>
#include <utility>

#include "plexa_model/diagram/DiagramDescription.h"
#include "plexa_model/diagram/DiagramError.h"
#include "plexa_model/format/DiagramRecord.h"
#include "records/decoding/RecordAccessError.h"
#include "records/decoding/RecordDecodingError.h"
#include "records/decoding/RecordRepresentable.h"
#include "records/tree/RecordTree.h"
#include "toolwerk/FatalError.h"
#include "toolwerk/DebugDescription.h"

namespace plexa_core {

namespace {

constexpr std::string_view payloadIdentifierRecordKey = "payloadId";
constexpr std::string_view sourceDocumentIdentifierRecordKey = "sourceDocumentId";
constexpr std::string_view subDiagramRecordKey = "subDiagram";
constexpr std::string_view themeRecordKey = "theme";

}  // namespace

records::Record ClipboardSubDiagramPayload::makeRecord() const {
  return records::Record::dictionary({
      {records::RecordKey(payloadIdentifierRecordKey), records::Record::string(payloadIdentifier_)},
      {records::RecordKey(sourceDocumentIdentifierRecordKey), records::Record::string(sourceDocumentIdentifier_)},
      {records::RecordKey(subDiagramRecordKey), records::RecordForm<plexa_model::Diagram>::makeRecord(subDiagram_)},
      {records::RecordKey(themeRecordKey), records::RecordForm<plexa_model::Theme>::makeRecord(theme_)},
  });
}

ClipboardSubDiagramPayload ClipboardSubDiagramPayload::fromRecord(const records::Record& record) {
  std::string payloadIdentifier = record.decode<std::string>(records::RecordKey(payloadIdentifierRecordKey));
  std::string sourceDocumentIdentifier =
      record.decode<std::string>(records::RecordKey(sourceDocumentIdentifierRecordKey));
  plexa_model::Diagram subDiagram = record.decode<plexa_model::Diagram>(records::RecordKey(subDiagramRecordKey));
  plexa_model::Theme theme = record.decode<plexa_model::Theme>(records::RecordKey(themeRecordKey));
  return ClipboardSubDiagramPayload(std::move(payloadIdentifier), std::move(sourceDocumentIdentifier),
                                    std::move(subDiagram), std::move(theme));
}

std::vector<std::uint8_t> ClipboardSubDiagramPayload::clipboardBytes() const {
  auto bytes = records::encodeRecord(makeRecord());
  // The record is made from valid values only; failing to write it is a defect.
  toolwerk::precondition(bytes.has_value(), "A clipboard payload could not be written as a property list");
  return std::move(*bytes);
}

std::optional<ClipboardSubDiagramPayload> ClipboardSubDiagramPayload::fromBytes(std::span<const std::uint8_t> bytes) {
  auto record = records::decodeRecord(bytes);
  if (!record) return std::nullopt;
  try {
    return fromRecord(*record);
  } catch (const records::RecordDecodingError&) {
    return std::nullopt;
  } catch (const records::RecordAccessError&) {
    return std::nullopt;
  } catch (const plexa_model::DiagramError&) {
    return std::nullopt;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::string ClipboardSubDiagramPayload::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponentTypeIdentifierFor(*this)
      .addBodyComponent("payloadIdentifier", payloadIdentifier_)
      .addBodyComponent("sourceDocumentIdentifier", sourceDocumentIdentifier_)
      .addBodyComponent("subDiagram", plexa_model::debugDescription(subDiagram_))
      .addBodyComponent("theme", theme_.identifier())
      .build();
}

}  // namespace plexa_core
