#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QTransform>

#include "vellox_qt/rendering/QtRenderPlan.h"
#include "vellox_qt/rendering/QtRenderer.h"

class QPainter;
class QRect;

namespace plexa_qt_shared::banded_png {

// Draws the rows of the picture that `band` spans (picture pixels) with `painter`, whose
// transformation already maps picture pixels to the band image and whose clip is the band.
using BandDrawer = std::function<void(QPainter& painter, const QRect& band)>;

// What is drawn and how it is written.
struct Picture {
  int width = 0;
  int height = 0;
  // Written as the image's physical size (pixels per metre) when present.
  std::optional<std::int32_t> dotsPerMeter;
};

// The rows of one band as the image's data stream takes them, and what of it is compressed.
struct CompressedBand {
  std::vector<std::uint8_t> deflated;
  std::uint32_t adler = 1;
  std::uint64_t rawLength = 0;
};

// Encodes a picture as an 8-bit RGBA PNG (straight alpha, unpremultiplied by Qt as its PNG
// writer does) without ever holding it whole: it is drawn band by band into a
// transparent premultiplied image a few megabytes large, each band's rows filtered and
// deflated on its own, the bands spread over up to `workers` threads, and the compressed bands
// joined into one data stream. `makeDrawer` is called once on each thread that draws, before
// its first band, so that each thread draws with objects of its own. Absent when the picture
// has no area or an image cannot be made.
//
// A picture too small for a band of a few megabytes on every thread is still cut into
// `bandsPerThread` bands for each of several threads (at least eight rows a band): each band
// draws only the objects in it. On one thread such a picture is one band. More bands balance
// threads better where objects are spread unevenly (a thumbnail); fewer leave fewer seams, where
// the row at a band's edge may be antialiased a few levels apart, Qt's stroker drawing a curve
// past the band's edge as a line.
std::optional<std::vector<std::uint8_t>> encode(const Picture& picture, const std::function<BandDrawer()>& makeDrawer,
                                                unsigned workers, unsigned bandsPerThread);

// Drawers of a render plan for `encode`: the first thread to ask draws with `renderer`, every
// other with a renderer of its own (one renderer serves one thread at a time) sharing its
// images. `pictureTransform` maps the plan's coordinates to picture pixels.
std::function<BandDrawer()> planDrawers(std::shared_ptr<vellox_qt::QtRenderer> renderer,
                                        const vellox_qt::QtRenderPlan& plan, const QTransform& pictureTransform);

// The threads an encoding may use on this machine.
unsigned defaultWorkerCount();

// The threads worth giving `encode` for `picture` when it draws `operations` planned operations:
// one for every 256 operations or every megapixel, whichever asks for more, at least one and at
// most defaultWorkerCount() (basewerk::runCountFor of each). A small picture of a few objects is
// drawn on the calling thread alone: waking or starting helpers, each loading the fonts it draws
// with for itself, cost more than the drawing (a one-element thumbnail took over twice the
// processor time on eight threads, and longer).
unsigned workerCountFor(const Picture& picture, std::size_t operations);

// The height in rows of the bands of a picture `width` pixels wide.
int bandHeight(int width);

// A row of `rowBytes` straight RGBA bytes filtered into `out` (rowBytes + 1 bytes): its filter
// byte, then the filtered bytes. Sub (each byte less the one a pixel before), or Up (less the
// byte above) when there is a row `above` and Up's bytes sum smaller as signed values; a row as
// the one above is Up, unless it is transparent. `scratch` is rowBytes bytes of room.
void filterRow(const std::uint8_t* row, const std::uint8_t* above, std::size_t rowBytes, std::uint8_t* out,
               std::uint8_t* scratch);

// One band's rows (straight RGBA bytes, `stride` bytes apart) filtered and deflated as a part
// of the image's stream, the last band finishing it. `room` is where the deflated bytes are
// gathered before the band takes a copy of just them: kept from band to band, it is allocated
// and cleared once, and every band holds only its compressed size.
CompressedBand compressRows(const std::uint8_t* firstRow, std::int64_t stride, int width, int rows, bool last,
                            std::vector<std::uint8_t>& room);

}  // namespace plexa_qt_shared::banded_png
