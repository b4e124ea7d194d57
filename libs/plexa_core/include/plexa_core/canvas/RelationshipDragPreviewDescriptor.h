#pragma once

#include <string>
#include <string_view>

#include "plexa_model/diagram/RelationshipEndAnchorAttachmentDescriptor.h"
#include "plexa_model/diagram/RelationshipGeometry.h"

namespace plexa_core {

// A relationship being dragged out of an element, as the relationship-insertion session
// describes it: its live geometry (the route runs from the source anchor to the current target),
// the anchor the drag started at, and the target end (attached at an anchor of the element
// under the pointer, detached at the pointer, or drawn into an element's centre). No equality,
// as for the descriptors it holds.
struct RelationshipDragPreviewDescriptor {
  static constexpr std::string_view debugTypeName = "RelationshipDragPreviewDescriptor";

  plexa_model::RelationshipGeometry geometry;
  plexa_model::RelationshipEndInteractiveAnchorAttachmentDescriptor sourceAttachmentDescriptor;
  plexa_model::RelationshipEndInteractiveAttachmentDescriptor targetAttachmentDescriptor;

  std::string debugDescription() const;
};

}  // namespace plexa_core
