#include "clipboard/ClipboardPayloadCheck.h"

#include <optional>
#include <vector>

#include "plexa_core/store/ClipboardSubDiagramPayload.h"

namespace clipboardfuzz {

std::string checkClipboardPayloadRead(std::span<const std::uint8_t> bytes) {
  std::optional<plexa_core::ClipboardSubDiagramPayload> payload = plexa_core::ClipboardSubDiagramPayload::fromBytes(bytes);
  if (!payload) return {};
  const std::vector<std::uint8_t> written = payload->clipboardBytes();
  if (written.empty()) return "a payload that reads writes no bytes";
  std::optional<plexa_core::ClipboardSubDiagramPayload> reread = plexa_core::ClipboardSubDiagramPayload::fromBytes(written);
  if (!reread) return "the bytes of a payload that read do not read back";
  if (reread->payloadIdentifier() != payload->payloadIdentifier() ||
      reread->sourceDocumentIdentifier() != payload->sourceDocumentIdentifier())
    return "the identifiers change on a round trip";
  if (reread->clipboardBytes() != written) return "a payload read back writes other bytes";
  return {};
}

}  // namespace clipboardfuzz
