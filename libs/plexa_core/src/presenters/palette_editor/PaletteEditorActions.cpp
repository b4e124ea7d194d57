#include "plexa_core/presenters/palette_editor/PaletteEditorActions.h"

#include <algorithm>
#include <vector>

#include "plexa_core/presenters/palette_editor/PaletteEditorState.h"
#include "toolwerk/DebugDescription.h"
#include "toolwerk/FatalError.h"
#include "toolwerk/IdentifierGenerator.h"

namespace plexa_core {

namespace {

using ElementTypeLeaf = plexa_model::ElementType;
using RelationshipTypeLeaf = plexa_model::RelationshipType;

// Sets print in a fixed order, so that two equal actions always read the same.
std::vector<std::int64_t> paletteEditorSortedIndices(const PaletteEditorIndexSet& indices) {
  std::vector<std::int64_t> sorted(indices.begin(), indices.end());
  std::sort(sorted.begin(), sorted.end());
  return sorted;
}

template <class Identifier>
std::vector<std::string> paletteEditorSortedRawIdentifiers(const std::unordered_set<Identifier>& identifiers) {
  std::vector<std::string> raw;
  raw.reserve(identifiers.size());
  for (const Identifier& identifier : identifiers) raw.push_back(identifier.rawIdentifier());
  std::sort(raw.begin(), raw.end());
  return raw;
}

// "[a, b]" of identifier texts, unquoted as identifiers print everywhere else.
std::string paletteEditorListText(const std::vector<std::string>& parts) {
  std::string text = "[";
  for (std::size_t index = 0; index < parts.size(); ++index) {
    if (index > 0) text += ", ";
    text += parts[index];
  }
  text += "]";
  return text;
}

// "elementType([...])" around the text of the payload of either case.
template <class Scoped, class Describe>
std::string paletteEditorScopedText(const Scoped& scoped, Describe&& describe) {
  std::string text(scoped.caseName());
  text += '(';
  if (const auto* element = scoped.elementTypeValueIfPresent())
    text += describe(*element);
  else
    text += describe(scoped.relationshipTypeValue());
  text += ')';
  return text;
}

struct PaletteEditorInsertionPayloadText {
  template <class Payload>
  std::string operator()(const Payload& payload) const {
    std::vector<std::string> parts;
    parts.reserve(payload.insertionSpecifications.size());
    for (const auto& specification : payload.insertionSpecifications)
      parts.push_back(specification.identifier.rawIdentifier() + " at " + toolwerk::debugText(specification.index));
    return paletteEditorListText(parts);
  }
};

struct PaletteEditorIdentifierSetText {
  template <class Payload>
  std::string operator()(const Payload& payload) const {
    return paletteEditorListText(paletteEditorSortedRawIdentifiers(payload.identifiers));
  }
};

plexa_model::ObjectTypeIdentifierSets selectedIdentifiers(const PaletteEditorState& state) {
  return state.palette.identifiersOfTypes(state.shownTypeKind(), state.viewState.selectionIndices);
}

bool paletteEditorIdentifierSetsAreEmpty(const plexa_model::ObjectTypeIdentifierSets& sets) {
  if (const auto* element = sets.elementTypeValueIfPresent()) return element->empty();
  return sets.relationshipTypeValue().empty();
}

std::size_t paletteEditorIdentifierSetsCount(const plexa_model::PaletteEditTypesRemovalSpecification& removal) {
  if (const auto* element = removal.elementTypeValueIfPresent()) return element->identifiers.size();
  return removal.relationshipTypeValue().identifiers.size();
}

}  // namespace

// ---- Regular actions

std::string PaletteEditorTabChangeAction::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder().addLabelComponentTypeIdentifierFor(*this).addBodyComponent(tab).build();
}

std::string_view PaletteEditorTypesSelectionAction::caseName() const {
  static constexpr std::string_view names[] = {"set", "updateForContextMenu", "clear"};
  return names[value_.index()];
}

std::string PaletteEditorTypesSelectionAction::debugDescription() const {
  toolwerk::DebugDescriptionBuilder builder;
  builder.addLabelComponentTypeIdentifierFor(*this).addLabelComponentEnumCaseFor(*this);
  if (const Set* set = getIf<Set>()) builder.addBodyComponent(paletteEditorSortedIndices(set->indices));
  if (const UpdateForContextMenu* update = getIf<UpdateForContextMenu>()) builder.addBodyComponent("index", update->index);
  return builder.build();
}

std::string_view PaletteEditorTypesHighlightAction::caseName() const {
  return value_.index() == 0 ? "highlight" : "unhighlight";
}

std::string PaletteEditorTypesHighlightAction::debugDescription() const {
  toolwerk::DebugDescriptionBuilder builder;
  builder.addLabelComponentTypeIdentifierFor(*this).addLabelComponentEnumCaseFor(*this);
  if (const Highlight* highlight = getIf<Highlight>())
    builder.addBodyComponent("indices", paletteEditorSortedIndices(highlight->indices))
        .addBodyComponent("kind", highlight->kind);
  if (const Unhighlight* unhighlight = getIf<Unhighlight>())
    builder.addBodyComponent("indices", paletteEditorSortedIndices(unhighlight->indices));
  return builder.build();
}

std::string_view PaletteEditorRegularAction::caseName() const {
  static constexpr std::string_view names[] = {"tabChange", "typesSelection", "typesHighlight"};
  return names[value_.index()];
}

// ---- Create

PaletteEditorTypeCreateAction makePaletteEditorTypeCreateAction(const PaletteEditorState& state,
                                                                UUIDGenerator& uuidGenerator) {
  const std::string raw = uuidGenerator.generate();
  const plexa_model::ObjectTypeIdentifier identifier =
      state.shownTypeKind() == plexa_model::ObjectTypeKind::elementType
          ? plexa_model::ObjectTypeIdentifier::elementType(toolwerk::IdentifierOf<ElementTypeLeaf>(raw))
          : plexa_model::ObjectTypeIdentifier::relationshipType(toolwerk::IdentifierOf<RelationshipTypeLeaf>(raw));
  plexa_model::PaletteEditTypesInsertionPair pair = state.palette.specificationPairForCreatingNewType(identifier);
  return PaletteEditorTypeCreateAction{pair.forwardSpecification(), pair.backwardSpecification()};
}

PaletteEditorUndoableActionTitle PaletteEditorTypeCreateAction::title() const {
  return forwardSpecification.isElementType() ? PaletteEditorUndoableActionTitle::createElementType()
                                              : PaletteEditorUndoableActionTitle::createRelationshipType();
}

std::string PaletteEditorTypeCreateAction::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponentTypeIdentifierFor(*this)
      .addBodyComponent(paletteEditorScopedText(forwardSpecification, PaletteEditorInsertionPayloadText{}))
      .build();
}

// ---- Duplicate

PaletteEditorTypesDuplicateAction PaletteEditorTypesDuplicateAction::make(const PaletteEditorState& state,
                                                                         UUIDGenerator& uuidGenerator) {
  // Asked once per copy, so that every copy has an identifier of its own.
  toolwerk::IdentifierGenerator<std::string> generator([&uuidGenerator] { return uuidGenerator.generate(); });
  plexa_model::PaletteEditTypesInsertionPair pair =
      state.palette.specificationPairForDuplicatingTypes(selectedIdentifiers(state), generator);
  return PaletteEditorTypesDuplicateAction{pair.forwardSpecification(), pair.backwardSpecification()};
}

PaletteEditorUndoableActionTitle PaletteEditorTypesDuplicateAction::title() const {
  return PaletteEditorUndoableActionTitle::duplicateTypes();
}

std::string PaletteEditorTypesDuplicateAction::debugDescription() const {
  std::vector<std::string> identifiers;
  auto collect = [&identifiers](const auto& payload) {
    for (const auto& specification : payload.insertionSpecifications)
      identifiers.push_back(specification.identifier.rawIdentifier());
  };
  if (const auto* element = forwardSpecification.elementTypeValueIfPresent())
    collect(*element);
  else
    collect(forwardSpecification.relationshipTypeValue());
  return toolwerk::DebugDescriptionBuilder().addLabelComponentTypeIdentifierFor(*this).addBodyComponent(paletteEditorListText(identifiers)).build();
}

// ---- Delete

PaletteEditorTypesDeleteAction PaletteEditorTypesDeleteAction::makeForUnusedSelectedTypes(const PaletteEditorState& state) {
  const plexa_model::ObjectTypeKind kind = state.shownTypeKind();
  const PaletteEditorIndexSet& selection = state.viewState.selectionIndices;
  plexa_model::ObjectTypeIdentifierSets used =
      state.palette.identifiersOfTypes(kind, selection, plexa_model::PaletteEditTypeUseFlag::used);
  const plexa_model::ObjectTypeIdentifierSets deletable =
      state.palette.identifiersOfTypes(kind, selection, plexa_model::PaletteEditTypeUseFlag::unused);
  PaletteEditorTypesDeleteSelectionRequest request =
      paletteEditorIdentifierSetsAreEmpty(used) ? PaletteEditorTypesDeleteSelectionRequest::nextType()
                                                : PaletteEditorTypesDeleteSelectionRequest::usedTypes(std::move(used));
  plexa_model::PaletteEditTypesRemovalPair pair = state.palette.specificationPairForDeletingTypes(deletable);
  return PaletteEditorTypesDeleteAction{std::move(request), pair.forwardSpecification(), pair.backwardSpecification()};
}

PaletteEditorUndoableActionTitle PaletteEditorTypesDeleteAction::title() const {
  return PaletteEditorUndoableActionTitle::deleteType(paletteEditorIdentifierSetsCount(forwardSpecification) > 1);
}

std::string PaletteEditorTypesDeleteAction::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponentTypeIdentifierFor(*this)
      .addBodyComponent(paletteEditorScopedText(forwardSpecification, PaletteEditorIdentifierSetText{}))
      .build();
}

// ---- Reorder

PaletteEditorTypesReorderAction PaletteEditorTypesReorderAction::make(const PaletteEditorState& state,
                                                                     std::int64_t targetIndex) {
  const PaletteEditorIndexSet& selection = state.viewState.selectionIndices;
  plexa_model::PaletteEditTypesReorderPair pair =
      state.shownTypeKind() == plexa_model::ObjectTypeKind::elementType
          ? state.palette.specificationPairForReorderingElementTypes(selection, targetIndex)
          : state.palette.specificationPairForReorderingRelationshipTypes(selection, targetIndex);
  return PaletteEditorTypesReorderAction{pair.forwardSpecification(), pair.backwardSpecification()};
}

PaletteEditorUndoableActionTitle PaletteEditorTypesReorderAction::title() const {
  return PaletteEditorUndoableActionTitle::reorderTypes();
}

std::string PaletteEditorTypesReorderAction::debugDescription() const {
  std::vector<std::string> moved;
  if (const auto* element = forwardSpecification.elementTypeValueIfPresent())
    moved = paletteEditorSortedRawIdentifiers(element->identifiersOfMovedTypes);
  else
    moved = paletteEditorSortedRawIdentifiers(forwardSpecification.relationshipTypeValue().identifiersOfMovedTypes);
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponentTypeIdentifierFor(*this)
      .addBodyComponent("identifiersOfMovedTypes", paletteEditorListText(moved))
      .build();
}

// ---- Title and attributes changes

PaletteEditorTypeTitleChangeAction PaletteEditorTypeTitleChangeAction::make(
    const PaletteEditorState& state, const plexa_model::ObjectTypeIdentifier& identifier,
    std::optional<std::string> newTitle) {
  plexa_model::PaletteEditTypeTitleChangePair pair =
      identifier.isElementType()
          ? state.palette.specificationPairForTitleChangeOfElementType(identifier.elementTypeValue(), std::move(newTitle))
          : state.palette.specificationPairForTitleChangeOfRelationshipType(identifier.relationshipTypeValue(),
                                                                           std::move(newTitle));
  return PaletteEditorTypeTitleChangeAction{pair.forwardSpecification(), pair.backwardSpecification()};
}

PaletteEditorUndoableActionTitle PaletteEditorTypeTitleChangeAction::title() const {
  return PaletteEditorUndoableActionTitle::changeTitle();
}

std::string PaletteEditorTypeTitleChangeAction::debugDescription() const {
  std::string identifier;
  std::optional<std::string> newTitle;
  if (const auto* element = forwardSpecification.elementTypeValueIfPresent()) {
    identifier = element->identifier.rawIdentifier();
    newTitle = element->title;
  } else {
    identifier = forwardSpecification.relationshipTypeValue().identifier.rawIdentifier();
    newTitle = forwardSpecification.relationshipTypeValue().title;
  }
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponentTypeIdentifierFor(*this)
      .addBodyComponent("identifier", identifier)
      .addBodyComponent("title", newTitle)
      .build();
}

PaletteEditorTypeAttributesChangeAction PaletteEditorTypeAttributesChangeAction::make(
    const PaletteEditorState& state, const plexa_model::ObjectTypeIdentifier& identifier,
    const plexa_model::ObjectTypeAttributes& newAttributes) {
  if (identifier.kind() != newAttributes.kind())
    toolwerk::fatalError("A type's attributes change needs attributes of the type's kind.");
  plexa_model::PaletteEditTypeAttributesChangePair pair =
      identifier.isElementType()
          ? state.palette.specificationPairForAttributesChangeOfElementType(identifier.elementTypeValue(),
                                                                           newAttributes.elementTypeValue())
          : state.palette.specificationPairForAttributesChangeOfRelationshipType(
                identifier.relationshipTypeValue(), newAttributes.relationshipTypeValue());
  return PaletteEditorTypeAttributesChangeAction{pair.forwardSpecification(), pair.backwardSpecification()};
}

PaletteEditorUndoableActionTitle PaletteEditorTypeAttributesChangeAction::title() const {
  return PaletteEditorUndoableActionTitle::changeAttributes();
}

std::string PaletteEditorTypeAttributesChangeAction::debugDescription() const {
  toolwerk::DebugDescriptionBuilder builder;
  builder.addLabelComponentTypeIdentifierFor(*this);
  if (const auto* element = forwardSpecification.elementTypeValueIfPresent())
    builder.addBodyComponent("identifier", element->identifier.rawIdentifier())
        .addBodyComponent("attributes", element->attributes);
  else
    builder.addBodyComponent("identifier", forwardSpecification.relationshipTypeValue().identifier.rawIdentifier())
        .addBodyComponent("attributes", forwardSpecification.relationshipTypeValue().attributes);
  return builder.build();
}

// ---- Revert

PaletteEditorTypesChangesRevertAction PaletteEditorTypesChangesRevertAction::makeForSelection(
    const PaletteEditorState& state) {
  const plexa_model::ObjectTypeIdentifierSets identifiers = selectedIdentifiers(state);
  plexa_model::PaletteEditTypesChangesRevertPair pair =
      identifiers.isElementType()
          ? state.palette.specificationPairForRevertingChangesOfElementTypes(identifiers.elementTypeValue())
          : state.palette.specificationPairForRevertingChangesOfRelationshipTypes(identifiers.relationshipTypeValue());
  return PaletteEditorTypesChangesRevertAction{pair.forwardSpecification(), pair.backwardSpecification()};
}

PaletteEditorUndoableActionTitle PaletteEditorTypesChangesRevertAction::title() const {
  return PaletteEditorUndoableActionTitle::revertChanges();
}

std::string PaletteEditorTypesChangesRevertAction::debugDescription() const {
  std::vector<std::string> identifiers;
  if (const auto* element = forwardSpecification.elementTypeValueIfPresent())
    identifiers = paletteEditorSortedRawIdentifiers(element->identifiers);
  else
    identifiers = paletteEditorSortedRawIdentifiers(forwardSpecification.relationshipTypeValue().identifiers);
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponentTypeIdentifierFor(*this)
      .addBodyComponent("identifiers", paletteEditorListText(identifiers))
      .build();
}

// ---- The wrapper

std::string_view PaletteEditorUndoableAction::caseName() const {
  static constexpr std::string_view names[] = {"typeCreate",      "typesDuplicate",       "typesDelete",
                                               "typesReorder",    "typeTitleChange",      "typeAttributesChange",
                                               "typesChangesRevert"};
  return names[value_.index()];
}

PaletteEditorUndoableActionTitle PaletteEditorUndoableAction::title() const {
  return std::visit([](const auto& payload) { return payload.title(); }, value_);
}

}  // namespace plexa_core
