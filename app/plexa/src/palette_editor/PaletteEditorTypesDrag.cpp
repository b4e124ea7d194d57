#include "plexa_app/palette_editor/PaletteEditorTypesDrag.h"

#include "plexa_app/clipboard/PasteboardTypes.h"

#include <QMimeData>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace plexa_app {

// --- Indicator

PaletteEditorTypesDropIndicator::PaletteEditorTypesDropIndicator(QWidget* parent) : QWidget(parent) {
  setObjectName("paletteEditorTypesDropIndicator");
  // The bar shows where the drop goes; the drag's events belong to the grid below it.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  resize(size);
  hide();
}

void PaletteEditorTypesDropIndicator::place(double x, double rowTop) {
  const int left = static_cast<int>(std::lround(x - 0.5 * size.width()));
  const int top = static_cast<int>(std::lround(rowTop)) + topOffset;
  setGeometry(left, top, size.width(), size.height());
}

void PaletteEditorTypesDropIndicator::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath bar;
  bar.addRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
  // Read when painted, so that it follows the palette and the appearance.
  painter.fillPath(bar, palette().color(QPalette::Active, QPalette::Highlight));
}

// --- Drag data and image

std::unique_ptr<QMimeData> makePaletteEditorTypesDragMimeData() {
  auto data = std::make_unique<QMimeData>();
  data->setData(dragMoveTypesPasteboardType(), QByteArray());
  return data;
}

PaletteEditorTypesDragImage makePaletteEditorTypesDragImage(const QPixmap& pressedCard, QPoint pressInCard,
                                                            const std::vector<QPixmap>& otherCards) {
  const std::size_t below = std::min(otherCards.size(), paletteEditorTypesDragPileMaximumHiddenCards);
  const qreal ratio = pressedCard.devicePixelRatio();
  const QSize card = (QSizeF(pressedCard.size()) / ratio).toSize();
  const int spread = static_cast<int>(below) * paletteEditorTypesDragPileStep;
  const QSize logical = card + QSize(spread, spread);
  QPixmap pile((QSizeF(logical) * ratio).toSize());
  pile.setDevicePixelRatio(ratio);
  pile.fill(Qt::transparent);
  {
    QPainter painter(&pile);
    // The deepest card first, so that each lies under the one above it.
    for (std::size_t depth = below; depth > 0; --depth) {
      const int offset = static_cast<int>(depth) * paletteEditorTypesDragPileStep;
      painter.drawPixmap(QRect(QPoint(offset, offset), card), otherCards[depth - 1]);
    }
    painter.drawPixmap(QRect(QPoint(0, 0), card), pressedCard);
  }
  return {pile, pressInCard};
}

}  // namespace plexa_app
