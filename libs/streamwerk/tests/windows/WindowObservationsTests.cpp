#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>
#include <vector>

#include "StreamwerkTestSupport.h"
#include "streamwerk/windows/MenuBar.h"
#include "streamwerk/windows/WindowObservations.h"

namespace streamwerk_window_tests {

using streamwerk::FullScreenState;
using streamwerk_test::SignalRecorder;

void sendWindowEvent(QWidget& window, QEvent::Type type) {
  QEvent event(type);
  QApplication::sendEvent(&window, &event);
}

std::unique_ptr<QWidget> shownWindow() {
  auto window = std::make_unique<QWidget>();
  window->resize(120, 80);
  window->show();
  return window;
}

class WindowObservationsTest : public streamwerk_test::QtTest {};

TEST_F(WindowObservationsTest, IsKeyIsOnePropertyPerWindowStartingWithTheActiveState) {
  std::unique_ptr<QWidget> window = shownWindow();
  QApplication::setActiveWindow(window.get());

  reactive::Property<bool> first = streamwerk::isKey(*window);
  EXPECT_TRUE(first.value());
  // A deactivation that Qt's own state does not follow: a property made anew would start true.
  sendWindowEvent(*window, QEvent::WindowDeactivate);
  EXPECT_FALSE(first.value());
  EXPECT_FALSE(streamwerk::isKey(*window).value());
  EXPECT_FALSE(streamwerk::isMain(*window).value());
}

TEST_F(WindowObservationsTest, EveryActivationIsDeliveredAlsoTwiceInARow) {
  std::unique_ptr<QWidget> window = shownWindow();
  reactive::Property<bool> key = streamwerk::isKey(*window);
  SignalRecorder<bool> keyValues(key.signal());
  SignalRecorder<streamwerk::Empty> becameKey(streamwerk::didBecomeKey(*window));
  SignalRecorder<streamwerk::Empty> becameMain(streamwerk::didBecomeMain(*window));
  SignalRecorder<streamwerk::Empty> resignedKey(streamwerk::didResignKey(*window));

  sendWindowEvent(*window, QEvent::WindowActivate);
  sendWindowEvent(*window, QEvent::WindowActivate);
  sendWindowEvent(*window, QEvent::WindowDeactivate);

  EXPECT_EQ(keyValues.values(), (std::vector<bool>{true, true, false}));
  EXPECT_EQ(becameKey.count(), 2u);
  EXPECT_EQ(becameMain.count(), 2u);
  EXPECT_EQ(resignedKey.count(), 1u);
}

TEST_F(WindowObservationsTest, AnotherWindowsActivationDoesNotReachAWindowAndItsDestructionEndsItsSignals) {
  std::unique_ptr<QWidget> window = shownWindow();
  std::unique_ptr<QWidget> other = shownWindow();
  QApplication::setActiveWindow(nullptr);
  reactive::Property<bool> key = streamwerk::isKey(*window);
  SignalRecorder<bool> keyValues(key.signal());
  SignalRecorder<streamwerk::Empty> becameKey(streamwerk::didBecomeKey(*window));
  SignalRecorder<streamwerk::Empty> sheets(streamwerk::willBeginSheet(*window));

  QApplication::setActiveWindow(other.get());
  EXPECT_TRUE(keyValues.values().empty());
  QApplication::setActiveWindow(window.get());
  EXPECT_EQ(keyValues.values(), (std::vector<bool>{true}));

  window.reset();

  EXPECT_TRUE(keyValues.hasEnded());
  EXPECT_TRUE(becameKey.hasEnded());
  EXPECT_TRUE(sheets.hasEnded());
  SignalRecorder<bool> afterwards(key.signal());
  EXPECT_TRUE(afterwards.hasEnded());
}

TEST_F(WindowObservationsTest, FirstResponderFollowsTheFocusInsideTheWindowAndIsNoneOutsideIt) {
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* first = new QLineEdit;
  auto* second = new QLineEdit;
  layout->addWidget(first);
  layout->addWidget(second);
  window.show();
  std::unique_ptr<QWidget> other = shownWindow();
  auto* otherField = new QLineEdit(other.get());
  QApplication::setActiveWindow(&window);
  first->setFocus();
  reactive::Property<QPointer<QWidget>> responder = streamwerk::firstResponder(window);
  EXPECT_EQ(responder.value().data(), first);
  SignalRecorder<QWidget*> values(responder.signal().map([](const QPointer<QWidget>& widget) { return widget.data(); }));

  second->setFocus();
  first->setFocus();
  QApplication::setActiveWindow(other.get());
  otherField->setFocus();
  QApplication::setActiveWindow(&window);

  EXPECT_EQ(values.values(), (std::vector<QWidget*>{second, first, nullptr, first}));
  EXPECT_EQ(streamwerk::firstResponder(*other).value().data(), nullptr);
}

TEST_F(WindowObservationsTest, FullScreenStateStartsWithTheWindowAndFollowsOnlyFullScreenChanges) {
  QWidget window;
  window.showFullScreen();
  reactive::Property<FullScreenState> state = streamwerk::fullScreenState(window);
  EXPECT_EQ(state.value(), FullScreenState::inFullScreen);
  SignalRecorder<FullScreenState> values(state.signal());

  window.showNormal();
  window.showMaximized();
  window.showFullScreen();

  EXPECT_EQ(values.values(), (std::vector<FullScreenState>{FullScreenState::inWindow, FullScreenState::inFullScreen}));
  EXPECT_EQ(streamwerk::toString(FullScreenState::exitingFullScreen), "exitingFullScreen");

  QWidget plain;
  plain.show();
  EXPECT_EQ(streamwerk::fullScreenState(plain).value(), FullScreenState::inWindow);
}

TEST_F(WindowObservationsTest, OnlyWindowModalDialogsOfTheWindowAreSheets) {
  std::unique_ptr<QWidget> window = shownWindow();
  std::unique_ptr<QWidget> other = shownWindow();
  // Made before the window is watched: still a sheet when it is shown.
  auto* earlySheet = new QDialog(window.get());
  earlySheet->setWindowModality(Qt::WindowModal);
  SignalRecorder<streamwerk::Empty> begins(streamwerk::willBeginSheet(*window));
  SignalRecorder<streamwerk::Empty> ends(streamwerk::didEndSheet(*window));

  earlySheet->show();
  EXPECT_EQ(begins.count(), 1u);
  EXPECT_EQ(ends.count(), 0u);
  earlySheet->hide();
  EXPECT_EQ(ends.count(), 1u);

  auto* sheet = new QDialog(window.get());
  sheet->open();
  EXPECT_EQ(begins.count(), 2u);
  delete sheet;
  EXPECT_EQ(ends.count(), 2u);

  QDialog applicationModal(window.get());
  applicationModal.setWindowModality(Qt::ApplicationModal);
  applicationModal.show();
  applicationModal.hide();
  QDialog otherSheet(other.get());
  otherSheet.open();
  otherSheet.hide();
  auto* childWidget = new QWidget(window.get());
  childWidget->show();
  childWidget->hide();

  EXPECT_EQ(begins.count(), 2u);
  EXPECT_EQ(ends.count(), 2u);
}

TEST(MenuBarTest, TheMenuBarIsAlwaysVisible) {
  EXPECT_TRUE(streamwerk::isMenuBarVisible().value());
  EXPECT_TRUE(streamwerk::isMenuBarVisible().value());
}

}  // namespace streamwerk_window_tests
