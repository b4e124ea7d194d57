#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "plexa_core/canvas/RelationshipLabelPreviewDescriptor.h"
#include "plexa_model/diagram/RelationshipEndAnchorAttachmentDescriptor.h"
#include "plexa_model/diagram/RelationshipGeometry.h"
#include "plexa_model/types/RelationshipTypeAttributes.h"

namespace plexa_core {

// Who shows a typed relationship preview. Only the drawing reads it: a type picked on the canvas
// is shown faded.
enum class RelationshipTypedPreviewKind : std::int64_t { canvasDragDuplication, canvasSelectedType, canvasEditedType, typeEditor };

std::string_view toString(RelationshipTypedPreviewKind kind);

// A relationship drawn as one of a type: its route, how each end meets its element, the type's
// look and an optional label on it. No equality, as for the geometry and descriptors it holds.
struct RelationshipTypedPreviewDescriptor {
  static constexpr std::string_view debugTypeName = "RelationshipTypedPreviewDescriptor";

  RelationshipTypedPreviewKind kind;
  plexa_model::RelationshipGeometry geometry;
  plexa_model::RelationshipEndInteractiveAttachmentDescriptor sourceAttachmentDescriptor;
  plexa_model::RelationshipEndInteractiveAttachmentDescriptor targetAttachmentDescriptor;
  plexa_model::RelationshipTypeAttributes typeAttributes;
  std::optional<RelationshipLabelPreviewDescriptor> labelPreviewDescriptor;

  std::string debugDescription() const;
};

}  // namespace plexa_core
