#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include "ColorPickerTestEnvironment.h"
#include "color_picker/menu/ColorPickerMenuModeDetector.h"
#include "logging/test_support/RecordingLogHandler.h"

namespace {

using color_picker::ColorPickerMenuMode;
using color_picker::ColorPickerMenuModeDetector;
using namespace std::chrono_literals;

// Counts the releases that get through to it.
class ReleaseCountingWidget : public QWidget {
 public:
  int releases = 0;

 protected:
  void mouseReleaseEvent(QMouseEvent*) override { ++releases; }
};

class ColorPickerMenuModeDetectorTests : public color_picker_test::ColorPickerQtTest {
 protected:
  static QMouseEvent press(Qt::MouseButton button = Qt::LeftButton) {
    return QMouseEvent(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), button, button, Qt::NoModifier);
  }
  // Sends a left-button release to the target; true when it got there.
  bool release() {
    const int before = target.releases;
    QMouseEvent event(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&target, &event);
    return target.releases > before;
  }
  ColorPickerMenuModeDetector::Completion recordInto(std::vector<ColorPickerMenuMode>& reports) {
    return [&reports](ColorPickerMenuMode mode) { reports.push_back(mode); };
  }

  ReleaseCountingWidget target;
};

TEST_F(ColorPickerMenuModeDetectorTests, AnythingButALeftPressIsStickyAtOnce) {
  QKeyEvent key(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
  QMouseEvent rightPress = press(Qt::RightButton);
  QMouseEvent leftRelease(QEvent::MouseButtonRelease, QPointF(), QPointF(), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  for (const QEvent* trigger : std::vector<const QEvent*>{nullptr, &key, &rightPress, &leftRelease}) {
    ColorPickerMenuModeDetector detector;
    std::vector<ColorPickerMenuMode> reports;
    detector.startDetection(trigger, recordInto(reports));
    EXPECT_EQ(reports, std::vector<ColorPickerMenuMode>{ColorPickerMenuMode::sticky});
    EXPECT_EQ(detector.mode(), ColorPickerMenuMode::sticky);
    EXPECT_FALSE(detector.isWatching());
    EXPECT_EQ(scheduler->pendingCount(), 0u);
    EXPECT_TRUE(release());
  }
}

TEST_F(ColorPickerMenuModeDetectorTests, ReleaseWithinTheIntervalIsSwallowedAndSticky) {
  ColorPickerMenuModeDetector detector;
  std::vector<ColorPickerMenuMode> reports;
  QMouseEvent trigger = press();
  detector.startDetection(&trigger, recordInto(reports));
  EXPECT_TRUE(reports.empty());
  EXPECT_FALSE(detector.mode().has_value());

  advance(100ms);
  EXPECT_FALSE(release());
  EXPECT_EQ(reports, std::vector<ColorPickerMenuMode>{ColorPickerMenuMode::sticky});
  // Still watching until the interval ends: a second release is swallowed and reported again.
  EXPECT_FALSE(release());
  EXPECT_EQ(reports.size(), 2u);

  advance(150ms);
  EXPECT_FALSE(detector.isWatching());
  EXPECT_EQ(reports.size(), 2u);
  EXPECT_TRUE(release());
}

TEST_F(ColorPickerMenuModeDetectorTests, NoReleaseWithinTheIntervalIsNonSticky) {
  ColorPickerMenuModeDetector detector;
  std::vector<ColorPickerMenuMode> reports;
  QMouseEvent trigger = press();
  detector.startDetection(&trigger, recordInto(reports));
  advance(249ms);
  EXPECT_TRUE(reports.empty());
  advance(1ms);
  EXPECT_EQ(reports, std::vector<ColorPickerMenuMode>{ColorPickerMenuMode::nonSticky});
  EXPECT_TRUE(release());

  // A second detection on the same detector decides afresh.
  reports.clear();
  detector.startDetection(&trigger, recordInto(reports));
  EXPECT_FALSE(detector.mode().has_value());
  EXPECT_FALSE(release());
  EXPECT_EQ(reports, std::vector<ColorPickerMenuMode>{ColorPickerMenuMode::sticky});
}

TEST_F(ColorPickerMenuModeDetectorTests, AbortedDetectionsTimerDoesNotCutTheNextOneShort) {
  ColorPickerMenuModeDetector detector;
  std::vector<ColorPickerMenuMode> first;
  std::vector<ColorPickerMenuMode> second;
  QMouseEvent trigger = press();
  detector.startDetection(&trigger, recordInto(first));
  advance(100ms);
  detector.abortDetection();
  EXPECT_TRUE(release());  // no longer swallowed
  advance(100ms);
  detector.startDetection(&trigger, recordInto(second));

  advance(50ms);  // the first detection's 250 ms
  EXPECT_TRUE(first.empty());
  EXPECT_TRUE(second.empty());
  EXPECT_TRUE(detector.isWatching());

  advance(50ms);
  EXPECT_FALSE(release());
  EXPECT_TRUE(first.empty());
  EXPECT_EQ(second, std::vector<ColorPickerMenuMode>{ColorPickerMenuMode::sticky});
}

TEST_F(ColorPickerMenuModeDetectorTests, StartingAgainWhileWatchingKeepsOneWatcher) {
  ColorPickerMenuModeDetector detector;
  std::vector<ColorPickerMenuMode> first;
  std::vector<ColorPickerMenuMode> second;
  QMouseEvent trigger = press();
  detector.startDetection(&trigger, recordInto(first));
  advance(100ms);
  detector.startDetection(&trigger, recordInto(second));
  advance(250ms);
  EXPECT_TRUE(first.empty());
  EXPECT_EQ(second, std::vector<ColorPickerMenuMode>{ColorPickerMenuMode::nonSticky});
  EXPECT_FALSE(detector.isWatching());
  EXPECT_TRUE(release());
}

TEST_F(ColorPickerMenuModeDetectorTests, DestroyedWhileWatchingLetsTheNextReleaseThrough) {
  std::vector<ColorPickerMenuMode> reports;
  {
    ColorPickerMenuModeDetector detector;
    QMouseEvent trigger = press();
    detector.startDetection(&trigger, recordInto(reports));
    EXPECT_TRUE(detector.isWatching());
  }
  EXPECT_TRUE(release());
  scheduler->run();
  EXPECT_TRUE(reports.empty());
}

TEST_F(ColorPickerMenuModeDetectorTests, LogsEachStepAtDebugLevel) {
  logging::test_support::RecordingLogHandlerFactoryScope logs;
  ColorPickerMenuModeDetector detector;
  QMouseEvent trigger = press();
  detector.startDetection(&trigger, {});
  detector.abortDetection();
  const auto messages = logs.record().messages("app.plexa.PlexaColorPicker.menuModeDetector");
  for (const char* expected : {"startDetection(triggerEvent:_:)", "_installMouseUpDetectionEventHandler(_:)",
                               "abortDetection()", "_removeMouseUpDetectionEventHandler()"})
    EXPECT_NE(std::find(messages.begin(), messages.end(), expected), messages.end()) << expected;
  for (const auto& entry : logs.record().entries()) EXPECT_EQ(entry.level, logging::LogLevel::debug);
}

}  // namespace
