#pragma once

#include <cstdint>
#include <variant>

namespace plexa_core {

// The count label of the palette editor's types bar: the number of types of the shown kind while
// nothing is selected, else the selection's counts.
class PaletteEditorTypesBarLabelValue {
 public:
  struct ElementTypes {
    std::int64_t count = 0;
    bool operator==(const ElementTypes&) const = default;
  };
  struct RelationshipTypes {
    std::int64_t count = 0;
    bool operator==(const RelationshipTypes&) const = default;
  };
  struct Selection {
    std::int64_t selectionCount = 0;
    std::int64_t totalCount = 0;
    std::int64_t usedCount = 0;
    bool operator==(const Selection&) const = default;
  };

  static PaletteEditorTypesBarLabelValue elementTypes(std::int64_t count) { return {ElementTypes{count}}; }
  static PaletteEditorTypesBarLabelValue relationshipTypes(std::int64_t count) { return {RelationshipTypes{count}}; }
  static PaletteEditorTypesBarLabelValue selection(std::int64_t selectionCount, std::int64_t totalCount,
                                                   std::int64_t usedCount) {
    return {Selection{selectionCount, totalCount, usedCount}};
  }

  template <class Visitor>
  decltype(auto) visit(Visitor&& visitor) const {
    return std::visit(static_cast<Visitor&&>(visitor), value_);
  }

  bool operator==(const PaletteEditorTypesBarLabelValue&) const = default;

 private:
  using Value = std::variant<ElementTypes, RelationshipTypes, Selection>;
  PaletteEditorTypesBarLabelValue(Value value) : value_(value) {}

  Value value_;
};

}  // namespace plexa_core
