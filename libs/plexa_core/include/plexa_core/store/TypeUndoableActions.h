#pragma once

#include <optional>
#include <string>

#include "plexa_core/store/DocumentUndoGroup.h"
#include "plexa_core/store/DocumentUndoableActionTitle.h"
#include "plexa_core/store/UndoableActionContract.h"
#include "plexa_model/diagram/TypesInsertionSpecification.h"
#include "plexa_model/operations/ElementSetType.h"
#include "plexa_model/operations/ElementTypeChange.h"
#include "plexa_model/operations/PaletteCustomization.h"
#include "plexa_model/operations/RelationshipSetType.h"
#include "plexa_model/operations/RelationshipTypeChange.h"
#include "plexa_model/types/ElementType.h"
#include "plexa_model/types/RelationshipType.h"

// The undoable edits of the palette's types.
namespace plexa_core {

struct PaletteCustomizationAction {
  using ForwardSpecification = plexa_model::PaletteCustomizationForwardSpecification;
  using BackwardSpecification = plexa_model::PaletteCustomizationBackwardSpecification;

  ForwardSpecification forwardSpecification;
  BackwardSpecification backwardSpecification;

  DocumentUndoableActionTitle title() const;
  std::optional<DocumentUndoGroupLink> undoGroupLink() const;
  DocumentUndoableAction wrapped() const;
  std::string debugDescription() const;
};

struct ElementTypeCreateAction {
  using ForwardSpecification = plexa_model::TypesInsertionSpecification;
  using BackwardSpecification = plexa_model::TypesRemovalSpecification;

  ForwardSpecification forwardSpecification;
  BackwardSpecification backwardSpecification;
  ObjectTypeCreateActionUndoGroupSpecification<plexa_model::ElementType> undoGroupSpecification;

  DocumentUndoableActionTitle title() const;
  std::optional<DocumentUndoGroupLink> undoGroupLink() const;
  DocumentUndoableAction wrapped() const;
  std::string debugDescription() const;
};

struct ElementTypeChangeAction {
  using ForwardSpecification = plexa_model::ElementTypeChangeForwardSpecification;
  using BackwardSpecification = plexa_model::ElementTypeChangeBackwardSpecification;

  ForwardSpecification forwardSpecification;
  BackwardSpecification backwardSpecification;
  ObjectTypeChangeActionUndoGroupSpecification<plexa_model::ElementType> undoGroupSpecification;

  DocumentUndoableActionTitle title() const;
  std::optional<DocumentUndoGroupLink> undoGroupLink() const;
  DocumentUndoableAction wrapped() const;
  std::string debugDescription() const;
};

struct ElementSetTypeAction {
  using ForwardSpecification = plexa_model::ElementSetTypeForwardSpecification;
  using BackwardSpecification = plexa_model::ElementSetTypeBackwardSpecification;

  ForwardSpecification forwardSpecification;
  BackwardSpecification backwardSpecification;
  ObjectSetTypeActionUndoGroupSpecification<plexa_model::ElementType> undoGroupSpecification;

  DocumentUndoableActionTitle title() const;
  std::optional<DocumentUndoGroupLink> undoGroupLink() const;
  DocumentUndoableAction wrapped() const;
  std::string debugDescription() const;
};

struct RelationshipTypeCreateAction {
  using ForwardSpecification = plexa_model::TypesInsertionSpecification;
  using BackwardSpecification = plexa_model::TypesRemovalSpecification;

  ForwardSpecification forwardSpecification;
  BackwardSpecification backwardSpecification;
  ObjectTypeCreateActionUndoGroupSpecification<plexa_model::RelationshipType> undoGroupSpecification;

  DocumentUndoableActionTitle title() const;
  std::optional<DocumentUndoGroupLink> undoGroupLink() const;
  DocumentUndoableAction wrapped() const;
  std::string debugDescription() const;
};

struct RelationshipTypeChangeAction {
  using ForwardSpecification = plexa_model::RelationshipTypeChangeForwardSpecification;
  using BackwardSpecification = plexa_model::RelationshipTypeChangeBackwardSpecification;

  ForwardSpecification forwardSpecification;
  BackwardSpecification backwardSpecification;
  ObjectTypeChangeActionUndoGroupSpecification<plexa_model::RelationshipType> undoGroupSpecification;

  DocumentUndoableActionTitle title() const;
  std::optional<DocumentUndoGroupLink> undoGroupLink() const;
  DocumentUndoableAction wrapped() const;
  std::string debugDescription() const;
};

struct RelationshipSetTypeAction {
  using ForwardSpecification = plexa_model::RelationshipSetTypeForwardSpecification;
  using BackwardSpecification = plexa_model::RelationshipSetTypeBackwardSpecification;

  ForwardSpecification forwardSpecification;
  BackwardSpecification backwardSpecification;
  ObjectSetTypeActionUndoGroupSpecification<plexa_model::RelationshipType> undoGroupSpecification;

  DocumentUndoableActionTitle title() const;
  std::optional<DocumentUndoGroupLink> undoGroupLink() const;
  DocumentUndoableAction wrapped() const;
  std::string debugDescription() const;
};

}  // namespace plexa_core
