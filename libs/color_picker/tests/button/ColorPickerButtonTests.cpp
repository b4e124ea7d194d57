#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QTest>
#include <QWidgetAction>

#include <chrono>
#include <memory>
#include <vector>

#include "ColorPickerTestEnvironment.h"
#include "color_picker/button/ColorPickerButton.h"
#include "color_picker/button/ColorPickerPopUpButton.h"
#include "color_picker/cell/ColorPickerMenuCellView.h"
#include "color_picker/menu/ColorPickerMenuModeDetector.h"
#include "color_picker/menu/ColorPickerMenuView.h"

namespace {

using color_picker::ColorPickerButton;
using color_picker::ColorPickerItem;
using color_picker::ColorPickerMenuMode;
using color_picker_test::makeSwatchItems;
using namespace std::chrono_literals;

class ColorPickerButtonTests : public color_picker_test::ColorPickerQtTest {
 protected:
  // Nine swatches in three columns on a button near the right of a window.
  void SetUp() override {
    ColorPickerQtTest::SetUp();
    window = std::make_unique<QWidget>();
    window->setGeometry(40, 40, 500, 300);
    button = new ColorPickerButton(3, window.get());
    button->setGeometry(400, 30, 60, 22);
    button->setItems(makeSwatchItems(9));
    button->setSelectionDidChangeCallback([this](std::int64_t index) { callbacks.push_back(index); });
    window->show();
  }
  void TearDown() override {
    window.reset();
    ColorPickerQtTest::TearDown();
  }

  QWidget& popUp() const { return button->popUpButton(); }
  color_picker::ColorPickerMenuView& view() const { return *button->menuView(); }
  QPoint pressPoint() const { return QPoint(20, 10); }
  QPoint cellCenterInView(std::int64_t index) const { return view().cellView(index).geometry().center(); }

  // Presses on the button with the pointer there; the menu opens.
  void pressButton() {
    QCursor::setPos(popUp().mapToGlobal(pressPoint()));
    QTest::mousePress(&popUp(), Qt::LeftButton, {}, pressPoint());
  }
  // A quick click: the release that ends it comes within the detection interval.
  void clickButton() {
    pressButton();
    advance(80ms);
    QTest::mouseRelease(&popUp(), Qt::LeftButton, {}, pressPoint());
  }

  std::unique_ptr<QWidget> window;
  ColorPickerButton* button = nullptr;
  std::vector<std::int64_t> callbacks;
};

TEST_F(ColorPickerButtonTests, ItemsSelectTheFirstWithoutACallback) {
  ColorPickerButton fresh(3);
  EXPECT_EQ(fresh.selectionIndex(), std::nullopt);
  EXPECT_EQ(fresh.menuView(), nullptr);

  EXPECT_EQ(button->selectionIndex(), 0);
  button->selectItem(4);
  EXPECT_EQ(callbacks, std::vector<std::int64_t>{4});
  button->selectItem(4);
  EXPECT_EQ(callbacks, std::vector<std::int64_t>{4});
  EXPECT_TRUE(view().cellView(4).isSelected());

  button->setItems(makeSwatchItems(9));
  EXPECT_EQ(button->selectionIndex(), 0);
  EXPECT_EQ(callbacks, std::vector<std::int64_t>{4});
}

TEST_F(ColorPickerButtonTests, RemovingAllItemsLeavesNoSelection) {
  button->removeAllItems();
  EXPECT_TRUE(button->items().empty());
  EXPECT_EQ(button->selectionIndex(), std::nullopt);
  EXPECT_EQ(button->menuView(), nullptr);
  ASSERT_NE(button->menu(), nullptr);
  ASSERT_EQ(button->menu()->actions().size(), 1);
  auto* action = qobject_cast<QWidgetAction*>(button->menu()->actions().front());
  ASSERT_NE(action, nullptr);
  EXPECT_EQ(action->defaultWidget(), nullptr);
  EXPECT_TRUE(callbacks.empty());
}

TEST_F(ColorPickerButtonTests, MenuOpensWithItsRightEdgeOnTheButtonsAtItsTop) {
  button->selectItem(7);
  pressButton();
  QMenu* menu = button->menu();
  ASSERT_TRUE(menu->isVisible());
  const QRect buttonFrame(popUp().mapToGlobal(QPoint(0, 0)), popUp().size());
  EXPECT_EQ(menu->geometry().right(), buttonFrame.right());
  EXPECT_EQ(menu->geometry().top(), buttonFrame.top());
  EXPECT_EQ(view().highlightIndex(), 7);  // the selected swatch starts highlighted
}

TEST_F(ColorPickerButtonTests, QuickClickThenKeysPickASwatch) {
  clickButton();
  EXPECT_EQ(view().modeDetector().mode(), ColorPickerMenuMode::sticky);
  EXPECT_TRUE(view().hasFocus());
  QTest::keyClick(&view(), Qt::Key_Right);
  EXPECT_EQ(view().highlightIndex(), 1);
  QTest::keyClick(&view(), Qt::Key_Return);
  EXPECT_FALSE(view().cellView(1).isHighlightShown());

  advance(49ms);
  EXPECT_TRUE(callbacks.empty());
  EXPECT_TRUE(button->menu()->isVisible());
  advance(1ms);
  EXPECT_EQ(callbacks, std::vector<std::int64_t>{1});
  EXPECT_FALSE(button->menu()->isVisible());
  EXPECT_EQ(button->selectionIndex(), 1);
  scheduler->run();
  EXPECT_EQ(callbacks, std::vector<std::int64_t>{1});
}

TEST_F(ColorPickerButtonTests, MenuOpenedFromTheKeyboardIsStickyAtOnce) {
  popUp().setFocus();
  QTest::keyClick(&popUp(), Qt::Key_Space);
  ASSERT_TRUE(button->menu()->isVisible());
  EXPECT_EQ(view().modeDetector().mode(), ColorPickerMenuMode::sticky);
  EXPECT_TRUE(view().hasFocus());
  QTest::keyClick(&view(), Qt::Key_Left);  // from the first swatch: nowhere to go
  QTest::keyClick(&view(), Qt::Key_Down);
  QTest::keyClick(&view(), Qt::Key_Space);
  scheduler->run();
  EXPECT_EQ(callbacks, std::vector<std::int64_t>{3});
  EXPECT_FALSE(button->menu()->isVisible());
}

TEST_F(ColorPickerButtonTests, ReturnAtOnceReselectsWithoutACallback) {
  button->selectItem(2);
  callbacks.clear();
  clickButton();
  QTest::keyClick(&view(), Qt::Key_Return);
  scheduler->run();
  EXPECT_FALSE(button->menu()->isVisible());
  EXPECT_EQ(button->selectionIndex(), 2);
  EXPECT_TRUE(callbacks.empty());
}

TEST_F(ColorPickerButtonTests, PressDragAndLateReleaseSelectsTheSwatchUnderThePointer) {
  pressButton();
  QTest::mouseMove(&view(), cellCenterInView(4));
  EXPECT_EQ(view().highlightIndex(), 4);
  advance(250ms);
  EXPECT_EQ(view().modeDetector().mode(), ColorPickerMenuMode::nonSticky);
  EXPECT_FALSE(view().hasFocus());

  QCursor::setPos(view().mapToGlobal(cellCenterInView(4)));
  QTest::mouseRelease(&view(), Qt::LeftButton, {}, cellCenterInView(4));
  advance(50ms);
  EXPECT_EQ(callbacks, std::vector<std::int64_t>{4});
  EXPECT_EQ(button->selectionIndex(), 4);
  EXPECT_FALSE(button->menu()->isVisible());
}

TEST_F(ColorPickerButtonTests, ReleaseAfterLeavingTheViewSelectsNothing) {
  pressButton();
  QTest::mouseMove(&view(), cellCenterInView(4));
  QTest::mouseMove(&view(), QPoint(-30, 20));
  EXPECT_EQ(view().highlightIndex(), std::nullopt);
  advance(250ms);
  QCursor::setPos(view().mapToGlobal(QPoint(-30, 20)));
  QTest::mouseRelease(&view(), Qt::LeftButton, {}, QPoint(-30, 20));
  scheduler->run();
  button->menu()->hide();
  EXPECT_TRUE(callbacks.empty());
  EXPECT_EQ(button->selectionIndex(), 0);
}

TEST_F(ColorPickerButtonTests, QuickReleaseOverASwatchOnlyHighlightsIt) {
  pressButton();
  QTest::mouseMove(&view(), cellCenterInView(5));
  advance(100ms);
  QTest::mouseRelease(&view(), Qt::LeftButton, {}, cellCenterInView(5));  // taken by the detector
  scheduler->run();
  EXPECT_TRUE(button->menu()->isVisible());
  EXPECT_EQ(view().highlightIndex(), 5);
  EXPECT_EQ(view().modeDetector().mode(), ColorPickerMenuMode::sticky);
  EXPECT_TRUE(callbacks.empty());
}

TEST_F(ColorPickerButtonTests, MenuClosedWithThePointerWhereThePressBeganSelectsTheHighlight) {
  struct Case {
    QPoint pointerWhenClosing;  // relative to the press point
    std::vector<std::int64_t> expected;
  };
  for (const Case& testCase : {Case{{0, 0}, {2}}, Case{{1, 0}, {}}}) {
    button->setItems(makeSwatchItems(9));
    callbacks.clear();
    clickButton();
    QTest::keyClick(&view(), Qt::Key_Right);
    QTest::keyClick(&view(), Qt::Key_Right);
    QCursor::setPos(popUp().mapToGlobal(pressPoint() + testCase.pointerWhenClosing));
    QTest::keyClick(&view(), Qt::Key_Escape);  // left to the menu, which closes
    EXPECT_FALSE(button->menu()->isVisible());
    EXPECT_EQ(callbacks, testCase.expected);
    scheduler->run();
  }
}

TEST_F(ColorPickerButtonTests, MenuRebuiltDuringAFlashChangesNothing) {
  clickButton();
  QTest::keyClick(&view(), Qt::Key_Right);
  QTest::keyClick(&view(), Qt::Key_Return);
  button->setItems(makeSwatchItems(6));
  scheduler->run();
  EXPECT_TRUE(callbacks.empty());
  EXPECT_EQ(button->selectionIndex(), 0);

  // The same once the old menu is really gone.
  clickButton();
  QTest::keyClick(&view(), Qt::Key_Right);
  QTest::keyClick(&view(), Qt::Key_Return);
  button->setItems(makeSwatchItems(6));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  scheduler->run();
  EXPECT_TRUE(callbacks.empty());
  EXPECT_EQ(button->selectionIndex(), 0);
}

TEST_F(ColorPickerButtonTests, FaceShowsTheSelectedSwatch) {
  button->setItems({ColorPickerItem{{QColor(255, 0, 0), QColor(0, 0, 255)}},
                    ColorPickerItem{{QColor(0, 255, 0), QColor(0, 255, 0)}}});
  auto render = [&] {
    QImage image(popUp().size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    popUp().render(&image);
    return image;
  };
  // Inside the colour area (7, 4, 27 × 11), away from its edge and the dividing line.
  EXPECT_EQ(render().pixelColor(11, 7), QColor(255, 0, 0));
  button->selectItem(1);
  EXPECT_EQ(render().pixelColor(11, 7), QColor(0, 255, 0));
  button->removeAllItems();
  EXPECT_NE(render().pixelColor(11, 7), QColor(0, 255, 0));
}

TEST(ColorPickerButtonDeathTests, ColumnsAndIndicesAreChecked) {
  color_picker_test::ensureColorPickerQtApplication();
  EXPECT_DEATH(ColorPickerButton(0), "at least one column");
  EXPECT_DEATH(
      {
        ColorPickerButton button(3);
        button.setItems(makeSwatchItems(9));
        button.selectItem(9);
      },
      "out of range");
}

}  // namespace
