#pragma once

#include <string>
#include <utility>

#include "plexa_core/presenters/palette_editor/PaletteEditorTab.h"
#include "plexa_model/grid/TaggedUnion.h"
#include "plexa_model/types/ObjectType.h"

namespace plexa_core {

namespace palette_editor_target_cases {
struct Tab {
  PaletteEditorTab tab;
  bool operator==(const Tab&) const = default;
};
struct Type {
  plexa_model::ObjectTypeIdentifier type;
  bool operator==(const Type&) const = default;
};
}  // namespace palette_editor_target_cases

// What the palette editor opens on: a list with nothing selected, or the list of a type's kind
// with that type selected.
class PaletteEditorTarget
    : public plexa_model::TaggedUnion<palette_editor_target_cases::Tab, palette_editor_target_cases::Type> {
 public:
  using Tab = palette_editor_target_cases::Tab;
  using Type = palette_editor_target_cases::Type;

  static PaletteEditorTarget tab(PaletteEditorTab tab) { return PaletteEditorTarget(Tab{tab}); }
  static PaletteEditorTarget type(plexa_model::ObjectTypeIdentifier type) {
    return PaletteEditorTarget(Type{std::move(type)});
  }

  // The tab the editor opens on: the target's own, or the one listing the type's kind.
  PaletteEditorTab targetTab() const;

  bool operator==(const PaletteEditorTarget& other) const { return sameCaseAndPayload(other); }
  std::string debugDescription() const;

 private:
  using TaggedUnion::TaggedUnion;
};

}  // namespace plexa_core
