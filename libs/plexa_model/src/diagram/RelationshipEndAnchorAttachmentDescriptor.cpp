#include "plexa_model/diagram/RelationshipEndAnchorAttachmentDescriptor.h"

#include "plexa_model/diagram/DiagramTypeQueries.h"
#include "toolwerk/DebugDescription.h"

namespace plexa_model {

namespace {

// The element's geometry under the change and the shape of its type: the element is loaded
// first, so a missing element is reported even when the change holds a geometry for it.
struct ElementFacts {
  const ElementGeometry& geometry;
  ElementShape shape;
};

ElementFacts elementFacts(const Diagram& diagram, const Diagram::ElementIdentifier& identifier,
                          const ObjectsGeometryChange& geometryChange) {
  const Element& element = diagram.loadElement(identifier);
  const ElementShape shape = loadElementType(diagram, element.typeIdentifier).values.attributes.shape;
  return {geometryChange.elementGeometry(diagram, identifier), shape};
}

// The edge a route end enters its element through: the one whose inward direction is the end
// point's direction.
ElementAnchor enteredAnchor(const Diagram& diagram, const RelationshipEndPointer& endPointer,
                            const ObjectsGeometryChange& geometryChange) {
  const Route& route = geometryChange.relationshipGeometry(diagram, endPointer.relationshipIdentifier).route();
  return ElementAnchor(gridRectEdgeForInwardsDirection(route.endPoint(routeEnd(endPointer.end)).direction));
}

RelationshipEndAnchorAttachmentDescriptor descriptorOfAttachment(const Diagram& diagram, const Attachment& attachment,
                                                                 const ObjectsGeometryChange& geometryChange) {
  ElementAnchor anchor = computeEffectiveAnchorForAttachment(diagram, attachment.identifier, geometryChange);
  ElementFacts facts = elementFacts(diagram, attachment.elementIdentifier, geometryChange);
  return {anchor, facts.geometry, facts.shape};
}

}  // namespace

std::string RelationshipEndAnchorAttachmentDescriptor::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponentTypeIdentifierFor(*this)
      .addBodyComponent("anchor", anchor)
      .addBodyComponent("elementGeometry", elementGeometry)
      .addBodyComponent("elementShape", elementShape)
      .build();
}

std::string RelationshipEndInteractiveAnchorAttachmentDescriptor::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponentTypeIdentifierFor(*this)
      .addBodyComponent("interactiveAnchor", interactiveAnchor)
      .addBodyComponent("elementGeometry", elementGeometry)
      .addBodyComponent("elementShape", elementShape)
      .build();
}

std::string_view RelationshipEndInteractiveAttachmentDescriptor::caseName() const {
  if (isAttached()) return "attached";
  return is<RelationshipEndDetached>() ? "detached" : "extendedToCenter";
}

std::string RelationshipEndInteractiveAttachmentDescriptor::debugDescription() const {
  toolwerk::DebugDescriptionBuilder builder;
  builder.addLabelComponentTypeIdentifierFor(*this).addLabelComponentEnumCaseFor(*this);
  if (isAttached()) builder.addBodyComponent(as<RelationshipEndInteractiveAnchorAttachmentDescriptor>());
  return builder.build();
}

RelationshipEndInteractiveAnchorAttachmentDescriptor computeInteractiveAnchorAttachmentDescriptor(
    const Diagram& diagram, const ElementInteractiveAnchorPointer& pointer, const ObjectsGeometryChange& geometryChange) {
  ElementFacts facts = elementFacts(diagram, pointer.elementIdentifier, geometryChange);
  return {pointer.interactiveAnchor, facts.geometry, facts.shape};
}

RelationshipEndInteractiveAnchorAttachmentDescriptor computeEffectiveAnchorAttachmentDescriptor(
    const Diagram& diagram, const ElementInteractiveAnchorPointer& pointer, const RelationshipEndPointer& endPointer,
    const ObjectsGeometryChange& geometryChange) {
  ElementAnchor anchor = computeEffectiveAnchorForInteractiveAnchor(diagram, pointer, endPointer, geometryChange);
  ElementFacts facts = elementFacts(diagram, pointer.elementIdentifier, geometryChange);
  return {ElementInteractiveAnchor::edge(anchor), facts.geometry, facts.shape};
}

ElementAnchor computeEffectiveAnchorForInteractiveAnchor(const Diagram& diagram,
                                                         const ElementInteractiveAnchorPointer& pointer,
                                                         const RelationshipEndPointer& endPointer,
                                                         const ObjectsGeometryChange& geometryChange) {
  if (std::optional<ElementAnchor> anchor = pointer.interactiveAnchor.anchor()) return *anchor;
  return enteredAnchor(diagram, endPointer, geometryChange);
}

ElementAnchor computeEffectiveAnchorForAttachment(const Diagram& diagram,
                                                  const Diagram::AttachmentIdentifier& attachment,
                                                  const ObjectsGeometryChange& geometryChange) {
  const Attachment& loaded = diagram.loadAttachment(attachment);
  if (std::optional<ElementAnchor> anchor = loaded.kind.anchor()) return *anchor;
  const Relationship& relationship = diagram.loadRelationship(loaded.relationshipIdentifier);
  std::optional<RelationshipEnd> end = relationship.relationshipEnd(attachment);
  if (!end) throw DiagramError::attachmentMissing(attachment);
  return enteredAnchor(diagram, RelationshipEndPointer(relationship.identifier, *end), geometryChange);
}

RelationshipEndAnchorAttachmentDescriptor computeAnchorAttachmentDescriptor(
    const Diagram& diagram, const Diagram::AttachmentIdentifier& attachment, const ObjectsGeometryChange& geometryChange) {
  return descriptorOfAttachment(diagram, diagram.loadAttachment(attachment), geometryChange);
}

RelationshipEndAnchorAttachmentDescriptor computeAnchorAttachmentDescriptor(
    const Diagram& diagram, const RelationshipEndPointer& endPointer, const ObjectsGeometryChange& geometryChange) {
  const Diagram::AttachmentIdentifier& attachment =
      diagram.identifierOfAttachmentAtRelationship(endPointer.relationshipIdentifier, endPointer.end);
  return computeAnchorAttachmentDescriptor(diagram, attachment, geometryChange);
}

RelationshipEndInteractiveAnchorAttachmentDescriptor computeInteractiveAnchorAttachmentDescriptor(
    const Diagram& diagram, const RelationshipEndPointer& endPointer, const ObjectsGeometryChange& geometryChange) {
  return RelationshipEndInteractiveAnchorAttachmentDescriptor::fromAnchorAttachmentDescriptor(
      computeAnchorAttachmentDescriptor(diagram, endPointer, geometryChange));
}

RelationshipEndPointersToAnchorAttachmentDescriptors computeRelationshipEndPointersToAnchorAttachmentDescriptors(
    const Diagram& diagram, const ObjectsGeometryChange& geometryChange) {
  Diagram::RelationshipIdentifierSet relationships =
      diagram.identifiersOfRelationshipsAttachedToElements(geometryChange.elementIdentifiers());
  for (const auto& [identifier, geometry] : geometryChange.relationshipIdentifiersToGeometries())
    relationships.insert(identifier);

  RelationshipEndPointersToAnchorAttachmentDescriptors result;
  result.reserve(2 * relationships.size());
  for (const Diagram::RelationshipIdentifier& identifier : relationships) {
    const Relationship& relationship = diagram.loadRelationship(identifier);
    for (RelationshipEnd end : {RelationshipEnd::source, RelationshipEnd::target}) {
      const Attachment& attachment = diagram.loadAttachment(relationship.identifierForAttachment(end));
      result.emplace(RelationshipEndPointer(identifier, end), descriptorOfAttachment(diagram, attachment, geometryChange));
    }
  }
  return result;
}

RelationshipEndPointersToInteractiveAttachmentDescriptors computeRelationshipEndPointerToInteractiveAttachmentDescriptors(
    const Diagram& diagram, const ObjectsGeometryChange& geometryChange,
    const RelationshipEndPointersToInteractiveAttachmentDescriptors& endPointersToInteractiveAttachmentDescriptors) {
  RelationshipEndPointersToInteractiveAttachmentDescriptors result;
  for (const auto& [endPointer, descriptor] :
       computeRelationshipEndPointersToAnchorAttachmentDescriptors(diagram, geometryChange))
    result.emplace(endPointer, RelationshipEndInteractiveAttachmentDescriptor::attached(
                                   RelationshipEndInteractiveAnchorAttachmentDescriptor::fromAnchorAttachmentDescriptor(
                                       descriptor)));
  for (const auto& [endPointer, descriptor] : endPointersToInteractiveAttachmentDescriptors)
    result.insert_or_assign(endPointer, descriptor);
  return result;
}

}  // namespace plexa_model
