#include "plexa_app/clipboard/ClipboardController.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QObject>
#include <QPointer>

#include <cmath>
#include <utility>
#include <vector>

#include "plexa_app/clipboard/PasteboardTypes.h"
#include "plexa_core/canvas/CanvasScaleContext.h"
#include "plexa_core/presenters/ExportOptions.h"
#include "plexa_core/presenters/Exporter.h"
#include "plexa_qt_shared/export/FileContents.h"
#include "plexa_qt_shared/export/PDFExportWriter.h"
#include "plexa_qt_shared/export/PNGExportWriter.h"

namespace plexa_app {

namespace {

QByteArray byteArrayOf(const std::vector<std::uint8_t>& bytes) {
  return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

// Whether the PNG writer can make the copy's picture: the exporter's size for the copy options,
// worked out in floating point so that no size of a foreign payload can overflow.
bool copyPictureFitsPNGWriter(const plexa_model::Diagram& diagram) {
  const plexa_core::ExportOptions options = plexa_core::ExportOptions::forCopy();
  const double spacing =
      static_cast<double>(plexa_core::CanvasScaleContext::forExport(options.scaleFactor()).scale.gridSpacing);
  const double margin = static_cast<double>(options.margin().value) * spacing;  // both sides: twice a half unit
  const plexa_model::GridRect extent = diagram.boundingRect();
  const double width = std::ceil(static_cast<double>(extent.width().value) * spacing + margin);
  const double height = std::ceil(static_cast<double>(extent.height().value) * spacing + margin);
  using Writer = plexa_qt_shared::PNGExportWriter;
  return width >= 1 && height >= 1 && width <= static_cast<double>(Writer::maximumSide) &&
         height <= static_cast<double>(Writer::maximumSide) &&
         width * height <= static_cast<double>(Writer::maximumPixelCount);
}

template <class Writer>
std::optional<QByteArray> exportPicture(Writer writer, const plexa_core::ClipboardSubDiagramPayload& payload,
                                        const ClipboardDrawingResources& resources) {
  plexa_core::Exporter<plexa_qt_shared::FileContentsExportWriter> exporter(
      plexa_qt_shared::FileContentsExportWriter(std::move(writer)), resources.textMeasurer);
  auto contents = exporter.export_(payload.subDiagram(), resources.objectStrings, payload.theme().values(),
                                   plexa_core::ExportOptions::forCopy());
  // A failed picture is no picture: the asker gets no data.
  if (!contents) return std::nullopt;
  if (contents->isString()) return QByteArray::fromStdString(contents->stringValue());
  return byteArrayOf(contents->dataValue());
}

}  // namespace

// --- SubDiagramMimeData

const QString SubDiagramMimeData::pdfType = QStringLiteral("application/pdf");
const QString SubDiagramMimeData::pngType = QStringLiteral("image/png");

SubDiagramMimeData::SubDiagramMimeData(plexa_core::ClipboardSubDiagramPayload payload,
                                       std::shared_ptr<const ClipboardDrawingResources> resources)
    : payload_(std::move(payload)),
      resources_(std::move(resources)),
      payloadBytes_(byteArrayOf(payload_.clipboardBytes())),
      offersPNG_(copyPictureFitsPNGWriter(payload_.subDiagram())) {}

QStringList SubDiagramMimeData::formats() const {
  QStringList list;
  // An encoding failure leaves the item without the private type; the pictures are still offered.
  if (!payloadBytes_.isEmpty()) list << subDiagramPasteboardType();
  list << pdfType;
  if (offersPNG_) list << pngType;
  return list;
}

bool SubDiagramMimeData::hasFormat(const QString& mimeType) const { return formats().contains(mimeType); }

QVariant SubDiagramMimeData::retrieveData(const QString& mimeType, QMetaType) const {
  if (mimeType == subDiagramPasteboardType()) {
    if (payloadBytes_.isEmpty()) return {};
    return payloadBytes_;
  }
  if (mimeType != pdfType && !(mimeType == pngType && offersPNG_)) return {};
  // Pictures only for the clipboard: an item that is not (or no longer) the clipboard's draws nothing.
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard || clipboard->mimeData(QClipboard::Clipboard) != this) return {};
  std::optional<QByteArray>& cached = mimeType == pdfType ? pdf_ : png_;
  if (!cached) {
    cached = drawPicture(mimeType);
    // A failure is not retried: the same payload would fail again.
    if (!cached) cached = QByteArray();
  }
  if (cached->isEmpty()) return {};
  return *cached;
}

std::optional<QByteArray> SubDiagramMimeData::drawPicture(const QString& mimeType) const {
  ++drawnPictureCount_;
  if (mimeType == pdfType)
    return exportPicture(plexa_qt_shared::PDFExportWriter(resources_->renderer), payload_, *resources_);
  return exportPicture(plexa_qt_shared::PNGExportWriter(resources_->renderer), payload_, *resources_);
}

// --- ClipboardController

ClipboardController::ClipboardController(plexa_core::ObjectStrings objectStrings,
                                         std::shared_ptr<vellox_qt::QtRenderer> renderer,
                                         std::shared_ptr<const vellox::TextMeasurer> textMeasurer)
    : resources_(std::make_shared<const ClipboardDrawingResources>(
          ClipboardDrawingResources{std::move(objectStrings), std::move(renderer), std::move(textMeasurer)})) {}

void ClipboardController::writeSubDiagramPayload(const plexa_core::ClipboardSubDiagramPayload& payload) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard) return;
  // The clipboard takes the item over and replaces whatever it held.
  clipboard->setMimeData(new SubDiagramMimeData(payload, resources_), QClipboard::Clipboard);
}

// --- The decode cache

namespace {

class ClipboardPayloadCache {
 public:
  static ClipboardPayloadCache& shared() {
    static ClipboardPayloadCache* cache = new ClipboardPayloadCache();
    return *cache;
  }

  std::shared_ptr<const plexa_core::ClipboardSubDiagramPayload> payload() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) return nullptr;
    connectIfNeeded(*clipboard);
    const QMimeData* data = clipboard->mimeData(QClipboard::Clipboard);
    if (isValid_ && data == source_) return payload_;
    isValid_ = true;
    source_ = const_cast<QMimeData*>(data);
    payload_ = nullptr;
    if (!data) return payload_;
    if (const auto* ours = dynamic_cast<const SubDiagramMimeData*>(data)) {
      payload_ = std::make_shared<const plexa_core::ClipboardSubDiagramPayload>(ours->payload());
    } else if (data->hasFormat(subDiagramPasteboardType())) {
      ++decodeCount_;
      if (auto decoded = subDiagramPayload(*data))
        payload_ = std::make_shared<const plexa_core::ClipboardSubDiagramPayload>(std::move(*decoded));
    }
    return payload_;
  }

  std::int64_t decodeCount() const { return decodeCount_; }

 private:
  void connectIfNeeded(QClipboard& clipboard) {
    if (connection_) return;
    connection_ = QObject::connect(&clipboard, &QClipboard::changed, [this](QClipboard::Mode mode) {
      if (mode == QClipboard::Clipboard) isValid_ = false;
    });
  }

  QMetaObject::Connection connection_;
  bool isValid_ = false;
  QPointer<QMimeData> source_;
  std::shared_ptr<const plexa_core::ClipboardSubDiagramPayload> payload_;
  std::int64_t decodeCount_ = 0;
};

}  // namespace

std::shared_ptr<const plexa_core::ClipboardSubDiagramPayload> currentClipboardSubDiagramPayload() {
  return ClipboardPayloadCache::shared().payload();
}

std::int64_t clipboardPayloadDecodeCount() { return ClipboardPayloadCache::shared().decodeCount(); }

}  // namespace plexa_app
