#include <gtest/gtest.h>

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMouseEvent>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "WayfoldTestSupport.h"
#include "reactive/Disposable.h"

namespace {

using panewerk::PopoverBehavior;
using wayfold::Wayfold;
using wayfold::WayfoldConfiguration;
using wayfold_test::InputCountingWidget;
using wayfold_test::PlainPage;
using wayfold_test::RecordingPage;

constexpr qreal wayfoldTestWidth = 200;
constexpr qreal wayfoldTestBarHeight = 30;

WayfoldConfiguration wayfoldTestConfiguration(bool slow = false) {
  return WayfoldConfiguration{wayfoldTestWidth, wayfoldTestBarHeight, QMarginsF(4, 2, 4, 2), PopoverBehavior::transient,
                              true, false, slow};
}

void sendPress(QWidget& widget) {
  const QPointF local(5, 5);
  QMouseEvent press(QEvent::MouseButtonPress, local, widget.mapToGlobal(local), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(&widget, &press);
}

void sendKey(QWidget& widget) {
  QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
  QApplication::sendEvent(&widget, &key);
}

class WayfoldTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { wayfold_test::ensureQtApplication(); }

  void SetUp() override {
    QCoreApplication::processEvents();
    previousMainQueue_ = reactive::setMainQueueScheduler(mainQueue_);
    anchor_.resize(400, 300);
    anchor_.move(100, 100);
    anchor_.show();
  }

  void TearDown() override {
    if (wayfold_ != nullptr && wayfold_->popover().isShown()) wayfold_->close();
    mainQueue_->run();
    wayfold_.reset();
    reactive::setMainQueueScheduler(previousMainQueue_);
  }

  std::shared_ptr<RecordingPage> page(const std::string& name, int height = 100) {
    return std::make_shared<RecordingPage>(name, log_, height);
  }

  void makeWayfold(std::shared_ptr<RecordingPage> root, WayfoldConfiguration configuration = wayfoldTestConfiguration()) {
    wayfold_ = Wayfold::make(std::move(root), configuration, clock_);
  }

  void show() { wayfold_->show(QRectF(20, 20, 30, 20), anchor_, Qt::BottomEdge); }

  // Records every value of the live-transition flag from now on.
  void recordFlag() {
    auto changes = std::make_shared<std::vector<bool>>();
    flagValues_ = changes;
    const std::weak_ptr<Wayfold> weak = wayfold_;
    observedFlag_ = std::make_unique<bool>(wayfold_->isInLiveTransition());
    pollFlag_ = [this, weak, changes] {
      if (std::shared_ptr<Wayfold> strong = weak.lock()) {
        const bool now = strong->isInLiveTransition();
        if (now != *observedFlag_) changes->push_back(now);
        *observedFlag_ = now;
      }
    };
  }

  // Advances the slide clock, then one turn of the main queue.
  void advance(double seconds) {
    clock_->advance(seconds);
    if (pollFlag_) pollFlag_();
  }
  void turnMainQueue() {
    mainQueue_->advance();
    if (pollFlag_) pollFlag_();
  }

  QWidget& popoverWindow() { return wayfold_->popover().window(); }
  QWidget* contentArea() { return &wayfold_->containerViewController().contentContainerView(); }
  std::vector<std::string> takeLog() { return std::exchange(log_, {}); }

  InputCountingWidget anchor_;
  std::vector<std::string> log_;
  std::shared_ptr<reactive::ManualScheduler> mainQueue_ = std::make_shared<reactive::ManualScheduler>();
  std::shared_ptr<wayfold::ManualAnimationClock> clock_ = std::make_shared<wayfold::ManualAnimationClock>();
  std::shared_ptr<Wayfold> wayfold_;
  std::shared_ptr<std::vector<bool>> flagValues_;
  std::unique_ptr<bool> observedFlag_;
  std::function<void()> pollFlag_;
  // What the popover's window adds around its content (arrow and border).
  int popoverChrome_ = 0;

 private:
  std::shared_ptr<reactive::DateScheduler> previousMainQueue_;
};

TEST_F(WayfoldTest, APushSlidesTheNewPageInWhileNotifyingBothPagesAndMovingTheFocus) {
  auto a = page("A", 100);
  auto b = page("B", 160);
  makeWayfold(a);
  show();
  popoverChrome_ = popoverWindow().height() - wayfold_->containerViewController().view().height();
  EXPECT_EQ(popoverWindow().focusWidget(), a->pageView().field());
  a->probe = [this] { return popoverWindow().focusWidget() == &popoverWindow() ? "(window focused)" : "(focus elsewhere)"; };

  a->push(b);
  EXPECT_TRUE(wayfold_->isInLiveTransition());
  EXPECT_EQ(takeLog(), (std::vector<std::string>{"A willBeginTransitionTo B push (window focused)",
                                                 "B willBeginTransitionFrom A push"}));

  advance(0.15);
  EXPECT_EQ(a->pageView().x(), -wayfoldTestWidth / 2);
  EXPECT_EQ(b->pageView().x(), wayfoldTestWidth / 2);
  EXPECT_EQ(contentArea()->height(), 130);  // halfway between both heights
  // The popover follows the animated height, with both bars around it.
  for (int turn = 0; turn < 4; ++turn) QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  QWidget& container = wayfold_->containerViewController().view();
  EXPECT_EQ(container.height(), 130 + 2 * wayfoldTestBarHeight);
  EXPECT_EQ(popoverWindow().height() - container.height(), popoverChrome_);
  EXPECT_TRUE(log_.empty());

  advance(0.15);
  EXPECT_EQ(b->pageView().pos(), QPoint(0, 0));
  EXPECT_EQ(b->pageView().width(), wayfoldTestWidth);
  EXPECT_EQ(contentArea()->height(), 160);
  EXPECT_EQ(a->pageView().parentWidget(), nullptr);
  EXPECT_FALSE(a->pageView().isVisible());
  EXPECT_EQ(popoverWindow().focusWidget(), b->pageView().field());
  EXPECT_EQ(takeLog(), (std::vector<std::string>{"A didFinishTransitionTo B push", "B didFinishTransitionFrom A push"}));
  EXPECT_FALSE(wayfold_->isInLiveTransition());
  EXPECT_EQ(wayfold_->navigationStack().top(), b);
}

TEST_F(WayfoldTest, ASlowSlideEndsAtFiveSeconds) {
  auto a = page("A");
  auto b = page("B");
  makeWayfold(a, wayfoldTestConfiguration(/*slow=*/true));
  show();
  a->push(b);
  advance(0.3);
  advance(4.6);
  EXPECT_TRUE(wayfold_->isInLiveTransition());
  EXPECT_NE(a->pageView().parentWidget(), nullptr);
  EXPECT_EQ(log_.size(), 2u);
  advance(0.1);
  EXPECT_FALSE(wayfold_->isInLiveTransition());
  EXPECT_EQ(b->pageView().x(), 0);
}

TEST_F(WayfoldTest, PushesDuringASlideCommitItAndOnlyTheLastFollowsEasedOut) {
  auto a = page("A");
  auto b = page("B");
  auto c = page("C");
  auto d = page("D");
  auto e = page("E");
  makeWayfold(a);
  show();
  recordFlag();
  a->push(b);
  advance(0.1);
  takeLog();
  b->push(c);
  // Committed at once: the first slide's pages stand at their ends.
  EXPECT_EQ(b->pageView().x(), 0);
  EXPECT_EQ(a->pageView().x(), -wayfoldTestWidth);
  c->push(d);
  d->push(e);
  EXPECT_TRUE(log_.empty());

  turnMainQueue();
  EXPECT_EQ(takeLog(), (std::vector<std::string>{"A didFinishTransitionTo B push", "B didFinishTransitionFrom A push",
                                                 "B willBeginTransitionTo E push", "E willBeginTransitionFrom B push"}));
  EXPECT_TRUE(wayfold_->isInLiveTransition());
  EXPECT_FALSE(c->isViewLoaded() && c->pageView().parentWidget() != nullptr);

  advance(0.15);
  // Ease-out: 0.6846 of the way at half the time (ease-in-ease-out would be halfway).
  EXPECT_EQ(e->pageView().x(), 63);
  EXPECT_EQ(b->pageView().x(), -137);
  advance(0.15);
  EXPECT_EQ(takeLog(), (std::vector<std::string>{"B didFinishTransitionTo E push", "E didFinishTransitionFrom B push"}));
  EXPECT_EQ(*flagValues_, (std::vector<bool>{true, false}));
  EXPECT_EQ(wayfold_->navigationStack().pushedContentViewControllers().size(), 4u);
}

TEST_F(WayfoldTest, APopDuringAPushCommitsThePushThenSlidesBack) {
  auto a = page("A");
  auto b = page("B");
  makeWayfold(a);
  show();
  a->push(b);
  advance(0.1);
  EXPECT_TRUE(b->canPop());
  b->pop();
  EXPECT_FALSE(b->canPop());
  turnMainQueue();
  EXPECT_EQ(takeLog(), (std::vector<std::string>{"A willBeginTransitionTo B push", "B willBeginTransitionFrom A push",
                                                 "A didFinishTransitionTo B push", "B didFinishTransitionFrom A push",
                                                 "B willBeginTransitionTo A pop", "A willBeginTransitionFrom B pop"}));
  advance(0.15);
  // Chained, so eased out: 0.6846 of the way at half the time.
  EXPECT_EQ(a->pageView().x(), -63);
  EXPECT_EQ(b->pageView().x(), 137);
  advance(0.15);
  EXPECT_EQ(a->pageView().pos(), QPoint(0, 0));
  EXPECT_EQ(wayfold_->navigationStack().top(), a);
  EXPECT_FALSE(wayfold_->isInLiveTransition());
}

TEST_F(WayfoldTest, ClosingDuringASlideCommitsItAndTellsTheIncomingPageAfterItsNotifications) {
  auto a = page("A");
  auto b = page("B");
  makeWayfold(a);
  show();
  a->push(b);
  advance(0.1);
  takeLog();
  b->closePopover();
  EXPECT_FALSE(wayfold_->popover().isShown());
  EXPECT_EQ(b->pageView().x(), 0);
  turnMainQueue();
  EXPECT_EQ(takeLog(), (std::vector<std::string>{"A didFinishTransitionTo B push", "B didFinishTransitionFrom A push",
                                                 "B willClosePopover"}));
  EXPECT_FALSE(wayfold_->isInLiveTransition());
}

TEST_F(WayfoldTest, AfterAClosePrecededByAChainTheFlagFallsAndThePopoverShownAgainTakesClicks) {
  auto a = page("A");
  auto b = page("B");
  auto c = page("C");
  makeWayfold(a);
  show();
  a->push(b);
  advance(0.1);
  b->push(c);         // chained after the running slide
  wayfold_->close();  // commits the chained slide too: C is on top
  takeLog();
  mainQueue_->run();
  EXPECT_EQ(takeLog(), (std::vector<std::string>{"A didFinishTransitionTo B push", "B didFinishTransitionFrom A push",
                                                 "B willBeginTransitionTo C push", "C willBeginTransitionFrom B push",
                                                 "B didFinishTransitionTo C push", "C didFinishTransitionFrom B push",
                                                 "C willClosePopover"}));
  EXPECT_FALSE(wayfold_->isInLiveTransition());
  EXPECT_EQ(wayfold_->navigationStack().top(), c);

  show();
  EXPECT_EQ(popoverWindow().focusWidget(), c->pageView().field());
  sendPress(c->pageView());
  EXPECT_EQ(c->pageView().presses, 1);
}

TEST_F(WayfoldTest, DuringASlideInputToThePopoverAndKeysToItsParentAreSwallowed) {
  auto a = page("A");
  auto b = page("B");
  makeWayfold(a);
  show();
  sendPress(a->pageView());
  EXPECT_EQ(a->pageView().presses, 1);

  a->push(b);
  sendPress(b->pageView());
  sendKey(b->pageView());
  sendKey(anchor_);
  sendPress(anchor_);
  EXPECT_EQ(b->pageView().presses, 0);
  EXPECT_EQ(b->pageView().keys, 0);
  EXPECT_EQ(anchor_.keys, 0);
  EXPECT_EQ(anchor_.presses, 1);

  advance(0.3);
  sendPress(b->pageView());
  sendKey(anchor_);
  EXPECT_EQ(b->pageView().presses, 1);
  EXPECT_EQ(anchor_.keys, 1);
}

TEST_F(WayfoldTest, InputPassesDuringSlidesWhenTheConfigurationAllowsIt) {
  auto a = page("A");
  auto b = page("B");
  WayfoldConfiguration configuration = wayfoldTestConfiguration();
  configuration.allowUserInteractionDuringTransitions = true;
  makeWayfold(a, configuration);
  show();
  a->push(b);
  sendPress(b->pageView());
  sendKey(anchor_);
  EXPECT_EQ(b->pageView().presses, 1);
  EXPECT_EQ(anchor_.keys, 1);
}

TEST_F(WayfoldTest, OnlyTheTopPageCanPopAndTheRootNever) {
  auto a = page("A");
  auto b = page("B");
  auto c = page("C");
  makeWayfold(a);
  show();
  EXPECT_FALSE(a->canPop());
  a->pop();
  EXPECT_EQ(wayfold_->navigationStack().top(), a);
  a->push(b);
  advance(0.3);
  b->push(c);
  advance(0.3);
  takeLog();
  EXPECT_FALSE(b->canPop());
  b->pop();  // not on top
  EXPECT_TRUE(log_.empty());
  EXPECT_EQ(wayfold_->navigationStack().top(), c);
  EXPECT_TRUE(c->canPop());

  // A page off the stack has no popover any more.
  c->pop();
  advance(0.3);
  EXPECT_FALSE(c->canPop());
  c->closePopover();
  EXPECT_TRUE(wayfold_->popover().isShown());
  c->push(page("D"));
  EXPECT_EQ(wayfold_->navigationStack().top(), b);
}

TEST_F(WayfoldTest, TheTopPagesBehaviourAppliesBeforeItsSlideAndPoppingRestoresTheConfigurations) {
  auto a = page("A");
  auto b = page("B");
  b->behavior = PopoverBehavior::applicationDefined;
  makeWayfold(a);
  show();
  EXPECT_EQ(wayfold_->popover().behavior(), PopoverBehavior::transient);
  a->probe = [this] {
    return wayfold_->popover().behavior() == PopoverBehavior::applicationDefined ? "(page's behaviour)" : "(other)";
  };
  a->push(b);
  EXPECT_EQ(log_.front(), "A willBeginTransitionTo B push (page's behaviour)");
  advance(0.3);
  b->pop();
  EXPECT_EQ(wayfold_->popover().behavior(), PopoverBehavior::transient);
}

TEST_F(WayfoldTest, AShownPopoverDroppedByItsCreatorLivesUntilClosedAndThenSkipsItsCloseCallback) {
  for (const bool closedByPage : {false, true}) {
    SCOPED_TRACE(closedByPage ? "closed by its page" : "closed by a press outside");
    auto a = page("A");
    makeWayfold(a);
    int closeCallbacks = 0;
    wayfold_->didCloseCallback = [&closeCallbacks] { ++closeCallbacks; };
    show();
    const std::weak_ptr<Wayfold> weak = wayfold_;
    wayfold_.reset();
    mainQueue_->run();
    ASSERT_FALSE(weak.expired());
    if (closedByPage)
      a->closePopover();
    else
      sendPress(anchor_);  // a transient popover closes
    EXPECT_FALSE(weak.lock()->popover().isShown());
    EXPECT_FALSE(weak.expired());  // released on the next turn, not inside the popover's signal
    mainQueue_->run();
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(closeCallbacks, 0);
  }
}

TEST_F(WayfoldTest, CallbacksRunAroundShowingAndClosingWhileTheCreatorHoldsTheController) {
  auto a = page("A");
  makeWayfold(a);
  std::vector<std::string> calls;
  wayfold_->willShowCallback = [&] { calls.push_back("willShow"); };
  wayfold_->didShowCallback = [&] { calls.push_back(popoverWindow().isVisible() ? "didShow visible" : "didShow"); };
  wayfold_->willCloseCallback = [&] { calls.push_back("willClose"); };
  wayfold_->didCloseCallback = [&] { calls.push_back("didClose"); };
  show();
  wayfold_->close();
  EXPECT_EQ(calls, (std::vector<std::string>{"willShow", "didShow visible", "willClose", "didClose"}));
  EXPECT_EQ(takeLog(), (std::vector<std::string>{"A willClosePopover"}));
}

TEST_F(WayfoldTest, APopoverShownAgainShowsTheTopPageAndFocusesIt) {
  auto a = page("A");
  auto b = page("B");
  makeWayfold(a);
  show();
  a->push(b);
  advance(0.3);
  wayfold_->close();
  mainQueue_->run();
  popoverWindow().setFocus();
  show();
  EXPECT_TRUE(b->pageView().isVisible());
  EXPECT_EQ(popoverWindow().focusWidget(), b->pageView().field());
}

TEST_F(WayfoldTest, ThePopoverIsTheWidthWideWithBothBarsAroundTheShownPage) {
  auto a = page("A", 90);
  a->withLeadingAndTrailing = true;
  makeWayfold(a);
  show();
  wayfold::WayfoldContainerViewController& container = wayfold_->containerViewController();
  QWidget& view = container.view();
  view.layout()->activate();
  EXPECT_EQ(view.width(), wayfoldTestWidth);
  EXPECT_EQ(view.sizeHint().height(), 90 + 2 * wayfoldTestBarHeight);
  QWidget* area = contentArea();
  EXPECT_EQ(area->geometry(), QRect(0, 30, 200, 90));
  // The separators lie over the content area's top and bottom edges.
  EXPECT_EQ(container.topSeparator()->geometry().top(), area->geometry().top());
  EXPECT_EQ(container.bottomSeparator()->geometry().bottom(), area->geometry().bottom());

  // Leading, title and trailing in a row, the title in the middle of the bar.
  QWidget& topBar = container.topBarContainerView();
  std::vector<QString> texts;
  for (QLabel* label : topBar.findChildren<QLabel*>()) texts.push_back(label->text());
  std::sort(texts.begin(), texts.end());
  EXPECT_EQ(texts, (std::vector<QString>{QStringLiteral("A"), QStringLiteral("lead"), QStringLiteral("trail")}));
  QLabel* title = topBar.findChild<QLabel*>(QStringLiteral("wayfold.title"));
  ASSERT_NE(title, nullptr);
  const QPoint titleCentre = title->mapTo(&topBar, title->rect().center());
  EXPECT_NEAR(titleCentre.x(), topBar.width() / 2, 1);
  QLabel* bottom = container.bottomBarContainerView().findChild<QLabel*>();
  ASSERT_NE(bottom, nullptr);
  EXPECT_EQ(bottom->geometry(), QRect(4, 2, 192, 26));  // within the bar insets
}

TEST_F(WayfoldTest, TheShownPageKeepsTheContentAreaAtItsHeight) {
  auto a = page("A", 90);
  makeWayfold(a);
  show();
  a->pageView().setPreferredHeight(140);
  for (int turn = 0; turn < 3; ++turn) QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  EXPECT_EQ(contentArea()->height(), 140);
  EXPECT_EQ(a->pageView().height(), 140);
}

TEST_F(WayfoldTest, APageWithOnlyItsRequirementsGetsTheDefaults) {
  auto root = page("A");
  makeWayfold(root);
  show();
  auto plain = std::make_shared<PlainPage>();
  root->push(plain);
  advance(0.3);
  EXPECT_EQ(popoverWindow().focusWidget(), &popoverWindow());
  EXPECT_EQ(wayfold_->popover().behavior(), PopoverBehavior::transient);
  plain->pop();
  advance(0.3);
  EXPECT_EQ(takeLog(), (std::vector<std::string>{"A willBeginTransitionTo Plain push", "A didFinishTransitionTo Plain push",
                                                 "A willBeginTransitionFrom Plain pop", "A didFinishTransitionFrom Plain pop"}));
}

using WayfoldDeathTest = WayfoldTest;

TEST_F(WayfoldDeathTest, ProgrammingErrorsStopTheProgram) {
  auto a = page("A");
  auto b = page("B");
  makeWayfold(a);
  EXPECT_DEATH(a->push(b), "There must be a window associated with the content view controller");
  show();
  EXPECT_DEATH(a->push(a), "Fatal error: .*Wayfold.cpp");
  a->push(b);
  advance(0.3);
  EXPECT_DEATH(a->push(b), "Fatal error: .*Wayfold.cpp");
  auto orphan = page("Orphan");
  QWidget holder;
  orphan->bottomBarParent = &holder;
  EXPECT_DEATH(b->push(orphan), "Fatal error: .*WayfoldContainerViewController.cpp");
}

}  // namespace

namespace {

TEST(WayfoldTimingTest, TheEasingCurvesMatchTheirControlPoints) {
  struct Case {
    double x1, y1, x2, y2, progress, expected;
  };
  const Case cases[] = {
      {0.42, 0, 0.58, 1, 0, 0},    {0.42, 0, 0.58, 1, 1, 1},         {0.42, 0, 0.58, 1, 0.5, 0.5},
      {0.42, 0, 0.58, 1, 0.25, 0.12916193}, {0, 0, 0.58, 1, 0.5, 0.68464319}, {0, 0, 0.58, 1, 0.25, 0.37813813},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(wayfold::cubicBezierEase(c.x1, c.y1, c.x2, c.y2, c.progress), c.expected, 1e-6)
        << c.x1 << " " << c.progress;
}

class WayfoldBlockerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { wayfold_test::ensureQtApplication(); }
};

TEST_F(WayfoldBlockerTest, BlocksExactlyWhileTheFlagIsTrueBetweenStartAndStop) {
  reactive::MutableProperty<bool> flag(true);
  wayfold::WayfoldUserInteractionBlocker blocker{reactive::Property<bool>(flag)};
  InputCountingWidget window;
  window.show();
  blocker.startBlocking(window);  // the flag is true already
  EXPECT_TRUE(blocker.isBlocking());
  sendPress(window);
  EXPECT_EQ(window.presses, 0);
  flag.setValue(false);
  EXPECT_FALSE(blocker.isBlocking());
  sendPress(window);
  EXPECT_EQ(window.presses, 1);
  flag.setValue(true);
  EXPECT_TRUE(blocker.isBlocking());
  blocker.stopBlocking();
  EXPECT_FALSE(blocker.isBlocking());
  flag.setValue(false);
  flag.setValue(true);
  EXPECT_FALSE(blocker.isBlocking());
}

}  // namespace
