#pragma once

// What the canvas context menu applies to, as event handling tells the view when it asks for the
// menu. Building the menu's items from it is the view's business.

#include <optional>
#include <string>
#include <string_view>

#include "plexa_core/store/CanvasSelection.h"
#include "plexa_model/diagram/RelationshipLabel.h"
#include "plexa_model/grid/TaggedUnion.h"
#include "toolwerk/IdentifierOf.h"

namespace plexa_core {

struct DocumentState;

namespace canvas_context_menu_single_relationship_target_cases {
struct Label {
  toolwerk::IdentifierOf<plexa_model::RelationshipLabel> identifier;
  bool operator==(const Label&) const = default;
};
struct Body {
  bool operator==(const Body&) const = default;
};
}  // namespace canvas_context_menu_single_relationship_target_cases

// Where on the only selected relationship the menu was opened: on one of its labels, or on the
// relationship itself (its contour or a part of its route).
class CanvasContextMenuSingleRelationshipTarget
    : public plexa_model::TaggedUnion<canvas_context_menu_single_relationship_target_cases::Label,
                                      canvas_context_menu_single_relationship_target_cases::Body> {
 public:
  using Label = canvas_context_menu_single_relationship_target_cases::Label;
  using Body = canvas_context_menu_single_relationship_target_cases::Body;

  static CanvasContextMenuSingleRelationshipTarget label(toolwerk::IdentifierOf<plexa_model::RelationshipLabel> identifier) {
    return CanvasContextMenuSingleRelationshipTarget(Label{std::move(identifier)});
  }
  static CanvasContextMenuSingleRelationshipTarget body() { return CanvasContextMenuSingleRelationshipTarget(Body{}); }

  std::string_view caseName() const { return is<Label>() ? "label" : "body"; }
  bool operator==(const CanvasContextMenuSingleRelationshipTarget& other) const { return sameCaseAndPayload(other); }
  // "label(<identifier>)", "body".
  std::string debugDescription() const;

 private:
  using TaggedUnion::TaggedUnion;
};

namespace canvas_context_menu_descriptor_cases {
struct SingleRelationship {
  CanvasContextMenuSingleRelationshipTarget target;
  bool operator==(const SingleRelationship&) const = default;
};
struct Canvas {
  bool operator==(const Canvas&) const = default;
};
struct SingleElement {
  bool operator==(const SingleElement&) const = default;
};
struct MultipleElements {
  bool operator==(const MultipleElements&) const = default;
};
struct MultipleRelationships {
  bool operator==(const MultipleRelationships&) const = default;
};
struct MultipleObjects {
  bool operator==(const MultipleObjects&) const = default;
};
}  // namespace canvas_context_menu_descriptor_cases

// The objects the menu acts on: nothing (the canvas), one element, several elements, one
// relationship, several relationships, or at least one of each.
class CanvasContextMenuDescriptor
    : public plexa_model::TaggedUnion<canvas_context_menu_descriptor_cases::SingleRelationship,
                                      canvas_context_menu_descriptor_cases::Canvas,
                                      canvas_context_menu_descriptor_cases::SingleElement,
                                      canvas_context_menu_descriptor_cases::MultipleElements,
                                      canvas_context_menu_descriptor_cases::MultipleRelationships,
                                      canvas_context_menu_descriptor_cases::MultipleObjects> {
 public:
  using SingleRelationship = canvas_context_menu_descriptor_cases::SingleRelationship;
  using Canvas = canvas_context_menu_descriptor_cases::Canvas;
  using SingleElement = canvas_context_menu_descriptor_cases::SingleElement;
  using MultipleElements = canvas_context_menu_descriptor_cases::MultipleElements;
  using MultipleRelationships = canvas_context_menu_descriptor_cases::MultipleRelationships;
  using MultipleObjects = canvas_context_menu_descriptor_cases::MultipleObjects;

  static CanvasContextMenuDescriptor singleRelationship(CanvasContextMenuSingleRelationshipTarget target) {
    return CanvasContextMenuDescriptor(SingleRelationship{std::move(target)});
  }
  static CanvasContextMenuDescriptor canvas() { return CanvasContextMenuDescriptor(Canvas{}); }
  static CanvasContextMenuDescriptor singleElement() { return CanvasContextMenuDescriptor(SingleElement{}); }
  static CanvasContextMenuDescriptor multipleElements() { return CanvasContextMenuDescriptor(MultipleElements{}); }
  static CanvasContextMenuDescriptor multipleRelationships() {
    return CanvasContextMenuDescriptor(MultipleRelationships{});
  }
  static CanvasContextMenuDescriptor multipleObjects() { return CanvasContextMenuDescriptor(MultipleObjects{}); }

  // The descriptor of the selection the menu acts on once the context menu's actions are
  // reduced: `newSelection` when given, else the state's. The label counts only when that
  // selection is one relationship alone.
  static CanvasContextMenuDescriptor forSelection(
      const std::optional<CanvasSelection>& newSelection,
      const std::optional<toolwerk::IdentifierOf<plexa_model::RelationshipLabel>>& identifierOfTargetRelationshipLabel,
      const DocumentState& state);

  std::string_view caseName() const;
  bool operator==(const CanvasContextMenuDescriptor& other) const { return sameCaseAndPayload(other); }
  // "canvas", "singleRelationship(body)", "singleRelationship(label(<identifier>))", ...
  std::string debugDescription() const;

 private:
  using TaggedUnion::TaggedUnion;
};

}  // namespace plexa_core
