#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "plexa_model/types/EditedPalette.h"

namespace plexa_model::testing {

using EId = toolwerk::IdentifierOf<ElementType>;
using RId = toolwerk::IdentifierOf<RelationshipType>;

inline ElementTypeAttributes elementAttributes(ElementShape shape, ElementColorScheme colorScheme = ElementColorScheme::color0) {
  ElementTypeAttributes attributes;
  attributes.shape = shape;
  attributes.colorScheme = colorScheme;
  return attributes;
}

inline RelationshipTypeAttributes relationshipAttributes(RelationshipLineStyle lineStyle) {
  RelationshipTypeAttributes attributes;
  attributes.lineStyle = lineStyle;
  return attributes;
}

// An element type whose identifier is `identifier`; each gets different attributes so that a
// value mix-up shows.
inline ElementType elementType(const std::string& identifier, std::optional<std::string> title = std::nullopt) {
  auto shape = static_cast<ElementShape>(identifier.size() % 3);
  auto scheme = static_cast<ElementColorScheme>(identifier.back() % 9);
  return ElementType(EId(identifier), std::move(title), elementAttributes(shape, scheme));
}

inline RelationshipType relationshipType(const std::string& identifier, std::optional<std::string> title = std::nullopt) {
  return RelationshipType(RId(identifier), std::move(title),
                          relationshipAttributes(static_cast<RelationshipLineStyle>(identifier.back() % 2)));
}

inline std::vector<ElementType> elementTypes(const std::vector<std::string>& identifiers) {
  std::vector<ElementType> types;
  for (const std::string& identifier : identifiers) types.push_back(elementType(identifier, "Title " + identifier));
  return types;
}

inline PaletteEditChangeToken token(const std::string& raw) { return PaletteEditChangeToken(raw); }

// Element types A to E (B and D used by objects), relationship types R and S (R used).
inline EditedPalette fivePalette() {
  return EditedPalette(Palette(elementTypes({"A", "B", "C", "D", "E"}), {relationshipType("R"), relationshipType("S")}),
                       {EId("B"), EId("D")}, {RId("R")});
}

template <class T>
std::vector<std::string> rawOrder(const EditedPaletteTypesCollection<T>& collection) {
  std::vector<std::string> raw;
  for (const auto& identifier : collection.orderedIdentifiers()) raw.push_back(identifier.rawIdentifier());
  return raw;
}

inline std::vector<std::int64_t> sorted(const std::unordered_set<std::int64_t>& indices) {
  std::vector<std::int64_t> result(indices.begin(), indices.end());
  std::sort(result.begin(), result.end());
  return result;
}

// Runs `action`, expecting it to throw exactly `expected`.
template <class Error, class Action>
void expectThrows(const Error& expected, Action&& action) {
  try {
    action();
    ADD_FAILURE() << "expected " << expected.debugDescription();
  } catch (const Error& error) {
    EXPECT_EQ(error, expected) << error.debugDescription();
  }
}

// The title-change pair for an element type, applied forward with the token.
inline void retitleElementType(EditedPalette& palette, const std::string& identifier, std::optional<std::string> title,
                               const std::string& tokenRaw) {
  auto pair = palette.specificationPairForTitleChangeOfElementType(EId(identifier), std::move(title));
  palette.changeTypeTitle(pair.forward(), token(tokenRaw));
}

}  // namespace plexa_model::testing
