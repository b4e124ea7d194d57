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
#include "plexa_model/diagram/RelationshipGeometry.h"
#include "plexa_model/grid/GridPoint.h"
#include "plexa_model/routes/RelationshipHandleTarget.h"
#include "plexa_model/routes/RouteAdjustmentValues.h"
#include "plexa_model/routes/RouteDragAdjustmentResult.h"
#include "plexa_model/routes/RoutePointers.h"
#include "toolwerk/IdentifierOf.h"
#include "vellox/scene/CanvasContent.h"

namespace plexa_core {

struct RelationshipRouteAdjustmentSessionParameters {
  toolwerk::IdentifierOf<plexa_model::Relationship> relationshipIdentifier;
  plexa_model::RouteInnerPartPointer pointerToDraggedPart;
  // The labels attached to the relationship when the drag began.
  plexa_model::Diagram::RelationshipLabelIdentifierSet relationshipLabelIdentifiers;
  plexa_model::RelationshipGeometry initialGeometry;
  // The relationship raised to the top while its route is dragged.
  InteractiveOrdering interactiveOrdering;
};

struct RelationshipRouteAdjustmentSessionState {
  plexa_model::RelationshipHandleTarget handleTarget;
  plexa_model::RouteDragAdjustmentHighlight highlight;
  // None until the first update.
  std::optional<InteractiveGeometry> interactiveGeometry;
  // The last drag applied and its options; none until the first update.
  std::optional<plexa_model::RouteDragAdjustment> dragAdjustment;
  std::optional<plexa_model::RouteDragAdjustmentOptions> dragAdjustmentOptions;
  // The relationship's labels that the drag handle covers.
  plexa_model::Diagram::RelationshipLabelIdentifierSet identifiersOfCoveredLabels;
};

// The live drag of a mid point or a segment of one relationship's route: the reshaped route and
// its labels shown through interactive geometry, a drag handle on the dragged part and the
// relationship and its labels highlighted, never touching the diagram.
class RelationshipRouteAdjustmentSession final : public InteractionSession {
 public:
  using Parameters = RelationshipRouteAdjustmentSessionParameters;
  using State = RelationshipRouteAdjustmentSessionState;

  RelationshipRouteAdjustmentSession(Parameters parameters, State state)
      : parameters(std::move(parameters)), state(std::move(state)) {}
  std::unique_ptr<InteractionSession> clone() const override {
    return std::make_unique<RelationshipRouteAdjustmentSession>(*this);
  }

  // Appends the drag handle to the interaction layer and highlights the relationship and its
  // labels.
  void adjustCanvasContentForEnter(vellox::CanvasContent& content, const InteractionStateValues& stateValues,
                                   const DocumentStrings& strings, const vellox::CanvasChangeToken& changeToken) const;
  // Moves the handle (which enter appended) and sets the highlights anew.
  void adjustCanvasContentForUpdate(vellox::CanvasContent& content, const InteractionStateValues& stateValues,
                                    const DocumentStrings& strings, const vellox::CanvasChangeToken& changeToken) const;
  // Removes the handle and resets the highlights.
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

 private:
  void showRelationshipHandle(vellox::CanvasContent& content, const InteractionStateValues& stateValues,
                              const vellox::CanvasChangeToken& changeToken) const;
  void updateRelationshipHandle(vellox::CanvasContent& content, const vellox::CanvasChangeToken& changeToken) const;
  void updateRelationshipHighlight(vellox::CanvasContent& content, const vellox::CanvasChangeToken& changeToken) const;
  void resetRelationshipHighlight(vellox::CanvasContent& content, const vellox::CanvasChangeToken& changeToken) const;
  void updateHighlightOnRelationshipLabels(vellox::CanvasContent& content,
                                           const vellox::CanvasChangeToken& changeToken) const;
  void resetHighlightOnRelationshipLabels(vellox::CanvasContent& content,
                                          const vellox::CanvasChangeToken& changeToken) const;
};

// The reductions of RelationshipRouteAdjustmentSessionAction. None changes the diagram or the
// undo history.
class RelationshipRouteAdjustmentSessionReducer {
 public:
  explicit RelationshipRouteAdjustmentSessionReducer(SessionReductionContext context) : context_(std::move(context)) {}

  void reduce(const RelationshipRouteAdjustmentSessionAction& action, DocumentState& state) const;

  // Asks the model first: a missing relationship throws relationshipMissing with selection,
  // hover, cursor and a running session as they were. Then the selection is emptied, the hover
  // cleared, the cursor set to `pointerRouteBody` and the session started (a running one ends
  // first) with the relationship on top.
  void begin(const toolwerk::IdentifierOf<plexa_model::Relationship>& relationshipIdentifier,
             const plexa_model::RouteInnerPartPointer& pointerToDraggedPart, DocumentState& state) const;
  // Nothing without a running route adjustment, nor for the drag and options the session already
  // shows. Else reshapes the stored route for the dragged part at `dragTarget` (loops removed
  // unless the debug state says otherwise) and shows it; a failing model call keeps the session
  // as it was.
  void update(const plexa_model::GridPoint& dragTarget, DocumentState& state) const;
  // Nothing without a running route adjustment; else clears the cursor, ends the session and
  // selects the relationship alone.
  void finish(DocumentState& state) const;

 private:
  SessionReductionContext context_;
};

}  // namespace plexa_core
