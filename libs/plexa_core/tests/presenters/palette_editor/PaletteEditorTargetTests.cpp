#include "plexa_core/presenters/palette_editor/PaletteEditorTarget.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "plexa_core/presenters/palette_editor/PaletteEditorTab.h"
#include "plexa_model/types/ObjectType.h"

namespace plexa_core {
namespace {

TEST(PaletteEditorTabTest, IndexAndTypeKindRoundTripAndOnlyZeroAndOneNameATab) {
  for (const PaletteEditorTab tab : {PaletteEditorTab::elementTypes, PaletteEditorTab::relationshipTypes}) {
    EXPECT_EQ(paletteEditorTab(index(tab)), tab);
    EXPECT_EQ(paletteEditorTab(typeKind(tab)), tab);
  }
  EXPECT_EQ(index(PaletteEditorTab::elementTypes), 0);
  EXPECT_EQ(index(PaletteEditorTab::relationshipTypes), 1);
  EXPECT_EQ(typeKind(PaletteEditorTab::relationshipTypes), plexa_model::ObjectTypeKind::relationshipType);
  for (const std::int64_t stored : {-1, 2, 100}) EXPECT_EQ(paletteEditorTab(stored), std::nullopt) << stored;
}

TEST(PaletteEditorTargetTest, ATypeOpensTheTabOfItsKindAndTargetsCompareByCaseAndPayload) {
  const auto elementType = plexa_model::ObjectTypeIdentifier::elementType(toolwerk::IdentifierOf<plexa_model::ElementType>("t"));
  const auto relationshipType =
      plexa_model::ObjectTypeIdentifier::relationshipType(toolwerk::IdentifierOf<plexa_model::RelationshipType>("t"));

  EXPECT_EQ(PaletteEditorTarget::type(elementType).targetTab(), PaletteEditorTab::elementTypes);
  EXPECT_EQ(PaletteEditorTarget::type(relationshipType).targetTab(), PaletteEditorTab::relationshipTypes);
  EXPECT_EQ(PaletteEditorTarget::tab(PaletteEditorTab::relationshipTypes).targetTab(),
            PaletteEditorTab::relationshipTypes);

  // The same raw identifier of the other kind is another type.
  EXPECT_NE(PaletteEditorTarget::type(elementType), PaletteEditorTarget::type(relationshipType));
  EXPECT_NE(PaletteEditorTarget::type(elementType), PaletteEditorTarget::tab(PaletteEditorTab::elementTypes));
  EXPECT_EQ(PaletteEditorTarget::type(elementType), PaletteEditorTarget::type(elementType));
  EXPECT_EQ(PaletteEditorTarget::type(relationshipType).debugDescription(),
            "PaletteEditorTarget.type(relationshipType, t)");
}

}  // namespace
}  // namespace plexa_core
