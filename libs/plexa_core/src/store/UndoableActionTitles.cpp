// The title and undo-group link of every undoable record: pure functions of the record, asked
// again whenever the store needs them.

#include <cstddef>
#include <type_traits>

#include "plexa_core/store/DocumentUndoableAction.h"

namespace plexa_core {
namespace {

using TitleCase = DocumentUndoableActionTitle::Case;

// Counts up to two: every rule only asks for none, one or more than one.
template <class Range>
std::size_t countUpToTwoForUndoTitle(const Range& range) {
  std::size_t count = 0;
  for (auto it = range.begin(); it != range.end() && count < 2; ++it) ++count;
  return count;
}

DocumentUndoableActionTitle subDiagramInsertionTitle(const plexa_model::Diagram& subDiagram, bool pasteWording) {
  const bool hasRelationships = countUpToTwoForUndoTitle(subDiagram.allRelationshipIdentifiers()) > 0;
  const bool isPlural = countUpToTwoForUndoTitle(subDiagram.allElementIdentifiers()) > 1;
  if (pasteWording)
    return hasRelationships ? DocumentUndoableActionTitle::of(TitleCase::paste)
                            : DocumentUndoableActionTitle::pasteElement(isPlural);
  return hasRelationships ? DocumentUndoableActionTitle::of(TitleCase::duplicate)
                          : DocumentUndoableActionTitle::duplicateElement(isPlural);
}

template <class T>
std::optional<DocumentUndoGroupLink> typeCreateLink(const ObjectTypeCreateActionUndoGroupSpecification<T>& specification) {
  using Specification = ObjectTypeCreateActionUndoGroupSpecification<T>;
  if (specification.template is<typename Specification::ObjectInsertion>()) {
    const auto& identifier = specification.template as<typename Specification::ObjectInsertion>().objectIdentifier;
    if constexpr (std::is_same_v<T, plexa_model::ElementType>)
      return DocumentUndoGroupLink{DocumentUndoGroup::elementInsertion(identifier), false};
    else
      return DocumentUndoGroupLink{DocumentUndoGroup::relationshipInsertion(identifier), false};
  }
  if (specification.template is<typename Specification::ObjectSetType>()) {
    const std::string& token = specification.template as<typename Specification::ObjectSetType>().token;
    if constexpr (std::is_same_v<T, plexa_model::ElementType>)
      return DocumentUndoGroupLink{DocumentUndoGroup::elementSetType(token), false};
    else
      return DocumentUndoGroupLink{DocumentUndoGroup::relationshipSetType(token), false};
  }
  return std::nullopt;
}

template <class T>
DocumentUndoGroup setTypeGroupForToken(const std::string& token) {
  if constexpr (std::is_same_v<T, plexa_model::ElementType>)
    return DocumentUndoGroup::elementSetType(token);
  else
    return DocumentUndoGroup::relationshipSetType(token);
}

template <class T>
std::optional<DocumentUndoGroupLink> typeChangeLink(const ObjectTypeChangeActionUndoGroupSpecification<T>& specification) {
  using Specification = ObjectTypeChangeActionUndoGroupSpecification<T>;
  if (!specification.template is<typename Specification::ObjectSetType>()) return std::nullopt;
  return DocumentUndoGroupLink{
      setTypeGroupForToken<T>(specification.template as<typename Specification::ObjectSetType>().token), false};
}

template <class T>
std::optional<DocumentUndoGroupLink> setTypeLink(const ObjectSetTypeActionUndoGroupSpecification<T>& specification) {
  using Specification = ObjectSetTypeActionUndoGroupSpecification<T>;
  if (specification.template is<typename Specification::TypeCreation>())
    return DocumentUndoGroupLink{
        setTypeGroupForToken<T>(specification.template as<typename Specification::TypeCreation>().token), true};
  if (specification.template is<typename Specification::TypeEdit>())
    return DocumentUndoGroupLink{
        setTypeGroupForToken<T>(specification.template as<typename Specification::TypeEdit>().token), true};
  return std::nullopt;
}

}  // namespace

// ---- Types and palette ----

DocumentUndoableActionTitle PaletteCustomizationAction::title() const {
  return DocumentUndoableActionTitle::of(TitleCase::customizePalette);
}
std::optional<DocumentUndoGroupLink> PaletteCustomizationAction::undoGroupLink() const { return std::nullopt; }

DocumentUndoableActionTitle ElementTypeCreateAction::title() const {
  return DocumentUndoableActionTitle::of(TitleCase::createElementType);
}
std::optional<DocumentUndoGroupLink> ElementTypeCreateAction::undoGroupLink() const {
  return typeCreateLink(undoGroupSpecification);
}

DocumentUndoableActionTitle ElementTypeChangeAction::title() const {
  return DocumentUndoableActionTitle::of(TitleCase::changeElementType);
}
std::optional<DocumentUndoGroupLink> ElementTypeChangeAction::undoGroupLink() const {
  return typeChangeLink(undoGroupSpecification);
}

DocumentUndoableActionTitle ElementSetTypeAction::title() const {
  return DocumentUndoableActionTitle::of(TitleCase::setElementType);
}
std::optional<DocumentUndoGroupLink> ElementSetTypeAction::undoGroupLink() const {
  return setTypeLink(undoGroupSpecification);
}

DocumentUndoableActionTitle RelationshipTypeCreateAction::title() const {
  return DocumentUndoableActionTitle::of(TitleCase::createRelationshipType);
}
std::optional<DocumentUndoGroupLink> RelationshipTypeCreateAction::undoGroupLink() const {
  return typeCreateLink(undoGroupSpecification);
}

DocumentUndoableActionTitle RelationshipTypeChangeAction::title() const {
  return DocumentUndoableActionTitle::of(TitleCase::changeRelationshipType);
}
std::optional<DocumentUndoGroupLink> RelationshipTypeChangeAction::undoGroupLink() const {
  return typeChangeLink(undoGroupSpecification);
}

DocumentUndoableActionTitle RelationshipSetTypeAction::title() const {
  return DocumentUndoableActionTitle::of(TitleCase::setRelationshipType);
}
std::optional<DocumentUndoGroupLink> RelationshipSetTypeAction::undoGroupLink() const {
  return setTypeLink(undoGroupSpecification);
}

// ---- Elements and selections ----

DocumentUndoableActionTitle RemovalAction::title() const {
  // Labels never change the wording.
  const std::size_t elements = countUpToTwoForUndoTitle(forwardSpecification.elementIdentifiers);
  const std::size_t relationships = countUpToTwoForUndoTitle(forwardSpecification.relationshipIdentifiers);
  if (intent == RemovalActionIntent::cut)
    return relationships > 0 ? DocumentUndoableActionTitle::of(TitleCase::cut)
                             : DocumentUndoableActionTitle::cutElement(elements > 1);
  if (relationships == 0) return DocumentUndoableActionTitle::deleteElement(elements > 1);
  if (elements > 0) return DocumentUndoableActionTitle::of(TitleCase::delete_);
  return DocumentUndoableActionTitle::deleteRelationship(relationships > 1);
}
std::optional<DocumentUndoGroupLink> RemovalAction::undoGroupLink() const { return std::nullopt; }

DocumentUndoableActionTitle MovementAction::title() const {
  return DocumentUndoableActionTitle::moveElement(forwardSpecification.elementIdentifiers.size() > 1);
}
std::optional<DocumentUndoGroupLink> MovementAction::undoGroupLink() const { return std::nullopt; }

DocumentUndoableActionTitle DuplicationAction::title() const {
  return subDiagramInsertionTitle(forwardSpecification.subDiagram, false);
}
std::optional<DocumentUndoGroupLink> DuplicationAction::undoGroupLink() const { return std::nullopt; }

DocumentUndoableActionTitle PasteAction::title() const {
  return subDiagramInsertionTitle(forwardSpecification.subDiagram, intent == PasteActionIntent::paste);
}
std::optional<DocumentUndoGroupLink> PasteAction::undoGroupLink() const { return std::nullopt; }

DocumentUndoableActionTitle ElementInsertionAction::title() const {
  return DocumentUndoableActionTitle::of(isSample ? TitleCase::addSampleElement : TitleCase::addElement);
}
std::optional<DocumentUndoGroupLink> ElementInsertionAction::undoGroupLink() const {
  return DocumentUndoGroupLink{DocumentUndoGroup::elementInsertion(elementIdentifier), true};
}

DocumentUndoableActionTitle ElementCaptionEditAction::title() const {
  return DocumentUndoableActionTitle::of(TitleCase::editElementCaption);
}
std::optional<DocumentUndoGroupLink> ElementCaptionEditAction::undoGroupLink() const {
  if (!isInsertion) return std::nullopt;
  return DocumentUndoGroupLink{DocumentUndoGroup::elementInsertion(forwardSpecification.elementIdentifier), false};
}

DocumentUndoableActionTitle ElementResizeAction::title() const {
  return DocumentUndoableActionTitle::of(TitleCase::resizeElement);
}
std::optional<DocumentUndoGroupLink> ElementResizeAction::undoGroupLink() const { return std::nullopt; }

// ---- Relationships ----

DocumentUndoableActionTitle RelationshipInsertionAction::title() const {
  return DocumentUndoableActionTitle::of(TitleCase::addRelationship);
}
std::optional<DocumentUndoGroupLink> RelationshipInsertionAction::undoGroupLink() const {
  return DocumentUndoGroupLink{DocumentUndoGroup::relationshipInsertion(relationshipIdentifier), true};
}

DocumentUndoableActionTitle RelationshipsReversalAction::title() const {
  return DocumentUndoableActionTitle::reverseRelationship(forwardSpecification.relationshipIdentifiers.size() > 1);
}
std::optional<DocumentUndoGroupLink> RelationshipsReversalAction::undoGroupLink() const { return std::nullopt; }

DocumentUndoableActionTitle RelationshipsRoutesResetAction::title() const {
  return DocumentUndoableActionTitle::resetRelationshipRoute(forwardSpecification.relationshipIdentifiers.size() > 1);
}
std::optional<DocumentUndoGroupLink> RelationshipsRoutesResetAction::undoGroupLink() const { return std::nullopt; }

DocumentUndoableActionTitle RelationshipRouteAdjustmentAction::title() const {
  return DocumentUndoableActionTitle::of(TitleCase::adjustRelationshipRoute);
}
std::optional<DocumentUndoGroupLink> RelationshipRouteAdjustmentAction::undoGroupLink() const { return std::nullopt; }

DocumentUndoableActionTitle RelationshipReattachmentAction::title() const {
  return DocumentUndoableActionTitle::of(TitleCase::reattachRelationship);
}
std::optional<DocumentUndoGroupLink> RelationshipReattachmentAction::undoGroupLink() const { return std::nullopt; }

DocumentUndoableActionTitle RelationshipsLockAction::title() const {
  // Singular only for exactly one end of exactly one relationship; an empty map counts as plural.
  const auto& ends = forwardSpecification.relationshipIdentifiersToEnds;
  const bool isPlural = ends.size() != 1 || ends.begin()->second.size() > 1;
  return forwardSpecification.operation == plexa_model::RelationshipEndLockOperation::unlock
             ? DocumentUndoableActionTitle::unlockRelationshipEnd(isPlural)
             : DocumentUndoableActionTitle::lockRelationshipEnd(isPlural);
}
std::optional<DocumentUndoGroupLink> RelationshipsLockAction::undoGroupLink() const { return std::nullopt; }

// ---- Relationship labels ----

DocumentUndoableActionTitle RelationshipLabelInsertionAction::title() const {
  return DocumentUndoableActionTitle::of(TitleCase::addRelationshipLabel);
}
std::optional<DocumentUndoGroupLink> RelationshipLabelInsertionAction::undoGroupLink() const { return std::nullopt; }

DocumentUndoableActionTitle RelationshipLabelsRemovalAction::title() const {
  return DocumentUndoableActionTitle::deleteRelationshipLabel(labelIdentifiers.size() > 1);
}
std::optional<DocumentUndoGroupLink> RelationshipLabelsRemovalAction::undoGroupLink() const { return std::nullopt; }

DocumentUndoableActionTitle RelationshipLabelCaptionEditAction::title() const {
  return DocumentUndoableActionTitle::of(TitleCase::editRelationshipLabel);
}
std::optional<DocumentUndoGroupLink> RelationshipLabelCaptionEditAction::undoGroupLink() const { return std::nullopt; }

DocumentUndoableActionTitle RelationshipLabelMovementAction::title() const {
  return DocumentUndoableActionTitle::of(TitleCase::moveRelationshipLabel);
}
std::optional<DocumentUndoGroupLink> RelationshipLabelMovementAction::undoGroupLink() const { return std::nullopt; }

DocumentUndoableActionTitle RelationshipLabelsPositionsResetAction::title() const {
  return DocumentUndoableActionTitle::resetRelationshipLabelPosition(labelIdentifiers.size() > 1);
}
std::optional<DocumentUndoGroupLink> RelationshipLabelsPositionsResetAction::undoGroupLink() const {
  return std::nullopt;
}

}  // namespace plexa_core
