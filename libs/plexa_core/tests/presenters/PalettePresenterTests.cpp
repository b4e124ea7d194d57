#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../store/LoadedDocumentFixture.h"
#include "plexa_core/canvas/CanvasViewGeometry.h"
#include "plexa_core/interaction/ElementInsertionSession.h"
#include "plexa_core/presenters/palette/PalettePresenter.h"
#include "plexa_core/store/DocumentActions.h"
#include "plexa_core/store/SessionActions.h"
#include "plexa_model/types/Palette.h"

namespace plexa_core {
namespace {

using plexa_model::ObjectTypeIdentifier;
using plexa_model::ObjectTypeKind;
using store_test_support::loadedDocumentDiagram;
using store_test_support::storeTestConfiguration;
using store_test_support::storeTestStrings;

ObjectTypeIdentifier palettePresenterElementType(std::size_t index) {
  return ObjectTypeIdentifier::elementType(plexa_model::Palette::universal().elementTypes().at(index).identifier);
}
ObjectTypeIdentifier palettePresenterRelationshipType(std::size_t index) {
  return ObjectTypeIdentifier::relationshipType(plexa_model::Palette::universal().relationshipTypes().at(index).identifier);
}

// The loaded test document (two element and two relationship types), or another diagram, in a
// store of its own; every dispatch after the load is recorded with its case.
struct PalettePresenterFixture {
  std::shared_ptr<test_support::RecordingErrorCapturer> errors = std::make_shared<test_support::RecordingErrorCapturer>();
  std::shared_ptr<DocumentReducer> reducer = std::make_shared<DocumentReducer>(
      storeTestStrings(), ErrorContext(errors), std::make_shared<test_support::CountingUUIDGenerator>("token-"),
      std::make_shared<test_support::FakeTextMeasurer>());
  std::shared_ptr<DocumentStore> store = makeDocumentStore(reducer, DocumentState(storeTestConfiguration()));
  std::vector<DocumentTaggedAction> dispatched;
  reactive::Disposable dispatchObservation;
  std::vector<std::shared_ptr<PaletteTypeEditorPresenter>> editors;
  int closeRequests = 0;
  std::vector<PaletteEditorTarget> editorRequests;
  std::vector<reactive::Disposable> observations;

  explicit PalettePresenterFixture(plexa_model::Diagram diagram = loadedDocumentDiagram()) {
    store->dispatch(DocumentLoadAction{plexa_model::DocumentContent(std::move(diagram))});
    dispatchObservation = store->observeDispatched(
        [this](const DocumentStore::Dispatched& d) { dispatched.push_back(d.action); });
  }

  std::shared_ptr<PalettePresenter> make(ObjectTypeKind kind, PalettePurpose purpose, PaletteLocation location) {
    auto presenter = PalettePresenter::make(
        PaletteConfiguration(kind, purpose, std::move(location)), PaletteStrings::of(storeTestStrings()), false, store,
        std::make_shared<test_support::FakeTextMeasurer>(), ErrorContext(errors),
        std::make_shared<test_support::CountingUUIDGenerator>("id-"),
        std::make_shared<CanvasViewScrollRectProvider>([] { return vellox::Rect{0, 0, 360, 180}; }),
        std::make_shared<CanvasViewCoordinatesConvertor>([] { return CanvasViewGeometry::zero; }));
    observations.push_back(presenter->wantsNavigateToTypeEditorSignal().observe(
        [this](const std::shared_ptr<PaletteTypeEditorPresenter>& editor) { editors.push_back(editor); }));
    observations.push_back(presenter->wantsCloseSignal().observe([this](std::monostate) { ++closeRequests; }));
    observations.push_back(presenter->wantsOpenPaletteEditorSignal().observe(
        [this](const PaletteEditorTarget& target) { editorRequests.push_back(target); }));
    return presenter;
  }
  const ElementInsertionSession* elementSession() const {
    return store->state().interactionState.currentSessionAs<ElementInsertionSession>();
  }
};

TEST(PalettePresenter, HeaderTitleFollowsPurposeAndKind) {
  PalettePresenterFixture f;
  EXPECT_EQ(f.make(ObjectTypeKind::elementType, PalettePurpose::add, PaletteLocation::toolbar())->headerTitle(),
            PaletteHeaderTitle::addNewElement);
  EXPECT_EQ(f.make(ObjectTypeKind::relationshipType, PalettePurpose::add, PaletteLocation::toolbar())->headerTitle(),
            PaletteHeaderTitle::addNewRelationship);
  EXPECT_EQ(f.make(ObjectTypeKind::elementType, PalettePurpose::set, PaletteLocation::toolbar())->headerTitle(),
            PaletteHeaderTitle::setElementType);
  EXPECT_EQ(f.make(ObjectTypeKind::relationshipType, PalettePurpose::set, PaletteLocation::toolbar())->headerTitle(),
            PaletteHeaderTitle::setRelationshipType);
}

TEST(PalettePresenter, WithoutTypesOfItsKindItShowsTheEmptyStateAndOnlyCreates) {
  const plexa_model::Palette& universal = plexa_model::Palette::universal();
  PalettePresenterFixture f{plexa_model::Diagram(plexa_model::Palette({universal.elementTypes().at(0)}, {}))};
  auto presenter = f.make(ObjectTypeKind::relationshipType, PalettePurpose::add, PaletteLocation::toolbar());

  std::shared_ptr<PaletteEmptyStateViewPresenter> emptyState = presenter->contentViewPresenter().emptyStateViewPresenter();
  ASSERT_NE(emptyState, nullptr);
  EXPECT_EQ(presenter->contentViewPresenter().collectionViewPresenter(), nullptr);
  EXPECT_EQ(emptyState->labelText(), PaletteEmptyStateLabelText::createRelationshipType);
  EXPECT_EQ(presenter->sizingParameters(), (PaletteSizingParameters{0, false}));
  EXPECT_FALSE(presenter->canEditType());
  presenter->editType();
  EXPECT_TRUE(f.editors.empty());

  emptyState->createNewType();
  ASSERT_EQ(f.editors.size(), 1u);
  EXPECT_EQ(f.editors[0]->editorMode(), PaletteTypeEditorMode::createNew(ObjectTypeKind::relationshipType));
  EXPECT_EQ(f.editors[0]->headerTitle(), PaletteTypeEditorHeaderTitle::newRelationshipType);
  EXPECT_TRUE(f.dispatched.empty());
}

TEST(PalettePresenter, ReadingTheContentOnTheCanvasRetypesTheSessionWithTheFirstTypeAtOnce) {
  PalettePresenterFixture f;
  auto presenter = f.make(ObjectTypeKind::elementType, PalettePurpose::add, PaletteLocation::canvas({90, 36}, false));

  std::shared_ptr<PaletteCollectionViewPresenter> collection = presenter->contentViewPresenter().collectionViewPresenter();
  ASSERT_NE(collection, nullptr);
  EXPECT_EQ(collection->numberOfItems(), 2);
  ASSERT_EQ(f.dispatched.size(), 1u);
  ASSERT_TRUE(f.dispatched[0].action.isRegular());
  EXPECT_EQ(f.dispatched[0].tag, DocumentActionSource::command);
  EXPECT_EQ(f.dispatched[0].action.regular().as<ElementInsertionSessionAction>(),
            ElementInsertionSessionAction::updateTypeViaPalette(
                ObjectInsertionSessionTypeDescriptor<plexa_model::ElementType>::existing(
                    palettePresenterElementType(0).elementTypeValue())));
  EXPECT_TRUE(presenter->canEditType());
  EXPECT_EQ(presenter->sizingParameters(), (PaletteSizingParameters{2, false}));

  // Shown, the session begins with the selected type; moving the selection retypes it.
  presenter->didShowInitially();
  ASSERT_NE(f.elementSession(), nullptr);
  collection->selectItem(1);
  EXPECT_EQ(f.elementSession()->state.typeDescriptor,
            ObjectInsertionSessionTypeDescriptor<plexa_model::ElementType>::existing(
                palettePresenterElementType(1).elementTypeValue()));
  presenter->willClose();
  EXPECT_EQ(f.elementSession(), nullptr);
  EXPECT_TRUE(f.editorRequests.empty());
}

TEST(PalettePresenter, ConfirmingUsesTheTypeAndClosesWithoutAskingForTheEditor) {
  PalettePresenterFixture f;
  auto presenter = f.make(ObjectTypeKind::elementType, PalettePurpose::add, PaletteLocation::toolbar());
  std::shared_ptr<PaletteCollectionViewPresenter> collection = presenter->contentViewPresenter().collectionViewPresenter();
  collection->selectItem(1);

  collection->confirm();
  EXPECT_EQ(f.closeRequests, 1);
  ASSERT_FALSE(f.dispatched.empty());
  ASSERT_TRUE(f.dispatched.back().action.isUndoable());
  EXPECT_EQ(f.dispatched.back().action.undoable().caseName(), "elementInsertion");
  EXPECT_TRUE(f.store->state().diagram.containsElement(plexa_model::Diagram::ElementIdentifier("id-1")));

  presenter->willClose();
  EXPECT_TRUE(f.editorRequests.empty());
}

TEST(PalettePresenter, ClosingForTheEditorAsksForItsTargetOnlyWhenClosed) {
  {
    PalettePresenterFixture f;
    auto presenter = f.make(ObjectTypeKind::relationshipType, PalettePurpose::set, PaletteLocation::toolbar());
    std::shared_ptr<PaletteCollectionViewPresenter> collection =
        presenter->contentViewPresenter().collectionViewPresenter();
    collection->selectItem(1);
    collection->showSelectedTypeInPaletteEditor();
    EXPECT_EQ(f.closeRequests, 1);
    EXPECT_TRUE(f.editorRequests.empty());
    presenter->willClose();
    EXPECT_EQ(f.editorRequests, std::vector<PaletteEditorTarget>{PaletteEditorTarget::type(palettePresenterRelationshipType(1))});
  }
  struct Case {
    ObjectTypeKind kind;
    bool customize;
    std::optional<PaletteEditorTab> tab;
    PaletteEditorTab expected;
  };
  const Case cases[] = {
      {ObjectTypeKind::relationshipType, false, std::nullopt, PaletteEditorTab::relationshipTypes},
      {ObjectTypeKind::relationshipType, false, PaletteEditorTab::elementTypes, PaletteEditorTab::elementTypes},
      {ObjectTypeKind::elementType, true, std::nullopt, PaletteEditorTab::elementTypes},
  };
  for (const Case& c : cases) {
    PalettePresenterFixture f;
    auto presenter = f.make(c.kind, PalettePurpose::add, PaletteLocation::toolbar());
    if (c.customize)
      presenter->customize();
    else
      presenter->openPaletteEditor(c.tab);
    EXPECT_EQ(f.closeRequests, 1);
    presenter->willClose();
    EXPECT_EQ(f.editorRequests, std::vector<PaletteEditorTarget>{PaletteEditorTarget::tab(c.expected)});
  }
}

TEST(PalettePresenter, EditAndDuplicateOpenTheTypeEditorWithTheLoadedType) {
  PalettePresenterFixture f;
  auto presenter = f.make(ObjectTypeKind::elementType, PalettePurpose::set, PaletteLocation::toolbar());
  std::shared_ptr<PaletteCollectionViewPresenter> collection = presenter->contentViewPresenter().collectionViewPresenter();
  const plexa_model::ElementType& second = plexa_model::Palette::universal().elementTypes().at(1);
  collection->selectItem(1);

  presenter->editType();
  collection->duplicateSelectedType();
  presenter->createNewType();
  ASSERT_EQ(f.editors.size(), 3u);
  EXPECT_EQ(f.editors[0]->editorMode(),
            PaletteTypeEditorMode::edit(plexa_model::ObjectType(plexa_model::ObjectType::Scoped::elementType(second))));
  EXPECT_EQ(f.editors[0]->headerTitle(), PaletteTypeEditorHeaderTitle::editElementType);
  EXPECT_EQ(f.editors[0]->confirmButtonTitle(), PaletteTypeEditorConfirmButtonTitle::set);
  EXPECT_EQ(f.editors[1]->editorMode(), PaletteTypeEditorMode::duplicate(plexa_model::ObjectTypeValues(
                                            plexa_model::ObjectTypeValues::Scoped::elementType(second.values))));
  EXPECT_EQ(f.editors[2]->editorMode(), PaletteTypeEditorMode::createNew(ObjectTypeKind::elementType));
  EXPECT_TRUE(f.errors->errors().empty());
}

TEST(PalettePresenter, ATypeRemovedMeanwhileIsReportedAndOpensNothing) {
  PalettePresenterFixture f;
  auto presenter = f.make(ObjectTypeKind::elementType, PalettePurpose::set, PaletteLocation::toolbar());
  std::shared_ptr<PaletteCollectionViewPresenter> collection = presenter->contentViewPresenter().collectionViewPresenter();
  // The content was read; now the document loses every type.
  f.store->dispatch(DocumentLoadAction{plexa_model::DocumentContent(plexa_model::Diagram(plexa_model::Palette::empty()))});

  presenter->editType();
  collection->duplicateSelectedType();
  EXPECT_TRUE(f.editors.empty());
  EXPECT_EQ(f.errors->errors().size(), 2u);
}

TEST(PalettePresenter, BackFromTheTypeEditorRetypesOnlyAnAddPaletteOnTheCanvas) {
  {
    PalettePresenterFixture f;
    auto presenter = f.make(ObjectTypeKind::elementType, PalettePurpose::add, PaletteLocation::canvas({90, 36}, false));
    presenter->didShowInitially();
    presenter->createNewType();
    f.editors.at(0)->willNavigateFromPalette();
    EXPECT_TRUE(f.elementSession()->state.typeDescriptor.is<ObjectInsertionSessionTypeDescriptor<plexa_model::ElementType>::Edited>());
    presenter->willNavigateFromTypeEditor();
    EXPECT_EQ(f.elementSession()->state.typeDescriptor,
              ObjectInsertionSessionTypeDescriptor<plexa_model::ElementType>::existing(
                  palettePresenterElementType(0).elementTypeValue()));
  }
  for (PalettePurpose purpose : {PalettePurpose::add, PalettePurpose::set}) {
    PalettePresenterFixture f;
    auto presenter = f.make(ObjectTypeKind::elementType, purpose,
                            purpose == PalettePurpose::add ? PaletteLocation::toolbar()
                                                           : PaletteLocation::canvas({90, 36}, true));
    presenter->contentViewPresenter();
    const std::size_t before = f.dispatched.size();
    presenter->willNavigateFromTypeEditor();
    EXPECT_EQ(f.dispatched.size(), before);
  }
}

}  // namespace
}  // namespace plexa_core
