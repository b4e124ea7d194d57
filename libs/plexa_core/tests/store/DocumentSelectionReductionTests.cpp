#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "LoadedDocumentFixture.h"
#include "plexa_core/canvas/CanvasLayers.h"
#include "plexa_core/canvas/CanvasObjectIdentifiers.h"
#include "plexa_core/canvas/CanvasScaleContext.h"
#include "plexa_core/canvas/ElementAttachmentOverlayCanvasObject.h"
#include "plexa_core/canvas/ElementCanvasObject.h"
#include "plexa_core/canvas/ElementHoverMenuCanvasObject.h"
#include "plexa_core/canvas/RelationshipCanvasObject.h"
#include "plexa_core/canvas/RelationshipLabelCanvasObject.h"
#include "plexa_core/canvas/SelectionRectCanvasObject.h"
#include "plexa_core/store/DocumentStateSelection.h"
#include "plexa_model/diagram/DiagramError.h"
#include "plexa_model/themes/Theme.h"
#include "vellox/scene/Canvas.h"
#include "vellox/scene/CanvasBackground.h"

namespace plexa_core {
namespace {

using namespace store_test_support;

// The loaded document with a second label, "l1" on "r1".
plexa_model::Diagram selectionTestDiagram() {
  plexa_model::Diagram diagram = loadedDocumentDiagram();
  plexa_model::ObjectsInsertionSpecification insertion;
  insertion.relationshipLabelSpecifications.emplace_back(
      storeTestLabel("l1"), storeTestRelationship("r1"), plexa_model::RelationshipLabelPosition::body,
      plexa_model::RelationshipLabelGeometry(plexa_model::SubGridPoint(30, 1), plexa_model::GridSize(2, 1)),
      plexa_model::RelationshipLabelCaption("second"), plexa_model::RelationshipLabelAdjustmentState::default_,
      plexa_model::InsertionMode::append());
  plexa_model::insertObjects(diagram, insertion);
  return diagram;
}

struct SelectionTestFixture : LoadedDocumentFixture {
  SelectionTestFixture() { store->dispatch(DocumentLoadAction{plexa_model::DocumentContent(selectionTestDiagram())}); }

  // The selection flag of the object, whichever kind it is.
  bool isSelected(const std::string& object) const {
    const vellox::CanvasContent& content = state().canvasContent;
    if (object.starts_with("element_"))
      return loadedDocumentObject<ElementCanvasObject>(content, object).interactionState().isSelected;
    if (object.starts_with("relationshipLabel_"))
      return loadedDocumentObject<RelationshipLabelCanvasObject>(content, object).interactionState().isSelected;
    return loadedDocumentObject<RelationshipCanvasObject>(content, object).interactionState().isSelected;
  }
  std::vector<std::string> selectedObjects() const {
    std::vector<std::string> selected;
    for (const std::string& object : storeTestAllObjects(state().canvasContent))
      if (object.find('_') != std::string::npos && isSelected(object)) selected.push_back(object);
    return selected;
  }
  vellox::Canvas canvas() const {
    return vellox::Canvas(vellox::CanvasBackground(std::nullopt, std::nullopt), state().canvasContent);
  }
};

CanvasSelection selectionOf(const std::vector<std::string>& elements, const std::vector<std::string>& relationships) {
  std::vector<plexa_model::Diagram::ElementIdentifier> elementIdentifiers;
  for (const std::string& raw : elements) elementIdentifiers.push_back(storeTestElement(raw));
  std::vector<plexa_model::Diagram::RelationshipIdentifier> relationshipIdentifiers;
  for (const std::string& raw : relationships) relationshipIdentifiers.push_back(storeTestRelationship(raw));
  return CanvasSelection::ofObjects(elementIdentifiers, relationshipIdentifiers);
}

// ---- Selection actions ----

TEST(SelectionReduction, ARelationshipIsMarkedWithItsLabelsAndOnlyTheDifferenceIsStamped) {
  SelectionTestFixture f;
  const vellox::CanvasContent initial = f.state().canvasContent;
  f.store->dispatch(SelectionAction::set(selectionOf({"e0"}, {"r0", "r1"})));
  const std::string selectToken = f.lastToken();
  EXPECT_EQ(f.selectedObjects(), (std::vector<std::string>{"element_e0", "relationshipLabel_l0", "relationshipLabel_l1",
                                                           "relationship_r0", "relationship_r1"}));
  EXPECT_EQ(storeTestRestampedObjects(f.state().canvasContent, initial), f.selectedObjects());
  const std::vector<std::string> otherTokens = objectsNotStampedWith(f.state().canvasContent, selectToken);
  for (const std::string& object : f.selectedObjects())
    EXPECT_EQ(std::ranges::count(otherTokens, object), 0) << object << " carries another token";

  // Narrowing to e0 and e1: r0, r1 and their labels unmarked, e1 marked, e0 untouched.
  const vellox::CanvasContent selected = f.state().canvasContent;
  f.store->dispatch(SelectionAction::set(selectionOf({"e0", "e1"}, {})));
  EXPECT_EQ(f.selectedObjects(), (std::vector<std::string>{"element_e0", "element_e1"}));
  EXPECT_EQ(storeTestRestampedObjects(f.state().canvasContent, selected),
            (std::vector<std::string>{"element_e1", "relationshipLabel_l0", "relationshipLabel_l1", "relationship_r0",
                                      "relationship_r1"}));
  EXPECT_EQ(f.state().canvasState.selection, selectionOf({"e0", "e1"}, {}));
}

TEST(SelectionReduction, ActionsThatLeaveTheSelectionAsItIsStampNothing) {
  struct UnchangedCase {
    const char* name;
    CanvasSelection current;
    SelectionAction action;
  };
  const std::vector<UnchangedCase> cases{
      {"set of the current selection", selectionOf({"e1"}, {"r0"}), SelectionAction::set(selectionOf({"e1"}, {"r0"}))},
      {"clear on an empty selection", CanvasSelection::empty(), SelectionAction::clear()},
      {"connected objects of nothing", CanvasSelection::empty(), SelectionAction::connectedObjects()},
  };
  for (const UnchangedCase& c : cases) {
    SCOPED_TRACE(c.name);
    SelectionTestFixture f;
    f.store->dispatch(SelectionAction::set(c.current));
    const vellox::CanvasContent before = f.state().canvasContent;
    f.store->dispatch(c.action);
    EXPECT_EQ(f.state().canvasState.selection, c.current);
    EXPECT_TRUE(storeTestRestampedObjects(f.state().canvasContent, before).empty());
    EXPECT_TRUE(f.errors->errors().empty());
  }
}

TEST(SelectionReduction, EachActionComputesItsSelectionFromTheDiagram) {
  const plexa_model::Palette palette = loadedDocumentPalette();
  struct ComputedCase {
    const char* name;
    CanvasSelection current;
    SelectionAction action;
    CanvasSelection expected;
  };
  const std::vector<ComputedCase> cases{
      {"all", selectionOf({"e1"}, {}), SelectionAction::all(), selectionOf({"e0", "e1", "e2"}, {"r0", "r1"})},
      {"same element type", selectionOf({}, {"r0"}),
       SelectionAction::sameType(
           plexa_model::ObjectTypeIdentifier::elementType(palette.elementTypes().at(0).identifier)),
       selectionOf({"e0", "e2"}, {})},
      {"same relationship type", selectionOf({"e0"}, {}),
       SelectionAction::sameType(
           plexa_model::ObjectTypeIdentifier::relationshipType(palette.relationshipTypes().at(1).identifier)),
       selectionOf({}, {"r1"})},
      {"same type without objects", selectionOf({"e0"}, {"r1"}),
       SelectionAction::sameType(
           plexa_model::ObjectTypeIdentifier::elementType(toolwerk::IdentifierOf<plexa_model::ElementType>("unused"))),
       CanvasSelection::empty()},
      {"connected objects", selectionOf({"e0"}, {}), SelectionAction::connectedObjects(),
       selectionOf({"e0", "e1", "e2"}, {"r0", "r1"})},
      {"clear", selectionOf({"e0"}, {"r0"}), SelectionAction::clear(), CanvasSelection::empty()},
  };
  for (const ComputedCase& c : cases) {
    SCOPED_TRACE(c.name);
    SelectionTestFixture f;
    f.store->dispatch(SelectionAction::set(c.current));
    f.store->dispatch(c.action);
    EXPECT_TRUE(f.errors->errors().empty());
    EXPECT_EQ(f.state().canvasState.selection, c.expected);
    std::vector<std::string> expectedMarks;
    for (const auto& element : c.expected.elementIdentifiers())
      expectedMarks.push_back("element_" + element.rawIdentifier());
    for (const auto& relationship : c.expected.relationshipIdentifiers())
      expectedMarks.push_back("relationship_" + relationship.rawIdentifier());
    for (const auto& label :
         f.state().diagram.identifiersOfLabelsAttachedToRelationships(c.expected.relationshipIdentifiers()))
      expectedMarks.push_back("relationshipLabel_" + label.rawIdentifier());
    std::ranges::sort(expectedMarks);
    EXPECT_EQ(f.selectedObjects(), expectedMarks);
  }
}

TEST(SelectionReduction, AllOnADiagramOfElementsSelectsEveryElement) {
  LoadedDocumentFixture f;
  plexa_model::Diagram elementsOnly(loadedDocumentPalette());
  plexa_model::ObjectsInsertionSpecification insertion = storeTestInsertion();
  insertion.elementSpecifications.pop_back();
  insertion.relationshipSpecifications.clear();
  insertion.relationshipLabelSpecifications.clear();
  plexa_model::insertObjects(elementsOnly, insertion);
  f.store->dispatch(DocumentLoadAction{plexa_model::DocumentContent(elementsOnly)});
  f.store->dispatch(SelectionAction::all());
  EXPECT_EQ(f.state().canvasState.selection, selectionOf({"e0", "e1"}, {}));
  for (const std::string object : {"element_e0", "element_e1"})
    EXPECT_TRUE(
        loadedDocumentObject<ElementCanvasObject>(f.state().canvasContent, object).interactionState().isSelected);
}

TEST(SelectionReduction, ARelationshipMissingFromTheDiagramReachesTheCapturerAndChangesNothing) {
  for (const bool missingIsDeselected : {false, true}) {
    SCOPED_TRACE(missingIsDeselected ? "deselected" : "selected");
    SelectionTestFixture f;
    f.store->dispatch(SelectionAction::set(selectionOf({"e0"}, {"r0"})));
    const DocumentState before = f.state().copy();
    if (missingIsDeselected) {
      // A stale selection that names a relationship the diagram no longer holds cannot be
      // reached through the store; the state operation shows the same rule.
      DocumentState state = f.state().copy();
      state.canvasState.selection = selectionOf({"e0"}, {"gone"});
      const DocumentState stale = state.copy();
      EXPECT_THROW(setCanvasSelection(state, CanvasSelection::empty(), vellox::CanvasChangeToken("t")),
                   plexa_model::DiagramError);
      EXPECT_EQ(state.canvasState.selection, stale.canvasState.selection);
      EXPECT_TRUE(storeTestRestampedObjects(state.canvasContent, stale.canvasContent).empty());
      continue;
    }
    f.store->dispatch(SelectionAction::set(selectionOf({"e1"}, {"r0", "gone"})));
    ASSERT_EQ(f.errors->errors().size(), 1U);
    EXPECT_THROW(std::rethrow_exception(f.errors->errors().front()), plexa_model::DiagramError);
    EXPECT_EQ(f.state().canvasState.selection, before.canvasState.selection);
    EXPECT_TRUE(storeTestRestampedObjects(f.state().canvasContent, before.canvasContent).empty());
  }
}

TEST(SelectionReduction, AnElementWithoutCanvasObjectIsStoredAndSkipped) {
  SelectionTestFixture f;
  const vellox::CanvasContent before = f.state().canvasContent;
  f.store->dispatch(SelectionAction::set(selectionOf({"ghost", "e2"}, {})));
  EXPECT_TRUE(f.errors->errors().empty());
  EXPECT_EQ(f.state().canvasState.selection, selectionOf({"ghost", "e2"}, {}));
  EXPECT_EQ(storeTestRestampedObjects(f.state().canvasContent, before), std::vector<std::string>{"element_e2"});
}

TEST(SelectionAction, DebugDescriptionsNameTheCaseAndPayload) {
  EXPECT_EQ(SelectionAction::set(selectionOf({"e1", "e0"}, {"r0"})).debugDescription(),
            R"(SelectionAction.set(elements=["e0", "e1"], relationships=["r0"]))");
  EXPECT_EQ(SelectionAction::clear().debugDescription(), "SelectionAction.clear");
  EXPECT_EQ(SelectionRectAction::remove().debugDescription(), "SelectionRectAction.remove");
}

// ---- Rubber band ----

TEST(SelectionRectReduction, TheBandIsInsertedMovedAndRemovedOnTheInteractionLayer) {
  LoadedDocumentFixture f;
  const vellox::Rect first(10, 20, 30, 40);
  f.store->dispatch(SelectionRectAction::insert(first));
  const vellox::CanvasObjectIdentifier& band = canvas_object_identifier::selectionRect();
  ASSERT_TRUE(f.state().canvasContent.containsObject<SelectionRectCanvasObject>(band));
  EXPECT_EQ(f.state().canvasContent.layer(band), canvas_layer::interaction);
  EXPECT_EQ(loadedDocumentObject<SelectionRectCanvasObject>(f.state().canvasContent, "selectionRect").selectionRect(),
            first);

  // The same rectangle again still redraws the band, and only it.
  for (const vellox::Rect& rect : {first, vellox::Rect(10, 20, 50, 60)}) {
    const vellox::CanvasContent before = f.state().canvasContent;
    f.store->dispatch(SelectionRectAction::update(rect));
    EXPECT_EQ(storeTestRestampedObjects(f.state().canvasContent, before), std::vector<std::string>{"selectionRect"});
    EXPECT_EQ(loadedDocumentObject<SelectionRectCanvasObject>(f.state().canvasContent, "selectionRect").selectionRect(),
              rect);
  }
  EXPECT_EQ(f.state().canvasState.selection, CanvasSelection::empty());

  const std::int64_t tokens = f.tokens->count();
  f.store->dispatch(SelectionRectAction::remove());
  EXPECT_FALSE(f.state().canvasContent.containsObject(band));
  EXPECT_EQ(f.tokens->count(), tokens) << "a removal takes no token";
  f.store->dispatch(SelectionRectAction::insert(first));
  EXPECT_TRUE(f.state().canvasContent.containsObject<SelectionRectCanvasObject>(band));
  EXPECT_TRUE(f.errors->errors().empty());
}

TEST(SelectionFromRect, TheBandSelectsWhatItMeets) {
  SelectionTestFixture f;
  // Canvas points at the base zoom, 18 to a grid unit: e0, e1, e2 span x 0–108, 144–252, 288–396
  // and y 0–72; r0 and r1 run at y 36 between them; l0 is centred at (126, 9), l1 at (270, 9).
  struct BandCase {
    const char* name;
    vellox::Rect rect;
    CanvasSelection expected;
  };
  const std::vector<BandCase> cases{
      {"empty canvas", vellox::Rect(0, 200, 400, 100), CanvasSelection::empty()},
      {"touching only the right edge of e2", vellox::Rect(396, 30, 10, 12), selectionOf({"e2"}, {})},
      {"inside e1", vellox::Rect(180, 40, 4, 4), selectionOf({"e1"}, {})},
      {"only the label l0", vellox::Rect(120, 2, 8, 6), selectionOf({}, {"r0"})},
      {"across r1's line only", vellox::Rect(262, 30, 10, 12), selectionOf({}, {"r1"})},
      {"everything", vellox::Rect(-10, -10, 420, 100), selectionOf({"e0", "e1", "e2"}, {"r0", "r1"})},
  };
  const vellox::Canvas canvas = f.canvas();
  for (const BandCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CanvasSelection::forSelectionRect(c.rect, canvas), c.expected);
  }

  // The label's band selects its relationship, which shows its label selected.
  f.store->dispatch(SelectionAction::set(CanvasSelection::forSelectionRect(vellox::Rect(120, 2, 8, 6), canvas)));
  EXPECT_EQ(f.selectedObjects(), (std::vector<std::string>{"relationshipLabel_l0", "relationship_r0"}));
}

TEST(SelectionFromRect, InteractionLayerObjectsSelectNothing) {
  SelectionTestFixture f;
  f.store->dispatch(HoverMenuDisplayAction::set(CanvasHoverMenuDisplayState{
      CanvasHoverMenuTarget::element(storeTestElement("e1")), CanvasHoverMenuTrigger::direct}));
  const ElementHoverMenuCanvasObject menu =
      loadedDocumentObject<ElementHoverMenuCanvasObject>(f.state().canvasContent, "elementHoverMenu");
  const plexa_model::Element& e1 = f.state().diagram.loadElement(storeTestElement("e1"));
  const ElementAttachmentOverlayCanvasObject overlay(
      ElementAttachmentOverlayAnchorsMap::edgeMiddlePointsAndCenter(), std::nullopt, e1.identifier, e1.geometry,
      plexa_model::ElementShape::rect, ElementAttachmentOverlayDebugAppearance{false},
      std::make_shared<const plexa_model::ThemeValues>(plexa_model::Theme::default_().values()),
      CanvasScaleContext(f.state().canvasState.scale));
  // Only the two interaction objects: a band over all of them meets their hit areas and selects nothing.
  const vellox::Canvas canvas(
      vellox::CanvasBackground(std::nullopt, std::nullopt), vellox::CanvasContent([&](vellox::CanvasContent& content) {
        content.appendObject(overlay, canvas_layer::interaction, vellox::CanvasChangeToken("t"));
        content.appendObject(menu, canvas_layer::interaction, vellox::CanvasChangeToken("t"));
      }));
  EXPECT_EQ(CanvasSelection::forSelectionRect(vellox::Rect(-100, -100, 600, 300), canvas), CanvasSelection::empty());
}

}  // namespace
}  // namespace plexa_core
