#pragma once

// The application's private clipboard and drag formats: "application/x-" followed by the
// application identifier and a fixed tail, holding the core's byte forms. Bytes read back come
// from any program: the readers refuse what is too large before they decode anything.

#include <cstddef>
#include <optional>
#include <span>
#include <cstdint>

#include "plexa_core/store/ClipboardSubDiagramPayload.h"

#include <QString>

class QMimeData;

namespace plexa_app {

// "application/x-org.plexa.Plexa.pasteboard.subDiagram": a copied sub-diagram.
const QString& subDiagramPasteboardType();
// "application/x-org.plexa.Plexa.pasteboard.dragAddElement": a palette type dragged to the canvas.
const QString& dragAddElementPasteboardType();
// "application/x-org.plexa.Plexa.pasteboard.dragMoveTypes": types reordered in the palette editor.
const QString& dragMoveTypesPasteboardType();

// No payload of ours comes near this; larger data is refused unread.
inline constexpr std::size_t maximumSubDiagramPayloadByteCount = std::size_t{256} * 1024 * 1024;

// Whatever does not read as a payload, or is larger than the maximum, gives none.
std::optional<plexa_core::ClipboardSubDiagramPayload> subDiagramPayloadFromBytes(std::span<const std::uint8_t> bytes);
// The payload of a clipboard's or a drag's data, when it offers the private type.
std::optional<plexa_core::ClipboardSubDiagramPayload> subDiagramPayload(const QMimeData& data);

}  // namespace plexa_app
