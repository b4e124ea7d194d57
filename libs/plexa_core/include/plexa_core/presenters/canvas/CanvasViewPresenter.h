#pragma once

// The view model of one document's canvas. The canvas view hands it every input event in view
// coordinates; it moves them into canvas coordinates for the event dispatcher, dispatches what
// the handlers produce to the store, feeds every dispatched action back to the dispatcher, keeps
// the canvas controller and the view's geometry in step with the store, and publishes in view
// coordinates what the view must do: redraw, resize, scroll, change the cursor and serve the
// handlers' requests. The canvas commands of menus, toolbar and context menu are members too,
// each family defined in a source of its own (`CanvasViewPresenter+<Family>.cpp`).
//
// Main thread only. Owned by a shared pointer: the deliveries it defers to a later turn of the
// main queue hold it weakly.

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "plexa_core/canvas/CanvasViewGeometry.h"
#include "plexa_core/events/Event.h"
#include "plexa_core/events/EventDispatcher.h"
#include "plexa_core/events/EventHandlingLoop.h"
#include "plexa_core/events/TimerRequest.h"
#include "plexa_core/presenters/canvas/CanvasCommandSource.h"
#include "plexa_core/presenters/canvas/DeleteCommandTitle.h"
#include "plexa_core/presenters/canvas/RelationshipEndLockCommandTitle.h"
#include "plexa_core/presenters/canvas/ReverseRelationshipsCommandTitle.h"
#include "plexa_core/presenters/palette_editor/PaletteEditorTab.h"
#include "plexa_core/presenters/palette_editor/PaletteEditorTarget.h"
#include "plexa_core/services/ErrorContext.h"
#include "plexa_core/services/UUIDGenerator.h"
#include "plexa_core/store/CanvasUndoContinuation.h"
#include "plexa_core/store/ClipboardSubDiagramPayload.h"
#include "plexa_core/store/Cursor.h"
#include "plexa_core/store/DeleteRelationshipLabelsCommandTitle.h"
#include "plexa_core/store/DebugState.h"
#include "plexa_core/store/DocumentReducer.h"
#include "plexa_core/store/RenameObjectCommandTitle.h"
#include "plexa_core/store/ResetRelationshipRoutesCommandTitle.h"
#include "plexa_model/diagram/Element.h"
#include "plexa_model/diagram/RelationshipEnd.h"
#include "reactive/Disposable.h"
#include "reactive/Property.h"
#include "reactive/Signal.h"
#include "vellox/geometry/Point.h"
#include "vellox/geometry/Rect.h"
#include "vellox/geometry/Size.h"
#include "vellox/scene/CanvasController.h"
#include "vellox/scene/RenderOperation.h"
#include "vellox/scene/Renderer.h"

namespace plexa_core {

class BeepUIRequest;
class TrackpadUIRequest;
class ContextMenuUIRequest;
class PaletteUIRequest;
class TextEditorUIRequest;

class CanvasViewPresenter final : public std::enable_shared_from_this<CanvasViewPresenter> {
 public:
  // What the presenter hands to the maker of its event dispatcher.
  struct EventDispatcherParameters {
    // The store's current state and the canvas controller's current canvas.
    EventHandlingLoop::ContextProvider contextProvider;
    // The state's hover-menu timer interval, whatever the timer.
    std::function<double(TimerIdentifier)> timerIntervalProvider;
    ErrorContext errorContext;
    std::shared_ptr<UUIDGenerator> uuidGenerator;
    TimerFactory timerFactory;
  };
  using EventDispatcherFactory = std::function<std::shared_ptr<EventDispatcher>(EventDispatcherParameters)>;

  template <class Request>
  using UIRequestSignal = reactive::Signal<std::shared_ptr<const Request>>;

  // Registers the observations of the store, the dispatched actions, the event dispatcher and
  // the geometry, in that order. The dispatcher comes from `makeEventDispatcher` (tests), else
  // it is the canvas's real one with both default handlers. Called off the main thread (the one
  // that installed the main-queue scheduler) it stops the program.
  static std::shared_ptr<CanvasViewPresenter> make(std::shared_ptr<DocumentStore> store,
                                                   reactive::Signal<DocumentTaggedAction> storeDidDispatchActionSignal,
                                                   ErrorContext errorContext,
                                                   std::shared_ptr<UUIDGenerator> uuidGenerator,
                                                   TimerFactory timerFactory,
                                                   std::shared_ptr<CanvasViewScrollRectProvider> scrollRectProvider,
                                                   EventDispatcherFactory makeEventDispatcher = {});

  // Ends every observation: nothing reaches a presenter that is gone.
  ~CanvasViewPresenter();
  CanvasViewPresenter(const CanvasViewPresenter&) = delete;
  CanvasViewPresenter& operator=(const CanvasViewPresenter&) = delete;

  // --- Input from the view

  // An event in view coordinates, handed to the dispatcher in canvas coordinates. Everything
  // the handlers produce happens inside the call, except the fed-back actions and the extent
  // update, which come on a later turn of the main queue.
  void handleEvent(const EventPointer& event);
  template <class E>
    requires std::derived_from<E, Event>
  void handleEvent(E event) {
    handleEvent(EventPointer(std::make_shared<const E>(std::move(event))));
  }

  // End the running interaction keeping, or discarding, its result.
  void commitInteraction();
  void abortInteraction();

  // The size of the view's visible rectangle.
  void setScrollRectSize(const vellox::Size& size);

  // Draws the view rectangles: the canvas's operations inside them, in canvas coordinates,
  // under one translation by the canvas origin's view position.
  template <class Context>
  void render(const std::vector<vellox::Rect>& rects, vellox::Renderer<Context>& renderer, Context& context) {
    vellox::Point origin = vellox::Point::zero;
    std::vector<vellox::RenderOperation> operations = renderOperations(rects, origin);
    renderer.render(operations, origin, context);
  }

  // --- Output to the view

  // The geometry the view lays itself out by; every algorithm value passes, equal or not.
  const reactive::Property<CanvasViewGeometry>& currentGeometryProperty();
  // The momentary cursor when there is one, else the base cursor; equal values skipped.
  const reactive::Property<Cursor>& currentCursorProperty();
  // What to redraw, in view coordinates: the canvas controller's invalidations moved into the
  // view, and `whole` for every geometry value. A new signal on each read.
  reactive::Signal<CanvasViewInvalidation> didInvalidateCanvasViewSignal();
  // View points to scroll the visible rectangle's origin to, without animation.
  reactive::Signal<vellox::Point> wantsScrollToPointSignal();
  // The dispatcher's contexts for handlers that need continuous tracking, passed through.
  reactive::Signal<std::shared_ptr<ContinuousEventTrackingContext>> wantsStartContinuousTrackingSignal();
  // The dispatcher's requests of each type, in view coordinates.
  UIRequestSignal<BeepUIRequest> didProduceBeepUIRequestSignal();
  UIRequestSignal<ScrollUIRequest> didProduceScrollUIRequestSignal();
  UIRequestSignal<TrackpadUIRequest> didProduceTrackpadUIRequestSignal();
  UIRequestSignal<ContextMenuUIRequest> didProduceContextMenuUIRequestSignal();
  UIRequestSignal<PaletteUIRequest> didProducePaletteUIRequestSignal();
  UIRequestSignal<TextEditorUIRequest> didProduceTextEditorUIRequestSignal();
  // Palette-editor requests of the commands; the document presenter forwards them.
  reactive::Signal<std::optional<PaletteEditorTarget>> wantsOpenPaletteEditorSignal();

  // Whether the view may autoscroll during a mouse drag: false as soon as one loop's current
  // handler (primary first) does not support it.
  bool isAutoscrollEnabledForMouseDraggedEvents();

  const CanvasViewCoordinatesConvertor& coordinatesConvertor();
  // The visible rectangle in canvas coordinates, read anew on every call.
  vellox::Rect visibleCanvasRect();

  // --- Collaborators and lazily made members

  DocumentStore& store() const { return *store_; }
  const ErrorContext& errorContext() const { return errorContext_; }
  const std::shared_ptr<UUIDGenerator>& uuidGenerator() const { return uuidGenerator_; }
  const TimerFactory& timerFactory() const { return timerFactory_; }
  const std::shared_ptr<CanvasViewScrollRectProvider>& scrollRectProvider() const { return scrollRectProvider_; }
  vellox::CanvasController& canvasController();
  EventDispatcher& eventDispatcher();
  const reactive::MutableProperty<CanvasViewGeometryAlgorithm>& geometryAlgorithmProperty();
  // Made once from the identifier generator; marks the clipboard payloads this canvas copies.
  const std::string& clipboardDocumentIdentifier();

  // Applies one update to the algorithm property (its observers run now) and then, except for
  // a change of the visible size, sends the new scroll point.
  void _updateGeometryAlgorithm(const CanvasViewGeometryAlgorithmUpdate& update);

  // --- Commands (each family in CanvasViewPresenter+<Family>.cpp)

  // Clipboard and duplication (+Clipboard.cpp). The presenter never touches the pasteboard: cut
  // and copy give the payload, paste and the activation reset take one the application decoded.
  // True while the selection holds an element (relationships alone are not copied).
  bool canCut();
  bool canCopy();
  bool canDuplicate();
  std::optional<ClipboardSubDiagramPayload> cut();
  std::optional<ClipboardSubDiagramPayload> copy();
  // Whether the payload's types agree with this document's and its content is consistent.
  bool canPaste(const ClipboardSubDiagramPayload& payload);
  // Checks compatibility itself: a shortcut may fire with a stale menu state.
  void paste(const ClipboardSubDiagramPayload& payload);
  void duplicate();
  // A payload of another document resets the paste location to the visible canvas, once.
  void resetPasteLocationOnDocumentActivationIfNecessary(const ClipboardSubDiagramPayload& payload);

  // Selection, deletion, undo and zoom (+SelectionCommands.cpp).
  bool canSelectAll();
  void selectAll();
  bool canSelectConnectedObjects();
  void selectConnectedObjects();
  bool canSelectObjectsOfSameType();
  void selectObjectsOfSameType();
  bool canDelete();
  DeleteCommandTitle deleteCommandTitle();
  void delete_();
  bool canDeleteRelationshipLabels();
  DeleteRelationshipLabelsCommandTitle deleteRelationshipLabelsCommandTitle();
  void deleteRelationshipLabels();
  bool canUndo();
  bool canRedo();
  store::UndoMenuItemTitle<DocumentUndoableActionTitle> undoMenuItemTitle();
  store::UndoMenuItemTitle<DocumentUndoableActionTitle> redoMenuItemTitle();
  void undo();
  void redo();
  CanvasUndoContinuation makeUndoContinuationForTextEditing();
  bool canZoomIn();
  void zoomIn(std::optional<vellox::Point> focusPoint);
  bool canZoomOut();
  void zoomOut(std::optional<vellox::Point> focusPoint);
  bool canZoomToBase();
  void zoomToBase();
  bool canZoomToLevel(std::int64_t index);
  void zoomToLevel(std::int64_t index);

  // Debug (CanvasViewPresenter+DebugCommands.cpp): the debug menu's settings of this document,
  // not saved. Each getter reads the current state; each setter or toggle dispatches one debug
  // action from `command`.
  DuplicationCursor currentDuplicationCursor() const;
  void setDuplicationCursor(DuplicationCursor cursor);
  bool isDebugTextAppearanceEnabled() const;
  void toggleDebugTextAppearance();
  bool isElementBodyGeometryOverlayShown() const;
  void toggleShowElementBodyGeometryOverlay();
  bool isElementCaptionGeometryOverlayShown() const;
  void toggleShowElementCaptionGeometryOverlay();
  bool isElementHoverMenuActiveAreaShown() const;
  void toggleShowElementHoverMenuActiveArea();
  bool isElementAttachmentOverlayFragmentMapShown() const;
  void toggleShowElementAttachmentOverlayFragmentMap();
  bool areRelationshipsActiveAreasShown() const;
  void toggleShowRelationshipsActiveAreas();
  bool areRelationshipsBoundingRectsShown() const;
  void toggleShowRelationshipsBoundingRects();
  bool disableLoopsRemovalForRelationshipRouteAdjustment() const;
  void toggleDisableLoopsRemovalForRelationshipRouteAdjustment();
  // Seconds before an element's hover menu shows.
  double currentElementHoverMenuTimerInterval() const;
  void setElementHoverMenuTimerInterval(double seconds);
  // One undoable insertion of an element of a random type of the palette, with the caption,
  // centred on a random grid point from (-30, -30) to (30, 30); nothing without element types.
  // The first form draws from a generator seeded once per process.
  void insertSampleElement(const plexa_model::ElementCaption& caption);
  void insertSampleElement(const plexa_model::ElementCaption& caption, std::mt19937_64& randomSource);

  // Types, rename and the palette editor (CanvasViewPresenter+TypeCommands.cpp). The palette
  // opens where the source suggests: under the toolbar for `toolbar`, at the remembered context
  // menu position for `contextMenu`, else inside the visible canvas. The setters do not check
  // their getters.
  void addNewElement(CanvasCommandSource triggeredFrom);
  bool canSetElementType();
  void setElementType(CanvasCommandSource triggeredFrom);
  bool canSetRelationshipType();
  void setRelationshipType(CanvasCommandSource triggeredFrom);
  bool canRenameObject();
  RenameObjectCommandTitle renameObjectCommandTitle();
  void renameObject();
  // Commits the running interaction, then asks for the palette editor on the tab (none: the
  // editor's own choice).
  void openPaletteEditor(std::optional<PaletteEditorTab> at);
  bool canEditTypeInPalette();
  // The one selected object's type, after committing the running interaction.
  void editTypeInPalette();

  // Labels, routes, reversal and end locks (CanvasViewPresenter+RelationshipCommands.cpp). Each
  // action dispatches one undoable action from `command`, or nothing when its builder gives none;
  // builder and lookup errors go to the error context and leave getters false. The getters visit
  // the selected relationships only.
  bool canResetRelationshipLabelsPositions();
  void resetRelationshipLabelsPositions();
  bool canReverseRelationships();
  ReverseRelationshipsCommandTitle reverseRelationshipsCommandTitle();
  void reverseRelationships();
  bool canResetRelationshipRoutes();
  ResetRelationshipRoutesCommandTitle resetRelationshipRoutesCommandTitle();
  void resetRelationshipRoutes();
  bool canLockOrUnlockSingleEndOfSingleSelectedRelationship();
  void lockOrUnlockSourceEndOfSingleSelectedRelationship();
  void lockOrUnlockTargetEndOfSingleSelectedRelationship();
  bool canLockBothEndsOfSingleSelectedRelationship();
  void lockBothEndsOfSingleSelectedRelationship();
  bool canUnlockBothEndsOfSingleSelectedRelationship();
  void unlockBothEndsOfSingleSelectedRelationship();
  bool canLockEndsOfSelectedRelationships();
  void lockEndsOfSelectedRelationships();
  bool canUnlockEndsOfSelectedRelationships();
  void unlockEndsOfSelectedRelationships();
  // What the single-end lock item says and shows: lock for a dynamic end, unlock for a fixed
  // one, and lock whenever not exactly one relationship is selected.
  RelationshipEndLockCommandTitle titleForLockCommandOfSingleSelectedRelationship(plexa_model::RelationshipEnd atEnd);
  RelationshipEndLockCommandIcon iconForLockCommandOfSingleSelectedRelationship(plexa_model::RelationshipEnd atEnd);

 private:
  struct ConstructionToken {};

 public:
  CanvasViewPresenter(ConstructionToken, std::shared_ptr<DocumentStore> store, ErrorContext errorContext,
                      std::shared_ptr<UUIDGenerator> uuidGenerator, TimerFactory timerFactory,
                      std::shared_ptr<CanvasViewScrollRectProvider> scrollRectProvider,
                      EventDispatcherFactory makeEventDispatcher);

 private:
  // The sameness keys of the state observations; absent until the first state after
  // construction, which always passes.
  struct StateObservationKeys {
    std::optional<std::string> themeIdentifier;
    std::optional<std::pair<std::int64_t, std::int64_t>> scaleLevelIndexAndGridSpacing;
    std::optional<std::int64_t> zoomEventLevelIndex;
    std::optional<CanvasHoverMenuDisplayState> hoverMenuDisplayState;
    std::optional<std::int64_t> extentGridSpacing;
    std::optional<std::int64_t> zoomGeometryLevelIndex;
  };

  void registerObservations(const reactive::Signal<DocumentTaggedAction>& storeDidDispatchActionSignal);
  void observeState(const DocumentState& state);
  void observeDispatchedAction(const DocumentTaggedAction& action);
  void updateExtent();
  void updateZoomGeometry(const DocumentState& state);
  std::vector<vellox::RenderOperation> renderOperations(const std::vector<vellox::Rect>& rects, vellox::Point& origin);
  template <class Request>
  UIRequestSignal<Request> createSignalForUIRequests();

  std::shared_ptr<DocumentStore> store_;
  ErrorContext errorContext_;
  std::shared_ptr<UUIDGenerator> uuidGenerator_;
  TimerFactory timerFactory_;
  std::shared_ptr<CanvasViewScrollRectProvider> scrollRectProvider_;
  EventDispatcherFactory makeEventDispatcher_;

  std::unique_ptr<vellox::CanvasController> canvasController_;
  std::optional<reactive::Property<CanvasViewGeometry>> currentGeometryProperty_;
  std::optional<reactive::MutableProperty<CanvasViewGeometryAlgorithm>> geometryAlgorithmProperty_;
  std::optional<CanvasViewCoordinatesConvertor> coordinatesConvertor_;
  std::optional<std::string> clipboardDocumentIdentifier_;
  std::shared_ptr<EventDispatcher> eventDispatcher_;
  std::optional<reactive::MutableProperty<Cursor>> currentCursorStorage_;
  std::optional<reactive::Property<Cursor>> currentCursorProperty_;
  std::optional<reactive::Pipe<vellox::Point>> _wantsScrollToPointSignalPipe;
  std::optional<reactive::Pipe<std::optional<PaletteEditorTarget>>> _wantsOpenPaletteEditorSignalPipe;

  StateObservationKeys keys_;
  // Whether a kept action's extent update has come: from then on a grid spacing change
  // recomputes the extent too.
  bool hasReceivedExtentAction_ = false;
  std::vector<reactive::Disposable> observations_;
};

}  // namespace plexa_core
