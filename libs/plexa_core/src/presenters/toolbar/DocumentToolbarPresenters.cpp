#include "plexa_core/presenters/toolbar/DocumentToolbarPresenters.h"

#include <algorithm>

#include "plexa_core/store/DocumentActions.h"
#include "plexa_core/store/DocumentRegularAction.h"
#include "plexa_core/store/DocumentStateRename.h"

namespace plexa_core {

std::vector<ZoomPopUpButtonEntry> ZoomPopUpButtonEntry::createForZoomLevelScale(const CanvasZoomLevelScale& scale) {
  std::vector<ZoomPopUpButtonEntry> entries;
  entries.reserve(scale.zoomLevels().size());
  for (const CanvasZoomLevel& level : scale.zoomLevels()) entries.push_back(ZoomPopUpButtonEntry{level.index, level.label});
  return entries;
}

namespace {

bool selectionHasObjectOfKind(const DocumentState& state, plexa_model::ObjectKind kind) {
  const auto& items = state.canvasState.selection.items;
  return std::ranges::any_of(items, [kind](const CanvasSelectionItem& item) { return item.objectIdentifier().kind() == kind; });
}

bool toolbarSetTypeEnabled(const DocumentState& state) {
  return !state.canvasState.selection.items.empty();
}

std::int64_t toolbarCurrentZoomLevelIndex(const DocumentState& state) {
  return state.canvasState.scale.zoom.currentLevel.index;
}

bool zoomLevelIndexIsInScale(const DocumentState& state, std::int64_t index) {
  return index >= 0 && index < static_cast<std::int64_t>(state.canvasState.scale.zoom.levelScale.zoomLevels().size());
}

bool touchBarZoomOutEnabled(const DocumentState& state) {
  return zoomLevelIndexIsInScale(state, toolbarCurrentZoomLevelIndex(state) - 1);
}

bool touchBarZoomInEnabled(const DocumentState& state) {
  return zoomLevelIndexIsInScale(state, toolbarCurrentZoomLevelIndex(state) + 1);
}

}  // namespace

bool selectionHasElements(const DocumentState& state) {
  return selectionHasObjectOfKind(state, plexa_model::ObjectKind::element);
}
bool selectionHasRelationships(const DocumentState& state) {
  return selectionHasObjectOfKind(state, plexa_model::ObjectKind::relationship);
}
bool isRenameBarItemEnabled(const DocumentState& state) {
  return canPerformRenameObjectCommand(state, /*allowInteractionTermination=*/false);
}

DocumentToolbarPresenter::DocumentToolbarPresenter(std::shared_ptr<DocumentStore> store)
    : store_(std::move(store)),
      zoomPopUpButtonEntries_(
          ZoomPopUpButtonEntry::createForZoomLevelScale(store_->state().canvasState.scale.zoom.levelScale)) {}

const reactive::Property<bool>& DocumentToolbarPresenter::isSetElementTypeItemEnabled() {
  return isSetElementTypeItemEnabled_.get(*store_, &selectionHasElements);
}
const reactive::Property<bool>& DocumentToolbarPresenter::isSetRelationshipTypeItemEnabled() {
  return isSetRelationshipTypeItemEnabled_.get(*store_, &selectionHasRelationships);
}
const reactive::Property<bool>& DocumentToolbarPresenter::isSetTypeItemEnabled() {
  // Selections hold only elements and relationships: either kind selected is a non-empty selection.
  return isSetTypeItemEnabled_.get(*store_, &toolbarSetTypeEnabled);
}
const reactive::Property<bool>& DocumentToolbarPresenter::isRenameItemEnabled() {
  return isRenameItemEnabled_.get(*store_, &isRenameBarItemEnabled);
}
const reactive::Property<std::int64_t>& DocumentToolbarPresenter::zoomLevelIndex() {
  return zoomLevelIndex_.get(*store_, &toolbarCurrentZoomLevelIndex);
}

void DocumentToolbarPresenter::setZoomLevelIndex(std::int64_t index) {
  const DocumentState& state = store_->state();
  if (!zoomLevelIndexIsInScale(state, index) || index == toolbarCurrentZoomLevelIndex(state)) return;
  store_->dispatch(ZoomAction::zoomToLevel(index), DocumentActionSource::command);
}

const reactive::Property<bool>& DocumentTouchBarPresenter::isSetElementTypeItemEnabled() {
  return isSetElementTypeItemEnabled_.get(*store_, &selectionHasElements);
}
const reactive::Property<bool>& DocumentTouchBarPresenter::isSetRelationshipTypeItemEnabled() {
  return isSetRelationshipTypeItemEnabled_.get(*store_, &selectionHasRelationships);
}
const reactive::Property<bool>& DocumentTouchBarPresenter::isRenameItemEnabled() {
  return isRenameItemEnabled_.get(*store_, &isRenameBarItemEnabled);
}
const reactive::Property<bool>& DocumentTouchBarPresenter::isZoomOutItemEnabled() {
  return isZoomOutItemEnabled_.get(*store_, &touchBarZoomOutEnabled);
}
const reactive::Property<bool>& DocumentTouchBarPresenter::isZoomInItemEnabled() {
  return isZoomInItemEnabled_.get(*store_, &touchBarZoomInEnabled);
}

}  // namespace plexa_core
