#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <optional>

#include <QPointF>
#include <QRectF>
#include <QString>
#include <QTextCharFormat>

#include "vellox_qt/text/QtTextContainer.h"
#include "vellox_qt/text/QtTextStorage.h"

class QPainter;

namespace vellox_qt {

// One laid-out line, in the container's coordinates (canvas units).
struct TextLayoutLine {
  // The band the line was given: its span across the container, exactly one line tall.
  QRectF fragmentRect;
  // The part its text occupies: aligned inside the fragment, as wide as the text (an empty
  // line is 0 wide), as tall as the fragment.
  QRectF usedRect;
  // The baseline's y: lineHeight's baselineOffset below the top, or the font's ascent.
  qreal baseline = 0;
  // Characters of the storage on this line, its line break included.
  TextRange characterRange;
  // Inside the container's height; lines that are not are neither drawn nor used.
  bool fitsContainer = true;
  // The ellipsis mode replaced the end of this line with "…".
  bool isTruncated = false;
};

// What a layout shows, line by line: enough to tell which lines an edit of the text changed on
// screen. Two lines that hold the same characters in the same bands, with the same attributes
// throughout, are drawn alike.
struct TextLayoutLook {
  struct Line {
    QString text;
    QRectF fragmentRect;
    QRectF usedRect;
    bool fitsContainer = true;
    bool isTruncated = false;
    bool operator==(const Line&) const = default;
  };

  std::vector<Line> lines;
  // The one format of every character; absent when runs differ (the look then tells nothing).
  std::optional<QTextCharFormat> uniformAttributes;
  // A right-to-left character anywhere lets an edit reorder lines it leaves alone.
  bool hasRightToLeft = false;
  qreal lineHeight = 0;

  // The band, in container coordinates and reaching across it, that holds everything drawn
  // differently by the two looks: the lines between the first and the last that differ, widened
  // by a line height above and below for glyphs reaching out of their lines. A null rectangle
  // when both draw alike; absent when the looks cannot tell (then everything may differ).
  static std::optional<QRectF> changedBand(const TextLayoutLook& before, const TextLayoutLook& after);
};

// Lays the text of a storage out in a container with one set of rules, shared by measuring,
// drawing and in-place editing:
// - lines end at every line break (U+000A, U+000B, U+000C, U+000D and CR LF, U+0085, U+2028,
//   U+2029); an empty text, or one ending in a break, has one more, empty, line;
// - lines wrap at word boundaries (a word longer than the line breaks inside it), or anywhere
//   for atCharacterBoundary; with ellipsis the last line that fits ends in "…" when text is left;
// - an exact line height makes every line exactly that tall with the baseline that far below
//   its top; automatic uses the font's line spacing; no line padding;
// - an exclusion area gives each line one fragment (see QtTextContainer::lineSpan);
// - stylistic alternates are shaped with HarfBuzz, and their advances are the line's width.
// Layout runs lazily and is kept until the storage or the container changes.
class TextLayoutEngine {
 public:
  TextLayoutEngine(QtTextStorage& storage, QtTextContainer& container);
  ~TextLayoutEngine();
  TextLayoutEngine(const TextLayoutEngine&) = delete;
  TextLayoutEngine& operator=(const TextLayoutEngine&) = delete;

  // Forgets the layout; the next question lays the text out again. The storage's edits do
  // this by themselves; a container must be re-laid after configure.
  void invalidateLayout();
  void ensureLayout();

  // Every line of the text, those beyond the container's height included.
  const std::vector<TextLayoutLine>& lines();
  // The union of the used rectangles of the lines that fit; empty at the origin for none.
  QRectF usedRect();
  // Whether every line, the empty one after a final break included, fits the container.
  bool allLinesFit();

  // Carets and hits for editing, in the container's coordinates. A caret position is a gap
  // between characters, 0 to the storage's length; the gap at a wrapped line's end belongs to
  // the next line, the one after a line break to the line after it.
  // The line showing the caret at `position`.
  std::size_t lineIndexForCaret(qsizetype position);
  // The caret's x on that line.
  qreal caretX(qsizetype position);
  // The caret position nearest to `point`: on the line whose band holds its y (the first or
  // the last line beyond them), at the gap nearest its x, never past a wrapped line's end.
  qsizetype caretPositionAt(const QPointF& point);
  // What a selection of `range` covers: one band per line it touches, as tall as the line; a
  // band whose line break or wrap is selected too reaches the line's right edge.
  std::vector<QRectF> selectionRects(TextRange range);

  // Lays out as if the text were left-aligned (used widths do not depend on alignment).
  void setForcesLeftAlignment(bool forces);

  // Draws the lines that fit with the container's top-left corner at `origin`: backgrounds
  // under each line's used part, then glyphs, then underlines. Nothing else is clipped.
  void draw(QPainter& painter, const QPointF& origin);
  // What draw paints, in the container's coordinates: backgrounds, the glyphs' ink and
  // underlines; empty when nothing is drawn.
  QRectF drawnBounds();

  // The look of the current layout, for comparing it with the one after an edit.
  TextLayoutLook look();

  // How many times the text has been laid out (a test and benchmark hook).
  std::uint64_t layoutCount() const { return layoutCount_; }

 private:
  struct Layout;

  // The backgrounds, glyph runs and underlines of the lines that fit, made once per layout.
  void ensureDrawItems();
  qreal caretXOnLine(std::size_t lineIndex, qsizetype position);
  // Where the line's own characters end: before its break, or at the wrap.
  qsizetype visibleEndOfLine(std::size_t lineIndex);

  QtTextStorage& storage_;
  QtTextContainer& container_;
  AttributedStringBackedTextStorage::ObserverId storageObserver_;
  std::unique_ptr<Layout> layout_;
  bool forcesLeftAlignment_ = false;
  std::uint64_t layoutCount_ = 0;
};

}  // namespace vellox_qt
