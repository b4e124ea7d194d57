#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "plexa_model/diagram/Attachment.h"
#include "plexa_model/diagram/Diagram.h"
#include "plexa_model/diagram/ElementGeometry.h"
#include "plexa_model/diagram/RelationshipEnd.h"
#include "plexa_model/grid/TaggedUnion.h"
#include "plexa_model/operations/ObjectsGeometryChange.h"
#include "plexa_model/types/ElementTypeAttributes.h"

namespace plexa_model {

// What drawing one end of a relationship needs to know of the element there: the anchor the end
// uses, the element's geometry and its shape. No equality, as for the geometries they hold.
struct RelationshipEndAnchorAttachmentDescriptor {
  static constexpr std::string_view debugTypeName = "RelationshipEndAnchorAttachmentDescriptor";

  ElementAnchor anchor;
  ElementGeometry elementGeometry;
  ElementShape elementShape;

  std::string debugDescription() const;
};

// The same with an interactive anchor, which may still be the element's centre.
struct RelationshipEndInteractiveAnchorAttachmentDescriptor {
  static constexpr std::string_view debugTypeName = "RelationshipEndInteractiveAnchorAttachmentDescriptor";

  ElementInteractiveAnchor interactiveAnchor;
  ElementGeometry elementGeometry;
  ElementShape elementShape;

  // At the descriptor's edge anchor.
  static RelationshipEndInteractiveAnchorAttachmentDescriptor fromAnchorAttachmentDescriptor(
      const RelationshipEndAnchorAttachmentDescriptor& descriptor) {
    return {ElementInteractiveAnchor::edge(descriptor.anchor), descriptor.elementGeometry, descriptor.elementShape};
  }

  std::string debugDescription() const;
};

struct RelationshipEndDetached {};
struct RelationshipEndExtendedToCenter {};

// How one end of a relationship is drawn during a gesture: attached at an anchor, attached to no
// element, or drawn into the element's centre.
class RelationshipEndInteractiveAttachmentDescriptor
    : public TaggedUnion<RelationshipEndInteractiveAnchorAttachmentDescriptor, RelationshipEndDetached,
                         RelationshipEndExtendedToCenter> {
 public:
  static constexpr std::string_view debugTypeName = "RelationshipEndInteractiveAttachmentDescriptor";

  static RelationshipEndInteractiveAttachmentDescriptor attached(
      const RelationshipEndInteractiveAnchorAttachmentDescriptor& descriptor) {
    return RelationshipEndInteractiveAttachmentDescriptor(descriptor);
  }
  static RelationshipEndInteractiveAttachmentDescriptor detached() {
    return RelationshipEndInteractiveAttachmentDescriptor(RelationshipEndDetached{});
  }
  static RelationshipEndInteractiveAttachmentDescriptor extendedToCenter() {
    return RelationshipEndInteractiveAttachmentDescriptor(RelationshipEndExtendedToCenter{});
  }

  bool isAttached() const { return is<RelationshipEndInteractiveAnchorAttachmentDescriptor>(); }
  std::string_view caseName() const;
  std::string debugDescription() const;

 private:
  using TaggedUnion::TaggedUnion;
};

using RelationshipEndPointersToAnchorAttachmentDescriptors =
    std::unordered_map<RelationshipEndPointer, RelationshipEndAnchorAttachmentDescriptor>;
using RelationshipEndPointersToInteractiveAttachmentDescriptors =
    std::unordered_map<RelationshipEndPointer, RelationshipEndInteractiveAttachmentDescriptor>;

// ---- Descriptors of the diagram's ends ----
//
// Every one reads element geometries and relationship routes through the geometry change (its
// entry when it has one, the stored one otherwise); shapes always come from the element's type.
// Each throws the DiagramError of the first object or type it cannot load.

// The pointer's interactive anchor, a centre kept as it is. Throws elementMissing,
// elementTypeMissing.
RelationshipEndInteractiveAnchorAttachmentDescriptor computeInteractiveAnchorAttachmentDescriptor(
    const Diagram& diagram, const ElementInteractiveAnchorPointer& pointer, const ObjectsGeometryChange& geometryChange);

// A centre is replaced by the edge through which the end's route enters the element. Throws
// relationshipMissing (only for a centre), elementMissing, elementTypeMissing.
RelationshipEndInteractiveAnchorAttachmentDescriptor computeEffectiveAnchorAttachmentDescriptor(
    const Diagram& diagram, const ElementInteractiveAnchorPointer& pointer, const RelationshipEndPointer& endPointer,
    const ObjectsGeometryChange& geometryChange);

// The anchor a pointer's end uses: its edge, or for the centre the edge the route enters through.
// Throws relationshipMissing (only for a centre).
ElementAnchor computeEffectiveAnchorForInteractiveAnchor(const Diagram& diagram,
                                                         const ElementInteractiveAnchorPointer& pointer,
                                                         const RelationshipEndPointer& endPointer,
                                                         const ObjectsGeometryChange& geometryChange);

// A fixed attachment's anchor, or for a dynamic one the edge its relationship's route enters
// through at the end that names it. Throws attachmentMissing (also for a dynamic attachment that
// its relationship names at neither end: data from a file or the clipboard may hold one),
// relationshipMissing.
ElementAnchor computeEffectiveAnchorForAttachment(const Diagram& diagram,
                                                  const Diagram::AttachmentIdentifier& attachment,
                                                  const ObjectsGeometryChange& geometryChange);

// At the attachment's effective anchor. Throws attachmentMissing, relationshipMissing,
// elementMissing, elementTypeMissing.
RelationshipEndAnchorAttachmentDescriptor computeAnchorAttachmentDescriptor(
    const Diagram& diagram, const Diagram::AttachmentIdentifier& attachment, const ObjectsGeometryChange& geometryChange);
// Of the attachment at the end.
RelationshipEndAnchorAttachmentDescriptor computeAnchorAttachmentDescriptor(
    const Diagram& diagram, const RelationshipEndPointer& endPointer, const ObjectsGeometryChange& geometryChange);
RelationshipEndInteractiveAnchorAttachmentDescriptor computeInteractiveAnchorAttachmentDescriptor(
    const Diagram& diagram, const RelationshipEndPointer& endPointer, const ObjectsGeometryChange& geometryChange);

// Both ends of every relationship the change touches: those attached to its elements and those
// it gives routes to. Its labels are not read.
RelationshipEndPointersToAnchorAttachmentDescriptors computeRelationshipEndPointersToAnchorAttachmentDescriptors(
    const Diagram& diagram, const ObjectsGeometryChange& geometryChange);

// The same as attached interactive descriptors, with the given entries taking the place of the
// computed ones (and adding ends the change does not touch).
RelationshipEndPointersToInteractiveAttachmentDescriptors computeRelationshipEndPointerToInteractiveAttachmentDescriptors(
    const Diagram& diagram, const ObjectsGeometryChange& geometryChange,
    const RelationshipEndPointersToInteractiveAttachmentDescriptors& endPointersToInteractiveAttachmentDescriptors);

}  // namespace plexa_model
