#pragma once

#include <string>
#include <string_view>

#include "plexa_model/grid/TaggedUnion.h"

namespace plexa_core {

namespace relationship_label_highlight_cases {
// Its relationship takes part in an interaction: an element it is attached to is moved, an end
// is reattached or its route is dragged. Covered when the dragged route handle lies on the label.
struct RelatedInteraction {
  bool coveredByDragHandle;
  bool operator==(const RelatedInteraction&) const = default;
};
struct None {
  bool operator==(const None&) const = default;
};
// The label itself is dragged.
struct Movement {
  bool operator==(const Movement&) const = default;
};
// Its caption is edited in place.
struct Editing {
  bool operator==(const Editing&) const = default;
};
}  // namespace relationship_label_highlight_cases

// What an interaction in progress does with a relationship label; the label's canvas object turns
// it into the label's look.
class RelationshipLabelInteractionHighlightState
    : public plexa_model::TaggedUnion<relationship_label_highlight_cases::RelatedInteraction,
                                      relationship_label_highlight_cases::None,
                                      relationship_label_highlight_cases::Movement,
                                      relationship_label_highlight_cases::Editing> {
 public:
  using RelatedInteraction = relationship_label_highlight_cases::RelatedInteraction;
  using None = relationship_label_highlight_cases::None;
  using Movement = relationship_label_highlight_cases::Movement;
  using Editing = relationship_label_highlight_cases::Editing;

  static RelationshipLabelInteractionHighlightState relatedInteraction(bool coveredByDragHandle) {
    return RelationshipLabelInteractionHighlightState(RelatedInteraction{coveredByDragHandle});
  }
  static RelationshipLabelInteractionHighlightState none() { return RelationshipLabelInteractionHighlightState(None{}); }
  static RelationshipLabelInteractionHighlightState movement() {
    return RelationshipLabelInteractionHighlightState(Movement{});
  }
  static RelationshipLabelInteractionHighlightState editing() {
    return RelationshipLabelInteractionHighlightState(Editing{});
  }

  // Related and covered by the dragged handle.
  bool isCoveredByDragHandle() const {
    return is<RelatedInteraction>() && as<RelatedInteraction>().coveredByDragHandle;
  }

  std::string_view caseName() const;
  bool operator==(const RelationshipLabelInteractionHighlightState& other) const { return sameCaseAndPayload(other); }
  // The case name, with the covered flag for a related interaction.
  std::string debugDescription() const;

 private:
  using TaggedUnion::TaggedUnion;
};

// The interaction flags a label's canvas object carries. A label is selected exactly when its
// relationship is (the store writes both together), hovered when the pointer is on it.
struct RelationshipLabelInteractionState {
  bool isSelected = false;
  bool isHovered = false;
  RelationshipLabelInteractionHighlightState highlightState = RelationshipLabelInteractionHighlightState::none();

  bool operator==(const RelationshipLabelInteractionState&) const = default;
  std::string debugDescription() const;
};

}  // namespace plexa_core
