#include "plexa_core/presenters/DocumentPresenter.h"

#include <utility>

#include "plexa_core/canvas/CanvasScale.h"
#include "plexa_core/events/CoreEvents.h"
#include "plexa_core/preferences/ReviewDialogTriggerer.h"
#include "plexa_core/presenters/ExportFlowPresenter.h"
#include "plexa_core/presenters/palette/PalettePresenter.h"
#include "plexa_core/store/DocumentActions.h"
#include "plexa_core/store/DocumentState.h"
#include "plexa_core/store/TypeUndoableActions.h"
#include "plexa_model/format/DocumentContent.h"
#include "plexa_model/operations/PaletteCustomization.h"
#include "plexa_model/themes/Theme.h"
#include "reactive/Scheduler.h"
#include "toolwerk/FatalError.h"

namespace plexa_core {

namespace {

std::optional<DocumentChange> documentChangeFor(const std::optional<store::UndoHistoryChange>& historyChange) {
  if (!historyChange) return std::nullopt;
  switch (*historyChange) {
    case store::UndoHistoryChange::done: return DocumentChange::done;
    case store::UndoHistoryChange::undone: return DocumentChange::undone;
    case store::UndoHistoryChange::redone: return DocumentChange::redone;
  }
  return std::nullopt;
}

}  // namespace

std::shared_ptr<DocumentPresenter> DocumentPresenter::make(Services services) {
  std::shared_ptr<const DynamicColorSetProvider> provider = std::move(services.dynamicColorSetProvider);
  auto presenter = std::make_shared<DocumentPresenter>(ConstructionToken{}, std::move(services));
  if (provider) {
    std::weak_ptr<DocumentPresenter> weakPresenter = presenter;
    // The producer sends the current value first; through the main queue even that one arrives
    // on a later turn.
    presenter->colorSetObservation_ =
        provider->colorSetProperty().producer().observeOn(reactive::mainQueueScheduler()).start(
            [weakPresenter](const DynamicColorSet& colorSet) {
              if (std::shared_ptr<DocumentPresenter> strong = weakPresenter.lock())
                strong->store()->dispatch(DynamicColorsChangeAction{colorSet}, DocumentActionSource::command);
            });
  }
  return presenter;
}

DocumentPresenter::DocumentPresenter(ConstructionToken, Services services)
    : services_(std::move(services)), errorContext_(services_.errorCapturer) {}

DocumentPresenter::~DocumentPresenter() {
  colorSetObservation_.dispose();
  canvasPaletteEditorForwarding_.dispose();
  dispatchObservation_.dispose();
}

// --- Store and document data

void DocumentPresenter::makeStore() {
  DocumentStateConfiguration configuration{CanvasZoomLevelScale::default_(), DynamicColorSet::initial};
  auto reducer = std::make_shared<DocumentReducer>(services_.strings, errorContext_, services_.uuidGenerator,
                                                   services_.textMeasurer);
  // The store reports its errors to the error context.
  store_ = std::shared_ptr<DocumentStore>(makeDocumentStore(std::move(reducer), DocumentState(configuration)));
  dispatchPipe_ = reactive::Signal<DocumentTaggedAction>::pipe();
  changePipe_ = reactive::Signal<DocumentChange>::pipe();
  // Sent after the reducer ran. The change follows what the history did, not the action's
  // kind: an undoable action that failed recorded nothing and changed nothing.
  dispatchObservation_ = store_->observeDispatched(
      [dispatched = dispatchPipe_->input, changes = changePipe_->input](const DocumentStore::Dispatched& action) {
        dispatched.send(action.action);
        if (std::optional<DocumentChange> change = documentChangeFor(action.historyChange)) changes.send(*change);
      });
}

const std::shared_ptr<DocumentStore>& DocumentPresenter::store() {
  if (!store_) makeStore();
  return store_;
}

reactive::Signal<DocumentTaggedAction> DocumentPresenter::storeDidDispatchActionSignal() {
  store();
  return dispatchPipe_->output;
}

reactive::Signal<DocumentChange> DocumentPresenter::didChangeDocumentSignal() {
  store();
  return changePipe_->output;
}

void DocumentPresenter::initNewDocument(const plexa_model::Palette& palette) {
  if (!reactive::isOnMainQueueThread()) toolwerk::fatalError("DocumentPresenter::initNewDocument must be called on the main thread.");
  store()->dispatch(DocumentInitAction{palette, plexa_model::Theme::default_()}, DocumentActionSource::command);
}

std::expected<DocumentLoadInfo, DocumentLoadError> DocumentPresenter::loadDocument(
    std::span<const std::uint8_t> bytes, const std::function<bool()>& upgradeConfirmationCallback) {
  bool didAskForUpgrade = false;
  auto askForUpgrade = [this, &didAskForUpgrade,
                        &upgradeConfirmationCallback](const plexa_model::DocumentUpgradeConfirmationInfo& info) {
    didAskForUpgrade = true;
    currentUpgradeConfirmationInfo_ = info;
    // Cleared however the callback ends.
    struct ClearingInfo {
      std::optional<plexa_model::DocumentUpgradeConfirmationInfo>& info;
      ~ClearingInfo() { info.reset(); }
    } clearing{currentUpgradeConfirmationInfo_};
    return upgradeConfirmationCallback ? upgradeConfirmationCallback() : false;
  };
  auto content = documentSerializer_.deserialize(bytes, askForUpgrade);
  if (!content) return std::unexpected(DocumentLoadError::fromDeserializationError(content.error()));

  // The caller has its answer before the store changes: the content arrives on the next turn.
  reactive::mainQueueScheduler()->schedule(
      [self = shared_from_this(), action = DocumentLoadAction{std::move(*content)}] {
        self->store()->dispatch(action, DocumentActionSource::command);
      });
  return DocumentLoadInfo{didAskForUpgrade};
}

std::expected<std::vector<std::uint8_t>, DocumentSaveError> DocumentPresenter::makeDataForSavingDocument(
    const std::function<void()>& snapshotDidCreateCallback) {
  // The diagram's storage is shared: the copy is cheap, and later edits leave it alone.
  plexa_model::Diagram snapshot = store()->state().diagram;
  if (snapshotDidCreateCallback) snapshotDidCreateCallback();
  auto bytes = documentSerializer_.serialize(plexa_model::DocumentContent(std::move(snapshot)));
  if (!bytes) return std::unexpected(DocumentSaveError(std::move(bytes.error())));
  return std::move(*bytes);
}

DocumentPresenter::SavingSnapshot DocumentPresenter::makeSnapshotForSaving() {
  return SavingSnapshot{store()->state().diagram};
}

std::expected<std::vector<std::uint8_t>, DocumentSaveError> DocumentPresenter::makeDataForSaving(
    const SavingSnapshot& snapshot) {
  // Only read after it is built: one serializer serves every thread.
  static const plexa_model::DocumentSerializer serializer;
  auto bytes = serializer.serialize(plexa_model::DocumentContent(snapshot.diagram));
  if (!bytes) return std::unexpected(DocumentSaveError(std::move(bytes.error())));
  return std::move(*bytes);
}

// --- Review prompt

void DocumentPresenter::recordSaveFromPanel() { services_.reviewDialogTriggerer->recordDocumentSaveEvent(); }

void DocumentPresenter::recordExportFromPanel() { services_.reviewDialogTriggerer->recordDocumentExportEvent(); }

// --- Presenters

DocumentToolbarPresenter& DocumentPresenter::toolbarPresenter() {
  if (!toolbarPresenter_) toolbarPresenter_ = std::make_unique<DocumentToolbarPresenter>(store());
  return *toolbarPresenter_;
}

DocumentTouchBarPresenter& DocumentPresenter::touchBarPresenter() {
  if (!touchBarPresenter_) touchBarPresenter_ = std::make_unique<DocumentTouchBarPresenter>(store());
  return *touchBarPresenter_;
}

const std::shared_ptr<CanvasViewPresenter>& DocumentPresenter::canvasViewPresenter() {
  if (!canvasViewPresenter_) {
    canvasViewPresenter_ = CanvasViewPresenter::make(store(), storeDidDispatchActionSignal(), errorContext_,
                                                     services_.uuidGenerator, services_.timerFactory,
                                                     services_.canvasViewScrollRectProvider, services_.makeEventDispatcher);
    canvasPaletteEditorForwarding_ = canvasViewPresenter_->wantsOpenPaletteEditorSignal().observe(
        [input = paletteEditorPipe().input](const std::optional<PaletteEditorTarget>& target) { input.send(target); });
  }
  return canvasViewPresenter_;
}

reactive::Signal<std::shared_ptr<ContinuousEventTrackingContext>> DocumentPresenter::wantsStartContinuousTrackingSignal() {
  return canvasViewPresenter()->wantsStartContinuousTrackingSignal();
}

void DocumentPresenter::commitCanvasInteraction() { canvasViewPresenter()->commitInteraction(); }

void DocumentPresenter::abortCanvasInteraction() { canvasViewPresenter()->abortInteraction(); }

std::shared_ptr<ExportFlowPresenter> DocumentPresenter::makeExportFlowPresenter() {
  return std::make_shared<ExportFlowPresenter>(std::vector<ExportSheetFormat>{ExportSheetFormat::pdf, ExportSheetFormat::image},
                                               services_.systemVersionString, store(), services_.preferencesRepository);
}

// --- Palette popover

std::shared_ptr<PalettePresenter> DocumentPresenter::makePalettePresenter(const PaletteConfiguration& configuration) {
  std::shared_ptr<PalettePresenter> presenter = PalettePresenter::make(
      configuration, PaletteStrings::of(services_.strings), showDebugRectsInPalettePreviews_, store(),
      services_.textMeasurer, errorContext_, services_.uuidGenerator, services_.canvasViewScrollRectProvider,
      std::make_shared<const CanvasViewCoordinatesConvertor>(canvasViewPresenter()->coordinatesConvertor()));
  // Lives as long as the palette presenter's pipe; holds this presenter weakly.
  presenter->wantsOpenPaletteEditorSignal().observe(
      [forward = makeFirstPaletteEditorRequestForwarder()](const PaletteEditorTarget& target) { forward(target); });
  return presenter;
}

// --- Palette editor

reactive::Pipe<std::optional<PaletteEditorTarget>>& DocumentPresenter::paletteEditorPipe() {
  if (!paletteEditorPipe_) paletteEditorPipe_ = reactive::Signal<std::optional<PaletteEditorTarget>>::pipe();
  return *paletteEditorPipe_;
}

reactive::Signal<std::optional<PaletteEditorTarget>> DocumentPresenter::wantsPresentPaletteEditorSignal() {
  return paletteEditorPipe().output;
}

std::function<void(const std::optional<PaletteEditorTarget>&)> DocumentPresenter::makeFirstPaletteEditorRequestForwarder() {
  auto forwarded = std::make_shared<bool>(false);
  return [weakPresenter = weak_from_this(), forwarded](const std::optional<PaletteEditorTarget>& target) {
    if (*forwarded) return;
    std::shared_ptr<DocumentPresenter> presenter = weakPresenter.lock();
    if (!presenter) return;
    *forwarded = true;
    presenter->paletteEditorPipe().input.send(target);
  };
}

std::exception_ptr DocumentPresenter::applyEditedPalette(const plexa_model::Palette& palette) {
  plexa_model::PaletteCustomizationForwardSpecification forward(palette);
  std::optional<plexa_model::PaletteCustomizationBackwardSpecification> backward;
  try {
    backward.emplace(plexa_model::computeBackwardPaletteCustomizationSpecification(store()->state().diagram, forward));
  } catch (...) {
    std::exception_ptr error = std::current_exception();
    errorContext_.handleError(error);
    return error;
  }
  // The step counts only when the store reports it done; a refused reduction records nothing.
  // Only the first action told is this one: what observers dispatch in answer comes after it.
  std::optional<bool> done;
  reactive::Disposable observation = store()->observeDispatched([&done](const DocumentStore::Dispatched& dispatched) {
    if (!done) done = dispatched.historyChange == store::UndoHistoryChange::done;
  });
  store()->dispatch(PaletteCustomizationAction{std::move(forward), std::move(*backward)}, DocumentActionSource::command);
  observation.dispose();
  if (done.value_or(false)) return nullptr;
  return std::make_exception_ptr(PaletteCustomizationRefused());
}

std::shared_ptr<PaletteEditorPresenter> DocumentPresenter::makePaletteEditorPresenter(
    const std::optional<PaletteEditorTarget>& target, PaletteEditorStrings strings) {
  const DocumentState& state = store()->state();
  std::shared_ptr<PaletteEditorPresenter> presenter = PaletteEditorPresenter::make(
      target, state.diagram, std::move(strings), showDebugRectsInPalettePreviews_,
      std::make_shared<const plexa_model::ThemeValues>(state.theme.values()), services_.preferencesRepository,
      services_.textMeasurer, errorContext_, services_.uuidGenerator);
  presenter->applyPaletteHandler = [weak = weak_from_this()](const plexa_model::Palette& palette) {
    std::shared_ptr<DocumentPresenter> self = weak.lock();
    return self && self->applyEditedPalette(palette) == nullptr;
  };
  return presenter;
}

}  // namespace plexa_core
