#include "plexa_core/store/DocumentStateSynchronization.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "plexa_core/canvas/CanvasObjectIdentifiers.h"
#include "plexa_core/canvas/ElementCanvasObject.h"
#include "plexa_core/canvas/ElementHoverMenuCanvasObject.h"
#include "plexa_core/canvas/RelationshipCanvasObject.h"
#include "plexa_core/canvas/RelationshipLabelCanvasObject.h"
#include "plexa_core/canvas/SharedObjectTypes.h"
#include "plexa_model/diagram/DiagramTypeQueries.h"
#include "plexa_model/diagram/RelationshipEndAnchorAttachmentDescriptor.h"
#include "plexa_model/diagram/RelationshipLabelPlacement.h"
#include "plexa_model/operations/ObjectsGeometryChange.h"

namespace plexa_core {

namespace {

// What one element's canvas object is reloaded with; references point into the diagram, which
// the synchronisation does not change, and the objects of one type share one copy of it.
struct ElementSynchronizationValues {
  vellox::CanvasObjectIdentifier objectIdentifier;
  const plexa_model::Element& element;
  std::shared_ptr<const plexa_model::ElementType> elementType;
};

struct RelationshipSynchronizationValues {
  vellox::CanvasObjectIdentifier objectIdentifier;
  const plexa_model::Relationship& relationship;
  std::shared_ptr<const plexa_model::RelationshipType> relationshipType;
  RelationshipCanvasObject::AttachmentDescriptor sourceAttachmentDescriptor;
  RelationshipCanvasObject::AttachmentDescriptor targetAttachmentDescriptor;
  plexa_model::AttachmentKind sourceAttachmentKind;
  plexa_model::AttachmentKind targetAttachmentKind;
};

struct RelationshipLabelSynchronizationValues {
  vellox::CanvasObjectIdentifier objectIdentifier;
  const plexa_model::RelationshipLabel& label;
  plexa_model::SubGridPoint connectionPoint;
  plexa_model::RelationshipLabelStyle labelStyle;
};

RelationshipCanvasObject::AttachmentDescriptor synchronizedAttachedEnd(
    const plexa_model::Diagram& diagram, const plexa_model::Diagram::RelationshipIdentifier& relationshipIdentifier,
    plexa_model::RelationshipEnd end) {
  return RelationshipCanvasObject::AttachmentDescriptor::attached(
      plexa_model::RelationshipEndInteractiveAnchorAttachmentDescriptor::fromAnchorAttachmentDescriptor(
          plexa_model::computeAnchorAttachmentDescriptor(diagram,
                                                         plexa_model::RelationshipEndPointer(relationshipIdentifier, end),
                                                         plexa_model::ObjectsGeometryChange::empty())));
}

}  // namespace

void syncCanvasObjectsWithDiagramObjects(
    DocumentState& state, const std::unordered_set<plexa_model::Diagram::ElementIdentifier>& elementIdentifiers,
    const std::unordered_set<plexa_model::Diagram::RelationshipIdentifier>& relationshipIdentifiers,
    const std::unordered_set<plexa_model::Diagram::RelationshipLabelIdentifier>& relationshipLabelIdentifiers,
    const vellox::CanvasChangeToken& changeToken) {
  const plexa_model::Diagram& diagram = state.diagram;
  vellox::CanvasContent& content = state.canvasContent;

  // Every lookup first: a failing one must not leave the canvas half reloaded and out of step
  // with the diagram.
  SharedObjectTypes<plexa_model::ElementType> elementTypes;
  SharedObjectTypes<plexa_model::RelationshipType> relationshipTypes;
  std::vector<ElementSynchronizationValues> elements;
  elements.reserve(elementIdentifiers.size());
  for (const auto& identifier : elementIdentifiers) {
    const plexa_model::Element& element = diagram.loadElement(identifier);
    const plexa_model::ElementType& elementType = plexa_model::loadElementType(diagram, element.typeIdentifier);
    elements.push_back({canvas_object_identifier::element(identifier), element, elementTypes.of(elementType)});
  }

  // The shown hover menu follows its element when that is reloaded (the undo and redo of every
  // edit): at the interactive frame while a session shows one, else at the diagram's.
  std::optional<plexa_model::GridRect> hoverMenuFrame;
  if (const CanvasHoverMenuTarget& target = state.canvasState.hoverMenuDisplayState.target;
      target.is<CanvasHoverMenuTarget::Element>()) {
    const auto& menuElement = target.as<CanvasHoverMenuTarget::Element>().identifier;
    if (elementIdentifiers.contains(menuElement)) {
      hoverMenuFrame = diagram.loadElement(menuElement).geometry.frame;
      if (const auto& interactiveGeometry = state.interactionState.interactiveGeometry) {
        const auto& geometries = interactiveGeometry->elementIdentifiersToGeometries();
        if (const auto found = geometries.find(menuElement); found != geometries.end())
          hoverMenuFrame = found->second.frame;
      }
    }
  }

  std::vector<RelationshipSynchronizationValues> relationships;
  relationships.reserve(relationshipIdentifiers.size());
  for (const auto& identifier : relationshipIdentifiers) {
    const plexa_model::Relationship& relationship = diagram.loadRelationship(identifier);
    const plexa_model::RelationshipType& relationshipType =
        plexa_model::loadRelationshipType(diagram, relationship.typeIdentifier);
    const plexa_model::AttachmentKind sourceKind = diagram.loadAttachment(relationship.sourceAttachmentIdentifier).kind;
    const plexa_model::AttachmentKind targetKind = diagram.loadAttachment(relationship.targetAttachmentIdentifier).kind;
    relationships.push_back({canvas_object_identifier::relationship(identifier), relationship,
                             relationshipTypes.of(relationshipType),
                             synchronizedAttachedEnd(diagram, identifier, plexa_model::RelationshipEnd::source),
                             synchronizedAttachedEnd(diagram, identifier, plexa_model::RelationshipEnd::target),
                             sourceKind, targetKind});
  }

  std::vector<RelationshipLabelSynchronizationValues> labels;
  labels.reserve(relationshipLabelIdentifiers.size());
  for (const auto& identifier : relationshipLabelIdentifiers) {
    const plexa_model::RelationshipLabel& label = diagram.loadRelationshipLabel(identifier);
    const plexa_model::SubGridPoint connectionPoint = plexa_model::connectionPointForRelationshipLabel(
        diagram, identifier, plexa_model::ObjectsGeometryChange::empty());
    labels.push_back({canvas_object_identifier::relationshipLabel(identifier), label, connectionPoint,
                      plexa_model::styleOfRelationshipLabel(diagram, identifier)});
  }

  for (const ElementSynchronizationValues& values : elements) {
    if (!content.containsObject(values.objectIdentifier)) continue;
    content.changeTypedObject<ElementCanvasObject>(values.objectIdentifier, changeToken,
                                                   [&](ElementCanvasObject& object) {
                                                     object.setElement(values.element);
                                                     object.setElementType(values.elementType);
                                                   });
  }
  if (hoverMenuFrame &&
      content.containsObject<ElementHoverMenuCanvasObject>(canvas_object_identifier::elementHoverMenu())) {
    content.changeTypedObject<ElementHoverMenuCanvasObject>(
        canvas_object_identifier::elementHoverMenu(), changeToken,
        [&](ElementHoverMenuCanvasObject& object) { object.setElementFrame(*hoverMenuFrame); });
  }
  for (RelationshipSynchronizationValues& values : relationships) {
    if (!content.containsObject(values.objectIdentifier)) continue;
    content.changeTypedObject<RelationshipCanvasObject>(
        values.objectIdentifier, changeToken, [&](RelationshipCanvasObject& object) {
          object.setRelationship(values.relationship);
          object.setRelationshipType(values.relationshipType);
          object.setSourceAttachmentDescriptor(std::move(values.sourceAttachmentDescriptor));
          object.setTargetAttachmentDescriptor(std::move(values.targetAttachmentDescriptor));
          object.setSourceAttachmentKind(values.sourceAttachmentKind);
          object.setTargetAttachmentKind(values.targetAttachmentKind);
        });
  }
  for (RelationshipLabelSynchronizationValues& values : labels) {
    if (!content.containsObject(values.objectIdentifier)) continue;
    content.changeTypedObject<RelationshipLabelCanvasObject>(values.objectIdentifier, changeToken,
                                                             [&](RelationshipLabelCanvasObject& object) {
                                                               object.setLabel(values.label);
                                                               object.setConnectionPoint(values.connectionPoint);
                                                               object.setLabelStyle(values.labelStyle);
                                                             });
  }
}

}  // namespace plexa_core
