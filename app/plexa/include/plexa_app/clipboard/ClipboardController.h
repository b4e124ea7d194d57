#pragma once

// Copy and Cut put one item on the clipboard: the copied sub-diagram in the private type, and
// PDF and PNG pictures of it drawn only when someone asks for them, always from the stored
// payload, so they show what was copied in the theme it was copied with. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>

#include "plexa_core/services/ObjectStrings.h"
#include "plexa_core/store/ClipboardSubDiagramPayload.h"
#include "vellox/scene/TextMeasurer.h"
#include "vellox_qt/rendering/QtRenderer.h"

#include <QByteArray>
#include <QMimeData>
#include <QString>
#include <QStringList>

namespace plexa_app {

// What the picture formats are drawn with; shared by the controller and the items it wrote, which
// may outlive it on the clipboard.
struct ClipboardDrawingResources {
  plexa_core::ObjectStrings objectStrings;
  std::shared_ptr<vellox_qt::QtRenderer> renderer;
  std::shared_ptr<const vellox::TextMeasurer> textMeasurer;
};

// The clipboard item of one copy. The private bytes are made at once; each picture is drawn on
// its first request while the item is the clipboard's (never for a selection or a drag), then
// kept. A PNG larger than the PNG writer can make is not offered at all.
class SubDiagramMimeData final : public QMimeData {
 public:
  static const QString pdfType;
  static const QString pngType;

  SubDiagramMimeData(plexa_core::ClipboardSubDiagramPayload payload,
                     std::shared_ptr<const ClipboardDrawingResources> resources);

  const plexa_core::ClipboardSubDiagramPayload& payload() const { return payload_; }
  // How many pictures have been drawn so far.
  int drawnPictureCount() const { return drawnPictureCount_; }

  QStringList formats() const override;
  bool hasFormat(const QString& mimeType) const override;

 protected:
  QVariant retrieveData(const QString& mimeType, QMetaType type) const override;

 private:
  std::optional<QByteArray> drawPicture(const QString& mimeType) const;

  plexa_core::ClipboardSubDiagramPayload payload_;
  std::shared_ptr<const ClipboardDrawingResources> resources_;
  QByteArray payloadBytes_;
  bool offersPNG_;
  mutable std::optional<QByteArray> pdf_;
  mutable std::optional<QByteArray> png_;
  mutable int drawnPictureCount_ = 0;
};

class ClipboardController {
 public:
  ClipboardController(plexa_core::ObjectStrings objectStrings, std::shared_ptr<vellox_qt::QtRenderer> renderer,
                      std::shared_ptr<const vellox::TextMeasurer> textMeasurer);

  // Replaces the clipboard's contents with one item for the payload.
  void writeSubDiagramPayload(const plexa_core::ClipboardSubDiagramPayload& payload);

  const ClipboardDrawingResources& resources() const { return *resources_; }

 private:
  std::shared_ptr<const ClipboardDrawingResources> resources_;
};

// The sub-diagram payload on the clipboard now, decoded at most once per clipboard change and
// shared by every reader (document activation, Paste and its menu state); none when the clipboard
// holds none or what it holds does not read as one. An item this process wrote gives its payload
// without decoding.
std::shared_ptr<const plexa_core::ClipboardSubDiagramPayload> currentClipboardSubDiagramPayload();
// How many times clipboard bytes have been decoded by the cache above.
std::int64_t clipboardPayloadDecodeCount();

}  // namespace plexa_app
