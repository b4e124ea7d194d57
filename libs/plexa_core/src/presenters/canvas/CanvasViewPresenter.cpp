#include "plexa_core/presenters/canvas/CanvasViewPresenter.h"

#include <utility>

#include "plexa_core/canvas/CanvasScaleContext.h"
#include "plexa_core/canvas/ThemeColorConversion.h"
#include "plexa_core/events/CoreEvents.h"
#include "plexa_core/events/UIRequests.h"
#include "plexa_core/presenters/palette/PaletteConfiguration.h"
#include "reactive/Scheduler.h"
#include "toolwerk/FatalError.h"
#include "vellox/geometry/Vector.h"
#include "vellox/scene/CanvasBackground.h"

namespace plexa_core {

namespace {

constexpr CanvasViewGeometryAlgorithmConfiguration canvasViewGeometryConfiguration{250, 200};

vellox::Vector viewToCanvasDelta(const CanvasViewGeometry& geometry) {
  return vellox::Vector(-geometry.boundingRectOrigin.x, -geometry.boundingRectOrigin.y);
}

vellox::Vector canvasToViewDelta(const CanvasViewGeometry& geometry) {
  return vellox::Vector(geometry.boundingRectOrigin.x, geometry.boundingRectOrigin.y);
}

// Undoable actions, undo, redo and the two actions that replace the whole diagram change the
// extent; every other regular action leaves the diagram alone.
bool changesDiagramExtent(const DocumentTaggedAction& tagged) {
  const DocumentAction& action = tagged.action;
  if (action.isUndoable() || action.isUndo() || action.isRedo()) return true;
  const DocumentRegularAction::Case regularCase = action.regular().caseValue();
  return regularCase == DocumentRegularAction::Case::documentInit ||
         regularCase == DocumentRegularAction::Case::documentLoad;
}

// The background the canvas shows for the theme and the scale: the theme's canvas colour and a
// grid in its grid colour at the scale's spacing and dot size.
vellox::CanvasBackground canvasBackgroundFor(const plexa_model::Theme& theme, const CanvasScale& scale) {
  const plexa_model::ThemeValues& values = theme.values();
  return vellox::CanvasBackground(
      theme_color::velloxColor(values.canvasBackgroundColor),
      vellox::CanvasGrid(theme_color::velloxColor(values.canvasGridColor), scale.gridSize(),
                         CanvasDimensions{scale}.gridDotDiameter()));
}

}  // namespace

std::shared_ptr<CanvasViewPresenter> CanvasViewPresenter::make(
    std::shared_ptr<DocumentStore> store, reactive::Signal<DocumentTaggedAction> storeDidDispatchActionSignal,
    ErrorContext errorContext, std::shared_ptr<UUIDGenerator> uuidGenerator, TimerFactory timerFactory,
    std::shared_ptr<CanvasViewScrollRectProvider> scrollRectProvider, EventDispatcherFactory makeEventDispatcher) {
  if (!reactive::isOnMainQueueThread()) toolwerk::fatalError("CanvasViewPresenter must be made on the main thread.");
  auto presenter = std::make_shared<CanvasViewPresenter>(ConstructionToken{}, std::move(store), std::move(errorContext),
                                                         std::move(uuidGenerator), std::move(timerFactory),
                                                         std::move(scrollRectProvider), std::move(makeEventDispatcher));
  presenter->registerObservations(storeDidDispatchActionSignal);
  return presenter;
}

CanvasViewPresenter::CanvasViewPresenter(ConstructionToken, std::shared_ptr<DocumentStore> store,
                                         ErrorContext errorContext, std::shared_ptr<UUIDGenerator> uuidGenerator,
                                         TimerFactory timerFactory,
                                         std::shared_ptr<CanvasViewScrollRectProvider> scrollRectProvider,
                                         EventDispatcherFactory makeEventDispatcher)
    : store_(std::move(store)),
      errorContext_(std::move(errorContext)),
      uuidGenerator_(std::move(uuidGenerator)),
      timerFactory_(std::move(timerFactory)),
      scrollRectProvider_(std::move(scrollRectProvider)),
      makeEventDispatcher_(std::move(makeEventDispatcher)) {}

CanvasViewPresenter::~CanvasViewPresenter() {
  for (reactive::Disposable& observation : observations_) observation.dispose();
}

void CanvasViewPresenter::registerObservations(
    const reactive::Signal<DocumentTaggedAction>& storeDidDispatchActionSignal) {
  // Canvas content, theme, scale, then (after the dispatcher's and the fed-back actions) the
  // zoom event, hover menu and zoom geometry: one observer of the state runs them in order.
  observations_.push_back(store_->observeState([this](const DocumentState& state) { observeState(state); }));

  observations_.push_back(eventDispatcher().didProduceActionSignal().observe([this](const DocumentAction& action) {
    store_->dispatch(DocumentTaggedAction{action, DocumentActionSource::eventHandling});
  }));

  // The feedback (first) and the extent update share the one FIFO main queue, so for every
  // action its event reaches the handlers before the extent moves.
  observations_.push_back(storeDidDispatchActionSignal.observe(
      [weakPresenter = weak_from_this()](const DocumentTaggedAction& action) {
        reactive::mainQueueScheduler()->schedule(reactive::DateScheduler::Interval(0), [weakPresenter, action] {
          if (std::shared_ptr<CanvasViewPresenter> presenter = weakPresenter.lock())
            presenter->eventDispatcher().dispatchEvent(DocumentActionDispatchEvent(action));
        });
        if (!changesDiagramExtent(action)) return;
        reactive::mainQueueScheduler()->schedule(reactive::DateScheduler::Interval(0), [weakPresenter] {
          if (std::shared_ptr<CanvasViewPresenter> presenter = weakPresenter.lock()) {
            presenter->hasReceivedExtentAction_ = true;
            presenter->updateExtent();
          }
        });
      }));

  observations_.push_back(currentGeometryProperty().signal().observe(
      [this](const CanvasViewGeometry&) { eventDispatcher().dispatchEvent(CanvasViewGeometryDidChangeEvent()); }));
}

void CanvasViewPresenter::observeState(const DocumentState& state) {
  // Each step updates its key before it acts: the handlers it runs may dispatch again, and the
  // nested state must not see the same change a second time.
  canvasController().setContent(state.canvasContent);

  const std::string& themeIdentifier = state.theme.identifier().rawIdentifier();
  if (!keys_.themeIdentifier || *keys_.themeIdentifier != themeIdentifier) {
    keys_.themeIdentifier = themeIdentifier;
    const plexa_model::ThemeValues& values = state.theme.values();
    canvasController().updateBackground([&](vellox::CanvasBackground& background) {
      background.color = theme_color::velloxColor(values.canvasBackgroundColor);
      if (background.grid) background.grid->color = theme_color::velloxColor(values.canvasGridColor);
    });
  }

  const CanvasScale& scale = state.canvasState.scale;
  const std::int64_t levelIndex = scale.zoom.currentLevel.index;
  const std::pair<std::int64_t, std::int64_t> scaleKey(levelIndex, scale.gridSpacing);
  if (keys_.scaleLevelIndexAndGridSpacing != scaleKey) {
    keys_.scaleLevelIndexAndGridSpacing = scaleKey;
    canvasController().updateBackground(
        [&](vellox::CanvasBackground& background) { canvas_background::updateWithScale(background, scale); });
  }

  if (currentCursorStorage_ && currentCursorStorage_->value() != state.canvasState.cursorState.effectiveCursor())
    currentCursorStorage_->setValue(state.canvasState.cursorState.effectiveCursor());

  if (keys_.zoomEventLevelIndex != levelIndex) {
    keys_.zoomEventLevelIndex = levelIndex;
    eventDispatcher().dispatchEvent(ZoomDidChangeEvent());
  }

  // The hover menu's state is read again: the zoom event's handlers may have queued actions,
  // but the store reduces them only after this observer, so `state` is still current.
  if (keys_.hoverMenuDisplayState != state.canvasState.hoverMenuDisplayState) {
    keys_.hoverMenuDisplayState = state.canvasState.hoverMenuDisplayState;
    eventDispatcher().dispatchEvent(HoverMenuDisplayStateDidChangeEvent(state.canvasState.hoverMenuDisplayState));
  }

  if (keys_.extentGridSpacing != scale.gridSpacing) {
    keys_.extentGridSpacing = scale.gridSpacing;
    if (hasReceivedExtentAction_) updateExtent();
  }

  if (keys_.zoomGeometryLevelIndex != levelIndex) {
    keys_.zoomGeometryLevelIndex = levelIndex;
    updateZoomGeometry(state);
  }
}

void CanvasViewPresenter::updateExtent() {
  const DocumentState& state = store_->state();
  _updateGeometryAlgorithm(CanvasViewGeometryAlgorithmUpdate::boundingRectDidChange(
      computeCanvasBoundingRect(state.diagram, state.canvasState.scale)));
}

void CanvasViewPresenter::updateZoomGeometry(const DocumentState& state) {
  const CanvasZoom& zoom = state.canvasState.scale.zoom;
  const vellox::Point focusPoint =
      zoom.currentFocusPoint ? *zoom.currentFocusPoint
                             : coordinatesConvertor().convert(scrollRectProvider_->provideScrollRect().center(),
                                                              CanvasViewCoordiatesConversionDirection::fromViewToCanvas);
  _updateGeometryAlgorithm(CanvasViewGeometryAlgorithmUpdate::zoomDidChange(
      computeCanvasBoundingRect(state.diagram, state.canvasState.scale), focusPoint));
}

void CanvasViewPresenter::_updateGeometryAlgorithm(const CanvasViewGeometryAlgorithmUpdate& update) {
  const vellox::Point scrollPoint = scrollRectProvider_->provideScrollRect().origin;
  CanvasViewGeometryAlgorithmUpdateResult result = geometryAlgorithmProperty().value().updated(update, scrollPoint);
  geometryAlgorithmProperty_->setValue(std::move(result.algorithm));
  if (!result.scrollPoint) return;
  wantsScrollToPointSignal();  // makes the pipe
  _wantsScrollToPointSignalPipe->input.send(*result.scrollPoint);
}

void CanvasViewPresenter::handleEvent(const EventPointer& event) {
  const vellox::Vector delta = viewToCanvasDelta(currentGeometryProperty().value());
  eventDispatcher().dispatchEvent(event->translatedEvent(delta));
}

void CanvasViewPresenter::commitInteraction() { handleEvent(TerminateInteractionEvent::commit()); }

void CanvasViewPresenter::abortInteraction() { handleEvent(TerminateInteractionEvent::abort()); }

void CanvasViewPresenter::setScrollRectSize(const vellox::Size& size) {
  _updateGeometryAlgorithm(CanvasViewGeometryAlgorithmUpdate::scrollRectSizeDidChange(size));
}

std::vector<vellox::RenderOperation> CanvasViewPresenter::renderOperations(const std::vector<vellox::Rect>& rects,
                                                                           vellox::Point& origin) {
  const CanvasViewGeometry geometry = currentGeometryProperty().value();
  origin = geometry.boundingRectOrigin;
  const vellox::Vector delta = viewToCanvasDelta(geometry);
  std::vector<vellox::Rect> canvasRects;
  canvasRects.reserve(rects.size());
  for (const vellox::Rect& rect : rects) canvasRects.push_back(rect.translated(delta));
  return canvasController().currentCanvas().generateRenderOperations(canvasRects);
}

const reactive::Property<CanvasViewGeometry>& CanvasViewPresenter::currentGeometryProperty() {
  if (!currentGeometryProperty_)
    currentGeometryProperty_.emplace(reactive::Property<CanvasViewGeometryAlgorithm>(geometryAlgorithmProperty())
                                         .map([](const CanvasViewGeometryAlgorithm& algorithm) {
                                           return algorithm.currentGeometry;
                                         }));
  return *currentGeometryProperty_;
}

const reactive::MutableProperty<CanvasViewGeometryAlgorithm>& CanvasViewPresenter::geometryAlgorithmProperty() {
  if (!geometryAlgorithmProperty_) {
    const DocumentState& state = store_->state();
    geometryAlgorithmProperty_.emplace(CanvasViewGeometryAlgorithm::initial(
        canvasViewGeometryConfiguration, computeCanvasBoundingRect(state.diagram, state.canvasState.scale)));
  }
  return *geometryAlgorithmProperty_;
}

const reactive::Property<Cursor>& CanvasViewPresenter::currentCursorProperty() {
  if (!currentCursorProperty_) {
    currentCursorStorage_.emplace(store_->state().canvasState.cursorState.effectiveCursor());
    currentCursorProperty_.emplace(*currentCursorStorage_);
  }
  return *currentCursorProperty_;
}

const CanvasViewCoordinatesConvertor& CanvasViewPresenter::coordinatesConvertor() {
  if (!coordinatesConvertor_) {
    // Holds the algorithm property, not the presenter: a copy handed on stays valid.
    coordinatesConvertor_.emplace(
        [algorithm = geometryAlgorithmProperty()] { return algorithm.value().currentGeometry; });
  }
  return *coordinatesConvertor_;
}

vellox::Rect CanvasViewPresenter::visibleCanvasRect() {
  return coordinatesConvertor().convert(scrollRectProvider_->provideScrollRect(),
                                        CanvasViewCoordiatesConversionDirection::fromViewToCanvas);
}

const std::string& CanvasViewPresenter::clipboardDocumentIdentifier() {
  if (!clipboardDocumentIdentifier_) clipboardDocumentIdentifier_ = uuidGenerator_->generate();
  return *clipboardDocumentIdentifier_;
}

vellox::CanvasController& CanvasViewPresenter::canvasController() {
  if (!canvasController_) {
    // Made with what the store shows now, so a presenter made after a document loaded draws it
    // at once instead of waiting for the content's next change.
    const DocumentState& state = store_->state();
    canvasController_ =
        std::make_unique<vellox::CanvasController>(canvasBackgroundFor(state.theme, state.canvasState.scale));
    canvasController_->setContent(state.canvasContent);
  }
  return *canvasController_;
}

EventDispatcher& CanvasViewPresenter::eventDispatcher() {
  if (!eventDispatcher_) {
    EventDispatcherParameters parameters{
        [this, canvas = std::optional<vellox::Canvas>()]() mutable {
          // Kept between calls: the context refers to it while the handlers run.
          canvas = canvasController().currentCanvas();
          return EventHandlingContext{store_->state(), *canvas};
        },
        [this](TimerIdentifier) { return store_->state().canvasState.constants.hoverMenuTimerInterval; },
        errorContext_, uuidGenerator_, timerFactory_};
    eventDispatcher_ =
        makeEventDispatcher_
            ? makeEventDispatcher_(std::move(parameters))
            : EventDispatcher::make(std::move(parameters.contextProvider), std::move(parameters.timerIntervalProvider),
                                    std::move(parameters.errorContext), std::move(parameters.uuidGenerator),
                                    std::move(parameters.timerFactory));
  }
  return *eventDispatcher_;
}

reactive::Signal<CanvasViewInvalidation> CanvasViewPresenter::didInvalidateCanvasViewSignal() {
  reactive::Signal<CanvasViewInvalidation> canvasInvalidations = canvasController().didInvalidateSignal().map(
      [convertor = coordinatesConvertor()](const vellox::CanvasInvalidation& invalidation) {
        return canvas_invalidation::toViewInvalidation(invalidation, convertor);
      });
  reactive::Signal<CanvasViewInvalidation> geometryInvalidations =
      currentGeometryProperty().signal().map([](const CanvasViewGeometry&) { return CanvasViewInvalidation::whole(); });
  return reactive::merge(canvasInvalidations, geometryInvalidations);
}

reactive::Signal<vellox::Point> CanvasViewPresenter::wantsScrollToPointSignal() {
  if (!_wantsScrollToPointSignalPipe) _wantsScrollToPointSignalPipe.emplace(reactive::Signal<vellox::Point>::pipe());
  return _wantsScrollToPointSignalPipe->output;
}

reactive::Signal<std::optional<PaletteEditorTarget>> CanvasViewPresenter::wantsOpenPaletteEditorSignal() {
  if (!_wantsOpenPaletteEditorSignalPipe)
    _wantsOpenPaletteEditorSignalPipe.emplace(reactive::Signal<std::optional<PaletteEditorTarget>>::pipe());
  return _wantsOpenPaletteEditorSignalPipe->output;
}

reactive::Signal<std::shared_ptr<ContinuousEventTrackingContext>>
CanvasViewPresenter::wantsStartContinuousTrackingSignal() {
  return eventDispatcher().wantsStartContinuousTrackingSignal();
}

template <class Request>
CanvasViewPresenter::UIRequestSignal<Request> CanvasViewPresenter::createSignalForUIRequests() {
  // The geometry current when the request passes moves it into the view.
  return eventDispatcher()
      .didProduceUIRequestSignal()
      .filter([](const UIRequestPointer& request) { return requestAs<Request>(*request) != nullptr; })
      .map([algorithm = geometryAlgorithmProperty()](const UIRequestPointer& request) {
        return std::static_pointer_cast<const Request>(
            request->translatedRequest(canvasToViewDelta(algorithm.value().currentGeometry)));
      });
}

CanvasViewPresenter::UIRequestSignal<BeepUIRequest> CanvasViewPresenter::didProduceBeepUIRequestSignal() {
  return createSignalForUIRequests<BeepUIRequest>();
}
CanvasViewPresenter::UIRequestSignal<ScrollUIRequest> CanvasViewPresenter::didProduceScrollUIRequestSignal() {
  return createSignalForUIRequests<ScrollUIRequest>();
}
CanvasViewPresenter::UIRequestSignal<TrackpadUIRequest> CanvasViewPresenter::didProduceTrackpadUIRequestSignal() {
  return createSignalForUIRequests<TrackpadUIRequest>();
}
CanvasViewPresenter::UIRequestSignal<ContextMenuUIRequest> CanvasViewPresenter::didProduceContextMenuUIRequestSignal() {
  return createSignalForUIRequests<ContextMenuUIRequest>();
}
CanvasViewPresenter::UIRequestSignal<PaletteUIRequest> CanvasViewPresenter::didProducePaletteUIRequestSignal() {
  return createSignalForUIRequests<PaletteUIRequest>();
}
CanvasViewPresenter::UIRequestSignal<TextEditorUIRequest> CanvasViewPresenter::didProduceTextEditorUIRequestSignal() {
  return createSignalForUIRequests<TextEditorUIRequest>();
}

bool CanvasViewPresenter::isAutoscrollEnabledForMouseDraggedEvents() {
  EventDispatcher& dispatcher = eventDispatcher();
  for (const EventHandlingLoop* loop : {&dispatcher.primaryLoop(), &dispatcher.secondaryLoop()})
    if (!loop->currentHandler()->supportsAutoscroll()) return false;
  return true;
}

}  // namespace plexa_core
