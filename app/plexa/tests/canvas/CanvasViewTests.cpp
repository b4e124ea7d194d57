// The core before Qt: Qt's keyword macros would break its declarations.
#include "CanvasTestSupport.h"
#include "plexa_core/events/UIRequests.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QScrollBar>
#include <QWheelEvent>

#include <string>
#include <vector>

namespace plexa_app_canvas_test {
namespace {

// One mouse event at a canvas position with an explicit timestamp, sent straight to the view.
void sendCanvasMouse(QWidget& view, QEvent::Type type, QPointF position, Qt::MouseButton button,
                     Qt::MouseButtons buttons, std::uint64_t timestamp, Qt::KeyboardModifiers modifiers = {}) {
  QMouseEvent event(type, position, view.mapToGlobal(position), button, buttons, modifiers);
  event.setTimestamp(timestamp);
  QApplication::sendEvent(&view, &event);
}

void sendCanvasKey(QWidget& view, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers) {
  QKeyEvent event(type, key, modifiers);
  QApplication::sendEvent(&view, &event);
}

TEST(CanvasClickCounterTest, CountsOnlyQuickNearPressesOfOneButton) {
  struct Press {
    Qt::MouseButton button;
    QPointF position;
    std::uint64_t timestamp;
    std::int64_t expectedCount;
  };
  // Interval 400 ms, distance 5.
  const std::vector<Press> presses = {
      {Qt::LeftButton, {10, 10}, 1000, 1},   // first
      {Qt::LeftButton, {11, 12}, 1200, 2},   // quick and near: double
      {Qt::LeftButton, {12, 12}, 1500, 3},   // triple
      {Qt::LeftButton, {12, 12}, 2000, 1},   // too late
      {Qt::LeftButton, {30, 12}, 2100, 1},   // too far
      {Qt::RightButton, {30, 12}, 2200, 1},  // another button
      {Qt::RightButton, {30, 12}, 2600, 2},  // exactly at the interval
  };
  plexa_app::CanvasClickCounter counter(400, 5);
  for (std::size_t i = 0; i < presses.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(counter.press(presses[i].button, presses[i].position, presses[i].timestamp), presses[i].expectedCount);
  }
}

TEST(CanvasInputMappingTest, ModifiersAndKeysMapAsTheDesignSays) {
  using plexa_core::ModifierFlags;
  struct Case {
    Qt::KeyboardModifiers qt;
    ModifierFlags expected;
  };
  for (const Case& each : {Case{Qt::ControlModifier, ModifierFlags::command}, Case{Qt::AltModifier, ModifierFlags::option},
                           Case{Qt::MetaModifier, ModifierFlags::control}, Case{Qt::ShiftModifier, ModifierFlags::shift},
                           Case{Qt::KeypadModifier | Qt::GroupSwitchModifier, ModifierFlags()},
                           Case{Qt::ShiftModifier | Qt::ControlModifier, ModifierFlags{ModifierFlags::shift, ModifierFlags::command}}})
    EXPECT_EQ(plexa_app::modifierFlagsFromQt(each.qt), each.expected) << each.expected.debugDescription();

  using plexa_core::Key;
  EXPECT_EQ(plexa_app::coreKeyFromQt(Qt::Key_Return), Key::return_);
  EXPECT_EQ(plexa_app::coreKeyFromQt(Qt::Key_Enter), Key::enter);
  EXPECT_EQ(plexa_app::coreKeyFromQt(Qt::Key_Backspace), Key::delete_);
  EXPECT_EQ(plexa_app::coreKeyFromQt(Qt::Key_Delete), Key::forwardDelete);
  EXPECT_EQ(plexa_app::coreKeyFromQt(Qt::Key_Left), Key::arrow(Key::Arrow::left));
  EXPECT_EQ(plexa_app::coreKeyFromQt(Qt::Key_Backtab), Key::tab);
  EXPECT_EQ(plexa_app::coreKeyFromQt(Qt::Key_F1), Key::other);
}

TEST_F(ScriptedCanvasTest, ADoubleAndATripleClickCountFromTheViewsOwnCounter) {
  QWidget& view = canvasView();
  const QPointF at(40, 30);
  // What X11 sends for a triple click: Qt's double-click event replaces the second press.
  sendCanvasMouse(view, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, 1000);
  sendCanvasMouse(view, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton, 1050);
  sendCanvasMouse(view, QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton, 1150);
  sendCanvasMouse(view, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton, 1200);
  sendCanvasMouse(view, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, 1300);
  sendCanvasMouse(view, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton, 1350);
  const std::vector<std::string> expected = {
      "LeftMouseDownEvent (40, 30) [] 1", "LeftMouseUpEvent (40, 30) []", "LeftMouseDownEvent (40, 30) [] 2",
      "LeftMouseUpEvent (40, 30) []",     "LeftMouseDownEvent (40, 30) [] 3", "LeftMouseUpEvent (40, 30) []",
  };
  EXPECT_EQ(log, expected);
}

TEST_F(ScriptedCanvasTest, ARightPressOpensTheRequestedContextMenuOnlyAfterThePressWasHandled) {
  primaryAnswer = [](const plexa_core::Event& event) -> std::optional<plexa_core::EventHandlerOutput> {
    if (!plexa_core::eventIs<plexa_core::RightMouseDownEvent>(event)) return std::nullopt;
    plexa_core::EventHandlerOutput output;
    output.addUIRequest(plexa_core::ContextMenuUIRequest(vellox::Point(50, 60),
                                                         plexa_core::CanvasContextMenuDescriptor::canvas()));
    return output;
  };
  std::vector<std::size_t> logSizeAtMenu;
  QPointer<QMenu> shown;
  plexa_app::CanvasView::setContextMenuFactory(
      [&](const plexa_core::CanvasContextMenuDescriptor& descriptor, QWidget* parent) -> QMenu* {
        EXPECT_EQ(descriptor, plexa_core::CanvasContextMenuDescriptor::canvas());
        logSizeAtMenu.push_back(log.size());
        shown = new QMenu(parent);
        shown->addAction("Item");
        return shown;
      });

  sendCanvasMouse(canvasView(), QEvent::MouseButtonPress, {50, 60}, Qt::RightButton, Qt::RightButton, 5000);
  EXPECT_TRUE(logSizeAtMenu.empty()) << "the menu waits for a later turn";
  sendCanvasMouse(canvasView(), QEvent::MouseButtonRelease, {50, 60}, Qt::RightButton, Qt::NoButton, 5050);
  QCoreApplication::processEvents();
  ASSERT_EQ(logSizeAtMenu.size(), 1u);
  EXPECT_EQ(log.front(), "RightMouseDownEvent (50, 60) [] 1");
  ASSERT_TRUE(shown);
  EXPECT_TRUE(shown->isVisible());
  shown->close();
  QCoreApplication::processEvents();
  plexa_app::CanvasView::setContextMenuFactory(nullptr);
}

TEST_F(ScriptedCanvasTest, KeysAndModifierOnlyPressesBecomeKeyAndFlagEvents) {
  QWidget& view = canvasView();
  sendCanvasKey(view, QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
  sendCanvasKey(view, QEvent::KeyPress, Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
  sendCanvasKey(view, QEvent::KeyRelease, Qt::Key_F1, Qt::AltModifier);
  // The press of Shift does not always count Shift itself yet; the view adds it.
  sendCanvasKey(view, QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier);
  sendCanvasKey(view, QEvent::KeyRelease, Qt::Key_Shift, Qt::ShiftModifier);
  sendCanvasKey(view, QEvent::KeyPress, Qt::Key_CapsLock, Qt::NoModifier);
  ASSERT_EQ(log.size(), 6u);
  EXPECT_EQ(log[0], "KeyDownEvent Key.tab []");
  EXPECT_EQ(log[1], "KeyDownEvent Key.arrow(left) [shift,command]");
  EXPECT_EQ(log[2], "KeyUpEvent Key.other [option]");
  EXPECT_TRUE(log[3].starts_with("ModifierFlagsChangedEvent")) << log[3];
  EXPECT_TRUE(log[3].ends_with("[shift]")) << log[3];
  EXPECT_TRUE(log[4].ends_with("[]")) << log[4];
  EXPECT_TRUE(log[5].starts_with("ModifierFlagsChangedEvent")) << log[5];
  EXPECT_TRUE(log[5].ends_with("[]")) << log[5];
}

TEST_F(ScriptedCanvasTest, TabReachesTheCanvasInsteadOfMovingTheFocus) {
  canvasView().setFocus();
  QCoreApplication::processEvents();
  QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
  QApplication::sendEvent(&canvasView(), &tab);
  EXPECT_EQ(QApplication::focusWidget(), &canvasView());
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0], "KeyDownEvent Key.tab []");
}

TEST_F(ScriptedCanvasTest, HoverMovesReachTheCoreOnlyInTheActiveWindow) {
  QApplication::setActiveWindow(nullptr);
  QCoreApplication::processEvents();
  ASSERT_FALSE(canvasView().isActiveWindow());
  sendCanvasMouse(canvasView(), QEvent::MouseMove, {20, 20}, Qt::NoButton, Qt::NoButton, 100);
  EXPECT_TRUE(log.empty());
  // A drag is no hover: it goes through in any window.
  sendCanvasMouse(canvasView(), QEvent::MouseMove, {21, 20}, Qt::NoButton, Qt::LeftButton, 110);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0], "LeftMouseDraggedEvent (21, 20) []");

  QApplication::setActiveWindow(window.get());
  QCoreApplication::processEvents();
  ASSERT_TRUE(canvasView().isActiveWindow());
  log.clear();
  sendCanvasMouse(canvasView(), QEvent::MouseMove, {22, 20}, Qt::NoButton, Qt::NoButton, 120);
  EXPECT_EQ(log, std::vector<std::string>{"MouseMovedEvent (22, 20) []"});
}

TEST_F(ScriptedCanvasTest, PinchStepsBecomeMagnificationEventsAndSmartMagnifyNothing) {
  struct Step {
    Qt::NativeGestureType type;
    qreal value;
  };
  for (const Step& step : {Step{Qt::BeginNativeGesture, 0}, Step{Qt::ZoomNativeGesture, 0.25},
                           Step{Qt::EndNativeGesture, 0}, Step{Qt::SmartZoomNativeGesture, 1}}) {
    QNativeGestureEvent event(step.type, QPointingDevice::primaryPointingDevice(), 2, QPointF(30, 40),
                              QPointF(30, 40), canvasView().mapToGlobal(QPointF(30, 40)), step.value, QPointF());
    QApplication::sendEvent(&canvasView(), &event);
  }
  const std::vector<std::string> expected = {
      "MagnificationEvent (30, 40) [] 0 phase 0",
      "MagnificationEvent (30, 40) [] 0.25 phase 1",
      "MagnificationEvent (30, 40) [] 0 phase 2",
  };
  EXPECT_EQ(log, expected);
}

TEST_F(ScriptedCanvasTest, TheWheelScrollsExceptForMomentumAndDuringContinuousTracking) {
  QScrollBar& bar = *scrollView().verticalScrollBar();
  const int start = bar.value();
  ASSERT_LT(start, bar.maximum());
  const auto wheel = [this](Qt::ScrollPhase phase) {
    QWheelEvent event(QPointF(50, 50), canvasView().mapToGlobal(QPointF(50, 50)), QPoint(0, -40), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, phase, false);
    QApplication::sendEvent(&canvasView(), &event);
  };
  wheel(Qt::ScrollMomentum);
  EXPECT_EQ(bar.value(), start);

  auto context = std::make_shared<plexa_core::ContinuousEventTrackingContext>();
  canvasView().beginContinuousTracking(context);
  EXPECT_TRUE(canvasView().isTrackingContinuously());
  wheel(Qt::NoScrollPhase);
  EXPECT_EQ(bar.value(), start);
  canvasView().beginContinuousTracking(nullptr);

  wheel(Qt::NoScrollPhase);
  EXPECT_GT(bar.value(), start);
  // Only the step that scrolled started a live scroll; no wheel event reaches the core itself.
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].rfind("ScrollWillStartEvent", 0), 0u);
}

TEST_F(ScriptedCanvasTest, TheViewTakesThePresentersFrameAndThePresenterTheVisibleSize) {
  const auto& canvas = presenter->canvasViewPresenter();
  const QSize visible = scrollView().viewport()->size();
  EXPECT_EQ(canvas->geometryAlgorithmProperty().value().currentState.scrollRectSize,
            vellox::Size(float(visible.width()), float(visible.height())));
  const vellox::Rect frame = canvas->currentGeometryProperty().value().frameRect;
  // The scroll view stands for the frame; the canvas view covers the visible part only.
  EXPECT_EQ(scrollView().documentSize(), QSizeF(std::ceil(frame.width()), std::ceil(frame.height())));
  EXPECT_EQ(canvasView().size(), visible);
  EXPECT_GT(frame.width(), float(visible.width()));

  // A larger window: a new visible size, a new frame.
  window->resize(900, 700);
  QCoreApplication::processEvents();
  const QSize larger = scrollView().viewport()->size();
  EXPECT_EQ(canvas->geometryAlgorithmProperty().value().currentState.scrollRectSize,
            vellox::Size(float(larger.width()), float(larger.height())));
  const vellox::Rect grown = canvas->currentGeometryProperty().value().frameRect;
  EXPECT_EQ(scrollView().documentSize(), QSizeF(std::ceil(grown.width()), std::ceil(grown.height())));
  EXPECT_EQ(canvasView().size(), larger);
}

TEST_F(ScriptedCanvasTest, ScrollingToAPointStopsAtTheExtentAndAScrollRequestMovesByItsDelta) {
  plexa_app::CanvasScrollView& scroll = scrollView();
  scroll.scrollToDocumentPoint(QPointF(1e6, 1e6));
  const QRectF visible = scroll.documentVisibleRect();
  EXPECT_EQ(visible.right(), scroll.documentSize().width());
  EXPECT_EQ(visible.bottom(), scroll.documentSize().height());

  scroll.scrollToDocumentPoint(QPointF(30, 20));
  EXPECT_EQ(scroll.documentVisibleRect().topLeft(), QPointF(30, 20));
  primaryAnswer = [](const plexa_core::Event& event) -> std::optional<plexa_core::EventHandlerOutput> {
    if (!plexa_core::eventIs<plexa_core::KeyEvent>(event)) return std::nullopt;
    plexa_core::EventHandlerOutput output;
    output.addUIRequest(plexa_core::ScrollUIRequest(vellox::Vector(10, -5)));
    return output;
  };
  sendCanvasKey(canvasView(), QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
  EXPECT_EQ(scroll.documentVisibleRect().topLeft(), QPointF(40, 15));
}

}  // namespace
}  // namespace plexa_app_canvas_test
