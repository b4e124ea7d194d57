#include "plexa_core/presenters/DocumentPresenter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "../store/DocumentStoreTestSupport.h"
#include "plexa_core/events/InputEvents.h"
#include "plexa_core/preferences/DictionaryPreferencesStore.h"
#include "plexa_core/preferences/PreferenceKeys.h"
#include "plexa_core/preferences/PreferencesRepository.h"
#include "plexa_core/preferences/ReviewDialogTriggerer.h"
#include "plexa_core/presenters/ExportFlowPresenter.h"
#include "plexa_core/presenters/palette/PalettePresenter.h"
#include "plexa_core/presenters/palette_editor/PaletteEditorPresenter.h"
#include "plexa_core/store/ElementUndoableActions.h"
#include "plexa_core/store/CanvasHover.h"
#include "plexa_core/store/DocumentActions.h"
#include "plexa_core/store/DocumentEditActions.h"
#include "plexa_core/store/SelectionActions.h"
#include "plexa_core/store/TypeUndoableActions.h"
#include "plexa_core/test_support/FakeTextMeasurer.h"
#include "plexa_core/test_support/ServiceFakes.h"
#include "plexa_model/diagram/DiagramTypeQueries.h"
#include "plexa_model/format/DocumentContent.h"
#include "plexa_model/themes/Theme.h"
#include "records/tree/RecordTree.h"

namespace plexa_core {
namespace {

using store_test_support::storeTestElement;
using store_test_support::storeTestRelationship;

// The store tests' document: "e0" … "e2" in a row, "r0" and "r1" joining them, "l0" on "r0".
plexa_model::Diagram documentPresenterTestDiagram() { return store_test_support::storeTestStateWithObjects().diagram; }

std::vector<std::uint8_t> documentPresenterFileBytes(std::int64_t version, const plexa_model::Diagram& diagram) {
  auto bytes = records::encodeRecordTree({{version}, plexa_model::DocumentContent(diagram).makeRecord()});
  EXPECT_TRUE(bytes.has_value());
  return bytes.value_or(std::vector<std::uint8_t>{});
}

// The case of the action itself: a regular or undoable action's own case.
std::string documentPresenterActionCase(const DocumentAction& action) {
  if (action.isRegular()) return std::string(action.regular().caseName());
  if (action.isUndoable()) return std::string(action.undoable().caseName());
  return std::string(action.caseName());
}

std::vector<std::string> elementTypeIdentifiersOf(const plexa_model::Palette& palette) {
  std::vector<std::string> identifiers;
  for (const plexa_model::ElementType& type : palette.elementTypes()) identifiers.push_back(type.identifier.rawIdentifier());
  return identifiers;
}

std::vector<std::string> elementTypeIdentifiersOf(const plexa_model::Diagram& diagram) {
  return elementTypeIdentifiersOf(plexa_model::palette(diagram));
}

struct DocumentPresenterFixture {
  test_support::ManualMainQueue mainQueue;
  std::shared_ptr<test_support::RecordingErrorCapturer> errors = std::make_shared<test_support::RecordingErrorCapturer>();
  std::shared_ptr<test_support::SettableDynamicColorSetProvider> colors =
      std::make_shared<test_support::SettableDynamicColorSetProvider>();
  std::shared_ptr<PreferencesRepository> preferences =
      std::make_shared<PreferencesRepository>(std::make_shared<DictionaryPreferencesStore>());
  std::shared_ptr<ReviewDialogTriggerer> triggerer =
      std::make_shared<ReviewDialogTriggerer>(ReviewDialogTriggerThresholdChecker({100}), preferences);
  std::shared_ptr<CanvasViewScrollRectProvider> scrollRectProvider =
      std::make_shared<CanvasViewScrollRectProvider>([] { return vellox::Rect(0, 0, 1000, 700); });
  std::shared_ptr<DocumentPresenter> presenter = DocumentPresenter::make(DocumentPresenter::Services{
      .strings = store_test_support::storeTestStrings(),
      .preferencesRepository = preferences,
      .reviewDialogTriggerer = triggerer,
      .errorCapturer = errors,
      .uuidGenerator = std::make_shared<test_support::CountingUUIDGenerator>(),
      .timerFactory = TimerFactory::ofType<test_support::ManualTimer>(),
      .textMeasurer = std::make_shared<test_support::FakeTextMeasurer>(),
      .canvasViewScrollRectProvider = scrollRectProvider,
      .dynamicColorSetProvider = colors,
      .systemVersionString = "14.2.1",
  });
  std::vector<DocumentChange> changes;
  std::vector<std::string> dispatched;
  reactive::ScopedDisposable changeObservation{
      presenter->didChangeDocumentSignal().observe([this](const DocumentChange& change) { changes.push_back(change); })};
  reactive::ScopedDisposable dispatchObservation{presenter->storeDidDispatchActionSignal().observe(
      [this](const DocumentTaggedAction& action) { dispatched.push_back(documentPresenterActionCase(action.action)); })};

  const DocumentState& state() { return presenter->store()->state(); }

  // The test document, loaded and in the store.
  void loadTestDocument() {
    auto loaded = presenter->loadDocument(documentPresenterFileBytes(24, documentPresenterTestDiagram()), [] { return true; });
    ASSERT_TRUE(loaded.has_value());
    mainQueue.scheduler().run();
    dispatched.clear();
  }
};

// --- Load

TEST(DocumentPresenterLoadTest, UnreadableVersionsAndBytesFailWithoutAskingOrDispatching) {
  struct Case {
    std::string name;
    std::vector<std::uint8_t> bytes;
    DocumentLoadError expected;
  };
  const plexa_model::Diagram diagram = documentPresenterTestDiagram();
  const std::vector<Case> cases = {
      {"version 25", documentPresenterFileBytes(25, diagram), DocumentLoadError::createdWithNewerAppVersion()},
      {"version 0", documentPresenterFileBytes(0, diagram), DocumentLoadError::upgradeNotPossible()},
      {"no property list", {'n', 'o', 'p', 'e'}, DocumentLoadError::corruptedData()},
  };
  for (const Case& entry : cases) {
    SCOPED_TRACE(entry.name);
    DocumentPresenterFixture f;
    int asked = 0;
    auto result = f.presenter->loadDocument(entry.bytes, [&asked] {
      ++asked;
      return true;
    });
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error(), entry.expected);
    EXPECT_EQ(asked, 0);
    f.mainQueue.scheduler().run();
    EXPECT_EQ(std::ranges::count(f.dispatched, std::string("documentLoad")), 0);
    EXPECT_FALSE(f.state().diagram.containsElement(storeTestElement("e0")));
  }
}

TEST(DocumentPresenterLoadTest, ACurrentFileNeedsNoUpgradeAndReachesTheStoreOneTurnLater) {
  DocumentPresenterFixture f;
  bool asked = false;
  auto result = f.presenter->loadDocument(documentPresenterFileBytes(24, documentPresenterTestDiagram()), [&asked] {
    asked = true;
    return true;
  });
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(*result, DocumentLoadInfo{false});
  EXPECT_FALSE(asked);
  // The store keeps its empty diagram until the queued load runs.
  EXPECT_FALSE(f.state().diagram.containsElement(storeTestElement("e0")));
  f.mainQueue.scheduler().advance();
  EXPECT_TRUE(f.state().diagram.containsElement(storeTestElement("e2")));
  EXPECT_TRUE(f.changes.empty());
  EXPECT_TRUE(f.errors->errors().empty());
}

TEST(DocumentPresenterLoadTest, AnOlderFileIsUpgradedOnlyWhenConfirmedAndTheVersionsAreKnownOnlyDuringTheQuestion) {
  DocumentPresenterFixture f;
  std::vector<std::optional<plexa_model::DocumentUpgradeConfirmationInfo>> seen;
  auto declined = f.presenter->loadDocument(documentPresenterFileBytes(23, documentPresenterTestDiagram()), [&] {
    seen.push_back(f.presenter->currentUpgradeConfirmationInfo());
    return false;
  });
  ASSERT_FALSE(declined.has_value());
  EXPECT_EQ(declined.error(), DocumentLoadError::upgradeCancelled());
  EXPECT_FALSE(f.presenter->currentUpgradeConfirmationInfo().has_value());
  f.mainQueue.scheduler().run();
  EXPECT_EQ(std::ranges::count(f.dispatched, std::string("documentLoad")), 0);

  auto confirmed = f.presenter->loadDocument(documentPresenterFileBytes(23, documentPresenterTestDiagram()), [&] {
    seen.push_back(f.presenter->currentUpgradeConfirmationInfo());
    return true;
  });
  ASSERT_TRUE(confirmed.has_value()) << confirmed.error().debugDescription();
  EXPECT_EQ(*confirmed, DocumentLoadInfo{true});
  EXPECT_FALSE(f.presenter->currentUpgradeConfirmationInfo().has_value());
  const plexa_model::DocumentUpgradeConfirmationInfo versions{{23}, {24}};
  EXPECT_EQ(seen, (std::vector<std::optional<plexa_model::DocumentUpgradeConfirmationInfo>>{versions, versions}));
  f.mainQueue.scheduler().run();
  EXPECT_TRUE(f.state().diagram.containsElement(storeTestElement("e2")));
}

TEST(DocumentPresenterLoadTest, AQuestionThatThrowsLeavesNoVersionsBehind) {
  DocumentPresenterFixture f;
  EXPECT_THROW(f.presenter->loadDocument(documentPresenterFileBytes(23, documentPresenterTestDiagram()),
                                         []() -> bool { throw std::runtime_error("closed"); }),
               std::runtime_error);
  EXPECT_FALSE(f.presenter->currentUpgradeConfirmationInfo().has_value());
}

TEST(DocumentPresenterLoadTest, AMigrationThatThrowsFailsTheUpgradeWithItsError) {
  DocumentPresenterFixture f;
  // A version-1 file whose diagram is no dictionary: the first upgrade step cannot read it.
  auto bytes = records::encodeRecordTree({{1}, records::Record{{"diagram", 5}}});
  ASSERT_TRUE(bytes.has_value());
  auto result = f.presenter->loadDocument(*bytes, [] { return true; });
  ASSERT_FALSE(result.has_value());
  ASSERT_TRUE(result.error().is<DocumentLoadErrorUpgradeFailed>()) << result.error().debugDescription();
  EXPECT_FALSE(result.error().as<DocumentLoadErrorUpgradeFailed>().error.debugDescription().empty());
}

// --- Save

TEST(DocumentPresenterSaveTest, TheBytesHoldTheDiagramAsItWasWhenTheSnapshotWasTaken) {
  DocumentPresenterFixture f;
  f.loadTestDocument();
  const plexa_model::Diagram before = f.state().diagram;
  auto bytes = f.presenter->makeDataForSavingDocument([&f] {
    // The user goes on editing once the snapshot exists.
    f.presenter->store()->dispatch(MovementAction{
        plexa_model::ObjectsMovementForwardSpecification{{storeTestElement("e0")}, plexa_model::GridVector(0, 5)},
        plexa_model::computeBackwardObjectsMovementSpecification(
            f.state().diagram,
            plexa_model::ObjectsMovementForwardSpecification{{storeTestElement("e0")}, plexa_model::GridVector(0, 5)})});
  });
  ASSERT_TRUE(bytes.has_value());
  EXPECT_EQ(f.changes, std::vector<DocumentChange>{DocumentChange::done});
  EXPECT_NE(f.state().diagram.loadElement(storeTestElement("e0")).geometry.frame,
            before.loadElement(storeTestElement("e0")).geometry.frame);

  plexa_model::DocumentSerializer serializer;
  auto content = serializer.deserialize(*bytes, false);
  ASSERT_TRUE(content.has_value());
  EXPECT_EQ(&content->theme(), &plexa_model::Theme::default_());
  EXPECT_TRUE(content->diagram.containsElement(storeTestElement("e2")));
  for (const std::string name : {"e0", "e1", "e2"})
    EXPECT_EQ(content->diagram.loadElement(storeTestElement(name)).geometry.frame,
              before.loadElement(storeTestElement(name)).geometry.frame)
        << name;
  EXPECT_EQ(elementTypeIdentifiersOf(content->diagram), elementTypeIdentifiersOf(before));
  // The same diagram gives the same bytes.
  EXPECT_EQ(serializer.serialize(plexa_model::DocumentContent(before)).value(), *bytes);
}

TEST(DocumentPresenterSaveTest, ASaveAfterCommittingTheInteractionHoldsTheMoveOfADragStillRunning) {
  DocumentPresenterFixture f;
  f.loadTestDocument();
  const std::shared_ptr<CanvasViewPresenter>& canvas = f.presenter->canvasViewPresenter();
  // "e0" spans canvas (0, 0)-(108, 72) at grid spacing 18; the view shows the canvas from the
  // bounding rectangle's origin.
  const vellox::Point origin = canvas->currentGeometryProperty().value().boundingRectOrigin;
  const auto atCanvas = [&origin](float x, float y) { return vellox::Point(origin.x + x, origin.y + y); };
  canvas->handleEvent(LeftMouseDownEvent(atCanvas(50, 36), ModifierFlags(), 1));
  // The move is measured from the first drag: two grid units to the right.
  canvas->handleEvent(LeftMouseDraggedEvent(atCanvas(52, 36), ModifierFlags()));
  canvas->handleEvent(LeftMouseDraggedEvent(atCanvas(88, 36), ModifierFlags()));
  // Mid-drag, the diagram has not moved yet.
  ASSERT_EQ(f.state().diagram.loadElement(storeTestElement("e0")).geometry.frame.origin, plexa_model::GridPoint(0, 0));

  f.presenter->commitCanvasInteraction();
  auto bytes = f.presenter->makeDataForSavingDocument([] {});
  ASSERT_TRUE(bytes.has_value());
  auto content = plexa_model::DocumentSerializer().deserialize(*bytes, false);
  ASSERT_TRUE(content.has_value());
  EXPECT_EQ(content->diagram.loadElement(storeTestElement("e0")).geometry.frame.origin, plexa_model::GridPoint(2, 0));
  EXPECT_EQ(f.changes, std::vector<DocumentChange>{DocumentChange::done});
  EXPECT_TRUE(f.errors->errors().empty());
}

TEST(DocumentPresenterSaveTest, TheSnapshotHalvesGiveTheBytesOfTheDiagramWhenTheSnapshotWasTaken) {
  DocumentPresenterFixture f;
  f.loadTestDocument();
  const auto expected = f.presenter->makeDataForSavingDocument({});
  ASSERT_TRUE(expected.has_value());
  DocumentPresenter::SavingSnapshot snapshot = f.presenter->makeSnapshotForSaving();
  const plexa_model::ObjectsMovementForwardSpecification forward{{storeTestElement("e0")}, plexa_model::GridVector(0, 5)};
  f.presenter->store()->dispatch(
      MovementAction{forward, plexa_model::computeBackwardObjectsMovementSpecification(f.state().diagram, forward)});
  ASSERT_EQ(f.changes, std::vector<DocumentChange>{DocumentChange::done});
  // The edit made the store's diagram its own: the snapshot still holds the state before it.
  EXPECT_EQ(DocumentPresenter::makeDataForSaving(snapshot).value(), *expected);
  EXPECT_NE(DocumentPresenter::makeDataForSaving(f.presenter->makeSnapshotForSaving()).value(), *expected);
}

TEST(DocumentPresenterTest, ANewDocumentStartsFromThePaletteWithTheDefaultTheme) {
  DocumentPresenterFixture f;
  f.presenter->initNewDocument(plexa_model::Palette::universal());
  EXPECT_EQ(f.dispatched, std::vector<std::string>{"documentInit"});
  EXPECT_EQ(elementTypeIdentifiersOf(f.state().diagram), elementTypeIdentifiersOf(plexa_model::Palette::universal()));
  EXPECT_TRUE(f.changes.empty());
  // The store's zoom is the default scale at its base level.
  EXPECT_EQ(f.state().canvasState.scale.zoom.levelScale.zoomLevels().size(), 9u);
  EXPECT_EQ(f.state().canvasState.scale.zoom.currentLevel.label, "100 %");
}

TEST(DocumentPresenterDeathTest, ANewDocumentMadeOffTheMainThreadStopsTheProgram) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        DocumentPresenterFixture f;
        std::thread worker([&f] { f.presenter->initNewDocument(plexa_model::Palette::universal()); });
        worker.join();
      },
      "must be called on the main thread");
}

// --- Changes

TEST(DocumentPresenterChangeTest, ChangesFollowTheHistoryNotTheActionsKind) {
  DocumentPresenterFixture f;
  f.loadTestDocument();
  const plexa_model::Palette before = plexa_model::palette(f.state().diagram);
  std::vector<plexa_model::ElementType> reversed(before.elementTypes().rbegin(), before.elementTypes().rend());
  const plexa_model::Palette after(reversed, before.relationshipTypes());

  // Selection, hover and an undo with nothing to undo report nothing.
  f.presenter->store()->dispatch(SelectionAction::set(CanvasSelection::ofElements(
      std::vector<plexa_model::Diagram::ElementIdentifier>{storeTestElement("e0")})));
  f.presenter->store()->dispatch(HoverAction::set(CanvasHover::element(ElementHover{storeTestElement("e1")})));
  f.presenter->store()->dispatch(DocumentAction::undo());
  // A failing undoable action records nothing and reports nothing.
  f.presenter->store()->dispatch(MovementAction{
      plexa_model::ObjectsMovementForwardSpecification{{storeTestElement("missing")}, plexa_model::GridVector(1, 0)},
      plexa_model::ObjectsMovementBackwardSpecification{plexa_model::ObjectsGeometryChange::empty(),
                                                        plexa_model::ObjectsOrderChange({}, {}, {})}});
  EXPECT_TRUE(f.changes.empty());
  EXPECT_EQ(f.errors->errors().size(), 1u);

  f.presenter->store()->dispatch(PaletteCustomizationAction{
      plexa_model::PaletteCustomizationForwardSpecification(after),
      plexa_model::computeBackwardPaletteCustomizationSpecification(
          f.state().diagram, plexa_model::PaletteCustomizationForwardSpecification(after))});
  f.presenter->store()->dispatch(DocumentAction::undo());
  f.presenter->store()->dispatch(DocumentAction::redo());
  EXPECT_EQ(f.changes, (std::vector<DocumentChange>{DocumentChange::done, DocumentChange::undone, DocumentChange::redone}));
}

// --- Colours

TEST(DocumentPresenterTest, TheProvidersColourSetsReachTheStoreOneMainQueueTurnLaterEachOnce) {
  DocumentPresenterFixture f;
  const DynamicColorSet first{{vellox::Color::black, vellox::Color::gray}, {vellox::Color::lightGray, vellox::Color::black}};
  // The provider's current value, one turn after construction.
  EXPECT_TRUE(f.dispatched.empty());
  f.mainQueue.scheduler().advance();
  EXPECT_EQ(f.dispatched, std::vector<std::string>{"dynamicColorsChange"});
  f.colors->set(first);
  EXPECT_EQ(f.dispatched.size(), 1u);
  f.mainQueue.scheduler().advance();
  EXPECT_EQ(f.dispatched, (std::vector<std::string>{"dynamicColorsChange", "dynamicColorsChange"}));
  EXPECT_EQ(f.state().canvasState.dynamicColorSet, first);
  f.dispatched.clear();

  const DynamicColorSet second{{vellox::Color::darkGray, vellox::Color::gray}, {vellox::Color::gray, vellox::Color::black}};
  f.colors->set(second);
  EXPECT_TRUE(f.dispatched.empty());
  f.mainQueue.scheduler().run();
  EXPECT_EQ(f.dispatched, std::vector<std::string>{"dynamicColorsChange"});
  EXPECT_EQ(f.state().canvasState.dynamicColorSet, second);

  // Gone with its presenter: a later colour set dispatches nothing.
  std::shared_ptr<DocumentStore> store = f.presenter->store();
  f.changeObservation = reactive::ScopedDisposable();
  f.dispatchObservation = reactive::ScopedDisposable();
  f.presenter.reset();
  f.colors->set(first);
  f.mainQueue.scheduler().run();
  EXPECT_EQ(store->state().canvasState.dynamicColorSet, second);
}

// --- Palette editor

TEST(DocumentPresenterPaletteTest, EveryCanvasRequestAndTheFirstOfEachPaletteReachTheEditorSignal) {
  DocumentPresenterFixture f;
  std::vector<std::optional<PaletteEditorTarget>> requests;
  reactive::ScopedDisposable observation{f.presenter->wantsPresentPaletteEditorSignal().observe(
      [&requests](const std::optional<PaletteEditorTarget>& target) { requests.push_back(target); })};

  auto firstPalette = f.presenter->makeFirstPaletteEditorRequestForwarder();
  auto secondPalette = f.presenter->makeFirstPaletteEditorRequestForwarder();
  firstPalette(std::nullopt);
  firstPalette(std::nullopt);
  secondPalette(std::nullopt);
  secondPalette(std::nullopt);
  EXPECT_EQ(requests.size(), 2u);

  // The canvas presenter's requests pass every time, with their targets.
  const std::shared_ptr<CanvasViewPresenter>& canvas = f.presenter->canvasViewPresenter();
  ASSERT_TRUE(canvas);
  EXPECT_EQ(requests.size(), 2u);
  canvas->openPaletteEditor(PaletteEditorTab::relationshipTypes);
  canvas->openPaletteEditor(PaletteEditorTab::relationshipTypes);
  canvas->openPaletteEditor(std::nullopt);
  ASSERT_EQ(requests.size(), 5u);
  EXPECT_EQ(requests[2], PaletteEditorTarget::tab(PaletteEditorTab::relationshipTypes));
  EXPECT_EQ(requests[3], PaletteEditorTarget::tab(PaletteEditorTab::relationshipTypes));
  EXPECT_EQ(requests[4], std::nullopt);
}

TEST(DocumentPresenterPaletteTest, APalettePresenterWorksOnTheStoreAndOnlyItsFirstEditorRequestPasses) {
  DocumentPresenterFixture f;
  f.loadTestDocument();
  std::vector<std::optional<PaletteEditorTarget>> requests;
  reactive::ScopedDisposable observation{f.presenter->wantsPresentPaletteEditorSignal().observe(
      [&requests](const std::optional<PaletteEditorTarget>& target) { requests.push_back(target); })};

  f.presenter->toggleShowDebugRectsInPalettePreviews();
  std::shared_ptr<PalettePresenter> palette = f.presenter->makePalettePresenter(
      PaletteConfiguration(plexa_model::ObjectTypeKind::relationshipType, PalettePurpose::add, PaletteLocation::toolbar()));
  f.presenter->toggleShowDebugRectsInPalettePreviews();
  EXPECT_TRUE(palette->showDebugRectsInPreview());
  ASSERT_NE(palette->contentViewPresenter().collectionViewPresenter(), nullptr);
  EXPECT_EQ(palette->contentViewPresenter().collectionViewPresenter()->numberOfItems(),
            static_cast<std::int64_t>(plexa_model::palette(f.state().diagram).relationshipTypes().size()));

  palette->openPaletteEditor(std::nullopt);
  palette->willClose();
  palette->openPaletteEditor(PaletteEditorTab::elementTypes);
  palette->willClose();
  EXPECT_EQ(requests, (std::vector<std::optional<PaletteEditorTarget>>{
                          PaletteEditorTarget::tab(PaletteEditorTab::relationshipTypes)}));
}

TEST(DocumentPresenterPaletteTest, AnEditedPaletteIsOneUndoableStepAndAFailingOneDispatchesNothing) {
  DocumentPresenterFixture f;
  f.loadTestDocument();
  const plexa_model::Palette before = plexa_model::palette(f.state().diagram);
  std::vector<plexa_model::ElementType> reversed(before.elementTypes().rbegin(), before.elementTypes().rend());
  const plexa_model::Palette after(reversed, before.relationshipTypes());

  EXPECT_EQ(f.presenter->applyEditedPalette(after), nullptr);
  EXPECT_EQ(f.dispatched, std::vector<std::string>{"paletteCustomization"});
  EXPECT_EQ(elementTypeIdentifiersOf(f.state().diagram), elementTypeIdentifiersOf(after));
  f.presenter->store()->dispatch(DocumentAction::undo());
  EXPECT_EQ(elementTypeIdentifiersOf(f.state().diagram), elementTypeIdentifiersOf(before));
  EXPECT_EQ(f.changes, (std::vector<DocumentChange>{DocumentChange::done, DocumentChange::undone}));

  // A palette naming a type twice has no backward specification.
  std::vector<plexa_model::ElementType> twice = before.elementTypes();
  twice.push_back(twice.front());
  f.dispatched.clear();
  std::exception_ptr error = f.presenter->applyEditedPalette(plexa_model::Palette(twice, before.relationshipTypes()));
  EXPECT_NE(error, nullptr);
  EXPECT_TRUE(f.dispatched.empty());
  ASSERT_EQ(f.errors->errors().size(), 1u);
  EXPECT_EQ(f.errors->errors()[0], error);
  EXPECT_EQ(elementTypeIdentifiersOf(f.state().diagram), elementTypeIdentifiersOf(before));
}

PaletteEditorStrings documentPresenterEditorStrings() {
  return PaletteEditorStrings{
      PaletteEditorTypesPaneStrings{{TypeCellCardStrings::english()}},
      PaletteEditorTypeEditorPaneStrings{TypeEditorStrings{TypeEditorPreviewStrings{
          ObjectStrings{"Placeholder", "Sample", "label"}, TypeEditorPreviewLabelStrings{"Several"}}}}};
}

TEST(DocumentPresenterPaletteTest, AnAppliedEditorSessionIsOneStepThatOneUndoTakesBack) {
  DocumentPresenterFixture f;
  f.loadTestDocument();
  const plexa_model::Palette before = plexa_model::palette(f.state().diagram);
  ASSERT_GT(before.elementTypes().size(), 4u);
  std::shared_ptr<PaletteEditorPresenter> editor = f.presenter->makePaletteEditorPresenter(
      PaletteEditorTarget::tab(PaletteEditorTab::elementTypes), documentPresenterEditorStrings());
  int closes = 0;
  reactive::ScopedDisposable closing{editor->wantsCloseSheetSignal().observe([&closes](std::monostate) { ++closes; })};

  editor->createNewType();
  editor->store()->dispatch(PaletteEditorTypesSelectionAction::set({0}));
  const TypeEditorFormPresenter form = editor->typeEditorPanePresenter()->typeEditorPresenter().formPresenterProperty().value();
  ASSERT_NE(form.getIf<TypeEditorFormPresenter::ElementType>(), nullptr);
  form.getIf<TypeEditorFormPresenter::ElementType>()->form.activeForm()->updateTitleString("Renamed");
  editor->store()->dispatch(PaletteEditorTypesSelectionAction::set({4}));
  editor->store()->dispatchFromState([](const PaletteEditorState& state) {
    return std::optional<PaletteEditorUndoableAction>(PaletteEditorTypesDeleteAction::makeForUnusedSelectedTypes(state));
  });
  editor->apply();

  EXPECT_EQ(closes, 1);
  EXPECT_EQ(f.dispatched, std::vector<std::string>{"paletteCustomization"});
  const plexa_model::Palette after = plexa_model::palette(f.state().diagram);
  EXPECT_EQ(after.elementTypes().size(), before.elementTypes().size());
  EXPECT_EQ(after.elementTypes().at(0).title(), std::optional<std::string>("Renamed"));
  ASSERT_EQ(f.state().undoState.undoSteps().size(), 1u);
  EXPECT_EQ(f.state().undoState.undoActionTitle(),
            DocumentUndoableActionTitle::of(DocumentUndoableActionTitle::Case::customizePalette));
  f.presenter->store()->dispatch(DocumentAction::undo());
  EXPECT_EQ(elementTypeIdentifiersOf(f.state().diagram), elementTypeIdentifiersOf(before));
  EXPECT_EQ(plexa_model::palette(f.state().diagram).elementTypes().at(0).title(), before.elementTypes().at(0).title());
  EXPECT_FALSE(f.state().undoState.canUndo());
  EXPECT_TRUE(f.errors->errors().empty());
}

TEST(DocumentPresenterPaletteTest, AReorderOnlyAppliesTheSameTypesInTheNewOrder) {
  DocumentPresenterFixture f;
  f.loadTestDocument();
  const plexa_model::Palette before = plexa_model::palette(f.state().diagram);
  std::shared_ptr<PaletteEditorPresenter> editor =
      f.presenter->makePaletteEditorPresenter(std::nullopt, documentPresenterEditorStrings());
  editor->store()->dispatch(PaletteEditorTypesSelectionAction::set({0}));
  editor->store()->dispatchFromState([](const PaletteEditorState& state) {
    return std::optional<PaletteEditorUndoableAction>(PaletteEditorTypesReorderAction::make(state, 2));
  });
  editor->apply();
  EXPECT_EQ(f.dispatched, std::vector<std::string>{"paletteCustomization"});
  std::vector<std::string> expected = elementTypeIdentifiersOf(before);
  std::swap(expected[0], expected[1]);
  EXPECT_EQ(elementTypeIdentifiersOf(f.state().diagram), expected);
}

// The editor deleted a type the document started to use meanwhile: the document refuses the
// palette, and the sheet stays open with its edits.
TEST(DocumentPresenterPaletteTest, APaletteTheDocumentRefusesKeepsTheSheetOpen) {
  DocumentPresenterFixture f;
  f.loadTestDocument();
  const plexa_model::Palette before = plexa_model::palette(f.state().diagram);
  std::shared_ptr<PaletteEditorPresenter> editor =
      f.presenter->makePaletteEditorPresenter(std::nullopt, documentPresenterEditorStrings());
  int closes = 0;
  reactive::ScopedDisposable closing{editor->wantsCloseSheetSignal().observe([&closes](std::monostate) { ++closes; })};
  editor->store()->dispatch(PaletteEditorTypesSelectionAction::set({4}));
  editor->store()->dispatchFromState([](const PaletteEditorState& state) {
    return std::optional<PaletteEditorUndoableAction>(PaletteEditorTypesDeleteAction::makeForUnusedSelectedTypes(state));
  });
  f.presenter->store()->dispatch(ElementInsertionAction{plexa_model::Diagram::ElementIdentifier("late"),
                                                        before.elementTypes().at(4).identifier,
                                                        plexa_model::GridPoint(60, 30), plexa_model::ElementCaption("Late"),
                                                        false});
  ASSERT_TRUE(f.state().diagram.containsElement(plexa_model::Diagram::ElementIdentifier("late")));
  f.dispatched.clear();
  const std::size_t steps = f.state().undoState.undoSteps().size();

  editor->apply();
  EXPECT_EQ(closes, 0);
  EXPECT_EQ(f.state().undoState.undoSteps().size(), steps);
  EXPECT_EQ(elementTypeIdentifiersOf(f.state().diagram), elementTypeIdentifiersOf(before));
  EXPECT_TRUE(f.state().diagram.containsElement(plexa_model::Diagram::ElementIdentifier("late")));
  EXPECT_EQ(f.errors->errors().size(), 1u);
  ASSERT_TRUE(editor->canUndo());
  const std::int64_t edited = editor->store()->state().palette.numberOfTypes(plexa_model::ObjectTypeKind::elementType);
  editor->undo();
  EXPECT_EQ(editor->store()->state().palette.numberOfTypes(plexa_model::ObjectTypeKind::elementType), edited + 1);
}

TEST(DocumentPresenterTest, TheDebugSwitchFlipsAndPanelEventsReachTheReviewTriggerer) {
  DocumentPresenterFixture f;
  EXPECT_FALSE(f.presenter->showDebugRectsInPalettePreviews());
  f.presenter->toggleShowDebugRectsInPalettePreviews();
  EXPECT_TRUE(f.presenter->showDebugRectsInPalettePreviews());
  f.presenter->toggleShowDebugRectsInPalettePreviews();
  EXPECT_FALSE(f.presenter->showDebugRectsInPalettePreviews());

  f.presenter->recordSaveFromPanel();
  f.presenter->recordExportFromPanel();
  f.presenter->recordExportFromPanel();
  const ReviewDialogTriggerData data = f.preferences->value(preference_keys::reviewDialogTriggerData());
  EXPECT_EQ(data.eventCounts.documentSaveCount, 1);
  EXPECT_EQ(data.eventCounts.documentExportCount, 2);

  EXPECT_TRUE(f.presenter->makeExportFlowPresenter() != nullptr);
  // Lazily made members are made once.
  EXPECT_EQ(&f.presenter->toolbarPresenter(), &f.presenter->toolbarPresenter());
  EXPECT_EQ(&f.presenter->toolbarPresenter().store(), f.presenter->store().get());
  EXPECT_EQ(&f.presenter->touchBarPresenter().store(), f.presenter->store().get());
  EXPECT_EQ(f.presenter->canvasViewPresenter().get(), f.presenter->canvasViewPresenter().get());
}

}  // namespace
}  // namespace plexa_core
