#include "plexa_core/presenters/palette/PalettePresenter.h"

#include <utility>

#include "plexa_model/diagram/DiagramTypeQueries.h"

namespace plexa_core {

PaletteStrings PaletteStrings::of(const DocumentStrings& strings) {
  return PaletteStrings{PaletteItemStrings{strings.typeCellCardStrings},
                        TypeEditorStrings{TypeEditorPreviewStrings{strings.objectStrings,
                                                                   strings.typeEditorPreviewLabelStrings}}};
}

std::shared_ptr<PaletteCollectionViewPresenter> PaletteContentViewPresenter::collectionViewPresenter() const {
  const auto* presenter = std::get_if<std::shared_ptr<PaletteCollectionViewPresenter>>(&value_);
  return presenter != nullptr ? *presenter : nullptr;
}

std::shared_ptr<PaletteEmptyStateViewPresenter> PaletteContentViewPresenter::emptyStateViewPresenter() const {
  const auto* presenter = std::get_if<std::shared_ptr<PaletteEmptyStateViewPresenter>>(&value_);
  return presenter != nullptr ? *presenter : nullptr;
}

std::shared_ptr<PalettePresenter> PalettePresenter::make(
    PaletteConfiguration configuration, PaletteStrings strings, bool showDebugRectsInPreview,
    std::shared_ptr<DocumentStore> store, std::shared_ptr<const vellox::TextMeasurer> textMeasurer,
    ErrorContext errorContext, std::shared_ptr<UUIDGenerator> uuidGenerator,
    std::shared_ptr<const CanvasViewScrollRectProvider> canvasViewScrollRectProvider,
    std::shared_ptr<const CanvasViewCoordinatesConvertor> canvasViewCoordinatesConvertor) {
  auto sessionHandler =
      std::make_shared<PaletteSessionHandler>(configuration, store, std::move(uuidGenerator),
                                              std::move(canvasViewScrollRectProvider),
                                              std::move(canvasViewCoordinatesConvertor));
  return std::make_shared<PalettePresenter>(ConstructionToken{}, std::move(configuration), std::move(strings),
                                            showDebugRectsInPreview, std::move(store), std::move(textMeasurer),
                                            std::move(errorContext), std::move(sessionHandler));
}

PalettePresenter::PalettePresenter(ConstructionToken, PaletteConfiguration configuration, PaletteStrings strings,
                                   bool showDebugRectsInPreview, std::shared_ptr<DocumentStore> store,
                                   std::shared_ptr<const vellox::TextMeasurer> textMeasurer, ErrorContext errorContext,
                                   std::shared_ptr<PaletteSessionHandler> sessionHandler)
    : configuration_(std::move(configuration)),
      strings_(std::move(strings)),
      showDebugRectsInPreview_(showDebugRectsInPreview),
      store_(std::move(store)),
      textMeasurer_(std::move(textMeasurer)),
      errorContext_(std::move(errorContext)),
      sessionHandler_(std::move(sessionHandler)) {}

PaletteHeaderTitle PalettePresenter::headerTitle() const {
  const bool isElement = configuration_.typeKind == plexa_model::ObjectTypeKind::elementType;
  if (configuration_.purpose == PalettePurpose::add)
    return isElement ? PaletteHeaderTitle::addNewElement : PaletteHeaderTitle::addNewRelationship;
  return isElement ? PaletteHeaderTitle::setElementType : PaletteHeaderTitle::setRelationshipType;
}

const PaletteContentViewPresenter& PalettePresenter::contentViewPresenter() {
  if (!contentViewPresenter_) makeContent();
  return *contentViewPresenter_;
}

void PalettePresenter::makeContent() {
  const DocumentState& state = store_->state();
  std::vector<plexa_model::ObjectType> types =
      plexa_model::allObjectTypes(state.diagram, plexa_model::objectKind(configuration_.typeKind));
  std::weak_ptr<PalettePresenter> weak = weak_from_this();

  if (types.empty()) {
    auto emptyState = std::make_shared<PaletteEmptyStateViewPresenter>(
        configuration_.typeKind == plexa_model::ObjectTypeKind::elementType
            ? PaletteEmptyStateLabelText::createElementType
            : PaletteEmptyStateLabelText::createRelationshipType);
    emptyState->wantsCreateNewTypeCallback = [weak] {
      if (std::shared_ptr<PalettePresenter> strong = weak.lock()) strong->createNewType();
    };
    contentViewPresenter_ = PaletteContentViewPresenter::emptyStateView(std::move(emptyState));
    return;
  }

  std::shared_ptr<PaletteCollectionViewPresenter> collection = PaletteCollectionViewPresenter::make(
      configuration_, std::move(types), strings_.itemStrings,
      std::make_shared<const plexa_model::ThemeValues>(state.theme.values()));
  collection->wantsConfirmCallback = [weak](const PaletteItem& item) {
    std::shared_ptr<PalettePresenter> strong = weak.lock();
    if (!strong) return;
    strong->sessionHandler_->confirmInPalette(item.typeIdentifier);
    strong->close(CloseReason{CloseReasonKind::standard, std::nullopt});
  };
  collection->wantsEditTypeCallback = [weak](const PaletteItem& item) {
    std::shared_ptr<PalettePresenter> strong = weak.lock();
    if (!strong) return;
    if (std::optional<plexa_model::ObjectType> type = strong->loadType(item.typeIdentifier))
      strong->openTypeEditor(PaletteTypeEditorMode::edit(std::move(*type)));
  };
  collection->wantsDuplicateTypeCallback = [weak](const PaletteItem& item) {
    std::shared_ptr<PalettePresenter> strong = weak.lock();
    if (!strong) return;
    if (std::optional<plexa_model::ObjectType> type = strong->loadType(item.typeIdentifier))
      strong->openTypeEditor(PaletteTypeEditorMode::duplicate(type->values()));
  };
  collection->wantsShowTypeInPaletteEditorCallback = [weak](const PaletteItem& item) {
    if (std::shared_ptr<PalettePresenter> strong = weak.lock())
      strong->close(CloseReason{CloseReasonKind::openEditor, PaletteEditorTarget::type(item.typeIdentifier)});
  };
  contentViewPresenter_ = PaletteContentViewPresenter::collectionView(collection);
  // The first selection (the first card) reaches the session at once; an empty one never does.
  selectionObservation_ =
      collection->selectedItemProperty().producer().start([weak](const std::optional<PaletteItem>& item) {
        std::shared_ptr<PalettePresenter> strong = weak.lock();
        if (strong && item) strong->sessionHandler_->didChangeSelectionInPalette(item->typeIdentifier);
      });
}

PaletteSizingParameters PalettePresenter::sizingParameters() {
  if (std::shared_ptr<PaletteCollectionViewPresenter> collection = contentViewPresenter().collectionViewPresenter())
    return collection->sizingParameters();
  return PaletteSizingParameters{0, false};
}

bool PalettePresenter::canEditType() { return selectedItem().has_value(); }

std::optional<PaletteItem> PalettePresenter::selectedItem() {
  std::shared_ptr<PaletteCollectionViewPresenter> collection = contentViewPresenter().collectionViewPresenter();
  if (!collection) return std::nullopt;
  return collection->selectedItem();
}

std::optional<plexa_model::ObjectType> PalettePresenter::loadType(
    const plexa_model::ObjectTypeIdentifier& identifier) const {
  // A type removed meanwhile: the error is reported, not shown.
  return errorContext_.execute([&] { return plexa_model::loadObjectType(store_->state().diagram, identifier); });
}

void PalettePresenter::openTypeEditor(PaletteTypeEditorMode mode) {
  std::shared_ptr<PaletteTypeEditorPresenter> editor = PaletteTypeEditorPresenter::make(
      configuration_, std::move(mode), strings_.typeEditorStrings, showDebugRectsInPreview_,
      store_->state().theme.values(), sessionHandler_, textMeasurer_);
  wantsNavigateToTypeEditorPipe_.input.send(editor);
}

void PalettePresenter::close(CloseReason reason) {
  closeReason_ = std::move(reason);
  wantsClosePipe_.input.send(std::monostate{});
}

void PalettePresenter::didShowInitially() {
  std::optional<PaletteItem> item = selectedItem();
  sessionHandler_->didShowPaletteInitially(item ? std::optional(item->typeIdentifier) : std::nullopt);
}

void PalettePresenter::willNavigateFromTypeEditor() {
  if (configuration_.purpose != PalettePurpose::add || !configuration_.location.is<PaletteLocation::Canvas>()) return;
  std::optional<PaletteItem> item = selectedItem();
  sessionHandler_->updateTypeInObjectInsertionSession(item ? std::optional(item->typeIdentifier) : std::nullopt);
}

void PalettePresenter::willClose() {
  sessionHandler_->willClosePalette();
  if (closeReason_ && closeReason_->kind == CloseReasonKind::openEditor && closeReason_->target)
    wantsOpenPaletteEditorPipe_.input.send(*closeReason_->target);
}

void PalettePresenter::customize() { openPaletteEditor(std::nullopt); }

void PalettePresenter::openPaletteEditor(std::optional<PaletteEditorTab> tab) {
  const PaletteEditorTab target = tab.value_or(paletteEditorTab(configuration_.typeKind));
  close(CloseReason{CloseReasonKind::openEditor, PaletteEditorTarget::tab(target)});
}

void PalettePresenter::createNewType() { openTypeEditor(PaletteTypeEditorMode::createNew(configuration_.typeKind)); }

void PalettePresenter::editType() {
  std::optional<PaletteItem> item = selectedItem();
  if (!item) return;
  if (std::optional<plexa_model::ObjectType> type = loadType(item->typeIdentifier))
    openTypeEditor(PaletteTypeEditorMode::edit(std::move(*type)));
}

}  // namespace plexa_core
