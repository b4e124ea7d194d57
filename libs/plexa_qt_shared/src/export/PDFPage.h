#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <QPaintDevice>
#include <QSizeF>

namespace plexa_qt_shared::pdf {

class PageDocument;
class PageEngine;

// A one-page PDF document as a paint device. A painter draws on a page of `size` points with
// the origin at its top-left corner, y down; when the painter ends, the document is written into
// `output`. Shapes are written as paths in page coordinates, text as glyphs of its fonts
// (embedded once per face, cut down to the glyphs used), images once each however often they
// are drawn, and the drawing state (colours, widths, clips) only where it changes.
class PageDevice final : public QPaintDevice {
 public:
  PageDevice(QSizeF size, std::vector<std::uint8_t>& output);
  ~PageDevice() override;
  PageDevice(const PageDevice&) = delete;
  PageDevice& operator=(const PageDevice&) = delete;

  QPaintEngine* paintEngine() const override;

 protected:
  int metric(PaintDeviceMetric metric) const override;

 private:
  QSizeF size_;
  std::unique_ptr<PageDocument> document_;
  std::unique_ptr<PageEngine> engine_;
};

// A one-page PDF document whose content is drawn in parts, each on a device of its own by a
// painter of its own; parts may be drawn on several threads at once. The page shows the parts in
// their order, each drawn from the state a page starts with (no clip, no colour set, nothing
// translucent). They share the document's fonts and images: each face embedded once with the
// glyphs of every part, each picture written once.
class PageInParts {
 public:
  // At least one part.
  PageInParts(QSizeF size, std::size_t partCount);
  ~PageInParts();
  PageInParts(const PageInParts&) = delete;
  PageInParts& operator=(const PageInParts&) = delete;

  std::size_t partCount() const { return parts_.size(); }
  // The device of part `index`, to be drawn by a painter of its own.
  QPaintDevice& part(std::size_t index);

  // Writes the document into `output`; false unless every part's painter has ended well.
  bool write(std::vector<std::uint8_t>& output);

 private:
  class Part;
  std::unique_ptr<PageDocument> document_;
  std::vector<std::unique_ptr<Part>> parts_;
};

}  // namespace plexa_qt_shared::pdf
