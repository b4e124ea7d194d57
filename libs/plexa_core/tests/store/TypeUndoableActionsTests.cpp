// The type actions and the palette customization reduced by the document store: joined undo
// steps, each handler's canvas, selection and hover effects in every mode, refused edits, and the
// point at which a set-type palette opens.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "LoadedDocumentFixture.h"
#include "plexa_core/canvas/CanvasObjectIdentifiers.h"
#include "plexa_core/canvas/ElementCanvasObject.h"
#include "plexa_core/canvas/RelationshipCanvasObject.h"
#include "plexa_core/presenters/palette/SetTypeCanvasPalettePositionAlgorithm.h"
#include "plexa_core/store/CanvasHover.h"
#include "plexa_core/store/DocumentStateHover.h"
#include "plexa_core/store/DocumentStatePalettePosition.h"
#include "plexa_core/store/DocumentStateSelection.h"
#include "plexa_core/store/ElementUndoableActions.h"
#include "plexa_core/store/SelectionActions.h"
#include "plexa_core/store/TypeUndoableActionReduction.h"
#include "plexa_core/store/TypeUndoableActions.h"
#include "plexa_model/diagram/DiagramError.h"
#include "plexa_model/diagram/DiagramTypeQueries.h"
#include "plexa_model/operations/ObjectsInsertion.h"

namespace plexa_core {
namespace {

using namespace store_test_support;
using plexa_model::Diagram;
using plexa_model::ElementType;
using plexa_model::ElementTypeValues;
using plexa_model::RelationshipType;
using plexa_model::RelationshipTypeValues;
using ElementTypeId = toolwerk::IdentifierOf<ElementType>;
using RelationshipTypeId = toolwerk::IdentifierOf<RelationshipType>;
using Title = DocumentUndoableActionTitle;

// The loaded document: "e0" and "e2" of the first element type, "e1" of the second; "r0" (with
// label "l0") of the first relationship type, "r1" of the second.
struct TypeActionsFixture : LoadedDocumentFixture {
  ElementTypeId firstElementType() const { return state().diagram.loadElement(storeTestElement("e0")).typeIdentifier; }
  ElementTypeId secondElementType() const { return state().diagram.loadElement(storeTestElement("e1")).typeIdentifier; }
  RelationshipTypeId firstRelationshipType() const {
    return state().diagram.loadRelationship(storeTestRelationship("r0")).typeIdentifier;
  }
  RelationshipTypeId secondRelationshipType() const {
    return state().diagram.loadRelationship(storeTestRelationship("r1")).typeIdentifier;
  }
  const ElementTypeValues& elementTypeValues(const ElementTypeId& type) const {
    return state().diagram.data.elementTypes->at(type).values;
  }

  void dispatch(const DocumentUndoableAction& action) { store->dispatch(action); }
  void undo() { store->dispatch(DocumentAction::undo()); }
  void redo() { store->dispatch(DocumentAction::redo()); }

  void select(const std::vector<std::string>& elements, const std::vector<std::string>& relationships = {}) {
    store->dispatch(SelectionAction::set(selectionOf(elements, relationships)).wrapped());
  }
  void hoverWithMenu(const std::string& element) {
    store->dispatch(HoverAction::set(CanvasHover::element(ElementHover{storeTestElement(element)})).wrapped());
    store->dispatch(HoverMenuDisplayAction::set(CanvasHoverMenuDisplayState{
                                                    CanvasHoverMenuTarget::element(storeTestElement(element)),
                                                    CanvasHoverMenuTrigger::direct})
                        .wrapped());
  }
  bool menuShown() const { return state().canvasContent.containsObject(canvas_object_identifier::elementHoverMenu()); }

  static CanvasSelection selectionOf(const std::vector<std::string>& elements,
                                     const std::vector<std::string>& relationships = {}) {
    std::vector<Diagram::ElementIdentifier> elementIdentifiers;
    for (const std::string& name : elements) elementIdentifiers.push_back(storeTestElement(name));
    std::vector<Diagram::RelationshipIdentifier> relationshipIdentifiers;
    for (const std::string& name : relationships) relationshipIdentifiers.push_back(storeTestRelationship(name));
    return CanvasSelection::ofObjects(elementIdentifiers, relationshipIdentifiers);
  }

  std::vector<Title> undoStepTitles() const {
    std::vector<Title> titles;
    for (const auto& step : state().undoState.undoSteps()) titles.push_back(step.title);
    return titles;
  }

  // ---- Actions as the palette presenters make them, backward halves computed from the state.

  ElementTypeCreateAction elementTypeCreation(
      const std::string& identifier, const ElementTypeValues& values,
      ObjectTypeCreateActionUndoGroupSpecification<ElementType> group) const {
    const ElementTypeId type(identifier);
    return ElementTypeCreateAction{
        plexa_model::TypesInsertionSpecification(plexa_model::ObjectTypeInsertionSpecification<ElementType>(
            type, values, plexa_model::InsertionMode::append())),
        plexa_model::TypesRemovalSpecification(type), std::move(group)};
  }
  RelationshipTypeCreateAction relationshipTypeCreation(
      const std::string& identifier, ObjectTypeCreateActionUndoGroupSpecification<RelationshipType> group) const {
    const RelationshipTypeId type(identifier);
    return RelationshipTypeCreateAction{
        plexa_model::TypesInsertionSpecification(plexa_model::ObjectTypeInsertionSpecification<RelationshipType>(
            type, plexa_model::Palette::universal().relationshipTypes().at(2).values,
            plexa_model::InsertionMode::append())),
        plexa_model::TypesRemovalSpecification(type), std::move(group)};
  }
  ElementTypeChangeAction elementTypeChange(const ElementTypeId& type, const ElementTypeValues& values,
                                            ObjectTypeChangeActionUndoGroupSpecification<ElementType> group) const {
    plexa_model::ElementTypeChangeForwardSpecification forward{type, values};
    auto backward = plexa_model::computeBackwardElementTypeChangeSpecification(state().diagram, forward);
    return ElementTypeChangeAction{std::move(forward), std::move(backward), std::move(group)};
  }
  RelationshipTypeChangeAction relationshipTypeChange(const RelationshipTypeId& type,
                                                      const RelationshipTypeValues& values) const {
    plexa_model::RelationshipTypeChangeForwardSpecification forward{type, values};
    auto backward = plexa_model::computeBackwardRelationshipTypeChangeSpecification(state().diagram, forward);
    return RelationshipTypeChangeAction{std::move(forward), std::move(backward),
                                        ObjectTypeChangeActionUndoGroupSpecification<RelationshipType>::none()};
  }
  ElementSetTypeAction elementSetType(const std::vector<std::string>& elements, const ElementTypeId& type,
                                      ObjectSetTypeActionUndoGroupSpecification<ElementType> group) const {
    plexa_model::ElementSetTypeForwardSpecification forward{{}, type};
    for (const std::string& name : elements) forward.elementIdentifiers.insert(storeTestElement(name));
    auto backward = plexa_model::computeBackwardElementSetTypeSpecification(state().diagram, forward);
    return ElementSetTypeAction{std::move(forward), std::move(backward), std::move(group)};
  }
  RelationshipSetTypeAction relationshipSetType(
      const std::vector<std::string>& relationships, const RelationshipTypeId& type,
      ObjectSetTypeActionUndoGroupSpecification<RelationshipType> group =
          ObjectSetTypeActionUndoGroupSpecification<RelationshipType>::none()) const {
    plexa_model::RelationshipSetTypeForwardSpecification forward{{}, type};
    for (const std::string& name : relationships) forward.relationshipIdentifiers.insert(storeTestRelationship(name));
    auto backward = plexa_model::computeBackwardRelationshipSetTypeSpecification(state().diagram, forward);
    return RelationshipSetTypeAction{std::move(forward), std::move(backward), std::move(group)};
  }
  PaletteCustomizationAction paletteCustomization(const plexa_model::Palette& palette) const {
    plexa_model::PaletteCustomizationForwardSpecification forward(palette);
    auto backward = plexa_model::computeBackwardPaletteCustomizationSpecification(state().diagram, forward);
    return PaletteCustomizationAction{std::move(forward), std::move(backward)};
  }
};

// The objects of the content stamped with `token`, sorted.
std::vector<std::string> objectsStampedWith(const vellox::CanvasContent& content, const std::string& token) {
  const std::vector<std::string> all = storeTestAllObjects(content);
  const std::vector<std::string> others = objectsNotStampedWith(content, token);
  std::vector<std::string> stamped;
  std::set_difference(all.begin(), all.end(), others.begin(), others.end(), std::back_inserter(stamped));
  return stamped;
}

// The diagram's types of both kinds, in palette order.
struct PaletteTypes {
  std::vector<ElementType> elementTypes;
  std::vector<RelationshipType> relationshipTypes;

  static PaletteTypes of(const plexa_model::Palette& palette) {
    return PaletteTypes{palette.elementTypes(), palette.relationshipTypes()};
  }
  static PaletteTypes of(const Diagram& diagram) { return of(plexa_model::palette(diagram)); }
  bool operator==(const PaletteTypes&) const = default;
};

// Attributes that lay an element out differently from the preset ones of the loaded document.
ElementTypeValues diamondValues() {
  plexa_model::ElementTypeAttributes attributes = plexa_model::ElementTypeAttributes::default_;
  attributes.shape = plexa_model::ElementShape::diamond;
  attributes.captionStyle.alignment = plexa_model::ElementCaptionAlignment::center;
  return ElementTypeValues(std::string("Decision"), attributes);
}

using ElementCreateGroup = ObjectTypeCreateActionUndoGroupSpecification<ElementType>;
using ElementChangeGroup = ObjectTypeChangeActionUndoGroupSpecification<ElementType>;
using ElementSetGroup = ObjectSetTypeActionUndoGroupSpecification<ElementType>;
using RelationshipCreateGroup = ObjectTypeCreateActionUndoGroupSpecification<RelationshipType>;
using RelationshipSetGroup = ObjectSetTypeActionUndoGroupSpecification<RelationshipType>;

// ---- Joined steps ------------------------------------------------------------------------------

TEST(TypeActionsUndoStepsTest, PaletteConfirmationsMakeTheExpectedStepsAndTitles) {
  struct Case {
    std::string name;
    // Dispatches the actions of one user step, or several.
    std::function<void(TypeActionsFixture&)> run;
    std::vector<Title> titles;
  };
  const auto insertion = [](const std::string& element, const ElementTypeId& type, bool isSample = false) {
    return ElementInsertionAction{storeTestElement(element), type, plexa_model::GridPoint(40, 20),
                                  plexa_model::ElementCaption("New"), isSample};
  };
  const std::vector<Case> cases{
      {"new type inserted", [&](TypeActionsFixture& f) {
         f.dispatch(f.elementTypeCreation("new", diamondValues(), ElementCreateGroup::objectInsertion(storeTestElement("n"))).wrapped());
         f.dispatch(insertion("n", ElementTypeId("new")).wrapped());
       }, {Title::of(Title::Case::addElement)}},
      {"edited type inserted", [&](TypeActionsFixture& f) {
         f.dispatch(f.elementTypeChange(f.firstElementType(), diamondValues(), ElementChangeGroup::none()).wrapped());
         f.dispatch(insertion("n", f.firstElementType()).wrapped());
       }, {Title::of(Title::Case::changeElementType), Title::of(Title::Case::addElement)}},
      {"edited type set", [&](TypeActionsFixture& f) {
         f.dispatch(f.elementTypeChange(f.firstElementType(), diamondValues(), ElementChangeGroup::objectSetType("t")).wrapped());
         f.dispatch(f.elementSetType({"e1"}, f.firstElementType(), ElementSetGroup::typeEdit("t")).wrapped());
       }, {Title::of(Title::Case::setElementType)}},
      {"two edited types set with different tokens", [&](TypeActionsFixture& f) {
         f.dispatch(f.elementTypeChange(f.firstElementType(), diamondValues(), ElementChangeGroup::objectSetType("t1")).wrapped());
         f.dispatch(f.elementSetType({"e1"}, f.firstElementType(), ElementSetGroup::typeEdit("t1")).wrapped());
         f.dispatch(f.elementTypeChange(f.secondElementType(), diamondValues(), ElementChangeGroup::objectSetType("t2")).wrapped());
         f.dispatch(f.elementSetType({"e0"}, f.secondElementType(), ElementSetGroup::typeEdit("t2")).wrapped());
       }, {Title::of(Title::Case::setElementType), Title::of(Title::Case::setElementType)}},
      {"new relationship type set", [&](TypeActionsFixture& f) {
         f.dispatch(f.relationshipTypeCreation("new", RelationshipCreateGroup::objectSetType("t")).wrapped());
         f.dispatch(f.relationshipSetType({"r1"}, RelationshipTypeId("new"), RelationshipSetGroup::typeCreation("t")).wrapped());
       }, {Title::of(Title::Case::setRelationshipType)}},
      {"type created in the editor alone", [&](TypeActionsFixture& f) {
         f.dispatch(f.elementTypeCreation("new", diamondValues(), ElementCreateGroup::none()).wrapped());
       }, {Title::of(Title::Case::createElementType)}},
      {"sample insertion", [&](TypeActionsFixture& f) {
         f.dispatch(insertion("n", f.firstElementType(), true).wrapped());
       }, {Title::of(Title::Case::addSampleElement)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TypeActionsFixture f;
    c.run(f);
    EXPECT_TRUE(f.errors->errors().empty());
    EXPECT_EQ(f.undoStepTitles(), c.titles);
  }
}

TEST(TypeActionsUndoStepsTest, OneUndoTakesBackANewTypeWithTheElementInsertedOfIt) {
  TypeActionsFixture f;
  const std::vector<std::string> objectsBefore = storeTestAllObjects(f.state().canvasContent);
  f.dispatch(f.elementTypeCreation("new", diamondValues(), ElementCreateGroup::objectInsertion(storeTestElement("n"))).wrapped());
  f.dispatch(ElementInsertionAction{storeTestElement("n"), ElementTypeId("new"), plexa_model::GridPoint(40, 20),
                                    plexa_model::ElementCaption("New"), false}
                 .wrapped());
  ASSERT_EQ(f.state().diagram.loadElement(storeTestElement("n")).typeIdentifier, ElementTypeId("new"));

  f.undo();
  EXPECT_TRUE(f.errors->errors().empty());
  EXPECT_FALSE(f.state().diagram.containsElement(storeTestElement("n")));
  EXPECT_FALSE(f.state().diagram.data.elementTypes->contains(ElementTypeId("new")));
  EXPECT_EQ(storeTestAllObjects(f.state().canvasContent), objectsBefore);
  EXPECT_EQ(f.state().canvasState.selection, CanvasSelection::empty());

  f.redo();
  EXPECT_EQ(f.state().diagram.loadElement(storeTestElement("n")).typeIdentifier, ElementTypeId("new"));
  EXPECT_EQ(f.state().canvasState.selection, TypeActionsFixture::selectionOf({"n"}));
}

// ---- Type creation -------------------------------------------------------------------------------

TEST(TypeCreationActionTest, UndoingARelationshipTypeCreationRemovesExactlyItsTypesAndTouchesNoCanvasObject) {
  TypeActionsFixture f;
  f.select({"e0"}, {"r1"});
  f.hoverWithMenu("e1");
  const PaletteTypes typesBefore = PaletteTypes::of(f.state().diagram);
  f.dispatch(f.relationshipTypeCreation("new", RelationshipCreateGroup::none()).wrapped());
  EXPECT_EQ(f.state().diagram.data.relationshipTypes->size(), typesBefore.relationshipTypes.size() + 1);
  const vellox::CanvasContent contentBefore = f.state().canvasContent;
  const CanvasHover hoverBefore = f.state().canvasState.hover;

  f.undo();
  EXPECT_TRUE(f.errors->errors().empty());
  EXPECT_TRUE(PaletteTypes::of(f.state().diagram) == typesBefore);
  EXPECT_EQ(storeTestRestampedObjects(f.state().canvasContent, contentBefore), std::vector<std::string>{});
  EXPECT_EQ(f.state().canvasState.selection, TypeActionsFixture::selectionOf({"e0"}, {"r1"}));
  EXPECT_EQ(f.state().canvasState.hover, hoverBefore);
  EXPECT_TRUE(f.menuShown());
}

// Under last-in-first-out undo a created type has no objects left when its creation is undone;
// a history replayed otherwise must not leave canvas objects or selection items behind.
TEST(TypeCreationActionTest, UndoingACreationWhoseTypeStillHasObjectsRemovesTheirCanvasObjectsAndSelection) {
  DocumentState state = storeTestStateWithObjects();
  const DocumentStrings strings = storeTestStrings();
  const vellox::CanvasChangeToken token("undo");
  const SessionReductionContext context{strings, std::make_shared<test_support::FakeTextMeasurer>(),
                                        [&] { return token; }};
  // "e0" is the only element of its type; "r0" and its label "l0" hang on it.
  const ElementTypeId type = state.diagram.loadElement(storeTestElement("e0")).typeIdentifier;
  setCanvasSelection(state, TypeActionsFixture::selectionOf({"e0", "e1"}, {"r0"}), vellox::CanvasChangeToken("s"));
  setCanvasHover(state, CanvasHover::element(ElementHover{storeTestElement("e0")}), vellox::CanvasChangeToken("h"));
  setHoverMenuDisplayState(
      state, CanvasHoverMenuDisplayState{CanvasHoverMenuTarget::element(storeTestElement("e0")), CanvasHoverMenuTrigger::direct},
      vellox::CanvasChangeToken("m"));
  const ElementTypeCreateAction creation{
      plexa_model::TypesInsertionSpecification(plexa_model::ObjectTypeInsertionSpecification<ElementType>(
          type, diamondValues(), plexa_model::InsertionMode::append())),
      plexa_model::TypesRemovalSpecification(type), ElementCreateGroup::none()};

  TypeUndoableActionReducer(context).handleElementTypeCreateAction(creation, state, store::UndoMode::undo);

  EXPECT_FALSE(state.diagram.data.elementTypes->contains(type));
  EXPECT_FALSE(state.diagram.containsElement(storeTestElement("e0")));
  EXPECT_EQ(storeTestAllObjects(state.canvasContent),
            (std::vector<std::string>{"element_e1", "element_e2", "relationship_r1"}));
  EXPECT_EQ(state.canvasState.selection, TypeActionsFixture::selectionOf({"e1"}));
  EXPECT_EQ(state.canvasState.hover, CanvasHover::none());
  EXPECT_EQ(state.canvasState.hoverMenuDisplayState, CanvasHoverMenuDisplayState::initial());
}

// ---- Type change -----------------------------------------------------------------------------------

TEST(TypeChangeActionTest, ARelationshipTypeChangeReloadsOnlyItsRelationshipsAndLabels) {
  TypeActionsFixture f;
  RelationshipTypeValues values = f.state().diagram.data.relationshipTypes->at(f.firstRelationshipType()).values;
  values.attributes.lineStyle = plexa_model::RelationshipLineStyle::dashed;
  f.dispatch(f.relationshipTypeChange(f.firstRelationshipType(), values).wrapped());
  EXPECT_TRUE(f.errors->errors().empty());
  EXPECT_EQ(objectsStampedWith(f.state().canvasContent, f.lastToken()),
            (std::vector<std::string>{"relationshipLabel_l0", "relationship_r0"}));
  EXPECT_EQ(loadedDocumentObject<RelationshipCanvasObject>(f.state().canvasContent, "relationship_r0")
                .relationshipType().values.attributes.lineStyle,
            plexa_model::RelationshipLineStyle::dashed);
}

TEST(TypeChangeActionTest, AnElementTypeChangeAlsoReloadsTheRelationshipsAndLabelsAttachedToItsElements) {
  TypeActionsFixture f;
  f.dispatch(f.elementTypeChange(f.secondElementType(), diamondValues(), ElementChangeGroup::none()).wrapped());
  EXPECT_TRUE(f.errors->errors().empty());
  // "e1" is the only element of the type; a diamond needs a larger frame, so both of its
  // relationships are routed again and the label on "r0" follows.
  EXPECT_NE(f.state().diagram.loadElement(storeTestElement("e1")).geometry,
            loadedDocumentDiagram().loadElement(storeTestElement("e1")).geometry);
  EXPECT_EQ(objectsStampedWith(f.state().canvasContent, f.lastToken()),
            (std::vector<std::string>{"element_e1", "relationshipLabel_l0", "relationship_r0", "relationship_r1"}));
}

TEST(TypeChangeActionTest, KeepsSelectionHoverAndAShownMenuInEveryModeAndUndoRestoresTheValues) {
  TypeActionsFixture f;
  f.select({"e0"}, {"r1"});
  f.hoverWithMenu("e1");
  const CanvasHover hover = f.state().canvasState.hover;
  const ElementTypeValues before = f.elementTypeValues(f.secondElementType());
  const auto geometryBefore = f.state().diagram.loadElement(storeTestElement("e1")).geometry;
  f.dispatch(f.elementTypeChange(f.secondElementType(), diamondValues(), ElementChangeGroup::none()).wrapped());
  for (const std::string mode : {"do", "undo", "redo"}) {
    SCOPED_TRACE(mode);
    if (mode == "undo") f.undo();
    if (mode == "redo") f.redo();
    EXPECT_TRUE(f.errors->errors().empty());
    EXPECT_EQ(f.elementTypeValues(f.secondElementType()), mode == "undo" ? before : diamondValues());
    if (mode == "undo") {
      EXPECT_EQ(f.state().diagram.loadElement(storeTestElement("e1")).geometry, geometryBefore);
    }
    EXPECT_EQ(f.state().canvasState.selection, TypeActionsFixture::selectionOf({"e0"}, {"r1"}));
    EXPECT_EQ(f.state().canvasState.hover, hover);
    EXPECT_TRUE(f.menuShown());
  }
}

// ---- Set type --------------------------------------------------------------------------------------

TEST(SetTypeActionTest, UndoingAnEditAndSetStepRestoresValuesAndTypesAndKeepsTheSetObjectsSelected) {
  TypeActionsFixture f;
  const ElementTypeId edited = f.firstElementType();
  const ElementTypeValues valuesBefore = f.elementTypeValues(edited);
  f.hoverWithMenu("e0");
  f.dispatch(f.elementTypeChange(edited, diamondValues(), ElementChangeGroup::objectSetType("t")).wrapped());
  f.dispatch(f.elementSetType({"e1"}, edited, ElementSetGroup::typeEdit("t")).wrapped());
  EXPECT_EQ(f.state().diagram.loadElement(storeTestElement("e1")).typeIdentifier, edited);
  EXPECT_EQ(f.state().canvasState.selection, TypeActionsFixture::selectionOf({"e1"}));
  EXPECT_EQ(f.state().canvasState.hover, CanvasHover::none());
  EXPECT_FALSE(f.menuShown());

  f.select({"e2"});
  f.hoverWithMenu("e0");
  f.undo();
  EXPECT_TRUE(f.errors->errors().empty());
  EXPECT_EQ(f.elementTypeValues(edited), valuesBefore);
  EXPECT_EQ(f.state().diagram.loadElement(storeTestElement("e1")).typeIdentifier, f.secondElementType());
  EXPECT_EQ(loadedDocumentObject<ElementCanvasObject>(f.state().canvasContent, "element_e1").elementType().identifier,
            f.secondElementType());
  EXPECT_EQ(f.state().canvasState.selection, TypeActionsFixture::selectionOf({"e1"}));
  EXPECT_EQ(f.state().canvasState.hover, CanvasHover::none());
  EXPECT_EQ(f.state().canvasState.hoverMenuDisplayState, CanvasHoverMenuDisplayState::initial());
  EXPECT_FALSE(f.menuShown());
  EXPECT_FALSE(f.state().undoState.canUndo());
}

TEST(SetTypeActionTest, SettingARelationshipTypeSelectsTheRelationshipsAndRemovesAnElementsMenu) {
  TypeActionsFixture f;
  f.select({"e0"});
  f.hoverWithMenu("e1");
  ASSERT_TRUE(f.menuShown());
  f.dispatch(f.relationshipSetType({"r0"}, f.secondRelationshipType()).wrapped());
  EXPECT_TRUE(f.errors->errors().empty());
  EXPECT_EQ(f.state().diagram.loadRelationship(storeTestRelationship("r0")).typeIdentifier, f.secondRelationshipType());
  EXPECT_FALSE(f.menuShown());
  EXPECT_EQ(f.state().canvasState.hover, CanvasHover::none());
  EXPECT_EQ(f.state().canvasState.selection, TypeActionsFixture::selectionOf({}, {"r0"}));
  EXPECT_EQ(objectsStampedWith(f.state().canvasContent, f.lastToken()),
            (std::vector<std::string>{"element_e0", "element_e1", "relationshipLabel_l0", "relationship_r0"}));

  f.undo();
  EXPECT_EQ(f.state().diagram.loadRelationship(storeTestRelationship("r0")).typeIdentifier, f.firstRelationshipType());
  EXPECT_EQ(loadedDocumentObject<RelationshipCanvasObject>(f.state().canvasContent, "relationship_r0")
                .relationshipType().identifier,
            f.firstRelationshipType());
  EXPECT_EQ(f.state().canvasState.selection, TypeActionsFixture::selectionOf({}, {"r0"}));
}

// ---- Palette customization ------------------------------------------------------------------------

TEST(PaletteCustomizationActionTest, SelectsTheObjectsOfModifiedTypesInEveryModeKeepsTheHoverAndUndoesAtOnce) {
  TypeActionsFixture f;
  const plexa_model::Palette before = plexa_model::palette(f.state().diagram);
  // The second element type becomes a diamond, a new relationship type is added and the
  // relationship types change places.
  std::vector<ElementType> elementTypes = before.elementTypes();
  elementTypes.at(1) = ElementType(elementTypes.at(1).identifier, diamondValues());
  std::vector<RelationshipType> relationshipTypes{before.relationshipTypes().at(1), before.relationshipTypes().at(0),
                                                  plexa_model::Palette::universal().relationshipTypes().at(3)};
  const plexa_model::Palette after(elementTypes, relationshipTypes);
  f.select({"e0"});
  f.store->dispatch(HoverAction::set(CanvasHover::element(ElementHover{storeTestElement("e2")})).wrapped());
  const CanvasHover hover = f.state().canvasState.hover;

  f.dispatch(f.paletteCustomization(after).wrapped());
  for (const std::string mode : {"do", "undo", "redo"}) {
    SCOPED_TRACE(mode);
    if (mode == "undo") f.undo();
    if (mode == "redo") f.redo();
    EXPECT_TRUE(f.errors->errors().empty());
    EXPECT_TRUE(PaletteTypes::of(f.state().diagram) == PaletteTypes::of(mode == "undo" ? before : after));
    EXPECT_EQ(f.state().canvasState.selection, TypeActionsFixture::selectionOf({"e1"}));
    EXPECT_EQ(f.state().canvasState.hover, hover);
    EXPECT_EQ(loadedDocumentObject<ElementCanvasObject>(f.state().canvasContent, "element_e1").elementType().values,
              mode == "undo" ? before.elementTypes().at(1).values : diamondValues());
  }
  EXPECT_EQ(f.undoStepTitles(), std::vector<Title>{Title::of(Title::Case::customizePalette)});
}

// ---- Refused edits ---------------------------------------------------------------------------------

TEST(TypeActionsRefusalTest, ARefusedEditLeavesTheStateAsItWasAndRecordsNoStep) {
  struct Case {
    std::string name;
    std::function<DocumentUndoableAction(const TypeActionsFixture&)> action;
  };
  const std::vector<Case> cases{
      {"creation of a type already there", [](const TypeActionsFixture& f) {
         ElementTypeCreateAction action = f.elementTypeCreation("x", diamondValues(), ElementCreateGroup::none());
         action.forwardSpecification.elementTypeSpecifications.at(0).identifier = f.firstElementType();
         return action.wrapped();
       }},
      {"change of a missing type", [](const TypeActionsFixture& f) {
         ElementTypeChangeAction action = f.elementTypeChange(f.firstElementType(), diamondValues(), ElementChangeGroup::none());
         action.forwardSpecification.typeIdentifier = ElementTypeId("missing");
         return action.wrapped();
       }},
      {"elements set to a missing type", [](const TypeActionsFixture& f) {
         return f.elementSetType({"e0", "e1"}, ElementTypeId("missing"), ElementSetGroup::none()).wrapped();
       }},
      {"relationships set to a missing type", [](const TypeActionsFixture& f) {
         return f.relationshipSetType({"r0"}, RelationshipTypeId("missing")).wrapped();
       }},
      {"palette without a type in use", [](const TypeActionsFixture& f) {
         const plexa_model::Palette palette = plexa_model::palette(f.state().diagram);
         return f.paletteCustomization(plexa_model::Palette({palette.elementTypes().at(0)}, palette.relationshipTypes()))
             .wrapped();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TypeActionsFixture f;
    f.select({"e2"});
    f.hoverWithMenu("e1");
    const DocumentUndoableAction action = c.action(f);
    const PaletteTypes palette = PaletteTypes::of(f.state().diagram);
    const vellox::CanvasContent content = f.state().canvasContent;
    const CanvasState canvasState = f.state().canvasState;

    f.dispatch(action);
    EXPECT_EQ(f.errors->errors().size(), 1u);
    EXPECT_TRUE(PaletteTypes::of(f.state().diagram) == palette);
    EXPECT_EQ(f.state().diagram.loadElement(storeTestElement("e0")).typeIdentifier, f.firstElementType());
    EXPECT_EQ(f.state().diagram.loadRelationship(storeTestRelationship("r0")).typeIdentifier, f.firstRelationshipType());
    EXPECT_EQ(storeTestRestampedObjects(f.state().canvasContent, content), std::vector<std::string>{});
    EXPECT_EQ(f.state().canvasState, canvasState);
    EXPECT_FALSE(f.state().undoState.canUndo());
  }
}

// ---- Set-type palette placement ----------------------------------------------------------------------

CanvasScaleContext placementScale(float zoomFactor, std::int64_t gridSpacing) {
  const CanvasZoomLevelScale levels = CanvasZoomLevelScale::withFactors({1.0f, zoomFactor});
  const CanvasZoomLevel* level = nullptr;
  for (const CanvasZoomLevel& candidate : levels.zoomLevels())
    if (candidate.factor == zoomFactor) level = &candidate;
  return CanvasScaleContext(CanvasScale{CanvasZoom{levels, *level, std::nullopt}, gridSpacing});
}

// One element "e" with the frame, alone in a diagram of the universal palette.
Diagram placementDiagram(const plexa_model::GridRect& frame) {
  Diagram diagram(plexa_model::Palette::universal());
  plexa_model::ObjectsInsertionSpecification insertion;
  insertion.elementSpecifications.emplace_back(storeTestElement("e"),
                                               plexa_model::Palette::universal().elementTypes().at(0).identifier,
                                               plexa_model::ElementCaption("E"),
                                               plexa_model::ElementGeometry(frame, plexa_model::SubGridSize(0, 0)),
                                               plexa_model::InsertionMode::append());
  plexa_model::insertObjects(diagram, insertion);
  return diagram;
}

TEST(SetTypeCanvasPalettePositionAlgorithmTest, PointsAtTheSelectedElementsFrameCentreAtTheCurrentZoom) {
  struct Case {
    float zoomFactor;
    std::int64_t gridSpacing;
    plexa_model::GridRect frame;
    vellox::Point expected;
  };
  const std::vector<Case> cases{
      {1.0f, 18, plexa_model::GridRect(2, 3, 4, 2), vellox::Point(72, 72)},
      {1.25f, 18, plexa_model::GridRect(2, 3, 4, 2), vellox::Point(90, 90)},
      {1.5f, 10, plexa_model::GridRect(2, 3, 4, 2), vellox::Point(60, 60)},
      // Centre (-3, -1) in half units: -3 × 1 halves toward zero to -1, and -1 × 1 to 0.
      {1.0f, 1, plexa_model::GridRect(-2, -1, 1, 1), vellox::Point(-1, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zoomFactor);
    const Diagram diagram = placementDiagram(c.frame);
    const CanvasSelection selection = TypeActionsFixture::selectionOf({"e"});
    const SetTypeCanvasPalettePositionAlgorithm algorithm{diagram, placementScale(c.zoomFactor, c.gridSpacing),
                                                          selection, plexa_model::ObjectTypeKind::elementType};
    for (const vellox::Point& reference : {vellox::Point(0, 0), vellox::Point(-500, 1000), c.expected})
      EXPECT_EQ(algorithm._computePositionOfClosestObject(reference), c.expected);
  }
}

TEST(SetTypeCanvasPalettePositionAlgorithmTest, NoObjectOfTheKindGivesTheOriginAndAMissingObjectThrows) {
  const Diagram diagram = placementDiagram(plexa_model::GridRect(2, 3, 4, 2));
  const CanvasSelection elements = TypeActionsFixture::selectionOf({"e"});
  EXPECT_EQ((SetTypeCanvasPalettePositionAlgorithm{diagram, placementScale(1.0f, 18), elements,
                                                   plexa_model::ObjectTypeKind::relationshipType}
                 ._computePositionOfClosestObject(vellox::Point(40, 40))),
            vellox::Point::zero);
  EXPECT_EQ((SetTypeCanvasPalettePositionAlgorithm{diagram, placementScale(1.0f, 18), CanvasSelection::empty(),
                                                   plexa_model::ObjectTypeKind::elementType}
                 ._computePositionOfClosestObject(vellox::Point(40, 40))),
            vellox::Point::zero);
  const CanvasSelection missing = TypeActionsFixture::selectionOf({"e", "gone"});
  EXPECT_THROW((SetTypeCanvasPalettePositionAlgorithm{diagram, placementScale(1.0f, 18), missing,
                                                      plexa_model::ObjectTypeKind::elementType}
                    ._computePositionOfClosestObject(vellox::Point(40, 40))),
               plexa_model::DiagramError);
}

TEST(SetTypeCanvasPalettePositionAlgorithmTest, OfTwoObjectsAtEqualDistanceTheOneMetFirstStays) {
  // Centres (54, 36) and (288, 36), both 117 canvas points from x = 171.
  Diagram diagram = placementDiagram(plexa_model::GridRect(0, 0, 6, 4));
  plexa_model::ObjectsInsertionSpecification insertion;
  insertion.elementSpecifications.emplace_back(storeTestElement("f"),
                                               plexa_model::Palette::universal().elementTypes().at(0).identifier,
                                               plexa_model::ElementCaption("F"),
                                               plexa_model::ElementGeometry(plexa_model::GridRect(13, 0, 6, 4),
                                                                            plexa_model::SubGridSize(0, 0)),
                                               plexa_model::InsertionMode::append());
  plexa_model::insertObjects(diagram, insertion);
  const CanvasSelection selection = TypeActionsFixture::selectionOf({"e", "f"});
  const std::unordered_set<plexa_model::ObjectIdentifier> selected =
      selection.identifiersOfObjects(plexa_model::ObjectKind::element);
  const vellox::Point expected = selected.begin()->elementValueIfPresent()->rawIdentifier() == "e"
                                     ? vellox::Point(54, 36)
                                     : vellox::Point(288, 36);
  const SetTypeCanvasPalettePositionAlgorithm algorithm{diagram, placementScale(1.0f, 18), selection,
                                                        plexa_model::ObjectTypeKind::elementType};
  EXPECT_EQ(algorithm._computePositionOfClosestObject(vellox::Point(171, 36)), expected);
  EXPECT_EQ(algorithm._computePositionOfClosestObject(vellox::Point(60, 0)), vellox::Point(54, 36));
}

TEST(CanvasPalettePositionForSetTypeTest, MeasuresFromTheVisibleCentreOrTheRecordedContextMenuPosition) {
  // Centres in canvas points: "e0" (54, 36), "e1" (198, 36), "e2" (342, 36).
  TypeActionsFixture f;
  f.select({"e0", "e2"}, {"r1"});
  using Location = PaletteInteractionTriggerCanvasLocationSpecification;
  const auto position = [&](plexa_model::ObjectTypeKind kind, const Location& location) {
    return calculateCanvasPalettePositionForSetType(f.state(), kind, location);
  };
  const vellox::Rect visible = vellox::Rect::fromCenter(vellox::Point(300, 40), vellox::Size(400, 300));
  EXPECT_EQ(position(plexa_model::ObjectTypeKind::elementType, Location::scrollRectBased(visible)),
            vellox::Point(342, 36));
  // No context menu recorded: measured from the origin.
  EXPECT_EQ(position(plexa_model::ObjectTypeKind::elementType, Location::contextMenuBased()), vellox::Point(54, 36));
  f.store->dispatch(ContextMenuPositionMemorizationAction{vellox::Point(330, 0)}.wrapped());
  EXPECT_EQ(position(plexa_model::ObjectTypeKind::elementType, Location::contextMenuBased()), vellox::Point(342, 36));

  // "r1" runs from "e1"'s right edge (x = 14) to "e2"'s left edge (x = 16) at y = 2: the middle
  // of its length, not one of its ends, is (15, 2) in grid units.
  EXPECT_EQ(position(plexa_model::ObjectTypeKind::relationshipType, Location::contextMenuBased()),
            vellox::Point(270, 36));

  f.select({"e0"});
  EXPECT_EQ(position(plexa_model::ObjectTypeKind::relationshipType, Location::scrollRectBased(visible)),
            vellox::Point::zero);
}

TEST(TypeActionDescriptionsTest, NameTheRecordAndItsForwardHalf) {
  TypeActionsFixture f;
  const std::string first = f.firstElementType().debugDescription();
  const std::string second = f.secondElementType().debugDescription();
  const auto startsWith = [](const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; };

  EXPECT_EQ(f.elementSetType({"e1", "e0"}, f.firstElementType(), ElementSetGroup::none()).debugDescription(),
            "ElementSetTypeAction(type=" + first + ", elements=[e0, e1])");
  EXPECT_EQ(f.relationshipSetType({"r1"}, f.state().diagram.loadRelationship(storeTestRelationship("r1")).typeIdentifier)
                .debugDescription(),
            "RelationshipSetTypeAction(type=" +
                f.state().diagram.loadRelationship(storeTestRelationship("r1")).typeIdentifier.debugDescription() +
                ", relationships=[r1])");

  const std::string change =
      f.elementTypeChange(f.secondElementType(), diamondValues(), ElementChangeGroup::none()).debugDescription();
  EXPECT_TRUE(startsWith(change, "ElementTypeChangeAction(identifier=" + second + ", values=ObjectTypeValues(")) << change;

  const std::string creation =
      f.elementTypeCreation("new", diamondValues(), ElementCreateGroup::none()).debugDescription();
  EXPECT_TRUE(startsWith(creation, "ElementTypeCreateAction(identifier=new, values=ObjectTypeValues(")) << creation;
  // A creation of the other kind only names no type of this one.
  const RelationshipTypeCreateAction relationshipCreation =
      f.relationshipTypeCreation("link", ObjectTypeCreateActionUndoGroupSpecification<RelationshipType>::none());
  EXPECT_TRUE(startsWith(relationshipCreation.debugDescription(), "RelationshipTypeCreateAction(identifier=link, values="))
      << relationshipCreation.debugDescription();
  const ElementTypeCreateAction noElementType{relationshipCreation.forwardSpecification,
                                              relationshipCreation.backwardSpecification, ElementCreateGroup::none()};
  EXPECT_EQ(noElementType.debugDescription(), "ElementTypeCreateAction");

  const std::string customization = f.paletteCustomization(plexa_model::Palette::universal()).debugDescription();
  EXPECT_TRUE(startsWith(customization, "PaletteCustomizationAction(palette=Palette(elementTypes=[ElementType(identifier="))
      << customization;
  EXPECT_NE(customization.find("], relationshipTypes=[RelationshipType(identifier="), std::string::npos) << customization;
}

}  // namespace
}  // namespace plexa_core
