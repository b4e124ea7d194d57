#pragma once

#include <optional>

#include <QTextCharFormat>
#include <QTextFormat>

#include "vellox/scene/Text.h"

namespace vellox_qt {

// Properties of a char format that Qt's own text formats cannot express; the text engine and
// the text renderer read them.
namespace text_format_property {
// Qt::Alignment as an int.
inline constexpr int alignment = QTextFormat::UserProperty + 1;
// qreal; present only for an exact line height.
inline constexpr int lineHeight = QTextFormat::UserProperty + 2;
// qreal; the baseline's distance below the line's top, with lineHeight.
inline constexpr int baselineOffset = QTextFormat::UserProperty + 3;
// bool; Qt has no thick underline, the text renderer draws it.
inline constexpr int thickUnderline = QTextFormat::UserProperty + 4;
// QStringList of OpenType feature tags ("ss03"), for HarfBuzz; present when the font asks.
inline constexpr int stylisticFeatures = QTextFormat::UserProperty + 5;
}  // namespace text_format_property

Qt::Alignment toQt(vellox::TextAlignment alignment);

// The char format of a text style, built anew on every call: the resolved font (letter spacing
// only when the font sets it), foreground colour, background colour only when set, underline
// (single or thick) with its colour only when set, and alignment and line height as our own
// properties.
QTextCharFormat createAttributes(const vellox::TextStyle& style);

// The exact line height and baseline offset a format carries, or absent for automatic.
struct ExactLineHeight {
  qreal lineHeight;
  qreal baselineOffset;
};
std::optional<ExactLineHeight> exactLineHeight(const QTextCharFormat& format);

}  // namespace vellox_qt
