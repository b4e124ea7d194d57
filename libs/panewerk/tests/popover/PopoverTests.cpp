#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "PanewerkTestEnvironment.h"
#include "panewerk/popover/Popover.h"
#include "panewerk/views/WindowComposition.h"
#include "reactive/Disposable.h"

namespace {

using panewerk::Popover;
using panewerk::PopoverBehavior;
using panewerk::PopoverCloseReason;

void pressOnWidget(QWidget& widget) {
  const QPointF local(1, 1);
  QMouseEvent press(QEvent::MouseButtonPress, local, widget.mapToGlobal(local), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(&widget, &press);
}

class PopoverTest : public panewerk_test::QtTest {
 protected:
  void SetUp() override {
    anchorWindow_.resize(300, 200);
    anchorWindow_.move(200, 150);
    anchorWindow_.show();
    auto* content = new QWidget;
    content->setFixedSize(120, 80);
    content_.reset(content);
    popover_ = std::make_unique<Popover>();
    popover_->setContentWidget(content);
    disposables_ += popover_->willShow().observe([this](std::monostate) { events_.push_back("willShow"); });
    disposables_ += popover_->didShow().observe([this](std::monostate) {
      events_.push_back(popover_->window().isVisible() ? "didShow visible" : "didShow hidden");
    });
    disposables_ += popover_->willClose().observe([this](PopoverCloseReason) {
      events_.push_back(popover_->window().isVisible() ? "willClose visible" : "willClose hidden");
    });
    disposables_ += popover_->didClose().observe([this](PopoverCloseReason reason) {
      events_.push_back(reason == PopoverCloseReason::standard ? "didClose standard" : "didClose other");
    });
  }
  void TearDown() override {
    disposables_.dispose();
    popover_.reset();
  }

  void showBelowAnchorRect() { popover_->show(QRectF(100, 50, 40, 20), anchorWindow_, Qt::BottomEdge); }

  QWidget anchorWindow_;
  std::unique_ptr<QWidget> content_;
  std::unique_ptr<Popover> popover_;
  reactive::CompositeDisposable disposables_;
  std::vector<std::string> events_;
};

TEST_F(PopoverTest, ShowAndCloseSendTheFourSignalsInOrderAroundTheWindowsVisibility) {
  showBelowAnchorRect();
  EXPECT_TRUE(popover_->isShown());
  EXPECT_EQ(popover_->window().windowHandle()->transientParent(), anchorWindow_.windowHandle());
  popover_->close();
  popover_->close();  // closing a closed popover sends nothing
  EXPECT_FALSE(popover_->window().isVisible());
  EXPECT_EQ(events_, (std::vector<std::string>{"willShow", "didShow visible", "willClose visible", "didClose standard"}));
}

TEST_F(PopoverTest, StandsBelowTheAnchorRectCentredWithTheArrowOnTop) {
  showBelowAnchorRect();
  const QRect anchor(anchorWindow_.mapToGlobal(QPoint(100, 50)), QSize(40, 20));
  const QRect frame = popover_->window().frameGeometry();
  EXPECT_EQ(popover_->shownEdge(), Qt::BottomEdge);
  EXPECT_EQ(frame.top(), anchor.bottom() + 1);
  EXPECT_NEAR(frame.center().x(), anchor.center().x(), 1);
  // The content keeps its size; the window adds the arrow and the border.
  EXPECT_EQ(content_->size(), QSize(120, 80));
  EXPECT_GT(frame.height(), 80);
  EXPECT_EQ(content_->mapTo(&popover_->window(), QPoint(0, 0)).y(), frame.height() - 80 - 1);
}

TEST_F(PopoverTest, FlipsToTheOtherEdgeWhenTheScreenHasNoRoom) {
  const QRect screen = anchorWindow_.screen()->availableGeometry();
  const QPoint nearBottom = anchorWindow_.mapFromGlobal(QPoint(screen.left() + 300, screen.bottom() - 30));
  popover_->show(QRectF(nearBottom, QSizeF(20, 20)), anchorWindow_, Qt::BottomEdge);
  EXPECT_EQ(popover_->shownEdge(), Qt::TopEdge);
  EXPECT_LE(popover_->window().frameGeometry().bottom(), screen.bottom());

  // Placing the flipped popover settles: its layout stops asking to be redone.
  struct LayoutRequestCounter : QObject {
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::LayoutRequest) ++count;
      return false;
    }
  } counter;
  popover_->window().installEventFilter(&counter);
  for (int turn = 0; turn < 3; ++turn) QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  counter.count = 0;
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  EXPECT_EQ(counter.count, 0);
  EXPECT_EQ(popover_->shownEdge(), Qt::TopEdge);
}

TEST_F(PopoverTest, FollowsTheSizeOfItsContentWhileShown) {
  auto* layout = new QVBoxLayout(content_.get());
  content_->setMinimumSize(0, 0);
  content_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  auto* filler = new QWidget;
  filler->setFixedSize(120, 80);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(filler);
  showBelowAnchorRect();
  const int before = popover_->window().height();
  filler->setFixedSize(120, 130);
  for (int turn = 0; turn < 4; ++turn) QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  EXPECT_EQ(popover_->window().height(), before + 50);
}

struct PressCase {
  const char* name;
  PopoverBehavior behavior;
  bool pressInPopover;
  bool pressInAnchorWindow;
  bool pressInOtherWindow;
  bool closes;
};

class PopoverPressTest : public PopoverTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(PopoverPressTest, ClosesOnThePressesItsBehaviourNames) {
  const PressCase& c = GetParam();
  popover_->setBehavior(c.behavior);
  showBelowAnchorRect();
  QWidget other;
  other.show();
  if (c.pressInPopover) pressOnWidget(*content_);
  if (c.pressInAnchorWindow) pressOnWidget(anchorWindow_);
  if (c.pressInOtherWindow) pressOnWidget(other);
  EXPECT_EQ(popover_->isShown(), !c.closes);
}

INSTANTIATE_TEST_SUITE_P(
    Behaviors, PopoverPressTest,
    ::testing::Values(PressCase{"transientInside", PopoverBehavior::transient, true, false, false, false},
                      PressCase{"transientAnchor", PopoverBehavior::transient, false, true, false, true},
                      PressCase{"transientOther", PopoverBehavior::transient, false, false, true, true},
                      PressCase{"semitransientInside", PopoverBehavior::semitransient, true, false, false, false},
                      PressCase{"semitransientAnchor", PopoverBehavior::semitransient, false, true, false, true},
                      PressCase{"semitransientOther", PopoverBehavior::semitransient, false, false, true, false},
                      PressCase{"applicationDefinedAnchor", PopoverBehavior::applicationDefined, false, true, true, false}),
    [](const ::testing::TestParamInfo<PressCase>& info) { return std::string(info.param.name); });

TEST_F(PopoverTest, ATransientPopoverStaysOpenForPressesInItsChildPopupsAndClosesWhenTheApplicationDeactivates) {
  popover_->setBehavior(PopoverBehavior::transient);
  showBelowAnchorRect();
  QMenu menu(content_.get());
  menu.addAction(QStringLiteral("Item"));
  menu.popup(popover_->window().mapToGlobal(QPoint(10, 10)));
  pressOnWidget(menu);
  EXPECT_TRUE(popover_->isShown());
  menu.hide();

  QEvent deactivate(QEvent::ApplicationDeactivate);
  QApplication::sendEvent(qApp, &deactivate);
  EXPECT_FALSE(popover_->isShown());
}

TEST_F(PopoverTest, TheBehaviourCanChangeWhileShown) {
  popover_->setBehavior(PopoverBehavior::applicationDefined);
  showBelowAnchorRect();
  pressOnWidget(anchorWindow_);
  EXPECT_TRUE(popover_->isShown());
  popover_->setBehavior(PopoverBehavior::transient);
  pressOnWidget(anchorWindow_);
  EXPECT_FALSE(popover_->isShown());
}

TEST_F(PopoverTest, OnlyADesktopThatComposesWindowsSeesThroughTheCornersAndTheArrowsBand) {
  for (const bool composes : {true, false}) {
    SCOPED_TRACE(composes ? "composing" : "not composing");
    panewerk::setDesktopComposesWindowsForTesting(composes);
    Popover popover;
    auto content = std::make_unique<QWidget>();
    content->setFixedSize(60, 40);
    popover.setContentWidget(content.get());
    popover.show(QRectF(100, 50, 40, 20), anchorWindow_, Qt::BottomEdge);
    QWidget& window = popover.window();
    EXPECT_EQ(window.testAttribute(Qt::WA_TranslucentBackground), composes);
    // Seeing through takes an alpha channel too, which not every platform window has.
    const bool showsThrough = composes && window.windowHandle()->format().hasAlpha();
    EXPECT_EQ(panewerk::windowShowsThrough(window), showsThrough);
    // The top-left corner lies in the arrow's band, beside the arrow.
    const QColor corner = window.grab().toImage().pixelColor(0, 0);
    if (showsThrough) {
      EXPECT_EQ(corner.alpha(), 0);
    } else {
      EXPECT_EQ(corner, window.palette().color(QPalette::Window));
    }
    popover.close();
    popover.setContentWidget(nullptr);
  }
  panewerk::setDesktopComposesWindowsForTesting(std::nullopt);
}

// Under X11 a tool window; on Wayland a popup of its anchor's window, which the compositor places
// relative to that window: at the offset from it that the popover chose, under its anchor.
TEST_F(PopoverTest, OnWaylandAPopupOfItsWindowPlacedAgainstItsAnchor) {
  EXPECT_FALSE(panewerk::popoversArePopups());  // offscreen
  EXPECT_EQ(popover_->window().windowType(), Qt::Tool);
  panewerk::setPopoversArePopupsForTesting(true);
  Popover popover;
  panewerk::setPopoversArePopupsForTesting(std::nullopt);
  QWidget content;
  content.setFixedSize(120, 80);
  content.setFocusPolicy(Qt::StrongFocus);
  popover.setContentWidget(&content);
  std::vector<std::string> closes;
  reactive::CompositeDisposable observations;
  observations += popover.willClose().observe([&closes](PopoverCloseReason) { closes.push_back("willClose"); });
  observations += popover.didClose().observe([&closes](PopoverCloseReason reason) {
    closes.push_back(reason == PopoverCloseReason::standard ? "didClose standard" : "didClose other");
  });
  popover.setBehavior(PopoverBehavior::transient);

  // Dismissed by a press outside it (as Qt does with its popups), by Escape, and by the window
  // system (as a compositor does): each time it closes as the popover, and opens again.
  struct Dismissal {
    const char* name;
    std::function<void(QWidget& window)> dismiss;
  };
  const std::vector<Dismissal> dismissals{
      {"press outside",
       [](QWidget& window) {
         const QPointF outside(-5, -5);
         QMouseEvent press(QEvent::MouseButtonPress, outside, window.mapToGlobal(outside), Qt::LeftButton, Qt::LeftButton,
                           Qt::NoModifier);
         QApplication::sendEvent(&window, &press);
       }},
      {"Escape",
       [&content](QWidget&) {
         QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
         QApplication::sendEvent(&content, &escape);
       }},
      {"window system", [](QWidget& window) { window.windowHandle()->close(); }},
  };
  for (const Dismissal& dismissal : dismissals) {
    SCOPED_TRACE(dismissal.name);
    closes.clear();
    popover.show(QRectF(100, 50, 40, 20), anchorWindow_, Qt::BottomEdge);
    QWidget& window = popover.window();
    ASSERT_TRUE(window.isVisible());
    EXPECT_EQ(window.windowType(), Qt::Popup);
    EXPECT_EQ(window.windowHandle()->transientParent(), anchorWindow_.windowHandle());
    const QPoint offset = window.geometry().topLeft() - anchorWindow_.mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(offset.y(), 50 + 20);
    EXPECT_NEAR(offset.x() + window.width() / 2, 100 + 20, 1);
    EXPECT_EQ(popover.shownEdge(), Qt::BottomEdge);
    // Qt sends the keys to the popup it shows: Return, the arrows and Escape reach its content.
    EXPECT_EQ(QApplication::activePopupWidget(), &window);
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Down, Qt::Key_Up}) {
      QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
      QApplication::sendEvent(&content, &press);
    }
    EXPECT_TRUE(popover.isShown());
    dismissal.dismiss(window);
    EXPECT_FALSE(popover.isShown());
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(closes, (std::vector<std::string>{"willClose", "didClose standard"}));
  }
  observations.dispose();
  popover.setContentWidget(nullptr);
}

TEST_F(PopoverTest, DestroyingThePopoverHandsTheContentBackAndEndsTheSignals) {
  auto alive = std::make_shared<int>(0);
  std::weak_ptr<int> watch = alive;
  popover_->didClose().observe([alive](PopoverCloseReason) {});
  alive.reset();
  showBelowAnchorRect();
  popover_.reset();
  EXPECT_TRUE(watch.expired());
  EXPECT_EQ(content_->parentWidget(), nullptr);
}

}  // namespace
