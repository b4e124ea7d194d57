#pragma once

// Where dragged types land in the palette editor's grid: a pointer position becomes an insertion
// index and the place of the thin bar that shows it. Plain arithmetic on the grid's measures,
// measured once per layout pass and dropped when the grid re-flows.

#include "plexa_core/presenters/palette_editor/PaletteEditorActions.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace plexa_app {

struct PaletteEditorPoint {
  double x = 0;
  double y = 0;
  bool operator==(const PaletteEditorPoint&) const = default;
};

struct PaletteEditorTypesDropTarget {
  // The dragged types go before this item; the item count inserts after the last one.
  std::int64_t index = 0;
  // x: the bar's centre line; y: the top of the row the point lies in.
  PaletteEditorPoint indicatorPlacementPoint;
  bool operator==(const PaletteEditorTypesDropTarget&) const = default;
};

struct PaletteEditorTypesGridMeasures {
  double contentWidth = 0;
  double contentHeight = 0;
  double topInset = 0;
  double leftInset = 0;
  double bottomInset = 0;
  double rightInset = 0;
  double itemWidth = 0;
  double itemHeight = 0;
  bool operator==(const PaletteEditorTypesGridMeasures&) const = default;
};

struct PaletteEditorTypesDropTargetResolverGeometry {
  std::int64_t numberOfItemsPerRow = 1;
  // Between the centres of two neighbouring columns.
  double innerColumnWidth = 0;
  // Half the item width: from a column's centre to its item's edge.
  double outerColumnWidth = 0;
  double topInset = 0;
  double rowHeight = 0;
  // x of each column's centre, left to right.
  std::vector<double> columnCoordinates;
  // y of the bottom edge of each row but the last, top to bottom.
  std::vector<double> rowCoordinates;

  explicit PaletteEditorTypesDropTargetResolverGeometry(const PaletteEditorTypesGridMeasures& measures);
};

// Whether moving the selected types to the gap `target` changes their order: not when they are
// one unbroken run and the gap lies at its start, inside it or at its end.
bool paletteEditorTypesReorderChangesOrder(const plexa_core::PaletteEditorIndexSet& selection, std::int64_t target);

class PaletteEditorTypesDropTargetResolver {
 public:
  // The grid's measures changed (a layout pass): the next resolution measures again.
  void setMeasures(const PaletteEditorTypesGridMeasures& measures);
  void invalidateGeometry() { geometry_.reset(); }
  bool hasCachedGeometry() const { return geometry_.has_value(); }

  PaletteEditorTypesDropTarget dropTarget(PaletteEditorPoint point, std::int64_t numberOfItems,
                                          const plexa_core::PaletteEditorIndexSet& selection);

 private:
  const PaletteEditorTypesDropTargetResolverGeometry& geometry();

  PaletteEditorTypesGridMeasures measures_;
  std::optional<PaletteEditorTypesDropTargetResolverGeometry> geometry_;
};

}  // namespace plexa_app
