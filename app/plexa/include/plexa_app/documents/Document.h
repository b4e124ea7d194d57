#pragma once

#include <expected>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

// The core before any Qt header: Qt's keyword macros ("slots") would break its declarations.
#include "plexa_app/version/UIStyle.h"
#include "plexa_core/presenters/DocumentPresenter.h"
#include "plexa_core/store/DocumentStrings.h"
#include "plexa_model/types/Palette.h"
#include "reactive/Disposable.h"
// Qt from here.
#include "panewerk/document/Document.h"
#include "plexa_app/routing/CommandRouter.h"
#include "plexa_app/window/PaletteEditorSheet.h"

#include <QPointer>

class QDialog;
class QMainWindow;

namespace plexa_core {
struct ExportSaveRequest;
}

namespace vellox_qt {
class QtRenderer;
class QtTextMeasurer;
}

namespace plexa_app {

class ClipboardController;
class DocumentController;
class DocumentWindowController;
class ExportSheetWindow;
class PrintErrorCapturer;
class QtUUIDGenerator;
class SystemDynamicColorSetProvider;

// How far a document has been set up. A document is being set up while it is `uninitialized`
// (the first read of an opened file) or untitled and not yet given its palette.
class DocumentInitializationState {
 public:
  enum class Case { initializedUntitled, uninitialized, initializedFromURL };

  static DocumentInitializationState initializedUntitled(bool isConfigured) {
    return DocumentInitializationState(Case::initializedUntitled, isConfigured);
  }
  static DocumentInitializationState uninitialized() { return DocumentInitializationState(Case::uninitialized, false); }
  static DocumentInitializationState initializedFromURL() {
    return DocumentInitializationState(Case::initializedFromURL, false);
  }

  Case kind() const { return case_; }
  bool isConfigured() const { return isConfigured_; }
  bool isBeingSetUp() const {
    return case_ == Case::uninitialized || (case_ == Case::initializedUntitled && !isConfigured_);
  }

  bool operator==(const DocumentInitializationState&) const = default;

 private:
  DocumentInitializationState(Case kind, bool isConfigured) : case_(kind), isConfigured_(isConfigured) {}
  Case case_;
  bool isConfigured_;
};

// One open diagram document: owns its presenter (and so its store) for its whole life, gives it
// the services the core needs, turns its changes into the edited state, reads files through it
// (asking before an older format is upgraded) and writes its snapshots. Main thread only, except
// the write job, which serializes a snapshot on the document layer's worker.
class Document final : public panewerk::Document, public CommandTarget {
 public:
  explicit Document(DocumentController& controller);
  ~Document() override;

  DocumentController& documentController() const;

  const DocumentInitializationState& initializationState() const { return initializationState_; }
  UIStyle uiStyle() const { return uiStyle_; }

  // Made on first use, then kept.
  const std::shared_ptr<plexa_core::DocumentPresenter>& presenter();
  const std::shared_ptr<vellox_qt::QtTextMeasurer>& textMeasurer();
  const std::shared_ptr<SystemDynamicColorSetProvider>& dynamicColorSetProvider();
  const std::shared_ptr<PrintErrorCapturer>& errorCapturer();
  const std::shared_ptr<QtUUIDGenerator>& uuidGenerator();
  // --- The document window

  const std::shared_ptr<vellox_qt::QtRenderer>& renderer();
  const std::shared_ptr<ClipboardController>& clipboardController();
  // The window controller and its window, made on first use; none once the window is gone.
  DocumentWindowController* windowController();
  // The controller's `DocumentWindow`.
  QMainWindow* documentWindow();
  // Hosts the palette editor's sheet on the document window (in the palette editor window unless
  // another factory is given); none without a window.
  QDialog* showPaletteEditorSheet(std::shared_ptr<PaletteEditorSheetPresenter> presenter,
                                  const PaletteEditorWindowFactory& makeWindow = {});

  // The document controller's configuration of a new untitled document: its palette, with the
  // default theme. Only for a fresh untitled document, on the main thread.
  void configureNewDocument(const plexa_model::Palette& palette);

  // The palette editor as a sheet on the document window, on a new editor presenter for the
  // target (a `PaletteEditorSheetAdapter`, which the window factory is given); the presenter's
  // requests come here a main-queue turn after each. None without a window.
  QDialog* showPaletteEditor(const std::optional<plexa_core::PaletteEditorTarget>& target,
                             const PaletteEditorWindowFactory& makeWindow = {});

  // --- Export

  // The "export:" command: unless an export runs, commits the canvas interaction and shows the
  // export sheet on the document window; a committed sheet leads to the save dialog a main-queue
  // turn later, then to the file. The flow ends when the sheet does, so a new export may start
  // while the save dialog of the last one is open.
  void exportDocument();
  // The name the save dialog proposes: the file's name without its extension, else the display name.
  std::string suggestedExportFileName() const;
  bool isExportFlowRunning() const { return exportFlow_ != nullptr; }
  // The sheet of the running export; none when none runs.
  ExportSheetWindow* exportSheet() const;

  // --- Actions for the menus

  void saveDocumentAction() { saveDocument(); }
  void saveDocumentAsAction() { saveDocumentAs(); }
  void duplicateDocumentAction();
  void renameDocumentAction() { renameDocument(); }
  void moveDocumentAction() { moveDocument(); }
  void revertDocumentToSavedAction() { revertDocumentToSaved(); }
  void toggleShowDebugRectsInPalettePreviews() { presenter()->toggleShowDebugRectsInPalettePreviews(); }

  // --- The document as the answerer of its window's commands (after the focused widgets)

  bool answersCommand(const std::string& name) const override;
  void performCommand(const Command& command) override;
  // Revert needs a file and edits since it was saved; the debug switch shows its state.
  bool validateCommand(const Command& command, QAction& action) override;

 protected:
  Result readFromData(std::span<const std::uint8_t> bytes, const std::filesystem::path& contentsUrl,
                      const std::string& typeName) override;
  std::expected<WriteJob, panewerk::DocumentError> makeWriteJob(panewerk::DocumentSaveOperation operation) override;
  void commitPendingEdits() override;
  QWidget* makeWindow() override;
  void didSave(panewerk::DocumentSaveOperation operation) override;

  void didInitWithType(const std::string& typeName) override;
  void didInitWithContents(const std::filesystem::path& contentsUrl, const std::string& typeName) override;
  void didInitFor(const std::optional<std::filesystem::path>& documentUrl, const std::filesystem::path& contentsUrl,
                  const std::string& typeName) override;

 private:
  bool confirmUpgrade();
  void scheduleClose();
  struct ExportFlow;
  void endExportFlow();
  void runExportSavePanel(const plexa_core::ExportSaveRequest& request);

  DocumentInitializationState initializationState_ = DocumentInitializationState::uninitialized();
  // The file read while a document is set up: the upgrade question's window is named after it.
  std::string fileNameBeingRead_;
  UIStyle uiStyle_;
  plexa_core::DocumentStrings strings_;
  std::shared_ptr<plexa_core::DocumentPresenter> presenter_;
  std::shared_ptr<vellox_qt::QtTextMeasurer> textMeasurer_;
  std::shared_ptr<SystemDynamicColorSetProvider> dynamicColorSetProvider_;
  std::shared_ptr<PrintErrorCapturer> errorCapturer_;
  std::shared_ptr<QtUUIDGenerator> uuidGenerator_;
  std::shared_ptr<vellox_qt::QtRenderer> renderer_;
  std::shared_ptr<ClipboardController> clipboardController_;
  QPointer<DocumentWindowController> windowController_;
  reactive::ScopedDisposable changeObservation_;
  reactive::ScopedDisposable paletteEditorObservation_;
  // The running export: its flow presenter, the observations of its signals and its sheet.
  std::shared_ptr<ExportFlow> exportFlow_;
};

}  // namespace plexa_app
