#pragma once

#include <string>

#include "plexa_core/canvas/TypeCellCardStrings.h"
#include "plexa_core/services/ObjectStrings.h"

namespace plexa_core {

// The text of the type editor's preview when several types are selected.
struct TypeEditorPreviewLabelStrings {
  std::string multipleSelectionString;

  bool operator==(const TypeEditorPreviewLabelStrings&) const = default;
};

// The localized texts the core draws, built once by the application and handed to every
// document's reducer, which hands them on to sessions and canvas objects.
struct DocumentStrings {
  ObjectStrings objectStrings;
  // The sample captions of the palette's type cards.
  TypeCellCardStrings typeCellCardStrings;
  TypeEditorPreviewLabelStrings typeEditorPreviewLabelStrings;

  bool operator==(const DocumentStrings&) const = default;
};

}  // namespace plexa_core
