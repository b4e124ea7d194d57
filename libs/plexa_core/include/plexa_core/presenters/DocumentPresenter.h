#pragma once

// The root presenter of one open document: owns the document's store, turns document files into
// store state and back, reports every edit as a document change and makes the presenters that
// work on the same store (canvas view, toolbar, touch bar, export flow), and forwards the
// requests to open the palette editor.
//
// Main thread only, except `makeDataForSavingDocument`, which the application may call from the
// thread that writes the document while the main thread waits (see there). Owned by a shared
// pointer: the queued load holds it, the colour-set subscription and the request forwarding hold
// it weakly.

#include <cstdint>
#include <exception>
#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "plexa_core/canvas/CanvasViewGeometry.h"
#include "plexa_core/events/TimerRequest.h"
#include "plexa_core/presenters/DocumentLoadInfo.h"
#include "plexa_core/presenters/DocumentSaveError.h"
#include "plexa_core/presenters/canvas/CanvasViewPresenter.h"
#include "plexa_core/presenters/palette/PaletteConfiguration.h"
#include "plexa_core/presenters/palette_editor/PaletteEditorPresenter.h"
#include "plexa_core/presenters/palette_editor/PaletteEditorTarget.h"
#include "plexa_core/presenters/toolbar/DocumentToolbarPresenters.h"
#include "plexa_core/services/DynamicColorSet.h"
#include "plexa_core/services/ErrorContext.h"
#include "plexa_core/services/UUIDGenerator.h"
#include "plexa_core/store/DocumentLoadError.h"
#include "plexa_core/store/DocumentReducer.h"
#include "plexa_core/store/DocumentStrings.h"
#include "plexa_model/format/DocumentSerializer.h"
#include "plexa_model/types/Palette.h"
#include "reactive/Disposable.h"
#include "reactive/Signal.h"
#include "vellox/scene/TextMeasurer.h"

namespace plexa_core {

class ExportFlowPresenter;
class PalettePresenter;
class PreferencesRepository;
class ReviewDialogTriggerer;

// The document did not take an edited palette: its reduction failed and recorded no step.
struct PaletteCustomizationRefused : std::runtime_error {
  PaletteCustomizationRefused() : std::runtime_error("The document refused the customized palette.") {}
};

class DocumentPresenter final : public std::enable_shared_from_this<DocumentPresenter> {
 public:
  struct Services {
    DocumentStrings strings;
    std::shared_ptr<PreferencesRepository> preferencesRepository;
    std::shared_ptr<ReviewDialogTriggerer> reviewDialogTriggerer;
    std::shared_ptr<ErrorCapturer> errorCapturer;
    std::shared_ptr<UUIDGenerator> uuidGenerator;
    TimerFactory timerFactory;
    std::shared_ptr<const vellox::TextMeasurer> textMeasurer;
    std::shared_ptr<CanvasViewScrollRectProvider> canvasViewScrollRectProvider;
    // Not kept: only its colour-set property is observed.
    std::shared_ptr<const DynamicColorSetProvider> dynamicColorSetProvider;
    std::string systemVersionString;
    // Tests hand the canvas view presenter an event dispatcher of their own; empty: the real one.
    CanvasViewPresenter::EventDispatcherFactory makeEventDispatcher = {};
  };

  // Subscribes to the provider's colour sets: each, its current one first, is dispatched to the
  // store on a later turn of the main queue.
  static std::shared_ptr<DocumentPresenter> make(Services services);

  ~DocumentPresenter();
  DocumentPresenter(const DocumentPresenter&) = delete;
  DocumentPresenter& operator=(const DocumentPresenter&) = delete;

  // --- Store and document data

  // Made on first read: the default zoom scale, the initial colours, the document reducer.
  const std::shared_ptr<DocumentStore>& store();
  // Every action dispatched to the store, with its tag, after the reducer ran.
  reactive::Signal<DocumentTaggedAction> storeDidDispatchActionSignal();

  // Starts a new document over the palette with the default theme. Off the main thread it stops
  // the program.
  void initNewDocument(const plexa_model::Palette& palette);

  // Reads a document file. The content reaches the store one turn of the main queue later; the
  // callback is asked only for a file of an older supported version, and
  // `currentUpgradeConfirmationInfo()` tells it the versions while it runs.
  std::expected<DocumentLoadInfo, DocumentLoadError> loadDocument(std::span<const std::uint8_t> bytes,
                                                                  const std::function<bool()>& upgradeConfirmationCallback);
  const std::optional<plexa_model::DocumentUpgradeConfirmationInfo>& currentUpgradeConfirmationInfo() const {
    return currentUpgradeConfirmationInfo_;
  }

  // The bytes of the document file for the store's current diagram (the theme is not saved).
  // The store is read only before `snapshotDidCreateCallback`, which runs in every case; the
  // application writes the bytes itself.
  std::expected<std::vector<std::uint8_t>, DocumentSaveError> makeDataForSavingDocument(
      const std::function<void()>& snapshotDidCreateCallback);

  // The same save in two halves, for writing off the main thread. The snapshot is taken on the
  // main thread: an independent value whose storage the store's diagram shares until either side
  // changes, so it may be read and released on another thread while editing goes on.
  struct SavingSnapshot {
    plexa_model::Diagram diagram;
  };
  SavingSnapshot makeSnapshotForSaving();
  // Any thread: the bytes of the document file for a snapshot.
  static std::expected<std::vector<std::uint8_t>, DocumentSaveError> makeDataForSaving(const SavingSnapshot& snapshot);

  // `done`, `undone` or `redone` for every dispatch that changed the edit history; nothing for
  // regular actions, nor for an undoable action that failed or an undo with nothing to undo.
  reactive::Signal<DocumentChange> didChangeDocumentSignal();

  // --- Review prompt

  void recordSaveFromPanel();
  void recordExportFromPanel();

  // --- Presenters on the same store, each made on first read

  DocumentToolbarPresenter& toolbarPresenter();
  DocumentTouchBarPresenter& touchBarPresenter();
  const std::shared_ptr<CanvasViewPresenter>& canvasViewPresenter();
  reactive::Signal<std::shared_ptr<ContinuousEventTrackingContext>> wantsStartContinuousTrackingSignal();
  // End the canvas's running interaction keeping, or discarding, its result; the application
  // commits before saving so that a half-finished drag is part of what is written.
  void commitCanvasInteraction();
  void abortCanvasInteraction();
  // A new export flow over the store: PDF, then image.
  std::shared_ptr<ExportFlowPresenter> makeExportFlowPresenter();

  // --- Palette popover

  // A new popover's presenter over the store, with the current debug switch and the canvas
  // view's scroll rectangle and coordinates; only its first request to open the palette editor
  // is passed on.
  std::shared_ptr<PalettePresenter> makePalettePresenter(const PaletteConfiguration& configuration);

  // --- Palette editor

  // Every request to open the palette editor: all of the canvas's, the first of each palette.
  reactive::Signal<std::optional<PaletteEditorTarget>> wantsPresentPaletteEditorSignal();
  // For one palette presenter: passes the first request it is given on, ignores the rest. Holds
  // this presenter weakly.
  std::function<void(const std::optional<PaletteEditorTarget>&)> makeFirstPaletteEditorRequestForwarder();
  // Customizes the document's palette as one undoable step. When the backward specification
  // cannot be computed, the error goes to the error capturer, nothing is dispatched and the error
  // is returned (the editor keeps its sheet open); null when applied. A palette the reducer
  // refuses (a removed type the diagram meanwhile uses) records no step: its error went to the
  // capturer and a `PaletteCustomizationRefused` error is returned.
  std::exception_ptr applyEditedPalette(const plexa_model::Palette& palette);
  // A new palette editor sheet's presenter on the current diagram and theme; its Apply goes to
  // `applyEditedPalette`, holding this presenter weakly.
  std::shared_ptr<PaletteEditorPresenter> makePaletteEditorPresenter(const std::optional<PaletteEditorTarget>& target,
                                                                     PaletteEditorStrings strings);

  bool showDebugRectsInPalettePreviews() const { return showDebugRectsInPalettePreviews_; }
  void toggleShowDebugRectsInPalettePreviews() { showDebugRectsInPalettePreviews_ = !showDebugRectsInPalettePreviews_; }

  // --- Collaborators

  const DocumentStrings& strings() const { return services_.strings; }
  const ErrorContext& errorContext() const { return errorContext_; }
  const std::shared_ptr<UUIDGenerator>& uuidGenerator() const { return services_.uuidGenerator; }
  const std::shared_ptr<const vellox::TextMeasurer>& textMeasurer() const { return services_.textMeasurer; }
  const std::shared_ptr<PreferencesRepository>& preferencesRepository() const { return services_.preferencesRepository; }
  const std::shared_ptr<CanvasViewScrollRectProvider>& canvasViewScrollRectProvider() const {
    return services_.canvasViewScrollRectProvider;
  }

 private:
  struct ConstructionToken {};

 public:
  DocumentPresenter(ConstructionToken, Services services);

 private:
  void makeStore();
  reactive::Pipe<std::optional<PaletteEditorTarget>>& paletteEditorPipe();

  Services services_;
  plexa_model::DocumentSerializer documentSerializer_;
  ErrorContext errorContext_;
  std::shared_ptr<DocumentStore> store_;
  std::optional<reactive::Pipe<DocumentTaggedAction>> dispatchPipe_;
  std::optional<reactive::Pipe<DocumentChange>> changePipe_;
  reactive::Disposable dispatchObservation_;
  std::optional<plexa_model::DocumentUpgradeConfirmationInfo> currentUpgradeConfirmationInfo_;
  std::unique_ptr<DocumentToolbarPresenter> toolbarPresenter_;
  std::unique_ptr<DocumentTouchBarPresenter> touchBarPresenter_;
  std::shared_ptr<CanvasViewPresenter> canvasViewPresenter_;
  reactive::Disposable canvasPaletteEditorForwarding_;
  bool showDebugRectsInPalettePreviews_ = false;
  std::optional<reactive::Pipe<std::optional<PaletteEditorTarget>>> paletteEditorPipe_;
  reactive::Disposable colorSetObservation_;
};

}  // namespace plexa_core
