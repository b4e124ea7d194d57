#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "../store/DocumentStoreTestSupport.h"
#include "../store/LoadedDocumentFixture.h"
#include "plexa_core/canvas/CanvasLayers.h"
#include "plexa_core/canvas/CanvasObjectIdentifiers.h"
#include "plexa_core/canvas/ElementCanvasObject.h"
#include "plexa_core/canvas/ElementHoverMenuCanvasObject.h"
#include "plexa_core/canvas/RelationshipCanvasObject.h"
#include "plexa_core/canvas/RelationshipLabelCanvasObject.h"
#include "plexa_core/interaction/InteractionSessionLifecycle.h"
#include "plexa_core/test_support/FakeScalableCanvasObject.h"
#include "plexa_model/diagram/DiagramError.h"

namespace plexa_core {
namespace {

using store_test_support::loadedDocumentObject;
using store_test_support::storeTestElement;
using store_test_support::storeTestLabel;
using store_test_support::storeTestRelationship;
using store_test_support::storeTestRestampedObjects;
using store_test_support::storeTestStateWithObjects;
using store_test_support::storeTestStrings;

plexa_model::ElementGeometry lifecycleTestElementGeometry(std::int64_t x) {
  return plexa_model::ElementGeometry(plexa_model::GridRect(x, 10, 6, 4), plexa_model::SubGridSize(2, 1));
}

InteractiveGeometry lifecycleTestGeometry(std::vector<std::pair<std::string, std::int64_t>> elements) {
  plexa_model::ObjectsGeometryChange::ElementGeometries geometries;
  for (const auto& [raw, x] : elements) geometries.emplace(storeTestElement(raw), lifecycleTestElementGeometry(x));
  return InteractiveGeometry{plexa_model::ObjectsGeometryChange(std::move(geometries), {}, {}), {}, {}};
}

std::vector<std::string> lifecycleTestLayerOrder(const vellox::CanvasContent& content, vellox::CanvasLayer layer) {
  std::vector<std::string> order;
  for (const vellox::CanvasObjectIdentifier& identifier : content.orderedObjectIdentifiers({layer}))
    order.emplace_back(identifier.rawValue());
  return order;
}

std::optional<plexa_model::ElementGeometry> shownElementGeometry(const DocumentState& state, const std::string& raw) {
  return loadedDocumentObject<ElementCanvasObject>(state.canvasContent, "element_" + raw).interactiveGeometry();
}

// A session that records its adjustments and fails where its parameters or state ask it to.
struct LifecycleTestParameters {
  std::optional<InteractiveOrdering> ordering;
  bool failEnter = false;
  bool failExit = false;
  std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
};
struct LifecycleTestState {
  std::optional<InteractiveGeometry> geometry;
  int step = 0;
  bool failUpdate = false;
};

class LifecycleTestSession : public InteractionSession {
 public:
  using Parameters = LifecycleTestParameters;
  using State = LifecycleTestState;

  LifecycleTestSession(Parameters parameters, State state)
      : parameters(std::move(parameters)), state(std::move(state)) {}
  std::unique_ptr<InteractionSession> clone() const override { return std::make_unique<LifecycleTestSession>(*this); }

  void adjustCanvasContentForEnter(vellox::CanvasContent&, const InteractionStateValues&,
                                   const DocumentStrings& strings, const vellox::CanvasChangeToken&) const {
    if (parameters.failEnter) throw std::runtime_error("enter failed");
    parameters.log->push_back("enter " + strings.objectStrings.elementCaptionPlaceholderString);
  }
  void adjustCanvasContentForUpdate(vellox::CanvasContent&, const InteractionStateValues&, const DocumentStrings&,
                                    const vellox::CanvasChangeToken&) const {
    if (state.failUpdate) throw std::runtime_error("update failed");
    parameters.log->push_back("update " + std::to_string(state.step));
  }
  void adjustCanvasContentForExit(vellox::CanvasContent&, const InteractionStateValues&,
                                  const DocumentStrings& strings, const vellox::CanvasChangeToken&) const {
    parameters.log->push_back("exit " + strings.objectStrings.elementCaptionPlaceholderString);
    if (parameters.failExit) throw std::runtime_error("exit failed");
  }
  static std::optional<InteractiveOrdering> interactiveOrdering(const Parameters& parameters) {
    return parameters.ordering;
  }
  static std::optional<InteractiveGeometry> interactiveGeometry(const State& state) { return state.geometry; }

  Parameters parameters;
  State state;
};

// Another type, for updates addressed elsewhere.
class OtherLifecycleTestSession final : public LifecycleTestSession {
 public:
  using LifecycleTestSession::LifecycleTestSession;
  std::unique_ptr<InteractionSession> clone() const override {
    return std::make_unique<OtherLifecycleTestSession>(*this);
  }
};

InteractiveOrdering raiseFirstElementOrdering() {
  return InteractiveOrdering{plexa_model::ObjectsOrderChange({{storeTestElement("e0"), 2}}, {}, {})};
}

DocumentStrings lifecycleTestStrings(const std::string& placeholder) {
  DocumentStrings strings = storeTestStrings();
  strings.objectStrings.elementCaptionPlaceholderString = placeholder;
  return strings;
}

TEST(InteractiveGeometryDiff, OldKeysClearAndNewKeysWinAndAbsentGeometriesGiveNothing) {
  const auto diff = InteractiveGeometryDiff::between(lifecycleTestGeometry({{"a", 1}, {"b", 2}}),
                                                     lifecycleTestGeometry({{"b", 3}, {"c", 4}}));
  ASSERT_EQ(diff.elementIdentifiersToGeometries.size(), 3u);
  EXPECT_EQ(diff.elementIdentifiersToGeometries.at(storeTestElement("a")), std::nullopt);
  EXPECT_EQ(diff.elementIdentifiersToGeometries.at(storeTestElement("b")), lifecycleTestElementGeometry(3));
  EXPECT_EQ(diff.elementIdentifiersToGeometries.at(storeTestElement("c")), lifecycleTestElementGeometry(4));

  const auto none = InteractiveGeometryDiff::between(std::nullopt, InteractiveGeometry::empty());
  EXPECT_TRUE(none.elementIdentifiersToGeometries.empty());
  EXPECT_TRUE(none.relationshipEndPointersToInteractiveAttachmentDescriptors.empty());
}

TEST(InteractiveGeometry, MakeAddsEndDescriptorsAndLabelConnectionPoints) {
  const DocumentState state = storeTestStateWithObjects();
  const InteractiveGeometry moved = InteractiveGeometry::make(
      plexa_model::ObjectsGeometryChange({{storeTestElement("e1"), lifecycleTestElementGeometry(8)}}, {}, {}), {},
      state.diagram);
  // Both relationships end at e1: all four ends are described, no label moves.
  EXPECT_EQ(moved.relationshipEndPointersToInteractiveAttachmentDescriptors.size(), 4u);
  EXPECT_TRUE(moved.relationshipLabelIdentifiersToConnectionPoints.empty());

  const plexa_model::RelationshipEndPointer given(storeTestRelationship("r1"), plexa_model::RelationshipEnd::target);
  const InteractiveGeometry withLabel = InteractiveGeometry::make(
      plexa_model::ObjectsGeometryChange(
          {}, {}, {{storeTestLabel("l0"), plexa_model::RelationshipLabelGeometry(plexa_model::SubGridPoint(5, 9), plexa_model::GridSize(2, 1))}}),
      {{given, plexa_model::RelationshipEndInteractiveAttachmentDescriptor::detached()}}, state.diagram);
  EXPECT_EQ(withLabel.relationshipLabelIdentifiersToConnectionPoints.count(storeTestLabel("l0")), 1u);
  EXPECT_EQ(withLabel.relationshipEndPointersToInteractiveAttachmentDescriptors.at(given).caseName(),
            plexa_model::RelationshipEndInteractiveAttachmentDescriptor::detached().caseName());

  EXPECT_THROW(InteractiveGeometry::make(
                   plexa_model::ObjectsGeometryChange(
                       {}, {},
                       {{storeTestLabel("missing"), plexa_model::RelationshipLabelGeometry(plexa_model::SubGridPoint(5, 9),
                                                                                           plexa_model::GridSize(2, 1))}}),
                   {}, state.diagram),
               plexa_model::DiagramError);
}

TEST(InteractiveGeometryTransition, ShowsRestampsAndClearsOnlyTheNamedObjects) {
  DocumentState state = storeTestStateWithObjects();
  const InteractiveGeometry geometry = InteractiveGeometry::make(
      plexa_model::ObjectsGeometryChange(
          {{storeTestElement("e0"), lifecycleTestElementGeometry(0)}}, {},
          {{storeTestLabel("l0"), plexa_model::RelationshipLabelGeometry(plexa_model::SubGridPoint(5, 9), plexa_model::GridSize(2, 1))}}),
      {}, state.diagram);
  const std::vector<std::string> named{"element_e0", "relationshipLabel_l0", "relationship_r0"};

  const vellox::CanvasContent before = state.canvasContent;
  setInteractiveGeometry(state.interactionState, geometry, state.canvasContent, InteractionStateValues::of(state),
                         vellox::CanvasChangeToken("show"));
  EXPECT_EQ(storeTestRestampedObjects(state.canvasContent, before), named);
  EXPECT_EQ(shownElementGeometry(state, "e0"), lifecycleTestElementGeometry(0));
  const auto label = loadedDocumentObject<RelationshipLabelCanvasObject>(state.canvasContent, "relationshipLabel_l0");
  EXPECT_TRUE(label.interactiveGeometry().has_value());
  EXPECT_TRUE(label.interactiveConnectionPoint().has_value());
  EXPECT_TRUE(loadedDocumentObject<RelationshipCanvasObject>(state.canvasContent, "relationship_r0")
                  .interactiveSourceAttachmentDescriptor()
                  .has_value());

  const vellox::CanvasContent shown = state.canvasContent;
  setInteractiveGeometry(state.interactionState, geometry, state.canvasContent, InteractionStateValues::of(state),
                         vellox::CanvasChangeToken("again"));
  EXPECT_EQ(storeTestRestampedObjects(state.canvasContent, shown), named);

  const vellox::CanvasContent repeated = state.canvasContent;
  setInteractiveGeometry(state.interactionState, std::nullopt, state.canvasContent, InteractionStateValues::of(state),
                         vellox::CanvasChangeToken("clear"));
  EXPECT_EQ(storeTestRestampedObjects(state.canvasContent, repeated), named);
  EXPECT_FALSE(state.interactionState.interactiveGeometry.has_value());
  EXPECT_EQ(shownElementGeometry(state, "e0"), std::nullopt);
  const auto cleared = loadedDocumentObject<RelationshipLabelCanvasObject>(state.canvasContent, "relationshipLabel_l0");
  EXPECT_FALSE(cleared.interactiveGeometry().has_value());
  EXPECT_FALSE(cleared.interactiveConnectionPoint().has_value());
  const auto relationship = loadedDocumentObject<RelationshipCanvasObject>(state.canvasContent, "relationship_r0");
  EXPECT_FALSE(relationship.interactiveSourceAttachmentDescriptor().has_value());
  EXPECT_FALSE(relationship.interactiveTargetAttachmentDescriptor().has_value());
}

TEST(InteractiveGeometryTransition, ChangedObjectsOnlyStampsJustTheObjectsWhoseShownValueChanges) {
  DocumentState state = storeTestStateWithObjects();
  const auto geometryWithElementAt = [&](int position) {
    return InteractiveGeometry::make(
        plexa_model::ObjectsGeometryChange(
            {{storeTestElement("e0"), lifecycleTestElementGeometry(position)}}, {},
            {{storeTestLabel("l0"), plexa_model::RelationshipLabelGeometry(plexa_model::SubGridPoint(5, 9), plexa_model::GridSize(2, 1))}}),
        {}, state.diagram);
  };
  const auto set = [&](std::optional<InteractiveGeometry> geometry, const char* token) {
    const vellox::CanvasContent before = state.canvasContent;
    setInteractiveGeometry(state.interactionState, std::move(geometry), state.canvasContent,
                           InteractionStateValues::of(state), vellox::CanvasChangeToken(token),
                           InteractiveGeometryStamping::changedObjectsOnly);
    return storeTestRestampedObjects(state.canvasContent, before);
  };
  const std::vector<std::string> named{"element_e0", "relationshipLabel_l0", "relationship_r0"};

  EXPECT_EQ(set(geometryWithElementAt(0), "show"), named);
  EXPECT_EQ(set(geometryWithElementAt(0), "again"), std::vector<std::string>());
  EXPECT_EQ(shownElementGeometry(state, "e0"), lifecycleTestElementGeometry(0));
  // The relationship's end holds the element's geometry; the label is where it was.
  EXPECT_EQ(set(geometryWithElementAt(1), "moved"), (std::vector<std::string>{"element_e0", "relationship_r0"}));
  EXPECT_EQ(shownElementGeometry(state, "e0"), lifecycleTestElementGeometry(1));
  EXPECT_EQ(set(std::nullopt, "clear"), named);
  EXPECT_EQ(shownElementGeometry(state, "e0"), std::nullopt);
  EXPECT_FALSE(loadedDocumentObject<RelationshipCanvasObject>(state.canvasContent, "relationship_r0")
                   .interactiveSourceAttachmentDescriptor()
                   .has_value());
}

TEST(InteractiveGeometryTransition, TargetEndPointerWritesOnlyTheTargetDescriptor) {
  DocumentState state = storeTestStateWithObjects();
  InteractiveGeometry geometry;
  geometry.relationshipEndPointersToInteractiveAttachmentDescriptors.emplace(
      plexa_model::RelationshipEndPointer(storeTestRelationship("r0"), plexa_model::RelationshipEnd::target),
      plexa_model::RelationshipEndInteractiveAttachmentDescriptor::detached());
  setInteractiveGeometry(state.interactionState, geometry, state.canvasContent, InteractionStateValues::of(state),
                         vellox::CanvasChangeToken("end"));
  const auto relationship = loadedDocumentObject<RelationshipCanvasObject>(state.canvasContent, "relationship_r0");
  ASSERT_TRUE(relationship.interactiveTargetAttachmentDescriptor().has_value());
  EXPECT_EQ(relationship.interactiveTargetAttachmentDescriptor()->caseName(),
            plexa_model::RelationshipEndInteractiveAttachmentDescriptor::detached().caseName());
  EXPECT_FALSE(relationship.interactiveSourceAttachmentDescriptor().has_value());
}

TEST(InteractiveGeometryTransition, HoverMenuFollowsTheInteractiveFrameOfItsElement) {
  struct Case {
    std::string menuElement;
    bool clearAfterwards;
    std::optional<plexa_model::GridRect> expectedFrame;  // none: the menu is not touched
  };
  const plexa_model::GridRect menuStart(100, 100, 1, 1);
  const std::vector<Case> cases{
      {"e0", false, lifecycleTestElementGeometry(40).frame},
      {"e2", false, std::nullopt},
      {"e0", true, plexa_model::GridRect(0, 0, 6, 4)},  // e0's frame in the diagram
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.menuElement + (c.clearAfterwards ? " cleared" : " shown"));
    DocumentState state = storeTestStateWithObjects();
    state.canvasContent.appendObject(
        ElementHoverMenuCanvasObject(storeTestElement(c.menuElement), menuStart, ElementHoverMenuState::normal(),
                                     ElementHoverMenuDebugAppearance{}, CanvasScaleContext(state.canvasState.scale)),
        canvas_layer::interaction, vellox::CanvasChangeToken("menu"));
    state.canvasState.hoverMenuDisplayState.target = CanvasHoverMenuTarget::element(storeTestElement(c.menuElement));
    const vellox::CanvasContent before = state.canvasContent;
    setInteractiveGeometry(state.interactionState, lifecycleTestGeometry({{"e0", 40}}), state.canvasContent,
                           InteractionStateValues::of(state), vellox::CanvasChangeToken("show"));
    if (c.clearAfterwards)
      setInteractiveGeometry(state.interactionState, std::nullopt, state.canvasContent,
                             InteractionStateValues::of(state), vellox::CanvasChangeToken("clear"));
    const auto menu = loadedDocumentObject<ElementHoverMenuCanvasObject>(
        state.canvasContent, std::string(canvas_object_identifier::elementHoverMenu().rawValue()));
    const auto restamped = storeTestRestampedObjects(state.canvasContent, before);
    const bool menuRestamped = std::find(restamped.begin(), restamped.end(),
                                         std::string(canvas_object_identifier::elementHoverMenu().rawValue())) != restamped.end();
    EXPECT_EQ(menu.elementFrame(), c.expectedFrame.value_or(menuStart));
    EXPECT_EQ(menuRestamped, c.expectedFrame.has_value());
  }
}

TEST(InteractiveOrdering, EmptyOrderingChangesNothingAndSyncRestoresAndStampsMovedObjects) {
  DocumentState state = storeTestStateWithObjects();
  const vellox::CanvasContent before = state.canvasContent;
  applyInteractiveOrdering(state.canvasContent, InteractiveOrdering{}, vellox::CanvasChangeToken("empty"));
  EXPECT_TRUE(storeTestRestampedObjects(state.canvasContent, before).empty());
  EXPECT_EQ(lifecycleTestLayerOrder(state.canvasContent, canvas_layer::elements),
            (std::vector<std::string>{"element_e0", "element_e1", "element_e2"}));

  applyInteractiveOrdering(state.canvasContent,
                           InteractiveOrdering{plexa_model::ObjectsOrderChange(
                               {{storeTestElement("e0"), 2}}, {{storeTestRelationship("r0"), 1}}, {})},
                           vellox::CanvasChangeToken("raise"));
  EXPECT_EQ(lifecycleTestLayerOrder(state.canvasContent, canvas_layer::elements),
            (std::vector<std::string>{"element_e1", "element_e2", "element_e0"}));
  EXPECT_EQ(lifecycleTestLayerOrder(state.canvasContent, canvas_layer::relationships),
            (std::vector<std::string>{"relationship_r1", "relationship_r0"}));

  const vellox::CanvasContent raised = state.canvasContent;
  syncOrderWithDiagram(state.canvasContent, state.diagram, vellox::CanvasChangeToken("sync"));
  EXPECT_EQ(lifecycleTestLayerOrder(state.canvasContent, canvas_layer::elements),
            (std::vector<std::string>{"element_e0", "element_e1", "element_e2"}));
  EXPECT_EQ(lifecycleTestLayerOrder(state.canvasContent, canvas_layer::relationships),
            (std::vector<std::string>{"relationship_r0", "relationship_r1"}));
  // Only what moved back is redrawn: e0 and one of the two swapped relationships.
  const auto restamped = storeTestRestampedObjects(state.canvasContent, raised);
  ASSERT_EQ(restamped.size(), 2u);
  EXPECT_EQ(restamped.front(), "element_e0");
  EXPECT_EQ(restamped.back().rfind("relationship_r", 0), 0u);
}

// A layer is left alone only when it lists exactly the diagram's objects in the diagram's order;
// an object of the layer that the diagram lacks keeps its place ahead of the diagram's objects.
TEST(InteractiveOrdering, SyncSortsEveryLayerThatDiffersFromTheDiagramOrder) {
  struct Case {
    const char* name;
    std::optional<vellox::CanvasObjectInsertionIndex> extraAt;
    std::vector<std::string> expectedOrder;
    std::vector<std::string> expectedRestamped;
  };
  const std::vector<Case> cases{
      {"in order", std::nullopt, {"element_e0", "element_e1", "element_e2"}, {}},
      {"extra object in front",
       vellox::CanvasObjectInsertionIndex::start(),
       {"extra", "element_e0", "element_e1", "element_e2"},
       {}},
      {"extra object behind",
       vellox::CanvasObjectInsertionIndex::end(),
       {"extra", "element_e0", "element_e1", "element_e2"},
       {"element_e0", "element_e1", "element_e2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DocumentState state = storeTestStateWithObjects();
    if (c.extraAt)
      state.canvasContent.insertObject(test_support::FakeFixedCanvasObject("extra"),
                                       vellox::CanvasObjectInsertionPath(canvas_layer::elements, *c.extraAt),
                                       vellox::CanvasChangeToken("extra"));
    const vellox::CanvasContent before = state.canvasContent;
    syncOrderWithDiagram(state.canvasContent, state.diagram, vellox::CanvasChangeToken("sync"));
    EXPECT_EQ(lifecycleTestLayerOrder(state.canvasContent, canvas_layer::elements), c.expectedOrder);
    EXPECT_EQ(lifecycleTestLayerOrder(state.canvasContent, canvas_layer::relationships),
              (std::vector<std::string>{"relationship_r0", "relationship_r1"}));
    EXPECT_EQ(storeTestRestampedObjects(state.canvasContent, before), c.expectedRestamped);
  }
}

TEST(InteractionSessionLifecycle, StartUpdateTerminate) {
  DocumentState state = storeTestStateWithObjects();
  LifecycleTestParameters parameters{raiseFirstElementOrdering()};
  const auto log = parameters.log;
  startInteraction(state, LifecycleTestSession(parameters, {lifecycleTestGeometry({{"e0", 20}})}),
                   lifecycleTestStrings("first"), vellox::CanvasChangeToken("start"));
  ASSERT_NE(state.interactionState.currentSessionAs<LifecycleTestSession>(), nullptr);
  EXPECT_TRUE(state.interactionState.terminationRoutine);
  EXPECT_TRUE(state.interactionState.interactiveOrdering.has_value());
  EXPECT_EQ(lifecycleTestLayerOrder(state.canvasContent, canvas_layer::elements).back(), "element_e0");
  EXPECT_EQ(shownElementGeometry(state, "e0"), lifecycleTestElementGeometry(20));

  updateInteractionSession<LifecycleTestSession>(state, lifecycleTestStrings("later"), vellox::CanvasChangeToken("u1"),
                                                 [](LifecycleTestState& s) {
                                                   s.step = 1;
                                                   s.geometry = lifecycleTestGeometry({{"e1", 30}});
                                                 });
  EXPECT_EQ(state.interactionState.currentSessionAs<LifecycleTestSession>()->state.step, 1);
  EXPECT_EQ(shownElementGeometry(state, "e0"), std::nullopt);
  EXPECT_EQ(shownElementGeometry(state, "e1"), lifecycleTestElementGeometry(30));

  // An update for another session type is not for this one.
  const vellox::CanvasContent beforeOther = state.canvasContent;
  updateInteractionSession<OtherLifecycleTestSession>(state, storeTestStrings(), vellox::CanvasChangeToken("u2"),
                                                      [](LifecycleTestState& s) { s.step = 99; });
  EXPECT_EQ(state.interactionState.currentSessionAs<LifecycleTestSession>()->state.step, 1);
  EXPECT_TRUE(storeTestRestampedObjects(state.canvasContent, beforeOther).empty());

  terminateInteraction(state, vellox::CanvasChangeToken("end"));
  EXPECT_EQ(*log, (std::vector<std::string>{"enter first", "update 1", "exit first"}));
  EXPECT_EQ(state.interactionState.currentSession, nullptr);
  EXPECT_FALSE(state.interactionState.terminationRoutine);
  EXPECT_FALSE(state.interactionState.interactiveOrdering.has_value());
  EXPECT_FALSE(state.interactionState.interactiveGeometry.has_value());
  EXPECT_EQ(shownElementGeometry(state, "e1"), std::nullopt);
  EXPECT_EQ(lifecycleTestLayerOrder(state.canvasContent, canvas_layer::elements),
            (std::vector<std::string>{"element_e0", "element_e1", "element_e2"}));

  const vellox::CanvasContent ended = state.canvasContent;
  terminateInteraction(state, vellox::CanvasChangeToken("again"));
  EXPECT_TRUE(storeTestRestampedObjects(state.canvasContent, ended).empty());
  EXPECT_EQ(log->size(), 3u);
}

TEST(InteractionSessionLifecycle, StartingAnotherSessionEndsTheRunningOneFirst) {
  DocumentState state = storeTestStateWithObjects();
  LifecycleTestParameters first{raiseFirstElementOrdering()};
  startInteraction(state, LifecycleTestSession(first, {lifecycleTestGeometry({{"e0", 20}})}),
                   lifecycleTestStrings("first"), vellox::CanvasChangeToken("one"));
  LifecycleTestParameters second;  // no ordering, no geometry
  second.log = first.log;
  startInteraction(state, OtherLifecycleTestSession(second, {}), lifecycleTestStrings("second"),
                   vellox::CanvasChangeToken("two"));
  EXPECT_EQ(*first.log, (std::vector<std::string>{"enter first", "exit first", "enter second"}));
  EXPECT_NE(state.interactionState.currentSessionAs<OtherLifecycleTestSession>(), nullptr);
  EXPECT_FALSE(state.interactionState.interactiveOrdering.has_value());
  EXPECT_FALSE(state.interactionState.interactiveGeometry.has_value());
  EXPECT_EQ(shownElementGeometry(state, "e0"), std::nullopt);
  EXPECT_EQ(lifecycleTestLayerOrder(state.canvasContent, canvas_layer::elements).front(), "element_e0");

  // Without an ordering, ending it leaves the drawing order alone.
  const vellox::CanvasContent running = state.canvasContent;
  terminateInteraction(state, vellox::CanvasChangeToken("end"));
  EXPECT_TRUE(storeTestRestampedObjects(state.canvasContent, running).empty());
}

TEST(InteractionSessionLifecycle, FailedEnterLeavesNoSessionAndTheCanvasAsItWas) {
  DocumentState state = storeTestStateWithObjects();
  LifecycleTestParameters parameters{raiseFirstElementOrdering()};
  parameters.failEnter = true;
  const vellox::CanvasContent before = state.canvasContent;
  EXPECT_THROW(startInteraction(state, LifecycleTestSession(parameters, {lifecycleTestGeometry({{"e0", 20}})}),
                                storeTestStrings(), vellox::CanvasChangeToken("start")),
               std::runtime_error);
  EXPECT_EQ(state.interactionState.currentSession, nullptr);
  EXPECT_FALSE(state.interactionState.terminationRoutine);
  EXPECT_FALSE(state.interactionState.interactiveOrdering.has_value());
  EXPECT_FALSE(state.interactionState.interactiveGeometry.has_value());

  updateInteractionSession<LifecycleTestSession>(state, storeTestStrings(), vellox::CanvasChangeToken("update"),
                                                 [](LifecycleTestState& s) {
                                                   s.geometry = lifecycleTestGeometry({{"e1", 30}});
                                                 });
  terminateInteraction(state, vellox::CanvasChangeToken("end"));
  EXPECT_TRUE(storeTestRestampedObjects(state.canvasContent, before).empty());
  EXPECT_TRUE(parameters.log->empty());
}

TEST(InteractionSessionLifecycle, FailedUpdateKeepsThePreviousStateAndGeometry) {
  DocumentState state = storeTestStateWithObjects();
  startInteraction(state, LifecycleTestSession({}, {lifecycleTestGeometry({{"e0", 20}})}), storeTestStrings(),
                   vellox::CanvasChangeToken("start"));
  EXPECT_THROW(updateInteractionSession<LifecycleTestSession>(state, storeTestStrings(),
                                                              vellox::CanvasChangeToken("update"),
                                                              [](LifecycleTestState& s) {
                                                                s.step = 1;
                                                                s.failUpdate = true;
                                                                s.geometry = lifecycleTestGeometry({{"e1", 30}});
                                                              }),
               std::runtime_error);
  const auto* session = state.interactionState.currentSessionAs<LifecycleTestSession>();
  ASSERT_NE(session, nullptr);
  EXPECT_EQ(session->state.step, 0);
  EXPECT_FALSE(session->state.failUpdate);
  EXPECT_EQ(shownElementGeometry(state, "e0"), lifecycleTestElementGeometry(20));
  EXPECT_EQ(shownElementGeometry(state, "e1"), std::nullopt);
  ASSERT_TRUE(state.interactionState.interactiveGeometry.has_value());
  EXPECT_EQ(state.interactionState.interactiveGeometry->elementIdentifiersToGeometries().count(storeTestElement("e0")),
            1u);
}

TEST(InteractionSessionLifecycle, FailedExitStillEndsTheSession) {
  DocumentState state = storeTestStateWithObjects();
  LifecycleTestParameters parameters{raiseFirstElementOrdering()};
  parameters.failExit = true;
  startInteraction(state, LifecycleTestSession(parameters, {lifecycleTestGeometry({{"e0", 20}})}), storeTestStrings(),
                   vellox::CanvasChangeToken("start"));
  EXPECT_THROW(terminateInteraction(state, vellox::CanvasChangeToken("end")), std::runtime_error);
  EXPECT_EQ(state.interactionState.currentSession, nullptr);
  EXPECT_FALSE(state.interactionState.terminationRoutine);
  EXPECT_FALSE(state.interactionState.interactiveOrdering.has_value());
  EXPECT_FALSE(state.interactionState.interactiveGeometry.has_value());
  EXPECT_EQ(shownElementGeometry(state, "e0"), std::nullopt);
  EXPECT_EQ(lifecycleTestLayerOrder(state.canvasContent, canvas_layer::elements).front(), "element_e0");

  // The next session starts normally.
  startInteraction(state, LifecycleTestSession({}, {}), storeTestStrings(), vellox::CanvasChangeToken("next"));
  EXPECT_NE(state.interactionState.currentSessionAs<LifecycleTestSession>(), nullptr);
}

TEST(InteractionState, EditedLabelExclusionNamesTheLabelBeingInsertedOrEditedOnTheRelationship) {
  const plexa_model::RelationshipLabelGeometry insertedGeometry(plexa_model::SubGridPoint(3, 4),
                                                                plexa_model::GridSize(2, 1));
  const auto r0 = storeTestRelationship("r0");
  const auto r1 = storeTestRelationship("r1");

  InteractionState none;
  EXPECT_FALSE(editedLabelExclusionForRelationship(none, r0).has_value());

  InteractionState inserting;
  inserting.currentSession = std::make_unique<RelationshipLabelInsertionSession>(
      RelationshipLabelInsertionSessionParameters{r0, plexa_model::RelationshipLabelPosition::body, {}},
      RelationshipLabelInsertionSessionState{insertedGeometry, plexa_model::RelationshipLabelCaption("x")});
  const auto inserted = editedLabelExclusionForRelationship(inserting, r0);
  ASSERT_TRUE(inserted.has_value());
  ASSERT_TRUE(inserted->is<plexa_model::RelationshipLabelGeometry>());
  EXPECT_EQ(inserted->as<plexa_model::RelationshipLabelGeometry>(), insertedGeometry);
  EXPECT_FALSE(editedLabelExclusionForRelationship(inserting, r1).has_value());

  InteractionState editing;
  editing.currentSession = std::make_unique<RelationshipLabelCaptionEditSession>(
      RelationshipLabelCaptionEditSessionParameters{r0, storeTestLabel("l0"), {}},
      RelationshipLabelCaptionEditSessionState{});
  const auto existing = editedLabelExclusionForRelationship(editing, r0);
  ASSERT_TRUE(existing.has_value());
  ASSERT_TRUE(existing->is<plexa_model::Diagram::RelationshipLabelIdentifier>());
  EXPECT_EQ(existing->as<plexa_model::Diagram::RelationshipLabelIdentifier>(), storeTestLabel("l0"));
  EXPECT_FALSE(editedLabelExclusionForRelationship(editing, r1).has_value());

  InteractionState other;
  other.currentSession = std::make_unique<LifecycleTestSession>(LifecycleTestParameters{}, LifecycleTestState{});
  EXPECT_FALSE(editedLabelExclusionForRelationship(other, r0).has_value());
}

}  // namespace
}  // namespace plexa_core
