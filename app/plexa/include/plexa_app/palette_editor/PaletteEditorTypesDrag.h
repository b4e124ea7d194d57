#pragma once

// The drag that reorders types in the palette editor's grid: what it carries (the private
// marker type with an empty payload: the move acts on the editor's selection, never on the
// data), the pile of cards it shows under the pointer, and the thin bar that shows where the
// types will land. Main thread only.

#include <cstddef>
#include <memory>
#include <vector>

#include <QPixmap>
#include <QPoint>
#include <QSize>
#include <QWidget>

class QMimeData;

namespace plexa_app {

// A bar as high as a card, centred on the insertion point, in the palette's highlight colour.
// Placed by its frame; shown only while a reorder drag is over the grid.
class PaletteEditorTypesDropIndicator final : public QWidget {
 public:
  static constexpr QSize size{2, 64};
  // From the top of an item's row to the top of its card.
  static constexpr int topOffset = 8;
  static constexpr qreal cornerRadius = 1;

  explicit PaletteEditorTypesDropIndicator(QWidget* parent);

  // Centres the bar on `x` with its top at the card's top in the row starting at `rowTop`.
  void place(double x, double rowTop);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// The marker type and nothing else.
std::unique_ptr<QMimeData> makePaletteEditorTypesDragMimeData();

struct PaletteEditorTypesDragImage {
  QPixmap pixmap;
  // Where the pointer holds the pile: the press's place in the pressed card.
  QPoint hotSpot;
};

// The dragged cards, without titles, stacked as a small pile: the pressed card on top, a few of
// the others peeking out below and to the right of it (however many are dragged).
PaletteEditorTypesDragImage makePaletteEditorTypesDragImage(const QPixmap& pressedCard, QPoint pressInCard,
                                                            const std::vector<QPixmap>& otherCards);

// How far each card below the top one lies from the one above it, and how many of them show.
inline constexpr int paletteEditorTypesDragPileStep = 4;
inline constexpr std::size_t paletteEditorTypesDragPileMaximumHiddenCards = 3;

}  // namespace plexa_app
