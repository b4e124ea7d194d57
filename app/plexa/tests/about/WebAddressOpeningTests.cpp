#include "plexa_app/about/WebAddressOpening.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QMessageBox>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "AppQtTestSupport.h"
#include "AppTestSupport.h"
#include "plexa_app/version/ApplicationConstants.h"

namespace plexa_app {
namespace {

class WebAddressOpeningTest : public plexa_app_test::QtEventLoopTest {
 protected:
  void TearDown() override {
    for (QMessageBox* alert : shownAlerts()) delete alert;
    QtEventLoopTest::TearDown();
  }
  static std::vector<QMessageBox*> shownAlerts() {
    std::vector<QMessageBox*> alerts;
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (auto* alert = qobject_cast<QMessageBox*>(widget); alert != nullptr && alert->isVisible()) alerts.push_back(alert);
    return alerts;
  }
};

TEST_F(WebAddressOpeningTest, AnAddressNoProgramOpensIsShownInAnAlertToCopy) {
  const QUrl address = ApplicationConstants::leaveReviewURL();
  // The opener answers later, as a program does when it ends: nothing shows until then, and
  // nothing when it opened the address.
  std::vector<QUrl> asked;
  std::vector<OpeningFinished> pending;
  const DesktopOpener opener = [&](const QUrl& url, OpeningFinished finished) {
    asked.push_back(url);
    pending.push_back(std::move(finished));
  };
  openWebAddress(address, opener);
  openWebAddress(address, opener);
  EXPECT_EQ(asked, (std::vector<QUrl>{address, address}));
  ASSERT_EQ(pending.size(), 2u);
  EXPECT_TRUE(shownAlerts().empty());
  pending[0](true);
  EXPECT_TRUE(shownAlerts().empty());

  pending[1](false);
  const std::vector<QMessageBox*> alerts = shownAlerts();
  ASSERT_EQ(alerts.size(), 1u);
  QMessageBox& alert = *alerts.front();
  EXPECT_EQ(alert.text().toStdString(), webAddressFailureMessage());
  EXPECT_EQ(alert.text(), QStringLiteral("Couldn\u2019t open the address."));
  EXPECT_TRUE(alert.informativeText().contains(address.toString())) << alert.informativeText().toStdString();
  // Every text of it can be selected, the address among them.
  bool addressSelectable = false;
  for (QLabel* label : alert.findChildren<QLabel*>()) {
    if (!label->text().contains(address.toString())) continue;
    addressSelectable = label->textInteractionFlags().testFlag(Qt::TextSelectableByMouse) &&
                        label->textInteractionFlags().testFlag(Qt::TextSelectableByKeyboard);
  }
  EXPECT_TRUE(addressSelectable);
  EXPECT_EQ(alert.windowModality(), Qt::ApplicationModal);
}

// The desktop's opener is xdg-open on the PATH: only its status 0 counts as opened.
TEST_F(WebAddressOpeningTest, TheDesktopOpenerCountsOnlyAnOpenerThatSucceeded) {
  plexa_app_test::TemporaryFolder folder;
  auto writeOpener = [&folder](const std::string& script) {
    const std::filesystem::path opener = folder.path() / "xdg-open";
    std::ofstream(opener) << "#!/bin/sh\n" << script << "\n";
    ::chmod(opener.c_str(), 0755);
  };
  struct Case {
    const char* name;
    std::optional<std::string> script;
    bool opened;
  };
  const std::vector<Case> cases{
      {"succeeds", "test \"$1\" = 'https://example.org/a%20b?c=d'", true},
      {"is given another address", "test \"$1\" = 'https://example.org/other'", false},
      {"fails", "exit 1", false},
      {"crashes", "kill -SEGV $$", false},
      {"is missing", std::nullopt, false},
  };
  plexa_app_test::EnvironmentVariableScope path("PATH", folder.path().string());
  for (const Case& c : cases) {
    std::filesystem::remove(folder.path() / "xdg-open");
    if (c.script) writeOpener(*c.script);
    std::vector<bool> told;
    openWithDesktop(QUrl(QStringLiteral("https://example.org/a%20b?c=d")), [&told](bool opened) { told.push_back(opened); });
    QDeadlineTimer limit(std::chrono::seconds(60));
    while (told.empty() && !limit.hasExpired())
      QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    // Told once, even where the opener both failed and ended.
    QCoreApplication::processEvents();
    EXPECT_EQ(told, std::vector<bool>{c.opened}) << c.name;
  }
}

}  // namespace
}  // namespace plexa_app
