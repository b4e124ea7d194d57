#pragma once

#include <vector>

#include <QFont>
#include <QGlyphRun>
#include <QRawFont>
#include <QString>
#include <QStringList>

#include <hb.h>

namespace vellox_qt {

// Shapes text with OpenType features that Qt cannot apply (stylistic sets), in one font. The
// font's tables come from Qt's own copy of the face, so the glyphs are the ones Qt draws.
class HarfBuzzShaper {
 public:
  HarfBuzzShaper(const QFont& font, const QStringList& featureTags);
  ~HarfBuzzShaper();
  HarfBuzzShaper(const HarfBuzzShaper&) = delete;
  HarfBuzzShaper& operator=(const HarfBuzzShaper&) = delete;

  struct ShapedText {
    // Positions in reference pixels, the first glyph's origin at x 0 on the baseline (y 0).
    QGlyphRun glyphRun;
    qreal advance = 0;
  };
  ShapedText shape(const QString& text) const;

 private:
  QRawFont rawFont_;
  hb_face_t* face_ = nullptr;
  hb_font_t* font_ = nullptr;
  std::vector<hb_feature_t> features_;
};

}  // namespace vellox_qt
