#pragma once

// The events the core makes itself: what happened outside event handling (an action was
// dispatched, the interaction is to end, the hover menu, the zoom or the view's geometry
// changed), the hover-menu timer's event, and the synchronisation events one loop's handlers
// send to the other loop. None has a position: translation leaves each unchanged.

#include <functional>
#include <string>
#include <string_view>

#include "plexa_core/events/Event.h"
#include "plexa_core/events/EventHandlingLoopIdentifier.h"
#include "plexa_core/store/CanvasHover.h"
#include "plexa_core/store/DocumentReducer.h"

namespace plexa_core {

// An action was dispatched to the document's store; its tag says whether an event handler
// (`eventHandling`) or a command (`command`) sent it.
class DocumentActionDispatchEvent final : public EventValue<DocumentActionDispatchEvent, Event> {
 public:
  static constexpr std::string_view debugTypeName = "DocumentActionDispatchEvent";

  explicit DocumentActionDispatchEvent(DocumentTaggedAction action) : action_(std::move(action)) {}

  const DocumentTaggedAction& action() const { return action_; }
  std::string debugDescription() const override;

 private:
  DocumentTaggedAction action_;
};

// The running interaction is to be committed or aborted.
class TerminateInteractionEvent final : public EventValue<TerminateInteractionEvent, Event> {
 public:
  enum class Case { commit, abort };
  static constexpr std::string_view debugTypeName = "TerminateInteractionEvent";

  static TerminateInteractionEvent commit() { return TerminateInteractionEvent(Case::commit); }
  static TerminateInteractionEvent abort() { return TerminateInteractionEvent(Case::abort); }

  Case caseValue() const { return case_; }
  std::string_view caseName() const { return case_ == Case::commit ? "commit" : "abort"; }
  bool operator==(const TerminateInteractionEvent& other) const { return case_ == other.case_; }
  std::string debugDescription() const override;

 private:
  explicit TerminateInteractionEvent(Case value) : case_(value) {}

  Case case_;
};

// The document's hover-menu display state changed to `newState`.
class HoverMenuDisplayStateDidChangeEvent final : public EventValue<HoverMenuDisplayStateDidChangeEvent, Event> {
 public:
  static constexpr std::string_view debugTypeName = "HoverMenuDisplayStateDidChangeEvent";

  explicit HoverMenuDisplayStateDidChangeEvent(CanvasHoverMenuDisplayState newState) : newState_(std::move(newState)) {}

  const CanvasHoverMenuDisplayState& newState() const { return newState_; }
  std::string debugDescription() const override;

 private:
  CanvasHoverMenuDisplayState newState_;
};

// Delivered by the hover-menu timer: the display state to apply now.
class HoverMenuDisplayStateUpdateTimerEvent final
    : public EventValue<HoverMenuDisplayStateUpdateTimerEvent, TimerEvent> {
 public:
  static constexpr std::string_view debugTypeName = "HoverMenuDisplayStateUpdateTimerEvent";

  explicit HoverMenuDisplayStateUpdateTimerEvent(CanvasHoverMenuDisplayState newState)
      : newState_(std::move(newState)) {}

  const CanvasHoverMenuDisplayState& newState() const { return newState_; }
  std::string debugDescription() const override;

 private:
  CanvasHoverMenuDisplayState newState_;
};

class ZoomDidChangeEvent final : public EventValue<ZoomDidChangeEvent, Event> {
 public:
  static constexpr std::string_view debugTypeName = "ZoomDidChangeEvent";
  std::string debugDescription() const override { return std::string(debugTypeName); }
};

class CanvasViewGeometryDidChangeEvent final : public EventValue<CanvasViewGeometryDidChangeEvent, Event> {
 public:
  static constexpr std::string_view debugTypeName = "CanvasViewGeometryDidChangeEvent";
  std::string debugDescription() const override { return std::string(debugTypeName); }
};

// Panning starts or ends; tells the secondary loop to park or to come back.
class PanSyncEvent final : public EventValue<PanSyncEvent, SyncEvent> {
 public:
  enum class Case { activate, deactivate };
  static constexpr std::string_view debugTypeName = "PanSyncEvent";

  static PanSyncEvent activate() { return PanSyncEvent(Case::activate); }
  static PanSyncEvent deactivate() { return PanSyncEvent(Case::deactivate); }

  Case caseValue() const { return case_; }
  std::string_view caseName() const { return case_ == Case::activate ? "activate" : "deactivate"; }
  // The secondary loop alone, for both cases.
  EventHandlingLoopIdentifierSet identifiersOfTargetLoops() const override {
    return {EventHandlingLoopIdentifier::secondary};
  }
  bool operator==(const PanSyncEvent& other) const { return case_ == other.case_; }
  std::string debugDescription() const override;

 private:
  explicit PanSyncEvent(Case value) : case_(value) {}

  Case case_;
};

// Tells the relationship-insertion-via-key hover handler to give up.
class RelationshipInsertionViaKeyDeactivateHoverSyncEvent final
    : public EventValue<RelationshipInsertionViaKeyDeactivateHoverSyncEvent, SyncEvent> {
 public:
  static constexpr std::string_view debugTypeName = "RelationshipInsertionViaKeyDeactivateHoverSyncEvent";

  explicit RelationshipInsertionViaKeyDeactivateHoverSyncEvent(EventHandlingLoopIdentifierSet identifiersOfTargetLoops)
      : identifiersOfTargetLoops_(identifiersOfTargetLoops) {}

  EventHandlingLoopIdentifierSet identifiersOfTargetLoops() const override { return identifiersOfTargetLoops_; }
  std::string debugDescription() const override { return std::string(debugTypeName); }

 private:
  EventHandlingLoopIdentifierSet identifiersOfTargetLoops_;
};

}  // namespace plexa_core

template <>
struct std::hash<plexa_core::TerminateInteractionEvent> {
  std::size_t operator()(const plexa_core::TerminateInteractionEvent& event) const noexcept {
    return static_cast<std::size_t>(event.caseValue());
  }
};

template <>
struct std::hash<plexa_core::PanSyncEvent> {
  std::size_t operator()(const plexa_core::PanSyncEvent& event) const noexcept {
    return static_cast<std::size_t>(event.caseValue());
  }
};
