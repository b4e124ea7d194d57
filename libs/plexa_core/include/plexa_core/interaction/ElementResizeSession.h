#pragma once

#include <optional>

#include "plexa_core/interaction/InteractionSessionLifecycle.h"
#include "plexa_core/interaction/SessionReductionContext.h"
#include "plexa_core/store/DocumentState.h"
#include "plexa_core/store/ElementUndoableActions.h"
#include "plexa_core/store/InteractionState.h"
#include "plexa_core/store/InteractiveGeometry.h"
#include "plexa_core/store/SessionActions.h"
#include "plexa_model/diagram/Element.h"
#include "plexa_model/grid/GridScalar.h"
#include "plexa_model/operations/ElementResizeParameters.h"
#include "toolwerk/IdentifierOf.h"

namespace plexa_core {

struct ElementResizeSessionParameters {
  toolwerk::IdentifierOf<plexa_model::Element> elementIdentifier;
  plexa_model::ElementResizeHandle resizeHandle;
  // The element, its relationships and their labels in front while the drag runs.
  InteractiveOrdering interactiveOrdering;
};

struct ElementResizeSessionState {
  InteractiveGeometry interactiveGeometry;
  // How far the dragged side moved, in grid units, positive outwards.
  plexa_model::GridScalar delta;
  plexa_model::ElementResizeVerticalAlignment alignment;

  explicit ElementResizeSessionState(plexa_model::ElementResizeVerticalAlignment initialAlignment)
      : interactiveGeometry(InteractiveGeometry::empty()), delta(0), alignment(initialAlignment) {}
};

// A width drag on one of the hover menu's resize buttons. The pressed button shows as resizing
// while it runs; the diagram changes only through the ElementResizeAction made at release.
class ElementResizeSession final : public InteractionSession {
 public:
  using Parameters = ElementResizeSessionParameters;
  using State = ElementResizeSessionState;

  ElementResizeSession(Parameters parameters, State state)
      : parameters(std::move(parameters)), state(std::move(state)) {}
  std::unique_ptr<InteractionSession> clone() const override { return std::make_unique<ElementResizeSession>(*this); }

  void adjustCanvasContentForEnter(vellox::CanvasContent& content, const InteractionStateValues& stateValues,
                                   const DocumentStrings& strings, const vellox::CanvasChangeToken& changeToken) const;
  void adjustCanvasContentForUpdate(vellox::CanvasContent&, const InteractionStateValues&, const DocumentStrings&,
                                    const vellox::CanvasChangeToken&) const {}
  void adjustCanvasContentForExit(vellox::CanvasContent& content, const InteractionStateValues& stateValues,
                                  const DocumentStrings& strings, const vellox::CanvasChangeToken& changeToken) const;

  static std::optional<InteractiveOrdering> interactiveOrdering(const Parameters& parameters) {
    return parameters.interactiveOrdering;
  }
  static std::optional<InteractiveGeometry> interactiveGeometry(const State& state) { return state.interactiveGeometry; }

  Parameters parameters;
  State state;
};

// The reductions of ElementResizeSessionAction.
class ElementResizeSessionReducer {
 public:
  explicit ElementResizeSessionReducer(SessionReductionContext context) : context_(std::move(context)) {}

  void reduce(const ElementResizeSessionAction& action, DocumentState& state) const;

  // The model's order change is asked for first: a missing element leaves selection, hover,
  // cursor and any running session as they were.
  void begin(const toolwerk::IdentifierOf<plexa_model::Element>& elementIdentifier,
             plexa_model::ElementResizeHandle resizeHandle, plexa_model::ElementResizeVerticalAlignment initialAlignment,
             DocumentState& state) const;
  // Without a running resize both do nothing; a failing model step leaves the session as it was.
  void updateDelta(plexa_model::GridScalar newDelta, DocumentState& state) const;
  void updateAlignment(plexa_model::ElementResizeVerticalAlignment newAlignment, DocumentState& state) const;
  // Cursor cleared, session ended, the resized element alone selected; nothing without a resize.
  void finish(DocumentState& state) const;

 private:
  void update(plexa_model::GridScalar delta, plexa_model::ElementResizeVerticalAlignment alignment,
              DocumentState& state) const;

  SessionReductionContext context_;
};

}  // namespace plexa_core
