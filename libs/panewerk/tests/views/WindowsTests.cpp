#include <gtest/gtest.h>

#include <QDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include <string>
#include <vector>

#include "PanewerkTestEnvironment.h"
#include "panewerk/document/DocumentWithInitHooks.h"
#include "panewerk/views/Alerts.h"
#include "panewerk/views/Windows.h"

namespace panewerk_window_tests {

class WindowsTest : public panewerk_test::QtTest {
 protected:
  WindowsTest() {
    window.resize(200, 100);
    window.show();
  }

  // Runs `then` once the modal loop that is about to start is running.
  static void whenRunning(std::function<void()> then) { QTimer::singleShot(0, std::move(then)); }

  void postKey(Qt::Key key) {
    QCoreApplication::postEvent(window.windowHandle(), new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier));
  }

  QWidget window;
};

TEST_F(WindowsTest, StopModalStopsOnlyTheApplicationsModalDialog) {
  QDialog dialog;
  QDialog other;
  whenRunning([&] {
    panewerk::stopModal(other);  // not the modal one: nothing
    EXPECT_TRUE(dialog.isVisible());
    panewerk::stopModal(dialog);
  });
  EXPECT_EQ(panewerk::runModal(dialog), panewerk::modalResponseStop);
  EXPECT_FALSE(dialog.isVisible());
}

TEST_F(WindowsTest, EndTopSheetEndsTheWindowModalDialogOnTheWindow) {
  QMessageBox alert(QMessageBox::Question, QStringLiteral("Delete"), QStringLiteral("Delete the types?"),
                    QMessageBox::Ok | QMessageBox::Cancel);
  whenRunning([&] {
    EXPECT_EQ(alert.parentWidget(), &window);
    EXPECT_EQ(alert.windowModality(), Qt::WindowModal);
    panewerk::endTopSheet(window);
  });
  EXPECT_EQ(panewerk::runModalAsSheet(alert, window), panewerk::modalResponseStop);
  panewerk::endTopSheet(window);  // no sheet: nothing
}

TEST_F(WindowsTest, RunModalAsSheetReturnsTheAnswer) {
  QMessageBox alert(QMessageBox::Question, QStringLiteral("Delete"), QStringLiteral("Delete the types?"),
                    QMessageBox::Ok | QMessageBox::Cancel);
  whenRunning([&] { alert.button(QMessageBox::Cancel)->click(); });
  EXPECT_EQ(panewerk::runModalAsSheet(alert, window), QMessageBox::Cancel);
}

TEST_F(WindowsTest, PresentErrorShowsAWindowModalAlertOwnedByTheWindow) {
  QPointer<QMessageBox> alert =
      panewerk::presentError(panewerk::DocumentError{"plexa.document", 2, "The document could not be read."}, window);
  ASSERT_FALSE(alert.isNull());
  EXPECT_EQ(alert->text(), QStringLiteral("The document could not be read."));
  EXPECT_TRUE(alert->isVisible());
  EXPECT_EQ(alert->windowModality(), Qt::WindowModal);
  panewerk::endTopSheet(window);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(alert.isNull());
}

TEST_F(WindowsTest, TrackEventsHandsOverMatchingEventsUntilTheHandlerStops) {
  std::vector<int> seen;
  int timeouts = 0;
  postKey(Qt::Key_A);
  postKey(Qt::Key_Escape);
  postKey(Qt::Key_B);
  panewerk::trackEvents(window, panewerk::EventMask::of({QEvent::KeyPress}), 3600,
                        [&](QEvent* event, bool& stop) {
                          if (event == nullptr) {
                            ++timeouts;
                            return panewerk::TrackedEventDisposition::deliver;
                          }
                          const int key = static_cast<QKeyEvent*>(event)->key();
                          seen.push_back(key);
                          stop = key == Qt::Key_Escape;
                          return panewerk::TrackedEventDisposition::skip;
                        });
  EXPECT_EQ(seen, (std::vector<int>{Qt::Key_A, Qt::Key_Escape}));
  EXPECT_EQ(timeouts, 0);
  QCoreApplication::processEvents();  // B arrives after the tracking: not the handler's
  EXPECT_EQ(seen.size(), 2u);
}

TEST_F(WindowsTest, TrackEventsCallsTheHandlerWithNoEventWhenTheTimeoutPasses) {
  int calls = 0;
  panewerk::trackEvents(window, panewerk::EventMask::any(), 0, [&](QEvent* event, bool& stop) {
    ++calls;
    stop = event == nullptr;
    return panewerk::TrackedEventDisposition::deliver;
  });
  EXPECT_GE(calls, 1);
}

TEST_F(WindowsTest, TrackingEndsWhenItsWindowGoesAway) {
  auto* closing = new QWidget;
  closing->show();
  whenRunning([closing] { delete closing; });
  int calls = 0;
  panewerk::trackEvents(*closing, panewerk::EventMask::any(), 3600, [&](QEvent*, bool&) {
    ++calls;
    return panewerk::TrackedEventDisposition::deliver;
  });
  EXPECT_EQ(calls, 0);
}

TEST_F(WindowsTest, ScreenConversionsRoundTrip) {
  const QPointF screen = panewerk::convertToScreen(window, QPointF(5, 7));
  EXPECT_EQ(panewerk::convertFromScreen(window, screen), QPointF(5, 7));
}

}  // namespace panewerk_window_tests
