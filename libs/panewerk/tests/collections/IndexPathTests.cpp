#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QStandardItemModel>
#include <QTest>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "PanewerkTestEnvironment.h"
#include "panewerk/collections/IndexPath.h"
#include "panewerk/collections/KeyboardNavigableListView.h"

// Found by argument-dependent lookup, so that failures show paths as text.
namespace panewerk {
inline void PrintTo(const IndexPath& path, std::ostream* out) { *out << path.debugDescription(); }
}  // namespace panewerk

namespace panewerk_collection_tests {

using panewerk::IndexPath;

struct NavigationCase {
  std::string name;
  std::vector<std::int64_t> counts;
  IndexPath from;
  std::optional<IndexPath> after;
  std::optional<IndexPath> before;
};

TEST(IndexPathNavigation, StepsAcrossSectionsSkippingEmptyOnesWithoutWrapping) {
  const std::vector<NavigationCase> cases = {
      {"inside a section", {3, 2}, {0, 1}, IndexPath{0, 2}, IndexPath{0, 0}},
      {"from the end of a section", {3, 2}, {0, 2}, IndexPath{1, 0}, IndexPath{0, 1}},
      {"from the start of a section", {3, 2}, {1, 0}, IndexPath{1, 1}, IndexPath{0, 2}},
      {"the last item", {3, 2}, {1, 1}, std::nullopt, IndexPath{1, 0}},
      {"the first item", {3, 2}, {0, 0}, IndexPath{0, 1}, std::nullopt},
      {"over an empty section forward", {3, 0, 2}, {0, 2}, IndexPath{2, 0}, IndexPath{0, 1}},
      {"over an empty section back", {3, 0, 2}, {2, 0}, IndexPath{2, 1}, IndexPath{0, 2}},
      {"over leading and trailing empty sections", {0, 1, 0}, {1, 0}, std::nullopt, std::nullopt},
  };
  for (const NavigationCase& navigation : cases) {
    SCOPED_TRACE(navigation.name);
    EXPECT_EQ(panewerk::indexPathAfter(navigation.counts, navigation.from), navigation.after);
    EXPECT_EQ(panewerk::indexPathBefore(navigation.counts, navigation.from), navigation.before);
  }
}

TEST(IndexPathNavigation, FirstAndLastSkipEmptySections) {
  const std::vector<std::int64_t> counts = {0, 3, 2, 0};
  EXPECT_EQ(panewerk::firstIndexPath(counts), (IndexPath{1, 0}));
  EXPECT_EQ(panewerk::lastIndexPath(counts), (IndexPath{2, 1}));
  const std::vector<std::int64_t> allEmpty = {0, 0};
  EXPECT_EQ(panewerk::firstIndexPath(allEmpty), std::nullopt);
  EXPECT_EQ(panewerk::lastIndexPath(allEmpty), std::nullopt);
  EXPECT_EQ(panewerk::firstIndexPath({}), std::nullopt);
  EXPECT_EQ(panewerk::lastIndexPath({}), std::nullopt);
}

TEST(IndexPathSets, ItemsOfSectionZero) {
  EXPECT_TRUE(panewerk::indexPathSetOfItem(std::nullopt).empty());
  EXPECT_EQ(panewerk::indexPathSetOfItem(4), (panewerk::IndexPathSet{IndexPath{0, 4}}));
  EXPECT_TRUE(panewerk::indexPathSetOfItems({}).empty());
  EXPECT_EQ(panewerk::indexPathSetOfItems({1, 3}), (panewerk::IndexPathSet{IndexPath{0, 1}, IndexPath{0, 3}}));
  EXPECT_EQ(panewerk::itemsOf({IndexPath{0, 3}, IndexPath{1, 3}, IndexPath{1, 5}}),
            (std::unordered_set<std::int64_t>{3, 5}));
}

// Five rows shown as sections of 3, 0 and 2 items.
class SectionedListView : public panewerk::KeyboardNavigableListView {
 public:
  std::vector<std::int64_t> sectionItemCounts() const override { return {3, 0, 2}; }
};

class KeyboardNavigableListViewTest : public panewerk_test::QtTest {
 protected:
  void fill(QListView& view, int rows) {
    for (int row = 0; row < rows; ++row) model.appendRow(new QStandardItem(QString::number(row)));
    view.setModel(&model);
    view.setViewMode(QListView::IconMode);
    view.setFlow(QListView::LeftToRight);
    view.setWrapping(true);
    view.setGridSize(QSize(40, 40));
    view.resize(100, 200);  // two items a row
  }

  static int pressAndRead(QListView& view, Qt::Key key) {
    QTest::keyClick(&view, key);
    return view.currentIndex().row();
  }

  QStandardItemModel model;
};

TEST_F(KeyboardNavigableListViewTest, LeftAndRightStepInIndexPathOrderAcrossRowsAndStopAtTheEnds) {
  SectionedListView view;
  fill(view, 5);
  view.setCurrentIndex(model.index(2, 0));
  EXPECT_EQ(pressAndRead(view, Qt::Key_Right), 3);  // section 0's last item to section 2's first
  EXPECT_EQ(pressAndRead(view, Qt::Key_Right), 4);
  EXPECT_EQ(pressAndRead(view, Qt::Key_Right), 4);  // the last item stays
  EXPECT_EQ(pressAndRead(view, Qt::Key_Left), 3);
  EXPECT_EQ(pressAndRead(view, Qt::Key_Left), 2);
  view.setCurrentIndex(model.index(0, 0));
  EXPECT_EQ(pressAndRead(view, Qt::Key_Left), 0);  // the first item stays
  EXPECT_EQ(view.indexPathForRow(3), (IndexPath{2, 0}));
  EXPECT_EQ(view.rowForIndexPath(IndexPath{1, 0}), std::nullopt);
}

TEST_F(KeyboardNavigableListViewTest, APlainViewIsOneSectionAndUpAndDownKeepTheirRows) {
  panewerk::KeyboardNavigableListView view;
  fill(view, 4);
  view.setCurrentIndex(model.index(1, 0));
  EXPECT_EQ(pressAndRead(view, Qt::Key_Right), 2);  // from the end of a row to the next row
  EXPECT_EQ(pressAndRead(view, Qt::Key_Right), 3);
  EXPECT_EQ(pressAndRead(view, Qt::Key_Right), 3);
  EXPECT_EQ(pressAndRead(view, Qt::Key_Up), 1);  // the list view's own vertical move
}

}  // namespace panewerk_collection_tests
