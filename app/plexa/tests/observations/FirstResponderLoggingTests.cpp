#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "AppQtTestSupport.h"
#include "logging/Logger.h"
#include "logging/test_support/RecordingLogHandler.h"
#include "plexa_app/observations/FirstResponderLogging.h"

namespace plexa_app {
namespace {

using logging::test_support::RecordingLogHandlerFactoryScope;

// A window with two line edits, shown and active, the first one focused.
class FocusWindowFixture : public plexa_app_test::QtEventLoopTest {
 protected:
  void SetUp() override {
    plexa_app_test::QtEventLoopTest::SetUp();
    window_ = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(window_.get());
    first_ = new QLineEdit;
    second_ = new QLineEdit;
    layout->addWidget(first_);
    layout->addWidget(second_);
    window_->show();
    QApplication::setActiveWindow(window_.get());
    first_->setFocus();
  }
  void TearDown() override {
    window_.reset();
    plexa_app_test::QtEventLoopTest::TearDown();
  }

  static std::string changedLine(QWidget* responder) { return "Changed first responder: " + describeResponder(*responder); }

  std::vector<std::string> messages() const { return recording_.record().messages(logger_.label()); }

  RecordingLogHandlerFactoryScope recording_;
  logging::Logger logger_{"focus-test"};
  std::unique_ptr<QWidget> window_;
  QLineEdit* first_ = nullptr;
  QLineEdit* second_ = nullptr;
};

TEST(DescribeResponderTests, ClassNameAndAddressInAngleBrackets) {
  plexa_app_test::ensureAppQtApplication();
  QLineEdit field;
  std::string text = describeResponder(field);
  EXPECT_TRUE(std::regex_match(text, std::regex("<QLineEdit 0x[0-9a-f]+>"))) << text;
  char address[32];
  std::snprintf(address, sizeof address, "%p", static_cast<void*>(&field));
  EXPECT_EQ(text, std::string("<QLineEdit ") + address + ">");
}

TEST_F(FocusWindowFixture, WindowLogsTheCurrentResponderThenEachChangeButNotLosingFocus) {
  enableFirstResponderLogging(*window_, logger_);
  EXPECT_EQ(messages(), (std::vector<std::string>{changedLine(first_)}));

  second_->setFocus();
  second_->clearFocus();
  first_->setFocus();
  EXPECT_EQ(messages(), (std::vector<std::string>{changedLine(first_), changedLine(second_), changedLine(first_)}));
  for (const auto& entry : recording_.record().entries()) {
    EXPECT_EQ(entry.level, logging::LogLevel::debug);
    EXPECT_FALSE(entry.metadata.has_value());
  }
}

TEST_F(FocusWindowFixture, LoggerAboveDebugWritesNothing) {
  logger_.setLogLevel(logging::LogLevel::error);
  enableFirstResponderLogging(*window_, logger_);
  second_->setFocus();
  first_->setFocus();
  EXPECT_TRUE(messages().empty());
}

TEST_F(FocusWindowFixture, ViewLogsAtEachAppearanceAndNothingWhileHidden) {
  // The view controller's view is the second field's container, shown and hidden in the window.
  auto* page = new QWidget;
  auto* pageField = new QLineEdit(page);
  window_->layout()->addWidget(page);
  page->hide();
  QCoreApplication::processEvents();

  enableFirstResponderLoggingForView(*page, logger_);
  second_->setFocus();
  EXPECT_TRUE(messages().empty()) << "not on screen yet";

  page->show();
  QTRY_COMPARE_WITH_TIMEOUT(messages().size(), std::size_t{1}, 60'000);
  pageField->setFocus();
  EXPECT_EQ(messages(), (std::vector<std::string>{changedLine(second_), changedLine(pageField)}));

  page->hide();  // the focus moves on, but the page is off screen
  first_->setFocus();
  plexa_app_test::runWorkAlreadyQueued();
  EXPECT_EQ(messages().size(), 2u);

  page->show();
  QTRY_COMPARE_WITH_TIMEOUT(messages().size(), std::size_t{3}, 60'000);
  EXPECT_EQ(messages().back(), changedLine(first_));
}

TEST_F(FocusWindowFixture, ViewDestroyedBeforeItAppearsLogsNothing) {
  auto* page = new QWidget;
  window_->layout()->addWidget(page);
  page->hide();
  enableFirstResponderLoggingForView(*page, logger_);
  page->show();
  delete page;  // before the appearance reaches the next turn
  plexa_app_test::runWorkAlreadyQueued();
  EXPECT_TRUE(messages().empty());
}

}  // namespace
}  // namespace plexa_app
