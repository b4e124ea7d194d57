#pragma once

// The real default primary handler behind the harness, on the loaded document (elements e0, e1,
// e2 in a row, r0 from e0 to e1 with its label l0, r1 from e1 to e2), with every output it
// gives written as one line of debug text, so that a test states what a click gives as text:
//
//   actions[selection.set(e0), hoverMenuDisplay.clear, hover.set(element(e0))] timer(cancel)
//   requests[contextMenu(10,200) canvas] sync[RelationshipInsertionViaKeyDeactivateHoverSyncEvent->secondary]
//   to(MovementThresholdCheckEventHandler e0)   none   empty
//
// Points on the canvas are found by hit-testing it, so the tests name what they click.

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "events/EventHandlingTestSupport.h"
#include "plexa_core/canvas/ElementHitArea.h"
#include "plexa_core/canvas/ElementHoverMenuButton.h"
#include "plexa_core/canvas/RelationshipHitArea.h"
#include "plexa_core/canvas/RelationshipLabelHitArea.h"
#include "plexa_core/events/CoreEvents.h"
#include "plexa_core/events/DefaultPrimaryLoopEventHandler.h"
#include "plexa_core/events/DuplicationEventHandlers.h"
#include "plexa_core/events/ElementInsertionEventHandler.h"
#include "plexa_core/events/ElementResizeEventHandler.h"
#include "plexa_core/events/HitTestConstraints.h"
#include "plexa_core/events/InputEvents.h"
#include "plexa_core/events/LabelMovementEventHandlers.h"
#include "plexa_core/events/MovementEventHandler.h"
#include "plexa_core/events/RelationshipInsertionTargetSelectionEventHandler.h"
#include "plexa_core/events/RelationshipLabelInsertionEventHandler.h"
#include "plexa_core/events/RelationshipReattachmentEventHandler.h"
#include "plexa_core/events/RelationshipRouteAdjustmentEventHandler.h"
#include "plexa_core/events/SelectionEventHandler.h"
#include "plexa_core/events/TextEditEventHandler.h"
#include "plexa_core/events/UIRequests.h"
#include "plexa_core/presenters/palette/PaletteConfiguration.h"
#include "plexa_core/store/CanvasHover.h"
#include "plexa_core/store/DocumentActions.h"
#include "plexa_core/store/PasteLocationState.h"
#include "plexa_core/store/SelectionActions.h"
#include "plexa_core/test_support/EventHandlingHarness.h"
#include "plexa_core/test_support/ScriptedEventHandler.h"
#include "plexa_core/test_support/ServiceFakes.h"
#include "store/LoadedDocumentFixture.h"
#include "vellox/scene/CanvasHitTest.h"

namespace plexa_core::default_primary_mouse_test_support {

inline std::string mouseTestNumber(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", value);
  return buffer;
}

// "(10,200)".
inline std::string mouseTestPoint(const vellox::Point& point) {
  return "(" + mouseTestNumber(point.x) + "," + mouseTestNumber(point.y) + ")";
}

// "e0,e1,r0": elements, then relationships, each sorted.
inline std::string mouseTestSelectionText(const CanvasSelection& selection) {
  std::vector<std::string> elements;
  std::vector<std::string> relationships;
  for (const CanvasSelectionItem& item : selection.items) {
    const plexa_model::ObjectIdentifier& identifier = item.objectIdentifier();
    if (identifier.isElement())
      elements.push_back(identifier.elementValue().rawIdentifier());
    else
      relationships.push_back(identifier.relationshipValue().rawIdentifier());
  }
  std::ranges::sort(elements);
  std::ranges::sort(relationships);
  std::string text;
  for (const std::vector<std::string>* names : {&elements, &relationships})
    for (const std::string& name : *names) text += (text.empty() ? "" : ",") + name;
  return text;
}

inline std::string mouseTestActionText(const DocumentAction& action) {
  if (action.isUndoable()) return "undoable." + std::string(action.undoable().caseName());
  if (!action.isRegular()) return std::string(action.caseName());
  const DocumentRegularAction& regular = action.regular();
  if (regular.is<SelectionAction>()) {
    const SelectionAction& selection = regular.as<SelectionAction>();
    if (selection.is<SelectionAction::Set>())
      return "selection.set(" + mouseTestSelectionText(selection.as<SelectionAction::Set>().selection) + ")";
    return "selection.other";
  }
  if (regular.is<HoverAction>()) {
    const HoverAction& hover = regular.as<HoverAction>();
    if (hover.is<HoverAction::Clear>()) return "hover.clear";
    const CanvasHover& value = hover.as<HoverAction::Set>().hover;
    if (value.is<ElementHover>()) return "hover.set(element(" + value.as<ElementHover>().identifier.rawIdentifier() + "))";
    return "hover.set(" + std::string(value.caseName()) + ")";
  }
  if (regular.is<HoverMenuDisplayAction>()) {
    const HoverMenuDisplayAction& display = regular.as<HoverMenuDisplayAction>();
    if (display.is<HoverMenuDisplayAction::Clear>()) return "hoverMenuDisplay.clear";
    const CanvasHoverMenuDisplayState& state = display.as<HoverMenuDisplayAction::Set>().displayState;
    const std::string target = state.target.is<CanvasHoverMenuTarget::Element>()
                                   ? state.target.as<CanvasHoverMenuTarget::Element>().identifier.rawIdentifier()
                                   : "none";
    return "hoverMenuDisplay.set(" + target + "," + std::string(toString(state.trigger)) + ")";
  }
  if (regular.is<PasteLocationAction>()) {
    const PasteLocationAction& paste = regular.as<PasteLocationAction>();
    if (paste.is<PasteLocationAction::ChangeAfterClick>())
      return "pasteLocation.changeAfterClick" + mouseTestPoint(paste.as<PasteLocationAction::ChangeAfterClick>().point);
    return "pasteLocation.other";
  }
  if (regular.is<ContextMenuPositionMemorizationAction>())
    return "contextMenuPosition" + mouseTestPoint(regular.as<ContextMenuPositionMemorizationAction>().position);
  return std::string(regular.caseName());
}

inline std::string mouseTestRequestText(const UIRequest& request) {
  if (const auto* menu = requestAs<ContextMenuUIRequest>(request))
    return "contextMenu" + mouseTestPoint(menu->position()) + " " + menu->descriptor().debugDescription();
  if (const auto* palette = requestAs<PaletteUIRequest>(request)) {
    const auto* shown = palette->getIf<PaletteUIRequest::Show>();
    if (shown == nullptr) return "palette.hide";
    const PaletteConfiguration& configuration = shown->configuration;
    std::string text = "palette.show(" + std::string(plexa_model::toString(configuration.typeKind)) + "," +
                       std::string(toString(configuration.purpose));
    if (const auto* canvas = configuration.location.getIf<PaletteLocation::Canvas>())
      text += ",canvas" + mouseTestPoint(canvas->position) + ",scroll=" + (canvas->wantsScroll ? "true" : "false");
    else
      text += ",toolbar";
    return text + ")";
  }
  return std::string(request.typeName());
}

// What the new handler was made for, for the handlers the default one hands over to.
inline std::string mouseTestHandlerDetail(const EventHandler& handler) {
  if (const auto* movement = dynamic_cast<const MovementThresholdCheckEventHandler*>(&handler))
    return movement->identifierOfDraggedElement().rawIdentifier();
  if (const auto* duplication = dynamic_cast<const DuplicationInitiationEventHandler*>(&handler)) {
    const DuplicationDragSource& source = duplication->dragSource();
    return source.is<DuplicationDragSource::Element>()
               ? "element " + source.as<DuplicationDragSource::Element>().identifier.rawIdentifier()
               : "relationship " + source.as<DuplicationDragSource::Relationship>().identifier.rawIdentifier();
  }
  if (const auto* reattachment = dynamic_cast<const RelationshipReattachmentEventHandler*>(&handler))
    return reattachment->relationshipIdentifier().rawIdentifier() + " " +
           std::string(plexa_model::toString(reattachment->reattachedEnd()));
  if (const auto* adjustment = dynamic_cast<const RelationshipRouteAdjustmentEventHandler*>(&handler))
    return adjustment->relationshipIdentifier().rawIdentifier() +
           (adjustment->pointerToDraggedPart().is<plexa_model::RouteSegmentPointer>() ? " segment" : " mid point");
  if (const auto* resize = dynamic_cast<const ElementResizeEventHandler*>(&handler))
    return resize->elementIdentifier().rawIdentifier() + " " + std::string(plexa_model::toString(resize->resizeHandle()));
  if (const auto* insertion = dynamic_cast<const RelationshipInsertionTargetSelectionEventHandler*>(&handler)) {
    const bool fromCentre = insertion->sourceAnchorPointer().interactiveAnchor == plexa_model::ElementInteractiveAnchor::center();
    const bool viaButton = insertion->trigger() == ElementAttachmentOverlayTrigger::insertionViaButton();
    return insertion->sourceAnchorPointer().elementIdentifier.rawIdentifier() + (fromCentre ? " center" : " edge") +
           (viaButton ? " button" : " key");
  }
  if (const auto* selection = dynamic_cast<const SelectionThresholdCheckEventHandler*>(&handler))
    return selection->initialSelectionMode() == CanvasSelectionAdjustmentMode::replace ? "replace" : "extendByToggling";
  if (const auto* label = dynamic_cast<const RelationshipLabelMovementThresholdCheckEventHandler*>(&handler))
    return label->relationshipIdentifier().rawIdentifier() + " " + label->labelIdentifier().rawIdentifier();
  if (const auto* insertion = dynamic_cast<const ElementInsertionEventHandler*>(&handler))
    return insertion->typeIdentifier().rawIdentifier();
  if (const auto* edit = dynamic_cast<const TextEditEventHandler*>(&handler)) {
    const EditableTextInstance& instance = edit->textInstance();
    std::string text;
    if (const auto* caption = instance.getIf<EditableTextInstance::ElementCaption>())
      text = "caption(" + caption->elementIdentifier.rawIdentifier() + ")";
    else if (const auto* label = instance.getIf<EditableTextInstance::RelationshipLabel>())
      text = "label(" + label->labelIdentifier.rawIdentifier() + ")";
    else if (const auto* builder =
                 dynamic_cast<const RelationshipLabelInsertionEventHandlerActionsBuilder*>(&edit->actionsBuilder()))
      text = "new label on " + builder->relationshipIdentifier().rawIdentifier() + " at " +
             std::string(plexa_model::toString(builder->labelPosition()));
    const TextEditEventHandlerInitialSelectionBehavior& behavior = edit->initialSelectionBehavior();
    if (behavior.is<TextEditEventHandlerInitialSelectionBehavior::ClickSequence>()) return text + " clickSequence";
    const TextEditorSelectionRequest request = behavior.initialSelectionRequest();
    return text + (request.is<TextEditorSelectionRequest::SelectAll>() ? " selectAll"
                   : request.is<TextEditorSelectionRequest::None>()    ? " none"
                                                                       : " other");
  }
  return "";
}

inline std::string mouseTestOutputText(const std::optional<EventHandlerOutput>& output) {
  if (!output) return "none";
  std::vector<std::string> parts;
  auto joined = [](const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items) text += (text.empty() ? "" : ", ") + item;
    return text;
  };
  if (!output->actions.empty()) {
    std::vector<std::string> actions;
    for (const DocumentAction& action : output->actions) actions.push_back(mouseTestActionText(action));
    parts.push_back("actions[" + joined(actions) + "]");
  }
  if (!output->uiRequests.empty()) {
    std::vector<std::string> requests;
    for (const UIRequestPointer& request : output->uiRequests) requests.push_back(mouseTestRequestText(*request));
    parts.push_back("requests[" + joined(requests) + "]");
  }
  if (output->timerRequest) {
    const TimerRequest& timer = *output->timerRequest;
    parts.push_back(std::string("timer(") + (timer.kind.is<TimerRequestKind::Cancel>() ? "cancel" : "schedule") +
                    (timer.identifier == TimerIdentifier::updateHoverMenuDisplayState ? ")" : " other)"));
  }
  if (!output->syncEvents.empty()) {
    std::vector<std::string> events;
    for (const SyncEventPointer& event : output->syncEvents)
      events.push_back(std::string(event->typeName()) + "->" +
                       (event->identifiersOfTargetLoops() == EventHandlingLoopIdentifierSet{EventHandlingLoopIdentifier::secondary}
                            ? "secondary"
                            : event->identifiersOfTargetLoops().debugDescription()));
    parts.push_back("sync[" + joined(events) + "]");
  }
  if (output->transition) {
    const EventHandlerTransition& transition = *output->transition;
    std::string text = transition.isToDefault() ? "toDefault" : "to(" + std::string(transition.target()->typeName());
    if (!transition.isToDefault()) {
      const std::string detail = mouseTestHandlerDetail(*transition.target());
      if (!detail.empty()) text += " " + detail;
      if (transition.forwardedEvent()) text += ", forwarding " + std::string(transition.forwardedEvent()->typeName());
      text += ")";
    }
    parts.push_back(text);
  }
  if (output->errorToReport) parts.push_back("error");
  if (parts.empty()) return "empty";
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : " ") + part;
  return text;
}

// Hands every call to the real handler and writes down what it answered; the loop sees the
// real handler's name and flags.
class RecordingDefaultPrimaryHandler final : public EventHandler {
 public:
  explicit RecordingDefaultPrimaryHandler(std::shared_ptr<DefaultPrimaryLoopEventHandler> handler)
      : handler_(std::move(handler)) {}

  std::string_view typeName() const override { return handler_->typeName(); }
  bool requiresContinuousTracking() const override { return handler_->requiresContinuousTracking(); }
  bool supportsAutoscroll() const override { return handler_->supportsAutoscroll(); }
  std::optional<EventHandlerOutput> handleEvent(const EventHandlerInput& input) override {
    handledEvents.emplace_back(input.event->typeName());
    try {
      std::optional<EventHandlerOutput> output = handler_->handleEvent(input);
      outputs.push_back(mouseTestOutputText(output));
      return output;
    } catch (...) {
      outputs.emplace_back("threw");
      throw;
    }
  }

  const DefaultPrimaryLoopEventHandler& handler() const { return *handler_; }

  std::vector<std::string> handledEvents;
  std::vector<std::string> outputs;

 private:
  std::shared_ptr<DefaultPrimaryLoopEventHandler> handler_;
};

struct DefaultPrimaryMouseFixture {
  test_support::ManualMainQueue mainQueue;
  store_test_support::LoadedDocumentFixture document;
  std::shared_ptr<test_support::CountingUUIDGenerator> uuids =
      std::make_shared<test_support::CountingUUIDGenerator>("new-");
  std::shared_ptr<DefaultPrimaryLoopEventHandler> handler = std::make_shared<DefaultPrimaryLoopEventHandler>(uuids);
  std::shared_ptr<RecordingDefaultPrimaryHandler> primary = std::make_shared<RecordingDefaultPrimaryHandler>(handler);
  std::shared_ptr<test_support::EventHandlerCallLog> log = std::make_shared<test_support::EventHandlerCallLog>();
  std::shared_ptr<test_support::ScriptedEventHandler> secondary =
      events_test_support::scriptedHandler("Secondary", log);
  test_support::EventHandlingHarness harness{*document.store, ErrorContext(document.errors),
                                             {primary, secondary, std::nullopt, true}};

  const DocumentState& state() const { return document.state(); }
  void select(const CanvasSelection& selection) { document.store->dispatch(SelectionAction::set(selection).wrapped()); }
  // Elements "e…" and relationships "r…" by name.
  void select(const std::vector<std::string>& names) {
    std::vector<plexa_model::ObjectIdentifier> objects;
    for (const std::string& name : names)
      objects.push_back(name.starts_with("e") ? plexa_model::ObjectIdentifier::element(store_test_support::storeTestElement(name))
                                              : plexa_model::ObjectIdentifier::relationship(
                                                    store_test_support::storeTestRelationship(name)));
    select(CanvasSelection::ofObjectIdentifiers(objects));
  }
  void showHoverMenu(const std::string& element) {
    document.store->dispatch(HoverMenuDisplayAction::set(CanvasHoverMenuDisplayState{
                                                             CanvasHoverMenuTarget::element(store_test_support::storeTestElement(element)),
                                                             CanvasHoverMenuTrigger::direct})
                                 .wrapped());
  }

  // The first point, scanning rows from the top, whose pointer hit test satisfies `accepts`.
  vellox::Point pointWhere(const std::function<bool(const std::optional<vellox::AnyHitArea>&)>& accepts) const {
    for (float y = -40; y <= 160; y += 1)
      for (float x = -40; x <= 440; x += 1) {
        const vellox::Point point(x, y);
        if (accepts(vellox::hitTest(harness.canvas(), point, hit_test_constraint::pointerInteraction()))) return point;
      }
    throw std::logic_error("no such point on the canvas");
  }
  // "e0" an element's body, "r0 segment", "r0 mid point", "r0 source", "r0 target" a part of a
  // route, "r0 contour", "l0" a label, "e1 resize left", "e1 resize right", "e1 create" a
  // hover-menu button (shown first), "canvas" empty canvas below the document.
  vellox::Point pointOn(const std::string& target) {
    using plexa_model::RouteEndPointPointer;
    using plexa_model::RouteMidPointPointer;
    using plexa_model::RouteSegmentPointer;
    if (target == "canvas") return vellox::Point(10, 200);
    const std::string name = target.substr(0, target.find(' '));
    const std::string what = target.size() > name.size() ? target.substr(name.size() + 1) : "";
    if (what.starts_with("resize") || what == "create") {
      showHoverMenu(name);
      const ElementHoverMenuButton button =
          what == "create"        ? ElementHoverMenuButton::createRelationship()
          : what == "resize left" ? ElementHoverMenuButton::resizeElement(ElementHoverMenuResizeButton::left)
                                  : ElementHoverMenuButton::resizeElement(ElementHoverMenuResizeButton::right);
      return pointWhere([&](const auto& hit) {
        const auto* area = hit ? hit->template getIf<ElementHoverMenuButtonHitArea>() : nullptr;
        return area != nullptr && area->elementIdentifier.rawIdentifier() == name && area->button == button;
      });
    }
    if (name.starts_with("e"))
      return pointWhere([&](const auto& hit) {
        const auto* area = hit ? hit->template getIf<ElementBodyHitArea>() : nullptr;
        return area != nullptr && area->elementIdentifier().rawIdentifier() == name;
      });
    if (name.starts_with("l"))
      return pointWhere([&](const auto& hit) {
        const auto* area = hit ? hit->template getIf<RelationshipLabelHitArea>() : nullptr;
        return area != nullptr && area->labelIdentifier.rawIdentifier() == name;
      });
    if (what == "contour")
      return pointWhere([&](const auto& hit) {
        const auto* area = hit ? hit->template getIf<RelationshipContourHitArea>() : nullptr;
        return area != nullptr && area->relationshipIdentifier().rawIdentifier() == name;
      });
    return pointWhere([&](const auto& hit) {
      const auto* area = hit ? hit->template getIf<RelationshipPartHitArea>() : nullptr;
      if (area == nullptr || area->relationshipIdentifier().rawIdentifier() != name) return false;
      const plexa_model::RoutePartPointer& part = area->partPointer();
      if (what == "segment") return part.template is<RouteSegmentPointer>();
      if (what == "mid point") return part.template is<RouteMidPointPointer>();
      if (!part.template is<RouteEndPointPointer>()) return false;
      return (what == "source") == (part.template as<RouteEndPointPointer>().end == plexa_model::RouteEnd::source);
    });
  }

  // The real handler's answer to the last event it was given.
  const std::string& lastOutput() const { return primary->outputs.back(); }
  std::string_view currentPrimaryHandler() const {
    return harness.sharedDispatcher()->primaryLoop().currentHandler()->typeName();
  }
};

}  // namespace plexa_core::default_primary_mouse_test_support
