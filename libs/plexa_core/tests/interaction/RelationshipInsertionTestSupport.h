#pragma once

// The loaded test document with what the relationship insertion tests ask of it.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../store/LoadedDocumentFixture.h"
#include "plexa_core/canvas/CanvasLayers.h"
#include "plexa_core/canvas/CanvasObjectIdentifiers.h"
#include "plexa_core/canvas/ElementAttachmentOverlayCanvasObject.h"
#include "plexa_core/canvas/RelationshipCanvasObject.h"
#include "plexa_core/canvas/RelationshipPreviewCanvasObject.h"
#include "plexa_core/interaction/RelationshipInsertionSession.h"
#include "plexa_core/interaction/SessionReductionContext.h"
#include "plexa_core/store/CanvasHover.h"
#include "plexa_core/store/DocumentActions.h"
#include "plexa_core/store/DocumentStateSelection.h"
#include "plexa_core/store/ElementAttachmentDisplayState.h"
#include "plexa_core/store/RelationshipInsertionActionReduction.h"
#include "plexa_core/store/RelationshipUndoableActions.h"
#include "plexa_core/store/SelectionActions.h"
#include "plexa_model/diagram/RelationshipInitialGeometry.h"
#include "plexa_model/operations/ObjectsMovement.h"
#include "vellox/scene/Canvas.h"
#include "vellox/scene/CanvasBackground.h"

namespace plexa_core::relationship_insertion_test_support {

using plexa_model::ElementAnchor;
using plexa_model::ElementInteractiveAnchor;
using plexa_model::ElementInteractiveAnchorPointer;
using plexa_model::GridPoint;
using plexa_model::GridRectEdge;
using plexa_model::RelationshipInteractiveAnchorTarget;
using plexa_model::RelationshipInteractiveInsertionTarget;
using plexa_model::RelationshipInteractiveTarget;
using store_test_support::LoadedDocumentFixture;
using store_test_support::loadedDocumentObject;
using store_test_support::storeTestElement;
using store_test_support::storeTestRelationship;
using InsertionTypeDescriptor = ObjectInsertionSessionTypeDescriptor<plexa_model::RelationshipType>;
using SelectionMode = RelationshipInsertionTargetSelectionMode;
using InsertionTypeIdentifier = toolwerk::IdentifierOf<plexa_model::RelationshipType>;

inline std::size_t relationshipCountOf(const plexa_model::Diagram& diagram) {
  std::size_t count = 0;
  for (const auto& identifier : diagram.allRelationshipIdentifiers()) {
    (void)identifier;
    ++count;
  }
  return count;
}

// e0 spans 0–108 × 0–72 (grid 0–6 × 0–4, centre (3, 2)), e1 144–252 (grid 8–14, centre (11, 2)),
// e2 288–396; one grid unit is 18 points at zoom 1.
inline ElementInteractiveAnchorPointer anchorOf(const std::string& element, std::optional<GridRectEdge> edge) {
  return ElementInteractiveAnchorPointer{
      storeTestElement(element),
      edge ? ElementInteractiveAnchor::edge(ElementAnchor(*edge)) : ElementInteractiveAnchor::center()};
}
inline RelationshipInteractiveInsertionTarget pointTarget(std::int64_t x, std::int64_t y) {
  return RelationshipInteractiveInsertionTarget::regular(RelationshipInteractiveTarget::mousePoint(GridPoint(x, y)));
}
inline RelationshipInteractiveInsertionTarget anchorTarget(const ElementInteractiveAnchorPointer& pointer) {
  return RelationshipInteractiveInsertionTarget::regular(
      RelationshipInteractiveTarget::anchor(RelationshipInteractiveAnchorTarget{pointer}));
}

inline const ElementInteractiveAnchorPointer centreOfE0 = anchorOf("e0", std::nullopt);
inline const ElementInteractiveAnchorPointer rightOfE0 = anchorOf("e0", GridRectEdge::right);
inline const ElementInteractiveAnchorPointer centreOfE1 = anchorOf("e1", std::nullopt);
inline const ElementInteractiveAnchorPointer leftOfE1 = anchorOf("e1", GridRectEdge::left);
inline const vellox::Point overCentreOfE1(198, 36);

struct RelationshipInsertionFixture : LoadedDocumentFixture {
  void dispatch(const DocumentAction& action) { store->dispatch(action); }
  void begin(const ElementInteractiveAnchorPointer& source, const RelationshipInteractiveInsertionTarget& target) {
    dispatch(RelationshipInsertionSessionAction::begin(source, target).wrapped());
  }
  // e1 selected with r1, e1 hovered with its menu shown: what a begin must clear.
  void selectAndPointAtE1() {
    dispatch(SelectionAction::set(CanvasSelection::ofObjects(std::vector{storeTestElement("e1")},
                                                             std::vector{storeTestRelationship("r1")}))
                 .wrapped());
    dispatch(HoverAction::set(CanvasHover::element(ElementHover{storeTestElement("e1")})).wrapped());
    dispatch(HoverMenuDisplayAction::set(CanvasHoverMenuDisplayState{CanvasHoverMenuTarget::element(storeTestElement("e1")),
                                                                     CanvasHoverMenuTrigger::direct})
                 .wrapped());
  }
  void showOverlayOnE1() {
    dispatch(ElementAttachmentOverlayDisplayAction::show(
                 ElementAttachmentOverlayTarget{storeTestElement("e1"),
                                                ElementAttachmentOverlayAnchorsMap::edgeMiddlePointsAndCenter()},
                 std::nullopt)
                 .wrapped());
  }

  vellox::Canvas canvas() const {
    return vellox::Canvas(vellox::CanvasBackground(std::nullopt, std::nullopt), state().canvasContent);
  }
  const RelationshipInsertionSession* session() const {
    return state().interactionState.currentSessionAs<RelationshipInsertionSession>();
  }
  bool previewPresent() const { return state().canvasContent.containsObject(canvas_object_identifier::relationshipPreview()); }
  RelationshipPreviewDescriptor previewDescriptor() const {
    return loadedDocumentObject<RelationshipPreviewCanvasObject>(state().canvasContent, "relationshipPreview")
        .previewDescriptor();
  }
  const std::optional<Cursor>& momentaryCursor() const { return state().canvasState.cursorState.momentaryCursor; }
  plexa_model::RelationshipGeometry routeFromSession(bool extended) const {
    return plexa_model::computeInteractiveRelationshipGeometry(state().diagram, session()->parameters.sourceAnchorPointer,
                                                              session()->state.target, extended);
  }
  bool pointerDecorationsCleared() const {
    return state().canvasState.hover == CanvasHover::none() &&
           state().canvasState.hoverMenuDisplayState == CanvasHoverMenuDisplayState::initial() &&
           !state().canvasContent.containsObject(canvas_object_identifier::elementHoverMenu());
  }
  // The objects a dispatch re-stamped, changed, added or removed, sorted.
  std::vector<std::string> objectsChangedBy(const DocumentAction& action) {
    const vellox::CanvasContent before = state().canvasContent;
    dispatch(action);
    return store_test_support::storeTestRestampedObjects(state().canvasContent, before);
  }
};

}  // namespace plexa_core::relationship_insertion_test_support
