#pragma once

#include <memory>
#include <optional>

#include "plexa_core/canvas/CanvasViewGeometry.h"
#include "plexa_core/presenters/palette/PaletteConfiguration.h"
#include "plexa_core/presenters/palette/PaletteTypeEditorMode.h"
#include "plexa_core/services/UUIDGenerator.h"
#include "plexa_core/store/DocumentReducer.h"
#include "plexa_core/store/RelationshipUndoableActions.h"
#include "plexa_model/diagram/Relationship.h"
#include "plexa_model/grid/GridPoint.h"
#include "plexa_model/types/ObjectType.h"

namespace plexa_core {

// The one part of a palette popover that changes the document: it turns what the user does in
// the popover (showing it, moving the selection, confirming a type, opening, confirming or
// leaving the inline type editor, closing it) into document actions, every one tagged `command`.
//
// An add palette on the canvas runs beside an insertion session whose preview follows the
// selection: the element session begins when the popover shows, a relationship session already
// runs (the relationship was dragged to its target). A toolbar add palette has no session. A set
// palette retypes the selected objects of its kind. A type made or changed in the type editor
// joins the insertion or the retyping that uses it in one undo step, except that a change
// followed by an insertion stays two.
//
// Actions that need the state are dispatched as functions of the state, so each one of a pair is
// built from what the first one left; what such a function throws goes to the store's error
// handler (the document's error context) and nothing is dispatched. Identifiers of the other
// kind than the palette's are ignored everywhere.
class PaletteSessionHandler {
 public:
  // The scroll-rectangle provider gives the visible area in view coordinates; the convertor
  // brings view coordinates to canvas coordinates.
  PaletteSessionHandler(PaletteConfiguration configuration, std::shared_ptr<DocumentStore> store,
                        std::shared_ptr<UUIDGenerator> uuidGenerator,
                        std::shared_ptr<const CanvasViewScrollRectProvider> canvasViewScrollRectProvider,
                        std::shared_ptr<const CanvasViewCoordinatesConvertor> canvasViewCoordinatesConvertor);
  PaletteSessionHandler(const PaletteSessionHandler&) = delete;
  PaletteSessionHandler& operator=(const PaletteSessionHandler&) = delete;

  const PaletteConfiguration& configuration() const { return configuration_; }

  // The popover has been shown with this type selected (none: nothing selected). An element add
  // palette on the canvas begins the insertion session at the popover's position.
  void didShowPaletteInitially(const std::optional<plexa_model::ObjectTypeIdentifier>& identifierOfSelectedType);
  // The selection moved to another type: the running insertion preview takes it.
  void didChangeSelectionInPalette(const plexa_model::ObjectTypeIdentifier& identifierOfSelectedType);
  // The user chose the type: an add palette inserts a new object of it, a set palette retypes
  // the selected objects of its kind (one undo step, no group).
  void confirmInPalette(const plexa_model::ObjectTypeIdentifier& identifierOfSelectedType);

  // The type editor's page comes up (and again whenever its attributes change): the insertion
  // preview shows the edited attributes.
  void willNavigateToTypeEditor(const plexa_model::ObjectTypeAttributes& initialTypeAttributes);
  // Retypes the running insertion session without looking at purpose or location (its callers
  // do): an identifier of the palette's kind as `existing`, none as `missing`.
  void updateTypeInObjectInsertionSession(const std::optional<plexa_model::ObjectTypeIdentifier>& typeIdentifier);
  // The user confirmed the editor's values: the type is created (createNew, duplicate) or
  // changed (edit), then used. A mode of another kind than the values does nothing.
  void confirmInTypeEditor(const PaletteTypeEditorMode& mode, const plexa_model::ObjectTypeValues& typeValues);
  // The popover closes while the editor shows: the insertion session finishes; a new type the
  // user did not confirm is still added to the palette, unused.
  void willCloseTypeEditor(bool didConfirm, const PaletteTypeEditorMode& mode,
                           const plexa_model::ObjectTypeValues& typeValues);
  // The popover closes: an add palette on the canvas finishes its insertion session (also when
  // it already finished).
  void willClosePalette();

  // Where a new element goes, from the current state: the popover's position on the canvas, or
  // the place the diagram proposes inside the visible area for a toolbar palette; grid units
  // rounded to nearest, ties to even.
  plexa_model::GridPoint computeCenterPointForElement() const;
  // The insertion of the running relationship insertion session, when its target is an anchor of
  // an element; takes two identifiers (source, then target attachment) only then.
  std::optional<RelationshipInsertionAction> makeRelationshipInsertionAction(
      toolwerk::IdentifierOf<plexa_model::Relationship> identifier,
      toolwerk::IdentifierOf<plexa_model::RelationshipType> typeIdentifier) const;

 private:
  // What placing a new element needs, copied into the functions of the state.
  struct ElementPlacement {
    PaletteLocation location;
    std::shared_ptr<const CanvasViewScrollRectProvider> scrollRectProvider;
    std::shared_ptr<const CanvasViewCoordinatesConvertor> coordinatesConvertor;

    plexa_model::GridPoint centerPoint(const DocumentState& state) const;
  };

  bool isAddOnCanvas() const;
  bool isElementPalette() const { return configuration_.typeKind == plexa_model::ObjectTypeKind::elementType; }
  void finishInsertionSessionIfAddOnCanvas();
  void insertElement(const toolwerk::IdentifierOf<plexa_model::ElementType>& typeIdentifier);
  void insertRelationship(const toolwerk::IdentifierOf<plexa_model::RelationshipType>& typeIdentifier);

  template <class Leaf>
  void confirmTypeInTypeEditor(const PaletteTypeEditorMode& mode, const typename Leaf::Values& values);
  template <class Leaf>
  void dispatchTypeCreation(toolwerk::IdentifierOf<Leaf> typeIdentifier, const typename Leaf::Values& values,
                            const auto& undoGroupSpecification);
  template <class Leaf>
  void dispatchTypeChange(toolwerk::IdentifierOf<Leaf> typeIdentifier, const typename Leaf::Values& values,
                          const auto& undoGroupSpecification);
  template <class Leaf>
  void dispatchSetType(toolwerk::IdentifierOf<Leaf> typeIdentifier, const auto& undoGroupSpecification);
  // The insertion that uses a type just made or changed, built when its turn comes.
  void dispatchElementInsertionFromState(toolwerk::IdentifierOf<plexa_model::Element> elementIdentifier,
                                         toolwerk::IdentifierOf<plexa_model::ElementType> typeIdentifier);
  void dispatchRelationshipInsertionFromState(toolwerk::IdentifierOf<plexa_model::Relationship> relationshipIdentifier,
                                              toolwerk::IdentifierOf<plexa_model::RelationshipType> typeIdentifier);

  ElementPlacement elementPlacement() const;

  PaletteConfiguration configuration_;
  std::shared_ptr<DocumentStore> store_;
  std::shared_ptr<UUIDGenerator> uuidGenerator_;
  std::shared_ptr<const CanvasViewScrollRectProvider> canvasViewScrollRectProvider_;
  std::shared_ptr<const CanvasViewCoordinatesConvertor> canvasViewCoordinatesConvertor_;
};

}  // namespace plexa_core
