// The documents' test support first: it includes the core before Qt.
#include "documents/DocumentTestSupport.h"

#include "plexa_app/application/ApplicationController.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMainWindow>
#include <QPushButton>
#include <QSettings>
#include <QTest>

#include <algorithm>
#include <functional>
#include <set>
#include <filesystem>
#include <random>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "crashreport/ReportClient.h"
#include "panewerk/document/test_support/FilePermissionsEnforced.h"
#include "plexa_app/application/Application.h"
#include "plexa_app/application/PaletteChooser.h"
#include "plexa_app/news/ProductNewsWindow.h"
#include "plexa_app/canvas/CanvasView.h"
#include "plexa_app/canvas/CanvasViewController.h"
#include "plexa_app/palette/PaletteViewController.h"
#include "plexa_app/palette_editor/PaletteEditorWindow.h"
#include "plexa_app/version/ApplicationConstants.h"
#include "plexa_app/window/DocumentWindow.h"
#include "plexa_app/window/DocumentWindowController.h"
#include "plexa_qt_shared/preferences/UserDefaultsPreferencesStore.h"
#include "plexa_core/preferences/PreferenceKeys.h"
#include "reactive/ManualScheduler.h"

namespace plexa_app {
namespace {

// What the controller did with its palette chooser, and what the Open panel count was when the
// chooser was hidden.
struct PaletteChooserLog {
  int made = 0;
  int shows = 0;
  std::vector<std::size_t> openPanelsWhenHidden;
};

class RecordingPaletteChooser final : public PaletteChooser {
 public:
  RecordingPaletteChooser(PaletteChooserLog& log, const panewerk::test_support::ScriptedDocumentDialogRunner& dialogs)
      : log_(log), dialogs_(dialogs) {
    ++log_.made;
  }
  void show() override { ++log_.shows; }
  void endSheetsAndHide() override { log_.openPanelsWhenHidden.push_back(dialogs_.openPanels.size()); }

 private:
  PaletteChooserLog& log_;
  const panewerk::test_support::ScriptedDocumentDialogRunner& dialogs_;
};

std::vector<std::filesystem::path> reportFilesStartingWith(const std::filesystem::path& folder, const std::string& prefix) {
  std::vector<std::filesystem::path> found;
  if (!std::filesystem::exists(folder)) return found;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    if (entry.is_regular_file() && entry.path().filename().string().starts_with(prefix)) found.push_back(entry.path());
  return found;
}

bool runFileContains(const std::filesystem::path& path, const std::string& text) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return bytes.find(text) != std::string::npos;
}

class ApplicationControllerTest : public plexa_app_document_test::DocumentsTest {
 protected:
  void TearDown() override {
    applicationController.reset();
    application.reset();
    DocumentsTest::TearDown();
  }

  ApplicationController& makeController(bool withChooser = true) {
    application = std::make_unique<Application>();
    application->setQuitAction([this] { ++quitCount; });
    ApplicationControllerServices services;
    services.openURL = [this](const QUrl& url) { openedURLs.push_back(url); };
    services.settings = settings;
    services.reportClient = reportClient;
    services.countryCode = "DE";
    services.isApplicationActive = [this] { return isActive; };
    services.scheduler = scheduler;
    if (withChooser)
      services.makePaletteChooser = [this] { return std::make_unique<RecordingPaletteChooser>(chooserLog, *dialogs); };
    services.presentReviewPrompt = [this] { ++reviewPrompts; };
    services.settingsRefusal = settingsRefusal;
    services.documentControllerConfiguration.settings = settings;
    services.documentControllerConfiguration.recoveryFolder = folder.path() / "recovery";
    services.documentControllerConfiguration.dialogs = documentDialogs ? documentDialogs : dialogs;
    applicationController = std::make_unique<ApplicationController>(*application, std::move(services));
    return *applicationController;
  }

  bool validate(const std::string& command) {
    CommandAction action(QString(), Command{command, 0, {}}, nullptr);
    return application->commandRouter().validate(action);
  }
  void perform(const std::string& command) {
    CommandAction action(QString(), Command{command, 0, {}}, nullptr);
    application->commandRouter().perform(action);
  }
  plexa_core::ReviewDialogTriggerData reviewData() const {
    return applicationController->preferencesRepository()->value(plexa_core::preference_keys::reviewDialogTriggerData());
  }

  plexa_app_test::EnvironmentVariableScope dataHome{"XDG_DATA_HOME", (folder.path() / "data").string()};
  std::shared_ptr<QSettings> settings = std::make_shared<QSettings>(
      QString::fromStdString((folder.path() / "plexa.conf").string()), QSettings::IniFormat);
  std::shared_ptr<reactive::ManualScheduler> scheduler = std::make_shared<reactive::ManualScheduler>();
  std::shared_ptr<crashreport::ReportClient> reportClient;
  PaletteChooserLog chooserLog;
  std::vector<QUrl> openedURLs;
  bool isActive = true;
  int reviewPrompts = 0;
  int quitCount = 0;
  // Why the settings are kept only in memory; empty: kept in their file.
  std::string settingsRefusal;
  // The document layer's dialogs, when not the scripted ones themselves.
  std::shared_ptr<panewerk::DocumentDialogRunner> documentDialogs;
  std::unique_ptr<Application> application;
  std::unique_ptr<ApplicationController> applicationController;
};

TEST_F(ApplicationControllerTest, ALaunchWritesOneUsageReportAndTheSecretNowhere) {
  const std::string secret = "a7d0c1e2-kept-in-memory-only";
  settings->setValue(ApplicationController::usageClientSecretKey, QString::fromStdString(secret));
  settings->sync();
  std::optional<std::filesystem::path> reports = crashreport::defaultReportsDirectory();
  ASSERT_TRUE(reports.has_value());
  EXPECT_EQ(*reports, folder.path() / "data" / "plexa" / "reports");
  reportClient = std::make_shared<crashreport::ReportClient>(
      crashreport::ReportClientConfiguration{*reports, {{"CFBundleShortVersionString", "2.2.0"}}});

  makeController().applicationDidFinishLaunching({});
  EXPECT_TRUE(reportClient->isStarted());
  EXPECT_TRUE(reportClient->handlesFatalSignals());
  const auto usageReports = reportFilesStartingWith(*reports, "usage-");
  ASSERT_EQ(usageReports.size(), 1U);
  EXPECT_TRUE(runFileContains(usageReports[0], "DE"));
  // Neither the configured secret nor the built-in one lands in any file of the run (the settings
  // file's new version, which holds it, has replaced it once the controller's lists are written).
  applicationController->documentController().finishSettingsWrites();
  settings->sync();
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.path())) {
    if (!entry.is_regular_file() || entry.path().filename() == "plexa.conf") continue;
    SCOPED_TRACE(entry.path().string());
    EXPECT_FALSE(runFileContains(entry.path(), secret));
    EXPECT_FALSE(runFileContains(entry.path(), ApplicationController::defaultUsageClientSecret));
  }
  EXPECT_FALSE(runFileContains(folder.path() / "plexa.conf", ApplicationController::defaultUsageClientSecret));
}

TEST_F(ApplicationControllerTest, WithNothingOpenTheOpenDialogShowsOnTheNextTurnOnly) {
  makeController().applicationDidFinishLaunching({});
  // Never an untitled document, and nothing yet within the launch itself.
  EXPECT_TRUE(applicationController->documentController().documents().empty());
  EXPECT_TRUE(dialogs->openPanels.empty());
  scheduler->advance();
  ASSERT_EQ(dialogs->openPanels.size(), 1U);
  // The Open dialog offers New Document, which shows the chooser.
  EXPECT_TRUE(dialogs->openPanels[0].newDocumentButtonTitle.has_value());
  ASSERT_TRUE(dialogs->openPanelAnswers.has_value());
  dialogs->openPanelAnswers->newDocumentChosen();
  EXPECT_EQ(chooserLog.shows, 1);
}

TEST_F(ApplicationControllerTest, AWindowActiveBeforeTheNextTurnKeepsTheOpenDialogAway) {
  makeController().applicationDidFinishLaunching({});
  QWidget window;
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window, 60'000));
  scheduler->advance();
  EXPECT_TRUE(dialogs->openPanels.empty());
}

TEST_F(ApplicationControllerTest, FilesGivenAtLaunchOpenAndNoOpenDialogFollows) {
  const std::filesystem::path file = sampleCopy();
  makeController().applicationDidFinishLaunching({file});
  ASSERT_EQ(applicationController->documentController().documents().size(), 1U);
  EXPECT_EQ(applicationController->documentController().documents()[0]->fileUrl(), std::filesystem::canonical(file));
  scheduler->run();
  EXPECT_TRUE(dialogs->openPanels.empty());
}

// Settings kept only in memory say so on screen the first time one is kept, in one alert; kept in
// their file, nothing is said.
TEST_F(ApplicationControllerTest, SettingsKeptOnlyInMemorySaySoOnScreenTheFirstTimeOneIsKept) {
  auto alertsShown = [] {
    std::vector<std::string> texts;
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (auto* alert = qobject_cast<QMessageBox*>(widget);
          alert && alert->objectName() == "settingsKeptInMemoryAlert" && alert->isVisible())
        texts.push_back(alert->text().toStdString());
    return texts;
  };
  for (const std::string& refusal :
       {std::string(), std::string("The settings are kept only until Plexa quits. The folder “/home/u” can be changed by others.")}) {
    SCOPED_TRACE(refusal);
    settingsRefusal = refusal;
    makeController().applicationDidFinishLaunching({sampleCopy(), sampleCopy("second.plexa")});
    // Everything handed to the writer is synced before the controller is gone.
    applicationController.reset();
    QCoreApplication::processEvents();
    EXPECT_EQ(alertsShown(), refusal.empty() ? std::vector<std::string>{} : std::vector<std::string>{refusal});
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (widget->objectName() == "settingsKeptInMemoryAlert") delete widget;
    application.reset();
  }
}

TEST_F(ApplicationControllerTest, ANewDocumentAskedForAtLaunchOpensInPlaceOfTheOpenDialog) {
  makeController().applicationDidFinishLaunching({}, plexa_qt_shared::newDocumentWithPalettePresetActivity("flowchart"));
  ASSERT_EQ(applicationController->documentController().documents().size(), 1U);
  EXPECT_FALSE(applicationController->documentController().documents()[0]->fileUrl().has_value());
  scheduler->run();
  EXPECT_TRUE(dialogs->openPanels.empty());
}

TEST_F(ApplicationControllerTest, OpenRecentListsTheFilesOpenedBeforeNewestFirstAcrossLaunchesAndClearMenuEmptiesIt) {
  const std::filesystem::path first = std::filesystem::canonical(sampleCopy("first.plexa"));
  const std::filesystem::path second = std::filesystem::canonical(sampleCopy("second.plexa"));
  makeController().applicationDidFinishLaunching({first, second});
  for (const auto& document : std::vector(applicationController->documentController().documents())) document->close();
  QCoreApplication::processEvents();
  applicationController.reset();
  application.reset();
  // The next launch, with the settings file as the last one left it.
  settings->sync();
  settings = std::make_shared<QSettings>(settings->fileName(), QSettings::IniFormat);
  makeController();
  QMainWindow window;
  application->installMenuBar(window);
  CommandAction* clear = nullptr;
  for (QAction* action : window.findChildren<QAction*>())
    if (auto* command = dynamic_cast<CommandAction*>(action); command != nullptr && command->command().name == openRecentClearCommand)
      clear = command;
  ASSERT_NE(clear, nullptr);
  auto* recent = qobject_cast<QMenu*>(clear->parent());
  auto* file = qobject_cast<QMenu*>(recent->parent());
  ASSERT_TRUE(recent != nullptr && file != nullptr);
  auto listed = [recent] {
    Q_EMIT recent->aboutToShow();
    std::vector<std::pair<std::string, std::string>> entries;
    for (QAction* action : recent->actions())
      if (!action->isSeparator() && dynamic_cast<CommandAction*>(action) == nullptr)
        entries.emplace_back(menuItemPlainText(*action).toStdString(), action->toolTip().toStdString());
    return entries;
  };

  Q_EMIT file->aboutToShow();
  EXPECT_TRUE(recent->menuAction()->isEnabled());
  EXPECT_EQ(listed(), (std::vector<std::pair<std::string, std::string>>{{"1 second.plexa", second.string()},
                                                                        {"2 first.plexa", first.string()}}));
  for (QAction* action : recent->actions())
    if (menuItemPlainText(*action) == QStringLiteral("2 first.plexa")) action->trigger();
  ASSERT_EQ(applicationController->documentController().documents().size(), 1U);
  EXPECT_EQ(applicationController->documentController().documents()[0]->fileUrl(), first);
  EXPECT_EQ(listed().front().first, "1 first.plexa");

  Q_EMIT recent->aboutToShow();
  EXPECT_TRUE(clear->isEnabled());
  clear->trigger();
  EXPECT_TRUE(listed().empty());
  EXPECT_FALSE(clear->isEnabled());
  Q_EMIT file->aboutToShow();
  EXPECT_FALSE(recent->menuAction()->isEnabled());
}

TEST_F(ApplicationControllerTest, TheProcessEndsWithItsLastWindow) {
  makeController().applicationDidFinishLaunching({sampleCopy()});
  QWidget* documentWindow = applicationController->documentController().documents().at(0)->window();
  QWidget other;
  other.show();
  // The document's window goes; another is still there.
  documentWindow->close();
  QCoreApplication::processEvents();
  EXPECT_TRUE(applicationController->documentController().documents().empty());
  EXPECT_EQ(quitCount, 0);
  // Hidden and shown again within one turn: still reachable.
  other.hide();
  other.show();
  QCoreApplication::processEvents();
  EXPECT_EQ(quitCount, 0);
  other.close();
  QCoreApplication::processEvents();
  EXPECT_EQ(quitCount, 1);
}

// The scripted answers, with each alert on screen as a window while it is asked, as a real one
// is: its hiding reaches the application's rule of the last window.
class WindowedAlerts final : public panewerk::DocumentDialogRunner {
 public:
  explicit WindowedAlerts(std::shared_ptr<panewerk::test_support::ScriptedDocumentDialogRunner> scripted)
      : scripted_(std::move(scripted)) {}

  std::size_t runAlert(const panewerk::DocumentAlert& alert, QWidget* window) override {
    QDialog box(window);
    box.show();
    const std::size_t answer = scripted_->runAlert(alert, window);
    box.hide();
    return answer;
  }
  std::optional<std::filesystem::path> runSavePanel(const panewerk::DocumentSavePanel& panel, QWidget* window) override {
    return scripted_->runSavePanel(panel, window);
  }
  QWidget* presentOpenPanel(const panewerk::DocumentOpenPanel& panel, OpenPanelAnswers answers) override {
    return scripted_->presentOpenPanel(panel, std::move(answers));
  }

 private:
  std::shared_ptr<panewerk::test_support::ScriptedDocumentDialogRunner> scripted_;
};

// A recovery copy damaged in any way is reported once by its document's name with where it is
// kept now, and never again; the launch goes on as usual: the named document's file opens as it
// was saved, and a launch without files keeps running and offers the Open dialog.
TEST_F(ApplicationControllerTest, ADamagedRecoveryCopyIsReportedOnceAndTheLaunchGoesOnAsUsual) {
  enum class Damage { truncated, randomBytes, empty, unreadable };
  struct Case {
    const char* name;
    Damage damage;
    bool untitled;
  };
  const Case cases[] = {
      {"truncated", Damage::truncated, false},      {"truncated, untitled", Damage::truncated, true},
      {"random bytes", Damage::randomBytes, false}, {"random bytes, untitled", Damage::randomBytes, true},
      {"empty", Damage::empty, false},              {"empty, untitled", Damage::empty, true},
      {"unreadable", Damage::unreadable, false},    {"unreadable, untitled", Damage::unreadable, true},
  };
  documentDialogs = std::make_shared<WindowedAlerts>(dialogs);
  const std::filesystem::path recovery = folder.path() / "recovery";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path path = sampleCopy("named.plexa");
    const std::vector<std::uint8_t> saved = plexa_app_document_test::readDocumentFileBytes(path);
    std::filesystem::path copy;
    {
      // Another application with unsaved edits, killed.
      std::shared_ptr<Document> edited =
          c.untitled ? controller().createNewDocument(plexa_model::Palette::universal()) : controller().openFile(path);
      QCoreApplication::processEvents();
      reverseElementTypes(*edited);
      edited->writeRecoveryCopy();
      edited->waitForPendingWrite();
      ASSERT_TRUE(edited->recoveryCopy());
      copy = *edited->recoveryCopy();
    }
    controllerHolder.reset();
    std::vector<std::uint8_t> bytes = plexa_app_document_test::readDocumentFileBytes(copy);
    switch (c.damage) {
      case Damage::truncated: bytes.resize(bytes.size() / 2); break;
      case Damage::randomBytes: {
        std::mt19937 generator(151);
        for (std::uint8_t& byte : bytes) byte = static_cast<std::uint8_t>(generator());
        break;
      }
      case Damage::empty: bytes.clear(); break;
      case Damage::unreadable: break;
    }
    if (c.damage == Damage::unreadable)
      std::filesystem::permissions(copy, std::filesystem::perms::none);
    else
      plexa_app_document_test::writeDocumentFileBytes(copy, bytes);

    const std::string name = c.untitled ? "Untitled Diagram" : "named.plexa";
    const std::filesystem::path aside = recovery / "unreadable" / copy.filename();
    for (int launch = 0; launch < 2; ++launch) {
      SCOPED_TRACE(launch);
      dialogs->alerts.clear();
      dialogs->openPanels.clear();
      quitCount = 0;
      makeController();
      {
        panewerk::test_support::FilePermissionsEnforced enforced;
        if (launch == 0) dialogs->alertAnswers = {0};
        applicationController->applicationDidFinishLaunching({});
      }
      QCoreApplication::processEvents();
      scheduler->advance();
      QCoreApplication::processEvents();

      if (launch == 0) {
        ASSERT_EQ(dialogs->alerts.size(), 1u);
        EXPECT_EQ(dialogs->alerts[0].message, "The unsaved changes to the document “" + name + "” could not be recovered.");
        EXPECT_TRUE(dialogs->alerts[0].informativeText.starts_with("Their recovery copy could not be read. It is kept at “" +
                                                                    aside.string() + "”."))
            << dialogs->alerts[0].informativeText;
        EXPECT_TRUE(std::filesystem::exists(aside));
      } else {
        EXPECT_TRUE(dialogs->alerts.empty()) << "reported once";
      }
      EXPECT_EQ(quitCount, 0) << "the application keeps running";
      const auto& documents = applicationController->documentController().documents();
      // The second launch has nothing to open: the first closed the file.
      if (c.untitled || launch == 1) {
        EXPECT_TRUE(documents.empty());
        EXPECT_EQ(dialogs->openPanels.size(), 1u);
      } else {
        ASSERT_EQ(documents.size(), 1u);
        auto opened = std::static_pointer_cast<Document>(documents[0]);
        EXPECT_EQ(opened->fileUrl(), path);
        EXPECT_FALSE(isModified(*opened));
        EXPECT_TRUE(dialogs->openPanels.empty());
      }
      for (const auto& document : std::vector(documents)) document->close();
      QCoreApplication::processEvents();
      applicationController.reset();
      application.reset();
    }
    EXPECT_EQ(plexa_app_document_test::readDocumentFileBytes(path), saved);
    std::filesystem::remove_all(recovery);
  }
}

TEST_F(ApplicationControllerTest, NewDocumentShowsOneChooserAndOpenEndsItsSheetsAndHidesItFirst) {
  makeController();
  EXPECT_TRUE(validate("newDocument:"));
  perform("newDocument:");
  perform("newDocument:");
  EXPECT_EQ(chooserLog.made, 1);
  EXPECT_EQ(chooserLog.shows, 2);

  perform("openDocument:");
  EXPECT_EQ(chooserLog.openPanelsWhenHidden, std::vector<std::size_t>{0});
  EXPECT_EQ(dialogs->openPanels.size(), 1U);
  EXPECT_EQ(chooserLog.made, 1);
}

TEST_F(ApplicationControllerTest, WithoutAChooserNewDocumentIsOffAndTheOtherCommandsStayOn) {
  makeController(false);
  EXPECT_FALSE(validate("newDocument:"));
  for (const char* command : {"newDocumentWithEmptyPalette:", "openDocument:", "showProductNews:"})
    EXPECT_TRUE(validate(command)) << command;
  perform("openDocument:");
  EXPECT_EQ(dialogs->openPanels.size(), 1U);
  // Another part of the application adds its own commands.
  int about = 0;
  applicationController->addCommand("showAboutPanel:", [&about] { ++about; });
  perform("showAboutPanel:");
  EXPECT_EQ(about, 1);
}

TEST_F(ApplicationControllerTest, ADocumentAnswersItsCommandsInItsWindowAndQuitAsksToSaveIt) {
  makeController();
  perform("newDocumentWithEmptyPalette:");
  ASSERT_EQ(applicationController->documentController().documents().size(), 1U);
  auto document = std::static_pointer_cast<Document>(applicationController->documentController().documents()[0]);
  auto* window = qobject_cast<QMainWindow*>(document->window());
  ASSERT_NE(window, nullptr);
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window, 60'000));
  // Its window carries the bar; the chain from it reaches the document.
  EXPECT_NE(window->menuWidget(), nullptr);
  EXPECT_EQ(application->commandRouter().targetFor("saveDocument:"), document.get());
  EXPECT_TRUE(validate("saveDocument:"));
  EXPECT_TRUE(validate("duplicateDocument:"));
  // Untitled, it has nothing to revert to.
  EXPECT_FALSE(validate("revertDocumentToSaved:"));

  // An edited document is asked about; the untitled one without edits closes silently.
  std::shared_ptr<Document> edited = applicationController->documentController().openFile(sampleCopy());
  ASSERT_NE(edited, nullptr);
  reverseElementTypes(*edited);
  ASSERT_TRUE(edited->isDocumentEdited());
  dialogs->alertAnswers = {2};  // Cancel
  perform("terminate:");
  EXPECT_EQ(quitCount, 0);
  EXPECT_FALSE(application->isQuitting());
  EXPECT_EQ(std::ranges::count(applicationController->documentController().documents(), edited), 1);
  dialogs->alertAnswers = {1};  // Don't Save
  perform("terminate:");
  EXPECT_EQ(quitCount, 1);
  EXPECT_TRUE(applicationController->documentController().documents().empty());
  EXPECT_EQ(dialogs->alerts.size(), 2U);
  document.reset();
}

TEST_F(ApplicationControllerTest, AReviewPromptComesThreeSecondsLaterAndOnlyWhileActive) {
  makeController().applicationDidFinishLaunching({});
  scheduler->advance();
  const auto& triggerer = applicationController->reviewDialogTriggerer();

  // Due at the fifth save, while the user works elsewhere: nothing shows, nothing counts.
  for (int save = 0; save < 5; ++save) triggerer->recordDocumentSaveEvent();
  isActive = false;
  scheduler->advance(reactive::DateScheduler::Interval(3.0));
  EXPECT_EQ(reviewPrompts, 0);
  EXPECT_EQ(reviewData().triggerCount, 0);

  // Still due: the next save asks again, shown 3 seconds later.
  isActive = true;
  triggerer->recordDocumentSaveEvent();
  scheduler->advance(reactive::DateScheduler::Interval(2.9));
  EXPECT_EQ(reviewPrompts, 0);
  scheduler->advance(reactive::DateScheduler::Interval(0.1));
  EXPECT_EQ(reviewPrompts, 1);
  EXPECT_EQ(reviewData().triggerCount, 1);
  EXPECT_EQ(reviewData().eventCounts, plexa_core::ReviewDialogTriggerEventCounts{});
}

TEST_F(ApplicationControllerTest, TheNewsOfAnUpdateShowAtLaunchAndTheCommandReusesTheOpenWindow) {
  makeController();
  applicationController->preferencesRepository()->setValue(plexa_core::preference_keys::productNewsLastRecordedVersion(),
                                                           toolwerk::Version(2, 1, 0));
  applicationController->applicationDidFinishLaunching({});
  QPointer<ProductNewsWindow> launchWindow = applicationController->productNewsWindow();
  ASSERT_NE(launchWindow, nullptr);
  EXPECT_TRUE(launchWindow->isVisible());
  ASSERT_NE(launchWindow->openExamplesLibraryButton(), nullptr);
  EXPECT_EQ(applicationController->preferencesRepository()->value(
                plexa_core::preference_keys::productNewsLastRecordedVersion()),
            ApplicationConstants::productNewsVersion());

  // The buttons reach the application's pages; the window stays.
  launchWindow->openExamplesLibraryButton()->click();
  launchWindow->detailsButton()->click();
  EXPECT_EQ(openedURLs, (std::vector<QUrl>{ApplicationConstants::examplesLibraryURL(),
                                           ApplicationConstants::productNewsDetailsURL()}));
  perform("showProductNews:");
  EXPECT_EQ(applicationController->productNewsWindow(), launchWindow.data());

  // The close button only asks; the presenter's answer closes it and the controller forgets it.
  launchWindow->close();
  EXPECT_EQ(applicationController->productNewsWindow(), nullptr);
  EXPECT_TRUE(launchWindow.isNull() || !launchWindow->isVisible());

  // The command makes a new window, without the examples library.
  perform("showProductNews:");
  ProductNewsWindow* commandWindow = applicationController->productNewsWindow();
  ASSERT_NE(commandWindow, nullptr);
  EXPECT_EQ(commandWindow->openExamplesLibraryButton(), nullptr);
  QTest::keyClick(commandWindow, Qt::Key_Return);
  EXPECT_EQ(applicationController->productNewsWindow(), nullptr);
}

TEST_F(ApplicationControllerTest, QuitEndsTheProcessWhileTheNewsWindowIsOpen) {
  makeController();
  perform("showProductNews:");
  QPointer<ProductNewsWindow> window = applicationController->productNewsWindow();
  ASSERT_NE(window, nullptr);
  // A close by the user is refused by the window itself (the presenter decides) ...
  window->presenter()->wantsCloseCallback = nullptr;
  EXPECT_FALSE(window->close());
  EXPECT_TRUE(window->isVisible());
  // ... but not while the application quits.
  perform("terminate:");
  EXPECT_EQ(quitCount, 1);
  EXPECT_FALSE(window && window->isVisible());
}

TEST_F(ApplicationControllerTest, EndingTheSheetsOfAWindowRejectsThemLastFirstThenHidesIt) {
  plexa_app_test::ensureAppQtApplication();
  QWidget window;
  window.show();
  std::vector<std::string> ended;
  std::vector<QDialog*> sheets;
  for (const char* name : {"first", "second"}) {
    auto* sheet = new QDialog(&window);
    sheet->setWindowModality(Qt::WindowModal);
    QObject::connect(sheet, &QDialog::rejected, sheet, [&ended, name] { ended.push_back(name); });
    sheet->show();
    sheets.push_back(sheet);
  }
  auto* hiddenSheet = new QDialog(&window);
  hiddenSheet->setWindowModality(Qt::WindowModal);
  QObject::connect(hiddenSheet, &QDialog::rejected, hiddenSheet, [&ended] { ended.push_back("hidden"); });

  endSheetsAndHideWindow(window);
  EXPECT_EQ(ended, (std::vector<std::string>{"second", "first"}));
  EXPECT_FALSE(window.isVisible());
  for (QDialog* sheet : sheets) EXPECT_FALSE(sheet->isVisible());
}

TEST_F(ApplicationControllerTest, AReviewPromptWaitsUntilTheSheetOverTheActiveWindowCloses) {
  makeController().applicationDidFinishLaunching({});
  scheduler->advance();
  QMainWindow window;
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  // The export sheet is such a window-modal dialog.
  auto* sheet = new QDialog(&window);
  sheet->setWindowModality(Qt::WindowModal);
  sheet->show();
  QCoreApplication::processEvents();

  const auto& triggerer = applicationController->reviewDialogTriggerer();
  for (int save = 0; save < 5; ++save) triggerer->recordDocumentSaveEvent();
  scheduler->advance(reactive::DateScheduler::Interval(3.0));
  EXPECT_EQ(reviewPrompts, 0);
  EXPECT_EQ(reviewData().triggerCount, 0);

  sheet->hide();
  scheduler->advance();
  EXPECT_EQ(reviewPrompts, 1);
  EXPECT_EQ(reviewData().triggerCount, 1);
  delete sheet;
  scheduler->advance();
  EXPECT_EQ(reviewPrompts, 1);
}

TEST_F(ApplicationControllerTest, EveryItemOfTheMainMenuHasATargetThatAnswersIt) {
  plexa_core::PreferencesRepository(std::make_shared<plexa_qt_shared::UserDefaultsPreferencesStore>(settings))
      .setValue(plexa_core::preference_keys::showDebugMenu(), true);
  makeController().applicationDidFinishLaunching({sampleCopy()});
  ASSERT_EQ(applicationController->documentController().documents().size(), 1U);
  auto* document = dynamic_cast<Document*>(applicationController->documentController().documents()[0].get());
  ASSERT_NE(document, nullptr);
  auto* window = dynamic_cast<DocumentWindow*>(document->documentWindow());
  ASSERT_NE(window, nullptr);
  CanvasView& canvas = *document->windowController()->canvasViewController().canvasView();
  auto listed = [](const std::vector<std::string>& names) {
    return [&names](const std::string& name) { return std::ranges::find(names, name) != names.end(); };
  };
  auto answeredBy = [](const CommandTarget& target) {
    return [&target](const std::string& name) { return target.answersCommand(name); };
  };
  struct Answerer {
    std::string name;
    std::function<bool(const std::string&)> answers;
    std::vector<std::string> commands;
    // Answered in the window's chain, from its focused canvas; the palette's answerers are in it
    // only while the popover or the palette editor is.
    bool inWindowChain = true;
  };
  const std::vector<Answerer> answerers{
      {"application object", answeredBy(*application),
       {"terminate:", "performClose:", "closeAll:", "performMiniaturize:", "performZoom:", "arrangeInFront:",
        "toggleFullScreen:", openRecentClearCommand, "versionDebugMenuItemValidationHook:"}},
      {"application controller", answeredBy(*applicationController),
       {"newDocument:", "newDocumentWithEmptyPalette:", "openDocument:", "showProductNews:", "showAboutPanel:",
        "showAcknowledgements:", "openPrivacyPolicyPage:", "openSupportPage:", "openFAQPage:", "composeFeedbackMail:",
        "leaveReview:", "openExamplesLibraryPage:", "openHomepage:", "openTwitterProfile:", "printResponderChain:",
        "printValidKeyViewLoop:", "printEntireKeyViewLoop:", "crash:"}},
      {"document", answeredBy(*document),
       {"saveDocument:", "saveDocumentAs:", "duplicateDocument:", "renameDocument:", "moveDocument:",
        "revertDocumentToSaved:", "export:", "toggleShowDebugRectsInPalettePreviews:"}},
      {"document window", answeredBy(*window), {"toggleToolbarShown:"}},
      {"canvas view", answeredBy(canvas),
       {"undo:", "redo:", "cut:", "copy:", "paste:", "duplicate:", "delete:", "deleteRelationshipLabels:", "selectAll:",
        "selectConnectedObjects:", "selectObjectsOfSameType:", "addNewElementFromMainMenu:",
        "setElementTypeFromMainMenu:", "setRelationshipTypeFromMainMenu:", "renameObject:",
        "resetRelationshipLabelsPositions:", "reverseRelationships:", "resetRelationshipRoutes:",
        "lockOrUnlockSourceEndOfSingleSelectedRelationship:", "lockOrUnlockTargetEndOfSingleSelectedRelationship:",
        "lockEndsOfSelectedRelationships:", "unlockEndsOfSelectedRelationships:", "openPaletteEditor:", "editType:",
        "showElementTypes:", "showRelationshipTypes:", "zoomIn:", "zoomOut:", "zoomToBase:",
        "toggleShowGeometryOverlay:", "toggleShowDebugTextAppearance:", "setDuplicationCursor:", "markCanvasDirty:",
        "insertSampleElement:", "toggleShowElementBodyGeometryOverlay:", "toggleShowElementCaptionGeometryOverlay:",
        "toggleShowElementHoverMenuActiveArea:", "setElementHoverMenuTimerInterval:",
        "toggleShowElementAttachmentOverlayFragmentMap:", "toggleShowRelationshipsActiveAreas:",
        "toggleShowRelationshipsBoundingRects:", "toggleDisableLoopsRemovalForRelationshipRouteAdjustment:"}},
      {"palette popover", listed(PaletteViewController::paletteCommandNames()), {"createNewType:"}, false},
      {"palette editor", listed(PaletteEditorViewController::commandNames()), {"revertSelectedChanges:"}, false},
  };

  window->activateWindow();
  QApplication::setActiveWindow(window);
  canvas.setFocus();
  QCoreApplication::processEvents();
  std::set<std::string> inMenu;
  for (QAction* action : window->menuBar()->findChildren<QAction*>()) {
    auto* item = dynamic_cast<CommandAction*>(action);
    if (item == nullptr) continue;
    const std::string& name = item->command().name;
    inMenu.insert(name);
    const auto row = std::ranges::find_if(answerers, [&name](const Answerer& answerer) {
      return std::ranges::find(answerer.commands, name) != answerer.commands.end();
    });
    if (row == answerers.end()) {
      ADD_FAILURE() << name << ": no answerer listed";
      continue;
    }
    EXPECT_TRUE(row->answers(name)) << name << " is not answered by the " << row->name;
    if (row->inWindowChain) {
      EXPECT_NE(application->commandRouter().targetFor(name), nullptr) << name << " finds nobody from the canvas";
    }
  }
  // The table names nothing the menu has not.
  for (const Answerer& answerer : answerers)
    for (const std::string& name : answerer.commands) EXPECT_TRUE(inMenu.contains(name)) << name;
}

}  // namespace
}  // namespace plexa_app
