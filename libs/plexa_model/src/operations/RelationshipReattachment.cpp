#include "plexa_model/operations/RelationshipReattachment.h"

#include "plexa_model/diagram/RelationshipEndAnchorAttachmentDescriptor.h"
#include "plexa_model/diagram/RelationshipRouteEnds.h"
#include "plexa_model/operations/RelationshipEditGeometry.h"
#include "plexa_model/operations/RelationshipRerouting.h"

namespace plexa_model {

namespace {

bool extendsToInnerAnchors(const Diagram& diagram, const Diagram::RelationshipIdentifier& relationship,
                           RelationshipEnd reattachedEnd, const ElementInteractiveAnchorPointer* anchorTarget) {
  const Attachment& other = diagram.loadAttachment(relationship, opposite(reattachedEnd));
  if (anchorTarget == nullptr) return true;
  return !(anchorTarget->interactiveAnchor.isCenter() && anchorTarget->elementIdentifier == other.elementIdentifier &&
           other.kind.isDynamic());
}

RouteEndDefinition endDefinitionAt(const Diagram& diagram, const ElementInteractiveAnchorPointer& target) {
  return computeRouteEndDefinition(diagram, target.elementIdentifier, target.interactiveAnchor.anchor());
}

struct ReattachedRoute {
  ObjectsGeometryChange geometryChange;
  std::unordered_set<RouteEnd> extendedEnds;
  std::optional<RouteEndChangeHighlight> highlight;
};

ReattachedRoute reattachedRoute(const Diagram& diagram, const Diagram::RelationshipIdentifier& relationship,
                                RelationshipEnd end, RouteEndDefinition endDefinition,
                                const RouteEndChangeOptions& options) {
  RouteEndChange change = RouteEndChange::singleEnd(RouteSingleEndChange{routeEnd(end), std::move(endDefinition)});
  RelationshipReroutingResult rerouted = rerouteRelationship(diagram, relationship, change, {}, options);
  ObjectsGeometryChange geometryChange = completeGeometryChange(
      diagram, ObjectsGeometryChange({}, {{relationship, std::move(rerouted.geometry)}}, {}));
  return {std::move(geometryChange), std::move(rerouted.extendedEnds), std::move(rerouted.highlight)};
}

RelationshipEndsToInteractiveAttachmentDescriptors attachmentDescriptors(
    const Diagram& diagram, const Diagram::RelationshipIdentifier& relationship, RelationshipEnd end,
    const ElementInteractiveAnchorPointer* anchorTarget, const ReattachedRoute& route) {
  RelationshipEndsToInteractiveAttachmentDescriptors descriptors;
  if (anchorTarget == nullptr) {
    descriptors.emplace(end, RelationshipEndInteractiveAttachmentDescriptor::detached());
  } else if (anchorTarget->interactiveAnchor.isCenter() && !route.extendedEnds.contains(routeEnd(end))) {
    // The route meets the element at an edge after all: the handle goes there.
    descriptors.emplace(end, RelationshipEndInteractiveAttachmentDescriptor::attached(computeEffectiveAnchorAttachmentDescriptor(
                                 diagram, *anchorTarget, RelationshipEndPointer(relationship, end), route.geometryChange)));
  } else {
    descriptors.emplace(end, RelationshipEndInteractiveAttachmentDescriptor::attached(
                                 computeInteractiveAnchorAttachmentDescriptor(diagram, *anchorTarget, route.geometryChange)));
  }
  if (route.extendedEnds.contains(routeEnd(opposite(end))))
    descriptors.emplace(opposite(end), RelationshipEndInteractiveAttachmentDescriptor::extendedToCenter());
  return descriptors;
}

RelationshipHandleTarget endHandleTarget(const Diagram& diagram, const Diagram::RelationshipIdentifier& relationship,
                                         RelationshipEnd end, const ReattachedRoute& route,
                                         const RelationshipEndsToInteractiveAttachmentDescriptors& descriptors) {
  return makeHandleTargetForRelationship(diagram, relationship, end, route.geometryChange, descriptors.at(end));
}

ObjectsOrderChange reattachedRelationshipToFront(const Diagram& diagram, const Diagram::RelationshipIdentifier& relationship) {
  return makeBringToFrontOrderChange(diagram, {}, {relationship}, {});
}

// Moves the attachment to the specification's element and kind; its identifier, relationship and
// the relationship's ends stay as they are. The caller has checked that the attachment and both
// elements exist.
void applyAttachmentSpecification(Diagram& diagram, const AttachmentSpecification& specification) {
  Diagram::ElementIdentifier current = diagram.loadAttachment(specification.identifier).elementIdentifier;
  removeAttachmentIdentifier(diagram, specification.identifier, current);
  insertAttachmentIdentifier(diagram, specification.identifier, specification.elementIdentifier);
  Attachment& stored = diagram.data.attachments.mutate().find(specification.identifier)->second;
  stored.elementIdentifier = specification.elementIdentifier;
  stored.kind = specification.kind;
}

void checkAttachmentSpecification(const Diagram& diagram, const AttachmentSpecification& specification) {
  diagram.loadElement(diagram.loadAttachment(specification.identifier).elementIdentifier);
  diagram.loadElement(specification.elementIdentifier);
}

}  // namespace

bool shouldExtendRouteToInnerAnchors(const Diagram& diagram, const Diagram::RelationshipIdentifier& relationship,
                                     RelationshipEnd reattachedEnd, const RelationshipInteractiveTarget& interactiveTarget) {
  std::optional<RelationshipInteractiveAnchorTarget> anchorTarget = interactiveTarget.interactiveAnchorTarget();
  return extendsToInnerAnchors(diagram, relationship, reattachedEnd,
                               anchorTarget ? &anchorTarget->interactiveAnchorPointer : nullptr);
}

RelationshipReattachmentInteractionBeginEffect beginRelationshipReattachmentInteraction(
    const Diagram& diagram, const Diagram::RelationshipIdentifier& relationshipIdentifier, RelationshipEnd reattachedEnd) {
  const Attachment& attachment = diagram.loadAttachment(relationshipIdentifier, reattachedEnd);
  ElementInteractiveAnchorPointer current{attachment.elementIdentifier,
                                          ElementInteractiveAnchor::forAttachmentKind(attachment.kind)};
  RouteEndChangeOptions options{true, extendsToInnerAnchors(diagram, relationshipIdentifier, reattachedEnd, &current)};
  ReattachedRoute route =
      reattachedRoute(diagram, relationshipIdentifier, reattachedEnd, endDefinitionAt(diagram, current), options);
  RelationshipEndsToInteractiveAttachmentDescriptors descriptors =
      attachmentDescriptors(diagram, relationshipIdentifier, reattachedEnd, &current, route);
  RelationshipHandleTarget handleTarget = endHandleTarget(diagram, relationshipIdentifier, reattachedEnd, route, descriptors);
  Diagram::RelationshipLabelIdentifierSet labels = diagram.identifiersOfLabelsAttachedToRelationship(relationshipIdentifier);
  ObjectsOrderChange orderChange = reattachedRelationshipToFront(diagram, relationshipIdentifier);
  return {std::move(labels), std::move(handleTarget), std::move(descriptors), std::move(route.geometryChange),
          std::move(orderChange)};
}

RelationshipReattachmentInteractionUpdateEffect updateRelationshipReattachmentInteraction(
    const Diagram& diagram, const Diagram::RelationshipIdentifier& relationshipIdentifier, RelationshipEnd reattachedEnd,
    const RelationshipInteractiveTarget& interactiveTarget) {
  std::optional<RelationshipInteractiveAnchorTarget> anchorTarget = interactiveTarget.interactiveAnchorTarget();
  const ElementInteractiveAnchorPointer* pointer = anchorTarget ? &anchorTarget->interactiveAnchorPointer : nullptr;
  RouteEndDefinition endDefinition = pointer != nullptr
                                         ? endDefinitionAt(diagram, *pointer)
                                         : RouteEndDefinition::interactive(interactiveTarget.as<GridPoint>());
  RouteEndChangeOptions options{pointer != nullptr,
                                extendsToInnerAnchors(diagram, relationshipIdentifier, reattachedEnd, pointer)};
  ReattachedRoute route = reattachedRoute(diagram, relationshipIdentifier, reattachedEnd, std::move(endDefinition), options);
  RelationshipEndsToInteractiveAttachmentDescriptors descriptors =
      attachmentDescriptors(diagram, relationshipIdentifier, reattachedEnd, pointer, route);
  RelationshipHandleTarget handleTarget = endHandleTarget(diagram, relationshipIdentifier, reattachedEnd, route, descriptors);
  return {std::move(handleTarget), std::move(route.highlight), std::move(descriptors), std::move(route.geometryChange)};
}

bool hasRelationshipReattachmentEffect(const Diagram& diagram, const RelationshipReattachmentForwardSpecification& forward) {
  const Attachment& attachment = diagram.loadAttachment(forward.relationshipIdentifier, forward.relationshipEnd);
  const ElementInteractiveAnchorPointer& target = forward.interactiveAnchorTarget.interactiveAnchorPointer;
  if (attachment.elementIdentifier != target.elementIdentifier) return true;
  return attachment.kind != target.interactiveAnchor.attachmentKind();
}

RelationshipReattachmentEffect reattachRelationship(Diagram& diagram,
                                                    const RelationshipReattachmentSpecification& specification) {
  if (specification.isForward()) {
    const RelationshipReattachmentForwardSpecification& forward = specification.forwardValue();
    const ElementInteractiveAnchorPointer& target = forward.interactiveAnchorTarget.interactiveAnchorPointer;
    ReattachedRoute route = reattachedRoute(diagram, forward.relationshipIdentifier, forward.relationshipEnd,
                                            endDefinitionAt(diagram, target), RouteEndChangeOptions{true, false});
    AttachmentSpecification attachment(
        diagram.identifierOfAttachmentAtRelationship(forward.relationshipIdentifier, forward.relationshipEnd),
        target.elementIdentifier, target.interactiveAnchor.attachmentKind());
    ObjectsOrderChange orderChange = reattachedRelationshipToFront(diagram, forward.relationshipIdentifier);
    checkAttachmentSpecification(diagram, attachment);
    applyGeometryAndOrderChange(diagram, route.geometryChange, orderChange);
    applyAttachmentSpecification(diagram, attachment);
    return {forward.relationshipIdentifier, attachment.identifier, route.geometryChange.relationshipLabelIdentifiers()};
  }
  const RelationshipReattachmentBackwardSpecification& backward = specification.backwardValue();
  checkAttachmentSpecification(diagram, backward.attachmentSpecification);
  applyGeometryAndOrderChange(diagram, backward.geometryChange, backward.orderChange);
  applyAttachmentSpecification(diagram, backward.attachmentSpecification);
  return {backward.relationshipIdentifier, backward.attachmentSpecification.identifier,
          backward.geometryChange.relationshipLabelIdentifiers()};
}

RelationshipReattachmentBackwardSpecification computeBackwardRelationshipReattachmentSpecification(
    const Diagram& diagram, const RelationshipReattachmentForwardSpecification& forward) {
  const Attachment& attachment = diagram.loadAttachment(forward.relationshipIdentifier, forward.relationshipEnd);
  AttachmentSpecification attachmentSpecification(attachment.identifier, attachment.elementIdentifier, attachment.kind);
  GeometryAndOrderSnapshot snapshot = makeGeometryAndOrderSnapshotWithAttachedObjects(diagram, {}, {forward.relationshipIdentifier}, {});
  return {forward.relationshipIdentifier, std::move(attachmentSpecification), std::move(snapshot.geometryChange),
          std::move(snapshot.orderChange)};
}

void removeAttachmentIdentifier(Diagram& diagram, const Diagram::AttachmentIdentifier& attachment,
                                const Diagram::ElementIdentifier& fromElementIdentifiedBy) {
  diagram.loadElement(fromElementIdentifiedBy);
  diagram.data.elementsKeepingTypes().find(fromElementIdentifiedBy).value().attachmentIdentifiers.erase(attachment);
}

void insertAttachmentIdentifier(Diagram& diagram, const Diagram::AttachmentIdentifier& attachment,
                                const Diagram::ElementIdentifier& intoElementIdentifiedBy) {
  diagram.loadElement(intoElementIdentifiedBy);
  diagram.data.elementsKeepingTypes().find(intoElementIdentifiedBy).value().attachmentIdentifiers.insert(attachment);
}

}  // namespace plexa_model
