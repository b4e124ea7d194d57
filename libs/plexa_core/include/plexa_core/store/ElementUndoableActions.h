#pragma once

#include <optional>
#include <string>

#include "plexa_core/store/DocumentUndoGroup.h"
#include "plexa_core/store/DocumentUndoableActionTitle.h"
#include "plexa_core/store/UndoableActionContract.h"
#include "plexa_model/diagram/Element.h"
#include "plexa_model/diagram/Relationship.h"
#include "plexa_model/grid/GridPoint.h"
#include "plexa_model/grid/TaggedUnion.h"
#include "plexa_model/operations/ElementCaptionEdit.h"
#include "plexa_model/operations/ElementResize.h"
#include "plexa_model/operations/ObjectsInsertionSpecification.h"
#include "plexa_model/operations/ObjectsMovement.h"
#include "plexa_model/operations/ObjectsRemovalSpecification.h"
#include "plexa_model/operations/SubDiagramInsertionSpecification.h"
#include "plexa_model/types/ElementType.h"
#include "toolwerk/IdentifierOf.h"

// The undoable edits of elements and of selections of objects.
namespace plexa_core {

struct DocumentState;

// Adds one element; carries what computes the insertion, so the element is placed afresh on
// every do and redo.
struct ElementInsertionAction {
  toolwerk::IdentifierOf<plexa_model::Element> elementIdentifier;
  toolwerk::IdentifierOf<plexa_model::ElementType> typeIdentifier;
  plexa_model::GridPoint centerPoint;
  plexa_model::ElementCaption caption;
  // Only the sample element of the debug command.
  bool isSample = false;

  DocumentUndoableActionTitle title() const;
  std::optional<DocumentUndoGroupLink> undoGroupLink() const;
  DocumentUndoableAction wrapped() const;
  std::string debugDescription() const;
};

struct ElementCaptionEditAction {
  using ForwardSpecification = plexa_model::ElementCaptionEditForwardSpecification;
  using BackwardSpecification = plexa_model::ElementCaptionEditBackwardSpecification;

  ForwardSpecification forwardSpecification;
  BackwardSpecification backwardSpecification;
  // The first caption edit of an element being inserted: it joins the insertion's undo step.
  bool isInsertion = false;

  // The commit of the running caption edit: none without one or before its first caption;
  // throws the diagram's errors.
  static std::optional<ElementCaptionEditAction> fromState(const DocumentState& state);

  DocumentUndoableActionTitle title() const;
  std::optional<DocumentUndoGroupLink> undoGroupLink() const;
  DocumentUndoableAction wrapped() const;
  std::string debugDescription() const;
};

struct MovementAction {
  using ForwardSpecification = plexa_model::ObjectsMovementForwardSpecification;
  using BackwardSpecification = plexa_model::ObjectsMovementBackwardSpecification;

  ForwardSpecification forwardSpecification;
  BackwardSpecification backwardSpecification;

  DocumentUndoableActionTitle title() const;
  std::optional<DocumentUndoGroupLink> undoGroupLink() const;
  DocumentUndoableAction wrapped() const;
};

namespace duplication_drag_source_cases {
struct Element {
  toolwerk::IdentifierOf<plexa_model::Element> identifier;
  bool operator==(const Element&) const = default;
};
struct Relationship {
  toolwerk::IdentifierOf<plexa_model::Relationship> identifier;
  bool operator==(const Relationship&) const = default;
};
}  // namespace duplication_drag_source_cases

// The object of a duplicated copy that stands where the object under the mouse stood when the
// drag began.
class DuplicationDragSource
    : public plexa_model::TaggedUnion<duplication_drag_source_cases::Element, duplication_drag_source_cases::Relationship> {
 public:
  using Element = duplication_drag_source_cases::Element;
  using Relationship = duplication_drag_source_cases::Relationship;

  static DuplicationDragSource element(toolwerk::IdentifierOf<plexa_model::Element> identifier) {
    return DuplicationDragSource(Element{std::move(identifier)});
  }
  static DuplicationDragSource relationship(toolwerk::IdentifierOf<plexa_model::Relationship> identifier) {
    return DuplicationDragSource(Relationship{std::move(identifier)});
  }

  bool operator==(const DuplicationDragSource& other) const { return sameCaseAndPayload(other); }

 private:
  using TaggedUnion::TaggedUnion;
};

struct DuplicationAction {
  using ForwardSpecification = plexa_model::SubDiagramInsertionSpecification;
  using BackwardSpecification = plexa_model::SubDiagramRemovalSpecification;

  DuplicationDragSource projectedDragSource;
  ForwardSpecification forwardSpecification;
  BackwardSpecification backwardSpecification;

  DocumentUndoableActionTitle title() const;
  std::optional<DocumentUndoGroupLink> undoGroupLink() const;
  DocumentUndoableAction wrapped() const;
};

// Which command made a paste; only its title depends on it.
enum class PasteActionIntent { paste, duplicate };

struct PasteAction {
  using ForwardSpecification = plexa_model::SubDiagramInsertionSpecification;
  using BackwardSpecification = plexa_model::SubDiagramRemovalSpecification;

  PasteActionIntent intent;
  ForwardSpecification forwardSpecification;
  BackwardSpecification backwardSpecification;

  DocumentUndoableActionTitle title() const;
  std::optional<DocumentUndoGroupLink> undoGroupLink() const;
  DocumentUndoableAction wrapped() const;
};

// Which command made a removal; only its title depends on it.
enum class RemovalActionIntent { delete_, cut };

struct RemovalAction {
  using ForwardSpecification = plexa_model::ObjectsRemovalSpecification;
  using BackwardSpecification = plexa_model::ObjectsInsertionSpecification;

  RemovalActionIntent intent;
  ForwardSpecification forwardSpecification;
  BackwardSpecification backwardSpecification;

  DocumentUndoableActionTitle title() const;
  std::optional<DocumentUndoGroupLink> undoGroupLink() const;
  DocumentUndoableAction wrapped() const;
};

struct ElementResizeAction {
  using ForwardSpecification = plexa_model::ElementResizeForwardSpecification;
  using BackwardSpecification = plexa_model::ElementResizeBackwardSpecification;

  ForwardSpecification forwardSpecification;
  BackwardSpecification backwardSpecification;

  // The commit of the running resize: none without one, and none for a delta of 0 (also after
  // a drag back to it), so a release where the drag began records no step. Throws the
  // diagram's errors.
  static std::optional<ElementResizeAction> fromState(const DocumentState& state);

  DocumentUndoableActionTitle title() const;
  std::optional<DocumentUndoGroupLink> undoGroupLink() const;
  DocumentUndoableAction wrapped() const;
  std::string debugDescription() const;
};

}  // namespace plexa_core
