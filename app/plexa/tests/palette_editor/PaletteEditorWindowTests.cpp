// The palette editor sheet of a real document window: opening it from the menu, the buttons row
// and its keys, applying and discarding, the sheet's commands, the types grid with its count
// label, empty state, selection gestures and card drawing, focus, and the frame's colours.

// The core before Qt: Qt's keyword macros would break its declarations.
#include "PaletteEditorSheetTestSupport.h"
#include "panewerk/factories/SegmentedControl.h"
#include "panewerk/keys/Appearance.h"
#include "plexa_app/menus/MainMenu.h"
#include "plexa_app/palette_editor/PaletteEditorFrameViews.h"
#include "plexa_app/palette_editor/PaletteEditorTypesCollectionView.h"
#include "plexa_app/palette_editor/PaletteEditorTypesItemView.h"
#include "plexa_app/palette_editor/PaletteEditorTypesPaneViewController.h"
#include "plexa_app/palette_editor/PaletteEditorWindow.h"
#include "plexa_app/routing/CommandRouter.h"
#include "plexa_app/strings/CommandTitleStrings.h"
#include "plexa_core/preferences/DictionaryPreferencesStore.h"
#include "plexa_core/preferences/PreferencesRepository.h"
#include "plexa_core/presenters/type_editor/TypeEditorFormPresenter.h"
#include "plexa_core/store/DocumentActions.h"
#include "plexa_core/test_support/FakeTextMeasurer.h"
#include "plexa_core/test_support/ServiceFakes.h"
#include "plexa_model/themes/Theme.h"
#include "plexa_qt_shared/resources/ResourceImageProvider.h"
#include "plexa_qt_shared/resources/StringTable.h"
#include "vellox_qt/rendering/QtRenderer.h"
#include "type_cell_title_label/label/TypeCellTitleLabel.h"

#include <QAbstractButton>
#include <QCommonStyle>
#include <QProxyStyle>
#include <QScrollBar>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>

#include <memory>
#include <vector>

namespace plexa_app_palette_editor_test {
namespace {

using plexa_app::CommandAction;
using plexa_app::PaletteEditorBarView;
using plexa_app::PaletteEditorHeaderView;
using plexa_app::PaletteEditorPaneView;
using plexa_app::PaletteEditorTypesCollectionView;
using plexa_app::PaletteEditorWindow;
using plexa_app::UIStyle;

using plexa_app_palette_editor_sheet_test::findCommandItem;
using plexa_app_palette_editor_sheet_test::paletteOfElementTypes;

QAbstractButton* alertButton(QWidget& sheet, const QString& title) {
  for (auto* alert : sheet.findChildren<QMessageBox*>())
    for (QAbstractButton* button : alert->buttons())
      if (button->text() == title && alert->isVisible()) return button;
  return nullptr;
}

class PaletteEditorWindowTest : public plexa_app_palette_editor_sheet_test::PaletteEditorOpenSheetTest {
 protected:
  void openThreeTypes(bool withRelationshipTypes = true) { openDocument(3, withRelationshipTypes); }

  std::size_t documentElementTypes() const { return plexa_model::palette(documentState().diagram).elementTypes().size(); }
  static plexa_app::PaletteEditorViewController& controllerOf(PaletteEditorWindow& sheet) {
    return sheet.editorViewController();
  }
  static void clickPlus(PaletteEditorWindow& sheet) {
    controllerOf(sheet).typesPaneViewController().bottomButtonsSegmentedControl().segmentButton(0)->click();
  }
  // The centre of card `index`, in the grid's coordinates.
  static QPoint cardCentre(PaletteEditorWindow& sheet, std::int64_t index) {
    plexa_app::TypeCellCardView* card = gridOf(sheet).itemView(index)->cellView()->cardView();
    return card->mapTo(&gridOf(sheet), card->rect().center());
  }
};

TEST_F(PaletteEditorWindowTest, CustomizePaletteOpensTheSheetWithCancelOnlyAndEscapeOrCloseLeaveTheDocumentAlone) {
  openThreeTypes();
  if (HasFatalFailure()) return;
  for (const bool byEscape : {true, false}) {
    SCOPED_TRACE(byEscape ? "Escape" : "the window manager's close");
    PaletteEditorWindow* sheet = openEditor();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->windowTitle(), QStringLiteral("Document Palette"));
    EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
    EXPECT_EQ(sheet->parentWidget(), document->documentWindow());
    plexa_app::PaletteEditorViewController& controller = controllerOf(*sheet);
    EXPECT_TRUE(controller.cancelButton().isVisible());
    EXPECT_FALSE(controller.discardButton().isVisible());
    EXPECT_FALSE(controller.changeCountBadgeView().isVisible());
    EXPECT_FALSE(controller.applyButton().isEnabled());
    EXPECT_EQ(controller.headerView().titleLabel().text(), QStringLiteral("Document Palette"));
    EXPECT_EQ(QApplication::focusWidget(), &gridOf(*sheet)) << "the types take the focus";

    QPointer<PaletteEditorWindow> watched(sheet);
    if (byEscape)
      QTest::keyClick(&gridOf(*sheet), Qt::Key_Escape);
    else
      sheet->close();
    settle();
    EXPECT_FALSE(watched && watched->isVisible());
    EXPECT_FALSE(documentState().undoState.canUndo());
    EXPECT_EQ(documentElementTypes(), 3u);
  }
}

TEST_F(PaletteEditorWindowTest, PlusMakesATypeThatApplyLandsAsOneDocumentUndoStep) {
  openThreeTypes();
  if (HasFatalFailure()) return;
  PaletteEditorWindow* sheet = openEditor();
  ASSERT_TRUE(sheet);
  plexa_app::PaletteEditorViewController& controller = controllerOf(*sheet);
  // Nothing to keep yet: a quit may close the sheet with its document.
  EXPECT_EQ(document->windowHoldingUnkeptChanges(), nullptr);
  clickPlus(*sheet);
  settle();
  // The new type is not applied yet: a quit or Close All stops at the sheet.
  EXPECT_EQ(document->windowHoldingUnkeptChanges(), sheet);
  EXPECT_FALSE(controller.cancelButton().isVisible());
  EXPECT_TRUE(controller.discardButton().isVisible());
  EXPECT_TRUE(controller.changeCountBadgeView().isVisible());
  EXPECT_EQ(controller.changeCountBadgeView().text(), QStringLiteral("1"));
  EXPECT_TRUE(controller.applyButton().isEnabled());
  EXPECT_EQ(gridOf(*sheet).numberOfItems(), 4);
  EXPECT_EQ(documentElementTypes(), 3u) << "nothing reaches the document before Apply";

  // Return reaches Apply through the dialog once the grid passed it on (with no type to edit).
  QPointer<PaletteEditorWindow> watched(sheet);
  gridOf(*sheet).presenter()->clearSelection();
  settle();
  QTest::keyClick(&gridOf(*sheet), Qt::Key_Return);
  settle();
  EXPECT_FALSE(watched && watched->isVisible());
  EXPECT_EQ(documentElementTypes(), 4u);
  ASSERT_EQ(documentState().undoState.undoSteps().size(), 1u);

  document->presenter()->store()->dispatch(plexa_core::DocumentAction::undo());
  EXPECT_EQ(documentElementTypes(), 3u);
  document->presenter()->store()->dispatch(plexa_core::DocumentAction::redo());
  EXPECT_EQ(documentElementTypes(), 4u);
}

TEST_F(PaletteEditorWindowTest, TheButtonsRowCallsThePresenterAndAReorderAloneShowsNoBadge) {
  openThreeTypes();
  if (HasFatalFailure()) return;
  PaletteEditorWindow* sheet = openEditor();
  ASSERT_TRUE(sheet);
  plexa_app::PaletteEditorViewController& controller = controllerOf(*sheet);
  EXPECT_EQ(controller.cancelButton().text(), QStringLiteral("Cancel"));
  EXPECT_EQ(controller.discardButton().text(), QStringLiteral("Discard"));
  EXPECT_EQ(controller.applyButton().text(), QStringLiteral("Apply"));
  for (QPushButton* button : {&controller.cancelButton(), &controller.discardButton(), &controller.applyButton()})
    EXPECT_GE(button->minimumWidth(), 90);
  // Return does nothing while Apply is disabled.
  QTest::keyClick(&gridOf(*sheet), Qt::Key_Return);
  settle();
  ASSERT_EQ(shownSheet(), sheet);

  // Moving a type changes the palette's order only: Discard and Apply, no count.
  editorOf(*sheet).typesPanePresenter()->collectionViewPresenter()->selectItems({0});
  editorOf(*sheet).typesPanePresenter()->collectionViewPresenter()->reorderSelection(3);
  settle();
  EXPECT_TRUE(controller.discardButton().isVisible());
  EXPECT_TRUE(controller.applyButton().isEnabled());
  EXPECT_FALSE(controller.changeCountBadgeView().isVisible());
  EXPECT_EQ(gridOf(*sheet).itemView(2)->presenter(),
            editorOf(*sheet).typesPanePresenter()->collectionViewPresenter()->presenterForItem(2))
      << "the moved item moved with its type";

  controller.discardButton().click();
  settle();
  ASSERT_TRUE(alertButton(*sheet, QStringLiteral("Cancel")));
  alertButton(*sheet, QStringLiteral("Cancel"))->click();
  editorOf(*sheet).undo();
  settle();
  ASSERT_TRUE(controller.cancelButton().isVisible());
  QPointer<PaletteEditorWindow> watched(sheet);
  controller.cancelButton().click();
  settle();
  EXPECT_FALSE(watched && watched->isVisible());
}

TEST_F(PaletteEditorWindowTest, EscapeAfterAChangeAsksAndOnlyDiscardAllChangesCloses) {
  openThreeTypes();
  if (HasFatalFailure()) return;
  PaletteEditorWindow* sheet = openEditor();
  ASSERT_TRUE(sheet);
  clickPlus(*sheet);
  settle();
  QPointer<PaletteEditorWindow> watched(sheet);
  gridOf(*sheet).presenter()->clearSelection();
  settle();

  QTest::keyClick(&gridOf(*sheet), Qt::Key_Escape);
  settle();
  auto* alert = sheet->findChild<QMessageBox*>();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->text(), QStringLiteral("Discard all changes made to the document palette?"));
  QAbstractButton* keep = alertButton(*sheet, QStringLiteral("Cancel"));
  ASSERT_TRUE(keep);
  keep->click();
  settle();
  ASSERT_TRUE(watched && watched->isVisible()) << "Cancel in the alert keeps the sheet";
  EXPECT_EQ(gridOf(*sheet).numberOfItems(), 4);

  sheet->close();
  settle();
  QAbstractButton* discard = alertButton(*sheet, QStringLiteral("Discard All Changes"));
  ASSERT_TRUE(discard) << "the close button asks as Escape does";
  discard->click();
  settle();
  EXPECT_FALSE(watched && watched->isVisible());
  EXPECT_EQ(documentElementTypes(), 3u);
  EXPECT_FALSE(documentState().undoState.canUndo());
}

TEST_F(PaletteEditorWindowTest, WhileTheSheetIsActiveTheMenuCommandsActOnTheEditorsOwnHistoryAndState) {
  openThreeTypes();
  if (HasFatalFailure()) return;
  PaletteEditorWindow* sheet = openEditor();
  ASSERT_TRUE(sheet);
  CommandAction* undo = findCommandItem(*bar, "undo:");
  CommandAction* revert = findCommandItem(*bar, "revertSelectedChanges:");
  CommandAction* elementTypes = findCommandItem(*bar, "showElementTypes:");
  CommandAction* relationshipTypes = findCommandItem(*bar, "showRelationshipTypes:");
  CommandAction* newType = findCommandItem(*bar, "createNewType:");
  ASSERT_TRUE(undo && revert && elementTypes && relationshipTypes && newType);
  EXPECT_FALSE(router.validate(*undo)) << "the editor has nothing to undo yet";

  ASSERT_TRUE(router.perform(*newType));
  settle();
  EXPECT_EQ(gridOf(*sheet).numberOfItems(), 4);
  ASSERT_TRUE(router.validate(*undo));
  const std::string expected = plexa_app::localizedUndoMenuItemTitle(plexa_app::UndoMenuItemKind::undo,
                                                                     editorOf(*sheet).undoMenuItemTitle(), strings);
  EXPECT_EQ(undo->text().toStdString(), expected);
  EXPECT_NE(undo->text(), QStringLiteral("Undo")) << "the title names the editor's step";
  EXPECT_TRUE(router.perform(*undo));
  settle();
  EXPECT_EQ(gridOf(*sheet).numberOfItems(), 3);
  EXPECT_FALSE(documentState().undoState.canUndo()) << "the document's history is untouched";

  // An unchanged type selected: nothing to revert.
  editorOf(*sheet).typesPanePresenter()->collectionViewPresenter()->selectItems({1});
  settle();
  EXPECT_FALSE(router.validate(*revert));
  EXPECT_TRUE(router.validate(*elementTypes));
  EXPECT_TRUE(elementTypes->isChecked());
  EXPECT_TRUE(router.validate(*relationshipTypes));
  EXPECT_FALSE(relationshipTypes->isChecked());

  // The sheet's own shortcuts reach the same commands.
  QTest::keyClick(&gridOf(*sheet), Qt::Key_2, Qt::ControlModifier | Qt::AltModifier);
  settle();
  EXPECT_EQ(editorOf(*sheet).selectedTab(), plexa_core::PaletteEditorTab::relationshipTypes);
  EXPECT_TRUE(controllerOf(*sheet).typesPaneViewController().tabSegmentedControl().isSegmentSelected(1));
}

TEST_F(PaletteEditorWindowTest, TheCountLabelTheMinusToolTipAndAnUntitledTypeFollowTheSelection) {
  openThreeTypes();
  if (HasFatalFailure()) return;
  PaletteEditorWindow* sheet = openEditor();
  ASSERT_TRUE(sheet);
  plexa_app::PaletteEditorTypesPaneViewController& pane = controllerOf(*sheet).typesPaneViewController();
  EXPECT_EQ(pane.bottomBarLabel().text(), QStringLiteral("3 element types"));
  EXPECT_FALSE(pane.bottomButtonsSegmentedControl().isSegmentEnabled(1));

  // A click on the used type's card.
  QTest::mouseClick(&gridOf(*sheet), Qt::LeftButton, {}, cardCentre(*sheet, 0));
  settle();
  EXPECT_EQ(gridOf(*sheet).selectionIndices(), (plexa_core::PaletteEditorIndexSet{0}));
  EXPECT_EQ(pane.bottomBarLabel().text(), QStringLiteral("1 of 3 selected (1 in use)"));
  EXPECT_EQ(pane.bottomButtonsSegmentedControl().segmentButton(1)->toolTip(),
            QStringLiteral("Delete selected types (1 in use)"));
  EXPECT_TRUE(gridOf(*sheet).itemView(0)->isRaised());
  EXPECT_FALSE(gridOf(*sheet).itemView(1)->isRaised());
  // The ring shows in the accent colour while the grid has the focus in the active window.
  plexa_app::TypeCellView* selectedCell = gridOf(*sheet).itemView(0)->cellView();
  EXPECT_EQ(selectedCell->highlightState(), plexa_app::TypeCellHighlightState::selected);
  EXPECT_EQ(selectedCell->focusState(), plexa_app::TypeCellFocusState::active);
  controllerOf(*sheet).cancelButton().setFocus();
  settle();
  EXPECT_EQ(selectedCell->focusState(), plexa_app::TypeCellFocusState::inactive);
  gridOf(*sheet).setFocus();
  settle();
  EXPECT_EQ(selectedCell->focusState(), plexa_app::TypeCellFocusState::active);

  clickPlus(*sheet);
  settle();
  plexa_app::TypeCellView* cell = gridOf(*sheet).itemView(3)->cellView();
  ASSERT_TRUE(cell);
  EXPECT_FALSE(cell->titleString().has_value());
  EXPECT_EQ(cell->titleLabel()->lineText(0), QStringLiteral("Untitled"));
  EXPECT_TRUE(cell->showsIndicator()) << "a new type is marked as changed";
}

TEST_F(PaletteEditorWindowTest, AnEmptyRelationshipsTabShowsTheEmptyStateWhoseButtonMakesATypeAndTheTabIsRemembered) {
  openThreeTypes(false);
  if (HasFatalFailure()) return;
  PaletteEditorWindow* sheet = openEditor();
  ASSERT_TRUE(sheet);
  plexa_app::PaletteEditorTypesPaneViewController& pane = controllerOf(*sheet).typesPaneViewController();
  EXPECT_EQ(pane.emptyStateView(), nullptr) << "a tab with types never makes the empty state";
  pane.tabSegmentedControl().segmentButton(1)->click();
  settle();
  plexa_app::PaletteEditorTypesEmptyStateView* empty = pane.emptyStateView();
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->isVisible());
  EXPECT_EQ(empty->button().text(), QStringLiteral("New Type"));
  EXPECT_EQ(empty->label().text(), QStringLiteral("Create a new type to begin customization."));
  EXPECT_EQ(gridOf(*sheet).numberOfItems(), 0);
  // A click on the empty state's background changes nothing.
  QTest::mouseClick(empty, Qt::LeftButton, {}, QPoint(3, 3));
  settle();
  EXPECT_EQ(gridOf(*sheet).numberOfItems(), 0);

  empty->button().click();
  settle();
  EXPECT_FALSE(empty->isVisible());
  EXPECT_EQ(gridOf(*sheet).numberOfItems(), 1);
  EXPECT_EQ(pane.bottomBarLabel().text(), QStringLiteral("1 of 1 selected")) << "the new type is selected";

  // The first Escape deselects, the second reaches the sheet.
  QTest::keyClick(&gridOf(*sheet), Qt::Key_Escape);
  QTest::keyClick(&gridOf(*sheet), Qt::Key_Escape);
  settle();
  QAbstractButton* discard = alertButton(*sheet, QStringLiteral("Discard All Changes"));
  ASSERT_TRUE(discard);
  discard->click();
  settle();
  ASSERT_EQ(shownSheet(), nullptr);

  PaletteEditorWindow* again = openEditor();
  ASSERT_TRUE(again);
  EXPECT_EQ(editorOf(*again).selectedTab(), plexa_core::PaletteEditorTab::relationshipTypes);
  EXPECT_TRUE(controllerOf(*again).typesPaneViewController().tabSegmentedControl().isSegmentSelected(1));
  EXPECT_TRUE(controllerOf(*again).typesPaneViewController().emptyStateView()->isVisible());
}

TEST_F(PaletteEditorWindowTest, ANewTypeKeepsEveryItemAndItsDrawnCardAndAShapeChangeRedrawsOnlyItsCard) {
  openThreeTypes();
  if (HasFatalFailure()) return;
  PaletteEditorWindow* sheet = openEditor();
  ASSERT_TRUE(sheet);
  plexa_core::PaletteEditorPresenter& editor = editorOf(*sheet);
  PaletteEditorTypesCollectionView& grid = gridOf(*sheet);
  // The sheet as grabbed shows one drawn card per type of the open tab.
  sheet->grab();
  ASSERT_EQ(grid.numberOfItems(), 3);
  for (std::int64_t index = 0; index < 3; ++index)
    EXPECT_GE(grid.itemView(index)->cellView()->cardView()->contentDrawCount(), 1) << index;

  for (int made = 3; made < 40; ++made) editor.createNewType();
  // Nothing selected: a new type is selected, and a card whose ring goes is drawn again.
  editor.typesPanePresenter()->collectionViewPresenter()->clearSelection();
  settle();
  ASSERT_EQ(grid.numberOfItems(), 40);
  grid.grab();
  const auto snapshot = [&grid] {
    std::vector<std::pair<plexa_app::PaletteEditorTypesItemView*, int>> items;
    for (std::int64_t index = 0; index < grid.numberOfItems(); ++index)
      items.emplace_back(grid.itemView(index), grid.itemView(index)->cellView()->cardView()->contentDrawCount());
    return items;
  };
  const auto before = snapshot();
  for (const auto& [item, draws] : before) EXPECT_GE(draws, 1);

  editor.typesPanePresenter()->collectionViewPresenter()->createNewType();
  settle();
  grid.grab();
  const auto afterNewType = snapshot();
  ASSERT_EQ(afterNewType.size(), 41u);
  for (std::size_t index = 0; index < 40; ++index) {
    SCOPED_TRACE(index);
    EXPECT_EQ(afterNewType[index].first, before[index].first) << "the item is kept";
    EXPECT_EQ(afterNewType[index].second, before[index].second) << "its card is not drawn again";
  }

  // The presenter's selection is scrolled into view.
  QScrollArea& scrollView = controllerOf(*sheet).typesPaneViewController().collectionViewController().view();
  editor.typesPanePresenter()->collectionViewPresenter()->selectItems({40});
  settle();
  EXPECT_GT(scrollView.verticalScrollBar()->value(), 0);
  const QRect last = grid.itemView(40)->geometry().translated(-scrollView.widget()->mapFrom(scrollView.viewport(), QPoint()));
  EXPECT_TRUE(scrollView.viewport()->rect().intersects(last));

  editor.typesPanePresenter()->collectionViewPresenter()->selectItems({5});
  settle();
  grid.grab();
  const auto selected = snapshot();
  const plexa_core::TypeEditorFormPresenter form = editor.typeEditorPanePresenter()->typeEditorPresenter().formPresenterProperty().value();
  const auto* element = form.getIf<plexa_core::TypeEditorFormPresenter::ElementType>();
  ASSERT_TRUE(element);
  std::shared_ptr<plexa_core::ElementTypeEditorActiveFormPresenter> active = element->form.activeForm();
  ASSERT_TRUE(active);
  active->setShapeIndex((active->shapeIndexProperty().value() + 1) % static_cast<std::int64_t>(active->shapes().size()));
  settle();
  grid.grab();
  const auto afterShape = snapshot();
  for (std::size_t index = 0; index < afterShape.size(); ++index) {
    SCOPED_TRACE(index);
    EXPECT_EQ(afterShape[index].second, selected[index].second + (index == 5 ? 1 : 0));
  }
}

TEST_F(PaletteEditorWindowTest, GesturesReportTheWholeSelectionAndTheFocusNeverRestsOnNothing) {
  openThreeTypes();
  if (HasFatalFailure()) return;
  PaletteEditorWindow* sheet = openEditor();
  ASSERT_TRUE(sheet);
  PaletteEditorTypesCollectionView& grid = gridOf(*sheet);
  struct Step {
    const char* what;
    std::optional<std::int64_t> card;  // none: a band from empty space over the first two cards
    Qt::KeyboardModifiers modifiers;
    plexa_core::PaletteEditorIndexSet expected;
  };
  const Step steps[] = {
      {"click", 1, {}, {1}},
      {"Ctrl+click adds", 2, Qt::ControlModifier, {1, 2}},
      {"Ctrl+click toggles off", 1, Qt::ControlModifier, {2}},
      {"click", 0, {}, {0}},
      {"Shift+click extends", 2, Qt::ShiftModifier, {0, 1, 2}},
      {"band", std::nullopt, {}, {0, 1}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    if (step.card) {
      QTest::mouseClick(&grid, Qt::LeftButton, step.modifiers, cardCentre(*sheet, *step.card));
    } else {
      const QPoint start(2, 2);
      QTest::mousePress(&grid, Qt::LeftButton, {}, start);
      QMouseEvent move(QEvent::MouseMove, QPointF(cardCentre(*sheet, 1)), grid.mapToGlobal(cardCentre(*sheet, 1)),
                       Qt::NoButton, Qt::LeftButton, {});
      QApplication::sendEvent(&grid, &move);
      QTest::mouseRelease(&grid, Qt::LeftButton, {}, cardCentre(*sheet, 1));
    }
    settle();
    EXPECT_EQ(editorOf(*sheet).store()->state().viewState.selectionIndices, step.expected);
    EXPECT_EQ(grid.selectionIndices(), step.expected) << "the presenter's selection came back";
  }
  // The arrow keys step by item and by row.
  QTest::keyClick(&grid, Qt::Key_Right);
  settle();
  EXPECT_EQ(grid.selectionIndices(), (plexa_core::PaletteEditorIndexSet{1}));

  // Tab leaves the grid for the type editor's pane, which shows the selected type's form.
  grid.setFocus();
  QTest::keyClick(&grid, Qt::Key_Tab);
  EXPECT_TRUE(controllerOf(*sheet).typeEditorPaneView().isAncestorOf(QApplication::focusWidget()));
  EXPECT_EQ(controllerOf(*sheet).typeEditorPaneView().width(), 336);

  // Focus asked for nothing or for the window goes to the grid; so does the focus of a hidden control.
  controllerOf(*sheet).cancelButton().setFocus();
  ASSERT_TRUE(controllerOf(*sheet).cancelButton().hasFocus());
  EXPECT_TRUE(sheet->makeFirstResponder(sheet));
  EXPECT_TRUE(grid.hasFocus());
  controllerOf(*sheet).cancelButton().setFocus();
  clickPlus(*sheet);
  settle();
  EXPECT_FALSE(controllerOf(*sheet).cancelButton().isVisible());
  EXPECT_TRUE(grid.hasFocus());
}

TEST_F(PaletteEditorWindowTest, TheTypesShowFourColumnsAndThreeAndAHalfRowsAtLeastWhateverTheScrollBars) {
  openThreeTypes();
  if (HasFatalFailure()) return;
  PaletteEditorWindow* sheet = openEditor();
  ASSERT_TRUE(sheet);
  QScrollArea& scrollView = controllerOf(*sheet).typesPaneViewController().collectionViewController().view();
  QCommonStyle common;
  scrollView.setStyle(&common);
  EXPECT_EQ(scrollView.minimumSize(), QSize(336 + common.pixelMetric(QStyle::PM_ScrollBarExtent), 363));
  plexa_app_test::TransientScrollBarStyle transient;
  scrollView.setStyle(&transient);
  EXPECT_EQ(scrollView.minimumSize(), QSize(336, 363)) << "scroll bars over the content take no width";
  EXPECT_GE(gridOf(*sheet).numberOfColumns(), 4);
  scrollView.setStyle(nullptr);
}

// --- The sheet on a presenter of its own

struct DetachedEditor {
  std::shared_ptr<plexa_core::PaletteEditorPresenter> editor;
  bool acceptsPalettes = false;

  DetachedEditor() {
    editor = plexa_core::PaletteEditorPresenter::make(
        std::nullopt, plexa_model::Diagram(paletteOfElementTypes(3, true)),
        plexa_core::PaletteEditorStrings{
            plexa_core::PaletteEditorTypesPaneStrings{{plexa_core::TypeCellCardStrings::english()}},
            plexa_core::PaletteEditorTypeEditorPaneStrings{plexa_core::TypeEditorStrings{plexa_core::TypeEditorPreviewStrings{
                plexa_core::ObjectStrings{"Placeholder", "Sample", "label"}, plexa_core::TypeEditorPreviewLabelStrings{"Several"}}}}},
        false, std::make_shared<const plexa_model::ThemeValues>(plexa_model::Theme::default_().values()),
        std::make_shared<plexa_core::PreferencesRepository>(std::make_shared<plexa_core::DictionaryPreferencesStore>()),
        std::make_shared<plexa_core::test_support::FakeTextMeasurer>(),
        plexa_core::ErrorContext(std::make_shared<plexa_core::test_support::RecordingErrorCapturer>()),
        std::make_shared<plexa_core::test_support::CountingUUIDGenerator>("new-"));
    editor->applyPaletteHandler = [this](const plexa_model::Palette&) { return acceptsPalettes; };
  }
};

class PaletteEditorSheetViewTest : public plexa_app_test::QtEventLoopTest {};

TEST_F(PaletteEditorSheetViewTest, ARefusedApplyKeepsTheSheetAndEveryEditAndSaysSo) {
  DetachedEditor detached;
  QWidget host;
  auto* sheet = new PaletteEditorWindow(
      UIStyle::modern, detached.editor,
      std::make_shared<vellox_qt::QtRenderer>(plexa_qt_shared::ResourceImageProvider::forResourceFolder()), &host);
  host.show();
  sheet->show();
  QCoreApplication::processEvents();
  detached.editor->createNewType();
  QPushButton& apply = sheet->editorViewController().applyButton();
  ASSERT_TRUE(apply.isEnabled());
  apply.click();
  QCoreApplication::processEvents();
  auto* alert = sheet->findChild<QMessageBox*>("paletteEditorApplyFailedAlert");
  ASSERT_TRUE(alert);
  EXPECT_TRUE(alert->isVisible());
  EXPECT_EQ(alert->windowModality(), Qt::WindowModal);
  EXPECT_TRUE(sheet->isVisible());
  EXPECT_EQ(detached.editor->store()->state().palette.numberOfTypes(plexa_model::ObjectTypeKind::elementType), 4);
  alert->accept();

  // Accepted, the sheet hears the close request and no alert comes.
  detached.acceptsPalettes = true;
  bool closes = false;
  reactive::ScopedDisposable closing(detached.editor->wantsCloseSheetSignal().observe([&closes](std::monostate) { closes = true; }));
  apply.click();
  QCoreApplication::processEvents();
  EXPECT_TRUE(closes);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(sheet->findChildren<QMessageBox*>("paletteEditorApplyFailedAlert").isEmpty());
}

TEST(PaletteEditorFrameViewsTest, PanesBarsAndTheHeaderTakeTheirColoursByStyleAndAppearance) {
  plexa_app_test::ensureAppQtApplication();
  const auto grey = [](int white, qreal alpha) { return QColor::fromRgbF(white, white, white, float(alpha)); };
  struct Case {
    UIStyle style;
    bool dark;
    qreal radius;
    QColor paneFill;
    QColor paneBorder;
    QColor bar;
  };
  const Case cases[] = {
      {UIStyle::modern, false, 10, grey(0, 0.04), grey(0, 0.04), grey(1, 0.08)},
      {UIStyle::modern, true, 10, grey(1, 0.06), grey(1, 0.04), grey(0, 0.2)},
      {UIStyle::legacy, false, 5, grey(0, 0.04), grey(0, 0.1), grey(1, 0.5)},
      {UIStyle::legacy, true, 5, grey(0, 0.2), grey(1, 0.1), grey(0, 0.1)},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(testing::Message() << (each.style == UIStyle::modern ? "modern" : "legacy") << (each.dark ? " dark" : " light"));
    PaletteEditorPaneView pane(new QWidget, each.style);
    auto* bar = new PaletteEditorBarView(new QWidget, each.style, pane.contentView());
    PaletteEditorHeaderView header(each.style);
    const QPalette appearance = each.dark ? panewerk::darkAppearance() : panewerk::lightAppearance();
    // The views read the appearance again when it changes.
    pane.setPalette(appearance);
    header.setPalette(appearance);
    EXPECT_EQ(pane.isDark(), each.dark);
    EXPECT_EQ(bar->isDark(), each.dark);
    EXPECT_EQ(PaletteEditorPaneView::cornerRadius(each.style), each.radius);
    EXPECT_EQ(pane.currentBackgroundColor(), each.paneFill);
    EXPECT_EQ(pane.currentBorderColor(), each.paneBorder);
    EXPECT_EQ(bar->currentBackgroundColor(), each.bar);
    EXPECT_EQ(header.minimumHeight(), 48);
    EXPECT_EQ(header.maximumHeight(), 48);
    EXPECT_EQ(PaletteEditorHeaderView::backgroundColor(each.style, each.dark).has_value(), each.style == UIStyle::legacy);
  }
}

TEST(PaletteEditorFrameViewsTest, ThePaneDrawsItsBorderOverItsContent) {
  plexa_app_test::ensureAppQtApplication();
  auto* content = new QWidget;
  content->setAutoFillBackground(true);
  QPalette red;
  red.setColor(QPalette::Window, Qt::red);
  content->setPalette(red);
  PaletteEditorPaneView pane(content, UIStyle::legacy);
  pane.setPalette(panewerk::lightAppearance());
  pane.resize(100, 60);
  const QImage image = pane.grab().toImage();
  const QColor middle = image.pixelColor(50, 30);
  const QColor edge = image.pixelColor(50, 0);
  EXPECT_EQ(middle, QColor(Qt::red)) << "the content covers the pane";
  EXPECT_NE(edge, QColor(Qt::red)) << "the border lies over the content's edge";
}

}  // namespace
}  // namespace plexa_app_palette_editor_test
