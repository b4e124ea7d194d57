// The canvas's scroll view: scrolling to rectangles and points (at once and animated), the
// visible size it reports, both wheel axes, live scrolls of the wheel, and Ctrl with the wheel
// as a pinch.

// The core before Qt: Qt's keyword macros would break its declarations.
#include "CanvasTestSupport.h"
#include "reactive/ManualScheduler.h"

#include <QApplication>
#include <QScrollBar>
#include <QVariantAnimation>
#include <QWheelEvent>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plexa_app_canvas_test {
namespace {

void sendWheel(QWidget& view, QPoint angleDelta, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
               QPointF position = QPointF(50, 50)) {
  QWheelEvent event(position, view.mapToGlobal(position), QPoint(), angleDelta, Qt::NoButton, modifiers,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(&view, &event);
}

// Replaces the Qt main queue with a manual one for as long as it lives.
class ManualMainQueue {
 public:
  ManualMainQueue() : previous_(reactive::setMainQueueScheduler(scheduler)) {}
  ~ManualMainQueue() { reactive::setMainQueueScheduler(previous_); }
  ManualMainQueue(const ManualMainQueue&) = delete;
  ManualMainQueue& operator=(const ManualMainQueue&) = delete;

  void advance(double seconds) { scheduler->advance(reactive::DateScheduler::Interval(seconds)); }

  std::shared_ptr<reactive::ManualScheduler> scheduler = std::make_shared<reactive::ManualScheduler>();

 private:
  std::shared_ptr<reactive::DateScheduler> previous_;
};

class CanvasScrollingTest : public ScriptedCanvasTest {
 protected:
  void SetUp() override {
    ScriptedCanvasTest::SetUp();
    // Away from every edge of the scroll range.
    scrollView().scrollToDocumentPoint(QPointF(100, 80));
    ASSERT_EQ(visible().topLeft(), QPointF(100, 80));
  }
  QRectF visible() { return scrollView().documentVisibleRect(); }
  // Runs the animated scroll to its end, as its timer would.
  void finishAnimation() {
    QVariantAnimation* animation = scrollView().runningScrollAnimation();
    ASSERT_NE(animation, nullptr);
    animation->setCurrentTime(animation->duration());
  }
};

TEST_F(CanvasScrollingTest, AVisibleRectangleCompletesWithFalseAndNothingMoves) {
  std::vector<bool> completions;
  scrollView().scrollToDocumentRect(visible().adjusted(10, 10, -10, -10), true,
                                    [&completions](bool didScroll) { completions.push_back(didScroll); });
  EXPECT_EQ(completions, std::vector<bool>{false});
  EXPECT_EQ(scrollView().runningScrollAnimation(), nullptr);
  EXPECT_EQ(visible().topLeft(), QPointF(100, 80));
}

TEST_F(CanvasScrollingTest, ARectangleOutsideIsBroughtInByTheLeastScroll) {
  const QRectF start = visible();
  struct Case {
    const char* name;
    QRectF rect;
    QPointF expectedOrigin;
  };
  const Case cases[] = {
      // As large as the visible area, shifted right: its right edge aligned.
      {"shifted right", start.translated(50, 0), start.topLeft() + QPointF(50, 0)},
      {"above and left", QRectF(start.topLeft() - QPointF(30, 20), QSizeF(10, 10)), start.topLeft() - QPointF(30, 20)},
      {"below", QRectF(start.left() + 10, start.bottom() + 5, 10, 10), start.topLeft() + QPointF(0, 15)},
      // Wider and taller than the visible area: its right and bottom part.
      {"larger", start.adjusted(-40, -40, 60, 70), start.topLeft() + QPointF(60, 70)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    scrollView().scrollToDocumentPoint(start.topLeft());
    std::vector<bool> completions;
    scrollView().scrollToDocumentRect(c.rect, false, [&completions](bool didScroll) { completions.push_back(didScroll); });
    EXPECT_EQ(completions, std::vector<bool>{true});
    EXPECT_EQ(visible().topLeft(), c.expectedOrigin);
  }
}

TEST_F(CanvasScrollingTest, AnAnimatedScrollCompletesAtItsEndAndANewScrollStopsIt) {
  std::vector<std::string> completions;
  scrollView().scrollToDocumentPoint(QPointF(180, 160), true, [&completions] { completions.push_back("first"); });
  ASSERT_NE(scrollView().runningScrollAnimation(), nullptr);
  EXPECT_EQ(scrollView().runningScrollAnimation()->duration(), plexa_app::CanvasScrollView::animatedScrollMilliseconds);
  EXPECT_TRUE(completions.empty());
  EXPECT_EQ(visible().topLeft(), QPointF(100, 80));
  finishAnimation();
  EXPECT_EQ(completions, std::vector<std::string>{"first"});
  EXPECT_EQ(visible().topLeft(), QPointF(180, 160));
  EXPECT_EQ(scrollView().runningScrollAnimation(), nullptr);

  // A scroll that interrupts: the first one still completes, once, where it was stopped.
  completions.clear();
  scrollView().scrollToDocumentPoint(QPointF(100, 80), true, [&completions] { completions.push_back("second"); });
  scrollView().runningScrollAnimation()->setCurrentTime(plexa_app::CanvasScrollView::animatedScrollMilliseconds / 2);
  const QPointF halfWay = visible().topLeft();
  EXPECT_NE(halfWay, QPointF(180, 160));
  EXPECT_NE(halfWay, QPointF(100, 80));
  scrollView().scrollToDocumentRect(QRectF(10, 10, 5, 5), true, [&completions](bool didScroll) {
    completions.push_back(didScroll ? "third" : "third not scrolled");
  });
  EXPECT_EQ(completions, std::vector<std::string>{"second"});
  finishAnimation();
  EXPECT_EQ(completions, (std::vector<std::string>{"second", "third"}));
  EXPECT_EQ(visible().topLeft(), QPointF(10, 10));
  QCoreApplication::processEvents();
  EXPECT_EQ(completions.size(), 2u);
}

TEST_F(CanvasScrollingTest, ThePresenterGetsTheVisibleSizeOncePerDistinctSize) {
  std::vector<vellox::Size> sent;
  reactive::ScopedDisposable recording(presenter->canvasViewPresenter()->geometryAlgorithmProperty().signal().observe(
      [&sent](const plexa_core::CanvasViewGeometryAlgorithm& algorithm) {
        sent.push_back(algorithm.currentState.scrollRectSize);
      }));
  window->resize(900, 700);
  QCoreApplication::processEvents();
  const QSize larger = scrollView().viewport()->size();
  window->resize(900, 700);
  QCoreApplication::processEvents();
  window->resize(700, 500);
  QCoreApplication::processEvents();
  const QSize smaller = scrollView().viewport()->size();
  window->resize(700, 500);
  QCoreApplication::processEvents();
  const std::vector<vellox::Size> expected = {vellox::Size(float(larger.width()), float(larger.height())),
                                              vellox::Size(float(smaller.width()), float(smaller.height()))};
  EXPECT_EQ(sent, expected);
}

TEST_F(CanvasScrollingTest, TheWheelScrollsBothAxesAtOnceAndShiftTurnsAWheelSideways) {
  const qreal notch = QApplication::wheelScrollLines() * plexa_app::CanvasScrollView::wheelLineStep;
  sendWheel(canvasView(), QPoint(-120, -120));
  EXPECT_EQ(visible().topLeft(), QPointF(100 + notch, 80 + notch));
  sendWheel(canvasView(), QPoint(0, 120), Qt::ShiftModifier);
  EXPECT_EQ(visible().topLeft(), QPointF(100, 80 + notch));
  // The core hears only that a live scroll started.
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].rfind("ScrollWillStartEvent", 0), 0u);
}

TEST_F(CanvasScrollingTest, WheelStepsAreALiveScrollUntilTheWheelRests) {
  ManualMainQueue queue;
  const reactive::Property<bool> live = scrollView().inLiveScrollProperty();
  EXPECT_FALSE(live.value());
  sendWheel(canvasView(), QPoint(0, -120));
  EXPECT_TRUE(live.value());
  queue.advance(0.2);
  sendWheel(canvasView(), QPoint(0, -120));
  queue.advance(0.2);
  EXPECT_TRUE(live.value());
  queue.advance(0.15);
  EXPECT_FALSE(live.value());
  // The core heard the start and the end (at wherever the pointer is).
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].rfind("ScrollWillStartEvent", 0), 0u);
  EXPECT_EQ(log[1].rfind("ScrollDidEndEvent", 0), 0u);
}

TEST_F(CanvasScrollingTest, CtrlWithTheWheelIsAPinchThatEndsWhenTheWheelRests) {
  ManualMainQueue queue;
  sendWheel(canvasView(), QPoint(0, 120), Qt::ControlModifier, QPointF(30, 40));
  queue.advance(0.2);
  sendWheel(canvasView(), QPoint(0, -240), Qt::ControlModifier, QPointF(30, 40));
  queue.advance(0.25);
  EXPECT_EQ(log.size(), 3u);
  queue.advance(0.1);
  const std::vector<std::string> expected = {
      "MagnificationEvent (30, 40) [command] 0 phase 0",
      "MagnificationEvent (30, 40) [command] 0.3 phase 1",
      "MagnificationEvent (30, 40) [command] -0.6 phase 1",
      "MagnificationEvent (30, 40) [command] 0 phase 2",
  };
  EXPECT_EQ(log, expected);
  // The pinch scrolled nothing.
  EXPECT_EQ(visible().topLeft(), QPointF(100, 80));
}

}  // namespace
}  // namespace plexa_app_canvas_test
