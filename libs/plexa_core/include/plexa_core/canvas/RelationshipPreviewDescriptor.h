#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "plexa_core/canvas/RelationshipDragPreviewDescriptor.h"
#include "plexa_core/canvas/RelationshipTypedPreviewDescriptor.h"
#include "plexa_core/canvas/RelationshipUntypedPreviewComponent.h"
#include "vellox/scene/TaggedUnion.h"

namespace plexa_core {

// What the preview of a relationship being inserted draws: the drag preview while no type has
// been asked for, the placeholder line while the type is missing, or the relationship as one of
// its type. No equality, as for the descriptors it holds.
class RelationshipPreviewDescriptor
    : public vellox::TaggedUnion<RelationshipDragPreviewDescriptor, RelationshipUntypedPreviewDescriptor,
                                 RelationshipTypedPreviewDescriptor> {
 public:
  using Drag = RelationshipDragPreviewDescriptor;
  using Untyped = RelationshipUntypedPreviewDescriptor;
  using Typed = RelationshipTypedPreviewDescriptor;

  static RelationshipPreviewDescriptor drag(Drag descriptor) { return RelationshipPreviewDescriptor(std::move(descriptor)); }
  static RelationshipPreviewDescriptor untyped(Untyped descriptor) {
    return RelationshipPreviewDescriptor(std::move(descriptor));
  }
  static RelationshipPreviewDescriptor typed(Typed descriptor) { return RelationshipPreviewDescriptor(std::move(descriptor)); }

  std::string_view caseName() const;
  std::string debugDescription() const;

  // The TaggedUnion's equality would need the payloads'.
  bool operator==(const RelationshipPreviewDescriptor&) const = delete;

 private:
  using TaggedUnion::TaggedUnion;
};

}  // namespace plexa_core
