
#include "PDFPage.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include <QGlyphRun>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRawFont>
#include <QRegion>
#include <QTransform>
#include <zlib.h>

#include "BandedPNGEncoder.h"
#include "TrueTypeFace.h"
#include "basewerk/Mutex.h"
#include "basewerk/Runs.h"
#include "vellox_qt/rendering/VectorPage.h"

namespace plexa_qt_shared::pdf {

namespace {

// Page content compresses to a tenth; the default level makes it 3 % smaller in twice the time.
constexpr int deflateLevel = 4;
// The page's content is kept in parts of about this many bytes, each cut at the end of a line and
// compressed on a thread of its own: a page may hold its content as several streams, read as one.
constexpr std::size_t contentPartBytes = std::size_t{1} << 20;
// Coordinates are written to a thousandth of a point, colours to a ten-thousandth.
constexpr int coordinateDecimals = 3;
constexpr int colorDecimals = 4;
constexpr int matrixDecimals = 6;
// Pixels per point of what is drawn as an image because the page cannot say it as it is (brushes
// other than a plain colour), and the most pixels such an image may have.
constexpr qreal rasterPixelRatio = 2;
constexpr qreal rasterPixelLimit = 16'000'000;

// A number as a page writes it: fixed-point to `decimals` places, trailing zeros dropped. Made in
// a buffer and appended at once: pages hold millions of them.
void appendNumber(std::string& out, double value, int decimals) {
  static constexpr std::array<long long, 7> scales{1, 10, 100, 1'000, 10'000, 100'000, 1'000'000};
  // Beyond any page: a broken transformation must not overflow the conversion.
  if (!std::isfinite(value)) value = 0;
  value = std::clamp(value, -1e9, 1e9);
  const long long scale = scales[static_cast<std::size_t>(decimals)];
  const double scaledValue = value * static_cast<double>(scale);
  // Half away from zero, as llround does, without its call.
  long long scaled = static_cast<long long>(scaledValue < 0 ? scaledValue - 0.5 : scaledValue + 0.5);
  char buffer[32];
  char* end = buffer;
  if (scaled < 0) {
    *end++ = '-';
    scaled = -scaled;
  }
  end = std::to_chars(end, buffer + sizeof buffer, scaled / scale).ptr;
  long long fraction = scaled % scale;
  if (fraction != 0) {
    int digits = decimals;
    while (fraction % 10 == 0) {
      fraction /= 10;
      --digits;
    }
    *end++ = '.';
    for (int i = digits - 1; i >= 0; --i) {
      end[i] = static_cast<char>('0' + fraction % 10);
      fraction /= 10;
    }
    end += digits;
  }
  out.append(buffer, end);
}

void appendInteger(std::string& out, long long value) {
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

void appendPoint(std::string& out, const QPointF& point) {
  appendNumber(out, point.x(), coordinateDecimals);
  out += ' ';
  appendNumber(out, point.y(), coordinateDecimals);
}

void appendMatrix(std::string& out, const QTransform& matrix) {
  for (double value : {matrix.m11(), matrix.m12(), matrix.m21(), matrix.m22()}) {
    appendNumber(out, value, matrixDecimals);
    out += ' ';
  }
  appendNumber(out, matrix.dx(), coordinateDecimals);
  out += ' ';
  appendNumber(out, matrix.dy(), coordinateDecimals);
}

void appendHex4(std::string& out, unsigned value) {
  static constexpr char digits[] = "0123456789ABCDEF";
  out += digits[(value >> 12) & 15];
  out += digits[(value >> 8) & 15];
  out += digits[(value >> 4) & 15];
  out += digits[value & 15];
}

// The path's subpaths in the coordinates `transform` maps it to; a subpath that ends where it
// started is closed, so that its corner is joined rather than capped.
void appendPath(std::string& out, const QPainterPath& path, const QTransform& transform) {
  const int count = path.elementCount();
  QPointF start;
  QPointF last;
  int subpathElements = 0;
  const auto closeIfClosed = [&] {
    if (subpathElements > 1 && last == start) out += "h\n";
  };
  for (int i = 0; i < count; ++i) {
    const QPainterPath::Element& element = path.elementAt(i);
    if (element.isMoveTo()) {
      closeIfClosed();
      start = last = element;
      subpathElements = 1;
      appendPoint(out, transform.map(last));
      out += " m\n";
    } else if (element.isLineTo()) {
      last = element;
      ++subpathElements;
      appendPoint(out, transform.map(last));
      out += " l\n";
    } else if (element.isCurveTo() && i + 2 < count) {
      const QPointF first = element;
      const QPointF second = path.elementAt(i + 1);
      last = path.elementAt(i + 2);
      i += 2;
      ++subpathElements;
      appendPoint(out, transform.map(first));
      out += ' ';
      appendPoint(out, transform.map(second));
      out += ' ';
      appendPoint(out, transform.map(last));
      out += " c\n";
    }
  }
  closeIfClosed();
}

void appendRect(std::string& out, const QRectF& rect) {
  appendPoint(out, rect.topLeft());
  out += ' ';
  appendNumber(out, rect.width(), coordinateDecimals);
  out += ' ';
  appendNumber(out, rect.height(), coordinateDecimals);
  out += " re\n";
}

// Whether the transformation scales every direction alike (turning allowed): a pen's width and
// dashes then scale by one factor, returned.
std::optional<qreal> uniformScale(const QTransform& transform) {
  if (transform.type() == QTransform::TxProject) return std::nullopt;
  const qreal xx = transform.m11() * transform.m11() + transform.m12() * transform.m12();
  const qreal yy = transform.m21() * transform.m21() + transform.m22() * transform.m22();
  const qreal xy = transform.m11() * transform.m21() + transform.m12() * transform.m22();
  const qreal tolerance = 1e-9 * std::max(xx, yy);
  if (std::abs(xx - yy) > tolerance || std::abs(xy) > tolerance) return std::nullopt;
  return std::sqrt(xx);
}

std::vector<std::uint8_t> deflated(std::string_view bytes) {
  uLongf length = compressBound(static_cast<uLong>(bytes.size()));
  std::vector<std::uint8_t> out(length);
  if (compress2(out.data(), &length, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uLong>(bytes.size()),
                deflateLevel) != Z_OK)
    return {};
  out.resize(length);
  return out;
}

// Content cut into parts of about `contentPartBytes`, each ending at the end of a line.
std::vector<std::string_view> contentParts(std::string_view content) {
  std::vector<std::string_view> parts;
  while (!content.empty()) {
    const std::size_t lineEnd = content.size() > contentPartBytes ? content.find('\n', contentPartBytes) : content.npos;
    const std::size_t end = lineEnd == content.npos ? content.size() : lineEnd + 1;
    parts.push_back(content.substr(0, end));
    content.remove_prefix(end);
  }
  return parts;
}

// The parts of `content` compressed on this thread, for content drawn on a thread of its own.
std::vector<std::vector<std::uint8_t>> deflatedPartsHere(std::string_view content) {
  std::vector<std::vector<std::uint8_t>> compressed;
  for (std::string_view part : contentParts(content)) compressed.push_back(deflated(part));
  return compressed;
}

std::vector<std::vector<std::uint8_t>> deflatedParts(std::string_view content) {
  const std::vector<std::string_view> parts = contentParts(content);
  std::vector<std::vector<std::uint8_t>> compressed(parts.size());
  std::atomic<std::size_t> next{0};
  const auto work = [&] {
    for (std::size_t part = next++; part < parts.size(); part = next++) compressed[part] = deflated(parts[part]);
  };
  const unsigned workers = std::min<unsigned>(banded_png::defaultWorkerCount(), static_cast<unsigned>(parts.size()));
  basewerk::doRunsAtOnce(workers, [&](std::size_t) { work(); });
  return compressed;
}

// A name as a page may spell it: printable ASCII without the delimiters of the syntax.
std::string pdfName(std::string_view text) {
  std::string name;
  for (char c : text)
    if (c > ' ' && c < 127 && std::strchr("()<>[]{}/%#", c) == nullptr) name += c;
  return name.empty() ? std::string("Font") : name;
}

}  // namespace

// What the parts of one page share: its size, the fonts and images they show, the opacities they
// name and the numbers of the document's objects. Parts may be drawn on several threads at once:
// all of it is behind one lock.
class PageDocument {
 public:
  // What a picture drawn is made of: its pixels as Qt keys them, whether it is a pixmap (whose
  // keys count apart from images'), the part of them shown and whether they are smoothed.
  struct ImageKey {
    std::pair<qint64, bool> source;
    QRect part;
    bool smooth = false;

    bool operator==(const ImageKey&) const = default;
  };
  struct ImageKeyHash {
    std::size_t operator()(const ImageKey& key) const noexcept {
      return qHashMulti(0, key.source.first, key.source.second, key.part, key.smooth);
    }
  };

  // A picture's pixels as the document keeps them: colours and, unless every pixel is opaque, the
  // alpha mask, each compressed.
  struct EncodedImage {
    int width = 0;
    int height = 0;
    bool smooth = false;
    std::vector<std::uint8_t> rgb;
    std::optional<std::vector<std::uint8_t>> alpha;

    bool operator==(const EncodedImage&) const = default;
  };

  static EncodedImage encodedImage(const QImage& image, const QRect& part, bool smooth) {
    const QImage pixels = (part == image.rect() ? image : image.copy(part)).convertToFormat(QImage::Format_ARGB32);
    EncodedImage encoded{pixels.width(), pixels.height(), smooth, {}, std::nullopt};
    std::string rgb;
    std::string alpha;
    rgb.resize(static_cast<std::size_t>(encoded.width) * encoded.height * 3);
    alpha.resize(static_cast<std::size_t>(encoded.width) * encoded.height);
    bool opaque = true;
    std::size_t at = 0;
    for (int y = 0; y < encoded.height; ++y) {
      const auto* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
      for (int x = 0; x < encoded.width; ++x, ++at) {
        rgb[at * 3] = static_cast<char>(qRed(row[x]));
        rgb[at * 3 + 1] = static_cast<char>(qGreen(row[x]));
        rgb[at * 3 + 2] = static_cast<char>(qBlue(row[x]));
        alpha[at] = static_cast<char>(qAlpha(row[x]));
        opaque = opaque && qAlpha(row[x]) == 255;
      }
    }
    encoded.rgb = deflated(rgb);
    if (!opaque) encoded.alpha = deflated(alpha);
    return encoded;
  }

  static std::size_t hashOf(const EncodedImage& image) {
    const auto bytes = [](const std::vector<std::uint8_t>& data) {
      return std::hash<std::string_view>()(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
    };
    return qHashMulti(0, image.width, image.height, image.smooth, bytes(image.rgb),
                      image.alpha ? bytes(*image.alpha) : std::size_t{0});
  }

  struct FontResource {
    QString key;
    std::optional<truetype::TrueTypeFace> face;
    std::vector<bool> used;
    std::vector<int> widths;
    int name = 0;
    int object = 0;
  };

  explicit PageDocument(QSizeF size) : size_(size) {}

  QSizeF size() const { return size_; }

  // The face of `font` (known by `key`), read on first use with its glyphs' advance widths; null
  // for one the page cannot embed. What it points to is neither moved nor changed but for its
  // used glyphs (see markUsedGlyphs) as long as the document lives.
  const FontResource* font(const QString& key, const QRawFont& font) {
    std::lock_guard lock(mutex_);
    for (FontResource& resource : fonts_)
      if (resource.key == key) return resource.face ? &resource : nullptr;
    FontResource& resource = fonts_.emplace_back();
    resource.key = key;
    resource.face = truetype::TrueTypeFace::read([&](const char* tag) { return font.fontTable(tag); });
    if (!resource.face) return nullptr;
    resource.used.assign(static_cast<std::size_t>(resource.face->glyphCount()), false);
    resource.widths.resize(resource.used.size());
    const int unitsPerEm = std::max(1, resource.face->metrics().unitsPerEm);
    for (std::size_t glyph = 0; glyph < resource.used.size(); ++glyph)
      resource.widths[glyph] = static_cast<int>(
          std::lround(resource.face->advanceWidth(static_cast<std::uint16_t>(glyph)) * 1000.0 / unitsPerEm));
    resource.name = static_cast<int>(fonts_.size() - 1);
    return &resource;
  }

  // Adds the glyphs a part showed, by font name, to those the fonts embed.
  void markUsedGlyphs(const std::vector<std::vector<bool>>& usedByFont) {
    std::lock_guard lock(mutex_);
    for (std::size_t name = 0; name < usedByFont.size(); ++name) {
      std::vector<bool>& used = fonts_[name].used;
      const std::vector<bool>& shown = usedByFont[name];
      for (std::size_t glyph = 0; glyph < shown.size() && glyph < used.size(); ++glyph)
        if (shown[glyph]) used[glyph] = true;
    }
  }

  // The number of the graphics state that sets the fill ('a') or stroke ('A') opacity to `alpha`.
  int alphaName(char prefix, qreal alpha) {
    std::lock_guard lock(mutex_);
    std::map<qreal, int>& names = prefix == 'a' ? fillAlphaNames_ : strokeAlphaNames_;
    return names.try_emplace(alpha, static_cast<int>(names.size())).first->second;
  }

  // The name of the image object showing the part of the pixels, written once however often and
  // by whichever parts it is shown; `pixelsOf` gives the image only when it is not yet known by
  // its key. Pixels alike are one object even under two keys: each part draws its own images of
  // one shadow.
  template <class Pixels>
  int imageName(const ImageKey& key, const Pixels& pixelsOf) {
    {
      std::lock_guard lock(mutex_);
      if (const auto kept = imageNames_.find(key); kept != imageNames_.end()) return kept->second;
    }
    // Encoded without the lock, while the other parts draw on.
    EncodedImage encoded = encodedImage(pixelsOf(), key.part, key.smooth);
    const std::size_t hash = hashOf(encoded);
    std::lock_guard lock(mutex_);
    if (const auto kept = imageNames_.find(key); kept != imageNames_.end()) return kept->second;
    for (auto [same, end] = imagesByHash_.equal_range(hash); same != end; ++same) {
      if (images_[static_cast<std::size_t>(same->second)].pixels == encoded) {
        imageNames_.emplace(key, same->second);
        return same->second;
      }
    }
    const int name = static_cast<int>(images_.size());
    WrittenImage& image = images_.emplace_back();
    image.object = newObject();
    if (encoded.alpha) image.mask = newObject();
    image.pixels = std::move(encoded);
    imagesByHash_.emplace(hash, name);
    imageNames_.emplace(key, name);
    return name;
  }

  // Writes the document into `output`, its page showing `content`: the parts' streams, in order.
  bool write(const std::vector<std::vector<std::uint8_t>>& content, std::vector<std::uint8_t>& output) {
    std::lock_guard lock(mutex_);
    if (content.empty() || std::ranges::any_of(content, [](const auto& part) { return part.empty(); })) return false;
    writeImages();
    writeFonts();
    std::vector<int> contentObjects{4};
    for (std::size_t i = 1; i < content.size(); ++i) contentObjects.push_back(newObject());
    std::vector<std::size_t> offsets(static_cast<std::size_t>(nextObject_), 0);
    std::vector<std::uint8_t>& out = output;
    out.clear();
    const auto append = [&](std::string_view text) { out.insert(out.end(), text.begin(), text.end()); };
    const auto object = [&](int number, std::string_view dictionary, const std::vector<std::uint8_t>* stream) {
      offsets[static_cast<std::size_t>(number)] = out.size();
      std::string head;
      appendInteger(head, number);
      head += " 0 obj\n";
      head += dictionary;
      if (stream != nullptr) {
        head += " /Length ";
        appendInteger(head, static_cast<long long>(stream->size()));
        head += " /Filter /FlateDecode >>\nstream\n";
        append(head);
        out.insert(out.end(), stream->begin(), stream->end());
        append("\nendstream\nendobj\n");
        return;
      }
      head += "\nendobj\n";
      append(head);
    };
    append("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
    object(1, "<< /Type /Catalog /Pages 2 0 R >>", nullptr);
    object(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>", nullptr);
    std::string page = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 ";
    appendNumber(page, size_.width(), coordinateDecimals);
    page += ' ';
    appendNumber(page, size_.height(), coordinateDecimals);
    page += "] /Resources " + resources() + " /Contents [";
    for (int part : contentObjects) {
      appendInteger(page, part);
      page += " 0 R ";
    }
    page += "] >>";
    object(3, page, nullptr);
    for (std::size_t i = 0; i < content.size(); ++i) object(contentObjects[i], "<<", &content[i]);
    for (const Body& body : bodies_) object(body.object, body.dictionary, body.stream ? &*body.stream : nullptr);
    const std::size_t xref = out.size();
    std::string table = "xref\n0 ";
    appendInteger(table, nextObject_);
    table += "\n0000000000 65535 f \n";
    for (std::size_t number = 1; number < offsets.size(); ++number) {
      char entry[32];
      std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offsets[number]);
      table += entry;
    }
    table += "trailer\n<< /Size ";
    appendInteger(table, nextObject_);
    table += " /Root 1 0 R >>\nstartxref\n";
    appendInteger(table, static_cast<long long>(xref));
    table += "\n%%EOF\n";
    append(table);
    return true;
  }

 private:
  // An object written at the end; a stream's dictionary is left open for its length and filter.
  struct Body {
    int object;
    std::string dictionary;
    std::optional<std::vector<std::uint8_t>> stream;
  };

  struct WrittenImage {
    int object = 0;
    // The object of the alpha mask, for pixels that are not all opaque.
    int mask = 0;
    EncodedImage pixels;
  };

  int newObject() { return nextObject_++; }

  // Each image's body, and its mask's before it.
  void writeImages() {
    for (WrittenImage& image : images_) {
      const EncodedImage& pixels = image.pixels;
      const auto dictionary = [&](std::string_view colorSpace) {
        std::string text = "<< /Type /XObject /Subtype /Image /Width ";
        appendInteger(text, pixels.width);
        text += " /Height ";
        appendInteger(text, pixels.height);
        text += " /ColorSpace /";
        text += colorSpace;
        text += " /BitsPerComponent 8";
        // Shown larger than its pixels, an image is smoothed as the painter would smooth it.
        if (pixels.smooth) text += " /Interpolate true";
        return text;
      };
      std::string imageDictionary = dictionary("DeviceRGB");
      if (pixels.alpha) {
        imageDictionary += " /SMask ";
        appendInteger(imageDictionary, image.mask);
        imageDictionary += " 0 R";
        bodies_.push_back({image.mask, dictionary("DeviceGray"), std::move(*image.pixels.alpha)});
      }
      bodies_.push_back({image.object, std::move(imageDictionary), std::move(image.pixels.rgb)});
    }
  }

  void writeFonts() {
    for (FontResource& resource : fonts_) {
      if (!resource.face) continue;
      const truetype::TrueTypeFace& face = *resource.face;
      std::vector<std::uint16_t> glyphs;
      for (std::size_t glyph = 0; glyph < resource.used.size(); ++glyph)
        if (resource.used[glyph]) glyphs.push_back(static_cast<std::uint16_t>(glyph));
      if (glyphs.empty()) continue;
      // A subset's name starts with six capitals of its own.
      std::uint32_t hash = 2166136261u;
      for (std::uint16_t glyph : glyphs) hash = (hash ^ glyph) * 16777619u;
      std::string baseName;
      for (int i = 0; i < 6; ++i, hash /= 26) baseName += static_cast<char>('A' + hash % 26);
      baseName += '+';
      baseName += pdfName(face.postScriptName());

      const truetype::FaceMetrics& metrics = face.metrics();
      const double unit = 1000.0 / std::max(1, metrics.unitsPerEm);
      resource.object = newObject();
      const int descendant = newObject();
      const int descriptor = newObject();
      const int file = newObject();
      const int toUnicode = newObject();

      std::string type0 = "<< /Type /Font /Subtype /Type0 /BaseFont /" + baseName +
                          " /Encoding /Identity-H /DescendantFonts [";
      appendInteger(type0, descendant);
      type0 += " 0 R] /ToUnicode ";
      appendInteger(type0, toUnicode);
      type0 += " 0 R >>";
      bodies_.push_back({resource.object, std::move(type0), std::nullopt});

      std::string cidFont = "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /" + baseName +
                            " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> /FontDescriptor ";
      appendInteger(cidFont, descriptor);
      cidFont += " 0 R /CIDToGIDMap /Identity /W [";
      for (std::size_t i = 0; i < glyphs.size();) {
        std::size_t end = i + 1;
        while (end < glyphs.size() && glyphs[end] == glyphs[end - 1] + 1) ++end;
        appendInteger(cidFont, glyphs[i]);
        cidFont += " [";
        for (std::size_t k = i; k < end; ++k) {
          if (k > i) cidFont += ' ';
          appendInteger(cidFont, resource.widths[glyphs[k]]);
        }
        cidFont += "] ";
        i = end;
      }
      cidFont += "] >>";
      bodies_.push_back({descendant, std::move(cidFont), std::nullopt});

      int flags = 4;
      if (metrics.fixedPitch) flags |= 1;
      if (metrics.italicAngle != 0) flags |= 64;
      std::string fontDescriptor = "<< /Type /FontDescriptor /FontName /" + baseName + " /Flags ";
      appendInteger(fontDescriptor, flags);
      fontDescriptor += " /FontBBox [";
      for (int value : {metrics.xMin, metrics.yMin, metrics.xMax, metrics.yMax}) {
        appendInteger(fontDescriptor, std::lround(value * unit));
        fontDescriptor += ' ';
      }
      fontDescriptor += "] /ItalicAngle ";
      appendNumber(fontDescriptor, metrics.italicAngle, 2);
      fontDescriptor += " /Ascent ";
      appendInteger(fontDescriptor, std::lround(metrics.ascent * unit));
      fontDescriptor += " /Descent ";
      appendInteger(fontDescriptor, std::lround(metrics.descent * unit));
      fontDescriptor += " /CapHeight ";
      appendInteger(fontDescriptor, std::lround(metrics.capHeight * unit));
      fontDescriptor += " /StemV 80 /FontFile2 ";
      appendInteger(fontDescriptor, file);
      fontDescriptor += " 0 R >>";
      bodies_.push_back({descriptor, std::move(fontDescriptor), std::nullopt});

      const std::vector<std::uint8_t> subset = face.subset(glyphs);
      std::string fileDictionary = "<< /Length1 ";
      appendInteger(fileDictionary, static_cast<long long>(subset.size()));
      bodies_.push_back(
          {file, std::move(fileDictionary), deflated(std::string_view(reinterpret_cast<const char*>(subset.data()), subset.size()))});

      bodies_.push_back({toUnicode, "<<", deflated(toUnicodeMap(face, glyphs))});
    }
  }

  // Which characters each glyph shows, for copying and searching text.
  static std::string toUnicodeMap(const truetype::TrueTypeFace& face, const std::vector<std::uint16_t>& glyphs) {
    std::vector<std::pair<std::uint16_t, char32_t>> characters;
    for (std::uint16_t glyph : glyphs)
      if (const std::optional<char32_t> character = face.characterOf(glyph)) characters.emplace_back(glyph, *character);
    std::string map =
        "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
        "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
        "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
        "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    for (std::size_t i = 0; i < characters.size(); i += 100) {
      const std::size_t end = std::min(characters.size(), i + 100);
      appendInteger(map, static_cast<long long>(end - i));
      map += " beginbfchar\n";
      for (std::size_t k = i; k < end; ++k) {
        map += '<';
        appendHex4(map, characters[k].first);
        map += "> <";
        const char32_t character = characters[k].second;
        if (character > 0xFFFF) {
          appendHex4(map, 0xD800 + ((character - 0x10000) >> 10));
          appendHex4(map, 0xDC00 + ((character - 0x10000) & 0x3FF));
        } else {
          appendHex4(map, character);
        }
        map += ">\n";
      }
      map += "endbfchar\n";
    }
    map += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    return map;
  }

  std::string resources() const {
    std::string text = "<< /ProcSet [/PDF /Text /ImageB /ImageC]";
    if (!fillAlphaNames_.empty() || !strokeAlphaNames_.empty()) {
      text += " /ExtGState <<";
      for (const auto& [prefix, names] : {std::pair<char, const std::map<qreal, int>*>{'a', &fillAlphaNames_},
                                         std::pair<char, const std::map<qreal, int>*>{'A', &strokeAlphaNames_}}) {
        for (const auto& [alpha, name] : *names) {
          text += " /";
          text += prefix;
          appendInteger(text, name);
          text += prefix == 'a' ? " << /ca " : " << /CA ";
          appendNumber(text, alpha, colorDecimals);
          text += " >>";
        }
      }
      text += " >>";
    }
    if (!images_.empty()) {
      text += " /XObject <<";
      for (std::size_t i = 0; i < images_.size(); ++i) {
        text += " /I";
        appendInteger(text, static_cast<long long>(i));
        text += ' ';
        appendInteger(text, images_[i].object);
        text += " 0 R";
      }
      text += " >>";
    }
    bool anyFont = false;
    for (const FontResource& resource : fonts_) {
      if (resource.object == 0) continue;
      text += anyFont ? " /F" : " /Font << /F";
      anyFont = true;
      appendInteger(text, resource.name);
      text += ' ';
      appendInteger(text, resource.object);
      text += " 0 R";
    }
    if (anyFont) text += " >>";
    text += " >>";
    return text;
  }

  QSizeF size_;
  basewerk::Mutex mutex_;
  // Stays in place as it grows: parts hold pointers to its fonts.
  std::deque<FontResource> fonts_;
  std::map<qreal, int> fillAlphaNames_;
  std::map<qreal, int> strokeAlphaNames_;
  std::unordered_map<ImageKey, int, ImageKeyHash> imageNames_;
  // By name.
  std::vector<WrittenImage> images_;
  std::unordered_multimap<std::size_t, int> imagesByHash_;
  std::vector<Body> bodies_;
  // 1 to 4: the catalog, the page tree, the page and its first content stream.
  int nextObject_ = 5;
};


// Draws one part of a page's content: the page's first part sets up its coordinates, and each
// part's drawing state is saved around it, so that every part starts from the state a page
// starts with. When the painter ends, the part's content goes to `finish`.
class PageEngine final : public vellox_qt::VectorPageEngine {
 public:
  using Finish = std::function<bool(std::string content)>;

  PageEngine(PageDocument& document, bool firstPart, Finish finish)
      : VectorPageEngine(QPaintEngine::AllFeatures & ~(QPaintEngine::PerspectiveTransform | QPaintEngine::PorterDuff |
                                                     QPaintEngine::BlendModes | QPaintEngine::RasterOpModes)),
        document_(document),
        size_(document.size()),
        firstPart_(firstPart),
        finish_(std::move(finish)) {}

  bool begin(QPaintDevice*) override {
    content_.clear();
    if (firstPart_) {
      content_ += "1 0 0 -1 0 ";
      appendNumber(content_, size_.height(), coordinateDecimals);
      content_ += " cm\n";
    }
    content_ += "q\n";
    return true;
  }

  bool end() override {
    content_ += "Q\n";
    document_.markUsedGlyphs(usedGlyphs_);
    return finish_(std::exchange(content_, std::string()));
  }

  void updateState(const QPaintEngineState& state) override {
    const DirtyFlags flags = state.state();
    if (flags & DirtyTransform) transform_ = state.transform();
    if (flags & DirtyPen) pen_ = state.pen();
    if (flags & DirtyBrush) brush_ = state.brush();
    if (flags & DirtyBrushOrigin) brushOrigin_ = state.brushOrigin();
    if (flags & DirtyOpacity) opacity_ = state.opacity();
    if (flags & DirtyHints) smoothImages_ = state.renderHints().testFlag(QPainter::SmoothPixmapTransform);
    if (flags & DirtyClipEnabled) clipEnabled_ = state.isClipEnabled();
    if (flags & DirtyClipPath) setClip(state.clipOperation(), [&](std::string& out) { appendClipPath(out, state.clipPath()); });
    if (flags & DirtyClipRegion)
      setClip(state.clipOperation(), [&](std::string& out) { appendClipRegion(out, state.clipRegion()); });
  }

  void drawPath(const QPainterPath& path) override {
    pendingRun_.reset();
    const bool fill = brush_.style() != Qt::NoBrush;
    const bool stroke = pen_.style() != Qt::NoPen;
    if (!fill && !stroke) return;
    syncClip();
    if (fill) fillPath(path);
    if (stroke) strokePath(path);
  }

  void drawRects(const QRectF* rects, int count) override {
    pendingRun_.reset();
    if (transform_.type() > QTransform::TxScale || pen_.style() != Qt::NoPen || brush_.style() != Qt::SolidPattern) {
      for (int i = 0; i < count; ++i) {
        QPainterPath path;
        path.addRect(rects[i]);
        drawPath(path);
      }
      return;
    }
    syncClip();
    if (!setFillColor(brush_.color())) return;
    for (int i = 0; i < count; ++i) appendRect(content_, transform_.mapRect(rects[i].normalized()));
    content_ += "f\n";
  }

  void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
    if (count < 2) return;
    QPainterPath path;
    path.moveTo(points[0]);
    for (int i = 1; i < count; ++i) path.lineTo(points[i]);
    if (mode == PolylineMode) {
      const QBrush brush = std::exchange(brush_, QBrush());
      drawPath(path);
      brush_ = brush;
      return;
    }
    path.closeSubpath();
    path.setFillRule(mode == OddEvenMode ? Qt::OddEvenFill : Qt::WindingFill);
    drawPath(path);
  }

  void drawPixmap(const QRectF& rect, const QPixmap& pixmap, const QRectF& source) override {
    // Keyed by the pixmap itself: its image is made only when it is first shown.
    drawPicture(rect, pixmap.rect(), source, {pixmap.cacheKey(), true}, [&] { return pixmap.toImage(); });
  }

  void drawImage(const QRectF& rect, const QImage& image, const QRectF& source, Qt::ImageConversionFlags) override {
    drawPicture(rect, image.rect(), source, {image.cacheKey(), false}, [&] { return image; });
  }

  void drawTextItem(const QPointF& position, const QTextItem& item) override {
    if (pendingRun_) {
      const auto run = std::move(*pendingRun_);
      pendingRun_.reset();
      drawGlyphs(run.first, run.second);
      return;
    }
    // Text drawn other than as laid-out glyphs: its outline.
    QPainterPath path;
    path.addText(position, item.font(), item.text());
    fillWithPen(path);
  }

  void announceGlyphRun(const QGlyphRun& run, const QPointF& position) override { pendingRun_.emplace(run, position); }

 private:
  using FontResource = PageDocument::FontResource;

  // How fills or strokes are painted: the colour and opacity in force on the page, and the
  // names of the opacities set so far (which the document numbers).


  struct Paint {
    std::string_view colorOperator;
    char alphaPrefix;
    std::optional<QRgba64> color;
    qreal alpha = 1;
    std::map<qreal, int> alphaNames;
  };



  // --- Drawing state ---------------------------------------------------------------------

  template <class Append>
  void setClip(Qt::ClipOperation operation, const Append& append) {
    if (operation == Qt::NoClip || operation == Qt::ReplaceClip) {
      clips_.clear();
      ++clipRevision_;
    }
    if (operation == Qt::NoClip) return;
    std::string clip;
    append(clip);
    clips_.push_back(std::move(clip));
  }

  void appendClipPath(std::string& out, const QPainterPath& path) {
    if (path.isEmpty()) {
      out += "0 0 0 0 re W n\n";
      return;
    }
    appendPath(out, path, transform_);
    out += path.fillRule() == Qt::OddEvenFill ? "W* n\n" : "W n\n";
  }

  void appendClipRegion(std::string& out, const QRegion& region) {
    if (region.isEmpty()) {
      out += "0 0 0 0 re W n\n";
      return;
    }
    if (transform_.type() > QTransform::TxScale) {
      QPainterPath path;
      path.addRegion(region);
      appendClipPath(out, path);
      return;
    }
    for (const QRect& rect : region) appendRect(out, transform_.mapRect(QRectF(rect)));
    out += "W n\n";
  }

  // Brings the page's clip to the painter's. A clip narrows what a page draws until the
  // graphics state saved before it is restored: one cut back or replaced restores it, forgetting
  // the colours and widths set since, and sets the clips again.
  void syncClip() {
    const std::size_t wanted = clipEnabled_ ? clips_.size() : 0;
    const bool prefix = emittedClipRevision_ == clipRevision_ && emittedClipCount_ <= wanted;
    if (!prefix && emittedClipCount_ > 0) {
      content_ += "Q q\n";
      forgetGraphicsState();
      emittedClipCount_ = 0;
    }
    for (std::size_t i = emittedClipCount_; i < wanted; ++i) content_ += clips_[i];
    emittedClipCount_ = wanted;
    emittedClipRevision_ = clipRevision_;
  }

  void forgetGraphicsState() {
    for (Paint* paint : {&fill_, &stroke_}) {
      paint->color.reset();
      paint->alpha = 1;
    }
    lineStyle_.clear();
  }

  void setAlpha(Paint& paint, qreal alpha) {
    if (alpha == paint.alpha) return;
    const auto [entry, added] = paint.alphaNames.try_emplace(alpha, 0);
    if (added) entry->second = document_.alphaName(paint.alphaPrefix, alpha);
    content_ += '/';
    content_ += paint.alphaPrefix;
    appendInteger(content_, entry->second);
    content_ += " gs\n";
    paint.alpha = alpha;
  }

  static void appendColor(std::string& out, const QColor& color) {
    const QRgba64 rgba = color.rgba64();
    appendNumber(out, rgba.red() / 65535.0, colorDecimals);
    out += ' ';
    appendNumber(out, rgba.green() / 65535.0, colorDecimals);
    out += ' ';
    appendNumber(out, rgba.blue() / 65535.0, colorDecimals);
  }

  // False when the colour paints nothing.
  bool setColor(Paint& paint, const QColor& color) {
    const qreal alpha = color.alphaF() * opacity_;
    if (!(alpha > 0)) return false;
    QRgba64 rgb = color.rgba64();
    rgb.setAlpha(65535);
    if (paint.color != rgb) {
      appendColor(content_, color);
      content_ += paint.colorOperator;
      paint.color = rgb;
    }
    setAlpha(paint, std::min<qreal>(alpha, 1));
    return true;
  }

  bool setFillColor(const QColor& color) { return setColor(fill_, color); }
  bool setStrokeColor(const QColor& color) { return setColor(stroke_, color); }

  // The pen's width, caps, joins and dashes at `scale` page units per painter unit.
  void setLineStyle(qreal scale) {
    std::string style;
    const qreal width = pen_.widthF() * scale;
    appendNumber(style, width, coordinateDecimals);
    style += " w ";
    style += pen_.capStyle() == Qt::RoundCap ? "1 J " : pen_.capStyle() == Qt::SquareCap ? "2 J " : "0 J ";
    style += pen_.joinStyle() == Qt::RoundJoin ? "1 j " : pen_.joinStyle() == Qt::BevelJoin ? "2 j " : "0 j ";
    // A pen's miter limit counts half widths from the joint, a page's whole widths across it.
    appendNumber(style, std::max<qreal>(1, 2 * pen_.miterLimit()), coordinateDecimals);
    style += " M [";
    if (pen_.style() != Qt::SolidLine) {
      // Dashes count pen widths, and a pen thinner than a unit dashes as one a unit wide.
      const qreal unit = std::max<qreal>(pen_.widthF(), 1) * (pen_.isCosmetic() ? 1 : scale);
      const QList<qreal> pattern = pen_.dashPattern();
      for (qsizetype i = 0; i < pattern.size(); ++i) {
        if (i > 0) style += ' ';
        appendNumber(style, pattern[i] * unit, coordinateDecimals);
      }
      style += "] ";
      appendNumber(style, pen_.dashOffset() * unit, coordinateDecimals);
    } else {
      style += "] 0";
    }
    style += " d\n";
    if (style != lineStyle_) {
      content_ += style;
      lineStyle_ = std::move(style);
    }
  }

  // --- Shapes ----------------------------------------------------------------------------

  void fillPath(const QPainterPath& path) {
    if (brush_.style() != Qt::SolidPattern) {
      drawAsImage(path, brush_, Qt::NoPen);
      return;
    }
    if (!setFillColor(brush_.color())) return;
    lastFill_.pathStart = content_.size();
    appendPath(content_, path, transform_);
    lastFill_.pathEnd = content_.size();
    lastFill_.evenOdd = path.fillRule() == Qt::OddEvenFill;
    content_ += lastFill_.evenOdd ? "f*\n" : "f\n";
    lastFill_.end = content_.size();
  }

  void strokePath(const QPainterPath& path) {
    if (pen_.brush().style() != Qt::SolidPattern) {
      drawAsImage(path, Qt::NoBrush, pen_);
      return;
    }
    if (!(pen_.color().alphaF() * opacity_ > 0)) return;
    const std::optional<qreal> scale = pen_.isCosmetic() ? std::optional<qreal>(1) : uniformScale(transform_);
    if (scale) {
      pathText_.clear();
      appendPath(pathText_, path, transform_);
      // The outline of the shape just filled (a box's border) fills and strokes in one.
      const bool outline = lastFill_.end == content_.size() &&
                           lastFill_.pathEnd - lastFill_.pathStart == pathText_.size() &&
                           content_.compare(lastFill_.pathStart, pathText_.size(), pathText_) == 0;
      const bool evenOdd = lastFill_.evenOdd;
      if (outline) content_.resize(lastFill_.pathStart);
      setStrokeColor(pen_.color());
      setLineStyle(*scale);
      content_ += pathText_;
      content_ += outline ? (evenOdd ? "B*\n" : "B\n") : "S\n";
      return;
    }
    // Stretched one way more than the other, the stroke is drawn in the painter's coordinates.
    setStrokeColor(pen_.color());
    setLineStyle(1);
    content_ += "q ";
    appendMatrix(content_, transform_);
    content_ += " cm\n";
    appendPath(content_, path, QTransform());
    content_ += "S\nQ\n";
  }

  void fillWithPen(const QPainterPath& path) {
    const QBrush brush = std::exchange(brush_, pen_.brush());
    const QPen pen = std::exchange(pen_, QPen(Qt::NoPen));
    drawPath(path);
    brush_ = brush;
    pen_ = pen;
  }

  // What a page cannot paint as it is (a gradient, a texture) is painted by Qt into an image of
  // the shape's bounds, which the page then shows.
  void drawAsImage(const QPainterPath& path, const QBrush& brush, const QPen& pen) {
    qreal reach = 1;
    if (pen.style() != Qt::NoPen) reach += pen.widthF() * uniformScale(transform_).value_or(transform_.m11());
    QRectF bounds = transform_.mapRect(path.controlPointRect()).adjusted(-reach, -reach, reach, reach);
    bounds = bounds.intersected(QRectF(QPointF(0, 0), size_));
    if (bounds.isEmpty()) return;
    const qreal ratio = std::min(rasterPixelRatio, std::sqrt(rasterPixelLimit / (bounds.width() * bounds.height())));
    QImage image(std::max(1, static_cast<int>(std::ceil(bounds.width() * ratio))),
                 std::max(1, static_cast<int>(std::ceil(bounds.height() * ratio))), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) return;
    image.fill(Qt::transparent);
    {
      QPainter painter(&image);
      painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
      painter.setTransform(transform_ * QTransform::fromTranslate(-bounds.left(), -bounds.top()) *
                           QTransform::fromScale(ratio, ratio));
      painter.setBrushOrigin(brushOrigin_);
      painter.setPen(pen);
      painter.setBrush(brush);
      painter.drawPath(path);
    }
    const QSizeF drawn(image.width() / ratio, image.height() / ratio);
    placeImage(document_.imageName({{image.cacheKey(), false}, image.rect(), smoothImages_}, [&] { return image; }),
               QTransform(drawn.width(), 0, 0, -drawn.height(), bounds.left(), bounds.top() + drawn.height()));
  }



  // --- Images ----------------------------------------------------------------------------

  template <class Pixels>
  void drawPicture(const QRectF& rect, const QRect& whole, const QRectF& source, std::pair<qint64, bool> sourceKey,
                   const Pixels& pixels) {
    pendingRun_.reset();
    const QRect part = source.toAlignedRect().intersected(whole);
    if (part.isEmpty() || rect.isEmpty()) return;
    syncClip();
    placeImage(document_.imageName({sourceKey, part, smoothImages_}, pixels),
               QTransform(rect.width(), 0, 0, -rect.height(), rect.left(), rect.bottom()) * transform_);
  }

  // Shows image `name` in the unit square that `placement` maps to the page.
  void placeImage(int name, const QTransform& placement) {
    setAlpha(fill_, std::clamp<qreal>(opacity_, 0, 1));
    content_ += "q ";
    appendMatrix(content_, placement);
    content_ += " cm /I";
    appendInteger(content_, name);
    content_ += " Do Q\n";
  }



  // --- Text ------------------------------------------------------------------------------

  // The document's resource for the face of `font`, asked of the document once per face.
  const FontResource* fontFor(const QRawFont& font) {
    const QString key = font.familyName() + u'|' + font.styleName() + u'|' + QString::number(font.weight()) + u'|' +
                        QString::number(static_cast<int>(font.style()));
    for (const auto& [known, resource] : fonts_)
      if (known == key) return resource;
    return fonts_.emplace_back(key, document_.font(key, font)).second;
  }

  // The glyphs of the document's font `resource` this part shows.
  std::vector<bool>& usedGlyphsOf(const FontResource& resource) {
    const auto name = static_cast<std::size_t>(resource.name);
    if (usedGlyphs_.size() <= name) usedGlyphs_.resize(name + 1);
    if (usedGlyphs_[name].empty()) usedGlyphs_[name].assign(resource.widths.size(), false);
    return usedGlyphs_[name];
  }

  void drawGlyphs(const QGlyphRun& run, const QPointF& position) {
    const QList<quint32> glyphs = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    const qsizetype count = std::min(glyphs.size(), positions.size());
    if (count == 0) return;
    const QRawFont font = run.rawFont();
    const FontResource* resource = fontFor(font);
    // Glyphs of a face the page cannot embed, or painted with more than a colour, are drawn as
    // their outlines.
    const bool embeddable =
        resource != nullptr && pen_.brush().style() == Qt::SolidPattern &&
        std::all_of(glyphs.begin(), glyphs.begin() + count, [&](quint32 glyph) { return glyph < resource->widths.size(); });
    if (!embeddable) {
      QPainterPath outlines;
      for (qsizetype i = 0; i < count; ++i)
        outlines.addPath(font.pathForGlyph(glyphs[i]).translated(position + positions[i]));
      fillWithPen(outlines);
      return;
    }
    syncClip();
    if (!setFillColor(pen_.color())) return;
    const qreal size = font.pixelSize();
    if (!(size > 0)) return;
    // Text space: a unit per em, y up, from the first glyph's origin.
    QPointF line = position + positions[0];
    std::vector<bool>& used = usedGlyphsOf(*resource);
    content_ += "BT /F";
    appendInteger(content_, resource->name);
    content_ += " 1 Tf ";
    appendMatrix(content_, QTransform(size, 0, 0, -size, line.x(), line.y()) * transform_);
    content_ += " Tm [<";
    // The glyphs go into a string of the array until one needs to be placed otherwise, so a
    // string is always open between them.
    qreal penX = line.x();
    for (qsizetype i = 0; i < count; ++i) {
      const QPointF at = position + positions[i];
      if (at.y() != line.y()) {
        // A glyph off the line (a raised mark) starts a line of its own.
        content_ += ">] TJ ";
        appendNumber(content_, (at.x() - line.x()) / size, matrixDecimals);
        content_ += ' ';
        appendNumber(content_, -(at.y() - line.y()) / size, matrixDecimals);
        content_ += " Td [<";
        line = at;
        penX = at.x();
      }
      // Glyphs advance by their widths; a position elsewhere is reached by an adjustment in
      // thousandths of an em.
      const double adjustment = (penX - at.x()) * 1000 / size;
      if (std::abs(adjustment) >= 0.005) {
        content_ += "> ";
        appendNumber(content_, adjustment, 2);
        content_ += " <";
      }
      const auto glyph = static_cast<std::size_t>(glyphs[i]);
      appendHex4(content_, static_cast<unsigned>(glyph));
      used[glyph] = true;
      penX = at.x() + resource->widths[glyph] * size / 1000;
    }
    content_ += ">] TJ ET\n";
  }



  PageDocument& document_;
  QSizeF size_;
  bool firstPart_;
  Finish finish_;
  std::string content_;

  // What the painter asks for.
  QTransform transform_;
  QPen pen_;
  QBrush brush_;
  QPointF brushOrigin_;
  qreal opacity_ = 1;
  bool smoothImages_ = false;
  bool clipEnabled_ = false;
  // Each clip in force, as the page writes it; the revision changes whenever one is taken away.
  std::vector<std::string> clips_;
  std::uint64_t clipRevision_ = 0;

  // What the page has been told since its clip was last set.
  std::size_t emittedClipCount_ = 0;
  std::uint64_t emittedClipRevision_ = 0;
  Paint fill_{" rg\n", 'a', std::nullopt, 1, {}};
  Paint stroke_{" RG\n", 'A', std::nullopt, 1, {}};
  std::string lineStyle_;

  std::optional<std::pair<QGlyphRun, QPointF>> pendingRun_;
  // Where the last fill's path lies in the content, and where the fill ends.
  struct {
    std::size_t pathStart = 0;
    std::size_t pathEnd = 0;
    std::size_t end = SIZE_MAX;
    bool evenOdd = false;
  } lastFill_;
  std::string pathText_;

  // The faces asked of the document so far, by key.
  std::vector<std::pair<QString, const FontResource*>> fonts_;
  // By the document's name of each font: the glyphs shown.
  std::vector<std::vector<bool>> usedGlyphs_;
};

namespace {

int pageMetric(QSizeF size, QPaintDevice::PaintDeviceMetric metric) {
  switch (metric) {
    case QPaintDevice::PdmWidth: return static_cast<int>(std::ceil(size.width()));
    case QPaintDevice::PdmHeight: return static_cast<int>(std::ceil(size.height()));
    case QPaintDevice::PdmWidthMM: return static_cast<int>(std::lround(size.width() * 25.4 / 72));
    case QPaintDevice::PdmHeightMM: return static_cast<int>(std::lround(size.height() * 25.4 / 72));
    case QPaintDevice::PdmNumColors: return INT_MAX;
    case QPaintDevice::PdmDepth: return 32;
    case QPaintDevice::PdmDpiX:
    case QPaintDevice::PdmDpiY:
    case QPaintDevice::PdmPhysicalDpiX:
    case QPaintDevice::PdmPhysicalDpiY: return 72;
    case QPaintDevice::PdmDevicePixelRatio: return 1;
    case QPaintDevice::PdmDevicePixelRatioScaled: return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
    default: return 0;
  }
}

}  // namespace

PageDevice::PageDevice(QSizeF size, std::vector<std::uint8_t>& output)
    : size_(size),
      document_(std::make_unique<PageDocument>(size)),
      engine_(std::make_unique<PageEngine>(*document_, true, [this, &output](std::string content) {
        return document_->write(deflatedParts(content), output);
      })) {}

PageDevice::~PageDevice() = default;

QPaintEngine* PageDevice::paintEngine() const { return engine_.get(); }

int PageDevice::metric(PaintDeviceMetric metric) const { return pageMetric(size_, metric); }

// One part's device: its content compressed on the thread that drew it, once its painter ends.
class PageInParts::Part final : public QPaintDevice {
 public:
  Part(PageDocument& document, bool first)
      : size_(document.size()), engine_(document, first, [this](std::string content) {
          streams_ = deflatedPartsHere(content);
          return std::ranges::none_of(*streams_, [](const auto& stream) { return stream.empty(); });
        }) {}

  QPaintEngine* paintEngine() const override { return &engine_; }
  // Absent until the part's painter has ended.
  std::optional<std::vector<std::vector<std::uint8_t>>>& streams() { return streams_; }

 protected:
  int metric(PaintDeviceMetric metric) const override { return pageMetric(size_, metric); }

 private:
  QSizeF size_;
  mutable PageEngine engine_;
  std::optional<std::vector<std::vector<std::uint8_t>>> streams_;
};

PageInParts::PageInParts(QSizeF size, std::size_t partCount) : document_(std::make_unique<PageDocument>(size)) {
  for (std::size_t index = 0; index < std::max<std::size_t>(partCount, 1); ++index)
    parts_.push_back(std::make_unique<Part>(*document_, index == 0));
}

PageInParts::~PageInParts() = default;

QPaintDevice& PageInParts::part(std::size_t index) { return *parts_.at(index); }

bool PageInParts::write(std::vector<std::uint8_t>& output) {
  std::vector<std::vector<std::uint8_t>> content;
  for (const std::unique_ptr<Part>& part : parts_) {
    if (!part->streams()) return false;
    for (std::vector<std::uint8_t>& stream : *part->streams()) content.push_back(std::move(stream));
    part->streams().reset();
  }
  return document_->write(content, output);
}

}  // namespace plexa_qt_shared::pdf
