#include "plexa_app/palette_editor/PaletteEditorDragReorder.h"

#include "toolwerk/FatalError.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace plexa_app {

PaletteEditorTypesDropTargetResolverGeometry::PaletteEditorTypesDropTargetResolverGeometry(
    const PaletteEditorTypesGridMeasures& measures) {
  const double usable = measures.contentWidth - measures.leftInset - measures.rightInset;
  const double fitting = std::floor(usable / measures.itemWidth);
  if (!std::isfinite(fitting) || fitting > static_cast<double>(std::numeric_limits<std::int64_t>::max()) ||
      fitting < static_cast<double>(std::numeric_limits<std::int64_t>::min()))
    toolwerk::fatalError("The types grid cannot hold a whole number of items per row");
  // A grid narrower than one item still lays its items out one per row.
  numberOfItemsPerRow = std::max<std::int64_t>(static_cast<std::int64_t>(fitting), 1);
  // The leftover width of a row spreads evenly over the gaps between its columns.
  innerColumnWidth = numberOfItemsPerRow > 1
                         ? measures.itemWidth + std::fmod(usable, measures.itemWidth) /
                                                    static_cast<double>(numberOfItemsPerRow - 1)
                         : measures.itemWidth;
  outerColumnWidth = measures.itemWidth / 2;
  topInset = measures.topInset;
  rowHeight = measures.itemHeight;
  for (double x = measures.leftInset + measures.itemWidth / 2; x < measures.contentWidth; x += innerColumnWidth)
    columnCoordinates.push_back(x);
  if (measures.itemHeight > 0)
    for (double y = measures.topInset + measures.itemHeight; y < measures.contentHeight - measures.bottomInset;
         y += measures.itemHeight)
      rowCoordinates.push_back(y);
}

bool paletteEditorTypesReorderChangesOrder(const plexa_core::PaletteEditorIndexSet& selection, std::int64_t target) {
  if (selection.empty()) return false;
  const auto [lowest, highest] = std::minmax_element(selection.begin(), selection.end());
  const bool isOneRun = *highest - *lowest + 1 == static_cast<std::int64_t>(selection.size());
  return !isOneRun || target < *lowest || target > *highest + 1;
}

void PaletteEditorTypesDropTargetResolver::setMeasures(const PaletteEditorTypesGridMeasures& measures) {
  measures_ = measures;
  geometry_.reset();
}

const PaletteEditorTypesDropTargetResolverGeometry& PaletteEditorTypesDropTargetResolver::geometry() {
  if (!geometry_) geometry_.emplace(measures_);
  return *geometry_;
}

PaletteEditorTypesDropTarget PaletteEditorTypesDropTargetResolver::dropTarget(
    PaletteEditorPoint point, std::int64_t numberOfItems, const plexa_core::PaletteEditorIndexSet& selection) {
  const PaletteEditorTypesDropTargetResolverGeometry& grid = geometry();
  const std::vector<double>& columns = grid.columnCoordinates;
  const auto numberOfColumns = static_cast<std::int64_t>(columns.size());
  const std::int64_t perRow = grid.numberOfItemsPerRow;

  const auto rowEnd = std::upper_bound(grid.rowCoordinates.begin(), grid.rowCoordinates.end(), point.y);
  const auto row = static_cast<std::int64_t>(rowEnd - grid.rowCoordinates.begin());
  const bool isLastRow = rowEnd == grid.rowCoordinates.end();
  const std::int64_t itemsInRow = isLastRow ? numberOfItems - row * perRow : perRow;
  const std::int64_t rowStart = row * perRow;
  const auto isSelected = [&](std::int64_t column) { return selection.contains(rowStart + column); };

  // The dragged items themselves are skipped: the pointer's place among them does not count.
  std::int64_t column = 0;
  if (numberOfColumns > 0 && itemsInRow >= 1) {
    for (std::int64_t j = 0;; ++j) {
      if (!isSelected(j) && columns[static_cast<std::size_t>(j)] > point.x) {
        column = j;
        break;
      }
      if (j + 1 == numberOfColumns) {
        column = numberOfColumns;
        break;
      }
      if (j + 1 == itemsInRow) {
        column = itemsInRow;
        break;
      }
    }
  }

  // Selected types already at the insertion point: the bar stands in the middle of them.
  std::optional<std::int64_t> runStart;
  if (column > 0 && isSelected(column - 1)) {
    runStart = column - 1;
    while (*runStart > 0 && isSelected(*runStart - 1)) --*runStart;
  }

  PaletteEditorTypesDropTarget target;
  // Rows measured from a content taller than the items need still insert inside the list.
  target.index = std::clamp<std::int64_t>(rowStart + column, 0, std::max<std::int64_t>(numberOfItems, 0));
  if (runStart) {
    double sum = 0;
    for (std::int64_t each = *runStart; each < column; ++each) sum += columns[static_cast<std::size_t>(each)];
    target.indicatorPlacementPoint.x = sum / static_cast<double>(column - *runStart);
  } else if (column == 0) {
    target.indicatorPlacementPoint.x = (columns.empty() ? 0 : columns.front()) - grid.outerColumnWidth;
  } else if (column == numberOfColumns) {
    target.indicatorPlacementPoint.x = columns.back() + grid.outerColumnWidth;
  } else {
    target.indicatorPlacementPoint.x = columns[static_cast<std::size_t>(column)] - grid.innerColumnWidth / 2;
  }
  target.indicatorPlacementPoint.y = grid.topInset + static_cast<double>(row) * grid.rowHeight;
  return target;
}

}  // namespace plexa_app
