#pragma once

#include <optional>
#include <string>
#include <unordered_set>

#include "plexa_core/store/RelationshipInsertionTargetSelectionMode.h"
#include "plexa_model/diagram/Diagram.h"
#include "plexa_model/diagram/Element.h"
#include "plexa_model/diagram/ElementGeometry.h"
#include "plexa_model/diagram/Relationship.h"
#include "plexa_model/diagram/RelationshipEnd.h"
#include "plexa_model/diagram/RelationshipInteractiveTarget.h"
#include "plexa_model/diagram/RelationshipLabel.h"
#include "plexa_model/grid/GridPoint.h"
#include "plexa_model/grid/GridScalar.h"
#include "plexa_model/grid/GridVector.h"
#include "plexa_model/grid/TaggedUnion.h"
#include "plexa_model/operations/ElementResizeParameters.h"
#include "plexa_model/routes/RoutePointers.h"
#include "plexa_model/types/ElementType.h"
#include "plexa_model/types/RelationshipType.h"
#include "toolwerk/DebugDescription.h"
#include "toolwerk/IdentifierOf.h"
#include "vellox/geometry/Point.h"

namespace vellox {
class Canvas;
}  // namespace vellox

// The begin, update and finish steps of the canvas sessions, as regular actions of the document.
namespace plexa_core {

class DocumentRegularAction;
class ElementAttachmentOverlayDisplayAction;
struct DocumentState;
struct RelationshipReattachmentSessionState;

namespace session_action_cases {
struct Finish {
  bool operator==(const Finish&) const = default;
};
}  // namespace session_action_cases

template <class T>
struct ObjectTypeValuesFor;
template <>
struct ObjectTypeValuesFor<plexa_model::ElementType> {
  using type = plexa_model::ElementTypeValues;
};
template <>
struct ObjectTypeValuesFor<plexa_model::RelationshipType> {
  using type = plexa_model::RelationshipTypeValues;
};

namespace type_descriptor_cases {
template <class T>
struct Existing {
  toolwerk::IdentifierOf<T> typeIdentifier;
  bool operator==(const Existing&) const = default;
};
template <class T>
struct Edited {
  typename ObjectTypeValuesFor<T>::type values;
  bool operator==(const Edited&) const = default;
};
struct Missing {
  bool operator==(const Missing&) const = default;
};
}  // namespace type_descriptor_cases

// The type an object being inserted will have: a type of the palette, type values being edited,
// or none because the palette has no type selected.
template <class T>
class ObjectInsertionSessionTypeDescriptor
    : public plexa_model::TaggedUnion<type_descriptor_cases::Existing<T>, type_descriptor_cases::Edited<T>,
                                      type_descriptor_cases::Missing> {
  using Base = plexa_model::TaggedUnion<type_descriptor_cases::Existing<T>, type_descriptor_cases::Edited<T>,
                                        type_descriptor_cases::Missing>;

 public:
  using Existing = type_descriptor_cases::Existing<T>;
  using Edited = type_descriptor_cases::Edited<T>;
  using Missing = type_descriptor_cases::Missing;

  static ObjectInsertionSessionTypeDescriptor existing(toolwerk::IdentifierOf<T> identifier) {
    return ObjectInsertionSessionTypeDescriptor(Existing{std::move(identifier)});
  }
  static ObjectInsertionSessionTypeDescriptor edited(typename ObjectTypeValuesFor<T>::type values) {
    return ObjectInsertionSessionTypeDescriptor(Edited{std::move(values)});
  }
  static ObjectInsertionSessionTypeDescriptor missing() { return ObjectInsertionSessionTypeDescriptor(Missing{}); }

  bool operator==(const ObjectInsertionSessionTypeDescriptor& other) const { return this->sameCaseAndPayload(other); }

  std::string debugDescription() const {
    toolwerk::DebugDescriptionBuilder builder;
    builder.addLabelComponent("ObjectInsertionSessionTypeDescriptor");
    if (this->template is<Existing>())
      builder.addLabelComponent("existing").addBodyComponent("type", this->template as<Existing>().typeIdentifier);
    else if (this->template is<Edited>())
      builder.addLabelComponent("edited").addBodyComponent("values", this->template as<Edited>().values);
    else
      builder.addLabelComponent("missing");
    return builder.build();
  }

 private:
  using Base::Base;
};

namespace movement_session_cases {
struct Begin {
  toolwerk::IdentifierOf<plexa_model::Element> identifierOfDraggedElement;
  std::unordered_set<toolwerk::IdentifierOf<plexa_model::Element>> elementIdentifiers;
  bool operator==(const Begin&) const = default;
};
struct Update {
  plexa_model::GridVector delta;
  bool operator==(const Update&) const = default;
};
}  // namespace movement_session_cases

class MovementSessionAction : public plexa_model::TaggedUnion<movement_session_cases::Begin, movement_session_cases::Update,
                                                              session_action_cases::Finish> {
 public:
  using Begin = movement_session_cases::Begin;
  using Update = movement_session_cases::Update;
  using Finish = session_action_cases::Finish;

  static MovementSessionAction begin(toolwerk::IdentifierOf<plexa_model::Element> identifierOfDraggedElement,
                                     std::unordered_set<toolwerk::IdentifierOf<plexa_model::Element>> elementIdentifiers) {
    return MovementSessionAction(Begin{std::move(identifierOfDraggedElement), std::move(elementIdentifiers)});
  }
  static MovementSessionAction update(plexa_model::GridVector delta) { return MovementSessionAction(Update{delta}); }
  static MovementSessionAction finish() { return MovementSessionAction(Finish{}); }

  DocumentRegularAction wrapped() const;
  bool operator==(const MovementSessionAction& other) const { return sameCaseAndPayload(other); }

 private:
  using TaggedUnion::TaggedUnion;
};

namespace duplication_session_cases {
// The diagram has no equality, so neither has this action.
struct Begin {
  plexa_model::Diagram subDiagram;
};
struct Update {
  plexa_model::GridVector delta;
  bool operator==(const Update&) const = default;
};
}  // namespace duplication_session_cases

class DuplicationSessionAction
    : public plexa_model::TaggedUnion<duplication_session_cases::Begin, duplication_session_cases::Update,
                                      session_action_cases::Finish> {
 public:
  using Begin = duplication_session_cases::Begin;
  using Update = duplication_session_cases::Update;
  using Finish = session_action_cases::Finish;

  static DuplicationSessionAction begin(plexa_model::Diagram subDiagram) {
    return DuplicationSessionAction(Begin{std::move(subDiagram)});
  }
  static DuplicationSessionAction update(plexa_model::GridVector delta) { return DuplicationSessionAction(Update{delta}); }
  static DuplicationSessionAction finish() { return DuplicationSessionAction(Finish{}); }

  DocumentRegularAction wrapped() const;

 private:
  using TaggedUnion::TaggedUnion;
};

namespace element_insertion_session_cases {
struct Begin {
  bool isDrag = false;
  ObjectInsertionSessionTypeDescriptor<plexa_model::ElementType> typeDescriptor;
  plexa_model::GridPoint centerPoint;
  bool operator==(const Begin&) const = default;
};
struct UpdateTypeViaPalette {
  ObjectInsertionSessionTypeDescriptor<plexa_model::ElementType> typeDescriptor;
  bool operator==(const UpdateTypeViaPalette&) const = default;
};
struct UpdatePositionViaDrag {
  plexa_model::GridPoint centerPoint;
  bool operator==(const UpdatePositionViaDrag&) const = default;
};
}  // namespace element_insertion_session_cases

class ElementInsertionSessionAction
    : public plexa_model::TaggedUnion<element_insertion_session_cases::Begin,
                                      element_insertion_session_cases::UpdateTypeViaPalette,
                                      element_insertion_session_cases::UpdatePositionViaDrag,
                                      session_action_cases::Finish> {
 public:
  using Begin = element_insertion_session_cases::Begin;
  using UpdateTypeViaPalette = element_insertion_session_cases::UpdateTypeViaPalette;
  using UpdatePositionViaDrag = element_insertion_session_cases::UpdatePositionViaDrag;
  using Finish = session_action_cases::Finish;

  static ElementInsertionSessionAction begin(bool isDrag,
                                             ObjectInsertionSessionTypeDescriptor<plexa_model::ElementType> typeDescriptor,
                                             plexa_model::GridPoint centerPoint) {
    return ElementInsertionSessionAction(Begin{isDrag, std::move(typeDescriptor), centerPoint});
  }
  static ElementInsertionSessionAction updateTypeViaPalette(
      ObjectInsertionSessionTypeDescriptor<plexa_model::ElementType> typeDescriptor) {
    return ElementInsertionSessionAction(UpdateTypeViaPalette{std::move(typeDescriptor)});
  }
  static ElementInsertionSessionAction updatePositionViaDrag(plexa_model::GridPoint centerPoint) {
    return ElementInsertionSessionAction(UpdatePositionViaDrag{centerPoint});
  }
  static ElementInsertionSessionAction finish() { return ElementInsertionSessionAction(Finish{}); }

  DocumentRegularAction wrapped() const;
  bool operator==(const ElementInsertionSessionAction& other) const { return sameCaseAndPayload(other); }
  std::string debugDescription() const;

 private:
  using TaggedUnion::TaggedUnion;
};

namespace element_resize_session_cases {
struct Begin {
  toolwerk::IdentifierOf<plexa_model::Element> elementIdentifier;
  plexa_model::ElementResizeHandle resizeHandle;
  plexa_model::ElementResizeVerticalAlignment initialAlignment;
  bool operator==(const Begin&) const = default;
};
struct UpdateDelta {
  plexa_model::GridScalar delta;
  bool operator==(const UpdateDelta&) const = default;
};
struct UpdateAlignment {
  plexa_model::ElementResizeVerticalAlignment alignment;
  bool operator==(const UpdateAlignment&) const = default;
};
}  // namespace element_resize_session_cases

class ElementResizeSessionAction
    : public plexa_model::TaggedUnion<element_resize_session_cases::Begin, element_resize_session_cases::UpdateDelta,
                                      element_resize_session_cases::UpdateAlignment, session_action_cases::Finish> {
 public:
  using Begin = element_resize_session_cases::Begin;
  using UpdateDelta = element_resize_session_cases::UpdateDelta;
  using UpdateAlignment = element_resize_session_cases::UpdateAlignment;
  using Finish = session_action_cases::Finish;

  static ElementResizeSessionAction begin(toolwerk::IdentifierOf<plexa_model::Element> elementIdentifier,
                                          plexa_model::ElementResizeHandle resizeHandle,
                                          plexa_model::ElementResizeVerticalAlignment initialAlignment) {
    return ElementResizeSessionAction(Begin{std::move(elementIdentifier), resizeHandle, initialAlignment});
  }
  static ElementResizeSessionAction updateDelta(plexa_model::GridScalar delta) {
    return ElementResizeSessionAction(UpdateDelta{delta});
  }
  static ElementResizeSessionAction updateAlignment(plexa_model::ElementResizeVerticalAlignment alignment) {
    return ElementResizeSessionAction(UpdateAlignment{alignment});
  }
  static ElementResizeSessionAction finish() { return ElementResizeSessionAction(Finish{}); }

  DocumentRegularAction wrapped() const;
  bool operator==(const ElementResizeSessionAction& other) const { return sameCaseAndPayload(other); }
  std::string debugDescription() const;

 private:
  using TaggedUnion::TaggedUnion;
};

namespace element_caption_edit_session_cases {
struct Begin {
  toolwerk::IdentifierOf<plexa_model::Element> elementIdentifier;
  plexa_model::ElementCaption initialCaption;
  bool isInsertion = false;
  bool operator==(const Begin&) const = default;
};
struct Update {
  plexa_model::ElementCaption newCaption;
  bool operator==(const Update&) const = default;
};
}  // namespace element_caption_edit_session_cases

class ElementCaptionEditSessionAction
    : public plexa_model::TaggedUnion<element_caption_edit_session_cases::Begin,
                                      element_caption_edit_session_cases::Update, session_action_cases::Finish> {
 public:
  using Begin = element_caption_edit_session_cases::Begin;
  using Update = element_caption_edit_session_cases::Update;
  using Finish = session_action_cases::Finish;

  static ElementCaptionEditSessionAction begin(toolwerk::IdentifierOf<plexa_model::Element> elementIdentifier,
                                               plexa_model::ElementCaption initialCaption, bool isInsertion) {
    return ElementCaptionEditSessionAction(Begin{std::move(elementIdentifier), std::move(initialCaption), isInsertion});
  }
  static ElementCaptionEditSessionAction update(plexa_model::ElementCaption newCaption) {
    return ElementCaptionEditSessionAction(Update{std::move(newCaption)});
  }
  static ElementCaptionEditSessionAction finish() { return ElementCaptionEditSessionAction(Finish{}); }

  DocumentRegularAction wrapped() const;
  bool operator==(const ElementCaptionEditSessionAction& other) const { return sameCaseAndPayload(other); }
  std::string debugDescription() const;

 private:
  using TaggedUnion::TaggedUnion;
};

namespace relationship_insertion_session_cases {
struct Begin {
  plexa_model::ElementInteractiveAnchorPointer sourceAnchorPointer;
  plexa_model::RelationshipInteractiveInsertionTarget target;
  bool operator==(const Begin&) const = default;
};
struct UpdateTarget {
  plexa_model::RelationshipInteractiveInsertionTarget target;
  bool operator==(const UpdateTarget&) const = default;
};
struct UpdateType {
  ObjectInsertionSessionTypeDescriptor<plexa_model::RelationshipType> typeDescriptor;
  bool operator==(const UpdateType&) const = default;
};
}  // namespace relationship_insertion_session_cases

class RelationshipInsertionSessionAction
    : public plexa_model::TaggedUnion<relationship_insertion_session_cases::Begin,
                                      relationship_insertion_session_cases::UpdateTarget,
                                      relationship_insertion_session_cases::UpdateType, session_action_cases::Finish> {
 public:
  using Begin = relationship_insertion_session_cases::Begin;
  using UpdateTarget = relationship_insertion_session_cases::UpdateTarget;
  using UpdateType = relationship_insertion_session_cases::UpdateType;
  using Finish = session_action_cases::Finish;

  static RelationshipInsertionSessionAction begin(plexa_model::ElementInteractiveAnchorPointer sourceAnchorPointer,
                                                  plexa_model::RelationshipInteractiveInsertionTarget target) {
    return RelationshipInsertionSessionAction(Begin{std::move(sourceAnchorPointer), std::move(target)});
  }
  static RelationshipInsertionSessionAction updateTarget(plexa_model::RelationshipInteractiveInsertionTarget target) {
    return RelationshipInsertionSessionAction(UpdateTarget{std::move(target)});
  }
  static RelationshipInsertionSessionAction updateType(
      ObjectInsertionSessionTypeDescriptor<plexa_model::RelationshipType> typeDescriptor) {
    return RelationshipInsertionSessionAction(UpdateType{std::move(typeDescriptor)});
  }
  static RelationshipInsertionSessionAction finish() { return RelationshipInsertionSessionAction(Finish{}); }

  // The target update for one left-mouse drag to `position` (canvas coordinates), drawing from
  // `sourceAnchorPointer`: none while no relationship insertion runs, none in the event in which
  // the attachment overlay is shown (`show`), none when the target equals the session's. In the
  // `regular` mode an overlay anchor under the pointer is the target; else the mouse point (see
  // relationshipInsertionTargetAtMousePoint). Throws elementMissing for a missing source element.
  // Its definition is in interaction/RelationshipInsertionSession.cpp.
  static std::optional<RelationshipInsertionSessionAction> forMouseDrag(
      const vellox::Point& position, const vellox::Canvas& canvas, const DocumentState& state,
      const plexa_model::ElementInteractiveAnchorPointer& sourceAnchorPointer,
      RelationshipInsertionTargetSelectionMode targetSelectionMode,
      const std::optional<ElementAttachmentOverlayDisplayAction>& attachmentOverlayAction);

  DocumentRegularAction wrapped() const;
  bool operator==(const RelationshipInsertionSessionAction& other) const { return sameCaseAndPayload(other); }
  std::string debugDescription() const;

 private:
  using TaggedUnion::TaggedUnion;
};

namespace route_adjustment_session_cases {
struct Begin {
  toolwerk::IdentifierOf<plexa_model::Relationship> relationshipIdentifier;
  plexa_model::RouteInnerPartPointer pointerToDraggedPart;
  bool operator==(const Begin&) const = default;
};
struct Update {
  plexa_model::GridPoint dragTarget;
  bool operator==(const Update&) const = default;
};
}  // namespace route_adjustment_session_cases

class RelationshipRouteAdjustmentSessionAction
    : public plexa_model::TaggedUnion<route_adjustment_session_cases::Begin, route_adjustment_session_cases::Update,
                                      session_action_cases::Finish> {
 public:
  using Begin = route_adjustment_session_cases::Begin;
  using Update = route_adjustment_session_cases::Update;
  using Finish = session_action_cases::Finish;

  static RelationshipRouteAdjustmentSessionAction begin(
      toolwerk::IdentifierOf<plexa_model::Relationship> relationshipIdentifier,
      plexa_model::RouteInnerPartPointer pointerToDraggedPart) {
    return RelationshipRouteAdjustmentSessionAction(Begin{std::move(relationshipIdentifier), pointerToDraggedPart});
  }
  static RelationshipRouteAdjustmentSessionAction update(plexa_model::GridPoint dragTarget) {
    return RelationshipRouteAdjustmentSessionAction(Update{dragTarget});
  }
  static RelationshipRouteAdjustmentSessionAction finish() { return RelationshipRouteAdjustmentSessionAction(Finish{}); }

  DocumentRegularAction wrapped() const;
  bool operator==(const RelationshipRouteAdjustmentSessionAction& other) const { return sameCaseAndPayload(other); }
  std::string debugDescription() const;

 private:
  using TaggedUnion::TaggedUnion;
};

namespace reattachment_session_cases {
struct Begin {
  toolwerk::IdentifierOf<plexa_model::Relationship> relationshipIdentifier;
  plexa_model::RelationshipEnd reattachedEnd;
  bool operator==(const Begin&) const = default;
};
struct UpdateTarget {
  plexa_model::RelationshipInteractiveTarget target;
  bool operator==(const UpdateTarget&) const = default;
};
}  // namespace reattachment_session_cases

class RelationshipReattachmentSessionAction
    : public plexa_model::TaggedUnion<reattachment_session_cases::Begin, reattachment_session_cases::UpdateTarget,
                                      session_action_cases::Finish> {
 public:
  using Begin = reattachment_session_cases::Begin;
  using UpdateTarget = reattachment_session_cases::UpdateTarget;
  using Finish = session_action_cases::Finish;

  static RelationshipReattachmentSessionAction begin(
      toolwerk::IdentifierOf<plexa_model::Relationship> relationshipIdentifier, plexa_model::RelationshipEnd reattachedEnd) {
    return RelationshipReattachmentSessionAction(Begin{std::move(relationshipIdentifier), reattachedEnd});
  }
  static RelationshipReattachmentSessionAction updateTarget(plexa_model::RelationshipInteractiveTarget target) {
    return RelationshipReattachmentSessionAction(UpdateTarget{std::move(target)});
  }
  static RelationshipReattachmentSessionAction finish() { return RelationshipReattachmentSessionAction(Finish{}); }

  // The target update for one drag to `position` (canvas coordinates): none in the event in which
  // the attachment overlay is shown (`show`), none when the target equals the session's; else the
  // overlay anchor under the pointer, or the point in grid units, nearest with ties to even. Its
  // definition is in interaction/RelationshipReattachmentSession.cpp.
  static std::optional<RelationshipReattachmentSessionAction> forMouseDrag(
      const vellox::Point& position, const vellox::Canvas& canvas,
      const RelationshipReattachmentSessionState& currentSessionState, const DocumentState& state,
      const std::optional<ElementAttachmentOverlayDisplayAction>& attachmentOverlayAction);

  DocumentRegularAction wrapped() const;
  bool operator==(const RelationshipReattachmentSessionAction& other) const { return sameCaseAndPayload(other); }
  std::string debugDescription() const;

 private:
  using TaggedUnion::TaggedUnion;
};

namespace label_insertion_session_cases {
struct Begin {
  toolwerk::IdentifierOf<plexa_model::Relationship> relationshipIdentifier;
  plexa_model::RelationshipLabelPosition labelPosition;
  bool operator==(const Begin&) const = default;
};
struct Update {
  plexa_model::RelationshipLabelCaption newCaption;
  bool operator==(const Update&) const = default;
};
}  // namespace label_insertion_session_cases

class RelationshipLabelInsertionSessionAction
    : public plexa_model::TaggedUnion<label_insertion_session_cases::Begin, label_insertion_session_cases::Update,
                                      session_action_cases::Finish> {
 public:
  using Begin = label_insertion_session_cases::Begin;
  using Update = label_insertion_session_cases::Update;
  using Finish = session_action_cases::Finish;

  static RelationshipLabelInsertionSessionAction begin(
      toolwerk::IdentifierOf<plexa_model::Relationship> relationshipIdentifier,
      plexa_model::RelationshipLabelPosition labelPosition) {
    return RelationshipLabelInsertionSessionAction(Begin{std::move(relationshipIdentifier), labelPosition});
  }
  static RelationshipLabelInsertionSessionAction update(plexa_model::RelationshipLabelCaption newCaption) {
    return RelationshipLabelInsertionSessionAction(Update{std::move(newCaption)});
  }
  static RelationshipLabelInsertionSessionAction finish() { return RelationshipLabelInsertionSessionAction(Finish{}); }

  DocumentRegularAction wrapped() const;
  bool operator==(const RelationshipLabelInsertionSessionAction& other) const { return sameCaseAndPayload(other); }
  std::string debugDescription() const;

 private:
  using TaggedUnion::TaggedUnion;
};

namespace label_caption_edit_session_cases {
struct Begin {
  toolwerk::IdentifierOf<plexa_model::Relationship> relationshipIdentifier;
  toolwerk::IdentifierOf<plexa_model::RelationshipLabel> labelIdentifier;
  plexa_model::RelationshipLabelCaption initialCaption;
  bool operator==(const Begin&) const = default;
};
struct Update {
  plexa_model::RelationshipLabelCaption newCaption;
  bool operator==(const Update&) const = default;
};
}  // namespace label_caption_edit_session_cases

class RelationshipLabelCaptionEditSessionAction
    : public plexa_model::TaggedUnion<label_caption_edit_session_cases::Begin, label_caption_edit_session_cases::Update,
                                      session_action_cases::Finish> {
 public:
  using Begin = label_caption_edit_session_cases::Begin;
  using Update = label_caption_edit_session_cases::Update;
  using Finish = session_action_cases::Finish;

  static RelationshipLabelCaptionEditSessionAction begin(
      toolwerk::IdentifierOf<plexa_model::Relationship> relationshipIdentifier,
      toolwerk::IdentifierOf<plexa_model::RelationshipLabel> labelIdentifier,
      plexa_model::RelationshipLabelCaption initialCaption) {
    return RelationshipLabelCaptionEditSessionAction(
        Begin{std::move(relationshipIdentifier), std::move(labelIdentifier), std::move(initialCaption)});
  }
  static RelationshipLabelCaptionEditSessionAction update(plexa_model::RelationshipLabelCaption newCaption) {
    return RelationshipLabelCaptionEditSessionAction(Update{std::move(newCaption)});
  }
  static RelationshipLabelCaptionEditSessionAction finish() { return RelationshipLabelCaptionEditSessionAction(Finish{}); }

  DocumentRegularAction wrapped() const;
  bool operator==(const RelationshipLabelCaptionEditSessionAction& other) const { return sameCaseAndPayload(other); }
  std::string debugDescription() const;

 private:
  using TaggedUnion::TaggedUnion;
};

namespace label_movement_session_cases {
struct Begin {
  toolwerk::IdentifierOf<plexa_model::Relationship> relationshipIdentifier;
  toolwerk::IdentifierOf<plexa_model::RelationshipLabel> labelIdentifier;
  bool operator==(const Begin&) const = default;
};
struct Update {
  plexa_model::SubGridVector delta;
  bool operator==(const Update&) const = default;
};
}  // namespace label_movement_session_cases

class RelationshipLabelMovementSessionAction
    : public plexa_model::TaggedUnion<label_movement_session_cases::Begin, label_movement_session_cases::Update,
                                      session_action_cases::Finish> {
 public:
  using Begin = label_movement_session_cases::Begin;
  using Update = label_movement_session_cases::Update;
  using Finish = session_action_cases::Finish;

  static RelationshipLabelMovementSessionAction begin(
      toolwerk::IdentifierOf<plexa_model::Relationship> relationshipIdentifier,
      toolwerk::IdentifierOf<plexa_model::RelationshipLabel> labelIdentifier) {
    return RelationshipLabelMovementSessionAction(Begin{std::move(relationshipIdentifier), std::move(labelIdentifier)});
  }
  static RelationshipLabelMovementSessionAction update(plexa_model::SubGridVector delta) {
    return RelationshipLabelMovementSessionAction(Update{delta});
  }
  static RelationshipLabelMovementSessionAction finish() { return RelationshipLabelMovementSessionAction(Finish{}); }

  DocumentRegularAction wrapped() const;
  bool operator==(const RelationshipLabelMovementSessionAction& other) const { return sameCaseAndPayload(other); }
  std::string debugDescription() const;

 private:
  using TaggedUnion::TaggedUnion;
};

}  // namespace plexa_core
