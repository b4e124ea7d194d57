#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "plexa_core/store/InteractiveGeometry.h"
#include "plexa_model/diagram/Element.h"
#include "plexa_model/diagram/Relationship.h"
#include "plexa_model/diagram/RelationshipEnd.h"
#include "plexa_model/diagram/RelationshipLabel.h"
#include "plexa_model/diagram/RelationshipLabelGeometry.h"
#include "plexa_model/types/RelationshipTypeAttributes.h"
#include "toolwerk/IdentifierOf.h"
#include "vellox/scene/CanvasContent.h"

namespace plexa_core {

// A running canvas session. The interaction state holds any kind of session; code that cares
// about one kind tests for it at run time (`InteractionState::currentSessionAs`).
class InteractionSession {
 public:
  virtual ~InteractionSession() = default;
  virtual std::unique_ptr<InteractionSession> clone() const = 0;

 protected:
  InteractionSession() = default;
  InteractionSession(const InteractionSession&) = default;
  InteractionSession& operator=(const InteractionSession&) = default;
};

struct InteractionState;
struct InteractionStateValues;
struct DocumentStrings;

// Ends the running session on the canvas content, under the dispatch's token.
using InteractionTerminationRoutine =
    std::function<void(InteractionState& interactionState, vellox::CanvasContent& content,
                       const InteractionStateValues& stateValues, const vellox::CanvasChangeToken& changeToken)>;

// The state of the running session; all empty when none runs.
struct InteractionState {
  std::optional<InteractiveOrdering> interactiveOrdering;
  std::optional<InteractiveGeometry> interactiveGeometry;
  std::unique_ptr<InteractionSession> currentSession;
  InteractionTerminationRoutine terminationRoutine;

  InteractionState() = default;
  InteractionState(InteractionState&&) = default;
  InteractionState& operator=(InteractionState&&) = default;

  // A separate state with a copy of the session; for tests and snapshots.
  InteractionState copy() const;

  // The running session when it is an S, else null.
  template <class S>
  const S* currentSessionAs() const {
    return dynamic_cast<const S*>(currentSession.get());
  }
  template <class S>
  S* currentSessionAs() {
    return dynamic_cast<S*>(currentSession.get());
  }
};

// The three sessions that edit a text in place; the state queries test for them. Their
// handlers belong to the interaction sessions.

struct ElementCaptionEditSessionParameters {
  toolwerk::IdentifierOf<plexa_model::Element> elementIdentifier;
  bool isInsertion = false;
  InteractiveOrdering interactiveOrdering;
};

struct ElementCaptionEditSessionState {
  InteractiveGeometry interactiveGeometry;
  std::optional<plexa_model::ElementCaption> newCaption;
};

// The element shows `editing` while it runs; its adjustments are in
// interaction/ElementCaptionEditSession.cpp.
class ElementCaptionEditSession final : public InteractionSession {
 public:
  using Parameters = ElementCaptionEditSessionParameters;
  using State = ElementCaptionEditSessionState;

  ElementCaptionEditSession(ElementCaptionEditSessionParameters parameters, ElementCaptionEditSessionState state)
      : parameters(std::move(parameters)), state(std::move(state)) {}
  std::unique_ptr<InteractionSession> clone() const override {
    return std::make_unique<ElementCaptionEditSession>(*this);
  }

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

  ElementCaptionEditSessionParameters parameters;
  ElementCaptionEditSessionState state;
};

struct RelationshipLabelInsertionSessionParameters {
  toolwerk::IdentifierOf<plexa_model::Relationship> relationshipIdentifier;
  plexa_model::RelationshipLabelPosition labelPosition;
  plexa_model::RelationshipLabelStyle labelStyle;
};

struct RelationshipLabelInsertionSessionState {
  plexa_model::RelationshipLabelGeometry geometry;
  plexa_model::RelationshipLabelCaption caption;
};

// Shows the box of the label being typed on the label-insertion layer; changes no object's
// geometry or order. Its adjustments are in interaction/RelationshipLabelInsertionSession.cpp.
class RelationshipLabelInsertionSession final : public InteractionSession {
 public:
  using Parameters = RelationshipLabelInsertionSessionParameters;
  using State = RelationshipLabelInsertionSessionState;

  RelationshipLabelInsertionSession(RelationshipLabelInsertionSessionParameters parameters,
                                    RelationshipLabelInsertionSessionState state)
      : parameters(std::move(parameters)), state(std::move(state)) {}
  std::unique_ptr<InteractionSession> clone() const override {
    return std::make_unique<RelationshipLabelInsertionSession>(*this);
  }

  void adjustCanvasContentForEnter(vellox::CanvasContent& content, const InteractionStateValues& stateValues,
                                   const DocumentStrings& strings, const vellox::CanvasChangeToken& changeToken) const;
  void adjustCanvasContentForUpdate(vellox::CanvasContent& content, const InteractionStateValues& stateValues,
                                    const DocumentStrings& strings, const vellox::CanvasChangeToken& changeToken) const;
  void adjustCanvasContentForExit(vellox::CanvasContent& content, const InteractionStateValues& stateValues,
                                  const DocumentStrings& strings, const vellox::CanvasChangeToken& changeToken) const;
  static std::optional<InteractiveOrdering> interactiveOrdering(const Parameters&) { return std::nullopt; }
  static std::optional<InteractiveGeometry> interactiveGeometry(const State&) { return std::nullopt; }

  RelationshipLabelInsertionSessionParameters parameters;
  RelationshipLabelInsertionSessionState state;
};

struct RelationshipLabelCaptionEditSessionParameters {
  toolwerk::IdentifierOf<plexa_model::Relationship> relationshipIdentifier;
  toolwerk::IdentifierOf<plexa_model::RelationshipLabel> labelIdentifier;
  InteractiveOrdering interactiveOrdering;
};

struct RelationshipLabelCaptionEditSessionState {
  InteractiveGeometry interactiveGeometry;
  std::optional<plexa_model::RelationshipLabelCaption> newCaption;
};

// The label shows `editing` while it runs; its adjustments are in
// interaction/RelationshipLabelCaptionEditSession.cpp.
class RelationshipLabelCaptionEditSession final : public InteractionSession {
 public:
  using Parameters = RelationshipLabelCaptionEditSessionParameters;
  using State = RelationshipLabelCaptionEditSessionState;

  RelationshipLabelCaptionEditSession(RelationshipLabelCaptionEditSessionParameters parameters,
                                      RelationshipLabelCaptionEditSessionState state)
      : parameters(std::move(parameters)), state(std::move(state)) {}
  std::unique_ptr<InteractionSession> clone() const override {
    return std::make_unique<RelationshipLabelCaptionEditSession>(*this);
  }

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

  RelationshipLabelCaptionEditSessionParameters parameters;
  RelationshipLabelCaptionEditSessionState state;
};

}  // namespace plexa_core
