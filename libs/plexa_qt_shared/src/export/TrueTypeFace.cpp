#include "TrueTypeFace.h"

#include <algorithm>
#include <array>
#include <limits>
#include <mutex>
#include <string_view>

namespace plexa_qt_shared::truetype {

namespace {

// Offsets are 64-bit so that sums of 32-bit fields read from a face never wrap.
bool fits(const QByteArray& table, std::uint64_t offset, std::uint64_t count) {
  const auto size = static_cast<std::uint64_t>(table.size());
  return offset <= size && count <= size - offset;
}

// Big-endian reads; the caller has checked that they fit.
std::uint16_t u16At(const QByteArray& table, std::uint64_t offset) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(table.constData()) + offset;
  return static_cast<std::uint16_t>(bytes[0] << 8 | bytes[1]);
}

std::int16_t s16At(const QByteArray& table, std::uint64_t offset) {
  return static_cast<std::int16_t>(u16At(table, offset));
}

std::uint32_t u32At(const QByteArray& table, std::uint64_t offset) {
  return std::uint32_t{u16At(table, offset)} << 16 | u16At(table, offset + 2);
}

constexpr char32_t noCharacter = std::numeric_limits<char32_t>::max();
constexpr char32_t lastCharacter = 0x10FFFF;

bool isSurrogate(char32_t character) { return character >= 0xD800 && character <= 0xDFFF; }

// Lowest code point per glyph, as `record` keeps it.
class CharacterTable {
 public:
  explicit CharacterTable(int glyphCount) : characters_(static_cast<std::size_t>(glyphCount), noCharacter) {}

  void record(char32_t character, std::uint32_t glyph) {
    // Glyph 0 is where unmapped characters go, not a mapping.
    if (glyph == 0 || glyph >= characters_.size() || isSurrogate(character)) return;
    characters_[glyph] = std::min(characters_[glyph], character);
  }

  std::vector<char32_t> take() { return std::move(characters_); }

 private:
  std::vector<char32_t> characters_;
};

// Groups must rise without overlapping; one that does not is skipped, which also keeps the work
// within one pass over the code points.
void readSegmentedCoverage(const QByteArray& cmap, std::uint64_t subtable, CharacterTable& table) {
  if (!fits(cmap, subtable, 16)) return;
  const std::uint64_t groupCount = u32At(cmap, subtable + 12);
  std::optional<char32_t> previousEnd;
  for (std::uint64_t group = 0; group < groupCount; ++group) {
    const std::uint64_t record = subtable + 16 + 12 * group;
    if (!fits(cmap, record, 12)) return;
    const char32_t start = u32At(cmap, record);
    const char32_t end = std::min(char32_t{u32At(cmap, record + 4)}, lastCharacter);
    const std::uint64_t startGlyph = u32At(cmap, record + 8);
    if (start > end || (previousEnd && start <= *previousEnd)) continue;
    previousEnd = end;
    for (char32_t character = start; character <= end; ++character) {
      const std::uint64_t glyph = startGlyph + (character - start);
      if (glyph > std::numeric_limits<std::uint16_t>::max()) break;
      table.record(character, static_cast<std::uint32_t>(glyph));
    }
  }
}

// Read up to the cmap's end rather than the subtable's 16-bit length, which large subtables
// overflow in some faces.
void readSegmentMapping(const QByteArray& cmap, std::uint64_t subtable, CharacterTable& table) {
  if (!fits(cmap, subtable, 14)) return;
  const std::uint64_t segmentCount = u16At(cmap, subtable + 6) / 2;
  const std::uint64_t ends = subtable + 14;
  const std::uint64_t starts = ends + 2 * segmentCount + 2;
  const std::uint64_t deltas = starts + 2 * segmentCount;
  const std::uint64_t rangeOffsets = deltas + 2 * segmentCount;
  if (!fits(cmap, ends, 8 * segmentCount + 2)) return;
  std::optional<char32_t> previousEnd;
  for (std::uint64_t segment = 0; segment < segmentCount; ++segment) {
    const char32_t start = u16At(cmap, starts + 2 * segment);
    const char32_t end = u16At(cmap, ends + 2 * segment);
    const std::uint16_t delta = u16At(cmap, deltas + 2 * segment);
    const std::uint64_t rangeOffsetAt = rangeOffsets + 2 * segment;
    const std::uint16_t rangeOffset = u16At(cmap, rangeOffsetAt);
    if (start > end || (previousEnd && start <= *previousEnd)) continue;
    previousEnd = end;
    // 0xFFFF closes the last segment; it is no character.
    for (char32_t character = start; character <= end && character != 0xFFFF; ++character) {
      std::uint16_t glyph = 0;
      if (rangeOffset == 0) {
        glyph = static_cast<std::uint16_t>(character + delta);
      } else {
        const std::uint64_t glyphAt = rangeOffsetAt + rangeOffset + 2 * (character - start);
        if (!fits(cmap, glyphAt, 2)) break;
        glyph = u16At(cmap, glyphAt);
        if (glyph != 0) glyph = static_cast<std::uint16_t>(glyph + delta);
      }
      table.record(character, glyph);
    }
  }
}

std::vector<char32_t> charactersOfGlyphs(const QByteArray& cmap, int glyphCount) {
  CharacterTable table(glyphCount);
  if (!fits(cmap, 0, 4)) return table.take();
  std::optional<std::uint64_t> fullUnicode, basicUnicode;
  const std::uint64_t subtableCount = u16At(cmap, 2);
  for (std::uint64_t index = 0; index < subtableCount && fits(cmap, 4 + 8 * index, 8); ++index) {
    const std::uint16_t platform = u16At(cmap, 4 + 8 * index);
    const std::uint16_t encoding = u16At(cmap, 4 + 8 * index + 2);
    const std::uint64_t offset = u32At(cmap, 4 + 8 * index + 4);
    if (!fits(cmap, offset, 2)) continue;
    const std::uint16_t format = u16At(cmap, offset);
    const bool fullEncoding = (platform == 3 && encoding == 10) || (platform == 0 && (encoding == 4 || encoding == 6));
    const bool basicEncoding = (platform == 3 && encoding == 1) || platform == 0;
    if (format == 12 && fullEncoding && !fullUnicode) fullUnicode = offset;
    if (format == 4 && basicEncoding && !basicUnicode) basicUnicode = offset;
  }
  if (fullUnicode) {
    readSegmentedCoverage(cmap, *fullUnicode, table);
  } else if (basicUnicode) {
    readSegmentMapping(cmap, *basicUnicode, table);
  }
  return table.take();
}

bool isPostScriptNameCharacter(std::uint32_t character) {
  static constexpr std::string_view delimiters = "[](){}<>/%";
  return character >= 33 && character <= 126 && delimiters.find(static_cast<char>(character)) == std::string_view::npos;
}

// A table of the subset file.
struct OutputTable {
  std::array<char, 4> tag;
  std::vector<std::uint8_t> bytes;
};

std::vector<std::uint8_t> bytesOf(const QByteArray& table) {
  const auto* data = reinterpret_cast<const std::uint8_t*>(table.constData());
  return {data, data + table.size()};
}

void putU16(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint16_t value) {
  bytes[offset] = static_cast<std::uint8_t>(value >> 8);
  bytes[offset + 1] = static_cast<std::uint8_t>(value);
}

void putU32(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint32_t value) {
  putU16(bytes, offset, static_cast<std::uint16_t>(value >> 16));
  putU16(bytes, offset + 2, static_cast<std::uint16_t>(value));
}

void appendU16(std::vector<std::uint8_t>& bytes, std::uint16_t value) {
  bytes.push_back(static_cast<std::uint8_t>(value >> 8));
  bytes.push_back(static_cast<std::uint8_t>(value));
}

void appendU32(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
  appendU16(bytes, static_cast<std::uint16_t>(value >> 16));
  appendU16(bytes, static_cast<std::uint16_t>(value));
}

// The sum of the big-endian 32-bit words of `count` bytes from `data`, the last one zero-padded.
std::uint32_t checksumOf(const std::uint8_t* data, std::size_t count) {
  std::uint32_t sum = 0;
  for (std::size_t index = 0; index < count; index += 4) {
    std::uint32_t word = 0;
    for (std::size_t byte = 0; byte < 4; ++byte) word = word << 8 | (index + byte < count ? data[index + byte] : 0);
    sum += word;
  }
  return sum;
}

constexpr std::size_t headChecksumAdjustment = 8;

// A font file of `tables`; head's checkSumAdjustment is expected to be zero and is set here.
std::vector<std::uint8_t> fontFileOf(std::vector<OutputTable> tables) {
  // By their 32-bit values: string_view compares bytes as unsigned.
  std::sort(tables.begin(), tables.end(), [](const OutputTable& a, const OutputTable& b) {
    return std::string_view(a.tag.data(), 4) < std::string_view(b.tag.data(), 4);
  });
  const auto tableCount = static_cast<std::uint16_t>(tables.size());
  std::uint16_t entrySelector = 0;
  while ((2u << entrySelector) <= tableCount) ++entrySelector;
  const auto searchRange = static_cast<std::uint16_t>(16u << entrySelector);

  std::vector<std::uint8_t> file;
  appendU32(file, 0x00010000);
  appendU16(file, tableCount);
  appendU16(file, searchRange);
  appendU16(file, entrySelector);
  appendU16(file, static_cast<std::uint16_t>(tableCount * 16 - searchRange));
  std::size_t tableOffset = file.size() + 16 * tables.size();
  std::optional<std::size_t> headOffset;
  for (const OutputTable& table : tables) {
    file.insert(file.end(), table.tag.begin(), table.tag.end());
    appendU32(file, checksumOf(table.bytes.data(), table.bytes.size()));
    appendU32(file, static_cast<std::uint32_t>(tableOffset));
    appendU32(file, static_cast<std::uint32_t>(table.bytes.size()));
    if (std::string_view(table.tag.data(), 4) == "head") headOffset = tableOffset;
    tableOffset += (table.bytes.size() + 3) & ~std::size_t{3};
  }
  for (const OutputTable& table : tables) {
    file.insert(file.end(), table.bytes.begin(), table.bytes.end());
    file.resize((file.size() + 3) & ~std::size_t{3}, 0);
  }
  if (headOffset) putU32(file, *headOffset + headChecksumAdjustment, 0xB1B0AFBA - checksumOf(file.data(), file.size()));
  return file;
}

}  // namespace

struct TrueTypeFace::CharacterIndex {
  std::once_flag built;
  std::vector<char32_t> characterOfGlyph;
};

std::optional<TrueTypeFace> TrueTypeFace::read(const TableSource& tables) {
  TrueTypeFace face;
  face.head_ = tables("head");
  face.hhea_ = tables("hhea");
  face.maxp_ = tables("maxp");
  face.hmtx_ = tables("hmtx");
  face.glyf_ = tables("glyf");
  const QByteArray loca = tables("loca");
  if (!fits(face.head_, 0, 54) || !fits(face.hhea_, 0, 36) || !fits(face.maxp_, 0, 6) || face.hmtx_.isEmpty() ||
      loca.isEmpty() || face.glyf_.isEmpty())
    return std::nullopt;

  FaceMetrics& metrics = face.metrics_;
  metrics.unitsPerEm = u16At(face.head_, 18);
  const std::int16_t indexToLocFormat = s16At(face.head_, 50);
  face.glyphCount_ = u16At(face.maxp_, 4);
  face.horizontalMetricCount_ = u16At(face.hhea_, 34);
  // Every glyph needs an advance, and glyph 0 must exist to stand for missing characters.
  if (metrics.unitsPerEm == 0 || (indexToLocFormat != 0 && indexToLocFormat != 1) || face.glyphCount_ == 0 ||
      face.horizontalMetricCount_ == 0 || face.horizontalMetricCount_ > face.glyphCount_)
    return std::nullopt;
  const std::uint64_t glyphCount = static_cast<std::uint64_t>(face.glyphCount_);
  const std::uint64_t metricCount = static_cast<std::uint64_t>(face.horizontalMetricCount_);
  if (!fits(face.hmtx_, 0, 4 * metricCount + 2 * (glyphCount - metricCount))) return std::nullopt;

  const std::uint64_t entrySize = indexToLocFormat == 0 ? 2 : 4;
  if (!fits(loca, 0, entrySize * (glyphCount + 1))) return std::nullopt;
  face.glyphOffsets_.reserve(glyphCount + 1);
  for (std::uint64_t glyph = 0; glyph <= glyphCount; ++glyph) {
    const std::uint32_t offset =
        entrySize == 2 ? std::uint32_t{u16At(loca, 2 * glyph)} * 2 : u32At(loca, 4 * glyph);
    if (!face.glyphOffsets_.empty() && offset < face.glyphOffsets_.back()) return std::nullopt;
    face.glyphOffsets_.push_back(offset);
  }
  if (!fits(face.glyf_, 0, face.glyphOffsets_.back())) return std::nullopt;

  metrics.xMin = s16At(face.head_, 36);
  metrics.yMin = s16At(face.head_, 38);
  metrics.xMax = s16At(face.head_, 40);
  metrics.yMax = s16At(face.head_, 42);
  metrics.ascent = s16At(face.hhea_, 4);
  metrics.descent = s16At(face.hhea_, 6);
  metrics.capHeight = metrics.ascent;
  const QByteArray os2 = tables("OS/2");
  if (fits(os2, 0, 90) && u16At(os2, 0) >= 2) metrics.capHeight = s16At(os2, 88);
  const QByteArray post = tables("post");
  if (fits(post, 0, 16)) {
    metrics.italicAngle = static_cast<std::int32_t>(u32At(post, 4)) / 65536.0;
    metrics.fixedPitch = u32At(post, 12) != 0;
  }

  face.cvt_ = tables("cvt ");
  face.fpgm_ = tables("fpgm");
  face.prep_ = tables("prep");
  face.cmap_ = tables("cmap");
  face.name_ = tables("name");
  face.characters_ = std::make_shared<CharacterIndex>();
  return face;
}

const FaceMetrics& TrueTypeFace::metrics() const { return metrics_; }

int TrueTypeFace::glyphCount() const { return glyphCount_; }

int TrueTypeFace::advanceWidth(std::uint16_t glyph) const {
  if (glyph >= glyphCount_) return 0;
  const int metric = std::min(int{glyph}, horizontalMetricCount_ - 1);
  return u16At(hmtx_, 4 * static_cast<std::uint64_t>(metric));
}

std::optional<char32_t> TrueTypeFace::characterOf(std::uint16_t glyph) const {
  std::call_once(characters_->built,
                 [this] { characters_->characterOfGlyph = charactersOfGlyphs(cmap_, glyphCount_); });
  if (glyph >= characters_->characterOfGlyph.size() || characters_->characterOfGlyph[glyph] == noCharacter)
    return std::nullopt;
  return characters_->characterOfGlyph[glyph];
}

std::string TrueTypeFace::postScriptName() const {
  if (!fits(name_, 0, 6)) return {};
  const std::uint64_t recordCount = u16At(name_, 2);
  const std::uint64_t strings = u16At(name_, 4);
  // Windows English first, then any Windows language, then Macintosh Roman.
  int bestRank = 0;
  std::uint64_t bestRecord = 0;
  for (std::uint64_t index = 0; index < recordCount && fits(name_, 6 + 12 * index, 12); ++index) {
    const std::uint64_t record = 6 + 12 * index;
    const std::uint16_t platform = u16At(name_, record);
    const std::uint16_t encoding = u16At(name_, record + 2);
    const std::uint16_t language = u16At(name_, record + 4);
    if (u16At(name_, record + 6) != 6) continue;
    int rank = 0;
    if (platform == 3 && (encoding == 0 || encoding == 1)) rank = language == 0x409 ? 3 : 2;
    if (platform == 1 && encoding == 0) rank = 1;
    if (rank > bestRank && fits(name_, strings + u16At(name_, record + 10), u16At(name_, record + 8))) {
      bestRank = rank;
      bestRecord = record;
    }
  }
  if (bestRank == 0) return {};
  const std::uint64_t start = strings + u16At(name_, bestRecord + 10);
  const std::uint64_t length = u16At(name_, bestRecord + 8);
  const bool utf16 = u16At(name_, bestRecord) == 3;
  std::string name;
  for (std::uint64_t offset = start; offset + (utf16 ? 2 : 1) <= start + length; offset += utf16 ? 2 : 1) {
    const std::uint32_t character = utf16 ? u16At(name_, offset) : static_cast<std::uint8_t>(name_[offset]);
    if (isPostScriptNameCharacter(character)) name.push_back(static_cast<char>(character));
  }
  return name;
}

std::vector<std::uint16_t> TrueTypeFace::componentsOf(std::uint16_t glyph) const {
  constexpr std::uint16_t argumentsAreWords = 0x0001, haveScale = 0x0008, moreComponents = 0x0020,
                          haveXAndYScale = 0x0040, haveTwoByTwo = 0x0080;
  std::vector<std::uint16_t> components;
  const std::uint64_t end = glyphOffsets_[glyph + 1];
  std::uint64_t position = glyphOffsets_[glyph];
  if (end - position < 10 || s16At(glyf_, position) >= 0) return components;
  position += 10;
  while (position + 4 <= end) {
    const std::uint16_t flags = u16At(glyf_, position);
    components.push_back(u16At(glyf_, position + 2));
    position += 4 + ((flags & argumentsAreWords) != 0 ? 4 : 2);
    if ((flags & haveScale) != 0) {
      position += 2;
    } else if ((flags & haveXAndYScale) != 0) {
      position += 4;
    } else if ((flags & haveTwoByTwo) != 0) {
      position += 8;
    }
    if ((flags & moreComponents) == 0) break;
  }
  return components;
}

std::vector<bool> TrueTypeFace::keptGlyphs(std::span<const std::uint16_t> glyphs) const {
  std::vector<bool> kept(static_cast<std::size_t>(glyphCount_), false);
  std::vector<std::uint16_t> pending;
  // Marking a glyph when it is first met stops component cycles and repeats.
  auto keep = [&](std::uint16_t glyph) {
    if (glyph >= glyphCount_ || kept[glyph]) return;
    kept[glyph] = true;
    pending.push_back(glyph);
  };
  keep(0);
  for (std::uint16_t glyph : glyphs) keep(glyph);
  while (!pending.empty()) {
    const std::uint16_t glyph = pending.back();
    pending.pop_back();
    for (std::uint16_t component : componentsOf(glyph)) keep(component);
  }
  return kept;
}

std::vector<std::uint8_t> TrueTypeFace::subset(std::span<const std::uint16_t> glyphs) const {
  const std::vector<bool> kept = keptGlyphs(glyphs);
  std::vector<std::uint8_t> glyf, loca;
  const auto* glyphData = reinterpret_cast<const std::uint8_t*>(glyf_.constData());
  for (std::size_t glyph = 0; glyph < kept.size(); ++glyph) {
    appendU32(loca, static_cast<std::uint32_t>(glyf.size()));
    if (kept[glyph]) glyf.insert(glyf.end(), glyphData + glyphOffsets_[glyph], glyphData + glyphOffsets_[glyph + 1]);
  }
  appendU32(loca, static_cast<std::uint32_t>(glyf.size()));

  std::vector<std::uint8_t> head = bytesOf(head_);
  putU32(head, headChecksumAdjustment, 0);
  putU16(head, 50, 1);

  std::vector<OutputTable> tables;
  tables.push_back({{'h', 'e', 'a', 'd'}, std::move(head)});
  tables.push_back({{'h', 'h', 'e', 'a'}, bytesOf(hhea_)});
  tables.push_back({{'m', 'a', 'x', 'p'}, bytesOf(maxp_)});
  tables.push_back({{'h', 'm', 't', 'x'}, bytesOf(hmtx_)});
  tables.push_back({{'l', 'o', 'c', 'a'}, std::move(loca)});
  tables.push_back({{'g', 'l', 'y', 'f'}, std::move(glyf)});
  if (!cvt_.isEmpty()) tables.push_back({{'c', 'v', 't', ' '}, bytesOf(cvt_)});
  if (!fpgm_.isEmpty()) tables.push_back({{'f', 'p', 'g', 'm'}, bytesOf(fpgm_)});
  if (!prep_.isEmpty()) tables.push_back({{'p', 'r', 'e', 'p'}, bytesOf(prep_)});
  return fontFileOf(std::move(tables));
}

}  // namespace plexa_qt_shared::truetype
