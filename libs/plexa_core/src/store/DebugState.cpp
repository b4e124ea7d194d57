#include "plexa_core/store/DebugState.h"

#include "toolwerk/DebugDescription.h"
#include "toolwerk/FatalError.h"

namespace plexa_core {

std::string_view toString(DuplicationCursor cursor) {
  switch (cursor) {
    case DuplicationCursor::variantA:
      return "variantA";
    case DuplicationCursor::variantB:
      return "variantB";
    case DuplicationCursor::system:
      return "system";
  }
  toolwerk::fatalError__impossibleCase();
}

std::optional<DuplicationCursor> duplicationCursorFromRawValue(std::int64_t rawValue) {
  switch (rawValue) {
    case 0:
      return DuplicationCursor::variantA;
    case 1:
      return DuplicationCursor::variantB;
    case 2:
      return DuplicationCursor::system;
    default:
      return std::nullopt;
  }
}

std::string DebugState::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponent("DebugState")
      .addBodyComponent("duplicationCursor", std::string(toString(duplicationCursor)))
      .addBodyComponent("textDebugAppearanceEnabled", textDebugAppearanceEnabled)
      .addBodyComponent("elementBodyGeometryOverlayShown", elementBodyGeometryOverlayShown)
      .addBodyComponent("elementCaptionGeometryOverlayShown", elementCaptionGeometryOverlayShown)
      .addBodyComponent("elementHoverMenuActiveAreaShown", elementHoverMenuActiveAreaShown)
      .addBodyComponent("elementAttachmentOverlayFragmentMapShown", elementAttachmentOverlayFragmentMapShown)
      .addBodyComponent("relationshipsActiveAreasShown", relationshipsActiveAreasShown)
      .addBodyComponent("relationshipsBoundingRectsShown", relationshipsBoundingRectsShown)
      .addBodyComponent("disableLoopsRemovalForRelationshipRouteAdjustment",
                        disableLoopsRemovalForRelationshipRouteAdjustment)
      .build();
}

}  // namespace plexa_core
