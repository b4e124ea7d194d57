#pragma once

// A palette item dragged over the canvas: the element-insertion session shows the new element at
// the grid point under the pointer while the drag is over the canvas, and the drop inserts it as
// one undoable action and opens its caption for editing.

#include <memory>
#include <optional>
#include <string_view>

#include "plexa_core/events/EventHandler.h"
#include "plexa_core/events/InputEvents.h"
#include "plexa_core/services/UUIDGenerator.h"
#include "plexa_core/store/DocumentState.h"
#include "plexa_model/grid/GridPoint.h"
#include "plexa_model/types/ElementType.h"
#include "toolwerk/IdentifierOf.h"
#include "vellox/geometry/Point.h"

namespace plexa_core {

class ElementInsertionEventHandler final : public EventHandler {
 public:
  static constexpr std::string_view debugTypeName = "ElementInsertionEventHandler";
  using TypeIdentifier = toolwerk::IdentifierOf<plexa_model::ElementType>;

  // The default handler makes it only for a type of the document's diagram.
  ElementInsertionEventHandler(TypeIdentifier typeIdentifier, DraggingEnteredEvent initialEvent,
                               std::shared_ptr<UUIDGenerator> uuidGenerator);

  std::string_view typeName() const override { return debugTypeName; }
  // Its events come from the platform's drag session, not from tracking the mouse.
  bool requiresContinuousTracking() const override { return false; }
  bool supportsAutoscroll() const override { return true; }

  // Begins the insertion session as a drag, at the grid point under the entered position.
  std::optional<EventHandlerTransitionOutput> activate(const EventHandlerTransitionInput& input) override;
  std::optional<EventHandlerOutput> handleEvent(const EventHandlerInput& input) override;

  const TypeIdentifier& typeIdentifier() const { return typeIdentifier_; }
  const DraggingEnteredEvent& initialEvent() const { return initialEvent_; }
  // The centre last sent to the store; the drop inserts there.
  const plexa_model::GridPoint& currentCenterPoint() const { return currentCenterPoint_; }

 private:
  EventHandlerOutput handleDrop() const;

  TypeIdentifier typeIdentifier_;
  DraggingEnteredEvent initialEvent_;
  std::shared_ptr<UUIDGenerator> uuidGenerator_;
  plexa_model::GridPoint currentCenterPoint_;
};

// The grid point nearest to a canvas point at the state's scale and zoom, each coordinate rounded
// to nearest with ties to even.
plexa_model::GridPoint elementInsertionGridCenter(const DocumentState& state, const vellox::Point& point);

}  // namespace plexa_core
