#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QListView>
#include <QProgressBar>
#include <QPushButton>
#include <QStringListModel>
#include <QToolButton>

#include <memory>
#include <thread>
#include <vector>

#include "StreamwerkTestSupport.h"
#include "panewerk/collections/KeyboardNavigableListView.h"
#include "panewerk/factories/SegmentedControl.h"
#include "streamwerk/controls/ControlBindings.h"
#include "streamwerk/controls/ItemViewSelection.h"
#include "streamwerk/controls/SegmentedControlBindings.h"

namespace streamwerk_binding_tests {

using panewerk::IndexPath;
using panewerk::IndexPathSet;
using streamwerk_test::SignalRecorder;

std::unique_ptr<panewerk::SegmentedControl> makeControl() {
  return std::make_unique<panewerk::SegmentedControl>(std::vector<panewerk::ToolbarSegment>{
      {QStringLiteral("first"), std::nullopt}, {QStringLiteral("second"), std::nullopt}, {QStringLiteral("third"), std::nullopt}});
}

class SegmentedControlBindingsTest : public streamwerk_test::QtTest {};

TEST_F(SegmentedControlBindingsTest, ASegmentsStateArrivesOnEveryClickAlsoWhenItDidNotChange) {
  std::unique_ptr<panewerk::SegmentedControl> control = makeControl();
  std::vector<int> callbackClicks;
  control->setSegmentClickedCallback([&](int segment) { callbackClicks.push_back(segment); });
  SignalRecorder<bool> second(streamwerk::isSelectedValues(*control, 1));
  reactive::MutableProperty<bool> selected(true);
  reactive::ScopedDisposable binding(reactive::bind(streamwerk::isSelected(*control, 1), selected.producer()));

  control->segmentButton(0)->click();
  control->segmentButton(2)->click();
  control->segmentButton(1)->click();
  control->segmentButton(0)->click();

  EXPECT_EQ(second.values(), (std::vector<bool>{true, true, false, false}));
  EXPECT_EQ(callbackClicks, (std::vector<int>{0, 2, 1, 0}));

  control.reset();
  EXPECT_TRUE(second.hasEnded());
}

TEST_F(SegmentedControlBindingsTest, PerSegmentTargetsApplyEachValueToTheirSegmentOnly) {
  std::unique_ptr<panewerk::SegmentedControl> control = makeControl();
  reactive::MutableProperty<bool> enabled(false);
  reactive::MutableProperty<QString> tip(QStringLiteral("Zoom in"));
  reactive::CompositeDisposable bindings;
  bindings += reactive::bind(streamwerk::isEnabled(*control, 2), enabled.producer());
  bindings += reactive::bind(streamwerk::toolTip(*control, 0), tip.producer());
  bindings += reactive::bind(streamwerk::isEnabled(*control, 7), enabled.producer());
  reactive::ScopedDisposable scope(bindings);

  EXPECT_FALSE(control->isSegmentEnabled(2));
  EXPECT_TRUE(control->isSegmentEnabled(1));
  EXPECT_EQ(control->segmentButton(0)->toolTip(), QStringLiteral("Zoom in"));
  EXPECT_TRUE(control->segmentButton(1)->toolTip().isEmpty());
  enabled.setValue(true);
  EXPECT_TRUE(control->isSegmentEnabled(2));
}

TEST_F(SegmentedControlBindingsTest, ASelectOneControlReportsItsSelectedSegmentPerClickAndFollowsABoundIndex) {
  auto control = std::make_unique<panewerk::SegmentedControl>(
      std::vector<panewerk::ToolbarSegment>{{QStringLiteral("left"), std::nullopt},
                                            {QStringLiteral("centre"), std::nullopt},
                                            {QStringLiteral("right"), std::nullopt}},
      panewerk::SegmentTrackingMode::selectOne, panewerk::SegmentDistribution::fillEqually);
  SignalRecorder<int> selections(streamwerk::selectedSegmentValues(*control));
  reactive::MutableProperty<int> index(2);
  reactive::ScopedDisposable binding(reactive::bind(streamwerk::selectedSegment(*control), index.producer()));
  EXPECT_TRUE(control->isSegmentSelected(2));
  EXPECT_TRUE(selections.values().empty()) << "a bound value is no click";

  control->segmentButton(0)->click();
  control->segmentButton(0)->click();
  EXPECT_EQ(selections.values(), (std::vector<int>{0, 0}));
  index.setValue(-1);
  EXPECT_EQ(control->selectedSegment(), -1);
  index.setValue(1);
  EXPECT_EQ(control->selectedSegment(), 1);
  EXPECT_FALSE(control->isSegmentSelected(0));

  control.reset();
  EXPECT_TRUE(selections.hasEnded());
}

class ControlBindingsTest : public streamwerk_test::QtTest {};

TEST_F(ControlBindingsTest, AValueBoundFromAWorkerThreadIsAppliedOnTheMainThread) {
  QPushButton button(QStringLiteral("Before"));
  reactive::Pipe<QString> titles = reactive::Signal<QString>::pipe();
  reactive::ScopedDisposable binding(reactive::bind(streamwerk::title(button), titles.output));

  std::thread worker([&] { titles.input.send(QStringLiteral("After")); });
  worker.join();
  EXPECT_EQ(button.text(), QStringLiteral("Before"));

  QCoreApplication::processEvents();
  EXPECT_EQ(button.text(), QStringLiteral("After"));

  // Queued for a button that went meanwhile: dropped.
  auto doomed = std::make_unique<QPushButton>();
  reactive::ScopedDisposable doomedBinding(reactive::bind(streamwerk::title(*doomed), titles.output));
  std::thread laterWorker([&] { titles.input.send(QStringLiteral("Too late")); });
  laterWorker.join();
  doomed.reset();
  QCoreApplication::processEvents();
  EXPECT_EQ(button.text(), QStringLiteral("Too late"));
}

TEST_F(ControlBindingsTest, ToolbarItemsAndProgressBarsTakeEveryValue) {
  QAction item;
  QProgressBar bar;
  bar.setRange(0, 100);
  reactive::MutableProperty<bool> enabled(false);
  reactive::MutableProperty<bool> animating(true);
  reactive::CompositeDisposable bindings;
  bindings += reactive::bind(streamwerk::isEnabled(item), enabled.producer());
  bindings += reactive::bind(streamwerk::isAnimating(bar), animating.producer());
  reactive::ScopedDisposable scope(bindings);
  EXPECT_FALSE(item.isEnabled());
  EXPECT_EQ(bar.maximum(), 0);

  animating.setValue(false);
  EXPECT_EQ(bar.minimum(), 0);
  EXPECT_EQ(bar.maximum(), 1);
  EXPECT_EQ(bar.value(), 0);
  animating.setValue(true);
  animating.setValue(true);
  EXPECT_EQ(bar.maximum(), 0);
  enabled.setValue(true);
  EXPECT_TRUE(item.isEnabled());
}

class ItemViewSelectionTest : public streamwerk_test::QtTest {
 protected:
  void SetUp() override {
    QtTest::SetUp();
    model_.setStringList({"a", "b", "c", "d", "e"});
    view_.setModel(&model_);
    view_.setSelectionMode(QAbstractItemView::MultiSelection);
  }

  void selectRow(int row) { view_.selectionModel()->select(model_.index(row), QItemSelectionModel::Select); }

  QStringListModel model_;
  QListView view_;
};

TEST_F(ItemViewSelectionTest, SelectionChangesAndResetsAreSentAsPathsWithoutRepeats) {
  SignalRecorder<IndexPathSet> values(streamwerk::selectionIndexPathsValues(view_));
  EXPECT_EQ(values.count(), 0u);

  selectRow(2);
  selectRow(2);
  view_.selectionModel()->select(model_.index(2), QItemSelectionModel::ClearAndSelect);
  selectRow(4);
  model_.setStringList({"x", "y", "z"});

  EXPECT_EQ(values.values(), (std::vector<IndexPathSet>{{IndexPath{0, 2}}, {IndexPath{0, 2}, IndexPath{0, 4}}, {}}));
}

TEST_F(ItemViewSelectionTest, ALayoutChangeThatMovesTheSelectionIsSent) {
  SignalRecorder<IndexPathSet> values(streamwerk::selectionIndexPathsValues(view_));
  selectRow(0);

  model_.sort(0, Qt::DescendingOrder);

  EXPECT_EQ(values.values(), (std::vector<IndexPathSet>{{IndexPath{0, 0}}, {IndexPath{0, 4}}}));
}

TEST_F(ItemViewSelectionTest, BindingPathsSelectsExactlyTheirRows) {
  selectRow(0);
  SignalRecorder<IndexPathSet> values(streamwerk::selectionIndexPathsValues(view_));
  reactive::MutableProperty<IndexPathSet> selection(IndexPathSet{IndexPath{0, 1}, IndexPath{0, 3}, IndexPath{0, 9}, IndexPath{1, 0}});
  reactive::ScopedDisposable binding(reactive::bind(streamwerk::selectionIndexPaths(view_), selection.producer()));

  EXPECT_EQ(streamwerk::selectedIndexPaths(view_), (IndexPathSet{IndexPath{0, 1}, IndexPath{0, 3}}));
  EXPECT_FALSE(view_.selectionModel()->isRowSelected(0, {}));
  EXPECT_EQ(values.values(), (std::vector<IndexPathSet>{{IndexPath{0, 1}, IndexPath{0, 3}}}));

  selection.setValue({});
  EXPECT_TRUE(view_.selectionModel()->selectedIndexes().isEmpty());
}

// Rows 0 and 1 are section 0, rows 2 to 4 section 1.
class SectionedListView final : public panewerk::KeyboardNavigableListView {
 public:
  std::vector<std::int64_t> sectionItemCounts() const override { return {2, 3}; }
};

TEST_F(ItemViewSelectionTest, AKeyboardNavigableListViewsSectionsAreThePathsSections) {
  SectionedListView view;
  view.setModel(&model_);
  SignalRecorder<IndexPathSet> values(streamwerk::selectionIndexPathsValues(view));

  view.selectionModel()->select(model_.index(3), QItemSelectionModel::Select);
  reactive::MutableProperty<IndexPathSet> selection(IndexPathSet{IndexPath{0, 1}, IndexPath{1, 2}});
  reactive::ScopedDisposable binding(reactive::bind(streamwerk::selectionIndexPaths(view), selection.producer()));

  EXPECT_EQ(values.values(), (std::vector<IndexPathSet>{{IndexPath{1, 1}}, {IndexPath{0, 1}, IndexPath{1, 2}}}));
  EXPECT_TRUE(view.selectionModel()->isRowSelected(4, {}));
}

TEST_F(ItemViewSelectionTest, TheSignalEndsWithTheView) {
  auto view = std::make_unique<QListView>();
  view->setModel(&model_);
  SignalRecorder<IndexPathSet> values(streamwerk::selectionIndexPathsValues(*view));

  view.reset();
  model_.setStringList({"after"});

  EXPECT_TRUE(values.hasEnded());
  EXPECT_EQ(values.count(), 0u);
}

}  // namespace streamwerk_binding_tests
