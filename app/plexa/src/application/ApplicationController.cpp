// The document first: it includes the core before Qt.
#include "plexa_app/documents/Document.h"
#include "plexa_app/application/ApplicationController.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLocale>
#include <QMessageBox>
#include <QSettings>

#include <atomic>
#include <functional>
#include <memory>
#include <utility>

#include "basewerk/UserStateFolder.h"
#include "crashreport/ReportClient.h"
#include "logging/Logger.h"
#include "panewerk/document/SettingsFile.h"
#include "plexa_app/application/Application.h"
#include "plexa_app/about/HelpCommandTarget.h"
#include "plexa_app/about/WebAddressOpening.h"
#include "plexa_app/application/PaletteChooser.h"
#include "plexa_app/debug/DebugCommandTarget.h"
#include "plexa_app/documents/DocumentController.h"
#include "plexa_app/mail/MailComposer.h"
#include "plexa_app/news/ProductNewsWindow.h"
#include "plexa_app/review/ReviewPromptDialog.h"
#include "plexa_app/version/ApplicationConstants.h"
#include "plexa_app/version/ApplicationIdentifier.h"
#include "plexa_model/types/Palette.h"
#include "plexa_qt_shared/preferences/UserDefaultsPreferencesStore.h"
#include "panewerk/document/SettingsWriter.h"
#include "plexa_app/application/WrittenPreferencesStore.h"
#include "toolwerk/FatalError.h"

namespace plexa_app {

namespace {

ApplicationController* sharedApplicationController = nullptr;

std::optional<std::string> localeCountryCode() {
  const QLocale::Territory territory = QLocale::system().territory();
  if (territory == QLocale::AnyTerritory) return std::nullopt;
  QString code = QLocale::territoryToCode(territory);
  if (code.isEmpty()) return std::nullopt;
  return code.toStdString();
}

// The sheet or modal dialog open over the window a prompt would come over, if any.
QWidget* reviewPromptBlocker() {
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  QWidget* active = QApplication::activeWindow();
  if (active == nullptr) return nullptr;
  for (QWidget* child : active->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (!child->isWindow() || !child->isVisible()) continue;
    if (child->windowType() == Qt::Sheet || child->windowType() == Qt::Dialog) return child;
  }
  return nullptr;
}

// Calls back once, when the window it watches hides or goes.
class WindowHiddenWatcher final : public QObject {
 public:
  WindowHiddenWatcher(QWidget& window, std::function<void()> hidden) : QObject(&window), hidden_(std::move(hidden)) {
    window.installEventFilter(this);
  }
  ~WindowHiddenWatcher() override { fire(); }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Hide) {
      fire();
      deleteLater();
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  void fire() {
    if (std::function<void()> hidden = std::exchange(hidden_, nullptr)) hidden();
  }
  std::function<void()> hidden_;
};

// The writer's sync of settings kept only in memory: the first one says why on screen, once, on
// the main thread (the writer syncs on a thread of its own).
std::function<void(QSettings&)> tellingOnceTheSettingsAreKeptInMemory(std::string refusal,
                                                                      std::function<void(QSettings&)> sync) {
  auto told = std::make_shared<std::atomic<bool>>(false);
  return [refusal = std::move(refusal), sync = std::move(sync), told](QSettings& settings) {
    if (sync)
      sync(settings);
    else
      settings.sync();
    if (told->exchange(true) || QCoreApplication::instance() == nullptr) return;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [refusal] {
          auto* alert = new QMessageBox(QMessageBox::Warning, QCoreApplication::applicationName(),
                                        QString::fromStdString(refusal), QMessageBox::Ok);
          alert->setAttribute(Qt::WA_DeleteOnClose);
          alert->setObjectName(QStringLiteral("settingsKeptInMemoryAlert"));
          alert->show();
        },
        Qt::QueuedConnection);
  };
}

}  // namespace

ApplicationControllerServices ApplicationControllerServices::standard() {
  ApplicationControllerServices services;
  services.openURL = [](const QUrl& url) { openWebAddress(url); };
  services.openMailURL = openWithDesktop;
  // The settings hold the paths of the user's documents: kept only in a folder of the user's
  // own, else for this process alone, said once.
  const panewerk::SettingsFilePlace settings = panewerk::settingsFilePlace(
      basewerk::userSettingsFolder(), QCoreApplication::organizationName(), QCoreApplication::applicationName());
  if (!settings.refusal.empty() && (!settings.refusedFolder || basewerk::isFirstToSay(*settings.refusedFolder)))
    logging::Logger(std::string(applicationIdentifier()) + ".Plexa.settings").error(settings.refusal);
  services.settingsRefusal = settings.refusal;
  services.settings = panewerk::openSettings(settings);
  panewerk::placeOtherSettingsOfTheProcess(settings);
  services.countryCode = localeCountryCode();
  services.isApplicationActive = [] { return QGuiApplication::applicationState() == Qt::ApplicationActive; };
  services.scheduler = reactive::mainQueueScheduler();
  services.documentControllerConfiguration = DocumentController::standardConfiguration();
  services.documentControllerConfiguration.settings = services.settings;
  return services;
}

ApplicationController::ApplicationController(Application& application, ApplicationControllerServices services)
    : application_(application), services_(std::move(services)) {
  if (sharedApplicationController != nullptr) toolwerk::fatalError("There is one application controller at a time.");
  sharedApplicationController = this;
  // One writer of the settings file for the documents' lists, the window frames and the
  // preferences: none of them syncs the file on the main thread.
  panewerk::DocumentControllerConfiguration& documentsConfiguration = services_.documentControllerConfiguration;
  if (!services_.settingsRefusal.empty() && documentsConfiguration.settings && !documentsConfiguration.settingsWriter)
    documentsConfiguration.syncSettings =
        tellingOnceTheSettingsAreKeptInMemory(services_.settingsRefusal, std::move(documentsConfiguration.syncSettings));
  if (documentsConfiguration.settings && !documentsConfiguration.settingsWriter)
    documentsConfiguration.settingsWriter = std::make_shared<panewerk::SettingsWriter>(
        documentsConfiguration.settings->fileName(), documentsConfiguration.settings->format(),
        documentsConfiguration.syncSettings);
  const bool preferencesShareTheWriter = documentsConfiguration.settingsWriter && documentsConfiguration.settings &&
                                         services_.settings &&
                                         services_.settings->fileName() == documentsConfiguration.settings->fileName();
  std::shared_ptr<plexa_core::PreferencesStore> preferencesStore;
  if (preferencesShareTheWriter)
    preferencesStore = std::make_shared<WrittenPreferencesStore>(services_.settings, documentsConfiguration.settingsWriter);
  else
    preferencesStore = std::make_shared<plexa_qt_shared::UserDefaultsPreferencesStore>(services_.settings);
  preferences_ = std::make_shared<plexa_core::PreferencesRepository>(std::move(preferencesStore));
  // The first prompt is due after 5 saves and exports, the second after 25, then every 50.
  triggerer_ = std::make_shared<plexa_core::ReviewDialogTriggerer>(
      plexa_core::ReviewDialogTriggerThresholdChecker({5, 25, 50}), preferences_);
  application_.installMainMenu(*preferences_);
  auto openURL = services_.openURL;
  DesktopOpener openMailURL = services_.openMailURL;
  if (!openMailURL)
    openMailURL = [openURL](const QUrl& url, const OpeningFinished& finished) {
      if (openURL) openURL(url);
      finished(openURL != nullptr ? OpeningOutcome::opened : OpeningOutcome::noOpener);
    };
  mailComposer_ = std::make_shared<MailComposer>(std::move(openMailURL));
  documentController_ = std::make_unique<DocumentController>(
      services_.documentControllerConfiguration,
      DocumentController::Services{preferences_, triggerer_,
                                   documentsMailReporter(mailComposer_, application_.versionInfo())});
  documentController_->setNewDocumentRequestHandler([this] { newDocument(); });

  DocumentController& documents = *documentController_;
  auto documentOfWindow = [&documents](const QWidget* window) -> Document* {
    if (window == nullptr) return nullptr;
    for (const auto& document : documents.documents())
      if (document->window() == window) return static_cast<Document*>(document.get());
    return nullptr;
  };
  application_.commandRouter().setDocumentLookup(
      [documentOfWindow](QWidget* window) -> CommandTarget* { return documentOfWindow(window); });
  application_.setCurrentDocumentLookup([documentOfWindow] { return documentOfWindow(QApplication::activeWindow()); });
  application_.setDocumentsCloser([&documents](bool forQuit, std::function<void(bool)> completion) {
    documents.closeAllDocuments(forQuit, std::move(completion));
  });
  application_.setRecentDocuments({[&documents] { return documents.recentDocumentUrls(); },
                                   [&documents](const std::filesystem::path& path) { documents.openFile(path); },
                                   [&documents] { documents.clearRecentDocuments(); }});
  application_.commandRouter().appendApplicationTarget(this);

  if (services_.makePaletteChooser) addCommand("newDocument:", [this] { newDocument(); });
  addCommand("newDocumentWithEmptyPalette:", [this] { newDocumentWithEmptyPalette(); });
  addCommand("openDocument:", [this] { openDocument(); });
  addCommand("showProductNews:", [this] { showProductNews(); });

  newDocumentActivityContinuation_ = std::make_unique<NewDocumentActivityContinuation>(*documentController_);
  helpCommands_ = std::make_unique<HelpCommandTarget>(mailComposer_, [openURL](const QUrl& url) {
    if (openURL) openURL(url);
  });
  for (const std::string& name : HelpCommandTarget::commandNames())
    addCommand(name, [this, name] { helpCommands_->performCommand(Command{name, 0, {}}); });
  if (application_.showsDebugMenu()) {
    debugCommands_ = std::make_unique<DebugCommandTarget>(application_.commandRouter());
    for (const std::string& name : DebugCommandTarget::commandNames())
      addCommand(name, [this, name] { debugCommands_->performCommand(Command{name, 0, {}}); });
  }
}

ApplicationController::~ApplicationController() {
  *alive_ = false;
  reviewPromptObservation_ = reactive::ScopedDisposable();
  application_.setDocumentsCloser({});
  application_.setCurrentDocumentLookup({});
  application_.setRecentDocuments({});
  application_.commandRouter().setDocumentLookup({});
  if (productNewsWindow_) delete productNewsWindow_.data();
  if (reviewPromptDialog_) delete reviewPromptDialog_.data();
  paletteChooser_.reset();
  debugCommands_.reset();
  helpCommands_.reset();
  newDocumentActivityContinuation_.reset();
  documentController_.reset();
  // The settings written so far reach the disk before the process ends.
  if (services_.documentControllerConfiguration.settingsWriter)
    services_.documentControllerConfiguration.settingsWriter->finish();
  sharedApplicationController = nullptr;
}

ApplicationController* ApplicationController::shared() { return sharedApplicationController; }

void ApplicationController::applicationDidFinishLaunching(const std::vector<std::filesystem::path>& files,
                                                          const std::optional<plexa_qt_shared::UserActivity>& newDocumentRequest) {
  if (services_.reportClient) {
    if (services_.countryCode) services_.reportClient->setCountryCode(*services_.countryCode);
    // Held in memory only: never logged or shown.
    const std::string secret =
        services_.settings->value(QString::fromLatin1(usageClientSecretKey), QString::fromLatin1(defaultUsageClientSecret))
            .toString()
            .toStdString();
    services_.reportClient->start(secret, {crashreport::ReportService::analytics, crashreport::ReportService::crashReporting});
  }

  if (auto presenter =
          plexa_core::ProductNewsPresenter::makeForLaunchIfNeeded(ApplicationConstants::productNewsVersion(), preferences_))
    showProductNews(std::move(presenter));

  armReviewPrompt();

  documentController_->reopenDocumentsOfLastSession();
  for (const std::filesystem::path& file : files) documentController_->openFile(file);
  const bool requestTaken =
      newDocumentRequest && continueUserActivity(newDocumentRequest->activityType, newDocumentRequest->userInfo);
  // Only now: an alert of the start (a recovery copy that could not be read, a file that did not
  // open) is a window that goes before the first document or the Open dialog shows.
  application_.quitWithLastWindow();

  // Never an untitled document by itself: with nothing open and nothing asked for, the Open
  // dialog, on the next turn, unless a window became active by then.
  if (!documentController_->documents().empty() || requestTaken) return;
  std::weak_ptr<bool> alive = alive_;
  services_.scheduler->schedule([this, alive] {
    auto isAlive = alive.lock();
    if (!isAlive || !*isAlive) return;
    if (QApplication::activeWindow() == nullptr) documentController_->openDocument();
  });
}

void ApplicationController::armReviewPrompt() {
  std::weak_ptr<bool> alive = alive_;
  auto isActive = services_.isApplicationActive;
  reviewPromptObservation_ = reactive::ScopedDisposable(
      triggerer_->wantsTriggerReviewDialogSignal()
          .delay(reactive::DateScheduler::Interval(reviewPromptDelaySeconds), services_.scheduler)
          // A prompt due while the user works elsewhere is dropped, uncounted: it stays due.
          .filter([isActive](const plexa_core::ReviewDialogRequest&) { return !isActive || isActive(); })
          .observe([this, alive](const plexa_core::ReviewDialogRequest& request) {
            auto isAlive = alive.lock();
            if (!isAlive || !*isAlive) return;
            presentReviewPromptWhenUnblocked([request] { request(); });
          }));
}

void ApplicationController::presentReviewPromptWhenUnblocked(std::function<void()> confirm) {
  if (QWidget* blocker = reviewPromptBlocker()) {
    std::weak_ptr<bool> alive = alive_;
    new WindowHiddenWatcher(*blocker, [this, alive, confirm = std::move(confirm)] {
      if (auto isAlive = alive.lock(); !isAlive || !*isAlive) return;
      // On the turn after: the closing sheet may hand over to another.
      services_.scheduler->schedule([this, alive, confirm] {
        auto isAlive = alive.lock();
        if (isAlive && *isAlive) presentReviewPromptWhenUnblocked(confirm);
      });
    });
    return;
  }
  presentReviewPrompt();
  confirm();
}

void ApplicationController::presentReviewPrompt() {
  if (services_.presentReviewPrompt) return services_.presentReviewPrompt();
  if (reviewPromptDialog_) {
    reviewPromptDialog_->raise();
    reviewPromptDialog_->activateWindow();
    return;
  }
  auto* dialog = new ReviewPromptDialog(services_.openURL, application_.stringTable());
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  reviewPromptDialog_ = dialog;
  dialog->show();
}

PaletteChooser& ApplicationController::madePaletteChooser() {
  if (!paletteChooser_) paletteChooser_ = services_.makePaletteChooser();
  if (!paletteChooser_) toolwerk::fatalError("The palette chooser could not be made.");
  return *paletteChooser_;
}

void ApplicationController::newDocument() {
  if (!services_.makePaletteChooser) return;
  madePaletteChooser().show();
}

void ApplicationController::newDocumentWithEmptyPalette() {
  documentController_->createNewDocument(plexa_model::Palette::empty());
}

void ApplicationController::openDocument() {
  hidePaletteChooser();
  documentController_->openDocument();
}

void ApplicationController::hidePaletteChooser() {
  if (!services_.makePaletteChooser) return;
  madePaletteChooser().endSheetsAndHide();
}

void ApplicationController::showProductNews() {
  if (productNewsWindow_) return productNewsWindow_->showWindow();
  showProductNews(plexa_core::ProductNewsPresenter::makeForCommand());
}

void ApplicationController::showProductNews(std::unique_ptr<plexa_core::ProductNewsPresenter> made) {
  std::shared_ptr<plexa_core::ProductNewsPresenter> presenter(std::move(made));
  auto openURL = services_.openURL;
  presenter->wantsOpenExamplesLibraryCallback = [openURL] {
    if (openURL) openURL(ApplicationConstants::examplesLibraryURL());
  };
  presenter->wantsOpenDetailsCallback = [openURL] {
    if (openURL) openURL(ApplicationConstants::productNewsDetailsURL());
  };
  std::weak_ptr<bool> alive = alive_;
  presenter->wantsCloseCallback = [this, alive] {
    auto isAlive = alive.lock();
    if (!isAlive || !*isAlive || !productNewsWindow_) return;
    QPointer<ProductNewsWindow> window = productNewsWindow_;
    productNewsWindow_ = nullptr;
    window->closeFromPresenter();
  };
  if (productNewsWindow_) productNewsWindow_->closeFromPresenter();
  auto* window = new ProductNewsWindow(std::move(presenter));
  window->setAttribute(Qt::WA_DeleteOnClose);
  productNewsWindow_ = window;
  window->showWindow();
}

bool ApplicationController::continueUserActivity(std::string_view activityType,
                                                 const std::optional<UserActivityInfo>& userInfo) {
  return newDocumentActivityContinuation_->continueUserActivity(activityType, userInfo);
}

HandoffAnswer ApplicationController::answerHandedOverRequest(const plexa_qt_shared::UserActivity& request) {
  return plexa_app::answerHandedOverRequest(request, *newDocumentActivityContinuation_, *documentController_);
}

void ApplicationController::reportUserErrorViaMail(std::string errorDump) {
  reportErrorViaMail(mailComposer_, std::move(errorDump), application_.versionInfo(), services_.scheduler);
}

void ApplicationController::addCommand(std::string name, std::function<void()> perform) {
  commands_[std::move(name)] = std::move(perform);
}

bool ApplicationController::answersCommand(const std::string& name) const { return commands_.contains(name); }

void ApplicationController::performCommand(const Command& command) {
  auto found = commands_.find(command.name);
  if (found != commands_.end() && found->second) found->second();
}

}  // namespace plexa_app
