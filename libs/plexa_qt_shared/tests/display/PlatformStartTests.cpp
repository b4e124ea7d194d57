#include "plexa_qt_shared/display/PlatformStart.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QLoggingCategory>
#include <QtGlobal>

#include "export/ExportTestSupport.h"

namespace plexa_qt_shared {
namespace {

TEST(PlatformStart, TheLineSaysWhatThePlatformSaid) {
  struct Case {
    const char* platform;
    std::vector<PlatformStartMessage> said;
    std::optional<std::string> fatal;
    std::string line;
  };
  const std::string generic =
      "This application failed to start because no Qt platform plugin could be initialized. Reinstalling the "
      "application may fix this problem.\n\nAvailable platform plugins are: eglfs, xcb.";
  const PlatformStartMessage loader{QtWarningMsg, "qt.qpa.plugin",
                                    "Could not load the Qt platform plugin \"xcb\" in \"\" even though it was found."};
  const std::vector<Case> cases = {
      // The platform's own fatal message.
      {"eglfs", {}, "Could not find DRM device!", "Qt platform eglfs cannot start: Could not find DRM device!"},
      {"minimalegl",
       {{QtWarningMsg, "default", "Opened display 0x1\n"}, {QtWarningMsg, "default", "Could not initialize egl display\n"}},
       "EGL error",
       "Qt platform minimalegl cannot start: EGL error"},
      // Qt's own last word: what the platform said before it, the loader's lines and notices left out.
      {"xcb",
       {{QtDebugMsg, "qt.qpa.xcb", "trying"}, {QtWarningMsg, "qt.qpa.xcb", "could not connect to display :74"}, loader},
       generic,
       "Qt platform xcb cannot start: could not connect to display :74"},
      {"xcb", {loader}, generic, "Qt platform xcb cannot start: " + std::string(
                                     "This application failed to start because no Qt platform plugin could be "
                                     "initialized. Reinstalling the application may fix this problem. Available "
                                     "platform plugins are: eglfs, xcb.")},
      // Started without a screen.
      {"linuxfb",
       {{QtWarningMsg, "default", "Unable to figure out framebuffer device.\n  Specify it manually."},
        {QtCriticalMsg, "default", "linuxfb: Failed to initialize screen"}},
       std::nullopt,
       "Qt platform linuxfb cannot start: Unable to figure out framebuffer device. Specify it manually.; linuxfb: Failed "
       "to initialize screen"},
      {"vnc:size=1x1", {}, std::nullopt, "Qt platform vnc:size=1x1 cannot start: it has no screen"},
  };
  for (const Case& c : cases) EXPECT_EQ(platformStartFailure(c.platform, c.said, c.fatal), c.line) << c.platform;
}

// What reached the handler installed before the watch.
std::vector<std::string>& passedOn() {
  static std::vector<std::string> messages;
  return messages;
}

void recordMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  passedOn().push_back(std::to_string(type) + " " + (context.category != nullptr ? context.category : "") + " " +
                       text.toStdString());
}

Q_LOGGING_CATEGORY(platformStartTestCategory, "plexa.test.platform")

TEST(PlatformStart, MessagesWaitUntilThePlatformHasStartedThenGoOnInOrder) {
  plexa_qt_shared_test::ensureExportTestApplication();
  passedOn().clear();
  const QtMessageHandler before = qInstallMessageHandler(recordMessage);
  {
    bool failed = false;
    PlatformStartWatch watch("offscreen", [&failed](const std::string&) { failed = true; });
    qWarning("first");
    qCWarning(platformStartTestCategory) << "second";
    EXPECT_TRUE(passedOn().empty());
    // The offscreen platform has its screen.
    EXPECT_EQ(watch.finish(), std::nullopt);
    EXPECT_FALSE(failed);
    EXPECT_EQ(passedOn(), (std::vector<std::string>{std::to_string(QtWarningMsg) + " default first",
                                                    std::to_string(QtWarningMsg) + " plexa.test.platform second"}));
    // The handler before is back.
    qWarning("third");
    EXPECT_EQ(passedOn().size(), 3u);
  }
  qInstallMessageHandler(before);
}

// Qt's fatal message while the platform starts: the line, and status 1 instead of an abort, even
// when the failure handler returns.
TEST(PlatformStartDeathTest, AFatalMessageWhileThePlatformStartsEndsInTheLine) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (const bool handlerEnds : {true, false}) {
    EXPECT_EXIT(
        {
          PlatformStartWatch watch("eglfs", [handlerEnds](const std::string& line) {
            const std::string text = "plexa: " + line + "\n";
            (void)!::write(STDERR_FILENO, text.data(), text.size());
            if (handlerEnds) std::_Exit(1);
          });
          qWarning("said before");
          qFatal("Could not find DRM device!");
        },
        ::testing::ExitedWithCode(1), "^plexa: Qt platform eglfs cannot start: Could not find DRM device!\n$")
        << handlerEnds;
  }
}

// `text` as a regular expression that matches it alone.
std::string literally(const std::string& text) {
  std::string pattern;
  for (const char character : text) {
    if (std::string_view("\\^$.|?*+()[]{}").find(character) != std::string_view::npos) pattern += '\\';
    pattern += character;
  }
  return pattern;
}

// A platform whose connection to its display breaks as it starts warns so and ends the process
// itself, with no fatal message (Wayland's with _exit, which nothing held outlives): the warning
// is the line, before the end.
TEST(PlatformStartDeathTest, APlatformsWarningThatItsConnectionBrokeEndsInTheLine) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct Case {
    const char* platform;
    const char* warning;
  };
  const std::vector<Case> cases = {
      {"wayland", "The Wayland connection broke. Did the Wayland compositor die?"},
      {"wayland-egl", "The Wayland connection experienced a fatal error: Protocol error"},
      {"xcb", "The X11 connection broke (error 1). Did the X11 server die?"},
  };
  for (const Case& c : cases) {
    EXPECT_EXIT(
        {
          PlatformStartWatch watch(c.platform, [](const std::string& line) {
            const std::string text = "plexa: " + line + "\n";
            (void)!::write(STDERR_FILENO, text.data(), text.size());
            std::_Exit(1);
          });
          qWarning("said before");
          qWarning("%s", c.warning);
          ::_exit(3);
        },
        ::testing::ExitedWithCode(1),
        "^" + literally("plexa: Qt platform " + std::string(c.platform) + " cannot start: " + c.warning) + "\n$")
        << c.platform;
  }
}

}  // namespace
}  // namespace plexa_qt_shared
