#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <QPaintDevice>
#include <QSizeF>

namespace plexa_qt_shared::pdf {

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
  std::unique_ptr<PageEngine> engine_;
};

}  // namespace plexa_qt_shared::pdf
