// The document first: it includes the core before Qt.
#include "plexa_app/documents/Document.h"
#include "plexa_app/application/Application.h"

#include <QIcon>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <utility>

#include "plexa_app/debug/DebugMenu.h"
#include "plexa_app/version/ApplicationIdentifier.h"
#include "plexa_core/preferences/PreferencesRepository.h"
#include "plexa_model/format/DocumentSerializer.h"
#include "toolwerk/FatalError.h"

namespace plexa_app {

namespace {

Application* runningApplication = nullptr;

// Marks a main window whose bar is ours, so that it gets one only once.
constexpr const char* menuBarInstalledProperty = "plexaMenuBarInstalled";
// Marks the Window menu's items that list the open windows, rebuilt each time it opens.
constexpr const char* windowListItemProperty = "plexaWindowListItem";

constexpr int appVersionTag = 1000;
constexpr int appDistributionTag = 1001;
constexpr int documentFormatVersionTag = 1002;
constexpr int sourceDocumentFormatVersionTag = 1003;
constexpr int targetDocumentFormatVersionTag = 1004;

bool isResizableWindow(const QWidget& window) { return window.minimumSize() != window.maximumSize(); }

QString listedWindowTitle(const QWidget& window) {
  QString title = window.windowTitle();
  title.replace(QStringLiteral("[*]"), QString());
  return title.isEmpty() ? QCoreApplication::applicationName() : title;
}

// Marks File ▸ Open Recent's items that list the recent files, rebuilt each time it opens.
constexpr const char* recentDocumentItemProperty = "plexaRecentDocumentItem";

// The menu among these actions' menus, at any depth, whose items include the command.
QMenu* menuWithCommand(const QList<QAction*>& actions, const std::string& name) {
  for (QAction* top : actions) {
    QMenu* menu = top->menu();
    if (menu == nullptr) continue;
    for (QAction* action : menu->actions()) {
      auto* commandAction = dynamic_cast<CommandAction*>(action);
      if (commandAction != nullptr && commandAction->command().name == name) return menu;
    }
    if (QMenu* nested = menuWithCommand(menu->actions(), name)) return nested;
  }
  return nullptr;
}

}  // namespace

void setApplicationIdentity(QApplication& application) {
  application.setOrganizationName(QStringLiteral("Plexa"));
  application.setOrganizationDomain(QStringLiteral("plexa.org"));
  application.setApplicationName(QStringLiteral("Plexa"));
  application.setApplicationDisplayName(QStringLiteral("Plexa"));
  // The installed desktop entry, plexa.desktop: Wayland compositors find the icon and name by it.
  application.setDesktopFileName(QStringLiteral("plexa"));
  application.setWindowIcon(QIcon(QStringLiteral(":/plexa/icons/plexa.svg")));
}

Application::Application()
    : stringTable_(plexa_qt_shared::mainStringTable()), shortcutFilter_(router_), quit_([] {
        // The documents are closed by then and every window was asked to close: Qt's own quit
        // would be given up by a window still refusing (as a document window does), and the
        // process would stay without a way to reach it.
        QCoreApplication::exit(0);
      }) {
  if (qApp == nullptr) toolwerk::fatalError("The application object needs Qt's application object first.");
  if (runningApplication != nullptr) toolwerk::fatalError("There is one application object at a time.");
  runningApplication = this;
  router_.appendApplicationTarget(this);
  qApp->installEventFilter(&shortcutFilter_);
  qApp->installEventFilter(this);
}

Application::~Application() {
  if (qApp != nullptr) {
    qApp->removeEventFilter(this);
    qApp->removeEventFilter(&shortcutFilter_);
  }
  runningApplication = nullptr;
}

Application* Application::instance() { return runningApplication; }

const ApplicationVersionInfo& Application::versionInfo() {
  if (!versionInfo_) versionInfo_ = ApplicationVersionInfo::current();
  return *versionInfo_;
}

ApplicationDistribution Application::distribution() {
  if (!distribution_) distribution_ = currentApplicationDistribution();
  return *distribution_;
}

void Application::installMainMenu(const plexa_core::PreferencesRepository& preferencesRepository) {
  if (menuInstalled_) toolwerk::fatalError("The main menu is installed once.");
  menuInstalled_ = true;
  // Read once: a change takes effect at the next start.
  showsDebugMenu_ = preferencesRepository.value(plexa_core::preference_keys::showDebugMenu());
  std::optional<MenuDescription> debugMenu;
  if (showsDebugMenu_) debugMenu = debugMenuDescription();
  mainMenu_ = mainMenuDescription(stringTable_, std::move(debugMenu));
  // Windows shown before the menu existed get their bars now.
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* window = qobject_cast<QMainWindow*>(widget); window != nullptr && window->isVisible())
      installMenuBar(*window);
}

void Application::installMenuBar(QMainWindow& window) {
  if (!menuInstalled_ || window.property(menuBarInstalledProperty).toBool()) return;
  window.setProperty(menuBarInstalledProperty, true);
  QMenuBar* bar = buildMenuBar(mainMenu_, router_, stringTable_, &window);
  if (QMenu* windowMenu = menuWithCommand(bar->actions(), "arrangeInFront:"))
    connect(windowMenu, &QMenu::aboutToShow, windowMenu, [this, windowMenu] { rebuildWindowList(*windowMenu); });
  if (QMenu* recentMenu = menuWithCommand(bar->actions(), openRecentClearCommand))
    connect(recentMenu, &QMenu::aboutToShow, recentMenu, [this, recentMenu] { rebuildRecentDocumentsList(*recentMenu); });
  window.setMenuBar(bar);
}

bool Application::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Show && watched->isWidgetType()) {
    auto* widget = static_cast<QWidget*>(watched);
    if (widget->isWindow() && widget->windowType() == Qt::Window &&
        std::ranges::none_of(windowOrder_, [widget](const QPointer<QWidget>& known) { return known == widget; })) {
      std::erase_if(windowOrder_, [](const QPointer<QWidget>& window) { return window.isNull(); });
      windowOrder_.emplace_back(widget);
    }
    auto* window = qobject_cast<QMainWindow*>(widget);
    if (menuInstalled_ && window != nullptr && window->isWindow()) installMenuBar(*window);
  } else if (event->type() == QEvent::Hide && quitsWithLastWindow_ && watched->isWidgetType() &&
             static_cast<QWidget*>(watched)->isWindow()) {
    // A turn later: a window that replaces this one (the document of a chosen file) shows first.
    QTimer::singleShot(0, this, [this] { quitIfWindowless(); });
  }
  return QObject::eventFilter(watched, event);
}

std::vector<QWidget*> Application::listedWindows() const {
  auto isListed = [](const QWidget* widget) { return widget->isVisible() && widget->windowType() == Qt::Window; };
  std::vector<QWidget*> windows;
  for (const QPointer<QWidget>& window : windowOrder_)
    if (window && isListed(window)) windows.push_back(window);
  // Windows shown before this object existed come last.
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (isListed(widget) && std::ranges::find(windows, widget) == windows.end()) windows.push_back(widget);
  return windows;
}

void Application::quitIfWindowless() {
  if (isQuitting_) return;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    const Qt::WindowType type = widget->windowType();
    if (widget->isVisible() && (type == Qt::Window || type == Qt::Dialog || type == Qt::Sheet)) return;
  }
  terminate();
}

void Application::terminate() {
  if (isQuitting_) return;
  if (isClosingDocuments_) {
    // A Close All asking meanwhile: the quit joins it and goes on once it has closed everything
    // (a Cancel there stops both). A quit already under way is this one.
    if (isClosingAll_) quitsAfterClosingAll_ = true;
    return;
  }
  auto finish = [this] {
    isQuitting_ = true;
    QApplication::closeAllWindows();
    quit_();
  };
  if (!documentsCloser_) return finish();
  isClosingDocuments_ = true;
  documentsCloser_(true, [this, finish](bool allClosed) {
    isClosingDocuments_ = false;
    if (allClosed) finish();
  });
}

void Application::closeAll() {
  // The windows listed when it began: one opened meanwhile (a file asked for again while its
  // close was saving) stays.
  std::vector<QPointer<QWidget>> listed;
  for (QWidget* window : listedWindows()) listed.emplace_back(window);
  auto closeOtherWindows = [listed] {
    for (const QPointer<QWidget>& window : listed)
      if (window && window->isVisible()) window->close();
  };
  if (!documentsCloser_) return closeOtherWindows();
  if (isClosingDocuments_) {
    // Asked during a quit, or a Close All, which close them all already: said, not dropped.
    QApplication::beep();
    return;
  }
  isClosingDocuments_ = true;
  isClosingAll_ = true;
  documentsCloser_(false, [this, closeOtherWindows](bool allClosed) {
    isClosingDocuments_ = false;
    isClosingAll_ = false;
    const bool quits = std::exchange(quitsAfterClosingAll_, false);
    if (allClosed) closeOtherWindows();
    if (quits && allClosed) return terminate();
    // The last windows may have gone while the documents closed (a close's save ended one), when
    // a quit could not start yet: looked at again, a turn later as after any hide.
    if (quitsWithLastWindow_) QTimer::singleShot(0, this, [this] { quitIfWindowless(); });
  });
}

void Application::bringAllToFront() {
  QWidget* active = QApplication::activeWindow();
  for (QWidget* window : listedWindows()) {
    if (window->isMinimized()) continue;
    window->raise();
  }
  if (active != nullptr) {
    active->raise();
    active->activateWindow();
  }
}

void Application::rebuildWindowList(QMenu& windowMenu) {
  for (QAction* action : windowMenu.actions())
    if (action->property(windowListItemProperty).toBool()) {
      windowMenu.removeAction(action);
      action->deleteLater();
    }
  std::vector<QWidget*> windows = listedWindows();
  if (windows.empty()) return assignMenuMnemonics(windowMenu.actions());
  QAction* separator = windowMenu.addSeparator();
  separator->setProperty(windowListItemProperty, true);
  QWidget* active = QApplication::activeWindow();
  for (QWidget* window : windows) {
    QAction* item = windowMenu.addAction(listedWindowTitle(*window));
    item->setProperty(windowListItemProperty, true);
    item->setCheckable(true);
    item->setChecked(window == active);
    QPointer<QWidget> target(window);
    connect(item, &QAction::triggered, item, [target] {
      if (!target) return;
      if (target->isMinimized()) target->showNormal();
      target->raise();
      target->activateWindow();
    });
  }
  assignMenuMnemonics(windowMenu.actions());
}

std::vector<std::filesystem::path> Application::recentDocumentPaths() const {
  return recentDocuments_.list ? recentDocuments_.list() : std::vector<std::filesystem::path>{};
}

void Application::rebuildRecentDocumentsList(QMenu& recentMenu) {
  for (QAction* action : recentMenu.actions())
    if (action->property(recentDocumentItemProperty).toBool()) {
      recentMenu.removeAction(action);
      action->deleteLater();
    }
  const std::vector<std::filesystem::path> paths = recentDocumentPaths();
  const QList<QAction*> fixed = recentMenu.actions();
  // The separator above Clear Menu shows only below a list.
  if (!fixed.isEmpty() && fixed.front()->isSeparator()) fixed.front()->setVisible(!paths.empty());
  QAction* before = fixed.isEmpty() ? nullptr : fixed.front();
  int number = 0;
  for (const std::filesystem::path& path : paths) {
    ++number;
    const QString fullPath = QString::fromStdString(path.string());
    auto* item = new QAction(QStringLiteral("%1 %2").arg(number).arg(QString::fromStdString(path.filename().string())),
                             &recentMenu);
    item->setProperty(recentDocumentItemProperty, true);
    item->setToolTip(fullPath);
    item->setStatusTip(fullPath);
    connect(item, &QAction::triggered, item, [this, path] {
      if (recentDocuments_.open) recentDocuments_.open(path);
    });
    recentMenu.insertAction(before, item);
  }
  recentMenu.setToolTipsVisible(true);
  assignMenuMnemonics(recentMenu.actions());
}

bool Application::answersCommand(const std::string& name) const {
  static const std::vector<std::string> answered{
      "terminate:",        "performClose:",  "closeAll:",       "performMiniaturize:",
      "performZoom:",      "arrangeInFront:", "toggleFullScreen:", "versionDebugMenuItemValidationHook:",
      openRecentClearCommand};
  return std::ranges::find(answered, name) != answered.end();
}

void Application::performCommand(const Command& command) {
  const std::string& name = command.name;
  QWidget* active = QApplication::activeWindow();
  if (name == "terminate:") {
    terminate();
  } else if (name == "closeAll:") {
    closeAll();
  } else if (name == "arrangeInFront:") {
    bringAllToFront();
  } else if (name == openRecentClearCommand) {
    if (recentDocuments_.clear) recentDocuments_.clear();
  } else if (active == nullptr) {
    return;
  } else if (name == "performClose:") {
    active->close();
  } else if (name == "performMiniaturize:") {
    active->showMinimized();
  } else if (name == "performZoom:") {
    if (active->isMaximized())
      active->showNormal();
    else
      active->showMaximized();
  } else if (name == "toggleFullScreen:") {
    if (active->isFullScreen())
      active->showNormal();
    else
      active->showFullScreen();
  }
  // "versionDebugMenuItemValidationHook:" only informs: its items are never enabled.
}

bool Application::validateCommand(const Command& command, QAction& action) {
  const std::string& name = command.name;
  if (name == "versionDebugMenuItemValidationHook:") return validateVersionItem(command, action);
  if (name == "terminate:" || name == "arrangeInFront:") return true;
  if (name == "closeAll:") return !listedWindows().empty();
  if (name == openRecentClearCommand) return !recentDocumentPaths().empty();
  QWidget* active = QApplication::activeWindow();
  if (name == "toggleFullScreen:") {
    const bool isFullScreen = active != nullptr && active->isFullScreen();
    action.setText(isFullScreen ? QStringLiteral("Exit Full Screen") : QStringLiteral("Enter Full Screen"));
    return active != nullptr && isResizableWindow(*active);
  }
  if (name == "performZoom:") return active != nullptr && isResizableWindow(*active);
  return active != nullptr;
}

bool Application::validateVersionItem(const Command& command, QAction& action) {
  auto show = [&action](bool shown, const std::string& title) {
    action.setVisible(shown);
    if (shown) action.setText(QString::fromStdString(title));
    return false;
  };
  Document* document = currentDocumentLookup_ ? currentDocumentLookup_() : nullptr;
  std::optional<plexa_model::DocumentUpgradeConfirmationInfo> upgrade;
  if (document != nullptr) upgrade = document->presenter()->currentUpgradeConfirmationInfo();
  switch (command.tag) {
    case appVersionTag:
      return show(true, "App Version: " + versionInfo().appVersion + " (" + versionInfo().appBuildNumber + ")");
    case appDistributionTag:
      return show(true, "App Distribution: " + std::string(description(versionInfo().appDistribution)));
    case documentFormatVersionTag:
      return show(!upgrade.has_value(),
                  "Document Format Version: " + plexa_model::DocumentFormatVersion::current.description());
    case sourceDocumentFormatVersionTag:
      return show(upgrade.has_value(),
                  upgrade ? "Source Document Format Version: " + upgrade->sourceFormatVersion.description() : "");
    case targetDocumentFormatVersionTag:
      return show(upgrade.has_value(),
                  upgrade ? "Target Document Format Version: " + upgrade->targetFormatVersion.description() : "");
    default:
      return true;
  }
}

}  // namespace plexa_app
