#pragma once

// The core before any Qt header: Qt's keyword macros would break its declarations.
#include "plexa_core/preferences/PreferencesRepository.h"
#include "plexa_core/preferences/ReviewDialogTriggerer.h"
#include "plexa_core/presenters/ProductNewsPresenter.h"
#include "plexa_app/about/WebAddressOpening.h"
#include "plexa_app/handoff/NewDocumentActivity.h"
#include "plexa_app/handoff/NewDocumentRequestEndpoint.h"
#include "reactive/Disposable.h"
#include "reactive/Scheduler.h"
// Qt from here.
#include "panewerk/document/DocumentController.h"
#include "plexa_app/news/ProductNewsWindow.h"
#include "plexa_app/routing/CommandRouter.h"

#include <QPointer>
#include <QWidget>
#include <QUrl>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class QSettings;

namespace crashreport {
class ReportClient;
}

namespace plexa_app {

class Application;
class DebugCommandTarget;
class DocumentController;
class HelpCommandTarget;
class MailComposer;
class PaletteChooser;

// What the controller works with, given from outside so that tests can stand in for each.
struct ApplicationControllerServices {
  // Hands a web or mail address to the desktop.
  std::function<void(const QUrl&)> openURL;
  // Hands a mail to the desktop's mail program, telling whether it took it (when not, the user is
  // told). None: mails go through `openURL`.
  DesktopOpener openMailURL;
  // The application's settings: the preferences, and "PlexaUsageClientSecret".
  std::shared_ptr<QSettings> settings;
  // The usage and crash-report client; none: no reports.
  std::shared_ptr<crashreport::ReportClient> reportClient;
  // The region of the user's locale (two letters); none when the locale names none.
  std::optional<std::string> countryCode;
  // Whether the application is the one the user works in now.
  std::function<bool()> isApplicationActive;
  // The main queue: the next turn, and delays.
  std::shared_ptr<reactive::DateScheduler> scheduler;
  // Makes the palette chooser at its first use; none: New Document is unavailable.
  std::function<std::unique_ptr<PaletteChooser>()> makePaletteChooser;
  // Shows the review prompt; none: the application's own dialog.
  std::function<void()> presentReviewPrompt;
  // The document controller's settings, recovery folder and dialogs.
  panewerk::DocumentControllerConfiguration documentControllerConfiguration;
  // Why the settings are kept only in memory (panewerk::SettingsFilePlace::refusal): said on
  // screen once, the first time a setting is kept. Empty: they are kept in their file.
  std::string settingsRefusal;

  // The real ones: the desktop's URL handler, the application's QSettings, the locale's region,
  // Qt's application state, the main-queue scheduler, the standard document configuration. The
  // report client and the palette chooser are the caller's.
  static ApplicationControllerServices standard();
};

// The owner of the process-wide services (preferences, review prompt, document controller), the
// launch sequence, the rule that the application never makes an untitled document by itself, and
// the application-level commands (new documents, Open, product news). One per process; it outlives
// every window. Main thread only.
class ApplicationController final : public CommandTarget {
 public:
  // The secret the report client starts with unless the setting "PlexaUsageClientSecret" holds one.
  static constexpr const char* usageClientSecretKey = "PlexaUsageClientSecret";
  static constexpr const char* defaultUsageClientSecret = "3f9a7c21-6d4e-4b0a-9e25-c81d7f04a6b3";
  // The delay between a due review prompt and the prompt.
  static constexpr double reviewPromptDelaySeconds = 3.0;

  // Installs the main menu on the application (the preference read once now), makes the document
  // controller and joins the application's command chain after the application object.
  ApplicationController(Application& application, ApplicationControllerServices services);
  ~ApplicationController() override;
  ApplicationController(const ApplicationController&) = delete;
  ApplicationController& operator=(const ApplicationController&) = delete;

  // The controller now; none before it is made or after it ended.
  static ApplicationController* shared();

  Application& application() const { return application_; }
  const std::shared_ptr<plexa_core::PreferencesRepository>& preferencesRepository() const { return preferences_; }
  const std::shared_ptr<plexa_core::ReviewDialogTriggerer>& reviewDialogTriggerer() const { return triggerer_; }
  DocumentController& documentController() const { return *documentController_; }
  const ApplicationControllerServices& services() const { return services_; }

  // The launch sequence: the report client starts, the product news shows when due, the review
  // prompt is armed; then the documents of the last session and `files` open, and the new
  // document that `newDocumentRequest` asks for, if any. When no document opened and no request
  // was taken, the Open dialog shows on the next turn unless a window is active by then.
  void applicationDidFinishLaunching(const std::vector<std::filesystem::path>& files,
                                     const std::optional<plexa_qt_shared::UserActivity>& newDocumentRequest = std::nullopt);

  // --- Commands
  void newDocument();
  void newDocumentWithEmptyPalette();
  void openDocument();
  void hidePaletteChooser();
  void showProductNews();
  void showProductNews(std::unique_ptr<plexa_core::ProductNewsPresenter> presenter);

  // The chooser, when made.
  PaletteChooser* paletteChooser() const { return paletteChooser_.get(); }
  // The product news window shown now, if any.
  ProductNewsWindow* productNewsWindow() const { return productNewsWindow_; }

  // Another command of the controller (About, mails, web pages): always available.
  void addCommand(std::string name, std::function<void()> perform);

  // A new-document request handed over from outside: whether it was taken (a malformed one is
  // declined and nothing shows). A taken one runs at once: the Open dialog closes, then a new
  // document opens or the error shows.
  bool continueUserActivity(std::string_view activityType, const std::optional<UserActivityInfo>& userInfo);
  NewDocumentActivityContinuation& newDocumentActivityContinuation() const { return *newDocumentActivityContinuation_; }
  // A request that another program handed over: files to open (or the application to come
  // forward), or a new document. The answer for its sender, and what it then does
  // (`answerHandedOverRequest`).
  HandoffAnswer answerHandedOverRequest(const plexa_qt_shared::UserActivity& request);

  // Support and feedback mails.
  const std::shared_ptr<MailComposer>& mailComposer() const { return mailComposer_; }
  // An error report to support with the error's dump, composed on the next turn.
  void reportUserErrorViaMail(std::string errorDump);

  bool answersCommand(const std::string& name) const override;
  void performCommand(const Command& command) override;

 private:
  PaletteChooser& madePaletteChooser();
  void armReviewPrompt();
  // Shows the prompt and then `confirm`s it, once no sheet or modal dialog is open over the
  // window the prompt would come over: it waits for each to close.
  void presentReviewPromptWhenUnblocked(std::function<void()> confirm);
  void presentReviewPrompt();

  Application& application_;
  ApplicationControllerServices services_;
  std::shared_ptr<plexa_core::PreferencesRepository> preferences_;
  std::shared_ptr<plexa_core::ReviewDialogTriggerer> triggerer_;
  std::unique_ptr<DocumentController> documentController_;
  std::unique_ptr<PaletteChooser> paletteChooser_;
  QPointer<ProductNewsWindow> productNewsWindow_;
  QPointer<QWidget> reviewPromptDialog_;
  std::unordered_map<std::string, std::function<void()>> commands_;
  std::shared_ptr<MailComposer> mailComposer_;
  std::unique_ptr<NewDocumentActivityContinuation> newDocumentActivityContinuation_;
  std::unique_ptr<HelpCommandTarget> helpCommands_;
  std::unique_ptr<DebugCommandTarget> debugCommands_;
  reactive::ScopedDisposable reviewPromptObservation_;
  // Deferred work holds this weakly: it does nothing once the controller is gone.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace plexa_app
