#pragma once

#include <utility>

#include "plexa_model/grid/TaggedUnion.h"
#include "plexa_model/types/ObjectType.h"
#include "plexa_model/types/ObjectTypeKind.h"

namespace plexa_core {

namespace palette_type_editor_mode_cases {
struct CreateNew {
  plexa_model::ObjectTypeKind typeKind;
  bool operator==(const CreateNew&) const = default;
};
struct Duplicate {
  plexa_model::ObjectTypeValues values;
  bool operator==(const Duplicate&) const = default;
};
struct Edit {
  plexa_model::ObjectType type;
  bool operator==(const Edit&) const = default;
};
}  // namespace palette_type_editor_mode_cases

// What the palette popover's inline type editor works on: a new type of a kind (from the kind's
// default values), a new type starting from the values of the one it duplicates, or an existing
// type to change.
class PaletteTypeEditorMode
    : public plexa_model::TaggedUnion<palette_type_editor_mode_cases::CreateNew,
                                      palette_type_editor_mode_cases::Duplicate, palette_type_editor_mode_cases::Edit> {
 public:
  using CreateNew = palette_type_editor_mode_cases::CreateNew;
  using Duplicate = palette_type_editor_mode_cases::Duplicate;
  using Edit = palette_type_editor_mode_cases::Edit;

  static PaletteTypeEditorMode createNew(plexa_model::ObjectTypeKind typeKind) {
    return PaletteTypeEditorMode(CreateNew{typeKind});
  }
  static PaletteTypeEditorMode duplicate(plexa_model::ObjectTypeValues values) {
    return PaletteTypeEditorMode(Duplicate{std::move(values)});
  }
  static PaletteTypeEditorMode edit(plexa_model::ObjectType type) {
    return PaletteTypeEditorMode(Edit{std::move(type)});
  }

  bool operator==(const PaletteTypeEditorMode& other) const { return sameCaseAndPayload(other); }

 private:
  using TaggedUnion::TaggedUnion;
};

}  // namespace plexa_core
