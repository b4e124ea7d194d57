// The window first: it includes the core before Qt.
#include "plexa_app/news/ProductNewsWindow.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "AppQtTestSupport.h"

namespace plexa_app {
namespace {

using plexa_core::ProductNewsPresenter;
using plexa_core::ProductNewsTrigger;

class ProductNewsWindowTest : public plexa_app_test::QtEventLoopTest {
 protected:
  std::unique_ptr<ProductNewsWindow> shownWindow(ProductNewsTrigger trigger) {
    auto presenter = std::make_shared<ProductNewsPresenter>(trigger);
    presenter->wantsCloseCallback = [this] { requests.push_back("close"); };
    presenter->wantsOpenDetailsCallback = [this] { requests.push_back("details"); };
    presenter->wantsOpenExamplesLibraryCallback = [this] { requests.push_back("examples"); };
    auto window = std::make_unique<ProductNewsWindow>(presenter);
    window->showWindow();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get(), 60'000));
    return window;
  }

  std::vector<std::string> requests;
};

TEST_F(ProductNewsWindowTest, FromTheCommandContinueStandsAlone220Wide) {
  auto window = shownWindow(ProductNewsTrigger::command);
  EXPECT_EQ(window->openExamplesLibraryButton(), nullptr);
  EXPECT_EQ(window->continueButton()->text(), "Continue");
  EXPECT_EQ(window->continueButton()->width(), 220);
  // Centred under the column.
  const QRect row = window->continueButton()->geometry();
  EXPECT_NEAR(row.center().x(), window->rect().center().x(), 1);
}

TEST_F(ProductNewsWindowTest, AfterAnUpdateTheExamplesLibraryComesFirst180EachAnd20Apart) {
  auto window = shownWindow(ProductNewsTrigger::launchAfterUpdate);
  QPushButton* examples = window->openExamplesLibraryButton();
  ASSERT_NE(examples, nullptr);
  EXPECT_EQ(examples->text(), "Open Examples Library");
  EXPECT_EQ(examples->width(), 180);
  EXPECT_EQ(window->continueButton()->width(), 180);
  EXPECT_EQ(window->continueButton()->x() - (examples->x() + examples->width()), 20);

  examples->click();
  window->detailsButton()->click();
  EXPECT_EQ(requests, (std::vector<std::string>{"examples", "details"}));
  EXPECT_TRUE(window->isVisible());
}

TEST_F(ProductNewsWindowTest, ItIsDarkOfFixedSizeWithItsTextsAndPictures) {
  auto window = shownWindow(ProductNewsTrigger::command);
  EXPECT_EQ(window->windowTitle(), QString::fromUtf8("What’s New"));
  EXPECT_EQ(window->headingLabel()->text(), QString::fromUtf8("WHAT’S NEW"));
  EXPECT_TRUE(window->versionLabel()->text().contains("Plexa 2.2"));
  EXPECT_TRUE(window->versionLabel()->text().contains("Quillmere"));
  EXPECT_EQ(window->detailsButton()->text(), "Full List of Improvements");
  EXPECT_FALSE(window->detailsButton()->icon().isNull());
  ASSERT_FALSE(window->overviewImageView()->pixmap().isNull());
  // Our picture at its own size in points, within the padding of 40 on each side.
  EXPECT_EQ(window->overviewImageView()->pixmap().deviceIndependentSize().toSize(), QSize(480, 270));
  EXPECT_GE(window->width(), 480 + 80);
  EXPECT_EQ(window->minimumSize(), window->maximumSize());
  EXPECT_LT(window->palette().color(QPalette::Window).lightnessF(), 0.2);
}

TEST_F(ProductNewsWindowTest, ReturnPressesContinueAndTheCloseButtonOnlyAsks) {
  auto window = shownWindow(ProductNewsTrigger::command);
  QTest::keyClick(window.get(), Qt::Key_Return);
  EXPECT_EQ(requests, std::vector<std::string>{"close"});
  EXPECT_TRUE(window->isVisible());

  EXPECT_FALSE(window->close());
  EXPECT_EQ(requests, (std::vector<std::string>{"close", "close"}));
  EXPECT_TRUE(window->isVisible());

  window->closeFromPresenter();
  EXPECT_FALSE(window->isVisible());
}

TEST_F(ProductNewsWindowTest, TheFirstShowingCentresTheWindowALaterOneLeavesItWhereItIs) {
  auto window = shownWindow(ProductNewsTrigger::command);
  const QRect screen = window->screen()->availableGeometry();
  EXPECT_NEAR(window->frameGeometry().center().x(), screen.center().x(), 1);
  EXPECT_NEAR(window->frameGeometry().center().y(), screen.center().y(), 1);
  window->move(screen.topLeft() + QPoint(10, 10));
  const QPoint moved = window->pos();
  window->showWindow();
  EXPECT_EQ(window->pos(), moved);
}

}  // namespace
}  // namespace plexa_app
