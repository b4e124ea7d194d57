#include "vellox_qt/text/TextLayoutEngine.h"

#include <algorithm>
#include <limits>
#include <optional>

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>
#include <QTextLayout>

#include "HarfBuzzShaper.h"
#include "TextLinePlacement.h"
#include "toolwerk/FatalError.h"
#include "vellox_qt/rendering/VectorPage.h"
#include "vellox_qt/text/FontRegistry.h"
#include "vellox_qt/text/TextAttributes.h"

namespace vellox_qt {

namespace {

constexpr qreal unitsToReference = referenceUnitsPerPoint;
constexpr char16_t ellipsisCharacter = 0x2026;

using text_line_placement::isLayoutLineBreak;
using text_line_placement::LayoutParagraph;

qreal alignmentFactor(vellox::TextAlignment alignment) {
  switch (alignment) {
    case vellox::TextAlignment::left: return 0;
    case vellox::TextAlignment::center: return 0.5;
    case vellox::TextAlignment::right: return 1;
  }
  return 0;
}

}  // namespace

struct TextLayoutEngine::Layout {
  struct GlyphDrawItem {
    QGlyphRun glyphRun;
    // In reference pixels from the container's origin.
    QPointF position;
    QColor color;
  };

  struct RectDrawItem {
    QRectF rect;
    QColor color;
  };

  struct LineSource {
    // The paragraph's layout and the line's index in it; absent for an empty paragraph.
    QTextLayout* paragraphLayout = nullptr;
    int qtLineIndex = -1;
    qsizetype paragraphStart = 0;
    // The ellipsis line that replaces the text of a truncated line.
    std::unique_ptr<QTextLayout> truncatedLayout;
    // HarfBuzz's glyphs when the font asks for stylistic alternates.
    std::optional<QGlyphRun> shapedGlyphs;
  };

  std::shared_ptr<const ResolvedFont> font;
  std::vector<std::unique_ptr<QTextLayout>> paragraphLayouts;
  std::vector<TextLayoutLine> lines;
  std::vector<LineSource> sources;
  QRectF usedRect;
  bool allLinesFit = true;
  qreal underlinePosition = 0;
  qreal underlineThickness = 0;

  bool drawItemsReady = false;
  QRectF drawnBounds;
  std::vector<RectDrawItem> backgrounds;
  std::vector<GlyphDrawItem> glyphs;
  std::vector<RectDrawItem> underlines;
};

TextLayoutEngine::TextLayoutEngine(QtTextStorage& storage, QtTextContainer& container)
    : storage_(storage), container_(container) {
  storageObserver_ = storage_.addObserver([this](const TextStorageEdit&) { invalidateLayout(); });
}

TextLayoutEngine::~TextLayoutEngine() { storage_.removeObserver(storageObserver_); }

void TextLayoutEngine::invalidateLayout() { layout_.reset(); }

void TextLayoutEngine::setForcesLeftAlignment(bool forces) {
  if (forces == forcesLeftAlignment_) return;
  forcesLeftAlignment_ = forces;
  invalidateLayout();
}

const std::vector<TextLayoutLine>& TextLayoutEngine::lines() {
  ensureLayout();
  return layout_->lines;
}

QRectF TextLayoutEngine::usedRect() {
  ensureLayout();
  return layout_->usedRect;
}

bool TextLayoutEngine::allLinesFit() {
  ensureLayout();
  return layout_->allLinesFit;
}

void TextLayoutEngine::ensureLayout() {
  if (layout_) return;
  ++layoutCount_;
  auto layout = std::make_unique<Layout>();
  const vellox::TextStyle& style = storage_.textStyle();
  layout->font = FontRegistry::shared().resolve(style.font);
  const QFont& font = layout->font->font;
  QFontMetricsF metrics(font);
  layout->underlinePosition = metrics.underlinePos() / unitsToReference;
  layout->underlineThickness = std::max<qreal>(metrics.lineWidth(), 1) / unitsToReference;

  const qreal lineHeight = text_line_placement::lineHeight(style, metrics);
  qreal baselineOffset = metrics.ascent() / unitsToReference;
  if (const auto* exact = style.lineHeight.getIf<vellox::TextLineHeight::Exact>()) baselineOffset = exact->baselineOffset;
  qreal factor = forcesLeftAlignment_ ? 0 : alignmentFactor(style.alignment);
  std::unique_ptr<HarfBuzzShaper> shaper;
  if (!layout->font->stylisticFeatures.isEmpty())
    shaper = std::make_unique<HarfBuzzShaper>(font, layout->font->stylisticFeatures);

  const QTextOption option = text_line_placement::paragraphTextOption(container_);
  const QString text = storage_.string();
  text_line_placement::LinePlacer placer(container_, lineHeight);
  auto placeLine = [&](qreal naturalWidth, TextRange characters, Layout::LineSource source) {
    const text_line_placement::LinePlacer::Placed placed = placer.place();
    TextLayoutLine line;
    line.fragmentRect = QRectF(placed.span.x, placed.top, placed.span.width, lineHeight);
    line.usedRect = QRectF(placed.span.x + (placed.span.width - naturalWidth) * factor, placed.top, naturalWidth, lineHeight);
    line.baseline = placed.top + baselineOffset;
    line.characterRange = characters;
    line.fitsContainer = placed.fitsContainer;
    layout->lines.push_back(line);
    layout->sources.push_back(std::move(source));
  };

  for (const LayoutParagraph& paragraph : text_line_placement::splitIntoLayoutParagraphs(text)) {
    if (paragraph.length == 0) {
      Layout::LineSource source;
      source.paragraphStart = paragraph.start;
      placeLine(0, {paragraph.start, paragraph.breakLength}, std::move(source));
      continue;
    }
    auto paragraphLayout =
        std::make_unique<QTextLayout>(text.mid(paragraph.start, paragraph.length), font, &FontRegistry::referenceDevice());
    paragraphLayout->setTextOption(option);
    paragraphLayout->setCacheEnabled(true);
    paragraphLayout->beginLayout();
    std::vector<std::pair<int, TextRange>> paragraphLines;
    for (QTextLine qtLine = paragraphLayout->createLine(); qtLine.isValid(); qtLine = paragraphLayout->createLine()) {
      qtLine.setLineWidth(std::max<qreal>(placer.nextLineWidth(), 0) * unitsToReference);
      qtLine.setPosition(QPointF(0, 0));
      paragraphLines.emplace_back(qtLine.lineNumber(), TextRange{paragraph.start + qtLine.textStart(), qtLine.textLength()});
      // Qt's natural width leaves trailing white space out (it hangs past the used width) and is
      // the least width that keeps the line's breaks, so a measured width lays out alike again.
      int lineStart = qtLine.textStart();
      int visibleEnd = lineStart + qtLine.textLength();
      while (visibleEnd > lineStart && text[paragraph.start + visibleEnd - 1].isSpace()) --visibleEnd;
      qreal naturalWidth = qtLine.naturalTextWidth() / unitsToReference;
      Layout::LineSource source;
      source.paragraphLayout = paragraphLayout.get();
      source.qtLineIndex = qtLine.lineNumber();
      source.paragraphStart = paragraph.start;
      if (shaper) {
        auto shaped = shaper->shape(text.mid(paragraph.start + lineStart, visibleEnd - lineStart));
        naturalWidth = shaped.advance / unitsToReference;
        source.shapedGlyphs = shaped.glyphRun;
      }
      placeLine(naturalWidth, paragraphLines.back().second, std::move(source));
    }
    paragraphLayout->endLayout();
    // The paragraph's break belongs to its last line.
    if (!paragraphLines.empty()) layout->lines.back().characterRange.length += paragraph.breakLength;
    layout->paragraphLayouts.push_back(std::move(paragraphLayout));
  }

  if (container_.truncationMode() == vellox::TextContainerTruncationMode::ellipsis) {
    // The last line that fits, when a line after it does not, ends in an ellipsis.
    for (std::size_t i = 0; i + 1 < layout->lines.size(); ++i) {
      if (!layout->lines[i].fitsContainer || layout->lines[i + 1].fitsContainer) continue;
      TextLayoutLine& line = layout->lines[i];
      Layout::LineSource& source = layout->sources[i];
      // The rest of the line's paragraph, without its break.
      qsizetype paragraphEnd = line.characterRange.location;
      while (paragraphEnd < text.size() && !isLayoutLineBreak(text[paragraphEnd].unicode())) ++paragraphEnd;
      QString rest = text.mid(line.characterRange.location, paragraphEnd - line.characterRange.location);
      qreal available = line.fragmentRect.width() * unitsToReference;
      QString withEllipsis = rest + QChar(ellipsisCharacter);
      QString truncated = metrics.horizontalAdvance(withEllipsis) <= available
                              ? withEllipsis
                              : metrics.elidedText(withEllipsis + QChar(ellipsisCharacter), Qt::ElideRight, available);
      auto truncatedLayout = std::make_unique<QTextLayout>(truncated, font, &FontRegistry::referenceDevice());
      QTextOption noWrap = option;
      noWrap.setWrapMode(QTextOption::NoWrap);
      truncatedLayout->setTextOption(noWrap);
      truncatedLayout->beginLayout();
      QTextLine qtLine = truncatedLayout->createLine();
      qreal naturalWidth = 0;
      if (qtLine.isValid()) {
        qtLine.setLineWidth(available);
        qtLine.setPosition(QPointF(0, 0));
        naturalWidth = qtLine.naturalTextWidth() / unitsToReference;
      }
      truncatedLayout->endLayout();
      source.truncatedLayout = std::move(truncatedLayout);
      source.shapedGlyphs.reset();
      line.isTruncated = true;
      line.usedRect = QRectF(line.fragmentRect.x() + (line.fragmentRect.width() - naturalWidth) * factor,
                             line.fragmentRect.y(), naturalWidth, line.fragmentRect.height());
      break;
    }
  }

  qreal minX = std::numeric_limits<qreal>::infinity(), minY = minX;
  qreal maxX = -minX, maxY = -minX;
  for (const TextLayoutLine& line : layout->lines) {
    if (!line.fitsContainer) {
      layout->allLinesFit = false;
      continue;
    }
    minX = std::min(minX, line.usedRect.left());
    minY = std::min(minY, line.usedRect.top());
    maxX = std::max(maxX, line.usedRect.right());
    maxY = std::max(maxY, line.usedRect.bottom());
  }
  layout->usedRect = minX <= maxX ? QRectF(minX, minY, maxX - minX, maxY - minY) : QRectF();
  layout_ = std::move(layout);
}

void TextLayoutEngine::ensureDrawItems() {
  ensureLayout();
  Layout& layout = *layout_;
  if (!layout.drawItemsReady) {
    const auto& runs = storage_.attributeRuns();
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
      const TextLayoutLine& line = layout.lines[i];
      const Layout::LineSource& source = layout.sources[i];
      if (!line.fitsContainer || line.characterRange.length == 0) continue;
      QTextLine qtLine = source.paragraphLayout && source.qtLineIndex >= 0
                             ? source.paragraphLayout->lineAt(source.qtLineIndex)
                             : QTextLine();
      bool wholeLine = source.truncatedLayout || source.shapedGlyphs || !qtLine.isValid();
      QPointF glyphOffset(line.usedRect.x() * unitsToReference,
                          line.baseline * unitsToReference - (qtLine.isValid() ? qtLine.ascent() : 0));
      bool wholeLineGlyphsDrawn = false;
      for (const auto& run : runs) {
        qsizetype from = std::max(run.range.location, line.characterRange.location);
        qsizetype to = std::min(run.range.end(), line.characterRange.end());
        if (from >= to) continue;
        QColor color = run.attributes.foreground().color();
        qreal x1 = line.usedRect.left(), x2 = line.usedRect.right();
        if (!wholeLine) {
          int lineEnd = qtLine.textStart() + qtLine.textLength();
          int runStart = static_cast<int>(from - source.paragraphStart);
          int runEnd = std::min(static_cast<int>(to - source.paragraphStart), lineEnd);
          x1 = line.usedRect.x() + qtLine.cursorToX(runStart) / unitsToReference;
          x2 = line.usedRect.x() + qtLine.cursorToX(runEnd) / unitsToReference;
        }
        if (run.attributes.hasProperty(QTextFormat::BackgroundBrush)) {
          QRectF band = QRectF(QPointF(std::min(x1, x2), line.usedRect.top()),
                               QPointF(std::max(x1, x2), line.usedRect.bottom()))
                            .intersected(line.usedRect);
          if (!band.isEmpty()) layout.backgrounds.push_back({band, run.attributes.background().color()});
        }
        if (!wholeLine) {
          for (const QGlyphRun& glyphRun :
               qtLine.glyphRuns(static_cast<int>(from - source.paragraphStart), static_cast<int>(to - from))) {
            layout.glyphs.push_back({glyphRun, glyphOffset, color});
          }
        } else if (!wholeLineGlyphsDrawn) {
          wholeLineGlyphsDrawn = true;
          if (source.truncatedLayout) {
            QTextLine truncatedLine = source.truncatedLayout->lineAt(0);
            QPointF offset(glyphOffset.x(), line.baseline * unitsToReference - truncatedLine.ascent());
            for (const QGlyphRun& glyphRun : truncatedLine.glyphRuns()) layout.glyphs.push_back({glyphRun, offset, color});
          } else if (source.shapedGlyphs) {
            layout.glyphs.push_back(
                {*source.shapedGlyphs, QPointF(glyphOffset.x(), line.baseline * unitsToReference), color});
          }
        }
        if (run.attributes.fontUnderline()) {
          qreal thickness = layout.underlineThickness *
                            (run.attributes.boolProperty(text_format_property::thickUnderline) ? 2 : 1);
          QColor underlineColor = run.attributes.hasProperty(QTextFormat::TextUnderlineColor)
                                      ? run.attributes.underlineColor()
                                      : color;
          qreal top = line.baseline + layout.underlinePosition - thickness / 2;
          layout.underlines.push_back(
              {QRectF(QPointF(std::min(x1, x2), top), QPointF(std::max(x1, x2), top + thickness)), underlineColor});
        }
      }
    }
    QRectF bounds;
    for (const Layout::RectDrawItem& item : layout.backgrounds) bounds = bounds.united(item.rect);
    for (const Layout::GlyphDrawItem& item : layout.glyphs) {
      const QRectF ink = item.glyphRun.boundingRect().translated(item.position);
      bounds = bounds.united(QRectF(ink.topLeft() / unitsToReference, ink.bottomRight() / unitsToReference));
    }
    for (const Layout::RectDrawItem& item : layout.underlines) bounds = bounds.united(item.rect);
    layout.drawnBounds = bounds;
    layout.drawItemsReady = true;
  }
}

std::size_t TextLayoutEngine::lineIndexForCaret(qsizetype position) {
  ensureLayout();
  const std::vector<TextLayoutLine>& lines = layout_->lines;
  // The last line starting at or before the position.
  auto after = std::upper_bound(lines.begin(), lines.end(), position, [](qsizetype value, const TextLayoutLine& line) {
    return value < line.characterRange.location;
  });
  return after == lines.begin() ? 0 : static_cast<std::size_t>(after - lines.begin()) - 1;
}

qsizetype TextLayoutEngine::visibleEndOfLine(std::size_t lineIndex) {
  const TextLayoutLine& line = layout_->lines[lineIndex];
  const Layout::LineSource& source = layout_->sources[lineIndex];
  if (!source.paragraphLayout) return line.characterRange.location;
  const QTextLine qtLine = source.paragraphLayout->lineAt(source.qtLineIndex);
  return source.paragraphStart + qtLine.textStart() + qtLine.textLength();
}

qreal TextLayoutEngine::caretXOnLine(std::size_t lineIndex, qsizetype position) {
  const TextLayoutLine& line = layout_->lines[lineIndex];
  const Layout::LineSource& source = layout_->sources[lineIndex];
  if (!source.paragraphLayout) return line.usedRect.x();
  const QTextLine qtLine = source.paragraphLayout->lineAt(source.qtLineIndex);
  const qsizetype cursor = std::clamp<qsizetype>(position - source.paragraphStart, qtLine.textStart(),
                                                 qtLine.textStart() + qtLine.textLength());
  return line.usedRect.x() + qtLine.cursorToX(static_cast<int>(cursor)) / unitsToReference;
}

qreal TextLayoutEngine::caretX(qsizetype position) {
  std::size_t lineIndex = lineIndexForCaret(position);
  return caretXOnLine(lineIndex, position);
}

qsizetype TextLayoutEngine::caretPositionAt(const QPointF& point) {
  ensureLayout();
  const std::vector<TextLayoutLine>& lines = layout_->lines;
  std::size_t lineIndex = lines.size() - 1;
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (point.y() < lines[i].fragmentRect.bottom()) {
      lineIndex = i;
      break;
    }
  const TextLayoutLine& line = lines[lineIndex];
  const Layout::LineSource& source = layout_->sources[lineIndex];
  if (!source.paragraphLayout) return line.characterRange.location;
  const QTextLine qtLine = source.paragraphLayout->lineAt(source.qtLineIndex);
  const qsizetype position =
      source.paragraphStart + qtLine.xToCursor((point.x() - line.usedRect.x()) * unitsToReference,
                                               QTextLine::CursorBetweenCharacters);
  const qsizetype visibleEnd = visibleEndOfLine(lineIndex);
  // A wrapped line's end is the next line's start: the caret stays before the wrapping space.
  const bool wraps = lineIndex + 1 < lines.size() && lines[lineIndex + 1].characterRange.location == visibleEnd;
  if (wraps && position >= visibleEnd) return std::max(line.characterRange.location, visibleEnd - 1);
  return std::clamp(position, line.characterRange.location, visibleEnd);
}

std::vector<QRectF> TextLayoutEngine::selectionRects(TextRange range) {
  ensureLayout();
  std::vector<QRectF> rects;
  if (range.length <= 0) return rects;
  const std::vector<TextLayoutLine>& lines = layout_->lines;
  for (std::size_t i = lineIndexForCaret(range.location); i < lines.size(); ++i) {
    const TextLayoutLine& line = lines[i];
    if (line.characterRange.location >= range.end()) break;
    const qsizetype from = std::max(range.location, line.characterRange.location);
    const qsizetype visibleEnd = visibleEndOfLine(i);
    const qreal left = caretXOnLine(i, from);
    const qreal right = range.end() > visibleEnd && i + 1 < lines.size()
                            ? line.fragmentRect.right()
                            : caretXOnLine(i, std::min(range.end(), visibleEnd));
    rects.push_back(QRectF(QPointF(std::min(left, right), line.fragmentRect.top()),
                           QPointF(std::max(left, right), line.fragmentRect.bottom())));
  }
  return rects;
}

TextLayoutLook TextLayoutEngine::look() {
  ensureLayout();
  TextLayoutLook look;
  const QString text = storage_.string();
  look.lines.reserve(layout_->lines.size());
  for (const TextLayoutLine& line : layout_->lines)
    look.lines.push_back({text.mid(line.characterRange.location, line.characterRange.length), line.fragmentRect,
                          line.usedRect, line.fitsContainer, line.isTruncated});
  const auto& runs = storage_.attributeRuns();
  if (runs.size() == 1) look.uniformAttributes = runs.front().attributes;
  look.hasRightToLeft = std::ranges::any_of(text, [](QChar c) {
    switch (c.direction()) {
      case QChar::DirR:
      case QChar::DirAL:
      case QChar::DirRLE:
      case QChar::DirRLO:
      case QChar::DirRLI: return true;
      default: return false;
    }
  });
  look.lineHeight = layout_->lines.empty() ? 0 : layout_->lines.front().fragmentRect.height();
  return look;
}

std::optional<QRectF> TextLayoutLook::changedBand(const TextLayoutLook& before, const TextLayoutLook& after) {
  const auto uniform = [](const TextLayoutLook& look) {
    // An empty text has no runs and draws nothing.
    const bool empty = std::ranges::all_of(look.lines, [](const Line& line) { return line.text.isEmpty(); });
    return !look.hasRightToLeft && (look.uniformAttributes || empty);
  };
  if (!uniform(before) || !uniform(after) || before.lineHeight != after.lineHeight) return std::nullopt;
  if (before.uniformAttributes && after.uniformAttributes && *before.uniformAttributes != *after.uniformAttributes)
    return std::nullopt;
  const std::size_t beforeCount = before.lines.size();
  const std::size_t afterCount = after.lines.size();
  std::size_t leading = 0;
  while (leading < beforeCount && leading < afterCount && before.lines[leading] == after.lines[leading]) ++leading;
  std::size_t trailing = 0;
  while (trailing < beforeCount - leading && trailing < afterCount - leading &&
         before.lines[beforeCount - 1 - trailing] == after.lines[afterCount - 1 - trailing])
    ++trailing;
  qreal top = std::numeric_limits<qreal>::infinity();
  qreal bottom = -top;
  const auto take = [&](const TextLayoutLook& look, std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) {
      top = std::min(top, look.lines[i].fragmentRect.top());
      bottom = std::max(bottom, look.lines[i].fragmentRect.bottom());
    }
  };
  take(before, leading, beforeCount - trailing);
  take(after, leading, afterCount - trailing);
  if (top > bottom) return QRectF();
  const qreal margin = std::max(before.lineHeight, after.lineHeight);
  const qreal reach = std::numeric_limits<float>::max();
  return QRectF(QPointF(-reach, top - margin), QPointF(reach, bottom + margin));
}

QRectF TextLayoutEngine::drawnBounds() {
  ensureDrawItems();
  return layout_->drawnBounds;
}

void TextLayoutEngine::draw(QPainter& painter, const QPointF& origin) {
  ensureDrawItems();
  const Layout& layout = *layout_;
  // Only the transformation and the pen change: they are put back by hand, as a save would copy
  // the whole state (and a PDF write it out again).
  const QTransform world = painter.worldTransform();
  const QPen pen = painter.pen();
  painter.translate(origin);
  for (const Layout::RectDrawItem& item : layout.backgrounds) painter.fillRect(item.rect, item.color);
  if (!layout.glyphs.empty()) {
    const QTransform shifted = painter.worldTransform();
    painter.scale(1 / unitsToReference, 1 / unitsToReference);
    VectorPageEngine* page = vectorPageEngine(painter);
    for (const Layout::GlyphDrawItem& item : layout.glyphs) {
      painter.setPen(item.color);
      if (page != nullptr) page->announceGlyphRun(item.glyphRun, item.position);
      painter.drawGlyphRun(item.position, item.glyphRun);
    }
    painter.setWorldTransform(shifted);
  }
  for (const Layout::RectDrawItem& item : layout.underlines) painter.fillRect(item.rect, item.color);
  painter.setWorldTransform(world);
  painter.setPen(pen);
}

}  // namespace vellox_qt
