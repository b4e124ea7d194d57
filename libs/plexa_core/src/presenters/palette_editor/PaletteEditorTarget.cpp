#include "plexa_core/presenters/palette_editor/PaletteEditorTarget.h"

#include <string>

namespace plexa_core {

PaletteEditorTab PaletteEditorTarget::targetTab() const {
  if (is<Tab>()) return as<Tab>().tab;
  return paletteEditorTab(as<Type>().type.kind());
}

std::string PaletteEditorTarget::debugDescription() const {
  if (is<Tab>()) return "PaletteEditorTarget.tab(" + std::string(toString(as<Tab>().tab)) + ")";
  const plexa_model::ObjectTypeIdentifier& type = as<Type>().type;
  const std::string& raw = type.isElementType() ? type.elementTypeValue().rawIdentifier()
                                              : type.relationshipTypeValue().rawIdentifier();
  return "PaletteEditorTarget.type(" + std::string(plexa_model::toString(type.kind())) + ", " + raw + ")";
}

}  // namespace plexa_core
