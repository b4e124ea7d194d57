#pragma once

// Dragging the selection with option held duplicates it: the initiation handler takes the press
// and checks that the selection can be copied from the pressed object, the threshold check waits
// until the pointer has moved far enough (and gives up when option is released), and the
// duplication handler shows the copy following the pointer and drops it, with new identifiers,
// as one undoable duplication at the release.

#include <memory>
#include <optional>
#include <string_view>

#include "plexa_core/events/EventHandler.h"
#include "plexa_core/events/InputEvents.h"
#include "plexa_core/services/UUIDGenerator.h"
#include "plexa_core/store/ElementUndoableActions.h"
#include "plexa_model/diagram/Diagram.h"
#include "plexa_model/grid/GridVector.h"

namespace plexa_core {

// The part of the diagram a duplication copies. Shared between the three handlers of one
// gesture: extracted once at the press, never changed afterwards.
using DuplicationSubDiagram = std::shared_ptr<const plexa_model::Diagram>;

class DuplicationEventHandler final : public EventHandler {
 public:
  static constexpr std::string_view debugTypeName = "DuplicationEventHandler";

  DuplicationEventHandler(LeftMouseDownEvent initialEvent, DuplicationDragSource dragSource,
                          DuplicationSubDiagram subDiagram, std::shared_ptr<UUIDGenerator> uuidGenerator,
                          plexa_model::GridVector currentDelta = plexa_model::GridVector::zero());

  std::string_view typeName() const override { return debugTypeName; }
  bool requiresContinuousTracking() const override { return true; }
  bool supportsAutoscroll() const override { return true; }

  // Begins the duplication session with the sub-diagram and sets the duplication cursor.
  std::optional<EventHandlerTransitionOutput> activate(const EventHandlerTransitionInput& input) override;
  // Back to the base cursor.
  std::optional<EventHandlerTransitionOutput> deactivate(const EventHandlerTransitionInput& input) override;
  std::optional<EventHandlerOutput> handleEvent(const EventHandlerInput& input) override;

  const LeftMouseDownEvent& initialEvent() const { return initialEvent_; }
  const DuplicationDragSource& dragSource() const { return dragSource_; }
  const plexa_model::Diagram& subDiagram() const { return *subDiagram_; }
  // The delta last sent to the store, measured from the press.
  const plexa_model::GridVector& currentDelta() const { return currentDelta_; }

 private:
  EventHandlerOutput handleDrop(const EventHandlerInput& input) const;

  LeftMouseDownEvent initialEvent_;
  DuplicationDragSource dragSource_;
  DuplicationSubDiagram subDiagram_;
  std::shared_ptr<UUIDGenerator> uuidGenerator_;
  plexa_model::GridVector currentDelta_;
};

class DuplicationThresholdCheckEventHandler final : public EventHandler {
 public:
  static constexpr std::string_view debugTypeName = "DuplicationThresholdCheckEventHandler";
  // How far the pointer must move from the press, in canvas units, before the copy follows it.
  static constexpr float threshold = 2.0f;

  DuplicationThresholdCheckEventHandler(LeftMouseDownEvent initialEvent, DuplicationDragSource dragSource,
                                        DuplicationSubDiagram subDiagram,
                                        std::shared_ptr<UUIDGenerator> uuidGenerator);

  std::string_view typeName() const override { return debugTypeName; }
  bool requiresContinuousTracking() const override { return true; }
  bool supportsAutoscroll() const override { return true; }

  // Cancels a pending hover-menu update: the menu must not appear under the copy.
  std::optional<EventHandlerTransitionOutput> activate(const EventHandlerTransitionInput& input) override;
  std::optional<EventHandlerOutput> handleEvent(const EventHandlerInput& input) override;

  const LeftMouseDownEvent& initialEvent() const { return initialEvent_; }
  const DuplicationDragSource& dragSource() const { return dragSource_; }
  const plexa_model::Diagram& subDiagram() const { return *subDiagram_; }

 private:
  LeftMouseDownEvent initialEvent_;
  DuplicationDragSource dragSource_;
  DuplicationSubDiagram subDiagram_;
  std::shared_ptr<UUIDGenerator> uuidGenerator_;
};

class DuplicationInitiationEventHandler final : public EventHandler {
 public:
  static constexpr std::string_view debugTypeName = "DuplicationInitiationEventHandler";

  // The default handler makes it for an option-press on an element or a relationship and
  // forwards the press.
  DuplicationInitiationEventHandler(DuplicationDragSource dragSource, std::shared_ptr<UUIDGenerator> uuidGenerator);

  std::string_view typeName() const override { return debugTypeName; }
  bool requiresContinuousTracking() const override { return true; }
  bool supportsAutoscroll() const override { return true; }

  // The press: on to the threshold check when the selection's sub-diagram holds the pressed
  // object, else a beep (the handler then waits for the release). Throws what the extraction
  // throws.
  std::optional<EventHandlerOutput> handleEvent(const EventHandlerInput& input) override;

  const DuplicationDragSource& dragSource() const { return dragSource_; }

 private:
  DuplicationDragSource dragSource_;
  std::shared_ptr<UUIDGenerator> uuidGenerator_;
};

}  // namespace plexa_core
