#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "plexa_model/diagram/Diagram.h"
#include "plexa_model/themes/Theme.h"
#include "records/values/Record.h"

namespace plexa_core {

// What a copy or cut puts on the clipboard: the copied objects as a diagram of their own, the
// theme they were drawn with, and two opaque identifiers (this copy, and the document that made
// it) that are only compared.
class ClipboardSubDiagramPayload {
 public:
  static constexpr std::string_view debugTypeName = "ClipboardSubDiagramPayload";

  ClipboardSubDiagramPayload(std::string payloadIdentifier, std::string sourceDocumentIdentifier,
                             plexa_model::Diagram subDiagram, plexa_model::Theme theme)
      : payloadIdentifier_(std::move(payloadIdentifier)),
        sourceDocumentIdentifier_(std::move(sourceDocumentIdentifier)),
        subDiagram_(std::move(subDiagram)),
        theme_(std::move(theme)) {}

  const std::string& payloadIdentifier() const { return payloadIdentifier_; }
  const std::string& sourceDocumentIdentifier() const { return sourceDocumentIdentifier_; }
  const plexa_model::Diagram& subDiagram() const { return subDiagram_; }
  const plexa_model::Theme& theme() const { return theme_; }

  // {"payloadId", "sourceDocumentId", "subDiagram", "theme"}; the diagram and theme in the form a
  // document file uses.
  records::Record makeRecord() const;
  // Decodes the four keys in that order; the first that fails throws its error unchanged. Other
  // keys are ignored.
  static ClipboardSubDiagramPayload fromRecord(const records::Record& record);

  // The clipboard bytes: the record as a binary property list, no header.
  std::vector<std::uint8_t> clipboardBytes() const;
  // Clipboard bytes come from any program: whatever does not read as a payload (not a property
  // list, too deeply nested, a key missing or of the wrong form, a diagram the document reader
  // refuses, a theme that does not read) gives none, never an error.
  static std::optional<ClipboardSubDiagramPayload> fromBytes(std::span<const std::uint8_t> bytes);

  std::string debugDescription() const;

 private:
  std::string payloadIdentifier_;
  std::string sourceDocumentIdentifier_;
  plexa_model::Diagram subDiagram_;
  plexa_model::Theme theme_;
};

}  // namespace plexa_core
