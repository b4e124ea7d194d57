// The documents' test support first: it includes the core before Qt.
#include "documents/DocumentTestSupport.h"

#include "plexa_app/application/ApplicationController.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QSettings>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "plexa_app/about/AboutPanel.h"
#include "plexa_app/application/Application.h"
#include "plexa_app/mail/MailComposer.h"
#include "plexa_app/version/ApplicationConstants.h"
#include "plexa_core/preferences/PreferenceKeys.h"
#include "plexa_qt_shared/preferences/UserDefaultsPreferencesStore.h"
#include "reactive/ManualScheduler.h"

namespace plexa_app {
namespace {

// The application object and its controller as the program makes them, with the desktop, the
// settings and the main queue stood in for.
class ApplicationWiringTest : public plexa_app_document_test::DocumentsTest {
 protected:
  void TearDown() override {
    applicationController.reset();
    application.reset();
    DocumentsTest::TearDown();
  }

  ApplicationController& makeController(bool showDebugMenu) {
    plexa_core::PreferencesRepository(std::make_shared<plexa_qt_shared::UserDefaultsPreferencesStore>(settings))
        .setValue(plexa_core::preference_keys::showDebugMenu(), showDebugMenu);
    application = std::make_unique<Application>();
    ApplicationControllerServices services;
    services.openURL = [this](const QUrl& url) { openedURLs.push_back(url); };
    services.openMailURL = [this](const QUrl& url, const OpeningFinished& finished) {
      mailURLs.push_back(url);
      finished(mailProgramExists ? OpeningOutcome::opened : OpeningOutcome::noOpener);
    };
    services.settings = settings;
    services.isApplicationActive = [] { return true; };
    services.scheduler = scheduler;
    services.documentControllerConfiguration.settings = settings;
    services.documentControllerConfiguration.recoveryFolder = folder.path() / "recovery";
    services.documentControllerConfiguration.dialogs = dialogs;
    applicationController = std::make_unique<ApplicationController>(*application, std::move(services));
    return *applicationController;
  }

  bool perform(const std::string& command) {
    CommandAction action(QString(), Command{command, 0, {}}, nullptr);
    return application->commandRouter().perform(action);
  }
  std::vector<std::string> menuTitles() const {
    std::vector<std::string> titles;
    for (const MenuDescription& menu : application->mainMenu()) titles.push_back(menu.title);
    return titles;
  }
  static QMessageBox* shownMessageBox() {
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (auto* box = qobject_cast<QMessageBox*>(widget); box != nullptr && box->isVisible()) return box;
    return nullptr;
  }

  std::shared_ptr<QSettings> settings = std::make_shared<QSettings>(
      QString::fromStdString((folder.path() / "plexa.conf").string()), QSettings::IniFormat);
  std::shared_ptr<reactive::ManualScheduler> scheduler = std::make_shared<reactive::ManualScheduler>();
  std::vector<QUrl> openedURLs;
  std::vector<QUrl> mailURLs;
  bool mailProgramExists = true;
  std::unique_ptr<Application> application;
  std::unique_ptr<ApplicationController> applicationController;
};

TEST_F(ApplicationWiringTest, DebugMenuAndItsCommandsOnlyWithThePreference) {
  makeController(false);
  EXPECT_EQ(std::ranges::count(menuTitles(), "Debug"), 0);
  EXPECT_FALSE(perform("printResponderChain:"));
  applicationController.reset();
  application.reset();

  makeController(true);
  const std::vector<std::string> titles = menuTitles();
  ASSERT_GE(titles.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(titles.end() - 3, titles.end()),
            (std::vector<std::string>{"Window", "Debug", "Help"}));
  testing::internal::CaptureStdout();
  QApplication::setActiveWindow(nullptr);
  EXPECT_TRUE(perform("printResponderChain:"));
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "\nResponder Chain\n---------------\nThe application has no key window.\n\n");
  // The version items of the Debug menu are the application object's.
  CommandAction version(QString(), Command{"versionDebugMenuItemValidationHook:", 1000, {}}, nullptr);
  EXPECT_FALSE(application->commandRouter().validate(version));
  EXPECT_EQ(version.text().toStdString(), "App Version: " + ApplicationVersionInfo::current().appVersion + " (" +
                                              ApplicationVersionInfo::current().appBuildNumber + ")");
}

TEST_F(ApplicationWiringTest, ActivitiesContinueThroughTheControllersOneFlow) {
  ApplicationController& controller = makeController(false);
  plexa_core::NewDocumentActivityFlowPresenter* flow = &controller.newDocumentActivityContinuation().flowPresenter();
  EXPECT_TRUE(controller.continueUserActivity("NewDocumentWithPalettePresetIntent",
                                              UserActivityInfo{{"presetString", std::string("flowchart")}}));
  EXPECT_FALSE(controller.continueUserActivity("NewDocumentWithPalettePresetIntent", std::nullopt));
  EXPECT_EQ(&controller.newDocumentActivityContinuation().flowPresenter(), flow);
  EXPECT_EQ(controller.documentController().documents().size(), 1u);
}

TEST_F(ApplicationWiringTest, InformationCommandsOpenPagesMailsAndTheAboutDialog) {
  makeController(false);
  EXPECT_TRUE(perform("openFAQPage:"));
  EXPECT_EQ(openedURLs, std::vector<QUrl>{ApplicationConstants::faqURL()});
  EXPECT_TRUE(perform("composeFeedbackMail:"));
  ASSERT_EQ(mailURLs.size(), 1u);
  EXPECT_EQ(mailURLs[0].toString(QUrl::FullyEncoded).toStdString(),
            MailComponents::feedback(application->versionInfo()).urlText());
  EXPECT_TRUE(perform("showAboutPanel:"));
  const bool aboutShown = std::ranges::any_of(QApplication::topLevelWidgets(), [](QWidget* widget) {
    return dynamic_cast<AboutDialog*>(widget) != nullptr && widget->isVisible();
  });
  EXPECT_TRUE(aboutShown);
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (dynamic_cast<AboutDialog*>(widget) != nullptr) widget->close();
}

TEST_F(ApplicationWiringTest, SupportMailsFromDocumentsAndUserErrorsAndTheAlertWithoutAMailProgram) {
  ApplicationController& controller = makeController(false);
  controller.documentController().userErrorMailReporter()("Load failed");
  ASSERT_EQ(mailURLs.size(), 1u);
  EXPECT_EQ(mailURLs[0].toString(QUrl::FullyEncoded).toStdString(),
            MailComponents::errorReport("Load failed", application->versionInfo()).urlText());

  mailProgramExists = false;
  controller.reportUserErrorViaMail("Export failed");
  EXPECT_EQ(mailURLs.size(), 1u);
  scheduler->advance();
  ASSERT_EQ(mailURLs.size(), 2u);
  QMessageBox* alert = shownMessageBox();
  ASSERT_NE(alert, nullptr);
  EXPECT_NE(alert->informativeText().toStdString().find(std::string(ApplicationConstants::supportMailAddress())),
            std::string::npos);
  alert->close();
  QCoreApplication::processEvents();
}

}  // namespace
}  // namespace plexa_app
