#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "PanewerkTestEnvironment.h"
#include "panewerk/keys/AccentColorSetting.h"
#include "panewerk/keys/Appearance.h"
#include "panewerk/keys/Key.h"

namespace panewerk_key_tests {

using panewerk::Key;

TEST(Key, QtKeysMapToTheNamedKeysAndOthersToNone) {
  const std::vector<std::pair<int, std::optional<Key>>> cases = {
      {Qt::Key_Return, Key::return_},    {Qt::Key_Enter, Key::enter},
      {Qt::Key_Tab, Key::tab},           {Qt::Key_Backtab, Key::tab},
      {Qt::Key_Space, Key::space},       {Qt::Key_Backspace, Key::delete_},
      {Qt::Key_Delete, Key::forwardDelete}, {Qt::Key_Escape, Key::escape},
      {Qt::Key_Left, Key::arrowLeft},    {Qt::Key_Right, Key::arrowRight},
      {Qt::Key_Down, Key::arrowDown},    {Qt::Key_Up, Key::arrowUp},
      {Qt::Key_A, std::nullopt},         {Qt::Key_Shift, std::nullopt},
  };
  for (const auto& [qtKey, expected] : cases) {
    SCOPED_TRACE(qtKey);
    EXPECT_EQ(panewerk::keyFromQtKey(qtKey), expected);
  }
  const QKeyEvent keypadEnter(QEvent::KeyPress, Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(panewerk::keyOf(keypadEnter), Key::enter);
  const QKeyEvent letter(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
  EXPECT_EQ(panewerk::keyOf(letter), std::nullopt);
}

TEST(Key, NamesAreTheCaseNames) {
  EXPECT_EQ(panewerk::toString(Key::arrowLeft), "arrowLeft");
  EXPECT_EQ(panewerk::debugDescription(Key::arrowLeft), "arrowLeft");
  EXPECT_EQ(panewerk::toString(Key::return_), "return");
  EXPECT_EQ(panewerk::toString(Key::delete_), "delete");
}

TEST(EventName, NamesInputEventsAndCallsTheRestUnknown) {
  const QPointF at(1, 1);
  const QMouseEvent rightDown(QEvent::MouseButtonPress, at, at, Qt::RightButton, Qt::RightButton, Qt::NoModifier);
  const QMouseEvent leftUp(QEvent::MouseButtonRelease, at, at, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  const QMouseEvent leftDrag(QEvent::MouseMove, at, at, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  const QMouseEvent move(QEvent::MouseMove, at, at, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  const QMouseEvent middleDown(QEvent::MouseButtonPress, at, at, Qt::MiddleButton, Qt::MiddleButton, Qt::NoModifier);
  const QKeyEvent keyDown(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
  const QKeyEvent shift(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
  const QWheelEvent wheel(at, at, QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  const QEvent show(QEvent::Show);
  const std::vector<std::pair<const QEvent*, std::string>> cases = {
      {&rightDown, "rightMouseDown"}, {&leftUp, "leftMouseUp"},   {&leftDrag, "leftMouseDragged"},
      {&move, "mouseMoved"},          {&middleDown, "otherMouseDown"}, {&keyDown, "keyDown"},
      {&shift, "flagsChanged"},       {&wheel, "scrollWheel"},    {&show, "unknown"},
  };
  for (const auto& [event, name] : cases) {
    SCOPED_TRACE(name);
    EXPECT_EQ(panewerk::eventName(*event), name);
  }
}

TEST(AccentColorSetting, StoredValuesMapByPositionAndOthersToTheDefault) {
  using panewerk::AccentColorSetting;
  const std::vector<std::pair<std::optional<std::int64_t>, AccentColorSetting>> cases = {
      {-1, AccentColorSetting::graphite}, {0, AccentColorSetting::red},   {4, AccentColorSetting::blue},
      {6, AccentColorSetting::pink},      {7, AccentColorSetting::multicolor}, {-2, AccentColorSetting::multicolor},
      {std::nullopt, AccentColorSetting::multicolor},
  };
  for (const auto& [stored, expected] : cases) {
    SCOPED_TRACE(stored ? std::to_string(*stored) : std::string("absent"));
    EXPECT_EQ(panewerk::accentColorSettingForStoredValue(stored), expected);
  }
  EXPECT_EQ(panewerk::currentAccentColorSetting(), AccentColorSetting::multicolor);
}

class AppearanceTest : public panewerk_test::QtTest {};

TEST_F(AppearanceTest, DarkIsAWindowColourOfLowLightness) {
  EXPECT_TRUE(panewerk::isDarkAppearance(panewerk::darkAppearance()));
  EXPECT_FALSE(panewerk::isDarkAppearance(panewerk::lightAppearance()));
  EXPECT_TRUE(panewerk::isDarkAppearance(QPalette(QColor(120, 120, 120))));
  EXPECT_FALSE(panewerk::isDarkAppearance(QPalette(QColor(140, 140, 140))));
}

TEST_F(AppearanceTest, ATemporaryAppearanceIsCurrentOnlyWhileItsClosureRunsEvenWhenItThrows) {
  const QColor applicationWindow = QGuiApplication::palette().color(QPalette::Window);
  const bool sawDark = panewerk::performWithTemporaryAppearance(panewerk::darkAppearance(), [] {
    const bool outerDark = panewerk::isDarkAppearance(panewerk::currentDrawingAppearance());
    const bool innerLight = panewerk::performWithTemporaryAppearance(panewerk::lightAppearance(), [] {
      return !panewerk::isDarkAppearance(panewerk::currentDrawingAppearance());
    });
    return outerDark && innerLight && panewerk::isDarkAppearance(panewerk::currentDrawingAppearance());
  });
  EXPECT_TRUE(sawDark);
  EXPECT_THROW(panewerk::performWithTemporaryAppearance(panewerk::darkAppearance(),
                                                        []() -> int { throw std::runtime_error("failed"); }),
               std::runtime_error);
  EXPECT_EQ(panewerk::currentDrawingAppearance().color(QPalette::Window), applicationWindow);
}

}  // namespace panewerk_key_tests
