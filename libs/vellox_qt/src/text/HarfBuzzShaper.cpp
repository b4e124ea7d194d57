#include "HarfBuzzShaper.h"

#include <cmath>

#include <QByteArray>

namespace vellox_qt {

namespace {

hb_blob_t* harfBuzzTableFromRawFont(hb_face_t*, hb_tag_t tag, void* userData) {
  const auto* rawFont = static_cast<const QRawFont*>(userData);
  char name[5] = {static_cast<char>(tag >> 24), static_cast<char>(tag >> 16), static_cast<char>(tag >> 8),
                  static_cast<char>(tag), 0};
  auto* table = new QByteArray(rawFont->fontTable(name));
  if (table->isEmpty()) {
    delete table;
    return nullptr;
  }
  return hb_blob_create(table->constData(), static_cast<unsigned>(table->size()), HB_MEMORY_MODE_READONLY, table,
                        [](void* data) { delete static_cast<QByteArray*>(data); });
}

}  // namespace

HarfBuzzShaper::HarfBuzzShaper(const QFont& font, const QStringList& featureTags)
    : rawFont_(QRawFont::fromFont(font)) {
  face_ = hb_face_create_for_tables(harfBuzzTableFromRawFont, &rawFont_, nullptr);
  hb_face_set_upem(face_, static_cast<unsigned>(rawFont_.unitsPerEm()));
  font_ = hb_font_create(face_);
  // 26.6 fixed point of the reference pixel size.
  int scale = static_cast<int>(std::lround(rawFont_.pixelSize() * 64));
  hb_font_set_scale(font_, scale, scale);
  for (const QString& tag : featureTags) {
    QByteArray latin = tag.toLatin1();
    features_.push_back(hb_feature_t{hb_tag_from_string(latin.constData(), static_cast<int>(latin.size())), 1,
                                     HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END});
  }
}

HarfBuzzShaper::~HarfBuzzShaper() {
  hb_font_destroy(font_);
  hb_face_destroy(face_);
}

HarfBuzzShaper::ShapedText HarfBuzzShaper::shape(const QString& text) const {
  hb_buffer_t* buffer = hb_buffer_create();
  hb_buffer_add_utf16(buffer, reinterpret_cast<const uint16_t*>(text.utf16()), static_cast<int>(text.size()), 0,
                      static_cast<int>(text.size()));
  hb_buffer_guess_segment_properties(buffer);
  hb_shape(font_, buffer, features_.data(), static_cast<unsigned>(features_.size()));
  unsigned count = 0;
  const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
  const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
  QList<quint32> glyphs;
  QList<QPointF> points;
  glyphs.reserve(count);
  points.reserve(count);
  qreal x = 0;
  for (unsigned i = 0; i < count; ++i) {
    glyphs.append(infos[i].codepoint);
    points.append(QPointF(x + positions[i].x_offset / 64.0, -positions[i].y_offset / 64.0));
    x += positions[i].x_advance / 64.0;
  }
  hb_buffer_destroy(buffer);
  ShapedText shaped;
  shaped.glyphRun.setRawFont(rawFont_);
  shaped.glyphRun.setGlyphIndexes(glyphs);
  shaped.glyphRun.setPositions(points);
  shaped.advance = x;
  return shaped;
}

}  // namespace vellox_qt
