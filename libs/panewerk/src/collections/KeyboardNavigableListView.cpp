#include "panewerk/collections/KeyboardNavigableListView.h"

namespace panewerk {

KeyboardNavigableListView::KeyboardNavigableListView(QWidget* parent) : QListView(parent) {}

std::vector<std::int64_t> KeyboardNavigableListView::sectionItemCounts() const {
  if (model() == nullptr) return {};
  return {model()->rowCount(rootIndex())};
}

std::optional<IndexPath> KeyboardNavigableListView::indexPathForRow(int row) const {
  if (row < 0) return std::nullopt;
  std::int64_t rowsBefore = 0;
  const std::vector<std::int64_t> counts = sectionItemCounts();
  for (std::size_t section = 0; section < counts.size(); ++section) {
    if (row < rowsBefore + counts[section]) return IndexPath{static_cast<std::int64_t>(section), row - rowsBefore};
    rowsBefore += counts[section];
  }
  return std::nullopt;
}

std::optional<int> KeyboardNavigableListView::rowForIndexPath(IndexPath path) const {
  const std::vector<std::int64_t> counts = sectionItemCounts();
  if (path.section < 0 || path.section >= static_cast<std::int64_t>(counts.size()) || path.item < 0 ||
      path.item >= counts[static_cast<std::size_t>(path.section)])
    return std::nullopt;
  std::int64_t row = path.item;
  for (std::int64_t section = 0; section < path.section; ++section) row += counts[static_cast<std::size_t>(section)];
  return static_cast<int>(row);
}

QModelIndex KeyboardNavigableListView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) {
  if (cursorAction != MoveLeft && cursorAction != MoveRight) return QListView::moveCursor(cursorAction, modifiers);
  const QModelIndex current = currentIndex();
  const std::optional<IndexPath> path = current.isValid() ? indexPathForRow(current.row()) : std::nullopt;
  if (!path) return QListView::moveCursor(cursorAction, modifiers);

  const bool forward = (cursorAction == MoveRight) == (layoutDirection() == Qt::LeftToRight);
  const std::vector<std::int64_t> counts = sectionItemCounts();
  const std::optional<IndexPath> target = forward ? indexPathAfter(counts, *path) : indexPathBefore(counts, *path);
  if (!target) return current;
  const std::optional<int> row = rowForIndexPath(*target);
  if (!row) return current;
  return model()->index(*row, current.column(), rootIndex());
}

}  // namespace panewerk
