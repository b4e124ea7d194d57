#include "plexa_app/clipboard/PasteboardTypes.h"

#include <QByteArray>
#include <QMimeData>

#include <string>

#include "plexa_app/version/ApplicationIdentifier.h"

namespace plexa_app {

namespace {

QString privatePasteboardType(const char* tail) {
  return QStringLiteral("application/x-") + QString::fromUtf8(applicationIdentifier().data(),
                                                              static_cast<qsizetype>(applicationIdentifier().size())) +
         QString::fromLatin1(tail);
}

}  // namespace

const QString& subDiagramPasteboardType() {
  static const QString type = privatePasteboardType(".pasteboard.subDiagram");
  return type;
}

const QString& dragAddElementPasteboardType() {
  static const QString type = privatePasteboardType(".pasteboard.dragAddElement");
  return type;
}

const QString& dragMoveTypesPasteboardType() {
  static const QString type = privatePasteboardType(".pasteboard.dragMoveTypes");
  return type;
}

std::optional<plexa_core::ClipboardSubDiagramPayload> subDiagramPayloadFromBytes(std::span<const std::uint8_t> bytes) {
  if (bytes.size() > maximumSubDiagramPayloadByteCount) return std::nullopt;
  return plexa_core::ClipboardSubDiagramPayload::fromBytes(bytes);
}

std::optional<plexa_core::ClipboardSubDiagramPayload> subDiagramPayload(const QMimeData& data) {
  if (!data.hasFormat(subDiagramPasteboardType())) return std::nullopt;
  const QByteArray bytes = data.data(subDiagramPasteboardType());
  return subDiagramPayloadFromBytes(
      std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                    static_cast<std::size_t>(bytes.size())));
}

}  // namespace plexa_app
