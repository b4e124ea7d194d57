#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "../store/DocumentStoreTestSupport.h"
#include "plexa_core/events/InputEvents.h"
#include "plexa_core/events/TextEditEvents.h"
#include "plexa_core/events/UIRequests.h"
#include "plexa_core/interaction/ElementCaptionEditSession.h"
#include "plexa_core/presenters/canvas/CanvasCommandSource.h"
#include "plexa_core/presenters/canvas/CanvasViewPresenter.h"
#include "plexa_core/presenters/canvas/RelationshipEndLockCommandTitle.h"
#include "plexa_core/presenters/canvas/ReverseRelationshipsCommandTitle.h"
#include "plexa_core/presenters/palette/PaletteConfiguration.h"
#include "plexa_core/store/DocumentActions.h"
#include "plexa_core/store/RelationshipUndoableActions.h"
#include "plexa_core/store/SelectionActions.h"
#include "plexa_core/store/SessionActions.h"
#include "plexa_core/test_support/FakeTextMeasurer.h"
#include "plexa_core/test_support/ServiceFakes.h"
#include "plexa_model/format/DocumentContent.h"
#include "plexa_model/operations/ObjectsInsertion.h"
#include "plexa_model/types/Palette.h"

namespace plexa_core {
namespace {

using TypeCommandsLockAction = RelationshipEndLockCommandActionTitle;

TEST(CanvasCommandTitlesTest, ReverseTitleGivesKeyAndEnglishTextForBothNumbers) {
  EXPECT_EQ(ReverseRelationshipsCommandTitle::default_(), ReverseRelationshipsCommandTitle::reverseRelationship(true));
  EXPECT_EQ(ReverseRelationshipsCommandTitle::reverseRelationship(false).key(), "commandTitle.document.reverseRelationship");
  EXPECT_EQ(ReverseRelationshipsCommandTitle::reverseRelationship(false).englishText(), "Reverse Relationship");
  EXPECT_EQ(ReverseRelationshipsCommandTitle::reverseRelationship(true).key(),
            "commandTitle.document.reverseRelationship.plural");
  EXPECT_EQ(ReverseRelationshipsCommandTitle::reverseRelationship(true).englishText(), "Reverse Relationships");
}

struct TypeCommandsLockTitleCase {
  TypeCommandsLockAction action;
  const char* key;
  const char* english;
};

TEST(CanvasCommandTitlesTest, LockTitlesGiveKeyAndEnglishTextWithAndWithoutPreview) {
  const TypeCommandsLockTitleCase cases[] = {
      {TypeCommandsLockAction::lockSourceEnd, "commandTitle.document.relationshipEndLock.lockSource", "Lock Source End"},
      {TypeCommandsLockAction::lockTargetEnd, "commandTitle.document.relationshipEndLock.lockTarget", "Lock Target End"},
      {TypeCommandsLockAction::unlockSourceEnd, "commandTitle.document.relationshipEndLock.unlockSource", "Unlock Source End"},
      {TypeCommandsLockAction::unlockTargetEnd, "commandTitle.document.relationshipEndLock.unlockTarget", "Unlock Target End"},
  };
  for (const TypeCommandsLockTitleCase& c : cases) {
    SCOPED_TRACE(c.key);
    const RelationshipEndLockCommandTitle bare{c.action, std::nullopt};
    EXPECT_EQ(bare.key(), c.key);
    EXPECT_EQ(bare.englishText(), c.english);
    const RelationshipEndLockCommandTitle previewed{c.action, "Start"};
    EXPECT_EQ(previewed.key(), std::string(c.key) + ".elementCaptionPreview");
    EXPECT_EQ(previewed.englishText(), std::string(c.english) + " (Start)");
  }
}

TEST(CanvasCommandTitlesTest, LockTitleDefaultsToTheLockOfTheEndWithoutPreview) {
  EXPECT_EQ(RelationshipEndLockCommandTitle::default_(plexa_model::RelationshipEnd::source),
            (RelationshipEndLockCommandTitle{TypeCommandsLockAction::lockSourceEnd, std::nullopt}));
  EXPECT_EQ(RelationshipEndLockCommandTitle::default_(plexa_model::RelationshipEnd::target),
            (RelationshipEndLockCommandTitle{TypeCommandsLockAction::lockTargetEnd, std::nullopt}));
}

TEST(CanvasCommandTitlesTest, PreviewFillsEveryPlaceholderOnceAndNeverItsOwnText) {
  const RelationshipEndLockCommandTitle title{TypeCommandsLockAction::unlockTargetEnd, "50%@ off"};
  EXPECT_EQ(title.englishText(), "Unlock Target End (50%@ off)");
  EXPECT_EQ(title.fillingPreview("%@ – %@"), "50%@ off – 50%@ off");
  EXPECT_EQ(title.fillingPreview("no placeholder"), "no placeholder");
  EXPECT_EQ((RelationshipEndLockCommandTitle{TypeCommandsLockAction::lockSourceEnd, std::nullopt}).fillingPreview("a %@ b"), "a  b");
}

TEST(CanvasCommandTitlesTest, IconsNameTheirImages) {
  EXPECT_EQ(imageName(RelationshipEndLockCommandIcon::closedLockAtSource), "lockSourceEnd");
  EXPECT_EQ(imageName(RelationshipEndLockCommandIcon::closedLockAtTarget), "lockTargetEnd");
  EXPECT_EQ(imageName(RelationshipEndLockCommandIcon::openLockAtSource), "unlockSourceEnd");
  EXPECT_EQ(imageName(RelationshipEndLockCommandIcon::openLockAtTarget), "unlockTargetEnd");
}

struct TypeCommandsCaptionPreviewCase {
  const char* name;
  std::string caption;
  std::optional<std::string> preview;
};

TEST(CanvasCommandTitlesTest, CaptionPreviewCutsAfterFifteenUserPerceivedCharacters) {
  std::string accented15;  // "e" with a combining acute accent, 15 times: 30 code points
  for (int i = 0; i < 15; ++i) accented15 += "e\u0301";
  std::string flags16;  // a regional-indicator pair is one character
  for (int i = 0; i < 16; ++i) flags16 += "\U0001F1EB\U0001F1F7";
  std::string flags15;
  for (int i = 0; i < 15; ++i) flags15 += "\U0001F1EB\U0001F1F7";
  const TypeCommandsCaptionPreviewCase cases[] = {
      {"empty", "", std::nullopt},
      {"short", "Start", "Start"},
      {"exactly 15", "abcdefghijklmno", "abcdefghijklmno"},
      {"16", "abcdefghijklmnop", "abcdefghijklmno\u2026"},
      {"15 accented", accented15, accented15},
      {"16 accented", accented15 + "a\u0308", accented15 + "\u2026"},
      {"16 two-byte", "ääääääääääääääää", "äääääääääääääää\u2026"},
      {"16 flags", flags16, flags15 + "\u2026"},
  };
  for (const TypeCommandsCaptionPreviewCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RelationshipEndLockCommandTitle::makeElementCaptionPreview(c.caption), c.preview);
  }
}

TEST(CanvasCommandTitlesTest, CommandSourcesAreHashable) {
  const std::unordered_set<CanvasCommandSource> sources = {
      CanvasCommandSource::toolbar, CanvasCommandSource::toolbarOverflowMenu, CanvasCommandSource::mainMenu,
      CanvasCommandSource::contextMenu, CanvasCommandSource::touchBar, CanvasCommandSource::toolbar};
  EXPECT_EQ(sources.size(), 5u);
}

// --- The commands on a presenter over a real store and the real event dispatcher

using TypeCommandsEnd = plexa_model::RelationshipEnd;
using TypeCommandsIcon = RelationshipEndLockCommandIcon;

// "e" with a combining acute accent, 15 times: 15 user-perceived characters in 30 code points.
std::string typeCommandsAccentedCaption() {
  std::string caption;
  for (int i = 0; i < 15; ++i) caption += "e\u0301";
  return caption;
}

// "a" ("Start") at (2, 3, 6, 4) and "b" (the accented caption) at (16, 9, 6, 4), so that the
// diagram's bounding rectangle is centred on grid point (12, 8), and "c" ("Loop") at (10, 6, 4, 4)
// between them. "fd" runs from a, locked at its right edge, to b, free, and carries label "l";
// "dd" runs from b to a with both ends free; "loop" runs from c to c with both ends locked.
plexa_model::Diagram typeCommandsDiagram() {
  using namespace plexa_model;
  const Palette& palette = Palette::universal();
  ObjectsInsertionSpecification insertion;
  const auto addElement = [&](const std::string& name, std::string caption, GridRect frame) {
    insertion.elementSpecifications.emplace_back(Diagram::ElementIdentifier(name), palette.elementTypes().at(0).identifier,
                                                 ElementCaption(std::move(caption)),
                                                 ElementGeometry(frame, SubGridSize(2, 1)), InsertionMode::append());
  };
  addElement("a", "Start", GridRect(2, 3, 6, 4));
  addElement("b", typeCommandsAccentedCaption(), GridRect(16, 9, 6, 4));
  addElement("c", "Loop", GridRect(10, 6, 4, 4));
  struct End {
    std::size_t element;
    GridRectEdge edge;
    bool isFixed;
  };
  const auto addRelationship = [&](const std::string& name, End source, End target) {
    const auto specification = [&](const std::string& suffix, const End& end) {
      const auto& element = insertion.elementSpecifications[end.element];
      return AttachmentSpecification(Diagram::AttachmentIdentifier(name + suffix), element.identifier,
                                     end.isFixed ? AttachmentKind::fixed(ElementAnchor(end.edge)) : AttachmentKind::dynamic());
    };
    const auto port = [&](const End& end) {
      return insertion.elementSpecifications[end.element].geometry.portForAnchor(ElementAnchor(end.edge),
                                                                                GridRectEdgeDirection::outwards);
    };
    insertion.relationshipSpecifications.emplace_back(
        Diagram::RelationshipIdentifier(name), palette.relationshipTypes().at(0).identifier,
        specification("-source", source), specification("-target", target),
        RelationshipGeometry(port(source), port(target)), InsertionMode::append());
  };
  addRelationship("fd", {0, GridRectEdge::right, true}, {1, GridRectEdge::left, false});
  addRelationship("dd", {1, GridRectEdge::top, false}, {0, GridRectEdge::bottom, false});
  addRelationship("loop", {2, GridRectEdge::right, true}, {2, GridRectEdge::bottom, true});
  insertion.relationshipLabelSpecifications.emplace_back(
      Diagram::RelationshipLabelIdentifier("l"), Diagram::RelationshipIdentifier("fd"), RelationshipLabelPosition::body,
      RelationshipLabelGeometry(SubGridPoint(24, 16), GridSize(2, 1)), RelationshipLabelCaption("label"),
      RelationshipLabelAdjustmentState::default_, InsertionMode::append());
  Diagram diagram(palette);
  insertObjects(diagram, insertion);
  return diagram;
}

enum class TypeCommandsDocument { loaded, missingRelationshipSelected, brokenRelationshipSelected };

struct TypeCommandsFixture {
  test_support::ManualMainQueue mainQueue;
  std::shared_ptr<test_support::RecordingErrorCapturer> errors = std::make_shared<test_support::RecordingErrorCapturer>();
  std::shared_ptr<DocumentStore> store;
  reactive::Pipe<DocumentTaggedAction> dispatched = reactive::Signal<DocumentTaggedAction>::pipe();
  reactive::Disposable dispatchedFeed;
  std::vector<DocumentTaggedAction> dispatches;
  // The view's visible rectangle, in view coordinates.
  vellox::Rect scrollRect = vellox::Rect(400, 300, 800, 600);
  std::shared_ptr<CanvasViewScrollRectProvider> scrollRectProvider =
      std::make_shared<CanvasViewScrollRectProvider>([this] { return scrollRect; });
  std::shared_ptr<CanvasViewPresenter> presenter;
  std::vector<std::optional<PaletteEditorTarget>> paletteEditorRequests;
  std::vector<reactive::Disposable> observations;

  // Loaded, the document is shown in a view of 1000 × 700 with its canvas origin at (384, 306).
  // Otherwise the store starts with a selection naming a relationship the diagram lacks, or one it
  // holds without its attachments and its label (a diagram no edit makes: every lookup of
  // those fails).
  explicit TypeCommandsFixture(TypeCommandsDocument document = TypeCommandsDocument::loaded) {
    auto reducer = std::make_shared<DocumentReducer>(
        store_test_support::storeTestStrings(), ErrorContext(errors),
        std::make_shared<test_support::CountingUUIDGenerator>("token-"),
        std::make_shared<test_support::FakeTextMeasurer>());
    DocumentState initial(store_test_support::storeTestConfiguration());
    if (document == TypeCommandsDocument::missingRelationshipSelected) {
      initial.diagram = typeCommandsDiagram();
      initial.canvasState.selection =
          CanvasSelection::ofRelationships(std::vector{plexa_model::Diagram::RelationshipIdentifier("gone")});
    }
    if (document == TypeCommandsDocument::brokenRelationshipSelected) {
      initial.diagram = typeCommandsDiagram();
      for (const char* attachment : {"fd-source", "fd-target"})
        initial.diagram.data.attachments.mutate().erase(plexa_model::Diagram::AttachmentIdentifier(attachment));
      initial.diagram.data.relationshipLabels.mutate().erase(plexa_model::Diagram::RelationshipLabelIdentifier("l"));
      initial.canvasState.selection =
          CanvasSelection::ofRelationships(std::vector{plexa_model::Diagram::RelationshipIdentifier("fd")});
    }
    store = makeDocumentStore(reducer, std::move(initial));
    dispatchedFeed = store->observeDispatched([this](const DocumentStore::Dispatched& action) {
      dispatches.push_back(action.action);
      dispatched.input.send(action.action);
    });
    presenter = CanvasViewPresenter::make(store, dispatched.output, ErrorContext(errors),
                                          std::make_shared<test_support::CountingUUIDGenerator>("uuid-"),
                                          TimerFactory::ofType<test_support::ManualTimer>(), scrollRectProvider);
    observations.push_back(presenter->wantsOpenPaletteEditorSignal().observe(
        [this](const std::optional<PaletteEditorTarget>& target) { paletteEditorRequests.push_back(target); }));
    if (document == TypeCommandsDocument::loaded)
      store->dispatch(DocumentTaggedAction{DocumentLoadAction{plexa_model::DocumentContent(typeCommandsDiagram())}});
    settle();
    presenter->setScrollRectSize(vellox::Size(1000, 700));
    dispatches.clear();
  }
  ~TypeCommandsFixture() {
    for (reactive::Disposable& observation : observations) observation.dispose();
    presenter.reset();
    dispatchedFeed.dispose();
  }

  const DocumentState& state() const { return store->state(); }
  // Dispatched actions come back to the event handlers on the next turn of the main queue.
  void settle() { mainQueue.scheduler().run(); }

  void select(const std::vector<std::string>& elements, const std::vector<std::string>& relationships = {}) {
    std::vector<plexa_model::Diagram::ElementIdentifier> elementIdentifiers;
    for (const std::string& raw : elements) elementIdentifiers.emplace_back(raw);
    std::vector<plexa_model::Diagram::RelationshipIdentifier> relationshipIdentifiers;
    for (const std::string& raw : relationships) relationshipIdentifiers.emplace_back(raw);
    store->dispatch(SelectionAction::set(CanvasSelection::ofObjects(elementIdentifiers, relationshipIdentifiers)));
    settle();
    dispatches.clear();
  }

  vellox::Point viewPoint(double x, double y) {
    return vellox::Point(x, y).translated(presenter->currentGeometryProperty().value().boundingRectOrigin.vector());
  }

  bool isFixed(const std::string& relationship, TypeCommandsEnd end) const {
    return state().diagram.loadAttachment(plexa_model::Diagram::RelationshipIdentifier(relationship), end).kind.isFixed();
  }
  std::string attachedElement(const std::string& relationship, TypeCommandsEnd end) const {
    return state()
        .diagram.loadAttachment(plexa_model::Diagram::RelationshipIdentifier(relationship), end)
        .elementIdentifier.rawIdentifier();
  }
  std::size_t undoSteps() const { return state().undoState.undoSteps().size(); }

  // The palette triggers dispatched since the last check, each of which must come from `command`.
  std::vector<PaletteInteractionTrigger> takePaletteTriggers() {
    std::vector<PaletteInteractionTrigger> triggers;
    for (const DocumentTaggedAction& tagged : dispatches) {
      EXPECT_EQ(tagged.tag, DocumentActionSource::command);
      if (tagged.action.isRegular() && tagged.action.regular().is<PaletteInteractionTriggerAction>())
        triggers.push_back(tagged.action.regular().as<PaletteInteractionTriggerAction>().trigger);
      else
        ADD_FAILURE() << "not a palette trigger";
    }
    dispatches.clear();
    return triggers;
  }

  // The one action dispatched since the last check, which must be an undoable one from `command`.
  void expectOneUndoableCommand() {
    ASSERT_EQ(dispatches.size(), 1u);
    EXPECT_EQ(dispatches[0].tag, DocumentActionSource::command);
    EXPECT_TRUE(dispatches[0].action.isUndoable());
    dispatches.clear();
  }
};

TEST(CanvasViewPresenterTypeCommandsTest, PaletteCommandsNameTheLocationOfTheirSourceAndComeFromCommand) {
  TypeCommandsFixture f;
  ASSERT_EQ(f.presenter->currentGeometryProperty().value().boundingRectOrigin, vellox::Point(384, 306));
  using Location = PaletteInteractionTriggerLocationSpecification;
  using CanvasLocation = PaletteInteractionTriggerCanvasLocationSpecification;
  // The visible view rectangle moved into canvas coordinates.
  const Location visible = Location::canvas(CanvasLocation::scrollRectBased(vellox::Rect(16, -6, 800, 600)));
  struct SourceCase {
    CanvasCommandSource source;
    const char* name;
    Location location;
  };
  const SourceCase cases[] = {
      {CanvasCommandSource::toolbar, "toolbar", Location::toolbar()},
      {CanvasCommandSource::toolbarOverflowMenu, "toolbarOverflowMenu", visible},
      {CanvasCommandSource::mainMenu, "mainMenu", visible},
      {CanvasCommandSource::contextMenu, "contextMenu", Location::canvas(CanvasLocation::contextMenuBased())},
      {CanvasCommandSource::touchBar, "touchBar", visible},
  };
  // Nothing is selected: the setters do not check their getters.
  EXPECT_FALSE(f.presenter->canSetElementType());
  EXPECT_FALSE(f.presenter->canSetRelationshipType());
  for (const SourceCase& c : cases) {
    SCOPED_TRACE(c.name);
    f.presenter->addNewElement(c.source);
    f.presenter->setElementType(c.source);
    f.presenter->setRelationshipType(c.source);
    EXPECT_EQ(f.takePaletteTriggers(),
              (std::vector<PaletteInteractionTrigger>{
                  PaletteInteractionTrigger::addElement(c.location),
                  PaletteInteractionTrigger::setType(plexa_model::ObjectTypeKind::elementType, c.location),
                  PaletteInteractionTrigger::setType(plexa_model::ObjectTypeKind::relationshipType, c.location),
              }));
  }
}

TEST(CanvasViewPresenterTypeCommandsTest, SetTypeGettersFollowTheKindsSelected) {
  TypeCommandsFixture f;
  f.select({"a"});
  EXPECT_TRUE(f.presenter->canSetElementType());
  EXPECT_FALSE(f.presenter->canSetRelationshipType());
  f.select({}, {"fd", "dd"});
  EXPECT_FALSE(f.presenter->canSetElementType());
  EXPECT_TRUE(f.presenter->canSetRelationshipType());
  f.select({"c"}, {"loop"});
  EXPECT_TRUE(f.presenter->canSetElementType());
  EXPECT_TRUE(f.presenter->canSetRelationshipType());
}

TEST(CanvasViewPresenterTypeCommandsTest, AddCommandsComeBackToThePrimaryHandlerWhichShowsThePaletteWhereAsked) {
  TypeCommandsFixture f;
  std::vector<std::shared_ptr<const PaletteUIRequest>> palettes;
  f.observations.push_back(f.presenter->didProducePaletteUIRequestSignal().observe(
      [&](const std::shared_ptr<const PaletteUIRequest>& request) { palettes.push_back(request); }));

  f.presenter->addNewElement(CanvasCommandSource::mainMenu);
  EXPECT_TRUE(palettes.empty());
  f.settle();
  ASSERT_EQ(palettes.size(), 1u);
  const PaletteUIRequest::Show* show = palettes[0]->getIf<PaletteUIRequest::Show>();
  ASSERT_NE(show, nullptr);
  EXPECT_EQ(show->configuration.typeKind, plexa_model::ObjectTypeKind::elementType);
  EXPECT_EQ(show->configuration.purpose, PalettePurpose::add);
  const PaletteLocation::Canvas* atCanvas = show->configuration.location.getIf<PaletteLocation::Canvas>();
  ASSERT_NE(atCanvas, nullptr);
  EXPECT_TRUE(f.scrollRect.contains(atCanvas->position));

  // From the context menu, the palette points at where the menu was opened (in view coordinates).
  f.store->dispatch(ContextMenuPositionMemorizationAction{vellox::Point(50, 60)});
  f.presenter->addNewElement(CanvasCommandSource::contextMenu);
  f.settle();
  ASSERT_EQ(palettes.size(), 2u);
  ASSERT_NE(palettes[1]->getIf<PaletteUIRequest::Show>(), nullptr);
  EXPECT_EQ(palettes[1]->getIf<PaletteUIRequest::Show>()->configuration.location,
            PaletteLocation::canvas(vellox::Point(434, 366), true));
  EXPECT_TRUE(f.errors->errors().empty());
}

// --- Rename

TEST(CanvasViewPresenterTypeCommandsTest, RenameIsEnabledBySomeSelectionOrARunningTextEditAndTitledForWhatWouldBeEdited) {
  TypeCommandsFixture f;
  EXPECT_FALSE(f.presenter->canRenameObject());
  EXPECT_EQ(f.presenter->renameObjectCommandTitle(), RenameObjectCommandTitle::editElementCaption);

  struct RenameCase {
    std::vector<std::string> elements;
    std::vector<std::string> relationships;
    RenameObjectCommandTitle title;
  };
  const RenameCase cases[] = {
      {{"a"}, {}, RenameObjectCommandTitle::editElementCaption},
      {{"a", "b"}, {"fd"}, RenameObjectCommandTitle::editElementCaption},
      {{}, {"fd"}, RenameObjectCommandTitle::editRelationshipLabel},
      {{}, {"fd", "dd"}, RenameObjectCommandTitle::editRelationshipLabel},
  };
  for (const RenameCase& c : cases) {
    f.select(c.elements, c.relationships);
    EXPECT_TRUE(f.presenter->canRenameObject());
    EXPECT_EQ(f.presenter->renameObjectCommandTitle(), c.title);
  }

  // Nothing selected while a caption is edited.
  f.select({});
  f.store->dispatch(ElementCaptionEditSessionAction::begin(plexa_model::Diagram::ElementIdentifier("a"),
                                                           plexa_model::ElementCaption("Start"), false)
                        .wrapped());
  EXPECT_TRUE(f.presenter->canRenameObject());
  EXPECT_EQ(f.presenter->renameObjectCommandTitle(), RenameObjectCommandTitle::editElementCaption);
  f.store->dispatch(ElementCaptionEditSessionAction::finish().wrapped());

  // A label's caption edited while an element is selected.
  f.select({"a"});
  f.store->dispatch(RelationshipLabelCaptionEditSessionAction::begin(plexa_model::Diagram::RelationshipIdentifier("fd"),
                                                                     plexa_model::Diagram::RelationshipLabelIdentifier("l"),
                                                                     plexa_model::RelationshipLabelCaption("label"))
                        .wrapped());
  EXPECT_TRUE(f.presenter->canRenameObject());
  EXPECT_EQ(f.presenter->renameObjectCommandTitle(), RenameObjectCommandTitle::editRelationshipLabel);
  EXPECT_TRUE(f.errors->errors().empty());
}

TEST(CanvasViewPresenterTypeCommandsTest, RenamingOneSelectedElementOpensItsCaptionEditorWithEverythingSelected) {
  TypeCommandsFixture f;
  std::vector<std::shared_ptr<const TextEditorUIRequest>> editors;
  f.observations.push_back(f.presenter->didProduceTextEditorUIRequestSignal().observe(
      [&](const std::shared_ptr<const TextEditorUIRequest>& request) { editors.push_back(request); }));
  f.select({"b"});
  f.presenter->renameObject();
  ASSERT_EQ(f.dispatches.size(), 1u);
  EXPECT_EQ(f.dispatches[0].tag, DocumentActionSource::command);
  ASSERT_TRUE(f.dispatches[0].action.isRegular());
  EXPECT_TRUE(f.dispatches[0].action.regular().is<RenameObjectTriggerAction>());
  f.settle();

  ASSERT_FALSE(editors.empty());
  const TextEditorUIRequest::Show* show = editors[0]->getIf<TextEditorUIRequest::Show>();
  ASSERT_NE(show, nullptr);
  EXPECT_EQ(show->configuration.selectionRequest(), TextEditorSelectionRequest::selectAll());
  const auto* session = f.state().interactionState.currentSessionAs<ElementCaptionEditSession>();
  ASSERT_NE(session, nullptr);
  EXPECT_EQ(f.presenter->renameObjectCommandTitle(), RenameObjectCommandTitle::editElementCaption);
  EXPECT_TRUE(f.errors->errors().empty());
}

// --- Palette editor

TEST(CanvasViewPresenterTypeCommandsTest, OpeningThePaletteEditorMidDragCommitsTheMoveBeforeAskingForTheTab) {
  TypeCommandsFixture f;
  const plexa_model::Diagram::ElementIdentifier a("a");
  f.select({"a"});
  f.presenter->handleEvent(LeftMouseDownEvent(f.viewPoint(90, 90), ModifierFlags(), 1));
  f.settle();
  for (const vellox::Point to : {f.viewPoint(96, 94), f.viewPoint(110, 100), f.viewPoint(126, 108)}) {
    f.presenter->handleEvent(LeftMouseDraggedEvent(to, ModifierFlags()));
    f.settle();
  }
  ASSERT_EQ(f.state().diagram.loadElement(a).geometry.frame.origin, plexa_model::GridPoint(2, 3));

  std::vector<plexa_model::GridPoint> originsWhenAsked;
  f.observations.push_back(f.presenter->wantsOpenPaletteEditorSignal().observe([&](const std::optional<PaletteEditorTarget>&) {
    originsWhenAsked.push_back(f.state().diagram.loadElement(a).geometry.frame.origin);
  }));
  f.presenter->openPaletteEditor(PaletteEditorTab::elementTypes);
  EXPECT_EQ(f.paletteEditorRequests, (std::vector<std::optional<PaletteEditorTarget>>{
                                         PaletteEditorTarget::tab(PaletteEditorTab::elementTypes)}));
  EXPECT_EQ(originsWhenAsked, std::vector<plexa_model::GridPoint>{plexa_model::GridPoint(4, 4)});
  EXPECT_EQ(f.undoSteps(), 1u);
  EXPECT_TRUE(f.errors->errors().empty());
}

// The editor may change the very type being edited, so whatever is being typed lands first.
TEST(CanvasViewPresenterTypeCommandsTest, OpeningThePaletteEditorMidEditCommitsTheCaptionBeforeAskingForTheTab) {
  TypeCommandsFixture f;
  const plexa_model::Diagram::ElementIdentifier a("a");
  f.select({"a"});
  f.presenter->renameObject();
  f.settle();
  ASSERT_NE(f.state().interactionState.currentSessionAs<ElementCaptionEditSession>(), nullptr);
  const vellox::Text typed("Begin", vellox::TextStyle{vellox::Font(vellox::FontName("F"), 13, std::nullopt, {}),
                                                       vellox::TextAlignment::left, vellox::Color::black, std::nullopt,
                                                       vellox::UnderlineStyle::none, std::nullopt,
                                                       vellox::TextLineHeight::automatic()});
  f.presenter->handleEvent(TextEditWillChangeEvent(typed));
  f.presenter->handleEvent(TextEditDidChangeEvent(typed));
  ASSERT_EQ(f.state().diagram.loadElement(a).caption, plexa_model::ElementCaption("Start"));

  std::vector<std::string> captionsWhenAsked;
  f.observations.push_back(f.presenter->wantsOpenPaletteEditorSignal().observe([&](const std::optional<PaletteEditorTarget>&) {
    captionsWhenAsked.push_back(f.state().diagram.loadElement(a).caption.string);
  }));
  f.presenter->openPaletteEditor(PaletteEditorTab::elementTypes);
  EXPECT_EQ(f.paletteEditorRequests, (std::vector<std::optional<PaletteEditorTarget>>{
                                         PaletteEditorTarget::tab(PaletteEditorTab::elementTypes)}));
  EXPECT_EQ(captionsWhenAsked, std::vector<std::string>{"Begin"});
  EXPECT_EQ(f.state().interactionState.currentSessionAs<ElementCaptionEditSession>(), nullptr);
  EXPECT_EQ(f.undoSteps(), 1u);

  // Without a tab the editor chooses; with nothing running the commit changes nothing.
  f.presenter->openPaletteEditor(std::nullopt);
  ASSERT_EQ(f.paletteEditorRequests.size(), 2u);
  EXPECT_EQ(f.paletteEditorRequests[1], std::nullopt);
  EXPECT_EQ(f.undoSteps(), 1u);
  EXPECT_TRUE(f.errors->errors().empty());
}

TEST(CanvasViewPresenterTypeCommandsTest, EditingTypeInPaletteSendsTheTypeOfTheOneSelectedObject) {
  TypeCommandsFixture f;
  const plexa_model::Palette& palette = plexa_model::Palette::universal();
  EXPECT_FALSE(f.presenter->canEditTypeInPalette());

  f.select({}, {"fd"});
  ASSERT_TRUE(f.presenter->canEditTypeInPalette());
  f.presenter->editTypeInPalette();
  f.select({"b"});
  ASSERT_TRUE(f.presenter->canEditTypeInPalette());
  f.presenter->editTypeInPalette();
  EXPECT_EQ(f.paletteEditorRequests,
            (std::vector<std::optional<PaletteEditorTarget>>{
                PaletteEditorTarget::type(
                    plexa_model::ObjectTypeIdentifier::relationshipType(palette.relationshipTypes().at(0).identifier)),
                PaletteEditorTarget::type(plexa_model::ObjectTypeIdentifier::elementType(palette.elementTypes().at(0).identifier)),
            }));

  // An element and a relationship: no type to edit, and nothing is sent.
  f.select({"a"}, {"fd"});
  EXPECT_FALSE(f.presenter->canEditTypeInPalette());
  f.presenter->editTypeInPalette();
  EXPECT_EQ(f.paletteEditorRequests.size(), 2u);
  EXPECT_TRUE(f.dispatches.empty());
}

// --- End locks

TEST(CanvasViewPresenterTypeCommandsTest, LockTitleAndIconFollowTheEndOfTheOneSelectedRelationship) {
  TypeCommandsFixture f;
  using Action = RelationshipEndLockCommandActionTitle;
  struct LockCase {
    const char* name;
    std::vector<std::string> elements;
    std::vector<std::string> relationships;
    TypeCommandsEnd end;
    RelationshipEndLockCommandTitle title;
    TypeCommandsIcon icon;
  };
  const std::string accented = typeCommandsAccentedCaption();
  const LockCase cases[] = {
      {"fixed source", {}, {"fd"}, TypeCommandsEnd::source, {Action::unlockSourceEnd, "Start"}, TypeCommandsIcon::openLockAtSource},
      {"dynamic target, 15 accented letters shown whole", {}, {"fd"}, TypeCommandsEnd::target,
       {Action::lockTargetEnd, accented}, TypeCommandsIcon::closedLockAtTarget},
      {"dynamic source", {}, {"dd"}, TypeCommandsEnd::source, {Action::lockSourceEnd, accented},
       TypeCommandsIcon::closedLockAtSource},
      {"selected elements do not count", {"a", "b"}, {"fd"}, TypeCommandsEnd::source, {Action::unlockSourceEnd, "Start"},
       TypeCommandsIcon::openLockAtSource},
      {"loop source", {}, {"loop"}, TypeCommandsEnd::source, {Action::unlockSourceEnd, std::nullopt},
       TypeCommandsIcon::openLockAtSource},
      {"loop target", {}, {"loop"}, TypeCommandsEnd::target, {Action::unlockTargetEnd, std::nullopt},
       TypeCommandsIcon::openLockAtTarget},
      {"two relationships", {}, {"fd", "loop"}, TypeCommandsEnd::source, {Action::lockSourceEnd, std::nullopt},
       TypeCommandsIcon::closedLockAtSource},
      {"nothing selected", {}, {}, TypeCommandsEnd::target, {Action::lockTargetEnd, std::nullopt},
       TypeCommandsIcon::closedLockAtTarget},
  };
  for (const LockCase& c : cases) {
    SCOPED_TRACE(c.name);
    f.select(c.elements, c.relationships);
    EXPECT_EQ(f.presenter->titleForLockCommandOfSingleSelectedRelationship(c.end), c.title);
    EXPECT_EQ(f.presenter->iconForLockCommandOfSingleSelectedRelationship(c.end), c.icon);
  }
  f.select({}, {"fd"});
  EXPECT_EQ(f.presenter->titleForLockCommandOfSingleSelectedRelationship(TypeCommandsEnd::source).englishText(),
            "Unlock Source End (Start)");
  EXPECT_TRUE(f.errors->errors().empty());
  EXPECT_TRUE(f.dispatches.empty());
}

TEST(CanvasViewPresenterTypeCommandsTest, LockGettersAskWhatEachEndWouldTake) {
  TypeCommandsFixture f;
  struct GetterCase {
    std::vector<std::string> elements;
    std::vector<std::string> relationships;
    bool singleEnd, lockBoth, unlockBoth, lockEnds, unlockEnds;
  };
  const GetterCase cases[] = {
      // One fixed and one dynamic end.
      {{}, {"fd"}, true, false, false, true, true},
      {{}, {"dd"}, true, true, false, true, false},
      {{}, {"loop"}, true, false, true, false, true},
      {{"a", "c"}, {"loop"}, true, false, true, false, true},
      {{}, {"fd", "dd"}, false, false, false, true, true},
      {{}, {"dd", "loop"}, false, false, false, true, true},
      {{"a"}, {}, false, false, false, false, false},
      {{}, {}, false, false, false, false, false},
  };
  for (const GetterCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.elements) + testing::PrintToString(c.relationships));
    f.select(c.elements, c.relationships);
    EXPECT_EQ(f.presenter->canLockOrUnlockSingleEndOfSingleSelectedRelationship(), c.singleEnd);
    EXPECT_EQ(f.presenter->canLockBothEndsOfSingleSelectedRelationship(), c.lockBoth);
    EXPECT_EQ(f.presenter->canUnlockBothEndsOfSingleSelectedRelationship(), c.unlockBoth);
    EXPECT_EQ(f.presenter->canLockEndsOfSelectedRelationships(), c.lockEnds);
    EXPECT_EQ(f.presenter->canUnlockEndsOfSelectedRelationships(), c.unlockEnds);
  }
  EXPECT_TRUE(f.errors->errors().empty());
}

TEST(CanvasViewPresenterTypeCommandsTest, LockCommandsChangeTheEndsAsOneUndoStepEach) {
  TypeCommandsFixture f;
  // Both ends of two relationships: one step, undone as one.
  f.select({}, {"fd", "dd"});
  f.presenter->lockEndsOfSelectedRelationships();
  f.expectOneUndoableCommand();
  EXPECT_EQ(f.undoSteps(), 1u);
  for (const char* relationship : {"fd", "dd"})
    for (TypeCommandsEnd end : {TypeCommandsEnd::source, TypeCommandsEnd::target}) EXPECT_TRUE(f.isFixed(relationship, end));
  EXPECT_FALSE(f.presenter->canLockEndsOfSelectedRelationships());
  f.presenter->undo();
  EXPECT_TRUE(f.isFixed("fd", TypeCommandsEnd::source));
  EXPECT_FALSE(f.isFixed("fd", TypeCommandsEnd::target));
  EXPECT_FALSE(f.isFixed("dd", TypeCommandsEnd::source));
  EXPECT_FALSE(f.isFixed("dd", TypeCommandsEnd::target));
  f.dispatches.clear();

  f.presenter->unlockEndsOfSelectedRelationships();
  f.expectOneUndoableCommand();
  EXPECT_FALSE(f.isFixed("fd", TypeCommandsEnd::source));

  // One end of one relationship toggles; the other stays.
  f.select({}, {"loop"});
  f.presenter->lockOrUnlockTargetEndOfSingleSelectedRelationship();
  f.expectOneUndoableCommand();
  EXPECT_TRUE(f.isFixed("loop", TypeCommandsEnd::source));
  EXPECT_FALSE(f.isFixed("loop", TypeCommandsEnd::target));
  EXPECT_EQ(f.presenter->titleForLockCommandOfSingleSelectedRelationship(TypeCommandsEnd::target).actionTitle,
            RelationshipEndLockCommandActionTitle::lockTargetEnd);
  f.presenter->lockOrUnlockSourceEndOfSingleSelectedRelationship();
  f.expectOneUndoableCommand();
  EXPECT_FALSE(f.isFixed("loop", TypeCommandsEnd::source));

  // Both ends of one relationship.
  ASSERT_TRUE(f.presenter->canLockBothEndsOfSingleSelectedRelationship());
  f.presenter->lockBothEndsOfSingleSelectedRelationship();
  f.expectOneUndoableCommand();
  EXPECT_TRUE(f.isFixed("loop", TypeCommandsEnd::source));
  EXPECT_TRUE(f.isFixed("loop", TypeCommandsEnd::target));
  f.presenter->unlockBothEndsOfSingleSelectedRelationship();
  f.expectOneUndoableCommand();
  EXPECT_FALSE(f.isFixed("loop", TypeCommandsEnd::source));
  EXPECT_FALSE(f.isFixed("loop", TypeCommandsEnd::target));
  EXPECT_EQ(f.undoSteps(), 5u);

  // The single-relationship commands with two selected build nothing.
  f.select({}, {"fd", "dd"});
  f.presenter->lockOrUnlockSourceEndOfSingleSelectedRelationship();
  f.presenter->lockBothEndsOfSingleSelectedRelationship();
  EXPECT_TRUE(f.dispatches.empty());
  EXPECT_TRUE(f.errors->errors().empty());
}

// --- Reverse, routes and labels

TEST(CanvasViewPresenterTypeCommandsTest, ReverseAndResetRouteTitlesAreSingularForExactlyOneRelationship) {
  TypeCommandsFixture f;
  struct TitleCase {
    std::vector<std::string> elements;
    std::vector<std::string> relationships;
    bool enabled;
    bool isPlural;
  };
  const TitleCase cases[] = {
      {{}, {}, false, true},
      {{"a"}, {}, false, true},
      {{}, {"fd"}, true, false},
      {{"a", "b"}, {"fd"}, true, false},
      {{}, {"fd", "dd"}, true, true},
  };
  for (const TitleCase& c : cases) {
    f.select(c.elements, c.relationships);
    EXPECT_EQ(f.presenter->canReverseRelationships(), c.enabled);
    EXPECT_EQ(f.presenter->canResetRelationshipRoutes(), c.enabled);
    EXPECT_EQ(f.presenter->reverseRelationshipsCommandTitle(),
              ReverseRelationshipsCommandTitle::reverseRelationship(c.isPlural));
    EXPECT_EQ(f.presenter->resetRelationshipRoutesCommandTitle(),
              ResetRelationshipRoutesCommandTitle::resetRelationshipRoute(c.isPlural));
  }
}

TEST(CanvasViewPresenterTypeCommandsTest, ReversingTwoRelationshipsIsOneUndoStepAndNothingSelectedDispatchesNothing) {
  TypeCommandsFixture f;
  f.presenter->reverseRelationships();
  f.presenter->resetRelationshipRoutes();
  EXPECT_TRUE(f.dispatches.empty());

  f.select({"c"}, {"fd", "dd"});
  f.presenter->reverseRelationships();
  f.expectOneUndoableCommand();
  EXPECT_EQ(f.undoSteps(), 1u);
  EXPECT_EQ(f.attachedElement("fd", TypeCommandsEnd::source), "b");
  EXPECT_EQ(f.attachedElement("fd", TypeCommandsEnd::target), "a");
  EXPECT_EQ(f.attachedElement("dd", TypeCommandsEnd::source), "a");
  // The lock moved with its end.
  EXPECT_FALSE(f.isFixed("fd", TypeCommandsEnd::source));
  EXPECT_TRUE(f.isFixed("fd", TypeCommandsEnd::target));
  f.presenter->undo();
  EXPECT_EQ(f.attachedElement("fd", TypeCommandsEnd::source), "a");
  EXPECT_EQ(f.attachedElement("dd", TypeCommandsEnd::source), "b");
  f.dispatches.clear();

  f.presenter->resetRelationshipRoutes();
  f.expectOneUndoableCommand();
  EXPECT_TRUE(f.errors->errors().empty());
}

TEST(CanvasViewPresenterTypeCommandsTest, LabelPositionsCanBeResetOnlyAfterALabelOfTheSelectionWasDragged) {
  TypeCommandsFixture f;
  const plexa_model::Diagram::RelationshipLabelIdentifier label("l");
  f.select({}, {"fd", "dd"});
  EXPECT_FALSE(f.presenter->canResetRelationshipLabelsPositions());
  f.presenter->resetRelationshipLabelsPositions();
  EXPECT_TRUE(f.dispatches.empty());

  // Drag the label as the label handler does: a session, its undoable movement, its end.
  f.store->dispatch(
      RelationshipLabelMovementSessionAction::begin(plexa_model::Diagram::RelationshipIdentifier("fd"), label).wrapped());
  f.store->dispatch(RelationshipLabelMovementSessionAction::update(plexa_model::SubGridVector(2, 2)).wrapped());
  std::optional<RelationshipLabelMovementAction> movement = RelationshipLabelMovementAction::fromState(f.state());
  ASSERT_TRUE(movement);
  f.store->dispatch(*movement);
  f.store->dispatch(RelationshipLabelMovementSessionAction::finish().wrapped());
  ASSERT_EQ(f.state().diagram.loadRelationshipLabel(label).adjustmentState,
            plexa_model::RelationshipLabelAdjustmentState::adjusted);

  EXPECT_TRUE(f.presenter->canResetRelationshipLabelsPositions());
  f.select({}, {"dd", "loop"});
  EXPECT_FALSE(f.presenter->canResetRelationshipLabelsPositions());
  f.select({"a"}, {"fd"});
  EXPECT_TRUE(f.presenter->canResetRelationshipLabelsPositions());

  f.presenter->resetRelationshipLabelsPositions();
  f.expectOneUndoableCommand();
  EXPECT_EQ(f.state().diagram.loadRelationshipLabel(label).adjustmentState,
            plexa_model::RelationshipLabelAdjustmentState::default_);
  EXPECT_FALSE(f.presenter->canResetRelationshipLabelsPositions());
  f.presenter->undo();
  EXPECT_TRUE(f.presenter->canResetRelationshipLabelsPositions());
  EXPECT_TRUE(f.errors->errors().empty());
}

// --- Failures

TEST(CanvasViewPresenterTypeCommandsTest, ALookupThatFailsGoesToTheErrorContextAndLeavesGettersFalse) {
  TypeCommandsFixture f(TypeCommandsDocument::brokenRelationshipSelected);
  // Counting the selection needs no lookup.
  EXPECT_TRUE(f.presenter->canLockOrUnlockSingleEndOfSingleSelectedRelationship());
  EXPECT_TRUE(f.errors->errors().empty());

  // One error for the title: the preview would have failed on the same lookup.
  EXPECT_EQ(f.presenter->titleForLockCommandOfSingleSelectedRelationship(TypeCommandsEnd::target),
            RelationshipEndLockCommandTitle::default_(TypeCommandsEnd::target));
  EXPECT_EQ(f.errors->errors().size(), 1u);
  EXPECT_EQ(f.presenter->iconForLockCommandOfSingleSelectedRelationship(TypeCommandsEnd::target),
            TypeCommandsIcon::closedLockAtTarget);
  EXPECT_EQ(f.errors->errors().size(), 2u);

  struct GetterCase {
    const char* name;
    bool (CanvasViewPresenter::*getter)();
  };
  const GetterCase getters[] = {
      {"canLockBothEnds", &CanvasViewPresenter::canLockBothEndsOfSingleSelectedRelationship},
      {"canUnlockBothEnds", &CanvasViewPresenter::canUnlockBothEndsOfSingleSelectedRelationship},
      {"canLockEnds", &CanvasViewPresenter::canLockEndsOfSelectedRelationships},
      {"canUnlockEnds", &CanvasViewPresenter::canUnlockEndsOfSelectedRelationships},
      {"canResetLabels", &CanvasViewPresenter::canResetRelationshipLabelsPositions},
  };
  for (const GetterCase& c : getters) {
    SCOPED_TRACE(c.name);
    const std::size_t before = f.errors->errors().size();
    EXPECT_FALSE((f.presenter.get()->*c.getter)());
    EXPECT_EQ(f.errors->errors().size(), before + 1);
  }

  // The reversal's builder does not look the relationships up: the reducer refuses the edit
  // instead, and its error reaches the same context.
  struct CommandCase {
    const char* name;
    void (CanvasViewPresenter::*command)();
    bool builderRefuses = true;
  };
  const CommandCase commands[] = {
      {"lockOrUnlockSource", &CanvasViewPresenter::lockOrUnlockSourceEndOfSingleSelectedRelationship},
      {"lockBoth", &CanvasViewPresenter::lockBothEndsOfSingleSelectedRelationship},
      {"lockEnds", &CanvasViewPresenter::lockEndsOfSelectedRelationships},
      {"lockOrUnlockTarget", &CanvasViewPresenter::lockOrUnlockTargetEndOfSingleSelectedRelationship},
      {"unlockBoth", &CanvasViewPresenter::unlockBothEndsOfSingleSelectedRelationship},
      {"unlockEnds", &CanvasViewPresenter::unlockEndsOfSelectedRelationships},
      {"reverse", &CanvasViewPresenter::reverseRelationships, false},
      {"resetRoutes", &CanvasViewPresenter::resetRelationshipRoutes},
      {"resetLabels", &CanvasViewPresenter::resetRelationshipLabelsPositions},
  };
  for (const CommandCase& c : commands) {
    SCOPED_TRACE(c.name);
    const std::size_t before = f.errors->errors().size();
    (f.presenter.get()->*c.command)();
    EXPECT_EQ(f.errors->errors().size(), before + 1);
    EXPECT_EQ(f.dispatches.empty(), c.builderRefuses);
    f.dispatches.clear();
  }
  EXPECT_EQ(f.undoSteps(), 0u);
}

// A selection may outlive its relationship: the relationship commands skip what the diagram lacks,
// so they offer nothing, dispatch nothing and have nothing to report. Edit Type still looks the
// one selected object up, and that lookup fails as any other.
TEST(CanvasViewPresenterTypeCommandsTest, AStaleSelectionOffersAndDispatchesNothing) {
  TypeCommandsFixture f(TypeCommandsDocument::missingRelationshipSelected);
  EXPECT_EQ(f.presenter->titleForLockCommandOfSingleSelectedRelationship(TypeCommandsEnd::source),
            RelationshipEndLockCommandTitle::default_(TypeCommandsEnd::source));
  struct GetterCase {
    const char* name;
    bool (CanvasViewPresenter::*getter)();
  };
  const GetterCase getters[] = {
      {"canLockOrUnlockSingleEnd", &CanvasViewPresenter::canLockOrUnlockSingleEndOfSingleSelectedRelationship},
      {"canLockBothEnds", &CanvasViewPresenter::canLockBothEndsOfSingleSelectedRelationship},
      {"canUnlockBothEnds", &CanvasViewPresenter::canUnlockBothEndsOfSingleSelectedRelationship},
      {"canLockEnds", &CanvasViewPresenter::canLockEndsOfSelectedRelationships},
      {"canUnlockEnds", &CanvasViewPresenter::canUnlockEndsOfSelectedRelationships},
      {"canResetLabels", &CanvasViewPresenter::canResetRelationshipLabelsPositions},
      {"canReverse", &CanvasViewPresenter::canReverseRelationships},
      {"canResetRoutes", &CanvasViewPresenter::canResetRelationshipRoutes},
      {"canDeleteLabels", &CanvasViewPresenter::canDeleteRelationshipLabels},
  };
  for (const GetterCase& c : getters) EXPECT_FALSE((f.presenter.get()->*c.getter)()) << c.name;

  const std::pair<const char*, void (CanvasViewPresenter::*)()> commands[] = {
      {"lockOrUnlockSource", &CanvasViewPresenter::lockOrUnlockSourceEndOfSingleSelectedRelationship},
      {"lockOrUnlockTarget", &CanvasViewPresenter::lockOrUnlockTargetEndOfSingleSelectedRelationship},
      {"lockBoth", &CanvasViewPresenter::lockBothEndsOfSingleSelectedRelationship},
      {"unlockBoth", &CanvasViewPresenter::unlockBothEndsOfSingleSelectedRelationship},
      {"lockEnds", &CanvasViewPresenter::lockEndsOfSelectedRelationships},
      {"unlockEnds", &CanvasViewPresenter::unlockEndsOfSelectedRelationships},
      {"reverse", &CanvasViewPresenter::reverseRelationships},
      {"resetRoutes", &CanvasViewPresenter::resetRelationshipRoutes},
      {"resetLabels", &CanvasViewPresenter::resetRelationshipLabelsPositions},
      {"deleteLabels", &CanvasViewPresenter::deleteRelationshipLabels},
  };
  for (const auto& [name, command] : commands) (f.presenter.get()->*command)();
  f.settle();
  EXPECT_TRUE(f.dispatches.empty());
  EXPECT_TRUE(f.errors->errors().empty());

  f.presenter->editTypeInPalette();
  EXPECT_EQ(f.errors->errors().size(), 1u);
  EXPECT_TRUE(f.paletteEditorRequests.empty());
  EXPECT_EQ(f.undoSteps(), 0u);
}

}  // namespace
}  // namespace plexa_core
