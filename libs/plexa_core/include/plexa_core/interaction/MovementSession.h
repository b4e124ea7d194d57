#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <unordered_set>

#include "plexa_core/interaction/InteractionSessionLifecycle.h"
#include "plexa_core/store/DocumentState.h"
#include "plexa_core/store/DocumentStrings.h"
#include "plexa_core/store/InteractionState.h"
#include "plexa_core/store/InteractiveGeometry.h"
#include "plexa_core/store/SessionActions.h"
#include "plexa_model/diagram/Diagram.h"
#include "plexa_model/grid/GridVector.h"
#include "plexa_model/operations/ElementGeometryForEdits.h"
#include "vellox/scene/CanvasContent.h"

namespace plexa_core {

struct MovementSessionParameters {
  toolwerk::IdentifierOf<plexa_model::Element> identifierOfDraggedElement;
  plexa_model::Diagram::ElementIdentifierSet identifiersOfMovedElements;
  // The labels the model moves with the elements.
  plexa_model::Diagram::RelationshipLabelIdentifierSet relationshipLabelIdentifiers;
  InteractiveOrdering interactiveOrdering;
};

struct MovementSessionState {
  InteractiveGeometry interactiveGeometry = InteractiveGeometry::empty();
  plexa_model::GridVector delta = plexa_model::GridVector::zero();
  // The re-routed relationships with the loops their re-routing cut out.
  plexa_model::RelationshipIdentifiersToCollapsedPaths relationshipIdentifiersToCollapsedPaths;
  // Every relationship highlighted since the drag began, so that the exit clears them all and not
  // only those of the last step.
  plexa_model::Diagram::RelationshipIdentifierSet highlightedRelationshipIdentifiers;
};

// The live drag of elements: shows them, their relationships and labels at the drag's offset
// through interactive geometry and ordering, never touching the diagram.
class MovementSession final : public InteractionSession {
 public:
  using Parameters = MovementSessionParameters;
  using State = MovementSessionState;

  MovementSession(Parameters parameters, State state) : parameters(std::move(parameters)), state(std::move(state)) {}
  std::unique_ptr<InteractionSession> clone() const override { return std::make_unique<MovementSession>(*this); }

  // Moved elements `movement`, their labels `relatedInteraction(coveredByDragHandle: false)`.
  void adjustCanvasContentForEnter(vellox::CanvasContent& content, const InteractionStateValues& stateValues,
                                   const DocumentStrings& strings, const vellox::CanvasChangeToken& changeToken) const;
  // The re-routed relationships of this step `dragAttachedElement` with their collapsed paths.
  void adjustCanvasContentForUpdate(vellox::CanvasContent& content, const InteractionStateValues& stateValues,
                                    const DocumentStrings& strings, const vellox::CanvasChangeToken& changeToken) const;
  // Every element, relationship and label the session highlighted back to `none`.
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

// Reduces the movement session's begin, update and finish.
class MovementSessionReducer {
 public:
  MovementSessionReducer(const DocumentStrings& strings, std::function<vellox::CanvasChangeToken()> changeToken)
      : strings_(strings), changeToken_(std::move(changeToken)) {}

  void reduce(const MovementSessionAction& action, DocumentState& state) const;

 private:
  void handleBegin(const MovementSessionAction::Begin& begin, DocumentState& state) const;
  void handleUpdate(const plexa_model::GridVector& newDelta, DocumentState& state) const;
  void handleFinish(DocumentState& state) const;

  const DocumentStrings& strings_;
  std::function<vellox::CanvasChangeToken()> changeToken_;
};

}  // namespace plexa_core
