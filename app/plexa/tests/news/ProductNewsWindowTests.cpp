// The window first: it includes the core before Qt.
#include "plexa_app/news/ProductNewsWindow.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QPainterPath>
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

// The details button draws its own ring only while it has the keyboard focus: a rounded rectangle
// 1 point outside it on every side, with corners of radius 4, in place of the style's focus frame.
TEST_F(ProductNewsWindowTest, TheDetailsButtonDrawsItsOwnFocusRingOnlyWhileItHasTheFocus) {
  auto window = shownWindow(ProductNewsTrigger::command);
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  ProductNewsDetailButton& button = *window->detailsButton();
  const QRect bounds = button.rect();
  EXPECT_EQ(ProductNewsDetailButton::focusRingInset, QMarginsF(-1, -1, -1, -1));
  EXPECT_EQ(ProductNewsDetailButton::focusRingCornerRadius, 4);
  EXPECT_EQ(button.focusRingMaskBounds(), QRectF(-1, -1, bounds.width() + 2, bounds.height() + 2));
  // The mask fills the grown bounds but for its rounded corners.
  const QPainterPath mask = button.focusRingMask();
  EXPECT_EQ(mask.boundingRect(), button.focusRingMaskBounds());
  EXPECT_TRUE(mask.contains(QPointF(-0.5, bounds.height() / 2.0)));
  EXPECT_TRUE(mask.contains(QPointF(bounds.width() / 2.0, -0.5)));
  EXPECT_FALSE(mask.contains(QPointF(-0.6, -0.6)));
  EXPECT_TRUE(mask.contains(QPointF(-1 + 4, -1 + 4)));

  // The window gives the first button the focus as it opens; the test starts from another one.
  window->continueButton()->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(window->continueButton()->hasFocus());

  // The window around the button, and the button alone, as drawn now.
  const QRect around = button.geometry().adjusted(-4, -4, 4, 4);
  auto drawnAround = [&] {
    QCoreApplication::processEvents();
    return window->grab(around).toImage();
  };
  auto drawnButton = [&] { return button.grab().toImage(); };
  const QImage aroundWithout = drawnAround();
  const QImage buttonWithout = drawnButton();
  EXPECT_FALSE(button.showsFocusRing());

  // Reached with Tab, as the user does.
  QTest::keyClick(window->continueButton(), Qt::Key_Tab);
  ASSERT_TRUE(button.hasFocus());
  EXPECT_TRUE(button.showsFocusRing());
  const QImage aroundWith = drawnAround();
  // The button itself draws no focus frame of the style's.
  EXPECT_EQ(drawnButton(), buttonWithout);
  // The ring runs along the mask's edge, just outside the button (the middle of its left and top
  // sides), and is not drawn past the ring's line.
  const QPoint buttonOrigin(4, 4);
  for (const QPoint onRing : {buttonOrigin + QPoint(-1, bounds.height() / 2), buttonOrigin + QPoint(bounds.width() / 2, -1),
                              buttonOrigin + QPoint(bounds.width(), bounds.height() / 2)})
    EXPECT_NE(aroundWith.pixel(onRing * aroundWith.devicePixelRatio()),
              aroundWithout.pixel(onRing * aroundWithout.devicePixelRatio()))
        << onRing.x() << "," << onRing.y();
  const QPoint farCorner(0, 0);
  EXPECT_EQ(aroundWith.pixel(farCorner), aroundWithout.pixel(farCorner));

  // Without the focus, no ring.
  window->continueButton()->setFocus(Qt::TabFocusReason);
  EXPECT_FALSE(button.showsFocusRing());
  EXPECT_EQ(drawnAround(), aroundWithout);
}

}  // namespace
}  // namespace plexa_app
