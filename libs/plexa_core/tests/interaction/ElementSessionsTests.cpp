// Element insertion, caption edit and resize: the sessions and the undoable actions that end
// them, reduced by the document store.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "../store/LoadedDocumentFixture.h"
#include "plexa_core/interaction/ElementCaptionEditSession.h"
#include "plexa_core/interaction/SessionReductionContext.h"
#include "plexa_core/store/DocumentStateHover.h"
#include "plexa_core/store/DocumentStateReset.h"
#include "plexa_core/store/DocumentStateSelection.h"
#include "plexa_core/store/DocumentZoomReduction.h"
#include "plexa_core/store/ElementUndoableActionReduction.h"
#include "plexa_model/themes/Theme.h"
#include "plexa_core/canvas/CanvasLayers.h"
#include "plexa_core/canvas/CanvasObjectIdentifiers.h"
#include "plexa_core/canvas/ElementCanvasObject.h"
#include "plexa_core/canvas/ElementHoverMenuCanvasObject.h"
#include "plexa_core/canvas/ElementPreviewCanvasObject.h"
#include "plexa_core/canvas/ElementTypedPreviewDescriptor.h"
#include "plexa_core/canvas/RelationshipCanvasObject.h"
#include "plexa_core/canvas/RelationshipLabelCanvasObject.h"
#include "plexa_core/interaction/ElementInsertionSession.h"
#include "plexa_core/interaction/ElementResizeSession.h"
#include "plexa_core/store/CanvasHover.h"
#include "plexa_core/store/DocumentActions.h"
#include "plexa_core/store/ElementUndoableActions.h"
#include "plexa_core/store/SelectionActions.h"
#include "plexa_model/diagram/Diagram.h"
#include "plexa_model/format/DocumentContent.h"
#include "plexa_model/operations/ObjectsInsertion.h"

namespace plexa_core {
namespace {

using plexa_model::ElementCaption;
using plexa_model::ElementResizeHandle;
using plexa_model::ElementResizeVerticalAlignment;
using plexa_model::GridPoint;
using plexa_model::GridScalar;
using store_test_support::loadedDocumentObject;
using store_test_support::objectsNotStampedWith;
using store_test_support::storeTestElement;
using ElementSessionsTypeDescriptor = ObjectInsertionSessionTypeDescriptor<plexa_model::ElementType>;

const toolwerk::IdentifierOf<plexa_model::Element> editedE0 = storeTestElement("e0");
const toolwerk::IdentifierOf<plexa_model::Element> otherE1 = storeTestElement("e1");

// The loaded test document reduced by the element reducers directly, as the document reducer
// does: one token per dispatch, errors recorded instead of thrown, an undo history of the
// element actions.
struct ElementSessionsFixture {
  std::shared_ptr<test_support::RecordingErrorCapturer> errors = std::make_shared<test_support::RecordingErrorCapturer>();
  std::shared_ptr<const vellox::TextMeasurer> textMeasurer = std::make_shared<test_support::FakeTextMeasurer>();
  DocumentStrings strings = store_test_support::storeTestStrings();
  DocumentState documentState{store_test_support::storeTestConfiguration()};
  std::int64_t tokenCount = 0;
  std::vector<std::function<void(store::UndoMode)>> undoSteps;
  std::vector<std::function<void(store::UndoMode)>> redoSteps;

  ElementSessionsFixture() {
    load(store_test_support::loadedDocumentDiagram());
  }

  const DocumentState& state() const { return documentState; }
  std::string lastToken() const { return "token-" + std::to_string(tokenCount); }

  SessionReductionContext context() {
    return SessionReductionContext{strings, textMeasurer, [this] { return vellox::CanvasChangeToken(lastToken()); }};
  }
  // One dispatch: a fresh token, and an error goes to the recorder.
  template <class Reduce>
  void reduce(Reduce&& reduction) {
    ++tokenCount;
    try {
      reduction();
    } catch (...) {
      errors->captureError(std::current_exception());
    }
  }

  void load(plexa_model::Diagram diagram) {
    reduce([&] {
      resetStateForDiagram(documentState, std::move(diagram), plexa_model::Theme::default_(), strings, textMeasurer,
                           vellox::CanvasChangeToken(lastToken()));
    });
  }
  void dispatch(const ElementInsertionSessionAction& action) {
    reduce([&] { ElementInsertionSessionReducer(context()).reduce(action, documentState); });
  }
  void dispatch(const ElementResizeSessionAction& action) {
    reduce([&] { ElementResizeSessionReducer(context()).reduce(action, documentState); });
  }
  void dispatch(const ElementCaptionEditSessionAction& action) {
    reduce([&] { ElementCaptionEditSessionReducer(context()).reduce(action, documentState); });
  }
  template <class A>
  void dispatchUndoable(const A& action, void (ElementUndoableActionReducer::*handler)(const A&, DocumentState&,
                                                                                       store::UndoMode) const) {
    bool done = false;
    reduce([&] {
      (ElementUndoableActionReducer(context()).*handler)(action, documentState, store::UndoMode::do_);
      done = true;
    });
    if (!done) return;
    undoSteps.push_back([this, action, handler](store::UndoMode mode) {
      reduce([&] { (ElementUndoableActionReducer(context()).*handler)(action, documentState, mode); });
    });
    redoSteps.clear();
  }
  void dispatch(const ElementInsertionAction& action) {
    dispatchUndoable(action, &ElementUndoableActionReducer::handleElementInsertion);
  }
  void dispatch(const ElementCaptionEditAction& action) {
    dispatchUndoable(action, &ElementUndoableActionReducer::handleElementCaptionEdit);
  }
  void dispatch(const ElementResizeAction& action) {
    dispatchUndoable(action, &ElementUndoableActionReducer::handleElementResize);
  }
  void undo() {
    auto step = undoSteps.back();
    undoSteps.pop_back();
    step(store::UndoMode::undo);
    redoSteps.push_back(step);
  }
  void redo() {
    auto step = redoSteps.back();
    redoSteps.pop_back();
    step(store::UndoMode::redo);
    undoSteps.push_back(step);
  }
  void select(const toolwerk::IdentifierOf<plexa_model::Element>& element) {
    reduce([&] {
      setCanvasSelection(documentState, CanvasSelection::ofElements(std::vector{element}),
                         vellox::CanvasChangeToken(lastToken()));
    });
  }
  void hover(const toolwerk::IdentifierOf<plexa_model::Element>& element) {
    reduce([&] {
      setCanvasHover(documentState, CanvasHover::element(ElementHover{element}), vellox::CanvasChangeToken(lastToken()));
    });
  }
  void zoomToLevel(std::int64_t index) {
    reduce([&] { reduceZoomAction(documentState, ZoomAction::zoomToLevel(index), vellox::CanvasChangeToken(lastToken())); });
  }

  const vellox::CanvasContent& content() const { return state().canvasContent; }
  ElementCanvasObject elementObject(const std::string& raw) const {
    return loadedDocumentObject<ElementCanvasObject>(content(), "element_" + raw);
  }
  bool hasObject(const vellox::CanvasObjectIdentifier& identifier) const { return content().containsObject(identifier); }
  std::vector<std::string> selected() const {
    std::vector<std::string> result;
    for (const auto& identifier : state().canvasState.selection.elementIdentifiers())
      result.push_back(identifier.rawIdentifier());
    for (const auto& identifier : state().canvasState.selection.relationshipIdentifiers())
      result.push_back(identifier.rawIdentifier());
    std::sort(result.begin(), result.end());
    return result;
  }
  void showMenuOf(const toolwerk::IdentifierOf<plexa_model::Element>& element) {
    reduce([&] {
      setHoverMenuDisplayState(
          documentState,
          CanvasHoverMenuDisplayState{CanvasHoverMenuTarget::element(element), CanvasHoverMenuTrigger::direct},
          vellox::CanvasChangeToken(lastToken()));
    });
  }
  static toolwerk::IdentifierOf<plexa_model::ElementType> firstType() {
    return store_test_support::loadedDocumentPalette().elementTypes().at(0).identifier;
  }
  std::vector<std::string> elementLayerOrder() const {
    std::vector<std::string> order;
    for (const vellox::CanvasObjectIdentifier& identifier : content().orderedObjectIdentifiers({canvas_layer::elements}))
      order.emplace_back(identifier.rawValue());
    return order;
  }
};

// ---- Element insertion action ----

TEST(ElementInsertionActionTest, DoSelectsOnlyTheNewElementAndShowsItsMenuDirectly) {
  ElementSessionsFixture f;
  f.select(editedE0);
  f.hover(otherE1);
  const auto n = storeTestElement("n");
  f.dispatch(ElementInsertionAction{n, f.firstType(), GridPoint(40, 20), ElementCaption("New"), false});

  ASSERT_TRUE(f.errors->errors().empty()) << f.errors->messages().front();
  EXPECT_TRUE(f.state().diagram.containsElement(n));
  EXPECT_EQ(f.selected(), std::vector<std::string>{"n"});
  EXPECT_TRUE(f.state().canvasState.hover.is<CanvasHover::None>());
  EXPECT_EQ(f.state().canvasState.hoverMenuDisplayState,
            (CanvasHoverMenuDisplayState{CanvasHoverMenuTarget::element(n), CanvasHoverMenuTrigger::direct}));
  EXPECT_TRUE(f.hasObject(canvas_object_identifier::elementHoverMenu()));
  EXPECT_TRUE(f.elementObject("n").interactionState().isSelected);
}

TEST(ElementInsertionActionTest, UndoRemovesEverythingAndRedoBringsBackTheSameElementAtTheSameCentre) {
  ElementSessionsFixture f;
  const auto n = storeTestElement("n");
  f.dispatch(ElementInsertionAction{n, f.firstType(), GridPoint(40, 20), ElementCaption("New"), false});
  const plexa_model::GridRect frame = f.state().diagram.loadElement(n).geometry.frame;

  f.undo();
  EXPECT_FALSE(f.state().diagram.containsElement(n));
  EXPECT_FALSE(f.hasObject(canvas_object_identifier::element(n)));
  EXPECT_TRUE(f.selected().empty());
  EXPECT_TRUE(f.state().canvasState.hover.is<CanvasHover::None>());
  EXPECT_EQ(f.state().canvasState.hoverMenuDisplayState, CanvasHoverMenuDisplayState::initial());
  EXPECT_FALSE(f.hasObject(canvas_object_identifier::elementHoverMenu()));

  f.redo();
  ASSERT_TRUE(f.state().diagram.containsElement(n));
  EXPECT_EQ(f.state().diagram.loadElement(n).geometry.frame, frame);
  EXPECT_EQ(f.selected(), std::vector<std::string>{"n"});
  EXPECT_TRUE(f.hasObject(canvas_object_identifier::elementHoverMenu()));
  EXPECT_TRUE(f.errors->errors().empty());
}

TEST(ElementInsertionActionTest, AnIdentifierInUseOrAMissingTypeIsRefusedAndChangesNothing) {
  const std::vector<ElementInsertionAction> refused{
      {editedE0, toolwerk::IdentifierOf<plexa_model::ElementType>("unused"), GridPoint(40, 20), ElementCaption(""), false},
      {editedE0, ElementSessionsFixture::firstType(), GridPoint(40, 20), ElementCaption(""), false},
      {storeTestElement("n"), toolwerk::IdentifierOf<plexa_model::ElementType>("missing"), GridPoint(40, 20), ElementCaption(""),
       false}};
  for (const ElementInsertionAction& action : refused) {
    ElementSessionsFixture f;
    f.select(otherE1);
    const vellox::CanvasContent before = f.content();
    f.dispatch(action);
    EXPECT_EQ(f.errors->errors().size(), 1u);
    EXPECT_FALSE(f.state().diagram.containsElement(storeTestElement("n")));
    EXPECT_EQ(f.state().diagram.loadElement(editedE0).caption, ElementCaption("Element 0"));
    EXPECT_EQ(f.selected(), std::vector<std::string>{"e1"});
    EXPECT_TRUE(f.undoSteps.empty());
    EXPECT_TRUE(f.content().diffSteps(before).empty());
  }
}

TEST(ElementInsertionActionTest, TitleAndGroupFollowTheSampleFlag) {
  const ElementInsertionAction sample{editedE0, toolwerk::IdentifierOf<plexa_model::ElementType>("t"), GridPoint(0, 0),
                                      ElementCaption(""), true};
  ElementInsertionAction plain = sample;
  plain.isSample = false;
  EXPECT_EQ(sample.title(), DocumentUndoableActionTitle::of(DocumentUndoableActionTitle::Case::addSampleElement));
  EXPECT_EQ(plain.title(), DocumentUndoableActionTitle::of(DocumentUndoableActionTitle::Case::addElement));
  ASSERT_TRUE(plain.undoGroupLink().has_value());
  EXPECT_EQ(plain.undoGroupLink(), sample.undoGroupLink());
}

// ---- Element insertion session ----

ElementPreviewCanvasObject elementSessionsPreviewOf(const ElementSessionsFixture& f) {
  return loadedDocumentObject<ElementPreviewCanvasObject>(f.content(), std::string(canvas_object_identifier::elementPreview().rawValue()));
}

TEST(ElementInsertionSessionTest, AnUntypedPreviewIsTypedInPlaceByThePalette) {
  ElementSessionsFixture f;
  f.dispatch(ElementInsertionSessionAction::begin(false, ElementSessionsTypeDescriptor::missing(), GridPoint(30, 10)));
  ASSERT_TRUE(f.hasObject(canvas_object_identifier::elementPreview()));
  EXPECT_EQ(f.content().layer(canvas_object_identifier::elementPreview()), canvas_layer::interaction);
  const ElementPreviewCanvasObject untyped = elementSessionsPreviewOf(f);
  ASSERT_TRUE(untyped.previewDescriptor().isUntyped());
  EXPECT_EQ(untyped.previewDescriptor().untypedDescriptor()->centerPoint, GridPoint(30, 10));

  f.dispatch(ElementInsertionSessionAction::updateTypeViaPalette(ElementSessionsTypeDescriptor::existing(f.firstType())));
  EXPECT_EQ(objectsNotStampedWith(f.content(), f.lastToken()).size(), f.content().allObjectIdentifiers().size() - 1);
  ASSERT_TRUE(elementSessionsPreviewOf(f).previewDescriptor().isTyped());
  EXPECT_TRUE(elementSessionsPreviewOf(f).previewDescriptor().typedDescriptor()->is<ElementTypedPreviewDescriptor::CanvasSelectedType>());
}

TEST(ElementInsertionSessionTest, TheDescriptorCaseFollowsTheTypeAndTheDrag) {
  struct Case {
    bool isDrag;
    bool edited;
    std::string_view expected;
  };
  for (const Case& c : {Case{true, false, "canvasDragInsertion"}, Case{false, false, "canvasSelectedType"},
                        Case{true, true, "canvasEditedType"}, Case{false, true, "canvasEditedType"}}) {
    ElementSessionsFixture f;
    const ElementSessionsTypeDescriptor descriptor =
        c.edited ? ElementSessionsTypeDescriptor::edited(store_test_support::loadedDocumentPalette().elementTypes().at(1).values)
                 : ElementSessionsTypeDescriptor::existing(f.firstType());
    f.dispatch(ElementInsertionSessionAction::begin(c.isDrag, descriptor, GridPoint(30, 10)));
    ASSERT_TRUE(f.errors->errors().empty());
    const ElementPreviewCanvasObject preview = elementSessionsPreviewOf(f);
    ASSERT_TRUE(preview.previewDescriptor().isTyped());
    const ElementTypedPreviewDescriptor& typed = *preview.previewDescriptor().typedDescriptor();
    EXPECT_EQ(typed.caseName(), c.expected);
    if (c.edited) {
      EXPECT_EQ(typed.getIf<ElementTypedPreviewDescriptor::CanvasEditedType>()->captionPreviewString, "Caption");
    }
  }
}

TEST(ElementInsertionSessionTest, ADragStepRestampsOnlyThePreview) {
  ElementSessionsFixture f;
  f.dispatch(ElementInsertionSessionAction::begin(true, ElementSessionsTypeDescriptor::existing(f.firstType()), GridPoint(30, 10)));
  f.dispatch(ElementInsertionSessionAction::updatePositionViaDrag(GridPoint(31, 12)));
  const std::vector<std::string> restamped = [&] {
    std::vector<std::string> all = store_test_support::storeTestAllObjects(f.content());
    std::vector<std::string> notStamped = objectsNotStampedWith(f.content(), f.lastToken());
    std::vector<std::string> result;
    std::set_difference(all.begin(), all.end(), notStamped.begin(), notStamped.end(), std::back_inserter(result));
    return result;
  }();
  EXPECT_EQ(restamped, std::vector<std::string>{std::string(canvas_object_identifier::elementPreview().rawValue())});
  EXPECT_EQ(elementSessionsPreviewOf(f).previewDescriptor().typedDescriptor()->getIf<ElementTypedPreviewDescriptor::CanvasDragInsertion>()
                ->centerPoint,
            GridPoint(31, 12));
}

TEST(ElementInsertionSessionTest, TwoBeginsLeaveOnePreviewAndFinishNone) {
  ElementSessionsFixture f;
  f.dispatch(ElementInsertionSessionAction::begin(false, ElementSessionsTypeDescriptor::missing(), GridPoint(30, 10)));
  f.dispatch(ElementInsertionSessionAction::begin(false, ElementSessionsTypeDescriptor::existing(f.firstType()), GridPoint(5, 5)));
  const auto layer = f.content().orderedObjectIdentifiers({canvas_layer::interaction});
  EXPECT_EQ(std::count(layer.begin(), layer.end(), canvas_object_identifier::elementPreview()), 1);
  f.dispatch(ElementInsertionSessionAction::finish());
  EXPECT_FALSE(f.hasObject(canvas_object_identifier::elementPreview()));
  EXPECT_EQ(f.state().interactionState.currentSession, nullptr);
  f.dispatch(ElementInsertionSessionAction::finish());
  EXPECT_TRUE(f.errors->errors().empty());
}

TEST(ElementInsertionSessionTest, AMissingTypeChangesNothing) {
  ElementSessionsFixture f;
  f.dispatch(ElementInsertionSessionAction::begin(false, ElementSessionsTypeDescriptor::missing(), GridPoint(30, 10)));
  const vellox::CanvasContent before = f.content();
  const auto missing = ElementSessionsTypeDescriptor::existing(toolwerk::IdentifierOf<plexa_model::ElementType>("missing"));
  f.dispatch(ElementInsertionSessionAction::begin(true, missing, GridPoint(1, 1)));
  f.dispatch(ElementInsertionSessionAction::updateTypeViaPalette(missing));
  EXPECT_EQ(f.errors->errors().size(), 2u);
  EXPECT_TRUE(f.content().diffSteps(before).empty());
  ASSERT_NE(f.state().interactionState.currentSessionAs<ElementInsertionSession>(), nullptr);
  EXPECT_TRUE(f.state().interactionState.currentSessionAs<ElementInsertionSession>()->state.typeDescriptor.is<
              ElementSessionsTypeDescriptor::Missing>());
  EXPECT_TRUE(elementSessionsPreviewOf(f).previewDescriptor().isUntyped());
}

// ---- Element caption edit ----

TEST(ElementCaptionEditSessionTest, BeginSelectsOnlyTheElementKeepsTheHoverAndBringsItToTheFrontEditing) {
  ElementSessionsFixture f;
  f.select(otherE1);
  f.hover(otherE1);
  f.dispatch(ElementCaptionEditSessionAction::begin(editedE0, ElementCaption("Element 0"), false));

  ASSERT_TRUE(f.errors->errors().empty()) << f.errors->messages().front();
  EXPECT_EQ(f.selected(), std::vector<std::string>{"e0"});
  EXPECT_TRUE(f.state().canvasState.hover.is<ElementHover>());
  EXPECT_EQ(f.elementObject("e0").interactionState().highlightState, ElementInteractionHighlightState::editing);
  EXPECT_EQ(f.elementLayerOrder().back(), "element_e0");
}

TEST(ElementCaptionEditSessionTest, UpdatesRefitLiveAtAnyZoomWhileTheDiagramKeepsTheOldCaption) {
  std::optional<plexa_model::ElementGeometry> geometryAtFirstZoom;
  for (const std::int64_t zoomIndex : {0, 8}) {
    ElementSessionsFixture f;
    f.zoomToLevel(zoomIndex);
    f.showMenuOf(editedE0);
    f.hover(editedE0);
    f.dispatch(ElementCaptionEditSessionAction::begin(editedE0, ElementCaption("Element 0"), false));
    f.dispatch(ElementCaptionEditSessionAction::update(
        ElementCaption("A much longer caption that needs a larger element than before")));

    ASSERT_TRUE(f.errors->errors().empty()) << f.errors->messages().front();
    EXPECT_TRUE(f.state().canvasState.hover.is<CanvasHover::None>());
    EXPECT_FALSE(f.hasObject(canvas_object_identifier::elementHoverMenu()));
    EXPECT_EQ(f.state().diagram.loadElement(editedE0).caption, ElementCaption("Element 0"));
    const std::optional<plexa_model::ElementGeometry> live = f.elementObject("e0").interactiveGeometry();
    ASSERT_TRUE(live.has_value());
    EXPECT_GT(live->frame.size.height.value * live->frame.size.width.value, 6 * 4);
    if (geometryAtFirstZoom)
      EXPECT_EQ(*live, *geometryAtFirstZoom);
    else
      geometryAtFirstZoom = live;
  }
}

TEST(ElementCaptionEditSessionTest, AnUpdateKeepingTheGeometryChangesNoObjectAndAGrowingOneRedrawsTheElement) {
  ElementSessionsFixture f;
  f.dispatch(ElementCaptionEditSessionAction::begin(editedE0, ElementCaption("Element 0"), false));
  f.dispatch(ElementCaptionEditSessionAction::update(ElementCaption("A longer caption for the first element")));
  const std::optional<plexa_model::ElementGeometry> shown = f.elementObject("e0").interactiveGeometry();
  ASSERT_TRUE(shown.has_value());

  const vellox::CanvasContent before = f.content();
  f.dispatch(ElementCaptionEditSessionAction::update(ElementCaption("A longer caption for the first elemenT")));
  ASSERT_TRUE(f.errors->errors().empty()) << f.errors->messages().front();
  EXPECT_TRUE(f.content().diffSteps(before).empty());
  EXPECT_EQ(f.elementObject("e0").interactiveGeometry(), shown);
  EXPECT_EQ(f.state().interactionState.currentSessionAs<ElementCaptionEditSession>()->state.newCaption,
            ElementCaption("A longer caption for the first elemenT"));

  f.dispatch(ElementCaptionEditSessionAction::update(
      ElementCaption("A longer caption for the first element, and then a great deal longer than that again")));
  const auto steps = f.content().diffSteps(before);
  EXPECT_TRUE(steps.contains(vellox::CanvasContentDiffStep{canvas_object_identifier::element(editedE0),
                                                           vellox::CanvasContentDiffStep::Kind::change}));
  EXPECT_NE(f.elementObject("e0").interactiveGeometry(), shown);
}

TEST(ElementCaptionEditSessionTest, FinishRestoresGeometryOrderAndHighlightAndWithoutUpdateCommitsNothing) {
  ElementSessionsFixture f;
  const std::vector<std::string> order = f.elementLayerOrder();
  f.dispatch(ElementCaptionEditSessionAction::begin(editedE0, ElementCaption("Element 0"), false));
  EXPECT_FALSE(ElementCaptionEditAction::fromState(f.state()).has_value());
  f.dispatch(ElementCaptionEditSessionAction::update(ElementCaption("A longer caption for the first element")));
  f.dispatch(ElementCaptionEditSessionAction::finish());

  EXPECT_EQ(f.state().interactionState.currentSession, nullptr);
  EXPECT_FALSE(f.elementObject("e0").interactiveGeometry().has_value());
  EXPECT_EQ(f.elementObject("e0").interactionState().highlightState, ElementInteractionHighlightState::none);
  EXPECT_EQ(f.elementLayerOrder(), order);
  EXPECT_EQ(f.selected(), std::vector<std::string>{"e0"});
  EXPECT_FALSE(ElementCaptionEditAction::fromState(f.state()).has_value());
  EXPECT_TRUE(f.undoSteps.empty());
}

TEST(ElementCaptionEditSessionTest, AnUpdateWithoutACaptionEditRunningChangesNothing) {
  ElementSessionsFixture f;
  f.dispatch(ElementInsertionSessionAction::begin(false, ElementSessionsTypeDescriptor::missing(), GridPoint(30, 10)));
  f.hover(editedE0);
  const vellox::CanvasContent before = f.content();
  f.dispatch(ElementCaptionEditSessionAction::update(ElementCaption("x")));
  EXPECT_TRUE(f.content().diffSteps(before).empty());
  EXPECT_TRUE(f.state().canvasState.hover.is<ElementHover>());
  EXPECT_NE(f.state().interactionState.currentSessionAs<ElementInsertionSession>(), nullptr);
}

// Edits editedE0's caption to a longer one through the session, as the editor's commit does.
void elementSessionsCommitLongerCaption(ElementSessionsFixture& f, bool isInsertion,
                         const toolwerk::IdentifierOf<plexa_model::Element>& element = editedE0) {
  f.dispatch(ElementCaptionEditSessionAction::begin(element, f.state().diagram.loadElement(element).caption, isInsertion));
  f.dispatch(ElementCaptionEditSessionAction::update(
      ElementCaption("A much longer caption that needs a larger element than before")));
  std::optional<ElementCaptionEditAction> commit = ElementCaptionEditAction::fromState(f.state());
  ASSERT_TRUE(commit.has_value());
  f.dispatch(ElementCaptionEditSessionAction::finish());
  f.dispatch(*commit);
}

TEST(ElementCaptionEditActionTest, DoKeepsSelectionAndHoverUndoAndRedoSelectTheElementAndHideTheMenu) {
  ElementSessionsFixture f;
  elementSessionsCommitLongerCaption(f, false);
  f.hover(otherE1);
  ASSERT_TRUE(f.errors->errors().empty()) << f.errors->messages().front();
  EXPECT_EQ(f.state().diagram.loadElement(editedE0).caption,
            ElementCaption("A much longer caption that needs a larger element than before"));

  for (const bool undoing : {true, false}) {
    f.select(otherE1);
    f.showMenuOf(otherE1);
    undoing ? f.undo() : f.redo();
    EXPECT_EQ(f.selected(), std::vector<std::string>{"e0"});
    EXPECT_TRUE(f.state().canvasState.hover.is<CanvasHover::None>());
    EXPECT_FALSE(f.hasObject(canvas_object_identifier::elementHoverMenu()));
  }
  EXPECT_TRUE(f.errors->errors().empty());
}

TEST(ElementCaptionEditActionTest, TheFirstApplicationLeavesSelectionAndHoverAlone) {
  ElementSessionsFixture f;
  f.dispatch(ElementCaptionEditSessionAction::begin(editedE0, ElementCaption("Element 0"), false));
  f.dispatch(ElementCaptionEditSessionAction::update(ElementCaption("Longer caption here")));
  const std::optional<ElementCaptionEditAction> commit = ElementCaptionEditAction::fromState(f.state());
  ASSERT_TRUE(commit.has_value());
  f.dispatch(ElementCaptionEditSessionAction::finish());
  f.select(otherE1);
  f.hover(otherE1);
  f.dispatch(*commit);
  EXPECT_EQ(f.selected(), std::vector<std::string>{"e1"});
  EXPECT_TRUE(f.state().canvasState.hover.is<ElementHover>());
}

TEST(ElementCaptionEditActionTest, UndoRestoresAttachedRoutesLabelsAndOrder) {
  ElementSessionsFixture f;
  const plexa_model::Diagram before = f.state().diagram;
  const std::vector<std::string> order = f.elementLayerOrder();
  elementSessionsCommitLongerCaption(f, false);
  ASSERT_NE(f.state().diagram.loadRelationship(store_test_support::storeTestRelationship("r0")).geometry.route(),
            before.loadRelationship(store_test_support::storeTestRelationship("r0")).geometry.route());
  f.undo();
  const auto r0 = store_test_support::storeTestRelationship("r0");
  const auto l0 = store_test_support::storeTestLabel("l0");
  EXPECT_EQ(f.state().diagram.loadElement(editedE0).geometry, before.loadElement(editedE0).geometry);
  EXPECT_EQ(f.state().diagram.loadElement(editedE0).caption, before.loadElement(editedE0).caption);
  EXPECT_EQ(f.state().diagram.loadRelationship(r0).geometry.route(), before.loadRelationship(r0).geometry.route());
  EXPECT_EQ(f.state().diagram.loadRelationshipLabel(l0).geometry, before.loadRelationshipLabel(l0).geometry);
  EXPECT_EQ(loadedDocumentObject<RelationshipCanvasObject>(f.content(), "relationship_r0").relationship().geometry.route(),
            before.loadRelationship(r0).geometry.route());
  EXPECT_EQ(f.elementLayerOrder(), order);
  EXPECT_EQ(f.elementObject("e0").element().geometry, before.loadElement(editedE0).geometry);
}

TEST(ElementCaptionEditActionTest, AnInsertionsFirstCaptionJoinsTheInsertionsGroupWithoutTakingItsTitle) {
  ElementSessionsFixture f;
  const auto n = storeTestElement("n");
  const ElementInsertionAction insertion{n, f.firstType(), GridPoint(40, 20), ElementCaption(""), false};
  f.dispatch(insertion);
  for (const bool isInsertion : {true, false}) {
    f.dispatch(ElementCaptionEditSessionAction::begin(n, ElementCaption(""), isInsertion));
    f.dispatch(ElementCaptionEditSessionAction::update(ElementCaption("First caption")));
    const std::optional<ElementCaptionEditAction> commit = ElementCaptionEditAction::fromState(f.state());
    f.dispatch(ElementCaptionEditSessionAction::finish());
    ASSERT_TRUE(commit.has_value());
    EXPECT_EQ(commit->isInsertion, isInsertion);
    EXPECT_EQ(commit->title(), DocumentUndoableActionTitle::of(DocumentUndoableActionTitle::Case::editElementCaption));
    if (isInsertion) {
      ASSERT_TRUE(commit->undoGroupLink().has_value());
      EXPECT_EQ(commit->undoGroupLink()->group, insertion.undoGroupLink()->group);
      EXPECT_FALSE(commit->undoGroupLink()->overridesGroupTitle);
      EXPECT_TRUE(insertion.undoGroupLink()->overridesGroupTitle);
    } else {
      EXPECT_FALSE(commit->undoGroupLink().has_value());
    }
  }
  // Taken back together, the caption and then the insertion leave no element.
  f.dispatch(ElementCaptionEditSessionAction::begin(n, ElementCaption(""), true));
  f.dispatch(ElementCaptionEditSessionAction::update(ElementCaption("First caption")));
  const std::optional<ElementCaptionEditAction> commit = ElementCaptionEditAction::fromState(f.state());
  ASSERT_TRUE(commit.has_value());
  f.dispatch(ElementCaptionEditSessionAction::finish());
  f.dispatch(*commit);
  f.undo();
  f.undo();
  EXPECT_FALSE(f.state().diagram.containsElement(n));
  EXPECT_FALSE(f.hasObject(canvas_object_identifier::element(n)));
  f.redo();
  f.redo();
  EXPECT_EQ(f.state().diagram.loadElement(n).caption, ElementCaption("First caption"));
  EXPECT_TRUE(f.errors->errors().empty());
}

// ---- Element resize ----

TEST(ElementResizeSessionTest, ThePressedSideShowsResizingAndFinishReturnsItToNormalSelectingTheElement) {
  for (const ElementResizeHandle handle : {ElementResizeHandle::left, ElementResizeHandle::right}) {
    ElementSessionsFixture f;
    f.select(otherE1);
    f.showMenuOf(editedE0);
    f.dispatch(ElementResizeSessionAction::begin(editedE0, handle, ElementResizeVerticalAlignment::oppositeEdge));
    ASSERT_TRUE(f.errors->errors().empty()) << f.errors->messages().front();
    const ElementHoverMenuResizeButton side =
        handle == ElementResizeHandle::left ? ElementHoverMenuResizeButton::left : ElementHoverMenuResizeButton::right;
    const auto menu = [&] {
      return loadedDocumentObject<ElementHoverMenuCanvasObject>(f.content(),
                                                                std::string(canvas_object_identifier::elementHoverMenu().rawValue()));
    };
    EXPECT_EQ(menu().state(), ElementHoverMenuState::resizing(side));
    EXPECT_TRUE(f.selected().empty());
    EXPECT_EQ(f.state().canvasState.cursorState.momentaryCursor, Cursor::resizeLeftRight());

    f.dispatch(ElementResizeSessionAction::updateDelta(GridScalar(2)));
    f.dispatch(ElementResizeSessionAction::finish());
    EXPECT_EQ(menu().state(), ElementHoverMenuState::normal());
    EXPECT_EQ(f.selected(), std::vector<std::string>{"e0"});
    EXPECT_FALSE(f.state().canvasState.cursorState.momentaryCursor.has_value());
    EXPECT_EQ(f.state().interactionState.currentSession, nullptr);
  }
}

TEST(ElementResizeSessionTest, AFinalDeltaOfZeroGivesNoActionAndNoUndoStep) {
  ElementSessionsFixture f;
  EXPECT_FALSE(ElementResizeAction::fromState(f.state()).has_value());
  f.dispatch(ElementResizeSessionAction::begin(editedE0, ElementResizeHandle::right, ElementResizeVerticalAlignment::oppositeEdge));
  EXPECT_FALSE(ElementResizeAction::fromState(f.state()).has_value());
  f.dispatch(ElementResizeSessionAction::updateDelta(GridScalar(4)));
  EXPECT_TRUE(ElementResizeAction::fromState(f.state()).has_value());
  f.dispatch(ElementResizeSessionAction::updateDelta(GridScalar(0)));
  EXPECT_FALSE(ElementResizeAction::fromState(f.state()).has_value());
  f.dispatch(ElementResizeSessionAction::finish());
  EXPECT_TRUE(f.undoSteps.empty());
  EXPECT_TRUE(f.errors->errors().empty());
}

// Resizes editedE0 by `delta` from the right handle the way the resize handler does.
void elementSessionsResizeE0(ElementSessionsFixture& f, std::int64_t delta) {
  f.dispatch(ElementResizeSessionAction::begin(editedE0, ElementResizeHandle::right, ElementResizeVerticalAlignment::oppositeEdge));
  f.dispatch(ElementResizeSessionAction::updateDelta(GridScalar(delta)));
  std::optional<ElementResizeAction> action = ElementResizeAction::fromState(f.state());
  ASSERT_TRUE(action.has_value());
  f.dispatch(ElementResizeSessionAction::finish());
  f.dispatch(*action);
}

TEST(ElementResizeActionTest, FirstApplicationKeepsSelectionAndHoverUndoAndRedoSelectTheElementAndHideTheMenu) {
  ElementSessionsFixture f;
  const plexa_model::Diagram before = f.state().diagram;
  elementSessionsResizeE0(f, 4);
  ASSERT_TRUE(f.errors->errors().empty()) << f.errors->messages().front();
  const plexa_model::ElementGeometry resized = f.state().diagram.loadElement(editedE0).geometry;
  EXPECT_EQ(resized.frame.size.width.value, 10);
  EXPECT_EQ(f.selected(), std::vector<std::string>{"e0"});

  f.select(otherE1);
  f.showMenuOf(otherE1);
  f.undo();
  EXPECT_EQ(f.state().diagram.loadElement(editedE0).geometry, before.loadElement(editedE0).geometry);
  EXPECT_EQ(f.elementObject("e0").element().geometry, before.loadElement(editedE0).geometry);
  EXPECT_EQ(f.selected(), std::vector<std::string>{"e0"});
  EXPECT_FALSE(f.hasObject(canvas_object_identifier::elementHoverMenu()));

  f.showMenuOf(otherE1);
  f.redo();
  EXPECT_EQ(f.state().diagram.loadElement(editedE0).geometry, resized);
  EXPECT_EQ(f.selected(), std::vector<std::string>{"e0"});
  EXPECT_TRUE(f.state().canvasState.hover.is<CanvasHover::None>());
  EXPECT_FALSE(f.hasObject(canvas_object_identifier::elementHoverMenu()));
  EXPECT_TRUE(f.errors->errors().empty());
}

TEST(ElementResizeActionTest, TheFirstApplicationChangesNeitherSelectionNorHover) {
  ElementSessionsFixture f;
  f.dispatch(ElementResizeSessionAction::begin(editedE0, ElementResizeHandle::right, ElementResizeVerticalAlignment::oppositeEdge));
  f.dispatch(ElementResizeSessionAction::updateDelta(GridScalar(2)));
  const std::optional<ElementResizeAction> action = ElementResizeAction::fromState(f.state());
  ASSERT_TRUE(action.has_value());
  f.dispatch(ElementResizeSessionAction::finish());
  f.select(otherE1);
  f.hover(otherE1);
  f.dispatch(*action);
  EXPECT_EQ(f.selected(), std::vector<std::string>{"e1"});
  EXPECT_TRUE(f.state().canvasState.hover.is<ElementHover>());
}

TEST(ElementResizeSessionTest, AnEightWideRectangleWidensLiveAndByBothSidesWhenCentred) {
  ElementSessionsFixture f;
  plexa_model::Palette palette = store_test_support::loadedDocumentPalette();
  plexa_model::Diagram diagram(palette);
  plexa_model::ElementType rectangle = palette.elementTypes().at(0);
  ASSERT_EQ(rectangle.attributes().shape, plexa_model::ElementShape::rect) << "the fixture needs a rectangle type";
  plexa_model::ObjectsInsertionSpecification insertion;
  insertion.elementSpecifications.emplace_back(
      storeTestElement("box"), rectangle.identifier, ElementCaption("Box"),
      plexa_model::ElementGeometry(plexa_model::GridRect(10, 0, 8, 4), plexa_model::SubGridSize(2, 1)),
      plexa_model::InsertionMode::append());
  plexa_model::insertObjects(diagram, insertion);
  f.load(std::move(diagram));
  const auto box = storeTestElement("box");

  f.dispatch(ElementResizeSessionAction::begin(box, ElementResizeHandle::right, ElementResizeVerticalAlignment::oppositeEdge));
  f.dispatch(ElementResizeSessionAction::updateDelta(GridScalar(2)));
  ASSERT_TRUE(f.errors->errors().empty()) << f.errors->messages().front();
  std::optional<plexa_model::ElementGeometry> live = f.elementObject("box").interactiveGeometry();
  ASSERT_TRUE(live.has_value());
  EXPECT_EQ(live->frame.size.width.value, 10);
  EXPECT_EQ(live->frame.origin.x.value, 10);
  EXPECT_EQ(f.state().diagram.loadElement(box).geometry.frame.size.width.value, 8);

  f.dispatch(ElementResizeSessionAction::updateAlignment(ElementResizeVerticalAlignment::center));
  live = f.elementObject("box").interactiveGeometry();
  ASSERT_TRUE(live.has_value());
  EXPECT_EQ(live->frame.size.width.value, 12);
  EXPECT_EQ(live->frame.origin.x.value, 8);
  EXPECT_EQ(f.state().interactionState.currentSessionAs<ElementResizeSession>()->state.delta, GridScalar(2));
}

TEST(ElementResizeSessionTest, ABeginOnAMissingElementChangesNothingAndUpdatesWithoutASessionAreIgnored) {
  ElementSessionsFixture f;
  f.select(otherE1);
  const vellox::CanvasContent before = f.content();
  f.dispatch(ElementResizeSessionAction::begin(storeTestElement("missing"), ElementResizeHandle::left,
                                               ElementResizeVerticalAlignment::oppositeEdge));
  EXPECT_EQ(f.errors->errors().size(), 1u);
  EXPECT_FALSE(f.state().canvasState.cursorState.momentaryCursor.has_value());
  EXPECT_EQ(f.selected(), std::vector<std::string>{"e1"});
  EXPECT_EQ(f.state().interactionState.currentSession, nullptr);

  f.dispatch(ElementResizeSessionAction::updateDelta(GridScalar(2)));
  f.dispatch(ElementResizeSessionAction::updateAlignment(ElementResizeVerticalAlignment::center));
  f.dispatch(ElementResizeSessionAction::finish());
  EXPECT_EQ(f.errors->errors().size(), 1u);
  EXPECT_EQ(f.selected(), std::vector<std::string>{"e1"});
  EXPECT_TRUE(f.content().diffSteps(before).empty());
}

}  // namespace
}  // namespace plexa_core
