// The document first: it includes the core before Qt.
#include "plexa_app/documents/Document.h"
#include "plexa_app/application/Application.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

#include <functional>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "AppQtTestSupport.h"
#include "../menus/MenuTestSupport.h"
#include "plexa_core/preferences/DictionaryPreferencesStore.h"
#include "plexa_core/preferences/PreferencesRepository.h"
#include "plexa_model/format/DocumentSerializer.h"

namespace plexa_app {
namespace {

std::vector<std::string> applicationBarTitles(const QMenuBar& bar) {
  std::vector<std::string> titles;
  for (QAction* action : bar.actions()) titles.push_back(menuItemPlainText(*action).toStdString());
  return titles;
}

QMenu* applicationMenuTitled(const QMenuBar& bar, const std::string& title) {
  for (QAction* action : bar.actions())
    if (menuItemPlainText(*action).toStdString() == title) return action->menu();
  return nullptr;
}

class ApplicationTest : public plexa_app_test::QtEventLoopTest {
 protected:
  void SetUp() override {
    QtEventLoopTest::SetUp();
    application = std::make_unique<Application>();
    application->setQuitAction([this] { ++quitCount; });
  }
  void TearDown() override {
    application.reset();
    QtEventLoopTest::TearDown();
  }

  void installMenu(std::optional<bool> showDebugMenu = std::nullopt) {
    if (showDebugMenu) preferences.setValue(plexa_core::preference_keys::showDebugMenu(), *showDebugMenu);
    application->installMainMenu(preferences);
  }

  // Shows a resizable main window with a title and waits until it is active.
  std::unique_ptr<QMainWindow> shownWindow(const QString& title) {
    auto window = std::make_unique<QMainWindow>();
    window->setWindowTitle(title);
    window->resize(400, 300);
    window->show();
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window.get(), 60'000));
    return window;
  }

  bool validate(const std::string& command, int tag = 0) {
    action = std::make_unique<CommandAction>(QString(), Command{command, tag, {}}, nullptr);
    return application->commandRouter().validate(*action);
  }
  void perform(const std::string& command) {
    CommandAction sent(QString(), Command{command, 0, {}}, nullptr);
    application->commandRouter().perform(sent);
  }

  plexa_core::PreferencesRepository preferences{std::make_shared<plexa_core::DictionaryPreferencesStore>()};
  std::unique_ptr<Application> application;
  std::unique_ptr<CommandAction> action;
  int quitCount = 0;
};

TEST_F(ApplicationTest, EveryMainWindowGetsOneBarOfTheOneDescriptionWhenFirstShown) {
  QMainWindow before;
  before.show();
  installMenu();
  // A window shown before the menu existed gets its bar when it is installed.
  ASSERT_NE(before.menuWidget(), nullptr);
  EXPECT_EQ(applicationBarTitles(*before.menuBar()),
            (std::vector<std::string>{"File", "Edit", "Objects", "Palette", "View", "Window", "Help"}));

  QMainWindow window;
  EXPECT_EQ(window.menuWidget(), nullptr);
  window.show();
  ASSERT_NE(window.menuWidget(), nullptr);
  QWidget* bar = window.menuWidget();
  window.hide();
  window.show();
  EXPECT_EQ(window.menuWidget(), bar);
  EXPECT_EQ(window.findChildren<QMenuBar*>().size(), 1);
  EXPECT_NE(before.menuWidget(), window.menuWidget());

  // Plain widgets and child main windows get none.
  QWidget plain;
  plain.show();
  EXPECT_TRUE(plain.findChildren<QMenuBar*>().isEmpty());
}

TEST_F(ApplicationTest, TheDebugPreferenceIsReadOnceWhenTheMenuIsInstalled) {
  installMenu(true);
  EXPECT_TRUE(application->showsDebugMenu());
  preferences.setValue(plexa_core::preference_keys::showDebugMenu(), false);
  EXPECT_TRUE(application->showsDebugMenu());

  application.reset();
  EXPECT_EQ(Application::instance(), nullptr);
  application = std::make_unique<Application>();
  installMenu();
  EXPECT_FALSE(application->showsDebugMenu());
  EXPECT_EQ(Application::instance(), application.get());
}

TEST_F(ApplicationTest, WindowCommandsActOnTheActiveWindowAndAreOffWithoutOne) {
  installMenu();
  for (const char* command : {"performClose:", "performMiniaturize:", "performZoom:", "toggleFullScreen:"})
    EXPECT_FALSE(validate(command)) << command;
  EXPECT_TRUE(validate("terminate:"));
  EXPECT_TRUE(validate("arrangeInFront:"));
  EXPECT_FALSE(validate("closeAll:"));

  auto window = shownWindow("Diagram");
  EXPECT_TRUE(validate("performZoom:"));
  perform("performZoom:");
  EXPECT_TRUE(window->isMaximized());
  perform("performZoom:");
  EXPECT_FALSE(window->isMaximized());

  EXPECT_TRUE(validate("toggleFullScreen:"));
  EXPECT_EQ(action->text(), "Enter Full Screen");
  perform("toggleFullScreen:");
  EXPECT_TRUE(window->isFullScreen());
  EXPECT_TRUE(validate("toggleFullScreen:"));
  EXPECT_EQ(action->text(), "Exit Full Screen");
  perform("toggleFullScreen:");
  EXPECT_FALSE(window->isFullScreen());

  perform("performMiniaturize:");
  EXPECT_TRUE(window->isMinimized());
  window->showNormal();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), 60'000));

  // A window of fixed size neither zooms nor goes full screen.
  window->setFixedSize(300, 200);
  EXPECT_FALSE(validate("performZoom:"));
  EXPECT_FALSE(validate("toggleFullScreen:"));

  EXPECT_TRUE(validate("performClose:"));
  perform("performClose:");
  EXPECT_FALSE(window->isVisible());
}

TEST_F(ApplicationTest, TheWindowMenuListsTheOpenWindowsAndBringsTheChosenOneForward) {
  installMenu();
  auto first = shownWindow("First Diagram[*]");
  auto second = shownWindow("Second Diagram");
  QMenu* windowMenu = applicationMenuTitled(*second->menuBar(), "Window");
  ASSERT_NE(windowMenu, nullptr);

  auto listed = [windowMenu] {
    std::vector<std::string> titles;
    bool afterBringAll = false;
    for (QAction* item : windowMenu->actions()) {
      if (afterBringAll && !item->isSeparator())
        titles.push_back(menuItemPlainText(*item).toStdString() + (item->isChecked() ? " (checked)" : ""));
      if (auto* command = dynamic_cast<CommandAction*>(item); command && command->command().name == "arrangeInFront:")
        afterBringAll = true;
    }
    return titles;
  };
  Q_EMIT windowMenu->aboutToShow();
  EXPECT_EQ(listed(), (std::vector<std::string>{"First Diagram", "Second Diagram (checked)"}));
  // Opened again, the list is made anew, not added to.
  Q_EMIT windowMenu->aboutToShow();
  EXPECT_EQ(listed(), (std::vector<std::string>{"First Diagram", "Second Diagram (checked)"}));

  for (QAction* item : windowMenu->actions())
    if (menuItemPlainText(*item) == "First Diagram") item->trigger();
  EXPECT_TRUE(QTest::qWaitForWindowActive(first.get(), 60'000));
  second->close();
  Q_EMIT windowMenu->aboutToShow();
  EXPECT_EQ(listed(), (std::vector<std::string>{"First Diagram (checked)"}));
}

TEST_F(ApplicationTest, QuitClosesTheDocumentsFirstAndACancelKeepsEverything) {
  installMenu();
  std::vector<bool> closerCalls;
  std::function<void(bool)> pending;
  application->setDocumentsCloser([&](bool forQuit, std::function<void(bool)> completion) {
    closerCalls.push_back(forQuit);
    pending = std::move(completion);
  });
  auto window = shownWindow("Other");

  perform("terminate:");
  // A second Quit while the documents are asking is not a second round.
  perform("terminate:");
  EXPECT_EQ(closerCalls, std::vector<bool>{true});
  pending(false);
  EXPECT_EQ(quitCount, 0);
  EXPECT_FALSE(application->isQuitting());
  EXPECT_TRUE(window->isVisible());

  perform("terminate:");
  pending(true);
  EXPECT_EQ(quitCount, 1);
  EXPECT_TRUE(application->isQuitting());
  EXPECT_FALSE(window->isVisible());
}

// Quit while Close All asks (Ctrl+Shift+W, then Ctrl+Q before answering): the quit joins it and
// goes on once Close All has closed everything; a Cancel in Close All stops both. A Close All asked
// for while one is under way is not a second round.
TEST_F(ApplicationTest, AQuitDuringCloseAllJoinsIt) {
  installMenu();
  for (const bool allClosed : {false, true}) {
    SCOPED_TRACE(allClosed ? "Close All closes everything" : "a Cancel in Close All");
    std::vector<bool> closerCalls;
    std::function<void(bool)> pending;
    application->setDocumentsCloser([&](bool forQuit, std::function<void(bool)> completion) {
      closerCalls.push_back(forQuit);
      if (forQuit) return completion(true);
      pending = std::move(completion);
    });
    auto window = shownWindow("Other");
    perform("closeAll:");
    perform("closeAll:");
    perform("terminate:");
    EXPECT_EQ(closerCalls, std::vector<bool>{false});
    EXPECT_EQ(quitCount, 0);
    std::exchange(pending, {})(allClosed);
    EXPECT_EQ(closerCalls, allClosed ? (std::vector<bool>{false, true}) : std::vector<bool>{false});
    EXPECT_EQ(quitCount, allClosed ? 1 : 0);
    EXPECT_EQ(application->isQuitting(), allClosed);
  }
  application->setDocumentsCloser({});
}

TEST_F(ApplicationTest, CloseAllClosesTheDocumentsThenTheOtherWindows) {
  installMenu();
  std::vector<bool> closerCalls;
  application->setDocumentsCloser([&](bool forQuit, std::function<void(bool)> completion) {
    closerCalls.push_back(forQuit);
    completion(closerCalls.size() > 1);
  });
  auto window = shownWindow("Other");
  EXPECT_TRUE(validate("closeAll:"));
  perform("closeAll:");
  EXPECT_TRUE(window->isVisible());  // a document's Cancel stops there
  perform("closeAll:");
  EXPECT_EQ(closerCalls, (std::vector<bool>{false, false}));
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(quitCount, 0);
}

// Close All whose documents close later (Save at each question, the last save delivered a turn
// after its window went): the application ends once the last window is gone, as when nothing
// was edited; a Close All that keeps a window does not.
TEST_F(ApplicationTest, CloseAllEndsTheApplicationOnceItsLastWindowWentWhicheverWayTheDocumentsClosed) {
  struct Case {
    const char* name;
    bool answeredLater;
    bool keepsTheWindow;
    // A file asked for again while its close was saving opens in a window of its own: it stays.
    bool opensAnother = false;
  };
  for (const Case& c : {Case{"closed at once", false, false}, Case{"closed by a save delivered later", true, false},
                        Case{"a Cancel keeps the window", true, true},
                        Case{"a window opened meanwhile stays", true, false, true}}) {
    SCOPED_TRACE(c.name);
    // An application of its own for each case: one that quit stays quitting.
    application.reset();
    application = std::make_unique<Application>();
    quitCount = 0;
    application->setQuitAction([this] { ++quitCount; });
    installMenu();
    application->quitWithLastWindow();
    auto window = shownWindow("Diagram");
    std::unique_ptr<QMainWindow> openedMeanwhile;
    std::vector<bool> closerCalls;
    application->setDocumentsCloser([&](bool forQuit, std::function<void(bool)> completion) {
      closerCalls.push_back(forQuit);
      // The quit that follows finds nothing left to close.
      if (forQuit) return completion(true);
      if (!c.keepsTheWindow) window->hide();
      if (c.opensAnother) openedMeanwhile = shownWindow("Diagram again");
      if (!c.answeredLater) return completion(!c.keepsTheWindow);
      QTimer::singleShot(0, [completion, closed = !c.keepsTheWindow] { completion(closed); });
    });
    perform("closeAll:");
    for (int turn = 0; turn < 5; ++turn) QCoreApplication::processEvents();
    const bool stays = c.keepsTheWindow || c.opensAnother;
    EXPECT_EQ(quitCount, stays ? 0 : 1);
    EXPECT_EQ(closerCalls, stays ? std::vector<bool>{false} : (std::vector<bool>{false, true}));
    if (c.opensAnother) {
      EXPECT_TRUE(openedMeanwhile->isVisible());
    }
    application->setDocumentsCloser({});
  }
}

TEST_F(ApplicationTest, TheVersionItemsShowTheVersionFactsWhereverTheySitAndStayOff) {
  installMenu();
  struct VersionCase {
    int tag;
    bool shown;
    std::string title;
  };
  const ApplicationVersionInfo& info = application->versionInfo();
  EXPECT_EQ(&info, &application->versionInfo());
  EXPECT_EQ(application->distribution(), ApplicationDistribution::mas);
  const std::string formatVersion = plexa_model::DocumentFormatVersion::current.description();
  EXPECT_EQ(formatVersion, "24");
  for (const VersionCase& c :
       {VersionCase{1000, true, "App Version: " + info.appVersion + " (" + info.appBuildNumber + ")"},
        VersionCase{1001, true, "App Distribution: Release"},
        VersionCase{1002, true, "Document Format Version: 24"}, VersionCase{1003, false, ""},
        VersionCase{1004, false, ""}}) {
    SCOPED_TRACE(c.tag);
    EXPECT_FALSE(validate("versionDebugMenuItemValidationHook:", c.tag));
    EXPECT_EQ(action->isVisible(), c.shown);
    if (c.shown) {
      EXPECT_EQ(action->text().toStdString(), c.title);
    }
  }
  // Another tag is not a version item: it keeps its title and is not refused.
  EXPECT_TRUE(validate("versionDebugMenuItemValidationHook:", 7));
  EXPECT_TRUE(action->isVisible());
  EXPECT_EQ(action->text(), "");
}

TEST_F(ApplicationTest, TheDebugMenuOpenedShowsItsVersionItemsEachWithAMnemonicOfItsOwn) {
  installMenu(true);
  std::unique_ptr<QMainWindow> window = shownWindow(QStringLiteral("Debug"));
  QMenu* debug = applicationMenuTitled(*window->menuBar(), "Debug");
  ASSERT_NE(debug, nullptr);
  // Hidden until the menu opens, as no one has titled them yet.
  std::vector<QAction*> versionItems;
  for (QAction* item : debug->actions()) {
    auto* command = dynamic_cast<CommandAction*>(item);
    if (command != nullptr && command->command().name == "versionDebugMenuItemValidationHook:") versionItems.push_back(item);
  }
  ASSERT_EQ(versionItems.size(), 5u);
  for (QAction* item : versionItems) EXPECT_FALSE(item->isVisible());

  Q_EMIT debug->aboutToShow();
  std::set<QChar> letters;
  int shownVersionItems = 0;
  for (QAction* item : debug->actions()) {
    if (item->isSeparator() || !item->isVisible()) continue;
    const std::string title = menuItemPlainText(*item).toStdString();
    EXPECT_FALSE(title.empty());
    const std::optional<QChar> mnemonic = plexa_app_test::mnemonicOf(item->text());
    ASSERT_TRUE(mnemonic.has_value()) << title;
    EXPECT_TRUE(letters.insert(*mnemonic).second) << title;
    if (std::ranges::find(versionItems, item) != versionItems.end()) ++shownVersionItems;
  }
  // No document has an upgrade pending: the app's version, distribution and format version.
  EXPECT_EQ(shownVersionItems, 3);
}

}  // namespace
}  // namespace plexa_app
