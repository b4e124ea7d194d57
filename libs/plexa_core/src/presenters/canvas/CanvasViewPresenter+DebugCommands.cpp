// The debug menu's settings of one document's canvas and its sample-element insertion. The
// settings live in the document's debug state: they belong to this document alone and are not
// saved.

#include <cstddef>
#include <cstdint>
#include <random>

#include "plexa_core/presenters/canvas/CanvasViewPresenter.h"
#include "plexa_core/store/DocumentActions.h"
#include "plexa_core/store/ElementUndoableActions.h"
#include "plexa_model/diagram/Diagram.h"
#include "plexa_model/grid/GridPoint.h"

namespace plexa_core {

namespace {

// How far from the origin, in grid units, a sample element's centre may land on each axis.
constexpr std::int64_t sampleElementCenterReach = 30;

void dispatchDebugToggle(DocumentStore& store, DebugAction::Toggle toggle) {
  store.dispatch(DebugAction::toggle(toggle), DocumentActionSource::command);
}

}  // namespace

DuplicationCursor CanvasViewPresenter::currentDuplicationCursor() const {
  return store_->state().debugState.duplicationCursor;
}

void CanvasViewPresenter::setDuplicationCursor(DuplicationCursor cursor) {
  store_->dispatch(DebugAction::changeDuplicationCursor(cursor), DocumentActionSource::command);
}

bool CanvasViewPresenter::isDebugTextAppearanceEnabled() const {
  return store_->state().debugState.textDebugAppearanceEnabled;
}

void CanvasViewPresenter::toggleDebugTextAppearance() {
  dispatchDebugToggle(*store_, DebugAction::Toggle::toggleDebugTextAppearance);
}

bool CanvasViewPresenter::isElementBodyGeometryOverlayShown() const {
  return store_->state().debugState.elementBodyGeometryOverlayShown;
}

void CanvasViewPresenter::toggleShowElementBodyGeometryOverlay() {
  dispatchDebugToggle(*store_, DebugAction::Toggle::toggleShowElementBodyGeometryOverlay);
}

bool CanvasViewPresenter::isElementCaptionGeometryOverlayShown() const {
  return store_->state().debugState.elementCaptionGeometryOverlayShown;
}

void CanvasViewPresenter::toggleShowElementCaptionGeometryOverlay() {
  dispatchDebugToggle(*store_, DebugAction::Toggle::toggleShowElementCaptionGeometryOverlay);
}

bool CanvasViewPresenter::isElementHoverMenuActiveAreaShown() const {
  return store_->state().debugState.elementHoverMenuActiveAreaShown;
}

void CanvasViewPresenter::toggleShowElementHoverMenuActiveArea() {
  dispatchDebugToggle(*store_, DebugAction::Toggle::toggleShowElementHoverMenuActiveArea);
}

bool CanvasViewPresenter::isElementAttachmentOverlayFragmentMapShown() const {
  return store_->state().debugState.elementAttachmentOverlayFragmentMapShown;
}

void CanvasViewPresenter::toggleShowElementAttachmentOverlayFragmentMap() {
  dispatchDebugToggle(*store_, DebugAction::Toggle::toggleShowElementAttachmentOverlayFragmentMap);
}

bool CanvasViewPresenter::areRelationshipsActiveAreasShown() const {
  return store_->state().debugState.relationshipsActiveAreasShown;
}

void CanvasViewPresenter::toggleShowRelationshipsActiveAreas() {
  dispatchDebugToggle(*store_, DebugAction::Toggle::toggleShowRelationshipsActiveAreas);
}

bool CanvasViewPresenter::areRelationshipsBoundingRectsShown() const {
  return store_->state().debugState.relationshipsBoundingRectsShown;
}

void CanvasViewPresenter::toggleShowRelationshipsBoundingRects() {
  dispatchDebugToggle(*store_, DebugAction::Toggle::toggleShowRelationshipsBoundingRects);
}

bool CanvasViewPresenter::disableLoopsRemovalForRelationshipRouteAdjustment() const {
  return store_->state().debugState.disableLoopsRemovalForRelationshipRouteAdjustment;
}

void CanvasViewPresenter::toggleDisableLoopsRemovalForRelationshipRouteAdjustment() {
  dispatchDebugToggle(*store_, DebugAction::Toggle::toggleDisableLoopsRemovalForRelationshipRouteAdjustment);
}

double CanvasViewPresenter::currentElementHoverMenuTimerInterval() const {
  return store_->state().canvasState.constants.hoverMenuTimerInterval;
}

void CanvasViewPresenter::setElementHoverMenuTimerInterval(double seconds) {
  store_->dispatch(DebugAction::changeElementHoverMenuTimerInterval(seconds), DocumentActionSource::command);
}

void CanvasViewPresenter::insertSampleElement(const plexa_model::ElementCaption& caption) {
  // Seeded once per process: the samples only need to differ between calls.
  static std::mt19937_64 randomSource{std::random_device{}()};
  insertSampleElement(caption, randomSource);
}

void CanvasViewPresenter::insertSampleElement(const plexa_model::ElementCaption& caption,
                                              std::mt19937_64& randomSource) {
  const auto& elementTypes = *store_->state().diagram.data.elementTypes;
  if (elementTypes.empty()) return;
  std::uniform_int_distribution<std::size_t> typeIndex(0, elementTypes.size() - 1);
  const toolwerk::IdentifierOf<plexa_model::ElementType> typeIdentifier =
      elementTypes.nth(typeIndex(randomSource))->first;

  const toolwerk::IdentifierOf<plexa_model::Element> elementIdentifier(uuidGenerator_->generate());
  std::uniform_int_distribution<std::int64_t> coordinate(-sampleElementCenterReach, sampleElementCenterReach);
  const std::int64_t x = coordinate(randomSource);
  const std::int64_t y = coordinate(randomSource);
  const ElementInsertionAction action{elementIdentifier, typeIdentifier, plexa_model::GridPoint(x, y), caption, true};
  store_->dispatch(action.wrapped(), DocumentActionSource::command);
}

}  // namespace plexa_core
