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
#include "plexa_model/diagram/Relationship.h"
#include "plexa_model/diagram/RelationshipLabel.h"
#include "plexa_model/grid/GridVector.h"
#include "toolwerk/IdentifierOf.h"
#include "vellox/scene/CanvasContent.h"

namespace plexa_core {

struct RelationshipLabelMovementSessionParameters {
  toolwerk::IdentifierOf<plexa_model::Relationship> relationshipIdentifier;
  toolwerk::IdentifierOf<plexa_model::RelationshipLabel> labelIdentifier;
  // The label raised to the top while it moves.
  InteractiveOrdering interactiveOrdering;
};

struct RelationshipLabelMovementSessionState {
  InteractiveGeometry interactiveGeometry = InteractiveGeometry::empty();
  // Of the label's centre from where the diagram stores it, in half grid units.
  plexa_model::SubGridVector delta = plexa_model::SubGridVector::zero();
};

// The live drag of one label: shown at its stored place moved by the delta through interactive
// geometry, on top of the other labels, never touching the diagram.
class RelationshipLabelMovementSession final : public InteractionSession {
 public:
  using Parameters = RelationshipLabelMovementSessionParameters;
  using State = RelationshipLabelMovementSessionState;

  RelationshipLabelMovementSession(Parameters parameters, State state)
      : parameters(std::move(parameters)), state(std::move(state)) {}
  std::unique_ptr<InteractionSession> clone() const override {
    return std::make_unique<RelationshipLabelMovementSession>(*this);
  }

  // The label `movement`.
  void adjustCanvasContentForEnter(vellox::CanvasContent& content, const InteractionStateValues& stateValues,
                                   const DocumentStrings& strings, const vellox::CanvasChangeToken& changeToken) const;
  // Nothing: the moved geometry arrives as interactive geometry.
  void adjustCanvasContentForUpdate(vellox::CanvasContent&, const InteractionStateValues&, const DocumentStrings&,
                                    const vellox::CanvasChangeToken&) const {}
  // The label back to `none`.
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

// The reductions of RelationshipLabelMovementSessionAction.
class RelationshipLabelMovementSessionReducer {
 public:
  explicit RelationshipLabelMovementSessionReducer(SessionReductionContext context) : context_(std::move(context)) {}

  void reduce(const RelationshipLabelMovementSessionAction& action, DocumentState& state) const;

  // A label the diagram lacks throws relationshipLabelMissing before anything changes; else the
  // selection, hover and menu are cleared and the session starts with the label on top.
  void begin(const toolwerk::IdentifierOf<plexa_model::Relationship>& relationshipIdentifier,
             const toolwerk::IdentifierOf<plexa_model::RelationshipLabel>& labelIdentifier,
             DocumentState& state) const;
  // Nothing without a running label movement; else shows the label moved by the whole delta.
  // Selection, hover and menu stay as they are.
  void update(const plexa_model::SubGridVector& newDelta, DocumentState& state) const;
  // Nothing without a running label movement; else ends it and hovers the label, under the
  // pointer that released it.
  void finish(DocumentState& state) const;

 private:
  SessionReductionContext context_;
};

}  // namespace plexa_core
