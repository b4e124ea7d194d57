#include "panewerk/views/EmbeddingLayout.h"

#include <QWidget>

#include <algorithm>
#include <cmath>

namespace panewerk {

EmbeddingLayout::EmbeddingLayout(QWidget* container) : QLayout(container) { setContentsMargins(0, 0, 0, 0); }

EmbeddingLayout::~EmbeddingLayout() = default;

EmbeddingLayout::Entry& EmbeddingLayout::entryFor(QWidget* widget) {
  for (Entry& entry : entries_)
    if (entry.item->widget() == widget) return entry;
  addChildWidget(widget);
  entries_.push_back(Entry{std::make_unique<QWidgetItem>(widget), false, QMarginsF()});
  return entries_.back();
}

void EmbeddingLayout::embedFilling(QWidget* widget, const QMarginsF& padding) {
  Entry& entry = entryFor(widget);
  entry.centered = false;
  entry.padding = padding;
  invalidate();
}

void EmbeddingLayout::embedCentered(QWidget* widget) {
  Entry& entry = entryFor(widget);
  entry.centered = true;
  entry.padding = QMarginsF();
  invalidate();
}

void EmbeddingLayout::addItem(QLayoutItem* item) { entries_.push_back(Entry{std::unique_ptr<QLayoutItem>(item), false, QMarginsF()}); }

int EmbeddingLayout::count() const { return static_cast<int>(entries_.size()); }

QLayoutItem* EmbeddingLayout::itemAt(int index) const {
  if (index < 0 || index >= count()) return nullptr;
  return entries_[static_cast<std::size_t>(index)].item.get();
}

QLayoutItem* EmbeddingLayout::takeAt(int index) {
  if (index < 0 || index >= count()) return nullptr;
  QLayoutItem* item = entries_[static_cast<std::size_t>(index)].item.release();
  entries_.erase(entries_.begin() + index);
  return item;
}

// Left is the leading edge: in a right-to-left container it lies on the right.
QMarginsF EmbeddingLayout::leadingTrailingPadding(const Entry& entry) const {
  const QWidget* container = parentWidget();
  if (container != nullptr && container->layoutDirection() == Qt::RightToLeft)
    return QMarginsF(entry.padding.right(), entry.padding.top(), entry.padding.left(), entry.padding.bottom());
  return entry.padding;
}

QSize EmbeddingLayout::sizeWithPadding(QSize (QLayoutItem::*size)() const) const {
  QSize result(0, 0);
  for (const Entry& entry : entries_) {
    if (entry.item->isEmpty()) continue;
    const QSize itemSize = (entry.item.get()->*size)();
    const int width = itemSize.width() + static_cast<int>(std::ceil(entry.padding.left() + entry.padding.right()));
    const int height = itemSize.height() + static_cast<int>(std::ceil(entry.padding.top() + entry.padding.bottom()));
    result = result.expandedTo(QSize(width, height));
  }
  return result;
}

QSize EmbeddingLayout::sizeHint() const { return sizeWithPadding(&QLayoutItem::sizeHint); }

QSize EmbeddingLayout::minimumSize() const { return sizeWithPadding(&QLayoutItem::minimumSize); }

Qt::Orientations EmbeddingLayout::expandingDirections() const { return Qt::Horizontal | Qt::Vertical; }

void EmbeddingLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  for (Entry& entry : entries_) {
    if (entry.centered) {
      const QSize size = entry.item->sizeHint();
      const QPointF center = QRectF(rect).center();
      entry.item->setGeometry(QRect(qRound(center.x() - size.width() * 0.5), qRound(center.y() - size.height() * 0.5),
                                    size.width(), size.height()));
      continue;
    }
    const QMarginsF padding = leadingTrailingPadding(entry);
    const QRectF frame = QRectF(rect).marginsRemoved(padding);
    entry.item->setGeometry(QRect(qRound(frame.x()), qRound(frame.y()), qRound(frame.width()), qRound(frame.height())));
  }
}

}  // namespace panewerk
