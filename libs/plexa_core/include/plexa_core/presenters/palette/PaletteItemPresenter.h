#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "plexa_core/canvas/TypeCellCardContentComponent.h"
#include "plexa_core/canvas/TypeCellCardStrings.h"
#include "plexa_core/events/DragPayload.h"
#include "plexa_model/themes/ThemeValues.h"
#include "plexa_model/types/ObjectType.h"
#include "reactive/Property.h"
#include "vellox/geometry/Size.h"

namespace plexa_core {

// Whether a palette cell can be dragged onto the canvas, and with which payload; a cell that
// cannot acts as a button.
class PaletteItemDragSpecification {
 public:
  static PaletteItemDragSpecification enabled(DragPayload payload) {
    return PaletteItemDragSpecification(std::move(payload));
  }
  static PaletteItemDragSpecification disabled() { return PaletteItemDragSpecification(std::nullopt); }

  bool isEnabled() const { return payload_.has_value(); }
  // The payload to write; none when disabled.
  const std::optional<DragPayload>& payload() const { return payload_; }

  bool operator==(const PaletteItemDragSpecification&) const = default;

 private:
  explicit PaletteItemDragSpecification(std::optional<DragPayload> payload) : payload_(std::move(payload)) {}
  std::optional<DragPayload> payload_;
};

enum class PaletteItemHighlightState { none, selected, pressed };
std::string_view toString(PaletteItemHighlightState state);

// The texts a palette cell's card prints.
struct PaletteItemStrings {
  TypeCellCardStrings typeCellCardStrings;
  bool operator==(const PaletteItemStrings&) const = default;
};

enum class PaletteItemMouseTrackerBehavior { button, drag };
enum class PaletteItemMouseTrackerState { idle, pressedInside, pressedOutside, dragged };
enum class PaletteItemMouseEvent { mouseDown, mouseUp, mouseDragExit, mouseDragEnter, dragWillBegin, dragDidEnd };
std::string_view toString(PaletteItemMouseTrackerState state);

// Press and release on one palette cell. A button confirms when released inside (leaving and
// re-entering while pressed is allowed); a draggable cell confirms on a release before any drag
// session, and a finished drag never confirms (the drop inserts). When a drag session begins is
// the view's decision: the tracker has no distance or time threshold.
class PaletteItemMouseTracker {
 public:
  explicit PaletteItemMouseTracker(PaletteItemMouseTrackerBehavior behavior) : behavior_(behavior) {}
  PaletteItemMouseTracker(const PaletteItemMouseTracker&) = delete;
  PaletteItemMouseTracker& operator=(const PaletteItemMouseTracker&) = delete;

  PaletteItemMouseTrackerBehavior behavior() const { return behavior_; }
  // Current value first, then every transition's.
  reactive::Property<PaletteItemMouseTrackerState> stateProperty() const { return state_; }

  // Runs the event's transition from the current state; an event the state has no transition
  // for changes nothing and calls nothing.
  void handleEvent(PaletteItemMouseEvent event);

  // Called after the state changed, when a press is confirmed.
  std::function<void()> wantsConfirmCallback;

 private:
  PaletteItemMouseTrackerBehavior behavior_;
  reactive::MutableProperty<PaletteItemMouseTrackerState> state_{PaletteItemMouseTrackerState::idle};
};

// The model behind one cell of the palette popover's grid of type cards: its title and card,
// its highlight (from its own press state and the collection's selection), and two wishes to its
// owner: to be selected when the mouse enters the cell, and to be confirmed when a press is
// released inside it. Never reused for another type.
class PaletteItemPresenter : public std::enable_shared_from_this<PaletteItemPresenter> {
 private:
  struct ConstructionToken {};

 public:
  // `isSelectedProperty` is the owner's selection flag of this item, its only view of the
  // selection. The theme values must not be null.
  static std::shared_ptr<PaletteItemPresenter> make(PaletteItemDragSpecification dragSpecification,
                                                    plexa_model::ObjectTypeValues typeValues, bool showsTitle,
                                                    reactive::Property<bool> isSelectedProperty,
                                                    PaletteItemStrings itemStrings,
                                                    std::shared_ptr<const plexa_model::ThemeValues> themeValues);

  PaletteItemPresenter(ConstructionToken, PaletteItemDragSpecification dragSpecification,
                       plexa_model::ObjectTypeValues typeValues, bool showsTitle,
                       reactive::Property<bool> isSelectedProperty, PaletteItemStrings itemStrings,
                       std::shared_ptr<const plexa_model::ThemeValues> themeValues);
  PaletteItemPresenter(const PaletteItemPresenter&) = delete;
  PaletteItemPresenter& operator=(const PaletteItemPresenter&) = delete;

  const PaletteItemDragSpecification& dragSpecification() const { return dragSpecification_; }
  bool showsTitle() const { return showsTitle_; }
  const std::optional<std::string>& title() const { return typeValues_.title(); }

  // The card drawing at the view's card size.
  TypeCellCardContentComponent makeCardContentComponent(const vellox::Size& cardSize) const;

  // pressed while pressed inside; none while pressed outside or dragged; else selected or none
  // by the selection. Made on first use.
  reactive::Property<PaletteItemHighlightState> highlightStateProperty();

  // The mouse entered the cell.
  void hover();
  void mouseDown() { mouseTracker().handleEvent(PaletteItemMouseEvent::mouseDown); }
  void mouseUp() { mouseTracker().handleEvent(PaletteItemMouseEvent::mouseUp); }
  void mouseDragExit() { mouseTracker().handleEvent(PaletteItemMouseEvent::mouseDragExit); }
  void mouseDragEnter() { mouseTracker().handleEvent(PaletteItemMouseEvent::mouseDragEnter); }
  void dragWillBegin() { mouseTracker().handleEvent(PaletteItemMouseEvent::dragWillBegin); }
  void dragDidEnd() { mouseTracker().handleEvent(PaletteItemMouseEvent::dragDidEnd); }

  // Set by the owner; each called only when set.
  std::function<void()> wantsSelectCallback;
  std::function<void()> wantsConfirmCallback;

 private:
  // Made on first use; its confirmation reaches this presenter only while it lives.
  PaletteItemMouseTracker& mouseTracker();

  PaletteItemDragSpecification dragSpecification_;
  plexa_model::ObjectTypeValues typeValues_;
  bool showsTitle_;
  reactive::Property<bool> isSelectedProperty_;
  PaletteItemStrings itemStrings_;
  std::shared_ptr<const plexa_model::ThemeValues> themeValues_;
  std::unique_ptr<PaletteItemMouseTracker> mouseTracker_;
  std::optional<reactive::Property<PaletteItemHighlightState>> highlightStateProperty_;
};

}  // namespace plexa_core
