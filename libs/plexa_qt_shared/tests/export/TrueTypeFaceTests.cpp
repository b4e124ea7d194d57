#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <QByteArray>
#include <QFile>
#include <QPainterPath>
#include <QRawFont>
#include <QString>

#include "../../src/export/TrueTypeFace.h"
#include "ExportTestSupport.h"
#include "plexa_qt_shared/resources/ResourceFolder.h"

namespace truetype_face_test {
namespace {

using plexa_qt_shared::truetype::FaceMetrics;
using plexa_qt_shared::truetype::TrueTypeFace;
using Tables = std::map<std::string, QByteArray>;

// Big-endian fields, read and written independently of the code under test.
std::uint32_t fieldAt(const QByteArray& bytes, qsizetype offset, int size) {
  std::uint32_t value = 0;
  for (int index = 0; index < size; ++index) value = value << 8 | static_cast<std::uint8_t>(bytes.at(offset + index));
  return value;
}

void setField(QByteArray& bytes, qsizetype offset, int size, std::uint32_t value) {
  for (int index = size - 1; index >= 0; --index, value >>= 8) bytes[offset + index] = static_cast<char>(value & 0xFF);
}

void append16(QByteArray& bytes, std::uint32_t value) {
  bytes.append(static_cast<char>(value >> 8 & 0xFF)).append(static_cast<char>(value & 0xFF));
}

void append32(QByteArray& bytes, std::uint32_t value) {
  append16(bytes, value >> 16);
  append16(bytes, value & 0xFFFF);
}

QByteArray bundledFontFile(const char* name) {
  auto folder = plexa_qt_shared::resourceFolder();
  if (!folder) {
    ADD_FAILURE() << "no resource folder";
    return {};
  }
  QFile file(QString::fromStdString((*folder / "Fonts" / name).string()));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
  return file.readAll();
}

QByteArray bytesOf(const std::vector<std::uint8_t>& bytes) {
  return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

struct DirectoryEntry {
  std::string tag;
  std::uint32_t checksum, offset, length;
};

std::vector<DirectoryEntry> directoryOf(const QByteArray& file) {
  std::vector<DirectoryEntry> entries;
  if (file.size() < 12) return entries;
  const std::uint32_t count = fieldAt(file, 4, 2);
  for (std::uint32_t index = 0; index < count && 12 + 16 * (index + 1) <= file.size(); ++index) {
    const qsizetype record = 12 + 16 * index;
    entries.push_back({file.mid(record, 4).toStdString(), fieldAt(file, record + 4, 4), fieldAt(file, record + 8, 4),
                       fieldAt(file, record + 12, 4)});
  }
  return entries;
}

Tables tablesOf(const QByteArray& file) {
  Tables tables;
  for (const DirectoryEntry& entry : directoryOf(file)) {
    EXPECT_LE(std::uint64_t{entry.offset} + entry.length, static_cast<std::uint64_t>(file.size())) << entry.tag;
    tables[entry.tag] = file.mid(entry.offset, entry.length);
  }
  return tables;
}

TrueTypeFace::TableSource sourceOf(const Tables& tables) {
  return [tables](const char* tag) {
    auto table = tables.find(tag);
    return table == tables.end() ? QByteArray() : table->second;
  };
}

std::optional<TrueTypeFace> faceOf(const Tables& tables) { return TrueTypeFace::read(sourceOf(tables)); }

// A glyph's bytes in glyf, as loca delimits them.
QByteArray glyphBytes(const Tables& tables, int glyph) {
  const QByteArray& loca = tables.at("loca");
  const bool longOffsets = fieldAt(tables.at("head"), 50, 2) == 1;
  auto offset = [&](int index) { return longOffsets ? fieldAt(loca, 4 * index, 4) : 2 * fieldAt(loca, 2 * index, 2); };
  return tables.at("glyf").mid(offset(glyph), offset(glyph + 1) - offset(glyph));
}

// The glyphs a composite glyph names directly; none for a simple one.
std::vector<std::uint16_t> componentGlyphs(const QByteArray& glyph) {
  std::vector<std::uint16_t> components;
  if (glyph.size() < 10 || static_cast<std::int16_t>(fieldAt(glyph, 0, 2)) >= 0) return components;
  qsizetype position = 10;
  for (std::uint32_t flags = 0x20; (flags & 0x20) != 0 && position + 4 <= glyph.size();) {
    flags = fieldAt(glyph, position, 2);
    components.push_back(static_cast<std::uint16_t>(fieldAt(glyph, position + 2, 2)));
    const int scale = (flags & 0x08) != 0 ? 2 : (flags & 0x40) != 0 ? 4 : (flags & 0x80) != 0 ? 8 : 0;
    position += 4 + ((flags & 0x01) != 0 ? 4 : 2) + scale;
  }
  return components;
}

std::vector<std::uint16_t> glyphsOfText(const QRawFont& font, const QString& text) {
  std::vector<std::uint16_t> glyphs;
  for (quint32 glyph : font.glyphIndexesForString(text)) glyphs.push_back(static_cast<std::uint16_t>(glyph));
  return glyphs;
}

// ---- Hand-made faces, for what the bundled ones do not show.

// One triangle; the padding keeps short offsets (halved) exact.
QByteArray triangleGlyph(int size) {
  QByteArray glyph;
  // One contour, its box, its last point, no instructions.
  for (int value : {1, 0, 0, size, size, 2, 0}) append16(glyph, static_cast<std::uint32_t>(value));
  glyph.append(3, char(0x01));  // on-curve points, 16-bit coordinates
  for (int delta : {0, size, -size / 2}) append16(glyph, static_cast<std::uint16_t>(delta));  // x
  for (int delta : {0, 0, size}) append16(glyph, static_cast<std::uint16_t>(delta));           // y
  while (glyph.size() % 4 != 0) glyph.append(char(0));
  return glyph;
}

constexpr std::uint16_t wordArguments = 0x0001, argumentsAreOffsets = 0x0002, uniformScale = 0x0008,
                        moreComponents = 0x0020, xAndYScale = 0x0040, twoByTwo = 0x0080;
// Fills arguments and scales: a walk that steps wrongly over them reads this glyph as a component.
constexpr std::uint16_t decoyGlyph = 3;

struct Component {
  std::uint16_t glyph;
  std::uint16_t flags = 0;
};

QByteArray compositeGlyph(const std::vector<Component>& components) {
  QByteArray glyph;
  for (int value : {0xFFFF, 0, 0, 100, 100}) append16(glyph, static_cast<std::uint32_t>(value));
  for (std::size_t index = 0; index < components.size(); ++index) {
    const std::uint16_t flags = components[index].flags | (index + 1 < components.size() ? moreComponents : 0);
    append16(glyph, flags);
    append16(glyph, components[index].glyph);
    int words = (flags & wordArguments) != 0 ? 2 : 1;
    words += (flags & uniformScale) != 0 ? 1 : (flags & xAndYScale) != 0 ? 2 : (flags & twoByTwo) != 0 ? 4 : 0;
    for (int word = 0; word < words; ++word) append16(glyph, decoyGlyph);
  }
  return glyph;
}

struct HandMadeFace {
  std::vector<QByteArray> glyphs;
  std::vector<int> advances;  // numberOfHMetrics of them; glyphs past them take the last
  bool shortOffsets = false;
  QByteArray cmap, name, os2, post;
  Tables more;  // any other tables

  Tables tables() const {
    Tables tables;
    QByteArray& head = tables["head"];
    for (std::uint32_t value : {0x00010000u, 0x00010000u, 0u, 0x5F0F3CF5u}) append32(head, value);
    append16(head, 0x000B);  // flags
    append16(head, 1000);    // unitsPerEm
    head.append(16, char(0));  // created, modified
    for (int value : {-10, -20, 900, 800}) append16(head, static_cast<std::uint16_t>(value));
    for (int value : {0, 8, 2, shortOffsets ? 0 : 1, 0}) append16(head, static_cast<std::uint32_t>(value));

    QByteArray& hhea = tables["hhea"];
    append32(hhea, 0x00010000);
    for (int value : {800, -200, 90}) append16(hhea, static_cast<std::uint16_t>(value));
    hhea.append(24, char(0));
    append16(hhea, static_cast<std::uint32_t>(advances.size()));

    QByteArray& maxp = tables["maxp"];
    append32(maxp, 0x00010000);
    // numGlyphs, then generous limits (points, contours, composite points and contours, zones, ...).
    for (int value : {static_cast<int>(glyphs.size()), 64, 8, 64, 8, 2, 0, 0, 0, 0, 0, 0, 8, 8})
      append16(maxp, static_cast<std::uint32_t>(value));

    QByteArray& hmtx = tables["hmtx"];
    for (int advance : advances) append32(hmtx, static_cast<std::uint32_t>(advance) << 16);
    for (std::size_t glyph = advances.size(); glyph < glyphs.size(); ++glyph) append16(hmtx, 0);

    QByteArray &loca = tables["loca"], &glyf = tables["glyf"];
    auto appendOffset = [&] {
      const auto offset = static_cast<std::uint32_t>(glyf.size());
      shortOffsets ? append16(loca, offset / 2) : append32(loca, offset);
    };
    for (const QByteArray& glyph : glyphs) {
      appendOffset();
      glyf.append(glyph);
    }
    appendOffset();

    if (!cmap.isEmpty()) tables["cmap"] = cmap;
    if (!name.isEmpty()) tables["name"] = name;
    if (!os2.isEmpty()) tables["OS/2"] = os2;
    if (!post.isEmpty()) tables["post"] = post;
    tables.insert(more.begin(), more.end());
    return tables;
  }
};

// Glyph 0 and four triangles, advances 500, 600, 700 and the last repeated.
HandMadeFace fiveGlyphFace() {
  HandMadeFace face;
  for (int size : {100, 200, 300, 400, 500}) face.glyphs.push_back(triangleGlyph(size));
  face.advances = {500, 600, 700};
  return face;
}

// ---- cmap and name tables.

struct Segment {
  std::uint16_t start, end;
  std::uint16_t delta = 0;
  std::vector<std::uint16_t> glyphs;  // through idRangeOffset when not empty
};

QByteArray segmentMappingSubtable(std::vector<Segment> segments) {
  segments.push_back({0xFFFF, 0xFFFF, 1, {}});
  const auto count = static_cast<std::uint32_t>(segments.size());
  QByteArray subtable;
  for (std::uint32_t value : {4u, 0u, 0u, 2 * count, 0u, 0u, 0u}) append16(subtable, value);  // length set below
  for (const Segment& segment : segments) append16(subtable, segment.end);
  append16(subtable, 0);
  for (const Segment& segment : segments) append16(subtable, segment.start);
  for (const Segment& segment : segments) append16(subtable, segment.delta);
  // Glyph arrays follow the idRangeOffsets, each offset counted from its own place.
  std::uint32_t arrayBytes = 0;
  for (std::uint32_t index = 0; index < count; ++index) {
    const Segment& segment = segments[index];
    append16(subtable, segment.glyphs.empty() ? 0 : 2 * (count - index) + arrayBytes);
    arrayBytes += static_cast<std::uint32_t>(2 * segment.glyphs.size());
  }
  for (const Segment& segment : segments)
    for (std::uint16_t glyph : segment.glyphs) append16(subtable, glyph);
  setField(subtable, 2, 2, static_cast<std::uint32_t>(subtable.size()));
  return subtable;
}

struct Group {
  std::uint32_t start, end, glyph;
};

QByteArray segmentedCoverageSubtable(const std::vector<Group>& groups) {
  QByteArray subtable;
  append16(subtable, 12);
  append16(subtable, 0);
  append32(subtable, static_cast<std::uint32_t>(16 + 12 * groups.size()));
  append32(subtable, 0);
  append32(subtable, static_cast<std::uint32_t>(groups.size()));
  for (const Group& group : groups)
    for (std::uint32_t value : {group.start, group.end, group.glyph}) append32(subtable, value);
  return subtable;
}

struct Encoding {
  std::uint16_t platform, encoding;
  QByteArray subtable;
};

QByteArray cmapTable(const std::vector<Encoding>& encodings) {
  QByteArray cmap;
  append16(cmap, 0);
  append16(cmap, static_cast<std::uint32_t>(encodings.size()));
  std::uint32_t offset = static_cast<std::uint32_t>(4 + 8 * encodings.size());
  for (const Encoding& encoding : encodings) {
    append16(cmap, encoding.platform);
    append16(cmap, encoding.encoding);
    append32(cmap, offset);
    offset += static_cast<std::uint32_t>(encoding.subtable.size());
  }
  for (const Encoding& encoding : encodings) cmap.append(encoding.subtable);
  return cmap;
}

struct NameRecord {
  std::uint16_t platform, encoding, language, nameId;
  std::string text;  // UTF-16BE for platform 3 (ASCII text widened), bytes as they are otherwise
};

QByteArray nameTable(const std::vector<NameRecord>& records) {
  QByteArray strings;
  QByteArray name;
  append16(name, 0);
  append16(name, static_cast<std::uint32_t>(records.size()));
  append16(name, static_cast<std::uint32_t>(6 + 12 * records.size()));
  for (const NameRecord& record : records) {
    QByteArray text;
    for (char character : record.text) {
      if (record.platform == 3) text.append(char(0));
      text.append(character);
    }
    for (std::uint16_t value : {record.platform, record.encoding, record.language, record.nameId})
      append16(name, value);
    append16(name, static_cast<std::uint32_t>(text.size()));
    append16(name, static_cast<std::uint32_t>(strings.size()));
    strings.append(text);
  }
  return name + strings;
}

// ---- Reading.

struct BundledFace {
  const char* file;
  FaceMetrics metrics;
  int glyphCount;
  std::string postScriptName;
};

// Values read from the files' tables by hand.
const BundledFace bundledFaces[] = {
    {"FiraSans-Regular.ttf", {1000, -756, -353, 1360, 1104, 935, -265, 689, 0.0, false}, 2677, "FiraSans-Regular"},
    {"FiraSans-Bold.ttf", {1000, -783, -354, 1360, 1191, 935, -265, 693, 0.0, false}, 2677, "FiraSans-Bold"},
    {"FiraSans-Italic.ttf", {1000, -775, -353, 1417, 1097, 935, -265, 689, -8.0, false}, 2676, "FiraSans-Italic"},
    {"FiraCode-Regular.ttf", {1950, -3555, -1000, 2384, 2400, 1800, -600, 1377, 0.0, true}, 2030, "FiraCode-Regular"},
};

void expectMetrics(const FaceMetrics& actual, const FaceMetrics& expected) {
  EXPECT_EQ(actual.unitsPerEm, expected.unitsPerEm);
  EXPECT_EQ(actual.xMin, expected.xMin);
  EXPECT_EQ(actual.yMin, expected.yMin);
  EXPECT_EQ(actual.xMax, expected.xMax);
  EXPECT_EQ(actual.yMax, expected.yMax);
  EXPECT_EQ(actual.ascent, expected.ascent);
  EXPECT_EQ(actual.descent, expected.descent);
  EXPECT_EQ(actual.capHeight, expected.capHeight);
  EXPECT_DOUBLE_EQ(actual.italicAngle, expected.italicAngle);
  EXPECT_EQ(actual.fixedPitch, expected.fixedPitch);
}

TEST(TrueTypeFaceReading, BundledFacesGiveTheirMetricsCountsAndNames) {
  for (const BundledFace& bundled : bundledFaces) {
    SCOPED_TRACE(bundled.file);
    auto face = faceOf(tablesOf(bundledFontFile(bundled.file)));
    ASSERT_TRUE(face.has_value());
    expectMetrics(face->metrics(), bundled.metrics);
    EXPECT_EQ(face->glyphCount(), bundled.glyphCount);
    EXPECT_EQ(face->postScriptName(), bundled.postScriptName);
  }
}

TEST(TrueTypeFaceReading, TablesFromQtServeAsWell) {
  plexa_qt_shared_test::ensureExportTestApplication();
  const QByteArray file = bundledFontFile("FiraSans-Italic.ttf");
  QRawFont font(file, 16);
  ASSERT_TRUE(font.isValid());
  auto face = TrueTypeFace::read([&](const char* tag) { return font.fontTable(tag); });
  ASSERT_TRUE(face.has_value());
  expectMetrics(face->metrics(), bundledFaces[2].metrics);
  const std::vector<std::uint16_t> glyphs{36, 37};
  EXPECT_EQ(face->subset(glyphs), faceOf(tablesOf(file))->subset(glyphs));
}

TEST(TrueTypeFaceReading, MetricsWithoutOrWithOldOptionalTables) {
  HandMadeFace handMade = fiveGlyphFace();
  auto face = faceOf(handMade.tables());
  ASSERT_TRUE(face.has_value());
  // No OS/2: the cap height is the ascent; no post: upright and proportional.
  expectMetrics(face->metrics(), {1000, -10, -20, 900, 800, 800, -200, 800, 0.0, false});

  QByteArray os2(96, char(0));
  setField(os2, 88, 2, 650);
  setField(os2, 0, 2, 1);  // sCapHeight came with version 2
  handMade.os2 = os2;
  EXPECT_EQ(faceOf(handMade.tables())->metrics().capHeight, 800);
  setField(handMade.os2, 0, 2, 2);
  EXPECT_EQ(faceOf(handMade.tables())->metrics().capHeight, 650);
  handMade.os2 = os2.left(88);  // too short for the field whatever its version says
  setField(handMade.os2, 0, 2, 4);
  EXPECT_EQ(faceOf(handMade.tables())->metrics().capHeight, 800);

  QByteArray post(32, char(0));
  setField(post, 0, 4, 0x00030000);
  setField(post, 4, 4, 0xFFF38000);  // -12.5 in 16.16
  setField(post, 12, 4, 1);
  handMade.post = post;
  EXPECT_DOUBLE_EQ(faceOf(handMade.tables())->metrics().italicAngle, -12.5);
  EXPECT_TRUE(faceOf(handMade.tables())->metrics().fixedPitch);
}

TEST(TrueTypeFaceReading, AdvanceWidthsAgreeWithQt) {
  plexa_qt_shared_test::ensureExportTestApplication();
  // FiraCode has fewer horizontal metrics than glyphs.
  for (const char* file : {"FiraSans-Regular.ttf", "FiraCode-Regular.ttf"}) {
    SCOPED_TRACE(file);
    const QByteArray bytes = bundledFontFile(file);
    auto face = faceOf(tablesOf(bytes));
    ASSERT_TRUE(face.has_value());
    QRawFont font(bytes, face->metrics().unitsPerEm, QFont::PreferNoHinting);
    ASSERT_TRUE(font.isValid());
    QList<quint32> glyphs;
    for (int glyph = 0; glyph < face->glyphCount(); ++glyph) glyphs.append(static_cast<quint32>(glyph));
    const QList<QPointF> advances = font.advancesForGlyphIndexes(glyphs, QRawFont::UseDesignMetrics);
    ASSERT_EQ(advances.size(), glyphs.size());
    int mismatches = 0;
    for (int glyph = 0; glyph < face->glyphCount(); ++glyph)
      if (face->advanceWidth(static_cast<std::uint16_t>(glyph)) != advances[glyph].x() && ++mismatches <= 5)
        ADD_FAILURE() << "glyph " << glyph << ": " << face->advanceWidth(static_cast<std::uint16_t>(glyph)) << " vs "
                      << advances[glyph].x();
    EXPECT_EQ(mismatches, 0);
    EXPECT_EQ(face->advanceWidth(static_cast<std::uint16_t>(face->glyphCount())), 0);
    EXPECT_EQ(face->advanceWidth(0xFFFF), 0);
  }
}

TEST(TrueTypeFaceReading, GlyphsPastTheHorizontalMetricsTakeTheLastAdvance) {
  auto face = faceOf(fiveGlyphFace().tables());
  ASSERT_TRUE(face.has_value());
  const int expected[] = {500, 600, 700, 700, 700, 0, 0};
  for (std::uint16_t glyph = 0; glyph < 7; ++glyph) EXPECT_EQ(face->advanceWidth(glyph), expected[glyph]) << glyph;
}

// What breaks a face, applied to one with long and one with short offsets.
struct Damage {
  const char* what;
  std::function<void(Tables&)> apply;
};

std::uint32_t locaEntrySize(const Tables& tables) { return fieldAt(tables.at("head"), 50, 2) == 1 ? 4 : 2; }

const std::vector<Damage>& damages() {
  static const std::vector<Damage> list = {
      {"no head", [](Tables& t) { t.erase("head"); }},
      {"no hhea", [](Tables& t) { t.erase("hhea"); }},
      {"no maxp", [](Tables& t) { t.erase("maxp"); }},
      {"no hmtx", [](Tables& t) { t.erase("hmtx"); }},
      {"no loca", [](Tables& t) { t.erase("loca"); }},
      {"no glyf", [](Tables& t) { t.erase("glyf"); }},
      {"head cut before indexToLocFormat", [](Tables& t) { t["head"].truncate(50); }},
      {"hhea cut before numberOfHMetrics", [](Tables& t) { t["hhea"].truncate(34); }},
      {"maxp cut before numGlyphs", [](Tables& t) { t["maxp"].truncate(5); }},
      {"unknown indexToLocFormat", [](Tables& t) { setField(t["head"], 50, 2, 2); }},
      {"no units per em", [](Tables& t) { setField(t["head"], 18, 2, 0); }},
      {"no glyphs", [](Tables& t) { setField(t["maxp"], 4, 2, 0); }},
      {"no horizontal metrics", [](Tables& t) { setField(t["hhea"], 34, 2, 0); }},
      {"more horizontal metrics than glyphs",
       [](Tables& t) { setField(t["hhea"], 34, 2, fieldAt(t["maxp"], 4, 2) + 1); }},
      {"hmtx shorter than its counts", [](Tables& t) { t["hmtx"].chop(2); }},
      {"more glyphs than loca has",
       [](Tables& t) {
         setField(t["maxp"], 4, 2, fieldAt(t["maxp"], 4, 2) + 1);
         t["hmtx"].append(2, char(0));  // so that only loca falls short
       }},
      {"loca cut by one entry", [](Tables& t) { t["loca"].chop(locaEntrySize(t)); }},
      {"loca ending past glyf", [](Tables& t) { t["glyf"].chop(4); }},
      {"loca falling",
       [](Tables& t) {
         const std::uint32_t size = locaEntrySize(t);
         QByteArray& loca = t["loca"];
         setField(loca, size, static_cast<int>(size), fieldAt(loca, 2 * size, static_cast<int>(size)) + 2);
       }},
  };
  return list;
}

TEST(TrueTypeFaceReading, MissingOrMalformedTablesGiveNoFace) {
  HandMadeFace shortOffsets = fiveGlyphFace();
  shortOffsets.shortOffsets = true;
  const std::pair<const char*, Tables> bases[] = {
      {"FiraSans-Regular", tablesOf(bundledFontFile("FiraSans-Regular.ttf"))},
      {"hand-made, short offsets", shortOffsets.tables()}};
  for (const auto& [baseName, base] : bases) {
    SCOPED_TRACE(baseName);
    ASSERT_TRUE(faceOf(base).has_value());
    for (const Damage& damage : damages()) {
      Tables damaged = base;
      damage.apply(damaged);
      EXPECT_FALSE(faceOf(damaged).has_value()) << damage.what;
    }
  }
}

// ---- Characters.

TEST(TrueTypeFaceCharacters, AgreeWithQtForEveryCodePoint) {
  plexa_qt_shared_test::ensureExportTestApplication();
  // FiraSans maps characters with format 4 alone; FiraCode has format 12 too, past the BMP.
  for (const char* file : {"FiraSans-Regular.ttf", "FiraCode-Regular.ttf"}) {
    SCOPED_TRACE(file);
    const QByteArray bytes = bundledFontFile(file);
    auto face = faceOf(tablesOf(bytes));
    ASSERT_TRUE(face.has_value());
    QRawFont font(bytes, 16);
    ASSERT_TRUE(font.isValid());
    // Qt draws a tab with the space glyph, which the cmap leaves to it.
    std::vector<char32_t> codePoints;
    for (char32_t character = 1; character <= 0x10FFFF; ++character)
      if (character != U'\t' && (character < 0xD800 || character > 0xDFFF)) codePoints.push_back(character);
    const QList<quint32> glyphs =
        font.glyphIndexesForString(QString::fromUcs4(codePoints.data(), static_cast<qsizetype>(codePoints.size())));
    ASSERT_EQ(glyphs.size(), static_cast<qsizetype>(codePoints.size()));
    std::map<std::uint16_t, char32_t> lowest;
    for (std::size_t index = 0; index < codePoints.size(); ++index)
      if (glyphs[index] != 0) lowest.try_emplace(static_cast<std::uint16_t>(glyphs[index]), codePoints[index]);
    ASSERT_GT(lowest.size(), 500u);
    int mismatches = 0;
    for (int glyph = 0; glyph < face->glyphCount(); ++glyph) {
      auto expected = lowest.find(static_cast<std::uint16_t>(glyph));
      const std::optional<char32_t> actual = face->characterOf(static_cast<std::uint16_t>(glyph));
      const std::optional<char32_t> wanted = expected == lowest.end() ? std::nullopt : std::optional(expected->second);
      if (actual != wanted && ++mismatches <= 5)
        ADD_FAILURE() << "glyph " << glyph << ": " << std::hex << std::uint32_t{actual.value_or(0)} << " vs "
                      << std::uint32_t{wanted.value_or(0)};
    }
    EXPECT_EQ(mismatches, 0);
    EXPECT_EQ(face->characterOf(static_cast<std::uint16_t>(face->glyphCount())), std::nullopt);
  }
}

// Glyph 1 is 'A' through format 4 only, glyph 2 is 'A' through format 12 only.
struct SubtableChoice {
  const char* what;
  std::vector<Encoding> encodings;
  std::optional<char32_t> glyph1, glyph2;
};

TEST(TrueTypeFaceCharacters, ComeFromTheBestUnicodeSubtable) {
  const QByteArray basic = segmentMappingSubtable({{'A', 'A', static_cast<std::uint16_t>(1 - 'A'), {}}});
  const QByteArray full = segmentedCoverageSubtable({{'A', 'A', 2}});
  const std::vector<SubtableChoice> choices = {
      {"Windows full over Windows BMP", {{3, 1, basic}, {3, 10, full}}, std::nullopt, U'A'},
      {"Unicode full (4) over Windows BMP", {{3, 1, basic}, {0, 4, full}}, std::nullopt, U'A'},
      {"Unicode full (6) over Unicode BMP", {{0, 3, basic}, {0, 6, full}}, std::nullopt, U'A'},
      {"Windows BMP alone", {{3, 1, basic}}, U'A', std::nullopt},
      {"Unicode BMP alone", {{0, 3, basic}}, U'A', std::nullopt},
      {"Unicode 1.0 alone", {{0, 0, basic}}, U'A', std::nullopt},
      {"format 12 under a BMP encoding is passed over", {{3, 1, full}, {0, 3, full}}, std::nullopt, std::nullopt},
      {"format 4 under a full encoding is passed over", {{3, 10, basic}}, std::nullopt, std::nullopt},
      {"symbol and Macintosh encodings are not Unicode", {{3, 0, basic}, {1, 0, basic}}, std::nullopt, std::nullopt},
      {"no encodings", {}, std::nullopt, std::nullopt},
  };
  for (const SubtableChoice& choice : choices) {
    HandMadeFace handMade = fiveGlyphFace();
    handMade.cmap = cmapTable(choice.encodings);
    auto face = faceOf(handMade.tables());
    ASSERT_TRUE(face.has_value()) << choice.what;
    EXPECT_EQ(face->characterOf(1), choice.glyph1) << choice.what;
    EXPECT_EQ(face->characterOf(2), choice.glyph2) << choice.what;
  }
  auto withoutCmap = faceOf(fiveGlyphFace().tables());
  EXPECT_EQ(withoutCmap->characterOf(1), std::nullopt);
}

// Seven glyphs mapped by format 4 (deltas wrapping past 65535 and glyph arrays) or by format 12
// (past the BMP, a group running past the last code point); several characters map to one glyph,
// some to glyphs past the face's.
HandMadeFace mappedFace(bool full) {
  HandMadeFace handMade = fiveGlyphFace();
  handMade.glyphs.push_back(triangleGlyph(600));
  handMade.glyphs.push_back(triangleGlyph(700));
  if (full) {
    handMade.cmap = cmapTable({{3, 10, segmentedCoverageSubtable({{0x20, 0x21, 1},
                                                                  {0x41, 0x42, 2},
                                                                  {0x50, 0x51, 7},
                                                                  {0x1F600, 0x1F601, 4},
                                                                  {0x10FFFF, 0xFFFFFFFF, 6}})}});
  } else {
    // Deltas are taken modulo 65536: 1 - 0x20 and 0xF000 + 0x1005 both wrap.
    handMade.cmap = cmapTable({{3, 1, segmentMappingSubtable({{0x20, 0x21, static_cast<std::uint16_t>(1 - 0x20), {}},
                                                              {0x41, 0x44, 0, {2, 0, 4, 9}},
                                                              {0xE000, 0xE001, 0, {3, 3}},
                                                              {0xF000, 0xF000, 0x1005, {}},
                                                              {0xF100, 0xF100, 1, {5}}})}});
  }
  return handMade;
}

TEST(TrueTypeFaceCharacters, LowestCodePointWinsAndUnmappedGlyphsHaveNone) {
  struct Case {
    bool full;
    std::optional<char32_t> expected[8];
  };
  const Case cases[] = {
      {false, {std::nullopt, U' ', U'!', U'\uE000', U'C', U'\uF000', U'\uF100', std::nullopt}},
      {true, {std::nullopt, U' ', U'!', U'B', U'\U0001F600', U'\U0001F601', U'\U0010FFFF', std::nullopt}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.full ? "format 12" : "format 4");
    auto face = faceOf(mappedFace(test.full).tables());
    ASSERT_TRUE(face.has_value());
    for (std::uint16_t glyph = 0; glyph < 8; ++glyph)
      EXPECT_EQ(face->characterOf(glyph), test.expected[glyph]) << glyph;
  }
}

TEST(TrueTypeFaceCharacters, CutCmapsAreReadOnlyToTheirEnd) {
  for (bool full : {false, true}) {
    const Tables whole = mappedFace(full).tables();
    auto wholeFace = faceOf(whole);
    for (qsizetype length = 0; length < whole.at("cmap").size(); ++length) {
      Tables cut = whole;
      cut["cmap"].truncate(length);
      // Out of line, so that ASan sees any read past the end.
      cut["cmap"].detach();
      auto face = faceOf(cut);
      ASSERT_TRUE(face.has_value());
      for (int glyph = 0; glyph < 8; ++glyph) {
        const auto character = face->characterOf(static_cast<std::uint16_t>(glyph));
        // What a cut table still maps, it maps as the whole one does.
        if (character) {
          EXPECT_TRUE(*character >= wholeFace->characterOf(static_cast<std::uint16_t>(glyph)).value_or(0x110000))
              << full << " " << length << " " << glyph;
        }
      }
    }
  }
}

// ---- Names.

TEST(TrueTypeFaceNames, PostScriptNameFromTheBestRecord) {
  struct Case {
    const char* what;
    std::vector<NameRecord> records;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"Windows English", {{3, 1, 0x409, 6, "Face-Bold"}}, "Face-Bold"},
      {"Macintosh Roman", {{1, 0, 0, 6, "Face-Mac"}}, "Face-Mac"},
      {"Windows over Macintosh", {{1, 0, 0, 6, "Face-Mac"}, {3, 1, 0x407, 6, "Face-Win"}}, "Face-Win"},
      {"Windows English over other languages",
       {{3, 1, 0x407, 6, "Face-German"}, {3, 1, 0x409, 6, "Face-English"}, {3, 1, 0x40C, 6, "Face-French"}},
       "Face-English"},
      {"Windows symbol encoding", {{3, 0, 0x409, 6, "Face-Symbol"}}, "Face-Symbol"},
      {"other names and platforms passed over",
       {{3, 1, 0x409, 4, "Face Bold"},
        {0, 3, 0, 6, "Face-Unicode"},
        {3, 10, 0x409, 6, "Face-Full"},
        {1, 1, 0, 6, "Face-Japanese"}},
       ""},
      {"characters a PostScript name cannot hold dropped",
       {{3, 1, 0x409, 6, "My Face(1)/[x]{y}<z>%\x7F\t"}},
       "MyFace1xyz"},
      {"no records", {}, ""},
  };
  for (const Case& test : cases) {
    HandMadeFace handMade = fiveGlyphFace();
    handMade.name = nameTable(test.records);
    auto face = faceOf(handMade.tables());
    ASSERT_TRUE(face.has_value());
    EXPECT_EQ(face->postScriptName(), test.expected) << test.what;
  }
  EXPECT_EQ(faceOf(fiveGlyphFace().tables())->postScriptName(), "");
}

TEST(TrueTypeFaceNames, CutNameTablesGiveTheNameWholeOrNone) {
  HandMadeFace handMade = fiveGlyphFace();
  handMade.name = nameTable({{1, 0, 0, 6, "Face-Mac"}, {3, 1, 0x409, 6, "Face-Windows"}});
  const Tables whole = handMade.tables();
  std::set<std::string> seen;
  for (qsizetype length = 0; length <= whole.at("name").size(); ++length) {
    Tables cut = whole;
    cut["name"].truncate(length);
    cut["name"].detach();
    const std::string name = faceOf(cut)->postScriptName();
    EXPECT_TRUE(name.empty() || name == "Face-Mac" || name == "Face-Windows") << length << ": " << name;
    seen.insert(name);
  }
  EXPECT_EQ(seen, (std::set<std::string>{"", "Face-Mac", "Face-Windows"}));
}

// ---- Subsets.

// The directory and every table of a font file are as a font reader checks them.
void expectWellFormedFontFile(const QByteArray& file, const std::vector<std::string>& expectedTags) {
  ASSERT_GE(file.size(), 12);
  ASSERT_EQ(file.size() % 4, 0);
  EXPECT_EQ(fieldAt(file, 0, 4), 0x00010000u);
  const std::vector<DirectoryEntry> entries = directoryOf(file);
  std::vector<std::string> tags;
  for (const DirectoryEntry& entry : entries) tags.push_back(entry.tag);
  EXPECT_EQ(tags, expectedTags);  // sorted, since the expected tags are
  const auto count = static_cast<std::uint32_t>(entries.size());
  std::uint32_t power = 1, log = 0;
  while (power * 2 <= count) power *= 2, ++log;
  EXPECT_EQ(fieldAt(file, 6, 2), 16 * power);
  EXPECT_EQ(fieldAt(file, 8, 2), log);
  EXPECT_EQ(fieldAt(file, 10, 2), 16 * count - 16 * power);

  std::uint32_t fileSum = 0;
  for (qsizetype offset = 0; offset < file.size(); offset += 4) fileSum += fieldAt(file, offset, 4);
  EXPECT_EQ(fileSum, 0xB1B0AFBAu);
  std::uint32_t end = 12 + 16 * count;
  for (const DirectoryEntry& entry : entries) {
    SCOPED_TRACE(entry.tag);
    EXPECT_EQ(entry.offset % 4, 0u);
    EXPECT_GE(entry.offset, end);  // no overlap
    const std::uint32_t padded = (entry.length + 3) & ~3u;
    ASSERT_LE(std::uint64_t{entry.offset} + padded, static_cast<std::uint64_t>(file.size()));
    QByteArray table = file.mid(entry.offset, padded);
    EXPECT_EQ(table.mid(entry.length), QByteArray(padded - entry.length, char(0)));
    if (entry.tag == "head") setField(table, 8, 4, 0);  // its checksum is taken without the adjustment
    std::uint32_t sum = 0;
    for (qsizetype offset = 0; offset < table.size(); offset += 4) sum += fieldAt(table, offset, 4);
    EXPECT_EQ(sum, entry.checksum);
    end = entry.offset + padded;
  }
}

const std::vector<std::string> hintedSubsetTags = {"cvt ", "fpgm", "glyf", "head", "hhea",
                                                   "hmtx", "loca", "maxp", "prep"};

TEST(TrueTypeFaceSubset, FileHasTheKeptTablesWithRightDirectoryAndChecksums) {
  for (const char* file : {"FiraSans-Regular.ttf", "FiraCode-Regular.ttf"}) {
    SCOPED_TRACE(file);
    const Tables original = tablesOf(bundledFontFile(file));
    auto face = faceOf(original);
    ASSERT_TRUE(face.has_value());
    const QByteArray subset = bytesOf(face->subset(std::vector<std::uint16_t>{5, 40, 41, 300}));
    expectWellFormedFontFile(subset, hintedSubsetTags);
    const Tables tables = tablesOf(subset);
    for (const char* same : {"hhea", "maxp", "hmtx", "cvt ", "fpgm", "prep"})
      EXPECT_EQ(tables.at(same), original.at(same)) << same;
    QByteArray head = tables.at("head");
    EXPECT_EQ(fieldAt(head, 50, 2), 1u);
    setField(head, 8, 4, fieldAt(original.at("head"), 8, 4));
    setField(head, 50, 2, fieldAt(original.at("head"), 50, 2));
    EXPECT_EQ(head, original.at("head"));  // nothing else changed
    EXPECT_EQ(tables.at("loca").size(), 4 * (face->glyphCount() + 1));
  }

  // Table counts on and off a power of two, and tables whose lengths need padding.
  struct Case {
    Tables hinting;
    std::vector<std::string> tags;
  };
  const Case cases[] = {
      {{}, {"glyf", "head", "hhea", "hmtx", "loca", "maxp"}},
      {{{"cvt ", QByteArrayLiteral("\x00\x01\x00\x02\x00\x03")},
        {"fpgm", QByteArrayLiteral("\xB0\x01\x2C")},
        {"kern", QByteArrayLiteral("dropped")}},
       {"cvt ", "fpgm", "glyf", "head", "hhea", "hmtx", "loca", "maxp"}},
      {{{"cvt ", QByteArrayLiteral("\x00\x01")},
        {"fpgm", QByteArrayLiteral("\xB0\x01\x2C")},
        {"prep", QByteArrayLiteral("\xB0\x01\x2C\x01\x2C")}},
       hintedSubsetTags},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.tags.size());
    HandMadeFace handMade = fiveGlyphFace();
    handMade.more = test.hinting;
    const QByteArray subset = bytesOf(faceOf(handMade.tables())->subset(std::vector<std::uint16_t>{2}));
    expectWellFormedFontFile(subset, test.tags);
    const Tables tables = tablesOf(subset);
    for (const auto& [tag, table] : test.hinting) {
      if (tag == "kern") continue;
      EXPECT_EQ(tables.at(tag), table) << tag;
    }
  }
}

// Qt draws every glyph of the subset as it draws the face's: the kept ones with their outlines,
// hinted or not, the others as nothing.
TEST(TrueTypeFaceSubset, DrawsKeptGlyphsAsTheFaceDoesAndOthersAsNothing) {
  plexa_qt_shared_test::ensureExportTestApplication();
  struct Case {
    const char* file;
    QString text;
  };
  const Case cases[] = {{"FiraSans-Regular.ttf", QStringLiteral("Grüße, café «ÅØ» №1")},
                        {"FiraCode-Regular.ttf", QStringLiteral("x != ŷ; ᾈ → ẫ")}};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.file);
    const QByteArray file = bundledFontFile(test.file);
    auto face = faceOf(tablesOf(file));
    ASSERT_TRUE(face.has_value());
    const int unitsPerEm = face->metrics().unitsPerEm;
    const std::vector<std::uint16_t> requested = glyphsOfText(QRawFont(file, unitsPerEm), test.text);
    const QByteArray subsetFile = bytesOf(face->subset(requested));
    const Tables subsetTables = tablesOf(subsetFile);
    // At 11 pixels the hinting programs move points: they must come along.
    for (auto [size, hinting] :
         {std::pair{qreal(unitsPerEm), QFont::PreferNoHinting}, std::pair{qreal(11), QFont::PreferFullHinting}}) {
      SCOPED_TRACE(size);
      const QRawFont original(file, size, hinting);
      const QRawFont subset(subsetFile, size, hinting);
      ASSERT_TRUE(subset.isValid());
      for (int glyph = 0; glyph < face->glyphCount(); ++glyph) {
        const QPainterPath path = subset.pathForGlyph(static_cast<quint32>(glyph));
        if (glyphBytes(subsetTables, glyph).isEmpty()) {
          EXPECT_TRUE(path.isEmpty()) << glyph;
        } else {
          EXPECT_TRUE(path == original.pathForGlyph(static_cast<quint32>(glyph))) << glyph;
        }
      }
      for (std::uint16_t glyph : requested)
        EXPECT_FALSE(subset.pathForGlyph(glyph).isEmpty() && !original.pathForGlyph(glyph).isEmpty()) << glyph;
      QList<quint32> all;
      for (int glyph = 0; glyph < face->glyphCount(); ++glyph) all.append(static_cast<quint32>(glyph));
      EXPECT_EQ(subset.advancesForGlyphIndexes(all, QRawFont::UseDesignMetrics),
                original.advancesForGlyphIndexes(all, QRawFont::UseDesignMetrics));
    }
  }
}

// The glyphs `glyph` is made of, directly or through other composites.
std::set<std::uint16_t> allComponents(const Tables& tables, std::uint16_t glyph) {
  std::set<std::uint16_t> found;
  std::vector<std::uint16_t> pending{glyph};
  while (!pending.empty()) {
    const std::uint16_t next = pending.back();
    pending.pop_back();
    for (std::uint16_t component : componentGlyphs(glyphBytes(tables, next)))
      if (found.insert(component).second) pending.push_back(component);
  }
  return found;
}

TEST(TrueTypeFaceSubset, KeepsGlyph0TheRequestedAndTheirComponentsAndNothingElse) {
  plexa_qt_shared_test::ensureExportTestApplication();
  struct Case {
    const char* file;
    QString text;
  };
  // é is built of e and an accent in FiraSans; ᾈ in FiraCode of composites three deep.
  const Case cases[] = {{"FiraSans-Regular.ttf", QStringLiteral("é")}, {"FiraCode-Regular.ttf", QStringLiteral("ᾈ")}};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.file);
    const QByteArray file = bundledFontFile(test.file);
    const Tables original = tablesOf(file);
    auto face = faceOf(original);
    ASSERT_TRUE(face.has_value());
    const std::vector<std::uint16_t> requested = glyphsOfText(QRawFont(file, 16), test.text);
    ASSERT_EQ(requested.size(), 1u);
    const std::uint16_t composite = requested.front();
    ASSERT_LT(static_cast<std::int16_t>(fieldAt(glyphBytes(original, composite), 0, 2)), 0) << "not composite";
    std::set<std::uint16_t> expected = allComponents(original, composite);
    ASSERT_GE(expected.size(), 2u);
    bool nested = false;
    for (std::uint16_t component : expected)
      nested = nested || !componentGlyphs(glyphBytes(original, component)).empty();
    EXPECT_EQ(nested, std::string(test.file) == "FiraCode-Regular.ttf");
    expected.insert({0, composite});

    const Tables subset = tablesOf(bytesOf(face->subset(requested)));
    for (int glyph = 0; glyph < face->glyphCount(); ++glyph) {
      const bool kept = expected.count(static_cast<std::uint16_t>(glyph)) != 0;
      EXPECT_EQ(glyphBytes(subset, glyph), kept ? glyphBytes(original, glyph) : QByteArray()) << glyph;
    }
  }
}

TEST(TrueTypeFaceSubset, WalksEveryComponentLayoutAndSurvivesBadComposites) {
  struct Case {
    const char* what;
    std::vector<QByteArray> extraGlyphs;  // glyphs 5, 6, ... after the five triangles
    std::vector<std::uint16_t> requested;
    std::set<int> kept;
  };
  const std::vector<Case> cases = {
      {"byte arguments", {compositeGlyph({{1}, {2}})}, {5}, {0, 1, 2, 5}},
      {"word arguments", {compositeGlyph({{1, wordArguments}, {2}})}, {5}, {0, 1, 2, 5}},
      {"uniform scale", {compositeGlyph({{1, uniformScale}, {2}})}, {5}, {0, 1, 2, 5}},
      {"x and y scales", {compositeGlyph({{1, xAndYScale}, {2}})}, {5}, {0, 1, 2, 5}},
      {"two by two", {compositeGlyph({{1, twoByTwo | wordArguments}, {2}})}, {5}, {0, 1, 2, 5}},
      {"three components", {compositeGlyph({{1, xAndYScale}, {4, uniformScale}, {2, twoByTwo}})}, {5}, {0, 1, 2, 4, 5}},
      {"nested", {compositeGlyph({{6}}), compositeGlyph({{1}, {7}}), compositeGlyph({{4}})}, {5}, {0, 1, 4, 5, 6, 7}},
      {"cycle", {compositeGlyph({{6}}), compositeGlyph({{5}, {1}})}, {6}, {0, 1, 5, 6}},
      {"itself", {compositeGlyph({{5}, {2}})}, {5}, {0, 2, 5}},
      {"components past the glyphs", {compositeGlyph({{60}, {1}, {0xFFFF}})}, {5}, {0, 1, 5}},
      {"cut in a component", {compositeGlyph({{1}, {2, xAndYScale}}).chopped(4)}, {5}, {0, 1, 2, 5}},
      {"cut in the header", {compositeGlyph({{1}}).left(8)}, {5}, {0, 5}},
      {"requested twice, past the glyphs, and none else", {}, {2, 2, 7, 0xFFFF}, {0, 2}},
      {"nothing requested", {}, {}, {0}},
  };
  for (const Case& test : cases) {
    HandMadeFace handMade = fiveGlyphFace();
    for (QByteArray glyph : test.extraGlyphs) {
      while (glyph.size() % 4 != 0) glyph.append(char(0));
      handMade.glyphs.push_back(glyph);
    }
    const Tables original = handMade.tables();
    auto face = faceOf(original);
    ASSERT_TRUE(face.has_value()) << test.what;
    const QByteArray file = bytesOf(face->subset(test.requested));
    const Tables subset = tablesOf(file);
    std::set<int> kept;
    for (int glyph = 0; glyph < face->glyphCount(); ++glyph) {
      const QByteArray bytes = glyphBytes(subset, glyph);
      if (!bytes.isEmpty()) kept.insert(glyph);
      EXPECT_TRUE(bytes.isEmpty() || bytes == glyphBytes(original, glyph)) << test.what << ": " << glyph;
    }
    EXPECT_EQ(kept, test.kept) << test.what;
    // Glyph numbers stay: as many glyphs, and their metrics, as the face has.
    auto reread = faceOf(subset);
    ASSERT_TRUE(reread.has_value()) << test.what;
    EXPECT_EQ(reread->glyphCount(), face->glyphCount()) << test.what;
  }
}

TEST(TrueTypeFaceSubset, ShortOffsetsBecomeLongAndTheSubsetReadsAsTheFace) {
  plexa_qt_shared_test::ensureExportTestApplication();
  HandMadeFace handMade = fiveGlyphFace();
  handMade.shortOffsets = true;
  handMade.glyphs.push_back(compositeGlyph({{3, wordArguments | argumentsAreOffsets}}));
  auto face = faceOf(handMade.tables());
  ASSERT_TRUE(face.has_value());
  const std::vector<std::uint16_t> requested{1, 5};
  const std::vector<std::uint8_t> subset = face->subset(requested);
  const Tables tables = tablesOf(bytesOf(subset));
  EXPECT_EQ(fieldAt(tables.at("head"), 50, 2), 1u);
  auto reread = faceOf(tables);
  ASSERT_TRUE(reread.has_value());
  expectMetrics(reread->metrics(), face->metrics());
  for (std::uint16_t glyph = 0; glyph <= face->glyphCount(); ++glyph)
    EXPECT_EQ(reread->advanceWidth(glyph), face->advanceWidth(glyph)) << glyph;
  EXPECT_EQ(reread->subset(requested), subset);

  // Qt reads the long offsets: glyph 3 is the triangle the composite glyph 5 places.
  const QRawFont font(bytesOf(subset), 1000, QFont::PreferNoHinting);
  ASSERT_TRUE(font.isValid());
  EXPECT_EQ(font.pathForGlyph(3).boundingRect().width(), 400);
  EXPECT_EQ(font.pathForGlyph(5).boundingRect().width(), 400);
  EXPECT_TRUE(font.pathForGlyph(2).isEmpty());
}

TEST(TrueTypeFaceSubset, IsMuchSmallerThanTheFace) {
  plexa_qt_shared_test::ensureExportTestApplication();
  const QByteArray file = bundledFontFile("FiraSans-Regular.ttf");
  auto face = faceOf(tablesOf(file));
  ASSERT_TRUE(face.has_value());
  const std::vector<std::uint16_t> glyphs = glyphsOfText(QRawFont(file, 16), QStringLiteral("Hello, wörld"));
  EXPECT_LT(face->subset(glyphs).size(), static_cast<std::size_t>(file.size() / 10));
}

}  // namespace
}  // namespace truetype_face_test
