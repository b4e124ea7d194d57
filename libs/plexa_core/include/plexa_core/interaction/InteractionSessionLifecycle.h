#pragma once

#include <concepts>
#include <exception>
#include <optional>
#include <unordered_map>
#include <utility>

#include "plexa_core/store/CanvasState.h"
#include "plexa_core/store/DebugState.h"
#include "plexa_core/store/DocumentState.h"
#include "plexa_core/store/DocumentStrings.h"
#include "plexa_core/store/InteractionState.h"
#include "plexa_core/store/InteractiveGeometry.h"
#include "plexa_model/diagram/Diagram.h"
#include "plexa_model/routes/RelationshipHandleTarget.h"
#include "plexa_model/themes/ThemeValues.h"
#include "vellox/scene/CanvasContent.h"

namespace plexa_core {

// What a session's adjustments may read of the document besides the canvas. References, not
// copies: a second owner of the diagram's storage during a reduction would make the next edit
// copy all of it.
struct InteractionStateValues {
  const CanvasState& canvasState;
  const plexa_model::Diagram& diagram;
  const plexa_model::ThemeValues& themeValues;
  const DebugState& debugState;

  static InteractionStateValues of(const DocumentState& state) {
    return InteractionStateValues{state.canvasState, state.diagram, state.theme.values(), state.debugState};
  }
};

// What a session type provides: its fixed parameters, its replaceable state, the three canvas
// adjustments and the ordering and geometry it shows. Sessions derive from InteractionSession so
// that the interaction state can hold any of them.
template <class S>
concept InteractionSessionType =
    std::derived_from<S, InteractionSession> && std::copy_constructible<S> &&
    requires(const S& session, S& mutableSession, vellox::CanvasContent& content, const InteractionStateValues& values,
             const DocumentStrings& strings, const vellox::CanvasChangeToken& token) {
      typename S::Parameters;
      typename S::State;
      { session.parameters } -> std::convertible_to<const typename S::Parameters&>;
      { mutableSession.state } -> std::convertible_to<typename S::State&>;
      session.adjustCanvasContentForEnter(content, values, strings, token);
      session.adjustCanvasContentForUpdate(content, values, strings, token);
      session.adjustCanvasContentForExit(content, values, strings, token);
      { S::interactiveOrdering(session.parameters) } -> std::same_as<std::optional<InteractiveOrdering>>;
      { S::interactiveGeometry(mutableSession.state) } -> std::same_as<std::optional<InteractiveGeometry>>;
    };

// What a transition writes: every key of the old geometry with none, then every key of the new
// one with its value.
struct InteractiveGeometryDiff {
  std::unordered_map<toolwerk::IdentifierOf<plexa_model::Element>, std::optional<plexa_model::ElementGeometry>>
      elementIdentifiersToGeometries;
  std::unordered_map<toolwerk::IdentifierOf<plexa_model::Relationship>,
                     std::optional<plexa_model::RelationshipGeometry>>
      relationshipIdentifiersToGeometries;
  std::unordered_map<toolwerk::IdentifierOf<plexa_model::RelationshipLabel>,
                     std::optional<plexa_model::RelationshipLabelGeometry>>
      relationshipLabelIdentifiersToGeometries;
  std::unordered_map<plexa_model::RelationshipEndPointer,
                     std::optional<plexa_model::RelationshipEndInteractiveAttachmentDescriptor>>
      relationshipEndPointersToInteractiveAttachmentDescriptors;
  std::unordered_map<toolwerk::IdentifierOf<plexa_model::RelationshipLabel>, std::optional<plexa_model::SubGridPoint>>
      relationshipLabelIdentifiersToConnectionPoints;

  static InteractiveGeometryDiff between(const std::optional<InteractiveGeometry>& from,
                                         const std::optional<InteractiveGeometry>& to);
};

// Raises the objects the ordering lists to their indices in their layers, stamping them.
void applyInteractiveOrdering(vellox::CanvasContent& content, const InteractiveOrdering& ordering,
                              const vellox::CanvasChangeToken& changeToken);
// Puts the three object layers back into the diagram's storage order; the objects that had to
// move are stamped so that they are redrawn.
void syncOrderWithDiagram(vellox::CanvasContent& content, const plexa_model::Diagram& diagram,
                          const vellox::CanvasChangeToken& changeToken);
// Which of the objects a new interactive geometry names are stamped: all of them, or only those
// whose shown value changes (the others keep their stamp, so the canvas neither rebuilds nor
// redraws them; for sessions that send the same geometry again and again, as typing does).
enum class InteractiveGeometryStamping { everyNamedObject, changedObjectsOnly };

// Writes the diff's interactive values into the objects it names (missing objects are skipped)
// and keeps the shown element hover menu on its element: at the interactive frame while it has
// one, back at the diagram's frame when that is cleared.
void performInteractiveGeometryTransition(
    vellox::CanvasContent& content, const InteractiveGeometryDiff& diff, const CanvasState& canvasState,
    const plexa_model::Diagram& diagram, const vellox::CanvasChangeToken& changeToken,
    InteractiveGeometryStamping stamping = InteractiveGeometryStamping::everyNamedObject);

// Replaces the shown interactive geometry, passing the canvas objects from the old to the new.
void setInteractiveGeometry(InteractionState& interactionState, std::optional<InteractiveGeometry> geometry,
                            vellox::CanvasContent& content, const InteractionStateValues& stateValues,
                            const vellox::CanvasChangeToken& changeToken,
                            InteractiveGeometryStamping stamping = InteractiveGeometryStamping::everyNamedObject);

// Ends the running session, if any: its exit adjustment, the diagram's order when it applied an
// ordering, no interactive geometry, no session. The cleanup happens even when the exit
// adjustment throws (its error is passed on afterwards), so a broken session never blocks the
// next one.
void terminateSession(InteractionState& interactionState, vellox::CanvasContent& content,
                      const InteractionStateValues& stateValues, const vellox::CanvasChangeToken& changeToken);

// Ends any running session, then starts `session`. The session is stored only once its enter
// adjustment has returned normally; when it throws, no session runs afterwards.
template <InteractionSessionType S>
void startSession(InteractionState& interactionState, S session, vellox::CanvasContent& content,
                  const InteractionStateValues& stateValues, const DocumentStrings& strings,
                  const vellox::CanvasChangeToken& changeToken) {
  terminateSession(interactionState, content, stateValues, changeToken);
  session.adjustCanvasContentForEnter(content, stateValues, strings, changeToken);
  std::optional<InteractiveOrdering> ordering = S::interactiveOrdering(session.parameters);
  std::optional<InteractiveGeometry> geometry = S::interactiveGeometry(session.state);
  interactionState.currentSession = std::make_unique<S>(std::move(session));
  const bool appliedOrdering = ordering.has_value();
  if (ordering) {
    applyInteractiveOrdering(content, *ordering, changeToken);
    interactionState.interactiveOrdering = std::move(ordering);
  }
  setInteractiveGeometry(interactionState, std::move(geometry), content, stateValues, changeToken);
  interactionState.terminationRoutine = [strings, appliedOrdering](InteractionState& state,
                                                                   vellox::CanvasContent& canvasContent,
                                                                   const InteractionStateValues& values,
                                                                   const vellox::CanvasChangeToken& token) {
    std::exception_ptr exitError;
    if (const S* running = state.currentSessionAs<S>()) {
      try {
        running->adjustCanvasContentForExit(canvasContent, values, strings, token);
      } catch (...) {
        exitError = std::current_exception();
      }
    }
    if (appliedOrdering) {
      syncOrderWithDiagram(canvasContent, values.diagram, token);
      state.interactiveOrdering.reset();
    }
    setInteractiveGeometry(state, std::nullopt, canvasContent, values, token);
    state.currentSession.reset();
    if (exitError) std::rethrow_exception(exitError);
  };
}

// Applies `update` to the running session's state when it is an S. The new state is kept only
// once the update adjustment has returned normally, so the stored state is always the one the
// canvas shows.
template <InteractionSessionType S, class Update>
  requires std::invocable<Update&, typename S::State&>
void updateSessionState(InteractionState& interactionState, vellox::CanvasContent& content,
                        const InteractionStateValues& stateValues, const DocumentStrings& strings,
                        const vellox::CanvasChangeToken& changeToken, Update&& update,
                        InteractiveGeometryStamping stamping = InteractiveGeometryStamping::everyNamedObject) {
  const S* running = interactionState.currentSessionAs<S>();
  if (running == nullptr) return;
  auto updated = std::make_unique<S>(*running);
  update(updated->state);
  updated->adjustCanvasContentForUpdate(content, stateValues, strings, changeToken);
  std::optional<InteractiveGeometry> geometry = S::interactiveGeometry(updated->state);
  interactionState.currentSession = std::move(updated);
  setInteractiveGeometry(interactionState, std::move(geometry), content, stateValues, changeToken, stamping);
}

template <InteractionSessionType S>
void startInteraction(DocumentState& state, S session, const DocumentStrings& strings,
                      const vellox::CanvasChangeToken& changeToken) {
  startSession(state.interactionState, std::move(session), state.canvasContent, InteractionStateValues::of(state),
               strings, changeToken);
}

template <InteractionSessionType S, class Update>
void updateInteractionSession(DocumentState& state, const DocumentStrings& strings,
                              const vellox::CanvasChangeToken& changeToken, Update&& update,
                              InteractiveGeometryStamping stamping = InteractiveGeometryStamping::everyNamedObject) {
  updateSessionState<S>(state.interactionState, state.canvasContent, InteractionStateValues::of(state), strings,
                        changeToken, std::forward<Update>(update), stamping);
}

void terminateInteraction(DocumentState& state, const vellox::CanvasChangeToken& changeToken);

// The label that the handles of the relationship must leave out: the one being inserted on it,
// or the one of it whose caption is being edited.
std::optional<plexa_model::RelationshipHandleTargetEditedLabelExclusion> editedLabelExclusionForRelationship(
    const InteractionState& interactionState, const toolwerk::IdentifierOf<plexa_model::Relationship>& relationship);

}  // namespace plexa_core
