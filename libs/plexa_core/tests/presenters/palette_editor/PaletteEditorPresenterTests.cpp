#include "plexa_core/presenters/palette_editor/PaletteEditorPresenter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../../store/DocumentStoreTestSupport.h"
#include "plexa_core/preferences/DictionaryPreferencesStore.h"
#include "plexa_core/preferences/PreferenceKeys.h"
#include "plexa_core/preferences/PreferencesRepository.h"
#include "plexa_core/test_support/FakeTextMeasurer.h"
#include "plexa_core/test_support/ServiceFakes.h"
#include "plexa_model/diagram/DiagramTypeQueries.h"
#include "plexa_model/themes/Theme.h"

namespace plexa_core {
namespace {

using Title = std::optional<std::string>;

// The store tests' document: element types 0 to 2 and relationship types 0 and 1 of the
// universal palette are used, every other type is not.
struct EditorFixture {
  std::shared_ptr<test_support::RecordingErrorCapturer> errors = std::make_shared<test_support::RecordingErrorCapturer>();
  std::shared_ptr<PreferencesRepository> preferences =
      std::make_shared<PreferencesRepository>(std::make_shared<DictionaryPreferencesStore>());
  plexa_model::Diagram diagram = store_test_support::storeTestStateWithObjects().diagram;
  std::shared_ptr<PaletteEditorPresenter> editor;
  std::vector<plexa_model::Palette> applied;
  bool acceptsPalettes = true;
  int closes = 0;
  std::vector<PaletteEditorPresenter::DiscardAlertCallback> alerts;
  reactive::CompositeDisposable observations;

  explicit EditorFixture(std::optional<std::int64_t> storedTab = std::nullopt) {
    if (storedTab) preferences->setValue(preference_keys::paletteEditorSelectedTabIndex(), storedTab);
  }
  ~EditorFixture() { observations.dispose(); }

  PaletteEditorPresenter& open(const std::optional<PaletteEditorTarget>& target = std::nullopt) {
    editor = PaletteEditorPresenter::make(
        target, diagram,
        PaletteEditorStrings{
            PaletteEditorTypesPaneStrings{{TypeCellCardStrings::english()}},
            PaletteEditorTypeEditorPaneStrings{TypeEditorStrings{TypeEditorPreviewStrings{
                ObjectStrings{"Placeholder", "Sample", "label"}, TypeEditorPreviewLabelStrings{"Several"}}}}},
        false, std::make_shared<const plexa_model::ThemeValues>(plexa_model::Theme::default_().values()), preferences,
        std::make_shared<test_support::FakeTextMeasurer>(), ErrorContext(errors),
        std::make_shared<test_support::CountingUUIDGenerator>("new-"));
    editor->applyPaletteHandler = [this](const plexa_model::Palette& palette) {
      applied.push_back(palette);
      return acceptsPalettes;
    };
    observations += editor->wantsCloseSheetSignal().observe([this](std::monostate) { ++closes; });
    observations += editor->wantsShowDiscardAlertSignal().observe(
        [this](const PaletteEditorPresenter::DiscardAlertCallback& callback) { alerts.push_back(callback); });
    return *editor;
  }

  PaletteEditorTypeEditorPanePresenter& pane() { return *editor->typeEditorPanePresenter(); }
  const PaletteEditorState& state() const { return editor->store()->state(); }
  void select(PaletteEditorIndexSet indices) {
    editor->store()->dispatch(PaletteEditorTypesSelectionAction::set(std::move(indices)));
  }
  TypeEditorFormPresenter form() { return pane().typeEditorPresenter().formPresenterProperty().value(); }
  std::shared_ptr<ElementTypeEditorActiveFormPresenter> elementForm() {
    const TypeEditorFormPresenter current = form();
    const auto* element = current.getIf<TypeEditorFormPresenter::ElementType>();
    return element ? element->form.activeForm() : nullptr;
  }
  Title titleAt(std::int64_t index) const {
    return dataForType(state().palette, state().viewState.tab, index).currentValues.title();
  }
  std::optional<std::int64_t> storedTab() const {
    return preferences->value(preference_keys::paletteEditorSelectedTabIndex());
  }
  std::int64_t elementTypeCount() const { return state().palette.numberOfTypes(plexa_model::ObjectTypeKind::elementType); }
};

// --- Opening and the tab preference

TEST(PaletteEditorPresenterTest, TheStoredTabChoosesTheFirstTabAndThenFollowsTheShownOne) {
  struct Case {
    std::optional<std::int64_t> stored;
    PaletteEditorTab expected;
  };
  for (const Case& entry : {Case{1, PaletteEditorTab::relationshipTypes}, Case{0, PaletteEditorTab::elementTypes},
                            Case{7, PaletteEditorTab::elementTypes}, Case{std::nullopt, PaletteEditorTab::elementTypes}}) {
    SCOPED_TRACE(entry.stored.value_or(-1));
    EditorFixture f(entry.stored);
    f.open();
    EXPECT_EQ(f.editor->selectedTab(), entry.expected);
    EXPECT_EQ(f.storedTab(), index(entry.expected));
  }
}

TEST(PaletteEditorPresenterTest, SwitchingTabsWritesTheIndexAndTheShownTabWritesNothingNew) {
  EditorFixture f;
  f.open();
  int writes = 0;
  f.observations += f.preferences->valueUpdates(preference_keys::paletteEditorSelectedTabIndex())
                        .observe([&writes](const std::optional<std::int64_t>&) { ++writes; });
  f.editor->showRelationshipTypes();
  EXPECT_EQ(f.storedTab(), 1);
  EXPECT_EQ(writes, 1);
  f.editor->showRelationshipTypes();
  EXPECT_EQ(writes, 1);
  f.editor->showElementTypes();
  EXPECT_EQ(f.storedTab(), 0);
  EXPECT_EQ(writes, 2);
}

TEST(PaletteEditorPresenterTest, ATypeTargetSelectsThatTypeAndAMissingOneOnlyReportsAnError) {
  const plexa_model::Palette& palette = plexa_model::Palette::universal();
  {
    EditorFixture f;
    f.open(PaletteEditorTarget::type(plexa_model::ObjectTypeIdentifier::relationshipType(palette.relationshipTypes().at(1).identifier)));
    EXPECT_EQ(f.editor->selectedTab(), PaletteEditorTab::relationshipTypes);
    EXPECT_EQ(f.state().viewState.selectionIndices, (PaletteEditorIndexSet{1}));
    EXPECT_TRUE(f.errors->errors().empty());
  }
  {
    EditorFixture f;
    f.open(PaletteEditorTarget::type(plexa_model::ObjectTypeIdentifier::relationshipType(
        toolwerk::IdentifierOf<plexa_model::RelationshipType>("missing"))));
    EXPECT_EQ(f.editor->selectedTab(), PaletteEditorTab::relationshipTypes);
    EXPECT_TRUE(f.state().viewState.selectionIndices.empty());
    EXPECT_EQ(f.errors->errors().size(), 1u);
  }
}

// --- Type editor pane

TEST(PaletteEditorTypeEditorPaneTest, TheFormFollowsTheSelection) {
  EditorFixture f;
  f.open();
  EXPECT_TRUE(f.pane().showsEmptySelectionViewProperty().value());
  EXPECT_FALSE(f.pane().showsTypeEditorProperty().value());
  EXPECT_TRUE(f.form().is<TypeEditorFormPresenter::Empty>());
  EXPECT_FALSE(f.pane().hasDraftProperty().value());
  f.pane().commitDraft();
  EXPECT_FALSE(f.editor->canUndo());

  int forms = 0;
  f.observations += f.pane().typeEditorPresenter().formPresenterProperty().signal().observe(
      [&forms](const TypeEditorFormPresenter&) { ++forms; });
  f.select({0, 1});
  EXPECT_EQ(f.form(), TypeEditorFormPresenter::elementType(ElementTypeEditorFormPresenter::inactive()));
  EXPECT_TRUE(f.pane().showsTypeEditorProperty().value());
  f.select({0, 1, 2});
  EXPECT_EQ(forms, 2);

  f.select({0});
  std::shared_ptr<ElementTypeEditorActiveFormPresenter> form = f.elementForm();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->values().title, f.titleAt(0));
  // A retitle and its undo leave the selection as it was: the same form follows the palette.
  form->updateTitle(TypeEditorActiveFormUpdateMode::regular, [](Title& title) { title = "Renamed"; });
  EXPECT_EQ(f.titleAt(0), Title("Renamed"));
  f.editor->undo();
  EXPECT_EQ(f.elementForm(), form);
  EXPECT_NE(form->values().title, Title("Renamed"));
  EXPECT_EQ(form->values().title, f.titleAt(0));

  f.pane().deselect();
  EXPECT_TRUE(f.pane().showsEmptySelectionViewProperty().value());
  EXPECT_TRUE(f.errors->errors().empty());
}

TEST(PaletteEditorTypeEditorPaneTest, DeletingTheSingleSelectedTypeReplacesTheForm) {
  EditorFixture f;
  f.open();
  ASSERT_GT(f.elementTypeCount(), 4);
  f.select({3});
  std::shared_ptr<ElementTypeEditorActiveFormPresenter> form = f.elementForm();
  ASSERT_NE(form, nullptr);
  const std::int64_t before = f.elementTypeCount();
  f.editor->store()->dispatchFromState([](const PaletteEditorState& state) {
    return std::optional<PaletteEditorUndoableAction>(PaletteEditorTypesDeleteAction::makeForUnusedSelectedTypes(state));
  });
  EXPECT_EQ(f.elementTypeCount(), before - 1);
  EXPECT_NE(f.elementForm(), form);
  EXPECT_EQ(f.errors->messages(), std::vector<std::string>{});
}

// --- Drafts landing ahead of other dispatches

TEST(PaletteEditorPresenterTest, ADraftShowsDiscardAndLandsAsItsOwnStepBeforeACreation) {
  EditorFixture f;
  f.open();
  f.select({0});
  const Title original = f.titleAt(0);
  EXPECT_TRUE(f.editor->showsCancelButtonProperty().value());
  f.elementForm()->updateTitleString("Draft");
  EXPECT_TRUE(f.pane().hasDraftProperty().value());
  EXPECT_FALSE(f.editor->showsCancelButtonProperty().value());
  EXPECT_TRUE(f.editor->showsDiscardButtonProperty().value());
  EXPECT_TRUE(f.editor->isApplyButtonEnabledProperty().value());
  EXPECT_FALSE(f.editor->showsChangeCountBadgeProperty().value());
  EXPECT_EQ(f.titleAt(0), original);

  const std::int64_t before = f.elementTypeCount();
  f.editor->createNewType();
  EXPECT_EQ(f.elementTypeCount(), before + 1);
  EXPECT_EQ(dataForType(f.state().palette, PaletteEditorTab::elementTypes, 0).currentValues.title(), Title("Draft"));
  f.editor->undo();
  EXPECT_EQ(f.elementTypeCount(), before);
  EXPECT_EQ(dataForType(f.state().palette, PaletteEditorTab::elementTypes, 0).currentValues.title(), Title("Draft"));
  f.editor->undo();
  EXPECT_EQ(dataForType(f.state().palette, PaletteEditorTab::elementTypes, 0).currentValues.title(), original);
  EXPECT_FALSE(f.editor->canUndo());
}

TEST(PaletteEditorPresenterTest, ClickingAnotherTypeLandsTheDraftFirst) {
  EditorFixture f;
  f.open();
  f.select({0});
  f.elementForm()->updateTitleString("Draft");
  f.select({1});
  EXPECT_EQ(f.titleAt(0), Title("Draft"));
  ASSERT_TRUE(f.state().undoState.undoActionTitle().has_value());
  EXPECT_TRUE(f.editor->canUndo());
  EXPECT_EQ(f.state().viewState.selectionIndices, (PaletteEditorIndexSet{1}));
  ASSERT_NE(f.elementForm(), nullptr);
  EXPECT_EQ(f.elementForm()->values().title, f.titleAt(1));
  EXPECT_FALSE(f.pane().hasDraftProperty().value());
}

// --- Cancel, Discard, Apply

TEST(PaletteEditorPresenterTest, CancelDiscardAndTheBadgeFollowTheChanges) {
  EditorFixture f;
  f.open();
  f.editor->discard();
  EXPECT_TRUE(f.alerts.empty());

  f.editor->createNewType();
  EXPECT_TRUE(f.editor->showsDiscardButtonProperty().value());
  EXPECT_EQ(f.editor->changeCountBadgeValueProperty().value(), 1);
  EXPECT_TRUE(f.editor->showsChangeCountBadgeProperty().value());
  f.editor->cancel();
  EXPECT_EQ(f.closes, 0);
  f.editor->discard();
  ASSERT_EQ(f.alerts.size(), 1u);
  f.alerts[0](false);
  EXPECT_EQ(f.closes, 0);
  f.alerts[0](true);
  EXPECT_EQ(f.closes, 1);

  f.editor->undo();
  EXPECT_TRUE(f.editor->showsCancelButtonProperty().value());
  EXPECT_FALSE(f.editor->isApplyButtonEnabledProperty().value());
  EXPECT_FALSE(f.editor->showsChangeCountBadgeProperty().value());
  EXPECT_EQ(f.editor->changeCountBadgeValueProperty().value(), 0);
  f.editor->cancel();
  EXPECT_EQ(f.closes, 2);
}

TEST(PaletteEditorPresenterTest, ApplySendsTheEditedPaletteOnceAndClosesOnlyWhenItWasTaken) {
  EditorFixture f;
  f.open();
  // A draft equal to the committed title changes nothing: nothing is sent, the sheet stays.
  f.select({0});
  f.elementForm()->updateTitleString(f.titleAt(0).value_or(""));
  f.editor->apply();
  EXPECT_TRUE(f.applied.empty());
  EXPECT_EQ(f.closes, 0);

  f.elementForm()->updateTitleString("Applied");
  f.acceptsPalettes = false;
  f.editor->apply();
  ASSERT_EQ(f.applied.size(), 1u);
  EXPECT_EQ(f.applied[0].elementTypes().at(0).title(), Title("Applied"));
  EXPECT_EQ(f.closes, 0);
  EXPECT_TRUE(f.editor->canUndo());

  f.acceptsPalettes = true;
  f.editor->apply();
  EXPECT_EQ(f.applied.size(), 2u);
  EXPECT_EQ(f.closes, 1);
}

TEST(PaletteEditorPresenterTest, TheChangeCountDetailPaneGetsTheCurrentChanges) {
  EditorFixture f;
  f.open();
  std::vector<plexa_model::PaletteEditChangeInfo> shown;
  f.observations += f.editor->wantsShowChangeCountDetailPaneSignal().observe(
      [&shown](const plexa_model::PaletteEditChangeInfo& info) { shown.push_back(info); });
  f.editor->showChangeCountDetailPane();
  f.editor->createNewType();
  f.editor->showChangeCountDetailPane();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].totalCount(), 0);
  EXPECT_EQ(shown[1].totalCount(), 1);
}

TEST(PaletteEditorStringsTest, TheDocumentsStringsReachTheCardsAndThePreview) {
  const DocumentStrings document{ObjectStrings{"Placeholder", "Caption", "Label"}, TypeCellCardStrings{"Aa", "<Ab>"},
                                 TypeEditorPreviewLabelStrings{"Several"}};
  const PaletteEditorStrings strings = PaletteEditorStrings::of(document);
  EXPECT_EQ(strings.typesPaneStrings.itemStrings.typeCellCardStrings, document.typeCellCardStrings);
  const TypeEditorPreviewStrings& preview = strings.typeEditorPaneStrings.typeEditorStrings.previewStrings;
  EXPECT_EQ(preview.objectStrings, document.objectStrings);
  EXPECT_EQ(preview.labelStrings, document.typeEditorPreviewLabelStrings);
}

}  // namespace
}  // namespace plexa_core
