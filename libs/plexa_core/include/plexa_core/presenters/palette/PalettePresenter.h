#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <variant>

#include "plexa_core/canvas/CanvasViewGeometry.h"
#include "plexa_core/presenters/palette/PaletteCollectionViewPresenter.h"
#include "plexa_core/presenters/palette/PaletteConfiguration.h"
#include "plexa_core/presenters/palette/PaletteEmptyStateLabelText.h"
#include "plexa_core/presenters/palette/PaletteHeaderTitle.h"
#include "plexa_core/presenters/palette/PaletteItemPresenter.h"
#include "plexa_core/presenters/palette/PaletteSessionHandler.h"
#include "plexa_core/presenters/palette/PaletteTypeEditorPresenter.h"
#include "plexa_core/presenters/palette_editor/PaletteEditorTarget.h"
#include "plexa_core/presenters/type_editor/TypeEditorPresenter.h"
#include "plexa_core/services/ErrorContext.h"
#include "plexa_core/services/UUIDGenerator.h"
#include "plexa_core/store/DocumentReducer.h"
#include "plexa_core/store/DocumentStrings.h"
#include "reactive/Disposable.h"
#include "reactive/Signal.h"
#include "vellox/scene/TextMeasurer.h"

namespace plexa_core {

// The localized texts a palette popover hands down: to its cards and to its type editor.
struct PaletteStrings {
  PaletteItemStrings itemStrings;
  TypeEditorStrings typeEditorStrings;

  // The palette's share of a document's strings.
  static PaletteStrings of(const DocumentStrings& strings);

  bool operator==(const PaletteStrings&) const = default;
};

// What the popover shows while the diagram has no type of its kind: an invitation to create the
// first one.
class PaletteEmptyStateViewPresenter {
 public:
  explicit PaletteEmptyStateViewPresenter(PaletteEmptyStateLabelText labelText) : labelText_(labelText) {}

  PaletteEmptyStateLabelText labelText() const { return labelText_; }
  // Calls the callback when set.
  void createNewType() const {
    if (wantsCreateNewTypeCallback) wantsCreateNewTypeCallback();
  }

  std::function<void()> wantsCreateNewTypeCallback;

 private:
  PaletteEmptyStateLabelText labelText_;
};

// The popover's content: the grid of type cards, or the empty state.
class PaletteContentViewPresenter {
 public:
  static PaletteContentViewPresenter collectionView(std::shared_ptr<PaletteCollectionViewPresenter> presenter) {
    return PaletteContentViewPresenter(std::move(presenter));
  }
  static PaletteContentViewPresenter emptyStateView(std::shared_ptr<PaletteEmptyStateViewPresenter> presenter) {
    return PaletteContentViewPresenter(std::move(presenter));
  }

  // Null for the other case.
  std::shared_ptr<PaletteCollectionViewPresenter> collectionViewPresenter() const;
  std::shared_ptr<PaletteEmptyStateViewPresenter> emptyStateViewPresenter() const;

 private:
  using Value = std::variant<std::shared_ptr<PaletteCollectionViewPresenter>, std::shared_ptr<PaletteEmptyStateViewPresenter>>;
  explicit PaletteContentViewPresenter(Value value) : value_(std::move(value)) {}
  Value value_;
};

// The model of one palette popover: its header, its content (read once from the diagram when
// first asked for) and size; it forwards the popover's life events and the user's choices to
// the popover's session handler, opens the inline type editor, and asks the view to close,
// remembering why, so that closing opens the palette editor when that was the reason.
class PalettePresenter : public std::enable_shared_from_this<PalettePresenter> {
 private:
  struct ConstructionToken {};

 public:
  // The scroll-rectangle provider and the convertor go to the session handler only.
  static std::shared_ptr<PalettePresenter> make(
      PaletteConfiguration configuration, PaletteStrings strings, bool showDebugRectsInPreview,
      std::shared_ptr<DocumentStore> store, std::shared_ptr<const vellox::TextMeasurer> textMeasurer,
      ErrorContext errorContext, std::shared_ptr<UUIDGenerator> uuidGenerator,
      std::shared_ptr<const CanvasViewScrollRectProvider> canvasViewScrollRectProvider,
      std::shared_ptr<const CanvasViewCoordinatesConvertor> canvasViewCoordinatesConvertor);

  PalettePresenter(ConstructionToken, PaletteConfiguration configuration, PaletteStrings strings,
                   bool showDebugRectsInPreview, std::shared_ptr<DocumentStore> store,
                   std::shared_ptr<const vellox::TextMeasurer> textMeasurer, ErrorContext errorContext,
                   std::shared_ptr<PaletteSessionHandler> sessionHandler);
  PalettePresenter(const PalettePresenter&) = delete;
  PalettePresenter& operator=(const PalettePresenter&) = delete;

  const PaletteConfiguration& configuration() const { return configuration_; }
  const std::shared_ptr<PaletteSessionHandler>& sessionHandler() const { return sessionHandler_; }
  bool showDebugRectsInPreview() const { return showDebugRectsInPreview_; }

  // --- Outputs

  PaletteHeaderTitle headerTitle() const;
  // The diagram's types of the popover's kind as they are at the first read; later changes of
  // the palette are not followed.
  const PaletteContentViewPresenter& contentViewPresenter();
  PaletteSizingParameters sizingParameters();
  // Whether a card is selected to edit.
  bool canEditType();
  reactive::Signal<std::shared_ptr<PaletteTypeEditorPresenter>> wantsNavigateToTypeEditorSignal() const {
    return wantsNavigateToTypeEditorPipe_.output;
  }
  reactive::Signal<std::monostate> wantsCloseSignal() const { return wantsClosePipe_.output; }
  // Sent from `willClose()` when the popover closed to open the palette editor.
  reactive::Signal<PaletteEditorTarget> wantsOpenPaletteEditorSignal() const { return wantsOpenPaletteEditorPipe_.output; }

  // --- Life events

  void didShowInitially();
  // The type editor page starts going back to the palette page: an add palette on the canvas
  // previews the selected type again.
  void willNavigateFromTypeEditor();
  // Finishes the popover's session, then asks for the palette editor when that was the reason
  // to close.
  void willClose();

  // --- Commands

  // Closes to open the palette editor on the tab of the popover's kind.
  void customize();
  // The same on the given tab, or on the popover's kind's.
  void openPaletteEditor(std::optional<PaletteEditorTab> tab);
  void createNewType();
  // Edits the selected type; nothing without one.
  void editType();

 private:
  enum class CloseReasonKind { standard, openEditor };
  struct CloseReason {
    CloseReasonKind kind;
    std::optional<PaletteEditorTarget> target;
  };

  void makeContent();
  std::optional<PaletteItem> selectedItem();
  std::optional<plexa_model::ObjectType> loadType(const plexa_model::ObjectTypeIdentifier& identifier) const;
  void openTypeEditor(PaletteTypeEditorMode mode);
  void close(CloseReason reason);

  PaletteConfiguration configuration_;
  PaletteStrings strings_;
  bool showDebugRectsInPreview_;
  std::shared_ptr<DocumentStore> store_;
  std::shared_ptr<const vellox::TextMeasurer> textMeasurer_;
  ErrorContext errorContext_;
  std::shared_ptr<PaletteSessionHandler> sessionHandler_;
  std::optional<PaletteContentViewPresenter> contentViewPresenter_;
  std::optional<CloseReason> closeReason_;
  reactive::Pipe<std::shared_ptr<PaletteTypeEditorPresenter>> wantsNavigateToTypeEditorPipe_ =
      reactive::Signal<std::shared_ptr<PaletteTypeEditorPresenter>>::pipe();
  reactive::Pipe<std::monostate> wantsClosePipe_ = reactive::Signal<std::monostate>::pipe();
  reactive::Pipe<PaletteEditorTarget> wantsOpenPaletteEditorPipe_ = reactive::Signal<PaletteEditorTarget>::pipe();
  reactive::Disposable selectionObservation_;
};

}  // namespace plexa_core
