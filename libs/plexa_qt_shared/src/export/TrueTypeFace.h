#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <QByteArray>

namespace plexa_qt_shared::truetype {

// What a PDF font descriptor says of a face, in font units (y up).
struct FaceMetrics {
  int unitsPerEm = 1000;
  int xMin = 0, yMin = 0, xMax = 0, yMax = 0;  // head's bounding box
  int ascent = 0;     // hhea ascender
  int descent = 0;    // hhea descender (negative below the baseline)
  int capHeight = 0;  // OS/2 sCapHeight when the table has it (version >= 2), else the ascent
  double italicAngle = 0;  // post's italicAngle (16.16 fixed), degrees
  bool fixedPitch = false; // post's isFixedPitch
};

// A TrueType face with glyf outlines, read from its tables.
class TrueTypeFace {
 public:
  // A table's bytes by its four-letter tag ("glyf", "cvt ", ...); empty when the face has none.
  // QRawFont::fontTable serves it.
  using TableSource = std::function<QByteArray(const char* tag)>;

  // Absent when a table it needs (head, hhea, maxp, hmtx, loca, glyf) is missing or malformed
  // (offsets past a table's end, loca not rising, counts that do not fit).
  static std::optional<TrueTypeFace> read(const TableSource& tables);

  const FaceMetrics& metrics() const;
  int glyphCount() const;  // maxp numGlyphs
  // In font units; glyphs past hhea's numberOfHMetrics take the last advance; 0 past glyphCount.
  int advanceWidth(std::uint16_t glyph) const;
  // The character the cmap maps to this glyph (the lowest code point when several do); absent
  // when none does. Read from the best Unicode subtable: (3,10) or (0,4|6) format 12 first, then
  // (3,1) or (0,x) format 4. Built once, on first use.
  std::optional<char32_t> characterOf(std::uint16_t glyph) const;
  // The name table's PostScript name (nameID 6, platform 3 UTF-16BE or platform 1 Roman), or empty.
  // Only the characters a PostScript name may hold are kept (printable ASCII but the delimiters
  // "[](){}<>/%"), so that it can stand in a PDF name as it is.
  std::string postScriptName() const;

  // A font file holding the outlines of `glyphs`, of glyph 0 and of every glyph their composite
  // glyphs use (recursively), every other glyph left empty, glyph numbers unchanged. Tables:
  // head (checkSumAdjustment recomputed, indexToLocFormat 1), hhea, maxp, hmtx, loca (long),
  // glyf, and cvt , fpgm, prep when the face has them (hinting programs keep working); the rest
  // dropped. Tables 4-byte aligned and padded, each checksum right, directory sorted by tag with
  // searchRange/entrySelector/rangeShift right. Glyph numbers past glyphCount are ignored.
  std::vector<std::uint8_t> subset(std::span<const std::uint16_t> glyphs) const;

 private:
  struct CharacterIndex;

  TrueTypeFace() = default;

  // The glyphs a composite glyph is made of, in order; none for a simple or empty glyph, and
  // those read before the data ends for a truncated one.
  std::vector<std::uint16_t> componentsOf(std::uint16_t glyph) const;
  // By glyph number: whether `subset` keeps the glyph's outline.
  std::vector<bool> keptGlyphs(std::span<const std::uint16_t> glyphs) const;

  QByteArray head_, hhea_, maxp_, hmtx_, glyf_, cvt_, fpgm_, prep_, cmap_, name_;
  FaceMetrics metrics_;
  int glyphCount_ = 0;
  int horizontalMetricCount_ = 0;
  // Where each glyph's data starts in glyf, and where the last ends (glyphCount + 1 entries).
  std::vector<std::uint32_t> glyphOffsets_;
  // Shared by copies: they read the same cmap.
  std::shared_ptr<CharacterIndex> characters_;
};

}  // namespace plexa_qt_shared::truetype
