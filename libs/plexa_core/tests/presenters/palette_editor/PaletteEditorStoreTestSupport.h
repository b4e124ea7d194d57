#pragma once

// A palette editor store over a palette of numbered types, "e0", "e1", ... titled "E0", ... and
// "r0", ... titled "R0", ..., with the test's choice of types in use; errors and identifiers come
// from fakes the test reads back.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "plexa_core/presenters/palette_editor/PaletteEditorReducer.h"
#include "plexa_core/presenters/palette_editor/PaletteEditorState.h"
#include "plexa_core/presenters/palette_editor/PaletteEditorStore.h"
#include "plexa_core/test_support/ServiceFakes.h"
#include "plexa_model/types/EditedPalette.h"
#include "plexa_model/types/Palette.h"

namespace plexa_core::palette_editor_test_support {

inline plexa_model::ObjectTypeIdentifier elementTypeIdentifier(const std::string& raw) {
  return plexa_model::ObjectTypeIdentifier::elementType(toolwerk::IdentifierOf<plexa_model::ElementType>(raw));
}
inline plexa_model::ObjectTypeIdentifier relationshipTypeIdentifier(const std::string& raw) {
  return plexa_model::ObjectTypeIdentifier::relationshipType(toolwerk::IdentifierOf<plexa_model::RelationshipType>(raw));
}

struct PaletteEditorTestPalette {
  std::int64_t elementTypeCount = 8;
  std::int64_t relationshipTypeCount = 3;
  std::vector<std::int64_t> usedElementTypes = {};
  std::vector<std::int64_t> usedRelationshipTypes = {};
  PaletteEditorTab tab = PaletteEditorTab::elementTypes;
};

inline PaletteEditorState makePaletteEditorTestState(const PaletteEditorTestPalette& configuration) {
  std::vector<plexa_model::ElementType> elementTypes;
  for (std::int64_t index = 0; index < configuration.elementTypeCount; ++index)
    elementTypes.emplace_back(toolwerk::IdentifierOf<plexa_model::ElementType>("e" + std::to_string(index)),
                              "E" + std::to_string(index), plexa_model::ElementTypeAttributes::default_);
  std::vector<plexa_model::RelationshipType> relationshipTypes;
  for (std::int64_t index = 0; index < configuration.relationshipTypeCount; ++index)
    relationshipTypes.emplace_back(toolwerk::IdentifierOf<plexa_model::RelationshipType>("r" + std::to_string(index)),
                                   "R" + std::to_string(index), plexa_model::RelationshipTypeAttributes::default_);
  plexa_model::ElementTypeIdentifierSet usedElements;
  for (std::int64_t index : configuration.usedElementTypes) usedElements.insert(elementTypes.at(index).identifier);
  plexa_model::RelationshipTypeIdentifierSet usedRelationships;
  for (std::int64_t index : configuration.usedRelationshipTypes)
    usedRelationships.insert(relationshipTypes.at(index).identifier);
  plexa_model::Palette palette(std::move(elementTypes), std::move(relationshipTypes));
  return PaletteEditorState({}, plexa_model::EditedPalette(palette, usedElements, usedRelationships),
                            PaletteEditorViewState{configuration.tab, {}, {}});
}

struct PaletteEditorStoreFixture {
  std::shared_ptr<test_support::RecordingErrorCapturer> errorCapturer =
      std::make_shared<test_support::RecordingErrorCapturer>();
  ErrorContext errorContext{errorCapturer};
  // Change tokens and new identifiers come from separate generators, so that a test can tell
  // them apart.
  std::shared_ptr<test_support::CountingUUIDGenerator> tokenGenerator =
      std::make_shared<test_support::CountingUUIDGenerator>("token-");
  std::shared_ptr<test_support::CountingUUIDGenerator> identifierGenerator =
      std::make_shared<test_support::CountingUUIDGenerator>("new-");
  std::shared_ptr<PaletteEditorReducer> reducer = std::make_shared<PaletteEditorReducer>(errorContext, tokenGenerator);
  std::shared_ptr<PaletteEditorStore> store;

  explicit PaletteEditorStoreFixture(const PaletteEditorTestPalette& configuration = {})
      : store(makePaletteEditorStore(reducer, makePaletteEditorTestState(configuration))) {}

  const PaletteEditorState& state() const { return store->state(); }
  const PaletteEditorViewState& viewState() const { return store->state().viewState; }

  void select(PaletteEditorIndexSet indices) { store->dispatch(PaletteEditorTypesSelectionAction::set(std::move(indices))); }

  // The shown tab's identifiers in order, as raw texts.
  std::vector<std::string> shownIdentifiers() const {
    std::vector<std::string> raw;
    for (const plexa_model::ObjectTypeIdentifier& identifier :
         plexa_model::unscoped(state().orderedIdentifiersOfDisplayedTypes()))
      raw.push_back(identifier.isElementType() ? identifier.elementTypeValue().rawIdentifier()
                                               : identifier.relationshipTypeValue().rawIdentifier());
    return raw;
  }

  // The change token of a type's entry, or "" when it has none.
  std::string tokenOf(const plexa_model::ObjectTypeIdentifier& identifier) const {
    const plexa_model::EditedPalette& palette = state().palette;
    const std::optional<plexa_model::PaletteEditChangeToken>* token = nullptr;
    if (const auto* element = identifier.elementTypeValueIfPresent()) {
      const auto* entry = palette.elementTypesCollection.entry(*element);
      if (entry != nullptr) token = &entry->changeToken;
    } else if (const auto* entry = palette.relationshipTypesCollection.entry(identifier.relationshipTypeValue())) {
      token = &entry->changeToken;
    }
    return token != nullptr && token->has_value() ? (*token)->rawValue : "";
  }

  std::size_t errorCount() const { return errorCapturer->errors().size(); }
};

}  // namespace plexa_core::palette_editor_test_support
