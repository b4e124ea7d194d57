#include "plexa_core/events/DragPayload.h"

#include <exception>
#include <utility>

#include "plexa_model/diagram/IdentifierRecordForm.h"
#include "records/decoding/RecordAccessError.h"
#include "records/decoding/RecordDecodingError.h"
#include "records/decoding/RecordEnumCase.h"
#include "records/decoding/RecordRepresentable.h"
#include "records/tree/RecordTree.h"

namespace plexa_core {

namespace {

const records::RecordEnumCaseLabel& insertElementDragPayloadLabel() {
  static const records::RecordEnumCaseLabel label("insertElement");
  return label;
}

}  // namespace

records::RecordEnumCase DragPayload::makeEnumCase() const {
  return records::RecordEnumCase(insertElementDragPayloadLabel(), elementTypeIdentifier_);
}

std::optional<DragPayload> DragPayload::fromEnumCase(const records::RecordEnumCase& enumCase) {
  if (enumCase.label() != insertElementDragPayloadLabel()) return std::nullopt;
  return DragPayload::insertElement(enumCase.payload<toolwerk::IdentifierOf<plexa_model::ElementType>>());
}

std::optional<std::vector<std::uint8_t>> DragPayload::pasteboardBytes() const {
  auto bytes = records::encodeRecord(records::RecordForm<DragPayload>::makeRecord(*this));
  if (!bytes) return std::nullopt;
  return std::move(*bytes);
}

std::optional<DragPayload> DragPayload::fromPasteboardBytes(std::span<const std::uint8_t> bytes) {
  if (bytes.size() > maximumPasteboardByteCount) return std::nullopt;
  auto record = records::decodeRecord(bytes);
  if (!record) return std::nullopt;
  try {
    return records::RecordForm<DragPayload>::fromRecord(*record);
  } catch (const records::RecordDecodingError&) {
    return std::nullopt;
  } catch (const records::RecordAccessError&) {
    return std::nullopt;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::string dragAddElementPasteboardType(std::string_view applicationIdentifier) {
  return std::string(applicationIdentifier) + ".pasteboard.dragAddElement";
}

}  // namespace plexa_core
