#pragma once

#include <memory>
#include <optional>

#include "plexa_core/interaction/InteractionSessionLifecycle.h"
#include "plexa_core/interaction/SessionReductionContext.h"
#include "plexa_core/store/DocumentState.h"
#include "plexa_core/store/DocumentStrings.h"
#include "plexa_core/store/InteractionState.h"
#include "plexa_core/store/InteractiveGeometry.h"
#include "plexa_core/store/SessionActions.h"
#include "plexa_model/diagram/Diagram.h"
#include "plexa_model/diagram/Relationship.h"
#include "plexa_model/diagram/RelationshipEnd.h"
#include "plexa_model/diagram/RelationshipInteractiveTarget.h"
#include "plexa_model/routes/RelationshipHandleTarget.h"
#include "plexa_model/routes/RouteAdjustmentValues.h"
#include "toolwerk/IdentifierOf.h"
#include "vellox/scene/CanvasContent.h"

namespace plexa_core {

struct RelationshipReattachmentSessionParameters {
  toolwerk::IdentifierOf<plexa_model::Relationship> relationshipIdentifier;
  plexa_model::RelationshipEnd reattachedEnd;
  plexa_model::Diagram::RelationshipLabelIdentifierSet relationshipLabelIdentifiers;
  // The relationship raised above the others while its end is dragged.
  InteractiveOrdering interactiveOrdering;
};

struct RelationshipReattachmentSessionState {
  // The relationship (and its labels) drawn with the end at the current target.
  InteractiveGeometry interactiveGeometry;
  // Where the drag handle is drawn.
  plexa_model::RelationshipHandleTarget handleTarget;
  // None until the first drag reaches the session; only an `anchor` target can become an edit.
  std::optional<plexa_model::RelationshipInteractiveTarget> interactiveTarget;
  // The pieces of route the re-routing cut out, when it cut any.
  std::optional<plexa_model::RouteEndChangeHighlight> highlight;
};

// The live drag of one relationship end: the relationship drawn to the point or anchor under the
// pointer through interactive geometry, a drag handle at the dragged end, the relationship marked
// as reattached and its labels as taking part. The diagram is changed only by the
// RelationshipReattachmentAction built from the session at the drop.
class RelationshipReattachmentSession final : public InteractionSession {
 public:
  using Parameters = RelationshipReattachmentSessionParameters;
  using State = RelationshipReattachmentSessionState;

  RelationshipReattachmentSession(Parameters parameters, State state)
      : parameters(std::move(parameters)), state(std::move(state)) {}
  std::unique_ptr<InteractionSession> clone() const override {
    return std::make_unique<RelationshipReattachmentSession>(*this);
  }

  // The `drag` handle appended to the interaction layer, the relationship `dragReattachment`, its
  // labels `relatedInteraction(coveredByDragHandle: false)`.
  void adjustCanvasContentForEnter(vellox::CanvasContent& content, const InteractionStateValues& stateValues,
                                   const DocumentStrings& strings, const vellox::CanvasChangeToken& changeToken) const;
  // The handle moved to the new target and the relationship's highlight renewed; labels untouched.
  void adjustCanvasContentForUpdate(vellox::CanvasContent& content, const InteractionStateValues& stateValues,
                                    const DocumentStrings& strings, const vellox::CanvasChangeToken& changeToken) const;
  // The handle removed, the relationship and its labels back to `none`.
  void adjustCanvasContentForExit(vellox::CanvasContent& content, const InteractionStateValues& stateValues,
                                  const DocumentStrings& strings, const vellox::CanvasChangeToken& changeToken) const;

  static std::optional<InteractiveOrdering> interactiveOrdering(const Parameters& parameters) {
    return parameters.interactiveOrdering;
  }
  static std::optional<InteractiveGeometry> interactiveGeometry(const State& state) {
    return state.interactiveGeometry;
  }

  Parameters parameters;
  State state;
};

// The reductions of RelationshipReattachmentSessionAction. None of them changes the diagram or
// the undo history.
class RelationshipReattachmentSessionReducer {
 public:
  explicit RelationshipReattachmentSessionReducer(SessionReductionContext context) : context_(std::move(context)) {}

  void reduce(const RelationshipReattachmentSessionAction& action, DocumentState& state) const;

  // The model's begin effect and the live geometry are worked out first: a relationship or
  // attachment the diagram lacks throws and leaves selection, hover, cursor and session as they
  // were. Then the selection and hover are cleared, the cursor becomes `pointerRouteHead` and the
  // session starts (ending a running one).
  void begin(const toolwerk::IdentifierOf<plexa_model::Relationship>& relationshipIdentifier,
             plexa_model::RelationshipEnd reattachedEnd, DocumentState& state) const;
  // Nothing without a running reattachment. Else the relationship is drawn to the target, computed
  // from the stored diagram, and a shown attachment overlay marks the anchor of an anchor target
  // (none for a point). A failing model call leaves session and overlay as they were.
  void updateTarget(const plexa_model::RelationshipInteractiveTarget& target, DocumentState& state) const;
  // Nothing without a running reattachment. Else no cursor, the session ends and the relationship
  // is selected alone.
  void finish(DocumentState& state) const;

 private:
  SessionReductionContext context_;
};

}  // namespace plexa_core
