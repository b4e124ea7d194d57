#include <gtest/gtest.h>

#include <QPainter>

#include <chrono>

#include "ColorPickerTestEnvironment.h"
#include "color_picker/cell/ColorPickerMenuCellView.h"

namespace {

using color_picker::ColorPickerMenuCellView;
using namespace std::chrono_literals;

class ColorPickerMenuCellViewTests : public color_picker_test::ColorPickerQtTest {
 protected:
  color_picker::ColorPickerSwatchColorSet colorSet{QColor(255, 0, 0), QColor(0, 0, 255)};
};

TEST_F(ColorPickerMenuCellViewTests, SwatchSitsTwoInsideTheCell) {
  ColorPickerMenuCellView cell(colorSet);
  cell.show();
  EXPECT_EQ(cell.size(), QSize(48, 26));
  EXPECT_EQ(cell.swatchView().geometry(), QRect(2, 2, 44, 22));
  EXPECT_EQ(cell.swatchView().colorSet(), colorSet);
}

TEST_F(ColorPickerMenuCellViewTests, CheckmarkIsMadeOnceThenShownAndHidden) {
  ColorPickerMenuCellView cell(colorSet);
  EXPECT_EQ(cell.checkmarkView(), nullptr);
  cell.setSelected(true);
  auto* checkmark = cell.checkmarkView();
  ASSERT_NE(checkmark, nullptr);
  cell.setSelected(true);
  int checkmarks = 0;
  for (QObject* child : cell.children())
    if (dynamic_cast<color_picker::ColorPickerMenuCellCheckmarkView*>(child) != nullptr) ++checkmarks;
  EXPECT_EQ(checkmarks, 1);
  EXPECT_TRUE(cell.isCheckmarkShown());

  cell.setSelected(false);
  EXPECT_FALSE(cell.isCheckmarkShown());
  cell.setSelected(true);
  EXPECT_EQ(cell.checkmarkView(), checkmark);
  EXPECT_TRUE(cell.isCheckmarkShown());

  cell.show();
  EXPECT_EQ(checkmark->geometry(), QRect(17, 6, 14, 14));  // centred
}

TEST_F(ColorPickerMenuCellViewTests, HighlightIsPaintedBehindTheSwatch) {
  ColorPickerMenuCellView cell(colorSet);
  QPalette palette = cell.palette();
  palette.setColor(QPalette::Highlight, QColor(0, 200, 0));
  cell.setPalette(palette);
  cell.show();
  auto render = [&] {
    QImage image(cell.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    cell.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
  };
  EXPECT_EQ(render().pixelColor(1, 13).alpha(), 0);
  cell.setHighlighted(true);
  EXPECT_TRUE(cell.isHighlightShown());
  const QImage highlighted = render();
  EXPECT_EQ(highlighted.pixelColor(1, 13), QColor(0, 200, 0));  // the margin beside the swatch
  EXPECT_GT(highlighted.pixelColor(10, 8).red(), 200);          // the swatch over it
  EXPECT_EQ(highlighted.pixelColor(0, 0).alpha(), 0);           // the rounded corner
}

TEST_F(ColorPickerMenuCellViewTests, FlashHidesTheHighlightFor50MillisecondsThenCompletesOnce) {
  struct Case {
    bool highlighted;
  };
  for (Case testCase : {Case{false}, Case{true}}) {
    ColorPickerMenuCellView cell(colorSet);
    cell.setHighlighted(testCase.highlighted);
    int completions = 0;
    cell.flashHighlight([&] { ++completions; });
    EXPECT_FALSE(cell.isHighlightShown());
    advance(49ms);
    EXPECT_FALSE(cell.isHighlightShown());
    EXPECT_EQ(completions, 0);
    advance(1ms);
    EXPECT_EQ(cell.isHighlightShown(), testCase.highlighted);
    EXPECT_EQ(completions, 1);
    scheduler->run();
    EXPECT_EQ(completions, 1);
  }
}

TEST_F(ColorPickerMenuCellViewTests, FlashCompletesAlsoWhenTheCellIsGone) {
  auto* cell = new ColorPickerMenuCellView(colorSet);
  int completions = 0;
  cell->flashHighlight([&] { ++completions; });
  delete cell;
  scheduler->run();
  EXPECT_EQ(completions, 1);
}

}  // namespace
