#pragma once

// The process's one application object beside Qt's: the version facts, the one description
// of the menu bar that every document window carries, the command router of all menus, and the
// answers to the commands that act on windows and on the application as a whole (Quit, Close
// Window, Close All, Minimize, Zoom, Bring All to Front, Full Screen, the Window menu's list,
// File ▸ Open Recent's list and Clear Menu).

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QApplication>
#include <QPointer>

#include "plexa_app/menus/MainMenu.h"
#include "plexa_app/routing/CommandRouter.h"
#include "plexa_app/routing/CommandShortcutFilter.h"
#include "plexa_app/version/ApplicationDistribution.h"
#include "plexa_app/version/ApplicationVersionInfo.h"

class QMainWindow;
class QMenu;

namespace plexa_core {
class PreferencesRepository;
}

namespace plexa_app {

class Document;

// The names the settings file and the desktop know the application by, set on Qt's application
// object right after it is made, before any settings are read.
void setApplicationIdentity(QApplication& application);

class Application final : public QObject, public CommandTarget {
 public:
  // Closes the open documents (asking to save each edited one) and answers whether all closed.
  using DocumentsCloser = std::function<void(bool forQuit, std::function<void(bool allClosed)> completion)>;
  // The document of the active window, if any.
  using CurrentDocumentLookup = std::function<Document*()>;
  // What File ▸ Open Recent lists (newest first), opens and clears.
  struct RecentDocuments {
    std::function<std::vector<std::filesystem::path>()> list;
    std::function<void(const std::filesystem::path&)> open;
    std::function<void()> clear;
  };

  // Made once Qt's application object exists, before any window; one at a time. Installs its
  // shortcut filter and its window filter on Qt's application, and removes them when it ends.
  Application();
  ~Application() override;
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // The application object now; none before it is made or after it ended.
  static Application* instance();

  // Computed once, on first read.
  const ApplicationVersionInfo& versionInfo();
  ApplicationDistribution distribution();

  // Describes the menu bar once, with the Debug menu when the preference says so at this moment,
  // and from then on gives every top-level main window its own bar of that description when it
  // is first shown. Called once, by the application controller.
  void installMainMenu(const plexa_core::PreferencesRepository& preferencesRepository);
  bool showsDebugMenu() const { return showsDebugMenu_; }
  const std::vector<MenuDescription>& mainMenu() const { return mainMenu_; }
  // Gives the window its bar now, unless it has one of ours already.
  void installMenuBar(QMainWindow& window);

  CommandRouter& commandRouter() { return router_; }
  const plexa_qt_shared::StringTable& stringTable() const { return stringTable_; }

  void setDocumentsCloser(DocumentsCloser closer) { documentsCloser_ = std::move(closer); }
  void setCurrentDocumentLookup(CurrentDocumentLookup lookup) { currentDocumentLookup_ = std::move(lookup); }
  void setRecentDocuments(RecentDocuments recentDocuments) { recentDocuments_ = std::move(recentDocuments); }

  // Quit: the documents close first, each edited one asking to save; a Cancel keeps everything
  // open. Then every window closes and the event loop ends (`quit` does the last step; tests
  // replace it).
  void terminate();
  void setQuitAction(std::function<void()> quit) { quit_ = std::move(quit); }
  // While the application quits, windows that refuse a close by the user let it happen.
  bool isQuitting() const { return isQuitting_; }
  // From now on the application quits, on the turn after, once its last window is gone (hidden
  // or closed): without a window it could not be reached. The controller turns it on at launch.
  void quitWithLastWindow() { quitsWithLastWindow_ = true; }

  // Windows a user can switch to, in the order they were first shown: visible top-level windows.
  std::vector<QWidget*> listedWindows() const;

  bool answersCommand(const std::string& name) const override;
  void performCommand(const Command& command) override;
  bool validateCommand(const Command& command, QAction& action) override;

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void closeAll();
  void bringAllToFront();
  void rebuildWindowList(QMenu& windowMenu);
  std::vector<std::filesystem::path> recentDocumentPaths() const;
  void rebuildRecentDocumentsList(QMenu& recentMenu);
  void quitIfWindowless();
  bool validateVersionItem(const Command& command, QAction& action);

  plexa_qt_shared::StringTable stringTable_;
  CommandRouter router_;
  CommandShortcutFilter shortcutFilter_;
  std::optional<ApplicationVersionInfo> versionInfo_;
  std::optional<ApplicationDistribution> distribution_;
  std::vector<MenuDescription> mainMenu_;
  std::vector<QPointer<QWidget>> windowOrder_;
  bool menuInstalled_ = false;
  bool showsDebugMenu_ = false;
  bool isQuitting_ = false;
  bool isClosingDocuments_ = false;
  // A Close All is asking; a quit asked for meanwhile follows it.
  bool isClosingAll_ = false;
  bool quitsAfterClosingAll_ = false;
  bool quitsWithLastWindow_ = false;
  DocumentsCloser documentsCloser_;
  CurrentDocumentLookup currentDocumentLookup_;
  RecentDocuments recentDocuments_;
  std::function<void()> quit_;
};

}  // namespace plexa_app
