#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../store/LoadedDocumentFixture.h"
#include "plexa_core/canvas/CanvasViewGeometry.h"
#include "plexa_core/interaction/ElementInsertionSession.h"
#include "plexa_core/presenters/palette/PalettePresenter.h"
#include "plexa_core/presenters/palette/PaletteTypeEditorPresenter.h"
#include "plexa_core/store/DocumentActions.h"
#include "plexa_core/store/SessionActions.h"
#include "plexa_model/diagram/DiagramTypeQueries.h"
#include "plexa_model/types/Palette.h"

namespace plexa_core {
namespace {

using plexa_model::ObjectTypeKind;
using plexa_model::ObjectTypeValues;
using store_test_support::loadedDocumentDiagram;
using store_test_support::storeTestConfiguration;
using store_test_support::storeTestStrings;

// The loaded test document in a store of its own, a session handler for each configuration
// asked for and every dispatch after the load.
struct PaletteTypeEditorFixture {
  std::shared_ptr<test_support::RecordingErrorCapturer> errors = std::make_shared<test_support::RecordingErrorCapturer>();
  std::shared_ptr<DocumentReducer> reducer = std::make_shared<DocumentReducer>(
      storeTestStrings(), ErrorContext(errors), std::make_shared<test_support::CountingUUIDGenerator>("token-"),
      std::make_shared<test_support::FakeTextMeasurer>());
  std::shared_ptr<DocumentStore> store = makeDocumentStore(reducer, DocumentState(storeTestConfiguration()));
  std::vector<DocumentTaggedAction> dispatched;
  reactive::Disposable dispatchObservation;
  int closeRequests = 0;
  int backRequests = 0;
  std::vector<reactive::Disposable> observations;

  PaletteTypeEditorFixture() {
    store->dispatch(DocumentLoadAction{plexa_model::DocumentContent(loadedDocumentDiagram())});
    dispatchObservation = store->observeDispatched(
        [this](const DocumentStore::Dispatched& d) { dispatched.push_back(d.action); });
  }

  std::shared_ptr<PaletteSessionHandler> handler(const PaletteConfiguration& configuration) {
    return std::make_shared<PaletteSessionHandler>(
        configuration, store, std::make_shared<test_support::CountingUUIDGenerator>("id-"),
        std::make_shared<CanvasViewScrollRectProvider>([] { return vellox::Rect{0, 0, 360, 180}; }),
        std::make_shared<CanvasViewCoordinatesConvertor>([] { return CanvasViewGeometry::zero; }));
  }
  std::shared_ptr<PaletteTypeEditorPresenter> make(ObjectTypeKind kind, PalettePurpose purpose, PaletteLocation location,
                                                   PaletteTypeEditorMode mode) {
    PaletteConfiguration configuration(kind, purpose, std::move(location));
    auto editor = PaletteTypeEditorPresenter::make(configuration, std::move(mode),
                                                   PaletteStrings::of(storeTestStrings()).typeEditorStrings, false,
                                                   store->state().theme.values(), handler(configuration),
                                                   std::make_shared<test_support::FakeTextMeasurer>());
    observations.push_back(editor->wantsCloseSignal().observe([this](std::monostate) { ++closeRequests; }));
    observations.push_back(editor->wantsNavigateBackSignal().observe([this](std::monostate) { ++backRequests; }));
    return editor;
  }
  std::size_t elementTypeCount() const { return plexa_model::palette(store->state().diagram).elementTypes().size(); }
  std::size_t elementCount() const {
    std::size_t count = 0;
    for (const auto& identifier : store->state().diagram.allElementIdentifiers()) {
      (void)identifier;
      ++count;
    }
    return count;
  }
};

TEST(PaletteTypeEditorPresenter, TitlesAndStartingValuesFollowTheModeAndPurpose) {
  PaletteTypeEditorFixture f;
  const plexa_model::RelationshipType& relationship = plexa_model::Palette::universal().relationshipTypes().at(1);
  const ObjectTypeValues duplicated(ObjectTypeValues::Scoped::relationshipType(relationship.values));

  auto duplicate = f.make(ObjectTypeKind::relationshipType, PalettePurpose::add, PaletteLocation::toolbar(),
                          PaletteTypeEditorMode::duplicate(duplicated));
  EXPECT_EQ(duplicate->headerTitle(), PaletteTypeEditorHeaderTitle::newRelationshipType);
  EXPECT_EQ(duplicate->confirmButtonTitle(), PaletteTypeEditorConfirmButtonTitle::use);
  ASSERT_NE(duplicate->activeFormPresenter().relationshipTypeForm(), nullptr);
  EXPECT_EQ(duplicate->activeFormPresenter().makeValuesProperty().value(), duplicated);

  const plexa_model::ElementType& element = plexa_model::Palette::universal().elementTypes().at(0);
  auto edit = f.make(ObjectTypeKind::elementType, PalettePurpose::set, PaletteLocation::toolbar(),
                     PaletteTypeEditorMode::edit(plexa_model::ObjectType(plexa_model::ObjectType::Scoped::elementType(element))));
  EXPECT_EQ(edit->headerTitle(), PaletteTypeEditorHeaderTitle::editElementType);
  EXPECT_EQ(edit->confirmButtonTitle(), PaletteTypeEditorConfirmButtonTitle::set);
  EXPECT_EQ(edit->activeFormPresenter().makeValuesProperty().value(),
            ObjectTypeValues(ObjectTypeValues::Scoped::elementType(element.values)));

  auto created = f.make(ObjectTypeKind::elementType, PalettePurpose::add, PaletteLocation::toolbar(),
                        PaletteTypeEditorMode::createNew(ObjectTypeKind::elementType));
  EXPECT_EQ(created->headerTitle(), PaletteTypeEditorHeaderTitle::newElementType);
  EXPECT_EQ(created->activeFormPresenter().makeValuesProperty().value(),
            ObjectTypeValues::defaultForKind(ObjectTypeKind::elementType));
}

TEST(PaletteTypeEditorPresenter, ThePreviewShowsUnlessTheCanvasPreviewsAnAddition) {
  struct Case {
    PalettePurpose purpose;
    PaletteLocation location;
    bool showsPreview;
  };
  const Case cases[] = {
      {PalettePurpose::add, PaletteLocation::toolbar(), true},
      {PalettePurpose::set, PaletteLocation::toolbar(), true},
      {PalettePurpose::set, PaletteLocation::canvas({10, 10}, true), true},
      {PalettePurpose::add, PaletteLocation::canvas({10, 10}, false), false},
  };
  for (const Case& c : cases) {
    PaletteTypeEditorFixture f;
    auto editor = f.make(ObjectTypeKind::elementType, c.purpose, c.location,
                         PaletteTypeEditorMode::createNew(ObjectTypeKind::elementType));
    EXPECT_EQ(editor->editorPresenter().previewPresenter() != nullptr, c.showsPreview) << c.location.debugDescription();
    EXPECT_EQ(editor->editorPresenter().formPresenterProperty().value(),
              TypeEditorFormPresenter::elementType(
                  ElementTypeEditorFormPresenter::active(editor->activeFormPresenter().elementTypeForm())));
  }
}

TEST(PaletteTypeEditorPresenter, AttributeChangesRetypeTheCanvasPreviewOnlyForAnAddPaletteOnTheCanvas) {
  PaletteTypeEditorFixture f;
  auto editor = f.make(ObjectTypeKind::elementType, PalettePurpose::add, PaletteLocation::canvas({90, 36}, false),
                       PaletteTypeEditorMode::createNew(ObjectTypeKind::elementType));
  EXPECT_TRUE(f.dispatched.empty());

  editor->activeFormPresenter().elementTypeForm()->setShapeIndex(5);
  ASSERT_EQ(f.dispatched.size(), 1u);
  EXPECT_EQ(f.dispatched[0].tag, DocumentActionSource::command);
  plexa_model::ElementTypeAttributes expected = plexa_model::ElementTypeAttributes::default_;
  expected.shape = plexa_model::ElementShape::hexagon;
  EXPECT_EQ(f.dispatched[0].action.regular().as<ElementInsertionSessionAction>(),
            ElementInsertionSessionAction::updateTypeViaPalette(
                ObjectInsertionSessionTypeDescriptor<plexa_model::ElementType>::edited(plexa_model::ElementTypeValues(expected))));

  PaletteTypeEditorFixture set;
  auto setEditor = set.make(ObjectTypeKind::elementType, PalettePurpose::set, PaletteLocation::canvas({90, 36}, true),
                            PaletteTypeEditorMode::createNew(ObjectTypeKind::elementType));
  setEditor->activeFormPresenter().elementTypeForm()->setShapeIndex(5);
  setEditor->willNavigateFromPalette();
  EXPECT_TRUE(set.dispatched.empty());
}

TEST(PaletteTypeEditorPresenter, ConfirmingCommitsTheDraftHandsOnTheValuesAndReportsItWhenClosing) {
  PaletteTypeEditorFixture f;
  auto editor = f.make(ObjectTypeKind::elementType, PalettePurpose::add, PaletteLocation::toolbar(),
                       PaletteTypeEditorMode::createNew(ObjectTypeKind::elementType));
  const std::size_t typesBefore = f.elementTypeCount();
  const std::size_t elementsBefore = f.elementCount();
  editor->activeFormPresenter().elementTypeForm()->updateTitleString("Draft");

  editor->confirm();
  EXPECT_EQ(f.closeRequests, 1);
  const plexa_model::ElementType created =
      plexa_model::loadElementType(f.store->state().diagram, toolwerk::IdentifierOf<plexa_model::ElementType>("id-1"));
  EXPECT_EQ(created.values.title, std::optional<std::string>("Draft"));
  EXPECT_EQ(f.elementCount(), elementsBefore + 1);

  // Confirmed: closing adds no second, unused copy of the type.
  editor->willClose();
  EXPECT_EQ(f.elementTypeCount(), typesBefore + 1);
  EXPECT_TRUE(f.errors->errors().empty());
}

TEST(PaletteTypeEditorPresenter, ClosingUnconfirmedKeepsTheNewTypeAndDiscardOnlyGoesBack) {
  PaletteTypeEditorFixture f;
  auto editor = f.make(ObjectTypeKind::elementType, PalettePurpose::add, PaletteLocation::toolbar(),
                       PaletteTypeEditorMode::createNew(ObjectTypeKind::elementType));
  const std::size_t typesBefore = f.elementTypeCount();
  const std::size_t elementsBefore = f.elementCount();

  editor->discard();
  EXPECT_EQ(f.backRequests, 1);
  EXPECT_EQ(f.closeRequests, 0);
  EXPECT_TRUE(f.dispatched.empty());

  editor->willClose();
  EXPECT_EQ(f.elementTypeCount(), typesBefore + 1);
  EXPECT_EQ(f.elementCount(), elementsBefore);
}

}  // namespace
}  // namespace plexa_core
