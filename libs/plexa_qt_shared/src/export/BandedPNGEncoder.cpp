#include "BandedPNGEncoder.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <exception>
#include <functional>
#include <new>
#include <thread>

#include <QImage>
#include <QPainter>
#include <QRect>
#include <zlib.h>

#include "basewerk/Runs.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace plexa_qt_shared::banded_png {

namespace {

// A band holds about this many bytes of pixels: small enough for the processor's caches and
// for several threads at once, large enough that few objects are drawn in two bands.
constexpr std::int64_t bandBytes = std::int64_t{4} << 20;
constexpr int minimumBandHeight = 8;
constexpr unsigned maximumBandsPerThread = 16;
constexpr int maximumBandHeight = 512;
// Diagrams are large flat areas: fast deflating of filtered rows loses little to the
// slowest level and takes a fraction of its time.
constexpr int deflateLevel = 2;
constexpr unsigned maximumWorkers = 8;
// What makes a thread worth its start: a few milliseconds of drawing or of encoding rows.
constexpr std::size_t operationsPerWorker = 256;
constexpr std::size_t pixelsPerWorker = std::size_t{1} << 20;

enum : std::uint8_t { filterSub = 1, filterUp = 2 };

// The smaller sum of the filtered bytes as signed values picks the filter, as encoders commonly
// do; flat areas filter to runs of zeros either way.
std::uint64_t filteredCost(const std::uint8_t* bytes, std::size_t count) {
  std::uint64_t cost = 0;
  std::size_t i = 0;
#if defined(__SSE2__)
  // |b as a signed byte| is the smaller of b and 256 - b as unsigned bytes; sixteen at a time.
  const __m128i zero = _mm_setzero_si128();
  __m128i sums = zero;
  for (; i + 16 <= count; i += 16) {
    const __m128i value = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
    sums = _mm_add_epi64(sums, _mm_sad_epu8(_mm_min_epu8(value, _mm_sub_epi8(zero, value)), zero));
  }
  cost = static_cast<std::uint64_t>(_mm_cvtsi128_si64(sums)) +
         static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(sums, sums)));
#endif
  for (; i < count; ++i) cost += bytes[i] < 128 ? bytes[i] : 256u - bytes[i];
  return cost;
}

// out[i] = minuend[i] - subtrahend[i] (modulo 256) for `count` bytes; `out` overlaps neither.
void subtractBytes(const std::uint8_t* minuend, const std::uint8_t* subtrahend, std::uint8_t* out, std::size_t count) {
  std::size_t i = 0;
#if defined(__SSE2__)
  for (; i + 16 <= count; i += 16)
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
                     _mm_sub_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(minuend + i)),
                                  _mm_loadu_si128(reinterpret_cast<const __m128i*>(subtrahend + i))));
#endif
  for (; i < count; ++i) out[i] = static_cast<std::uint8_t>(minuend[i] - subtrahend[i]);
}

}  // namespace

void filterRow(const std::uint8_t* row, const std::uint8_t* above, std::size_t rowBytes, std::uint8_t* out,
               std::uint8_t* scratch) {
  std::uint8_t* sub = out + 1;
  // A row as the one above (most of a diagram's) filters Up to zeros, which nothing sums below;
  // Sub ties only on a transparent row (its first pixel raw, then zeros), and keeps it then. A
  // row is all zeros when its first byte is and it equals itself one byte on.
  if (above != nullptr && std::memcmp(row, above, rowBytes) == 0) {
    const bool transparent = row[0] == 0 && std::memcmp(row, row + 1, rowBytes - 1) == 0;
    std::memset(sub, 0, rowBytes);
    out[0] = transparent ? filterSub : filterUp;
    return;
  }
  std::memcpy(sub, row, 4);
  subtractBytes(row + 4, row, sub + 4, rowBytes - 4);
  out[0] = filterSub;
  if (above == nullptr) return;
  subtractBytes(row, above, scratch, rowBytes);
  if (filteredCost(scratch, rowBytes) < filteredCost(sub, rowBytes)) {
    std::memcpy(sub, scratch, rowBytes);
    out[0] = filterUp;
  }
}

namespace {

void appendBigEndian(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
  bytes.push_back(static_cast<std::uint8_t>(value >> 24));
  bytes.push_back(static_cast<std::uint8_t>(value >> 16));
  bytes.push_back(static_cast<std::uint8_t>(value >> 8));
  bytes.push_back(static_cast<std::uint8_t>(value));
}

// A chunk: length, type, data, and the CRC of type and data. Data longer than a chunk may hold
// is split over several of the same type.
void appendChunk(std::vector<std::uint8_t>& png, const char (&type)[5], const std::uint8_t* data, std::size_t size) {
  constexpr std::size_t maximumChunk = std::size_t{1} << 30;
  do {
    const std::size_t part = std::min(size, maximumChunk);
    appendBigEndian(png, static_cast<std::uint32_t>(part));
    const std::size_t typeAt = png.size();
    png.insert(png.end(), type, type + 4);
    if (part > 0) png.insert(png.end(), data, data + part);
    uLong crc = crc32(0L, Z_NULL, 0);
    crc = crc32_z(crc, png.data() + typeAt, 4 + part);
    appendBigEndian(png, static_cast<std::uint32_t>(crc));
    data += part;
    size -= part;
  } while (size > 0);
}

std::vector<std::uint8_t> headerData(const Picture& picture) {
  std::vector<std::uint8_t> data;
  appendBigEndian(data, static_cast<std::uint32_t>(picture.width));
  appendBigEndian(data, static_cast<std::uint32_t>(picture.height));
  // 8 bits a sample, RGBA, deflate, adaptive filters, not interlaced.
  data.insert(data.end(), {8, 6, 0, 0, 0});
  return data;
}

}  // namespace

std::function<BandDrawer()> planDrawers(std::shared_ptr<vellox_qt::QtRenderer> renderer,
                                        const vellox_qt::QtRenderPlan& plan, const QTransform& pictureTransform) {
  auto given = std::make_shared<std::atomic<bool>>(false);
  return [renderer = std::move(renderer), &plan, pictureTransform, given]() -> BandDrawer {
    std::shared_ptr<vellox_qt::QtRenderer> own =
        given->exchange(true) ? std::make_shared<vellox_qt::QtRenderer>(renderer->imageProvider()) : renderer;
    return [own, &plan, pictureTransform](QPainter& painter, const QRect& band) {
      painter.setWorldTransform(pictureTransform, true);
      vellox_qt::QtRendererContext context(painter, 1.0);
      plan.render(*own, context, pictureTransform.inverted().mapRect(QRectF(band)));
    };
  };
}

unsigned defaultWorkerCount() {
  return std::clamp(std::thread::hardware_concurrency(), 1u, maximumWorkers);
}

unsigned workerCountFor(const Picture& picture, std::size_t operations) {
  const std::size_t pixels =
      static_cast<std::size_t>(std::max(picture.width, 0)) * static_cast<std::size_t>(std::max(picture.height, 0));
  return static_cast<unsigned>(std::max(basewerk::runCountFor(operations, operationsPerWorker),
                                        basewerk::runCountFor(pixels, pixelsPerWorker)));
}

int bandHeight(int width) {
  const std::int64_t rows = bandBytes / (std::int64_t{4} * std::max(width, 1));
  return static_cast<int>(std::clamp<std::int64_t>(rows, minimumBandHeight, maximumBandHeight));
}

CompressedBand compressRows(const std::uint8_t* firstRow, std::int64_t stride, int width, int rows, bool last,
                            std::vector<std::uint8_t>& room) {
  const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
  std::vector<std::uint8_t> scratch(rowBytes);
  std::vector<std::uint8_t> filtered(rowBytes + 1);

  CompressedBand band;
  band.rawLength = static_cast<std::uint64_t>(std::max(rows, 0)) * (rowBytes + 1);
  z_stream stream{};
  // Raw deflate: the bands' streams are joined under one zlib header and checksum.
  if (deflateInit2(&stream, deflateLevel, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) throw std::bad_alloc();
  // Diagrams deflate to a few percent of their rows: room for that, grown when it is not enough
  // (the bound for incompressible rows, allocated and cleared for every band, cost more than
  // the deflating).
  room.resize(std::max(room.size(), std::min<std::size_t>(deflateBound(&stream, static_cast<uLong>(band.rawLength)),
                                                           band.rawLength / 16) +
                                        4096));
  stream.next_out = room.data();
  stream.avail_out = static_cast<uInt>(room.size());
  // Deflates what is given; more room when the bound was not enough.
  const auto deflateGiven = [&](int flush) {
    for (;;) {
      const int result = deflate(&stream, flush);
      if (result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR) std::terminate();
      if (stream.avail_out > 0 && stream.avail_in == 0) return;
      const std::size_t used = room.size() - stream.avail_out;
      room.resize(room.size() * 2);
      stream.next_out = room.data() + used;
      stream.avail_out = static_cast<uInt>(room.size() - used);
    }
  };
  for (int y = 0; y < rows; ++y) {
    const std::uint8_t* current = firstRow + y * stride;
    filterRow(current, y > 0 ? current - stride : nullptr, rowBytes, filtered.data(), scratch.data());
    band.adler = static_cast<std::uint32_t>(adler32_z(band.adler, filtered.data(), filtered.size()));
    stream.next_in = filtered.data();
    stream.avail_in = static_cast<uInt>(filtered.size());
    deflateGiven(Z_NO_FLUSH);
  }
  // A band that is not the last ends on a byte boundary without a final block, so the next
  // band's blocks may follow it directly.
  deflateGiven(last ? Z_FINISH : Z_SYNC_FLUSH);
  band.deflated.assign(room.begin(), room.end() - stream.avail_out);
  deflateEnd(&stream);
  return band;
}

std::optional<std::vector<std::uint8_t>> encode(const Picture& picture, const std::function<BandDrawer()>& makeDrawer,
                                                unsigned workers, unsigned bandsPerThread) {
  if (picture.width <= 0 || picture.height <= 0) return std::nullopt;
  // Bands beyond one a thread only balance threads: one thread alone draws each object once.
  workers = std::clamp(workers, 1u, maximumWorkers);
  const int bandsWanted =
      static_cast<int>(workers * (workers > 1 ? std::clamp(bandsPerThread, 1u, maximumBandsPerThread) : 1u));
  const int rowsPerBand = std::min(bandHeight(picture.width),
                                   std::max(minimumBandHeight, (picture.height + bandsWanted - 1) / bandsWanted));
  const int bandCount = (picture.height + rowsPerBand - 1) / rowsPerBand;
  std::vector<CompressedBand> bands(static_cast<std::size_t>(bandCount));
  std::atomic<int> nextBand{0};

  const unsigned threads = std::min(workers, static_cast<unsigned>(bandCount));
  // Every thread's band image is made here, on this thread's heap (see reserveHeapOnHugePages),
  // not on the heap the C library keeps apart for each helper thread, where its pages would be
  // faulted in one by one.
  std::vector<QImage> images;
  images.reserve(threads);
  for (unsigned i = 0; i < threads; ++i) {
    images.emplace_back(picture.width, std::min(rowsPerBand, picture.height), QImage::Format_ARGB32_Premultiplied);
    if (images.back().isNull()) return std::nullopt;
  }
  const auto work = [&](QImage& image) {
    const BandDrawer draw = makeDrawer();
    std::vector<std::uint8_t> room;
    for (int index = nextBand++; index < bandCount; index = nextBand++) {
      const QRect band(0, index * rowsPerBand, picture.width, std::min(rowsPerBand, picture.height - index * rowsPerBand));
      image.reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied);
      image.fill(Qt::transparent);
      {
        QPainter painter(&image);
        painter.translate(0, -band.top());
        draw(painter, band);
      }
      // Unpremultiplied by Qt, as its own PNG writer did: the same bytes, to the rounding. In
      // place, so the band's image is the only one ever made.
      image.convertTo(QImage::Format_RGBA8888);
      bands[static_cast<std::size_t>(index)] = compressRows(image.constBits(), image.bytesPerLine(), band.width(),
                                                            band.height(), index + 1 == bandCount, room);
    }
  };
  // On the process's helper threads, whose heaps earlier work has already grown.
  basewerk::doRunsAtOnce(threads, [&](std::size_t thread) { work(images[thread]); });

  std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  const std::vector<std::uint8_t> header = headerData(picture);
  appendChunk(png, "IHDR", header.data(), header.size());
  if (picture.dotsPerMeter) {
    std::vector<std::uint8_t> physical;
    appendBigEndian(physical, static_cast<std::uint32_t>(*picture.dotsPerMeter));
    appendBigEndian(physical, static_cast<std::uint32_t>(*picture.dotsPerMeter));
    physical.push_back(1);  // the unit is the metre
    appendChunk(png, "pHYs", physical.data(), physical.size());
  }
  // One zlib stream over consecutive data chunks: its header, each band's blocks in order,
  // the checksum of all rows.
  std::size_t total = png.size() + 64;
  for (const CompressedBand& band : bands) total += band.deflated.size() + 12;
  png.reserve(total);
  const std::uint8_t zlibHeader[] = {0x78, 0x5e};
  appendChunk(png, "IDAT", zlibHeader, sizeof zlibHeader);
  std::uint32_t adler = 1;
  for (CompressedBand& band : bands) {
    appendChunk(png, "IDAT", band.deflated.data(), band.deflated.size());
    adler = static_cast<std::uint32_t>(adler32_combine64(adler, band.adler, static_cast<z_off64_t>(band.rawLength)));
    band.deflated = {};
  }
  std::vector<std::uint8_t> checksum;
  appendBigEndian(checksum, adler);
  appendChunk(png, "IDAT", checksum.data(), checksum.size());
  appendChunk(png, "IEND", nullptr, 0);
  return png;
}

}  // namespace plexa_qt_shared::banded_png
