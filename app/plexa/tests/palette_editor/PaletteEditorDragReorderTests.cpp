// Where dragged types land in the palette editor's grid: insertion index and bar placement from
// a pointer position, the grid's geometry, and its cache across layout passes.

#include "plexa_app/palette_editor/PaletteEditorDragReorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace plexa_app_palette_editor_drag_test {
namespace {

using plexa_app::PaletteEditorPoint;
using plexa_app::PaletteEditorTypesDropTargetResolver;
using plexa_app::PaletteEditorTypesDropTargetResolverGeometry;
using plexa_app::PaletteEditorTypesGridMeasures;

// Inset 8, items 80 × 105, no spacing: four columns in 336 points.
PaletteEditorTypesGridMeasures regularGrid(double width, std::int64_t rows) {
  return {width, 8 + 105.0 * static_cast<double>(rows) + 8, 8, 8, 8, 8, 80, 105};
}

TEST(PaletteEditorTypesDropTargetResolverGeometryTest, MeasuresTheRegularGrid) {
  const PaletteEditorTypesDropTargetResolverGeometry geometry(regularGrid(336, 3));
  EXPECT_EQ(geometry.numberOfItemsPerRow, 4);
  EXPECT_DOUBLE_EQ(geometry.innerColumnWidth, 80);
  EXPECT_DOUBLE_EQ(geometry.outerColumnWidth, 40);
  EXPECT_EQ(geometry.columnCoordinates, (std::vector<double>{48, 128, 208, 288}));
  // The last row's bottom edge is the content's end and not listed.
  EXPECT_EQ(geometry.rowCoordinates, (std::vector<double>{113, 218}));
}

TEST(PaletteEditorTypesDropTargetResolverGeometryTest, SpreadsTheLeftoverWidthOverTheGaps) {
  // 30 points left over in a row of four: 10 more between each pair of centres.
  const PaletteEditorTypesDropTargetResolverGeometry geometry(regularGrid(366, 1));
  EXPECT_EQ(geometry.numberOfItemsPerRow, 4);
  EXPECT_DOUBLE_EQ(geometry.innerColumnWidth, 90);
  EXPECT_EQ(geometry.columnCoordinates, (std::vector<double>{48, 138, 228, 318}));
}

TEST(PaletteEditorTypesDropTargetResolverGeometryTest, KeepsOneItemPerRowInAViewNarrowerThanAnItem) {
  const PaletteEditorTypesDropTargetResolverGeometry geometry(regularGrid(50, 4));
  EXPECT_EQ(geometry.numberOfItemsPerRow, 1);
  EXPECT_DOUBLE_EQ(geometry.innerColumnWidth, 80);
  EXPECT_EQ(geometry.columnCoordinates, (std::vector<double>{48}));
}

struct DropTargetCase {
  const char* name;
  std::int64_t numberOfItems;
  std::vector<std::int64_t> selected;
  PaletteEditorPoint point;
  std::int64_t index;
  double indicatorX;
  double indicatorY;
};

class PaletteEditorTypesDropTargetResolverTest : public testing::TestWithParam<DropTargetCase> {};

TEST_P(PaletteEditorTypesDropTargetResolverTest, ResolvesIndexAndIndicator) {
  const DropTargetCase& example = GetParam();
  PaletteEditorTypesDropTargetResolver resolver;
  const std::int64_t rows = (example.numberOfItems + 3) / 4;
  resolver.setMeasures(regularGrid(336, rows));
  const plexa_core::PaletteEditorIndexSet selection(example.selected.begin(), example.selected.end());
  const auto target = resolver.dropTarget(example.point, example.numberOfItems, selection);
  EXPECT_EQ(target.index, example.index);
  EXPECT_DOUBLE_EQ(target.indicatorPlacementPoint.x, example.indicatorX);
  EXPECT_DOUBLE_EQ(target.indicatorPlacementPoint.y, example.indicatorY);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PaletteEditorTypesDropTargetResolverTest,
    testing::Values(
        DropTargetCase{"BetweenSecondAndThird", 8, {}, {150, 20}, 2, 168, 8},
        // Items 1 and 2 are skipped; the bar stands over the middle of them, the index after them.
        DropTargetCase{"AfterASelectedRun", 8, {1, 2}, {150, 20}, 3, 168, 8},
        DropTargetCase{"LeftOfTheFirstCentre", 8, {}, {20, 20}, 0, 8, 8},
        DropTargetCase{"LeftOfTheFirstCentreOfTheSecondRow", 8, {}, {20, 150}, 4, 8, 113},
        // Right of every centre in a full row: the first item of the next row, at the row's right edge.
        DropTargetCase{"RightOfAFullRow", 8, {}, {300, 20}, 4, 328, 8},
        // Past the last item of a partial row: the end, halfway to the empty next column.
        DropTargetCase{"PastTheLastItemOfAPartialRow", 6, {}, {300, 150}, 6, 168, 113},
        DropTargetCase{"BelowAllRows", 6, {}, {20, 900}, 4, 8, 113},
        DropTargetCase{"BelowAllRowsPastTheEnd", 6, {}, {300, 900}, 6, 168, 113},
        // A whole selected row: the bar over the middle of the row, the index after it.
        DropTargetCase{"WholeRowSelected", 8, {0, 1, 2, 3}, {60, 20}, 4, 168, 8},
        DropTargetCase{"PointerOverTheSelectedFirst", 8, {0}, {50, 20}, 1, 48, 8},
        DropTargetCase{"EmptyGrid", 0, {}, {100, 20}, 0, 8, 8}),
    [](const testing::TestParamInfo<DropTargetCase>& info) { return std::string(info.param.name); });

TEST(PaletteEditorTypesDropTargetResolverCacheTest, MeasuresAgainAfterALayoutPass) {
  PaletteEditorTypesDropTargetResolver resolver;
  resolver.setMeasures(regularGrid(336, 2));
  EXPECT_FALSE(resolver.hasCachedGeometry());
  EXPECT_EQ(resolver.dropTarget({300, 20}, 8, {}).index, 4);
  EXPECT_TRUE(resolver.hasCachedGeometry());
  // Narrower: three columns, so the same point past the row's last centre inserts at 3.
  resolver.setMeasures(regularGrid(256, 3));
  EXPECT_FALSE(resolver.hasCachedGeometry());
  EXPECT_EQ(resolver.dropTarget({300, 20}, 8, {}).index, 3);
}

TEST(PaletteEditorTypesDropTargetResolverCacheTest, ANarrowViewGivesIndexesInsideTheList) {
  PaletteEditorTypesDropTargetResolver resolver;
  for (const double width : {10.0, 50.0, 90.0}) {
    // Content measured taller than the items need, as a re-flow may leave it for a moment.
    resolver.setMeasures(regularGrid(width, 9));
    for (const double y : {0.0, 20.0, 300.0, 2000.0})
      for (const double x : {0.0, 40.0, 100.0}) {
        const auto target = resolver.dropTarget({x, y}, 5, {});
        EXPECT_GE(target.index, 0) << width << " " << x << " " << y;
        EXPECT_LE(target.index, 5) << width << " " << x << " " << y;
      }
  }
  resolver.setMeasures(regularGrid(50, 5));
  EXPECT_EQ(resolver.dropTarget({20, 120}, 5, {}).index, 1);
  EXPECT_EQ(resolver.dropTarget({60, 120}, 5, {}).index, 2);
}

TEST(PaletteEditorTypesReorderTest, AMoveOfAnUnbrokenRunToItsOwnEdgesChangesNothing) {
  const struct {
    plexa_core::PaletteEditorIndexSet selection;
    std::int64_t target;
    bool changes;
  } cases[] = {
      {{1}, 1, false},       {{1}, 2, false},       {{1}, 0, true},     {{1}, 3, true},
      {{1, 2, 3}, 2, false}, {{1, 2, 3}, 4, false}, {{1, 2, 3}, 5, true}, {{1, 3}, 2, true},
      {{0, 2}, 1, true},     {{}, 0, false},
  };
  for (const auto& each : cases) {
    std::string selection;
    for (std::int64_t index : each.selection) selection += std::to_string(index) + " ";
    EXPECT_EQ(plexa_app::paletteEditorTypesReorderChangesOrder(each.selection, each.target), each.changes)
        << "selection " << selection << "to " << each.target;
  }
}

}  // namespace
}  // namespace plexa_app_palette_editor_drag_test
