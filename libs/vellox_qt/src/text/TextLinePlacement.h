#pragma once

#include <algorithm>
#include <optional>
#include <vector>

#include <QFontMetricsF>
#include <QString>
#include <QTextOption>

#include "vellox/scene/Text.h"
#include "vellox_qt/text/FontRegistry.h"
#include "vellox_qt/text/QtTextContainer.h"

// How lines go down a container, shared by the layout engine and the measurer's fitting so that
// both break and place lines alike.
namespace vellox_qt::text_line_placement {

// Wider lines are laid out without wrapping: Qt's fixed-point line widths overflow far below
// the largest float that an unconstrained measurement asks for.
inline constexpr qreal widestWrappedLine = 1.0e6;
// A line whose bottom passes the container's by less than this still fits (float sizes).
inline constexpr qreal containerFitTolerance = 1.0e-3;

inline bool isLayoutLineBreak(char16_t c) {
  return c == 0x0A || c == 0x0B || c == 0x0C || c == 0x0D || c == 0x85 || c == 0x2028 || c == 0x2029;
}

struct LayoutParagraph {
  qsizetype start;
  qsizetype length;
  // The break that ends it: 0 for the last paragraph, 2 for CR LF, else 1.
  qsizetype breakLength;
};

inline std::vector<LayoutParagraph> splitIntoLayoutParagraphs(const QString& text) {
  std::vector<LayoutParagraph> paragraphs;
  qsizetype start = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    char16_t c = text[i].unicode();
    if (!isLayoutLineBreak(c)) continue;
    qsizetype breakLength = (c == 0x0D && i + 1 < text.size() && text[i + 1].unicode() == 0x0A) ? 2 : 1;
    paragraphs.push_back({start, i - start, breakLength});
    i += breakLength - 1;
    start = i + 1;
  }
  paragraphs.push_back({start, text.size() - start, 0});
  return paragraphs;
}

// Every line's height in canvas units: the style's exact height, or the font's line spacing.
inline qreal lineHeight(const vellox::TextStyle& style, const QFontMetricsF& metrics) {
  if (const auto* exact = style.lineHeight.getIf<vellox::TextLineHeight::Exact>()) return exact->lineHeight;
  return std::max(metrics.lineSpacing(), metrics.height()) / referenceUnitsPerPoint;
}

inline bool wrapsLines(const QtTextContainer& container) { return container.size().width() <= widestWrappedLine; }

// The options every paragraph of a text is laid out with in `container`.
inline QTextOption paragraphTextOption(const QtTextContainer& container) {
  QTextOption option;
  if (!wrapsLines(container))
    option.setWrapMode(QTextOption::NoWrap);
  else
    option.setWrapMode(container.truncationMode() == vellox::TextContainerTruncationMode::atCharacterBoundary
                           ? QTextOption::WrapAnywhere
                           : QTextOption::WrapAtWordBoundaryOrAnywhere);
  option.setUseDesignMetrics(true);
  return option;
}

// Places lines of one height from the container's top down: each line gets the first band with
// room at or below the previous line, or, past the container's height, the container's width.
class LinePlacer {
 public:
  LinePlacer(const QtTextContainer& container, qreal lineHeight)
      : container_(container), lineHeight_(lineHeight), height_(container.size().height()),
        wraps_(wrapsLines(container)) {}

  // The width the next line is broken at (Qt's width is this times the reference units).
  qreal nextLineWidth() const {
    if (!wraps_) return widestWrappedLine;
    qreal top = y_;
    std::optional<QtTextContainer::Span> span = container_.lineSpan(top, lineHeight_);
    while (!span && top + lineHeight_ <= height_ + containerFitTolerance) {
      top += lineHeight_;
      span = container_.lineSpan(top, lineHeight_);
    }
    return span ? span->width : std::max<qreal>(container_.size().width(), 0);
  }

  struct Placed {
    QtTextContainer::Span span;
    qreal top;
    bool fitsContainer;
  };
  Placed place() {
    std::optional<QtTextContainer::Span> span = container_.lineSpan(y_, lineHeight_);
    while (!span && y_ + lineHeight_ <= height_ + containerFitTolerance) {
      y_ += lineHeight_;
      span = container_.lineSpan(y_, lineHeight_);
    }
    if (!span) span = QtTextContainer::Span{0, std::max<qreal>(container_.size().width(), 0)};
    Placed placed{*span, y_, y_ + lineHeight_ <= height_ + containerFitTolerance};
    y_ += lineHeight_;
    return placed;
  }

 private:
  const QtTextContainer& container_;
  qreal lineHeight_;
  qreal height_;
  bool wraps_;
  qreal y_ = 0;
};

}  // namespace vellox_qt::text_line_placement
