// The export sheet and its pane bar over real presenters and stored preferences.

// The core before Qt: Qt's keyword macros would break its declarations.
#include "plexa_core/preferences/DictionaryPreferencesStore.h"
#include "plexa_core/preferences/PreferenceKeys.h"
#include "plexa_core/preferences/PreferencesRepository.h"
#include "plexa_core/presenters/ExportSheetPresenter.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>

#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "../AppQtTestSupport.h"
#include "panewerk/keys/Appearance.h"
#include "plexa_app/export/ExportSheet.h"
#include "plexa_app/export/ExportSheetBar.h"

namespace {

using plexa_app::ExportSheetBar;
using plexa_app::ExportSheetBarItemView;
using plexa_app::ExportSheetImagePaneView;
using plexa_app::ExportSheetPDFPaneView;
using plexa_app::ExportSheetWindow;
using plexa_core::ExportSheetCommand;

class ExportSheetTest : public plexa_app_test::QtEventLoopTest {
 protected:
  // A new sheet over the stored preferences, as each export makes one, recording its command.
  std::shared_ptr<plexa_core::ExportSheetPresenter> makePresenter() {
    auto presenter = std::make_shared<plexa_core::ExportSheetPresenter>(
        std::vector<plexa_core::ExportSheetFormat>{plexa_core::ExportSheetFormat::pdf,
                                                   plexa_core::ExportSheetFormat::image},
        "12.0", preferences);
    presenter->didPerformCommandCallback = [this](const ExportSheetCommand& command) { commands.push_back(command); };
    return presenter;
  }
  std::unique_ptr<ExportSheetWindow> openSheet() {
    auto sheet = std::make_unique<ExportSheetWindow>(makePresenter(), &window);
    sheet->open();
    QCoreApplication::processEvents();
    return sheet;
  }
  static ExportSheetPDFPaneView& pdfPane(ExportSheetWindow& sheet) {
    return dynamic_cast<ExportSheetPDFPaneView&>(*sheet.contentViewController().paneIfMade(0));
  }
  static ExportSheetImagePaneView& imagePane(ExportSheetWindow& sheet) {
    sheet.contentViewController().headerView().itemViews().at(1)->didPressCallback();
    sheet.contentViewController().finishPaneHeightAnimation();
    return dynamic_cast<ExportSheetImagePaneView&>(*sheet.contentViewController().shownPane());
  }

  std::shared_ptr<plexa_core::PreferencesRepository> preferences =
      std::make_shared<plexa_core::PreferencesRepository>(std::make_shared<plexa_core::DictionaryPreferencesStore>());
  std::vector<ExportSheetCommand> commands;
  QMainWindow window;
};

TEST_F(ExportSheetTest, TheFirstSheetShowsThePDFPaneWithTheDefaultOptionsAndBothPanesAre440Wide) {
  std::unique_ptr<ExportSheetWindow> sheet = openSheet();
  EXPECT_EQ(sheet->windowTitle(), "Export");
  EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
  ASSERT_EQ(sheet->contentViewController().shownPane(), sheet->contentViewController().paneIfMade(0));
  ExportSheetPDFPaneView& pdf = pdfPane(*sheet);
  EXPECT_EQ(pdf.checkboxes().size(), 1u);
  EXPECT_EQ(pdf.showGridCheckbox().text(), "Show Grid");
  EXPECT_FALSE(pdf.showGridCheckbox().isChecked());
  EXPECT_TRUE(pdf.descriptionLabel().wordWrap());
  EXPECT_EQ(pdf.width(), 440);
  // No control has the focus; the bar's first tile carries the tint.
  EXPECT_FALSE(pdf.showGridCheckbox().hasFocus());
  EXPECT_FALSE(sheet->contentViewController().exportButton().hasFocus());
  EXPECT_TRUE(sheet->contentViewController().exportButton().isDefault());
  const std::vector<ExportSheetBarItemView*>& tiles = sheet->contentViewController().headerView().itemViews();
  ASSERT_EQ(tiles.size(), 2u);
  EXPECT_EQ(tiles[0]->button().text(), "PDF");
  EXPECT_EQ(tiles[1]->button().text(), "Image");
  EXPECT_TRUE(tiles[0]->isSelected());
  EXPECT_FALSE(tiles[1]->isSelected());
  // 64 by 72 tiles, 8 apart, centred in the bar, on its bottom.
  const ExportSheetBar& bar = sheet->contentViewController().headerView();
  EXPECT_EQ(tiles[0]->size(), QSize(64, 72));
  EXPECT_EQ(tiles[1]->geometry().left() - tiles[0]->geometry().right() - 1, 8);
  EXPECT_LE(std::abs(tiles[0]->geometry().left() - (bar.width() - tiles[1]->geometry().right() - 1)), 1);
  EXPECT_GE(tiles[0]->geometry().left(), 20);
  EXPECT_EQ(tiles[0]->geometry().bottom(), bar.height() - 1);
  EXPECT_EQ(tiles[0]->geometry().top(), 8);

  ExportSheetImagePaneView& image = imagePane(*sheet);
  EXPECT_EQ(image.width(), 440);
  EXPECT_EQ(image.showGridCheckbox().text(), "Show Grid");
  EXPECT_FALSE(image.showGridCheckbox().isChecked());
  EXPECT_EQ(image.transparentBackgroundCheckbox().text(), "Transparent Background");
  EXPECT_TRUE(image.transparentBackgroundCheckbox().isChecked());
}

TEST_F(ExportSheetTest, AStoredPaneIndexOutsideThePanesOpensThePDFPane) {
  for (std::int64_t stored : {std::int64_t{5}, std::int64_t{-1}}) {
    preferences->setValue(plexa_core::preference_keys::exportSheetSelectedPaneIndex(), stored);
    std::unique_ptr<ExportSheetWindow> sheet = openSheet();
    EXPECT_EQ(sheet->contentViewController().shownPane(), sheet->contentViewController().paneIfMade(0)) << stored;
    EXPECT_TRUE(sheet->contentViewController().headerView().itemViews()[0]->isSelected()) << stored;
  }
}

TEST_F(ExportSheetTest, APaneChoiceOrACheckboxChangeIsWhatTheNextSheetShowsEvenAfterCancel) {
  {
    std::unique_ptr<ExportSheetWindow> sheet = openSheet();
    // A click on the PDF pane's box: stored at once; the image pane's own box keeps its value.
    QTest::mouseClick(&pdfPane(*sheet).showGridCheckbox(), Qt::LeftButton);
    EXPECT_TRUE(preferences->value(plexa_core::preference_keys::exportSheetPDFPaneState()).showGrid);
    ExportSheetImagePaneView& image = imagePane(*sheet);
    EXPECT_FALSE(image.showGridCheckbox().isChecked());
    QTest::mouseClick(&image.transparentBackgroundCheckbox(), Qt::LeftButton);
    QTest::mouseClick(&sheet->contentViewController().cancelButton(), Qt::LeftButton);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_TRUE(commands[0].is<ExportSheetCommand::Cancel>());
  }
  std::unique_ptr<ExportSheetWindow> next = openSheet();
  ASSERT_EQ(next->contentViewController().shownPane(), next->contentViewController().paneIfMade(1));
  auto& image = dynamic_cast<ExportSheetImagePaneView&>(*next->contentViewController().shownPane());
  EXPECT_FALSE(image.transparentBackgroundCheckbox().isChecked());
  EXPECT_FALSE(image.showGridCheckbox().isChecked());
  EXPECT_TRUE(next->contentViewController().headerView().itemViews()[1]->isSelected());
  // The PDF pane, made on the way back, shows its stored box.
  next->contentViewController().headerView().itemViews()[0]->didPressCallback();
  EXPECT_TRUE(pdfPane(*next).showGridCheckbox().isChecked());
}

TEST_F(ExportSheetTest, ReturnCommitsTheShownPanesOptionsEscapeAndTheWindowsCloseCancel) {
  std::unique_ptr<ExportSheetWindow> sheet = openSheet();
  imagePane(*sheet);
  QTest::keyClick(sheet.get(), Qt::Key_Return);
  ASSERT_EQ(commands.size(), 1u);
  const auto* commit = commands[0].getIf<ExportSheetCommand::Commit>();
  ASSERT_NE(commit, nullptr);
  const auto* state = commit->snapshot.getIf<plexa_core::ExportSheetImagePaneState>();
  ASSERT_NE(state, nullptr);
  EXPECT_EQ(*state, (plexa_core::ExportSheetImagePaneState{false, true}));

  QTest::keyClick(sheet.get(), Qt::Key_Escape);
  ASSERT_EQ(commands.size(), 2u);
  EXPECT_TRUE(commands[1].is<ExportSheetCommand::Cancel>());
  // The window manager's close button: Cancel, and the sheet stays until the flow dismisses it.
  sheet->close();
  ASSERT_EQ(commands.size(), 3u);
  EXPECT_TRUE(commands[2].is<ExportSheetCommand::Cancel>());
  // Once dismissed, nothing more reaches the presenter.
  sheet->dismiss();
  EXPECT_FALSE(sheet->isVisible());
  sheet->close();
  QTest::keyClick(sheet.get(), Qt::Key_Escape);
  EXPECT_EQ(commands.size(), 3u);
}

TEST_F(ExportSheetTest, SwitchingPanesAnimatesTheSheetToTheNewPanesHeightAndTheSamePaneChangesNothing) {
  std::unique_ptr<ExportSheetWindow> sheet = openSheet();
  plexa_app::ExportSheetViewController& content = sheet->contentViewController();
  const int pdfHeight = content.paneContainer().height();
  EXPECT_EQ(pdfHeight, pdfPane(*sheet).fittingHeight());
  content.headerView().itemViews()[0]->didPressCallback();
  EXPECT_FALSE(content.isPaneHeightAnimating());

  content.headerView().itemViews()[1]->didPressCallback();
  EXPECT_TRUE(content.isPaneHeightAnimating());
  content.finishPaneHeightAnimation();
  const int imageHeight = content.paneContainer().height();
  EXPECT_GT(imageHeight, pdfHeight);
  EXPECT_EQ(imageHeight, content.shownPane()->fittingHeight());
  ExportSheetPDFPaneView* pdf = &pdfPane(*sheet);
  content.headerView().itemViews()[0]->didPressCallback();
  content.finishPaneHeightAnimation();
  EXPECT_EQ(content.paneContainer().height(), pdfHeight);
  // Each pane is made once per sheet.
  EXPECT_EQ(content.shownPane(), pdf);
}

TEST_F(ExportSheetTest, TheTintFollowsTheSelectedIndexFromAnywhereAndTheAppearance) {
  std::unique_ptr<ExportSheetWindow> sheet = openSheet();
  ExportSheetBar& bar = sheet->contentViewController().headerView();
  sheet->contentViewController().presenter()->selectedPaneIndexProperty().setValue(1);
  EXPECT_FALSE(bar.itemViews()[0]->isSelected());
  EXPECT_TRUE(bar.itemViews()[1]->isSelected());
  EXPECT_EQ(bar.itemViews()[0]->backgroundColor().alpha(), 0);

  struct Case {
    QPalette appearance;
    QColor barColor;
    QColor tileColor;
  };
  for (const Case& c : {Case{panewerk::lightAppearance(), ExportSheetBar::lightBackgroundColor,
                             ExportSheetBarItemView::lightSelectionColor},
                        Case{panewerk::darkAppearance(), ExportSheetBar::darkBackgroundColor,
                             ExportSheetBarItemView::darkSelectionColor}}) {
    QApplication::setPalette(c.appearance);
    QCoreApplication::processEvents();
    EXPECT_EQ(bar.backgroundColor(), c.barColor);
    EXPECT_EQ(bar.itemViews()[1]->backgroundColor(), c.tileColor);
    // Painted: white in the light appearance; black at 30 % darkens the dark window colour.
    const QColor corner = bar.grab().toImage().pixelColor(2, 2);
    if (c.barColor == ExportSheetBar::lightBackgroundColor) {
      EXPECT_EQ(corner.rgb(), QColor(Qt::white).rgb());
    } else {
      EXPECT_LT(corner.lightness(), c.appearance.color(QPalette::Window).lightness());
    }
  }
}

TEST_F(ExportSheetTest, TheTilesTakeClicksOnlyWhileTheSheetIsTheActiveWindowAndShowThePressedImage) {
  std::unique_ptr<ExportSheetWindow> sheet = openSheet();
  plexa_app::ExportSheetBarItemButton& image = sheet->contentViewController().headerView().itemViews()[1]->button();
  QApplication::setActiveWindow(sheet.get());
  QCoreApplication::processEvents();
  ASSERT_TRUE(image.isEnabled());
  EXPECT_EQ(image.shownImageName(), "ExportSheetImageIcon");
  const QColor normalTitle = image.titleColor();
  image.setDown(true);
  EXPECT_EQ(image.shownImageName(), "ExportSheetImageIconPressed");
  EXPECT_NE(image.titleColor(), normalTitle);
  image.setDown(false);

  QMainWindow other;
  other.show();
  QApplication::setActiveWindow(&other);
  QCoreApplication::processEvents();
  EXPECT_FALSE(image.isEnabled());
  QTest::mouseClick(&image, Qt::LeftButton);
  EXPECT_EQ(sheet->contentViewController().presenter()->selectedPaneIndexProperty().value(), 0);

  QApplication::setActiveWindow(sheet.get());
  QCoreApplication::processEvents();
  EXPECT_TRUE(image.isEnabled());
  QTest::mouseClick(&image, Qt::LeftButton);
  EXPECT_EQ(sheet->contentViewController().presenter()->selectedPaneIndexProperty().value(), 1);
}

}  // namespace
