#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

#include <algorithm>
#include <vector>

#include "ColorPickerTestEnvironment.h"
#include "color_picker/cell/ColorPickerMenuCellView.h"
#include "color_picker/menu/ColorPickerMenuView.h"
#include "logging/test_support/RecordingLogHandler.h"

namespace {

using color_picker::ColorPickerMenuView;
using color_picker_test::makeSwatchItems;

class ColorPickerMenuViewTests : public color_picker_test::ColorPickerQtTest {
 protected:
  // Nine swatches in three columns, shown on their own.
  void SetUp() override {
    ColorPickerQtTest::SetUp();
    view = std::make_unique<ColorPickerMenuView>(3, makeSwatchItems(9));
    view->setSelectionDidChangeCallback([this](std::int64_t index) { callbacks.push_back(index); });
  }
  QPoint cellCenter(std::int64_t index) const { return view->cellView(index).geometry().center(); }
  // Sends a key press; whether the view kept it.
  bool press(Qt::Key key) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(view.get(), &event);
    return event.isAccepted();
  }
  std::vector<std::int64_t> highlightedCells() const {
    std::vector<std::int64_t> result;
    for (std::int64_t index = 0; index < 9; ++index)
      if (view->cellView(index).isHighlighted()) result.push_back(index);
    return result;
  }

  std::unique_ptr<ColorPickerMenuView> view;
  std::vector<std::int64_t> callbacks;
};

TEST_F(ColorPickerMenuViewTests, GridOfCellsWithSpacingAndMargins) {
  view->show();
  EXPECT_EQ(view->size(), QSize(3 * 48 + 2 * 2 + 10, 3 * 26 + 2 * 2 + 2));
  EXPECT_EQ(view->cellView(0).geometry(), QRect(5, 1, 48, 26));
  EXPECT_EQ(view->cellView(4).geometry(), QRect(5 + 50, 1 + 28, 48, 26));
  EXPECT_EQ(view->cellView(8).geometry(), QRect(5 + 100, 1 + 56, 48, 26));
  EXPECT_EQ(view->cellView(4).colorSet(), makeSwatchItems(9)[4].colorSet);

  ColorPickerMenuView shortLastRow(4, makeSwatchItems(10));
  shortLastRow.show();
  EXPECT_EQ(shortLastRow.size(), QSize(4 * 48 + 3 * 2 + 10, 3 * 26 + 2 * 2 + 2));
  EXPECT_EQ(shortLastRow.cellView(9).geometry().topLeft(), QPoint(5 + 50, 1 + 56));
}

TEST_F(ColorPickerMenuViewTests, SelectionMovesTheCheckmarkAndReportsOnlyChanges) {
  EXPECT_EQ(view->selectionIndex(), 0);
  EXPECT_TRUE(view->cellView(0).isSelected());
  view->setSelectionIndex(0);
  EXPECT_TRUE(callbacks.empty());

  view->setSelectionIndex(5);
  EXPECT_EQ(callbacks, std::vector<std::int64_t>{5});
  EXPECT_FALSE(view->cellView(0).isSelected());
  EXPECT_TRUE(view->cellView(5).isSelected());
  EXPECT_EQ(std::count_if(callbacks.begin(), callbacks.end(), [](auto) { return true; }), 1);
}

TEST_F(ColorPickerMenuViewTests, ArrowKeysStepTheHighlightThroughTheGrid) {
  struct Step {
    Qt::Key key;
    std::optional<std::int64_t> highlight;
  };
  // From no highlight: Right gives the first; then across a row end, down, and steps off the
  // grid that leave the highlight where it is.
  const std::vector<Step> steps = {
      {Qt::Key_Right, 0}, {Qt::Key_Right, 1}, {Qt::Key_Right, 2}, {Qt::Key_Right, 3}, {Qt::Key_Down, 6},
      {Qt::Key_Down, 6},  {Qt::Key_Left, 5},  {Qt::Key_Up, 2},    {Qt::Key_Up, 2},    {Qt::Key_Escape, 2},
  };
  for (const Step& step : steps) {
    press(step.key);
    EXPECT_EQ(view->highlightIndex(), step.highlight) << "after key " << step.key;
  }
  EXPECT_EQ(highlightedCells(), std::vector<std::int64_t>{2});

  view->setHighlightIndex(std::nullopt);
  press(Qt::Key_Up);
  EXPECT_EQ(view->highlightIndex(), 8);
  EXPECT_TRUE(callbacks.empty());
}

TEST_F(ColorPickerMenuViewTests, EscapeAndTabAreLeftToTheMenu) {
  EXPECT_FALSE(press(Qt::Key_Escape));
  EXPECT_FALSE(press(Qt::Key_Tab));
  EXPECT_TRUE(press(Qt::Key_Right));
  EXPECT_TRUE(press(Qt::Key_Delete));
}

TEST_F(ColorPickerMenuViewTests, PointerHighlightsTheCellItIsOverUntilItLeavesTheView) {
  view->show();
  QTest::mouseMove(view.get(), cellCenter(4));
  // Moves without a button come from the platform's pointer; a held button sends them here.
  QTest::mousePress(view.get(), Qt::LeftButton, {}, QPoint(0, 0));
  QTest::mouseMove(view.get(), cellCenter(4));
  EXPECT_EQ(view->highlightIndex(), 4);
  QTest::mouseMove(view.get(), cellCenter(4) + QPoint(25, 0));  // the spacing after it
  EXPECT_EQ(view->highlightIndex(), 4);
  QTest::mouseMove(view.get(), cellCenter(5));
  EXPECT_EQ(view->highlightIndex(), 5);
  EXPECT_EQ(highlightedCells(), std::vector<std::int64_t>{5});
  QTest::mouseMove(view.get(), QPoint(-10, 10));
  EXPECT_EQ(view->highlightIndex(), std::nullopt);
  QTest::mouseRelease(view.get(), Qt::LeftButton, {}, QPoint(-10, 10));
  scheduler->run();
  EXPECT_TRUE(callbacks.empty());

  view->setHighlightIndex(3);
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(view.get(), &leave);
  EXPECT_EQ(view->highlightIndex(), std::nullopt);
}

TEST_F(ColorPickerMenuViewTests, ReleaseConfirmsTheHighlightAfterTheFlash) {
  view->show();
  view->setHighlightIndex(7);
  QTest::mouseClick(view.get(), Qt::LeftButton, {}, cellCenter(7));
  EXPECT_FALSE(view->cellView(7).isHighlightShown());
  EXPECT_TRUE(callbacks.empty());
  advance(std::chrono::milliseconds(50));
  EXPECT_EQ(callbacks, std::vector<std::int64_t>{7});
  EXPECT_EQ(view->selectionIndex(), 7);
}

TEST_F(ColorPickerMenuViewTests, ConfirmationAfterTheViewIsGoneChangesNothing) {
  view->setHighlightIndex(3);
  press(Qt::Key_Space);
  view.reset();
  scheduler->run();
  EXPECT_TRUE(callbacks.empty());
}

TEST_F(ColorPickerMenuViewTests, LogsItsStepsAtDebugLevel) {
  logging::test_support::RecordingLogHandlerFactoryScope logs;
  ColorPickerMenuView logged(3, makeSwatchItems(9));
  logged.setHighlightIndex(2);
  logged.setSelectionIndex(4);
  logged.setHighlightIndex(std::nullopt);
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(&logged, &escape);
  QKeyEvent letter(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
  QApplication::sendEvent(&logged, &letter);
  QKeyEvent returnKey(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(&logged, &returnKey);

  EXPECT_EQ(logs.record().messages("app.plexa.PlexaColorPicker.menuView"),
            (std::vector<std::string>{"highlightIndex=2", "selectionIndex=4", "highlightIndex=none",
                                      "keyDown(with:) event.key=escape", "keyDown(with:) event.key=none",
                                      "keyDown(with:) event.key=return",
                                      "_confirmSelectionIfPossible() highlightIndex=none"}));
}

TEST(ColorPickerMenuViewDeathTests, NeedsColumnsAndItems) {
  color_picker_test::ensureColorPickerQtApplication();
  EXPECT_DEATH(ColorPickerMenuView(0, makeSwatchItems(3)), "at least one column");
  EXPECT_DEATH(ColorPickerMenuView(3, {}), "at least one item");
}

}  // namespace
