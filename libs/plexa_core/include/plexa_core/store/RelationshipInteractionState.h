#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plexa_model/grid/TaggedUnion.h"
#include "plexa_model/routes/RouteAdjustmentValues.h"
#include "plexa_model/routes/RouteDragAdjustmentResult.h"

namespace plexa_core {

namespace relationship_highlight_cases {
// Its route is dragged; the highlight holds the dragged part and the pieces the drag merges away.
struct DragAdjustment {
  plexa_model::RouteDragAdjustmentHighlight highlight;
  bool operator==(const DragAdjustment&) const = default;
};
// One of its ends is reattached; the highlight, when there is one, holds the merged pieces.
struct DragReattachment {
  std::optional<plexa_model::RouteEndChangeHighlight> highlight;
  bool operator==(const DragReattachment&) const = default;
};
// An element it is attached to is moved.
struct DragAttachedElement {
  std::optional<std::vector<plexa_model::RouteCollapsedPath>> collapsedPaths;
  bool operator==(const DragAttachedElement&) const = default;
};
struct None {
  bool operator==(const None&) const = default;
};
struct Hover {
  bool operator==(const Hover&) const = default;
};
}  // namespace relationship_highlight_cases

// What an interaction in progress does with a relationship; its canvas object turns it into the
// relationship's look.
class RelationshipInteractionHighlightState
    : public plexa_model::TaggedUnion<relationship_highlight_cases::DragAdjustment,
                                      relationship_highlight_cases::DragReattachment,
                                      relationship_highlight_cases::DragAttachedElement,
                                      relationship_highlight_cases::None, relationship_highlight_cases::Hover> {
 public:
  using DragAdjustment = relationship_highlight_cases::DragAdjustment;
  using DragReattachment = relationship_highlight_cases::DragReattachment;
  using DragAttachedElement = relationship_highlight_cases::DragAttachedElement;
  using None = relationship_highlight_cases::None;
  using Hover = relationship_highlight_cases::Hover;

  static RelationshipInteractionHighlightState dragAdjustment(plexa_model::RouteDragAdjustmentHighlight highlight) {
    return RelationshipInteractionHighlightState(DragAdjustment{std::move(highlight)});
  }
  static RelationshipInteractionHighlightState dragReattachment(
      std::optional<plexa_model::RouteEndChangeHighlight> highlight) {
    return RelationshipInteractionHighlightState(DragReattachment{std::move(highlight)});
  }
  static RelationshipInteractionHighlightState dragAttachedElement(
      std::optional<std::vector<plexa_model::RouteCollapsedPath>> collapsedPaths) {
    return RelationshipInteractionHighlightState(DragAttachedElement{std::move(collapsedPaths)});
  }
  static RelationshipInteractionHighlightState none() { return RelationshipInteractionHighlightState(None{}); }
  static RelationshipInteractionHighlightState hover() { return RelationshipInteractionHighlightState(Hover{}); }

  std::string_view caseName() const;
  bool operator==(const RelationshipInteractionHighlightState& other) const { return sameCaseAndPayload(other); }
  // The case name, with the payload's text for the three drag cases.
  std::string debugDescription() const;

 private:
  using TaggedUnion::TaggedUnion;
};

// The interaction flags a relationship's canvas object carries, written by the store and the
// sessions.
struct RelationshipInteractionState {
  bool isSelected = false;
  RelationshipInteractionHighlightState highlightState = RelationshipInteractionHighlightState::none();

  bool operator==(const RelationshipInteractionState&) const = default;
  std::string debugDescription() const;
};

}  // namespace plexa_core
