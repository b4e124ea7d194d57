// The default primary handler's keys and the commands it hears of, asked straight of the handler
// over the loaded document (elements e0, e1, e2 in that order, relationships r0 then r1, label l0
// on r0's body; grid spacing 18, zoom 1); a delete also through the dispatcher and the store.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "events/EventHandlingTestSupport.h"
#include "plexa_core/events/CoreEvents.h"
#include "plexa_core/events/DefaultPrimaryLoopEventHandler.h"
#include "plexa_core/events/ElementCaptionEditEventHandler.h"
#include "plexa_core/events/InputEvents.h"
#include "plexa_core/events/PanEventHandlers.h"
#include "plexa_core/events/RelationshipLabelCaptionEditEventHandler.h"
#include "plexa_core/events/RelationshipLabelInsertionEventHandler.h"
#include "plexa_core/events/UIRequests.h"
#include "plexa_core/presenters/palette/PaletteConfiguration.h"
#include "plexa_core/store/DocumentActions.h"
#include "plexa_core/store/DocumentStatePalettePosition.h"
#include "plexa_core/store/ElementUndoableActions.h"
#include "plexa_core/store/SelectionActions.h"
#include "plexa_core/test_support/EventHandlingHarness.h"
#include "plexa_core/test_support/ServiceFakes.h"
#include "plexa_model/diagram/ElementInitialGeometry.h"
#include "store/LoadedDocumentFixture.h"

namespace plexa_core {
namespace {

using store_test_support::loadedDocumentPalette;
using store_test_support::storeTestElement;
using store_test_support::storeTestLabel;
using store_test_support::storeTestRelationship;

const ModifierFlags keysNoFlags;

CanvasSelection keysSelection(std::vector<const char*> elements, std::vector<const char*> relationships = {}) {
  std::vector<toolwerk::IdentifierOf<plexa_model::Element>> elementIdentifiers;
  for (const char* element : elements) elementIdentifiers.push_back(storeTestElement(element));
  std::vector<toolwerk::IdentifierOf<plexa_model::Relationship>> relationshipIdentifiers;
  for (const char* relationship : relationships) relationshipIdentifiers.push_back(storeTestRelationship(relationship));
  return CanvasSelection::ofObjects(elementIdentifiers, relationshipIdentifiers);
}

// "beep", "palette", ... for each request; "action:<case>" for each action; the timer request
// and the target's type name of the transition.
std::vector<std::string> keysOutputParts(const std::optional<EventHandlerOutput>& output) {
  if (!output) return {"no output"};
  std::vector<std::string> parts;
  for (const DocumentAction& action : output->actions)
    parts.push_back("action:" + std::string(action.isUndoable() ? action.undoable().caseName() : action.regular().caseName()));
  for (const UIRequestPointer& request : output->uiRequests) parts.push_back(std::string(request->typeName()));
  if (output->timerRequest)
    parts.push_back(output->timerRequest->kind.is<TimerRequestKind::Cancel>() ? "timer:cancel" : "timer:schedule");
  if (output->transition)
    parts.push_back("to:" + std::string(output->transition->isToDefault() ? "default"
                                                                          : output->transition->target()->typeName()));
  return parts;
}

struct PrimaryKeysFixture {
  test_support::ManualMainQueue mainQueue;
  store_test_support::LoadedDocumentFixture document;
  std::shared_ptr<test_support::CountingUUIDGenerator> uuids = std::make_shared<test_support::CountingUUIDGenerator>();
  std::shared_ptr<DefaultPrimaryLoopEventHandler> primary = std::make_shared<DefaultPrimaryLoopEventHandler>(uuids);
  std::shared_ptr<test_support::EventHandlerCallLog> log = std::make_shared<test_support::EventHandlerCallLog>();
  test_support::EventHandlingHarness harness{*document.store, ErrorContext(document.errors),
                                             {primary, events_test_support::scriptedHandler("Secondary", log),
                                              std::nullopt, true}};

  const DocumentState& state() const { return document.state(); }
  void select(const CanvasSelection& selection) { document.store->dispatch(SelectionAction::set(selection).wrapped()); }

  template <class E>
  std::optional<EventHandlerOutput> answer(E event, const DocumentState& state) {
    return primary->handleEvent(
        EventHandlerInput{std::make_shared<const E>(std::move(event)), EventHandlingContext{state, harness.canvas()}});
  }
  template <class E>
  std::optional<EventHandlerOutput> answer(E event) {
    return answer(std::move(event), state());
  }
  std::optional<EventHandlerOutput> key(Key key, ModifierFlags flags = keysNoFlags) { return answer(KeyDownEvent(key, flags)); }
  std::optional<EventHandlerOutput> command(DocumentAction action, const DocumentState& state) {
    return answer(DocumentActionDispatchEvent(DocumentTaggedAction{std::move(action), DocumentActionSource::command}),
                  state);
  }
  std::optional<EventHandlerOutput> command(DocumentAction action) { return command(std::move(action), state()); }
  // The configuration of the only request, a palette `show`.
  std::optional<PaletteConfiguration> paletteShown(const std::optional<EventHandlerOutput>& output) {
    if (!output || output->uiRequests.size() != 1 || !output->actions.empty() || output->transition) return std::nullopt;
    const auto* palette = requestAs<PaletteUIRequest>(*output->uiRequests[0]);
    if (palette == nullptr || !palette->is<PaletteUIRequest::Show>()) return std::nullopt;
    return palette->getIf<PaletteUIRequest::Show>()->configuration;
  }
};

const TextEditEventHandler* keysTextEditTarget(const std::optional<EventHandlerOutput>& output) {
  if (!output || !output->transition || output->transition->isToDefault()) return nullptr;
  return dynamic_cast<const TextEditEventHandler*>(output->transition->target().get());
}

TEST(DefaultPrimaryLoopEventHandlerKeys, KeysThatGiveNothingAndKeyUps) {
  PrimaryKeysFixture f;
  f.select(keysSelection({"e0"}, {"r0"}));
  const std::vector<Key> silentKeys{Key::tab, Key::other, Key::arrow(Key::Arrow::left), Key::arrow(Key::Arrow::right),
                                    Key::arrow(Key::Arrow::up), Key::arrow(Key::Arrow::down)};
  for (const Key key : silentKeys) {
    SCOPED_TRACE(key.debugDescription());
    EXPECT_EQ(keysOutputParts(f.key(key)), std::vector<std::string>{"no output"});
  }
  // A key going up never counts, whatever it is.
  for (const Key key : {Key::return_, Key::enter, Key::space, Key::delete_, Key::forwardDelete, Key::escape}) {
    SCOPED_TRACE(key.debugDescription());
    EXPECT_EQ(keysOutputParts(f.answer(KeyUpEvent(key, keysNoFlags))), std::vector<std::string>{"no output"});
  }
  // Return with nothing selected gives nothing, not even a beep.
  f.select(CanvasSelection::empty());
  EXPECT_EQ(keysOutputParts(f.key(Key::return_)), std::vector<std::string>{"no output"});
  EXPECT_EQ(keysOutputParts(f.key(Key::enter)), std::vector<std::string>{"no output"});
}

TEST(DefaultPrimaryLoopEventHandlerKeys, SpaceHandsOverToPanning) {
  PrimaryKeysFixture f;
  for (const ModifierFlags flags : {keysNoFlags, ModifierFlags::command}) {
    const std::optional<EventHandlerOutput> output = f.key(Key::space, flags);
    EXPECT_EQ(keysOutputParts(output), std::vector<std::string>{"to:PanHoverEventHandler"});
    const auto* pan = dynamic_cast<const PanHoverEventHandler*>(output->transition->target().get());
    ASSERT_NE(pan, nullptr);
    EXPECT_TRUE(pan->enterMode().isRegular());
    EXPECT_EQ(output->transition->forwardedEvent(), nullptr);
  }
}

TEST(DefaultPrimaryLoopEventHandlerKeys, DeleteRemovesTheSelectionOrBeepsAndEscapeClearsItOrBeeps) {
  PrimaryKeysFixture f;
  for (const Key key : {Key::delete_, Key::forwardDelete}) {
    SCOPED_TRACE(key.debugDescription());
    EXPECT_EQ(keysOutputParts(f.key(key)), std::vector<std::string>{"BeepUIRequest"});
  }
  EXPECT_EQ(keysOutputParts(f.key(Key::escape)), std::vector<std::string>{"BeepUIRequest"});

  f.select(keysSelection({"e0"}, {"r1"}));
  for (const Key key : {Key::delete_, Key::forwardDelete}) {
    SCOPED_TRACE(key.debugDescription());
    const std::optional<EventHandlerOutput> output = f.key(key, ModifierFlags::shift);
    ASSERT_EQ(keysOutputParts(output), std::vector<std::string>{"action:removal"});
    const RemovalAction& removal = output->actions[0].undoable().as<RemovalAction>();
    EXPECT_EQ(removal.intent, RemovalActionIntent::delete_);
  }
  const std::optional<EventHandlerOutput> escape = f.key(Key::escape, ModifierFlags::option);
  ASSERT_EQ(keysOutputParts(escape), std::vector<std::string>{"action:selection"});
  EXPECT_EQ(escape->actions[0].regular().as<SelectionAction>(), SelectionAction::clear());

  // Through the dispatcher, a delete is one undo step and leaves the diagram without the two.
  f.harness.handleEvent(KeyDownEvent(Key::delete_, keysNoFlags));
  EXPECT_FALSE(f.state().diagram.containsElement(storeTestElement("e0")));
  EXPECT_FALSE(f.state().diagram.containsRelationship(storeTestRelationship("r1")));
  EXPECT_EQ(f.state().undoState.undoSteps().size(), 1U);
}

TEST(DefaultPrimaryLoopEventHandlerKeys, ReturnRenamesTheLastSelectedElementBeforeAnyRelationship) {
  PrimaryKeysFixture f;
  struct RenameCase {
    const char* name;
    CanvasSelection selection;
    ModifierFlags flags;
    EditableTextInstance expected;
  };
  const std::vector<RenameCase> cases{
      {"two elements: the later one", keysSelection({"e2", "e0"}), keysNoFlags,
       EditableTextInstance::elementCaption(storeTestElement("e2"))},
      {"an element and a relationship: the element", keysSelection({"e0"}, {"r1"}), ModifierFlags::shift,
       EditableTextInstance::elementCaption(storeTestElement("e0"))},
      {"the labelled relationship before a later one without", keysSelection({}, {"r0", "r1"}), ModifierFlags::command,
       EditableTextInstance::relationshipLabel(storeTestLabel("l0"))},
      {"a relationship without a label: a new label", keysSelection({}, {"r1"}), keysNoFlags,
       EditableTextInstance::relationshipLabelInsertion()},
  };
  for (const RenameCase& c : cases) {
    SCOPED_TRACE(c.name);
    f.select(c.selection);
    for (const Key key : {Key::return_, Key::enter}) {
      const std::optional<EventHandlerOutput> output = f.key(key, c.flags);
      const TextEditEventHandler* edit = keysTextEditTarget(output);
      ASSERT_NE(edit, nullptr);
      EXPECT_TRUE(output->actions.empty());
      EXPECT_EQ(edit->textInstance(), c.expected);
    }
  }
  // The element's editor starts with all its text selected, as a rename, not an insertion.
  f.select(keysSelection({"e1"}));
  const std::optional<EventHandlerOutput> element = f.key(Key::return_);
  const auto* builder =
      dynamic_cast<const ElementCaptionEditEventHandlerActionsBuilder*>(&keysTextEditTarget(element)->actionsBuilder());
  ASSERT_NE(builder, nullptr);
  EXPECT_FALSE(builder->isInsertion());
  EXPECT_EQ(keysTextEditTarget(element)->initialSelectionBehavior().initialSelectionRequest(),
            TextEditorSelectionRequest::selectAll());
}

TEST(DefaultPrimaryLoopEventHandlerKeys, WithNoLabelledRelationshipTheLaterOneGetsTheNewLabel) {
  PrimaryKeysFixture f;
  f.select(keysSelection({}, {"r1", "r0"}));
  DocumentState unlabelled = f.state().copy();
  unlabelled.diagram.removeRelationshipLabel(storeTestLabel("l0"));
  const std::optional<EventHandlerOutput> output = f.answer(KeyDownEvent(Key::return_, keysNoFlags), unlabelled);
  ASSERT_NE(keysTextEditTarget(output), nullptr);
  const auto* builder = dynamic_cast<const RelationshipLabelInsertionEventHandlerActionsBuilder*>(
      &keysTextEditTarget(output)->actionsBuilder());
  ASSERT_NE(builder, nullptr);
  EXPECT_EQ(builder->relationshipIdentifier(), storeTestRelationship("r1"));
  EXPECT_EQ(keysTextEditTarget(output)->initialSelectionBehavior().initialSelectionRequest(),
            TextEditorSelectionRequest::none());

  // A selection none of whose objects is in the diagram renames nothing.
  DocumentState ghosts = f.state().copy();
  ghosts.canvasState.selection = keysSelection({"ghost"}, {"phantom"});
  EXPECT_EQ(keysOutputParts(f.answer(KeyDownEvent(Key::return_, keysNoFlags), ghosts)),
            std::vector<std::string>{"no output"});
}

TEST(DefaultPrimaryLoopEventHandlerCommands, AnInsertedElementsCaptionIsEditedOnlyAfterACommand) {
  PrimaryKeysFixture f;
  const ElementInsertionAction insertion{storeTestElement("new"), loadedDocumentPalette().elementTypes().at(0).identifier,
                                         plexa_model::GridPoint(3, 9), plexa_model::ElementCaption(""), false};
  EXPECT_EQ(keysOutputParts(f.answer(DocumentActionDispatchEvent(
                DocumentTaggedAction{insertion.wrapped(), DocumentActionSource::eventHandling}))),
            std::vector<std::string>{"no output"});

  const std::optional<EventHandlerOutput> command = f.command(insertion.wrapped());
  ASSERT_EQ(keysOutputParts(command), std::vector<std::string>{"to:ElementCaptionEditEventHandler"});
  const TextEditEventHandler* edit = keysTextEditTarget(command);
  EXPECT_EQ(edit->textInstance(), EditableTextInstance::elementCaption(storeTestElement("new")));
  const auto* builder = dynamic_cast<const ElementCaptionEditEventHandlerActionsBuilder*>(&edit->actionsBuilder());
  ASSERT_NE(builder, nullptr);
  EXPECT_TRUE(builder->isInsertion());
  EXPECT_EQ(builder->elementIdentifier(), storeTestElement("new"));
  EXPECT_EQ(edit->initialSelectionBehavior().initialSelectionRequest(), TextEditorSelectionRequest::none());

  ElementInsertionAction sample = insertion;
  sample.isSample = true;
  EXPECT_EQ(keysOutputParts(f.command(sample.wrapped())), std::vector<std::string>{"no output"});
}

TEST(DefaultPrimaryLoopEventHandlerCommands, PasteGivesNothingDuplicateCancelsTheTimerAndRenameActsLikeReturn) {
  PrimaryKeysFixture f;
  const auto paste = [](PasteActionIntent intent) {
    return PasteAction{intent,
                       plexa_model::SubDiagramInsertionSpecification(plexa_model::Diagram(loadedDocumentPalette())),
                       plexa_model::SubDiagramRemovalSpecification{}}
        .wrapped();
  };
  EXPECT_EQ(keysOutputParts(f.command(paste(PasteActionIntent::paste))), std::vector<std::string>{"no output"});
  const std::optional<EventHandlerOutput> duplicate = f.command(paste(PasteActionIntent::duplicate));
  EXPECT_EQ(keysOutputParts(duplicate), std::vector<std::string>{"timer:cancel"});
  EXPECT_EQ(duplicate->timerRequest->identifier, TimerIdentifier::updateHoverMenuDisplayState);

  // Other commands give nothing; the rename command is Return's rename.
  f.select(keysSelection({"e0", "e1"}));
  EXPECT_EQ(keysOutputParts(f.command(SelectionAction::all().wrapped())), std::vector<std::string>{"no output"});
  const std::optional<EventHandlerOutput> renameOutput = f.command(RenameObjectTriggerAction{}.wrapped());
  const TextEditEventHandler* rename = keysTextEditTarget(renameOutput);
  ASSERT_NE(rename, nullptr);
  EXPECT_EQ(rename->textInstance(), EditableTextInstance::elementCaption(storeTestElement("e1")));
  EXPECT_EQ(keysOutputParts(f.answer(DocumentActionDispatchEvent(
                DocumentTaggedAction{RenameObjectTriggerAction{}.wrapped(), DocumentActionSource::eventHandling}))),
            std::vector<std::string>{"no output"});
}

TEST(DefaultPrimaryLoopEventHandlerCommands, ThePaletteOpensWhereTheTriggerSays) {
  PrimaryKeysFixture f;
  using CanvasSpecification = PaletteInteractionTriggerCanvasLocationSpecification;
  using LocationSpecification = PaletteInteractionTriggerLocationSpecification;
  const auto trigger = [&f](PaletteInteractionTrigger t) {
    return f.paletteShown(f.command(PaletteInteractionTriggerAction{std::move(t)}.wrapped()));
  };

  // The visible rectangle in grid units, halves to even: x 27 → 1.5 → 2, y 45 → 2.5 → 2, width
  // 369 → 20.5 → 20, height 198 → 11; the centre the diagram offers there, back in canvas units.
  const plexa_model::GridPoint center = plexa_model::computeCenterForElementInsertion(
      f.state().diagram, plexa_model::GridRect(2, 2, 20, 11));
  const std::optional<PaletteConfiguration> scrollRect = trigger(PaletteInteractionTrigger::addElement(
      LocationSpecification::canvas(CanvasSpecification::scrollRectBased(vellox::Rect(27, 45, 369, 198)))));
  ASSERT_TRUE(scrollRect.has_value());
  EXPECT_EQ(*scrollRect,
            PaletteConfiguration(plexa_model::ObjectTypeKind::elementType, PalettePurpose::add,
                                 PaletteLocation::canvas(vellox::Point(float(center.x.value * 18), float(center.y.value * 18)),
                                                         true)));

  // The context menu's place, the canvas origin before any menu was opened.
  const PaletteInteractionTrigger contextMenu =
      PaletteInteractionTrigger::addElement(LocationSpecification::canvas(CanvasSpecification::contextMenuBased()));
  EXPECT_EQ(trigger(contextMenu),
            PaletteConfiguration(plexa_model::ObjectTypeKind::elementType, PalettePurpose::add,
                                 PaletteLocation::canvas(vellox::Point::zero, true)));
  f.document.store->dispatch(ContextMenuPositionMemorizationAction{vellox::Point(300, 150)}.wrapped());
  EXPECT_EQ(trigger(contextMenu), PaletteConfiguration(plexa_model::ObjectTypeKind::elementType, PalettePurpose::add,
                                                       PaletteLocation::canvas(vellox::Point(300, 150), true)));

  // A set-type palette points at the nearest selected object of its kind.
  f.select(keysSelection({"e2"}, {"r0"}));
  for (const plexa_model::ObjectTypeKind kind :
       {plexa_model::ObjectTypeKind::elementType, plexa_model::ObjectTypeKind::relationshipType}) {
    const CanvasSpecification visible = CanvasSpecification::scrollRectBased(vellox::Rect(0, 0, 400, 300));
    EXPECT_EQ(trigger(PaletteInteractionTrigger::setType(kind, LocationSpecification::canvas(visible))),
              PaletteConfiguration(kind, PalettePurpose::set,
                                   PaletteLocation::canvas(
                                       calculateCanvasPalettePositionForSetType(f.state(), kind, visible), true)));
  }
  const std::optional<PaletteConfiguration> e2 = trigger(PaletteInteractionTrigger::setType(
      plexa_model::ObjectTypeKind::elementType,
      LocationSpecification::canvas(CanvasSpecification::scrollRectBased(vellox::Rect(0, 0, 400, 300)))));
  ASSERT_TRUE(e2.has_value());
  // e2's frame is (288, 0)-(396, 72).
  EXPECT_EQ(e2->location, PaletteLocation::canvas(vellox::Point(342, 36), true));

  // From the toolbar, for both purposes.
  EXPECT_EQ(trigger(PaletteInteractionTrigger::addElement(LocationSpecification::toolbar())),
            PaletteConfiguration(plexa_model::ObjectTypeKind::elementType, PalettePurpose::add, PaletteLocation::toolbar()));
  EXPECT_EQ(trigger(PaletteInteractionTrigger::setType(plexa_model::ObjectTypeKind::relationshipType,
                                                       LocationSpecification::toolbar())),
            PaletteConfiguration(plexa_model::ObjectTypeKind::relationshipType, PalettePurpose::set,
                                 PaletteLocation::toolbar()));
}

TEST(DefaultPrimaryLoopEventHandlerCommands, AFailingPlacementEndsTheDispatchWithNoOutput) {
  PrimaryKeysFixture f;
  DocumentState ghost = f.state().copy();
  ghost.canvasState.selection = keysSelection({"ghost"});
  const PaletteInteractionTrigger setType = PaletteInteractionTrigger::setType(
      plexa_model::ObjectTypeKind::elementType,
      PaletteInteractionTriggerLocationSpecification::canvas(
          PaletteInteractionTriggerCanvasLocationSpecification::scrollRectBased(vellox::Rect(0, 0, 400, 300))));
  EXPECT_ANY_THROW(f.command(PaletteInteractionTriggerAction{setType}.wrapped(), ghost));
  // The handler remembers the event of the failed call.
  ASSERT_NE(f.primary->recentEvent(), nullptr);
  EXPECT_EQ(f.primary->recentEvent()->typeName(), DocumentActionDispatchEvent::debugTypeName);
}

}  // namespace
}  // namespace plexa_core
