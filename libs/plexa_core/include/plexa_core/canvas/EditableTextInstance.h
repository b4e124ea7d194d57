#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "plexa_model/diagram/Element.h"
#include "plexa_model/diagram/RelationshipLabel.h"
#include "toolwerk/IdentifierOf.h"
#include "vellox/scene/CanvasObject.h"

namespace plexa_core {

// Names one text on the canvas that the in-place editor can take over. Equal when the case and
// every payload are equal.
class EditableTextInstance {
 public:
  static constexpr std::string_view debugTypeName = "EditableTextInstance";

  struct ElementCaption {
    toolwerk::IdentifierOf<plexa_model::Element> elementIdentifier;
    bool operator==(const ElementCaption&) const = default;
  };
  struct RelationshipLabel {
    toolwerk::IdentifierOf<plexa_model::RelationshipLabel> labelIdentifier;
    bool operator==(const RelationshipLabel&) const = default;
  };
  struct ElementListItem {
    toolwerk::IdentifierOf<plexa_model::Element> elementIdentifier;
    std::int64_t listIndex;
    std::int64_t itemIndex;
    bool operator==(const ElementListItem&) const = default;
  };
  struct RelationshipLabelInsertion {
    bool operator==(const RelationshipLabelInsertion&) const = default;
  };

  static EditableTextInstance elementCaption(toolwerk::IdentifierOf<plexa_model::Element> elementIdentifier) {
    return EditableTextInstance(ElementCaption{std::move(elementIdentifier)});
  }
  static EditableTextInstance relationshipLabel(toolwerk::IdentifierOf<plexa_model::RelationshipLabel> labelIdentifier) {
    return EditableTextInstance(RelationshipLabel{std::move(labelIdentifier)});
  }
  static EditableTextInstance elementListItem(toolwerk::IdentifierOf<plexa_model::Element> elementIdentifier,
                                              std::int64_t listIndex, std::int64_t itemIndex) {
    return EditableTextInstance(ElementListItem{std::move(elementIdentifier), listIndex, itemIndex});
  }
  static EditableTextInstance relationshipLabelInsertion() {
    return EditableTextInstance(RelationshipLabelInsertion{});
  }

  template <class Case>
  bool is() const {
    return std::holds_alternative<Case>(case_);
  }
  template <class Case>
  const Case* getIf() const {
    return std::get_if<Case>(&case_);
  }
  template <class Visitor>
  decltype(auto) visit(Visitor&& visitor) const {
    return std::visit(std::forward<Visitor>(visitor), case_);
  }

  // The identifier of the canvas object that draws the text: "element_<id>" for an element's
  // caption and list items, "relationshipLabel_<id>" for a label, and the label-insertion
  // object.
  vellox::CanvasObjectIdentifier canvasObjectIdentifier() const;

  bool operator==(const EditableTextInstance&) const = default;

  std::string_view caseName() const;
  std::string debugDescription() const;

 private:
  using Case = std::variant<ElementCaption, RelationshipLabel, ElementListItem, RelationshipLabelInsertion>;
  explicit EditableTextInstance(Case value) : case_(std::move(value)) {}
  Case case_;
};

}  // namespace plexa_core

template <>
struct std::hash<plexa_core::EditableTextInstance> {
  std::size_t operator()(const plexa_core::EditableTextInstance& instance) const noexcept;
};
