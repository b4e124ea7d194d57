#include "vellox_qt/text/TextAttributes.h"

#include <QBrush>

#include "vellox_qt/conversions/QtConversions.h"
#include "vellox_qt/text/FontRegistry.h"

namespace vellox_qt {

Qt::Alignment toQt(vellox::TextAlignment alignment) {
  switch (alignment) {
    case vellox::TextAlignment::left: return Qt::AlignLeft;
    case vellox::TextAlignment::center: return Qt::AlignHCenter;
    case vellox::TextAlignment::right: return Qt::AlignRight;
  }
  return Qt::AlignLeft;
}

QTextCharFormat createAttributes(const vellox::TextStyle& style) {
  QTextCharFormat format;
  auto resolved = FontRegistry::shared().resolve(style.font);
  format.setFont(resolved->font, QTextCharFormat::FontPropertiesSpecifiedOnly);
  format.setForeground(QBrush(toQt(style.color)));
  if (style.backgroundColor) format.setBackground(QBrush(toQt(*style.backgroundColor)));
  format.setFontUnderline(style.underlineStyle != vellox::UnderlineStyle::none);
  if (style.underlineStyle == vellox::UnderlineStyle::thick) format.setProperty(text_format_property::thickUnderline, true);
  if (style.underlineColor) format.setUnderlineColor(toQt(*style.underlineColor));
  format.setProperty(text_format_property::alignment, static_cast<int>(toQt(style.alignment)));
  if (const auto* exact = style.lineHeight.getIf<vellox::TextLineHeight::Exact>()) {
    format.setProperty(text_format_property::lineHeight, static_cast<qreal>(exact->lineHeight));
    format.setProperty(text_format_property::baselineOffset, static_cast<qreal>(exact->baselineOffset));
  }
  if (!resolved->stylisticFeatures.isEmpty())
    format.setProperty(text_format_property::stylisticFeatures, resolved->stylisticFeatures);
  return format;
}

std::optional<ExactLineHeight> exactLineHeight(const QTextCharFormat& format) {
  if (!format.hasProperty(text_format_property::lineHeight)) return std::nullopt;
  return ExactLineHeight{format.doubleProperty(text_format_property::lineHeight),
                         format.doubleProperty(text_format_property::baselineOffset)};
}

}  // namespace vellox_qt
