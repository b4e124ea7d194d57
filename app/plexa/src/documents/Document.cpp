#include "plexa_app/documents/Document.h"

#include <QDialog>
#include <QMainWindow>

#include <unordered_map>
#include <utility>

#include "plexa_app/canvas/CanvasScrollView.h"
#include "plexa_app/canvas/CanvasViewController.h"
#include "plexa_app/clipboard/ClipboardController.h"
#include "plexa_app/documents/DocumentController.h"
#include "plexa_app/documents/DocumentLoadUserError.h"
#include "plexa_app/documents/DocumentTexts.h"
#include "plexa_app/services/PrintErrorCapturer.h"
#include "plexa_app/services/QtTimer.h"
#include "plexa_app/services/QtUUIDGenerator.h"
#include "plexa_app/services/SystemDynamicColorSetProvider.h"
#include "plexa_app/toolbar/DocumentToolbar.h"
#include "plexa_app/strings/LocalizedRecords.h"
#include "plexa_app/version/ApplicationIdentifier.h"
#include "plexa_app/version/ApplicationVersionInfo.h"
#include "plexa_app/window/DocumentWindow.h"
#include "plexa_app/window/DocumentWindowController.h"
#include "plexa_app/window/PaletteEditorSheet.h"
#include "plexa_app/window/PaletteEditorSheetAdapter.h"
#include "plexa_qt_shared/resources/LocalizedObjectStrings.h"
#include "plexa_qt_shared/resources/ResourceImageProvider.h"
#include "reactive/Scheduler.h"
#include "toolwerk/FatalError.h"
#include "vellox_qt/conversions/QtConversions.h"
#include "vellox_qt/rendering/QtRenderer.h"
#include "vellox_qt/text/QtTextMeasurer.h"

namespace plexa_app {

namespace {

panewerk::DocumentChangeKind documentChangeKindOf(plexa_core::DocumentChange change) {
  switch (change) {
    case plexa_core::DocumentChange::done: return panewerk::DocumentChangeKind::done;
    case plexa_core::DocumentChange::undone: return panewerk::DocumentChangeKind::undone;
    case plexa_core::DocumentChange::redone: return panewerk::DocumentChangeKind::redone;
  }
  return panewerk::DocumentChangeKind::done;
}

}  // namespace

Document::Document(DocumentController& controller)
    : panewerk::Document(controller, localizedDocumentTexts()),
      uiStyle_(currentUIStyle()),
      strings_(localizedDocumentStrings()) {}

Document::~Document() {
  // The write job holds the presenter's snapshot only; the result comes back to this document.
  waitForPendingWrite();
}

DocumentController& Document::documentController() const { return static_cast<DocumentController&>(controller()); }

// --- Collaborators

const std::shared_ptr<vellox_qt::QtTextMeasurer>& Document::textMeasurer() {
  if (!textMeasurer_) textMeasurer_ = std::make_shared<vellox_qt::QtTextMeasurer>();
  return textMeasurer_;
}

const std::shared_ptr<SystemDynamicColorSetProvider>& Document::dynamicColorSetProvider() {
  if (!dynamicColorSetProvider_) dynamicColorSetProvider_ = std::make_shared<SystemDynamicColorSetProvider>();
  return dynamicColorSetProvider_;
}

const std::shared_ptr<PrintErrorCapturer>& Document::errorCapturer() {
  if (!errorCapturer_) errorCapturer_ = std::make_shared<PrintErrorCapturer>();
  return errorCapturer_;
}

const std::shared_ptr<QtUUIDGenerator>& Document::uuidGenerator() {
  if (!uuidGenerator_) uuidGenerator_ = std::make_shared<QtUUIDGenerator>();
  return uuidGenerator_;
}

const std::shared_ptr<plexa_core::DocumentPresenter>& Document::presenter() {
  if (presenter_) return presenter_;
  std::weak_ptr<panewerk::Document> weakSelf = weak_from_this();
  // The visible part of the canvas: nothing before the window exists or after it is gone.
  auto scrollRectProvider = std::make_shared<plexa_core::CanvasViewScrollRectProvider>([weakSelf] {
    auto self = std::static_pointer_cast<Document>(weakSelf.lock());
    if (!self || !self->windowController_) return vellox::Rect::zero;
    CanvasScrollView* scrollView = self->windowController_->canvasViewController().scrollView();
    return scrollView ? vellox_qt::rectFromQt(scrollView->documentVisibleRect()) : vellox::Rect::zero;
  });
  presenter_ = plexa_core::DocumentPresenter::make(plexa_core::DocumentPresenter::Services{
      .strings = strings_,
      .preferencesRepository = documentController().preferencesRepository(),
      .reviewDialogTriggerer = documentController().reviewDialogTriggerer(),
      .errorCapturer = errorCapturer(),
      .uuidGenerator = uuidGenerator(),
      .timerFactory = plexa_core::TimerFactory::ofType<QtTimer>(),
      .textMeasurer = textMeasurer(),
      .canvasViewScrollRectProvider = std::move(scrollRectProvider),
      .dynamicColorSetProvider = dynamicColorSetProvider(),
      .systemVersionString = ApplicationVersionInfo::current().systemVersion,
  });
  // Nothing else moves the edited state, but the one change after an upgrade.
  changeObservation_ = reactive::ScopedDisposable(
      presenter_->didChangeDocumentSignal().observe([weakSelf](const plexa_core::DocumentChange& change) {
        if (std::shared_ptr<panewerk::Document> self = weakSelf.lock()) self->updateChangeCount(documentChangeKindOf(change));
      }));
  paletteEditorObservation_ = reactive::ScopedDisposable(presenter_->wantsPresentPaletteEditorSignal().observe(
      [weakSelf](const std::optional<plexa_core::PaletteEditorTarget>& target) {
        reactive::mainQueueScheduler()->schedule([weakSelf, target] {
          auto self = std::static_pointer_cast<Document>(weakSelf.lock());
          if (self) self->showPaletteEditor(target);
        });
      }));
  return presenter_;
}

const std::shared_ptr<vellox_qt::QtRenderer>& Document::renderer() {
  if (!renderer_)
    renderer_ = std::make_shared<vellox_qt::QtRenderer>(plexa_qt_shared::ResourceImageProvider::forResourceFolder());
  return renderer_;
}

const std::shared_ptr<ClipboardController>& Document::clipboardController() {
  if (!clipboardController_)
    clipboardController_ =
        std::make_shared<ClipboardController>(plexa_qt_shared::localizedObjectStrings(), renderer(), textMeasurer());
  return clipboardController_;
}

DocumentWindowController* Document::windowController() {
  makeWindowControllers();
  return windowController_;
}

QMainWindow* Document::documentWindow() {
  DocumentWindowController* controller = windowController();
  return controller ? controller->documentWindow() : nullptr;
}

QWidget* Document::makeWindow() {
  // The controller is the window's child and goes with it.
  const panewerk::DocumentControllerConfiguration& configuration = documentController().configuration();
  windowController_ = new DocumentWindowController(uiStyle_, presenter(), configuration.settings, renderer(),
                                                   clipboardController(), nullptr, configuration.settingsWriter);
  // Without the application's router, the toolbar's commands still reach this document.
  windowController_->toolbarController().setDocumentCommandTarget(this);
  return windowController_->documentWindow();
}

QDialog* Document::showPaletteEditorSheet(std::shared_ptr<PaletteEditorSheetPresenter> presenter,
                                         const PaletteEditorWindowFactory& makeWindow) {
  QMainWindow* window = documentWindow();
  if (!window) return nullptr;
  return plexa_app::showPaletteEditorSheet(*window, std::move(presenter),
                                           makeWindow ? makeWindow : paletteEditorWindowFactory(uiStyle_, renderer()));
}

QDialog* Document::showPaletteEditor(const std::optional<plexa_core::PaletteEditorTarget>& target,
                                     const PaletteEditorWindowFactory& makeWindow) {
  if (!documentWindow()) return nullptr;
  // The editor works on a store of its own; only its Apply reaches this document's store.
  return showPaletteEditorSheet(std::make_shared<PaletteEditorSheetAdapter>(presenter()->makePaletteEditorPresenter(
                                    target, plexa_core::PaletteEditorStrings::of(strings_))),
                                makeWindow);
}

// --- Commands

namespace {

// The document's commands by name.
const std::unordered_map<std::string, void (Document::*)()>& documentCommands() {
  static const std::unordered_map<std::string, void (Document::*)()> commands{
      {"saveDocument:", &Document::saveDocumentAction},
      {"saveDocumentAs:", &Document::saveDocumentAsAction},
      {"duplicateDocument:", &Document::duplicateDocumentAction},
      {"renameDocument:", &Document::renameDocumentAction},
      {"moveDocument:", &Document::moveDocumentAction},
      {"revertDocumentToSaved:", &Document::revertDocumentToSavedAction},
      {"toggleShowDebugRectsInPalettePreviews:", &Document::toggleShowDebugRectsInPalettePreviews},
      {"export:", &Document::exportDocument},
  };
  return commands;
}

}  // namespace

bool Document::answersCommand(const std::string& name) const { return documentCommands().contains(name); }

void Document::performCommand(const Command& command) {
  // Its window takes nothing while its close is saving; a command that came through all the same
  // would be closed away.
  if (isHeldForClose()) return;
  auto found = documentCommands().find(command.name);
  if (found != documentCommands().end()) (this->*found->second)();
}

bool Document::validateCommand(const Command& command, QAction& action) {
  if (isHeldForClose()) return false;
  if (command.name == "revertDocumentToSaved:") return fileUrl().has_value() && isDocumentEdited();
  if (command.name == "toggleShowDebugRectsInPalettePreviews:") {
    action.setCheckable(true);
    action.setChecked(presenter()->showDebugRectsInPalettePreviews());
  }
  return true;
}

// --- Set-up

void Document::didInitWithType(const std::string&) {
  initializationState_ = DocumentInitializationState::initializedUntitled(false);
}

void Document::didInitWithContents(const std::filesystem::path&, const std::string&) {
  initializationState_ = DocumentInitializationState::initializedFromURL();
  // A window made while reading (the upgrade question's) was titled before the file was the
  // document's location.
  updateWindowTitle();
}

void Document::didInitFor(const std::optional<std::filesystem::path>&, const std::filesystem::path&, const std::string&) {
  initializationState_ = DocumentInitializationState::initializedFromURL();
  updateWindowTitle();
}

void Document::configureNewDocument(const plexa_model::Palette& palette) {
  if (!reactive::isOnMainQueueThread()) toolwerk::fatalError("A new document must be configured on the main thread.");
  if (initializationState_ != DocumentInitializationState::initializedUntitled(false))
    toolwerk::fatalError("Only a new untitled document can be configured with a palette.");
  presenter()->initNewDocument(palette);
  initializationState_ = DocumentInitializationState::initializedUntitled(true);
}

// --- Reading

void Document::scheduleClose() {
  std::weak_ptr<panewerk::Document> weakSelf = weak_from_this();
  reactive::mainQueueScheduler()->schedule([weakSelf] {
    if (std::shared_ptr<panewerk::Document> self = weakSelf.lock()) self->close();
  });
}

bool Document::confirmUpgrade() {
  if (initializationState_.isBeingSetUp()) {
    // The question is a sheet on the document's own window, which is named after the file
    // already: the document takes the file's name only once it has been read.
    showWindows();
    if (window() != nullptr && !fileNameBeingRead_.empty())
      window()->setWindowTitle(QString::fromStdString(fileNameBeingRead_) + QStringLiteral("[*]"));
    return controller().dialogs().runAlert(upgradeConfirmationAlert(), window()) == 0;
  }
  // A revert or another read of a file already open upgrades without asking, unless it is closing.
  return !isClosing();
}

panewerk::DocumentWithInitHooks::Result Document::readFromData(std::span<const std::uint8_t> bytes,
                                                               const std::filesystem::path& contentsUrl,
                                                               const std::string&) {
  if (!reactive::isOnMainQueueThread()) toolwerk::fatalError("Documents are read on the main thread.");
  fileNameBeingRead_ = contentsUrl.filename().string();
  auto loaded = presenter()->loadDocument(bytes, [this] { return confirmUpgrade(); });
  fileNameBeingRead_.clear();
  if (loaded) {
    if (initializationState_.isBeingSetUp() && loaded->didPerformUpgrade) {
      // Counted as edited, so that it is saved again in the current format.
      std::weak_ptr<panewerk::Document> weakSelf = weak_from_this();
      reactive::mainQueueScheduler()->schedule([weakSelf] {
        if (std::shared_ptr<panewerk::Document> self = weakSelf.lock())
          self->updateChangeCount(panewerk::DocumentChangeKind::done);
      });
    }
    return {};
  }
  if (loaded.error().is<plexa_core::DocumentLoadErrorUpgradeCancelled>()) {
    scheduleClose();
    return {};
  }
  std::weak_ptr<panewerk::Document> weakSelf = weak_from_this();
  DocumentLoadUserError error(
      loaded.error(), nameOfContents(contentsUrl),
      [weakSelf] {
        reactive::mainQueueScheduler()->schedule([weakSelf] {
          if (std::shared_ptr<panewerk::Document> self = weakSelf.lock()) self->close();
        });
      },
      documentController().userErrorMailReporter());
  return std::unexpected(error.documentError());
}

// --- Writing

std::expected<panewerk::Document::WriteJob, panewerk::DocumentError> Document::makeWriteJob(
    panewerk::DocumentSaveOperation) {
  if (initializationState_.isBeingSetUp()) toolwerk::fatalError("A document still being set up cannot be written.");
  plexa_core::DocumentPresenter::SavingSnapshot snapshot = presenter()->makeSnapshotForSaving();
  return [snapshot = std::move(snapshot)]() -> std::expected<Bytes, panewerk::DocumentError> {
    auto bytes = plexa_core::DocumentPresenter::makeDataForSaving(snapshot);
    // The document layer's message names the file being written.
    if (!bytes)
      return std::unexpected(panewerk::DocumentError{std::string(applicationIdentifier()) + ".DocumentSaveError", 1,
                                                     {}, bytes.error().what()});
    return std::move(*bytes);
  };
}

void Document::commitPendingEdits() { presenter()->commitCanvasInteraction(); }

void Document::didSave(panewerk::DocumentSaveOperation operation) {
  // Saves through the Save panel count towards the review prompt.
  if (operation != panewerk::DocumentSaveOperation::save) presenter()->recordSaveFromPanel();
}

void Document::duplicateDocumentAction() {
  commitPendingEdits();
  auto bytes = plexa_core::DocumentPresenter::makeDataForSaving(presenter()->makeSnapshotForSaving());
  if (!bytes) {
    presentError(panewerk::DocumentError{std::string(applicationIdentifier()) + ".DocumentSaveError", 1,
                                         panewerk::fillingDocumentNamePlaceholder(texts().saveErrorMessage, displayName()),
                                         bytes.error().what()});
    return;
  }
  controller().openUntitledDocumentFromData(*bytes);
}

}  // namespace plexa_app
