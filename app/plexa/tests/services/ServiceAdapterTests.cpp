#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "AppQtTestSupport.h"
#include "AppTestSupport.h"
#include "plexa_app/logging/ApplicationLogSink.h"
#include "plexa_app/services/PrintErrorCapturer.h"
#include "plexa_app/services/QtTimer.h"
#include "plexa_app/services/QtUUIDGenerator.h"
#include "plexa_app/services/SystemDynamicColorSetProvider.h"
#include "plexa_model/format/DocumentSerializer.h"

namespace plexa_app {
namespace {

// ---- Identifiers ------------------------------------------------------------------------

TEST(QtUUIDGeneratorTests, GivesUpperCaseVersionFourIdentifiersThatDiffer) {
  QtUUIDGenerator generator;
  const std::regex shape("[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}");
  std::set<std::string> seen;
  for (int i = 0; i < 100; ++i) {
    std::string identifier = generator.generate();
    EXPECT_EQ(identifier.size(), 36u) << identifier;
    EXPECT_TRUE(std::regex_match(identifier, shape)) << identifier;
    seen.insert(identifier);
  }
  EXPECT_EQ(seen.size(), 100u);
}

// ---- Timers -----------------------------------------------------------------------------

class QtTimerTests : public plexa_app_test::QtEventLoopTest {};

TEST_F(QtTimerTests, TimerLeftAloneRunsItsClosureOnceAndNotEarly) {
  int runs = 0;
  QElapsedTimer clock;
  clock.start();
  qint64 firedAfter = -1;
  // 0.0101 s rounds up to 11 ms, never down to 10.
  QtTimer timer(0.0101, [&] {
    ++runs;
    firedAfter = clock.elapsed();
  });
  EXPECT_EQ(runs, 0) << "runs on a later turn, never inside the constructor";
  QTRY_COMPARE_WITH_TIMEOUT(runs, 1, 60'000);
  EXPECT_GE(firedAfter, 10);
  // A timer due later than a second run would be: once it has run, that run would have too.
  bool witnessRan = false;
  QtTimer witness(0.03, [&] { witnessRan = true; });
  QTRY_VERIFY_WITH_TIMEOUT(witnessRan, 60'000);
  EXPECT_EQ(runs, 1);
  timer.cancel();  // after it fired: nothing changes
  EXPECT_EQ(runs, 1);
}

TEST_F(QtTimerTests, CancelledOrDestroyedTimerNeverRunsItsClosure) {
  int cancelledRuns = 0;
  int destroyedRuns = 0;
  int witnessRuns = 0;
  QtTimer cancelled(0.0, [&] { ++cancelledRuns; });
  cancelled.cancel();
  { QtTimer destroyed(0.0, [&] { ++destroyedRuns; }); }
  // Started last with the same interval: once it has run, the others would have too.
  QtTimer witness(0.001, [&] { ++witnessRuns; });
  QTRY_COMPARE_WITH_TIMEOUT(witnessRuns, 1, 60'000);
  EXPECT_EQ(cancelledRuns, 0);
  EXPECT_EQ(destroyedRuns, 0);
}

TEST_F(QtTimerTests, ClosureMayDestroyItsOwnTimer) {
  std::unique_ptr<QtTimer> timer;
  int runs = 0;
  timer = std::make_unique<QtTimer>(0.0, [&] {
    ++runs;
    timer.reset();
  });
  QTRY_VERIFY_WITH_TIMEOUT(timer == nullptr, 60'000);
  EXPECT_EQ(runs, 1);
}

// ---- Error capturer ---------------------------------------------------------------------

// Reads what the capturer wrote to a pipe that stands in for standard error.
class CapturedStandardError {
 public:
  CapturedStandardError() { EXPECT_EQ(::pipe(fds_), 0); }
  ~CapturedStandardError() {
    ::close(fds_[0]);
    ::close(fds_[1]);
  }
  int writeEnd() const { return fds_[1]; }
  std::string readAvailable() const {
    std::string text;
    char buffer[4096];
    ::close(fds_[1]);
    fds_[1] = -1;
    for (ssize_t n; (n = ::read(fds_[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
    return text;
  }

 private:
  mutable int fds_[2] = {-1, -1};
};

std::string capturedFileText(const std::filesystem::path& file) {
  std::ifstream stream(file, std::ios::binary);
  std::stringstream contents;
  contents << stream.rdbuf();
  return contents.str();
}

struct CapturedErrorCase {
  const char* name;
  std::exception_ptr error;
  std::vector<std::string> expectedParts;
};

TEST(PrintErrorCapturerTests, WritesOneLineNamingTypeAndCaseToStandardErrorAndLogFile) {
  const std::vector<CapturedErrorCase> cases = {
      {"document error",
       std::make_exception_ptr(plexa_model::DocumentDeserializationError{
           records::RecordTreeDeserializationError::migrationCancelled()}),
       {"DocumentDeserializationError", "migrationCancelled"}},
      {"int", std::make_exception_ptr(42), {"int"}},
      {"standard exception", std::make_exception_ptr(std::invalid_argument("bad width")),
       {"std::invalid_argument", "bad width"}},
  };
  for (const CapturedErrorCase& errorCase : cases) {
    SCOPED_TRACE(errorCase.name);
    plexa_app_test::TemporaryFolder folder;
    std::filesystem::path logFile = folder.path() / "plexa.log";
    CapturedStandardError standardError;
    {
      PrintErrorCapturer capturer(std::make_shared<ApplicationLogSink>(logFile, standardError.writeEnd()));
      capturer.captureError(errorCase.error);
    }
    std::string written = standardError.readAvailable();
    EXPECT_EQ(capturedFileText(logFile), written);
    ASSERT_FALSE(written.empty());
    EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 1) << written;
    EXPECT_EQ(written.back(), '\n');
    for (const std::string& part : errorCase.expectedParts) EXPECT_NE(written.find(part), std::string::npos) << written;
  }
}

TEST(PrintErrorCapturerTests, NothingLeavesItWhenTheSinkThrows) {
  struct ThrowingErrorSink final : logging::LogSink {
    void write(std::string_view) override { throw std::runtime_error("disk gone"); }
  };
  PrintErrorCapturer capturer(std::make_shared<ThrowingErrorSink>());
  EXPECT_NO_THROW(capturer.captureError(std::make_exception_ptr(std::runtime_error("first"))));
  EXPECT_NO_THROW(capturer.captureError(nullptr));
}

// ---- Dynamic colours --------------------------------------------------------------------

class SystemDynamicColorSetProviderTests : public plexa_app_test::QtEventLoopTest {
 protected:
  static void setHighlight(const QColor& color) {
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::Highlight, color);
    QApplication::setPalette(palette);
  }
};

TEST_F(SystemDynamicColorSetProviderTests, StartsInitialThenReadsHighlightOnNextTurnAndFollowsPaletteChanges) {
  setHighlight(QColor("#3366CC"));
  QCoreApplication::processEvents();
  SystemDynamicColorSetProvider provider;
  reactive::Property<plexa_core::DynamicColorSet> colors = provider.colorSetProperty();
  EXPECT_EQ(colors.value(), plexa_core::DynamicColorSet::initial);

  QTRY_VERIFY_WITH_TIMEOUT(colors.value() != plexa_core::DynamicColorSet::initial, 60'000);
  plexa_core::DynamicColorSet read = colors.value();
  for (const plexa_core::DynamicColors* appearance : {&read.lightThemeColors, &read.darkThemeColors}) {
    EXPECT_EQ(appearance->selectionColor, vellox::Color(0.2, 0.4, 0.8, 0.4));
    const vellox::Color& handle = appearance->handleInnerColor;
    EXPECT_LT(handle.red(), 0.2);
    EXPECT_LT(handle.green(), 0.4);
    EXPECT_LT(handle.blue(), 0.8);
    EXPECT_GT(handle.blue(), 0.0);
    EXPECT_DOUBLE_EQ(handle.alpha(), 1.0);
  }
  // A second read gives the same property.
  EXPECT_EQ(provider.colorSetProperty().value(), read);

  setHighlight(QColor("#CC3300"));
  QTRY_COMPARE_WITH_TIMEOUT(colors.value().lightThemeColors.selectionColor, vellox::Color(0.8, 0.2, 0.0, 0.4), 60'000);
  EXPECT_EQ(colors.value().darkThemeColors.selectionColor, vellox::Color(0.8, 0.2, 0.0, 0.4));
}

TEST_F(SystemDynamicColorSetProviderTests, PaletteChangesReachNothingOnceTheProviderIsGone) {
  setHighlight(QColor("#3366CC"));
  auto provider = std::make_unique<SystemDynamicColorSetProvider>();
  reactive::Property<plexa_core::DynamicColorSet> colors = provider->colorSetProperty();
  QTRY_VERIFY_WITH_TIMEOUT(colors.value() != plexa_core::DynamicColorSet::initial, 60'000);
  plexa_core::DynamicColorSet before = colors.value();

  provider.reset();
  setHighlight(QColor("#CC3300"));
  plexa_app_test::runWorkAlreadyQueued();
  EXPECT_EQ(colors.value(), before);
}

TEST_F(SystemDynamicColorSetProviderTests, ProviderGoneBeforeTheFirstTurnKeepsTheInitialValue) {
  auto provider = std::make_unique<SystemDynamicColorSetProvider>();
  reactive::Property<plexa_core::DynamicColorSet> colors = provider->colorSetProperty();
  provider.reset();
  plexa_app_test::runWorkAlreadyQueued();
  EXPECT_EQ(colors.value(), plexa_core::DynamicColorSet::initial);
}

}  // namespace
}  // namespace plexa_app
