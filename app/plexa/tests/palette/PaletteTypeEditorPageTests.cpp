// The palette popover's type editor page in a real document window: New pushes it, the form
// edits the type on the spot, Use adds an object of a new type (one undo step), Escape and
// Discard go back to the palette, Return commits a title before it confirms, and only presses
// that clearly leave the popover close it.

// The core before Qt: Qt's keyword macros would break its declarations.
#include "PalettePopoverTestSupport.h"
#include "plexa_app/palette/PaletteTypeEditorViewController.h"
#include "plexa_app/type_editor/ElementTypeEditorFormViewController.h"
#include "plexa_app/type_editor/TypeEditorFormControls.h"
#include "plexa_app/type_editor/TypeEditorViewController.h"
#include "plexa_model/diagram/DiagramTypeQueries.h"

#include <QAbstractItemView>
#include <QMainWindow>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>
#include <QWindow>

#include <memory>

#include "panewerk/factories/SegmentedControl.h"
#include "panewerk/factories/ToolbarItems.h"

namespace plexa_app_palette_popover_test {
namespace {

using plexa_app::PaletteTypeEditorViewController;

class PaletteTypeEditorPageTest : public PalettePopoverTest {
 protected:
  // A document with three element types and the Add New Element popover open on its canvas.
  std::shared_ptr<Document> openWithPopover() {
    std::shared_ptr<Document> document = openThreeTypes();
    popoverOf(*document).setAnimationClock(clock);
    addNewElement(*document);
    return document;
  }
  // Slides to the end.
  void settle(Document& document) {
    const std::shared_ptr<wayfold::Wayfold>& popover = popoverOf(document).popover();
    for (int frame = 0; frame < 8 && popover && popover->isInLiveTransition(); ++frame) {
      clock->advance(1);
      QCoreApplication::processEvents();
    }
    QCoreApplication::processEvents();
  }
  static QPushButton* barButton(Document& document, const QString& title) {
    for (QPushButton* button : popoverWindow(document).findChildren<QPushButton*>())
      if (button->text() == title && button->isVisible()) return button;
    return nullptr;
  }
  // Clicks New in the palette page's bar and answers the type editor page it slid to.
  std::shared_ptr<PaletteTypeEditorViewController> pushNewType(Document& document) {
    QPushButton* create = barButton(document, QStringLiteral("New"));
    EXPECT_NE(create, nullptr);
    if (create == nullptr) return nullptr;
    create->click();
    settle(document);
    return std::dynamic_pointer_cast<PaletteTypeEditorViewController>(
        popoverOf(document).popover()->navigationStack().top());
  }
  static plexa_app::ElementTypeEditorFormViewController& elementFormOf(PaletteTypeEditorViewController& page) {
    return *page.editorViewController().formViewController().elementTypeEditorFormViewController();
  }
  static std::size_t elementTypeCount(Document& document) {
    return plexa_model::allElementTypeIdentifiers(document.presenter()->store()->state().diagram).size();
  }
  static bool isPaletteOnTop(Document& document) {
    return popoverOf(document).popover()->navigationStack().top() == popoverOf(document).palettePage();
  }

  std::shared_ptr<wayfold::ManualAnimationClock> clock = std::make_shared<wayfold::ManualAnimationClock>();
};

TEST_F(PaletteTypeEditorPageTest, NewThenDiamondThenUseAddsOneElementOfANewDiamondTypeThatOneUndoTakesAway) {
  std::shared_ptr<Document> document = openWithPopover();
  const std::size_t elementsBefore = elementCount(*document);
  ASSERT_EQ(elementTypeCount(*document), 3u);

  std::shared_ptr<PaletteTypeEditorViewController> page = pushNewType(*document);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->topBarTitle(), QStringLiteral("New Element Type"));
  ASSERT_NE(page->confirmButton(), nullptr);
  EXPECT_EQ(page->confirmButton()->text(), QStringLiteral("Use"));
  EXPECT_EQ(page->discardButton()->text(), QStringLiteral("Discard"));
  EXPECT_EQ(popoverOf(*document).popover()->popover().behavior(), panewerk::PopoverBehavior::applicationDefined);
  EXPECT_TRUE(page->isDismissalEventMonitorInstalled());
  plexa_app::ElementTypeEditorFormViewController& form = elementFormOf(*page);
  EXPECT_EQ(page->initialFirstResponder(), &form.titleTextField());
  EXPECT_EQ(QApplication::focusWidget(), &form.titleTextField());
  // On the canvas the canvas itself previews the edit.
  EXPECT_EQ(page->editorViewController().previewViewController(), nullptr);
  ASSERT_TRUE(insertionRuns(*document));

  form.shapePopUpButton().activated(4);
  EXPECT_FALSE(form.alignmentSegmentedControl().isEnabled());
  EXPECT_EQ(form.alignmentSegmentedControl().selectedSegment(), 1);
  const auto* session =
      document->presenter()->store()->state().interactionState.currentSessionAs<plexa_core::ElementInsertionSession>();
  ASSERT_NE(session, nullptr);
  using Descriptor = plexa_core::ObjectInsertionSessionTypeDescriptor<plexa_model::ElementType>;
  ASSERT_TRUE(session->state.typeDescriptor.is<Descriptor::Edited>());
  EXPECT_EQ(session->state.typeDescriptor.as<Descriptor::Edited>().values.attributes.shape,
            plexa_model::ElementShape::diamond);

  page->confirmButton()->click();
  QCoreApplication::processEvents();
  EXPECT_FALSE(popoverOf(*document).isShown());
  EXPECT_FALSE(insertionRuns(*document));
  const plexa_model::Diagram& diagram = document->presenter()->store()->state().diagram;
  ASSERT_EQ(elementCount(*document), elementsBefore + 1);
  ASSERT_EQ(elementTypeCount(*document), 4u);
  std::size_t diamonds = 0;
  for (const auto& identifier : diagram.allElementIdentifiers())
    if (plexa_model::loadElementType(diagram, diagram.loadElement(identifier).typeIdentifier).attributes().shape ==
        plexa_model::ElementShape::diamond)
      ++diamonds;
  EXPECT_EQ(diamonds, 1u);

  const auto& canvas = document->presenter()->canvasViewPresenter();
  ASSERT_TRUE(canvas->canUndo());
  canvas->undo();
  EXPECT_EQ(elementCount(*document), elementsBefore);
  EXPECT_EQ(elementTypeCount(*document), 3u);
}

TEST_F(PaletteTypeEditorPageTest, EscapeAndDiscardGoBackToThePaletteWithThePopoverOpenAndNothingAdded) {
  std::shared_ptr<Document> document = openWithPopover();
  const std::size_t elementsBefore = elementCount(*document);
  for (const bool withEscape : {true, false}) {
    SCOPED_TRACE(withEscape);
    std::shared_ptr<PaletteTypeEditorViewController> page = pushNewType(*document);
    ASSERT_NE(page, nullptr);
    plexa_app::TypeEditorFormTextField& field = elementFormOf(*page).titleTextField();
    ASSERT_EQ(QApplication::focusWidget(), &field);
    QTest::keyClicks(&field, QStringLiteral("Temporary"));
    if (withEscape)
      QTest::keyClick(&field, Qt::Key_Escape);
    else
      page->discardButton()->click();
    settle(*document);
    EXPECT_TRUE(popoverOf(*document).isShown());
    EXPECT_TRUE(isPaletteOnTop(*document));
    EXPECT_FALSE(page->isDismissalEventMonitorInstalled());
    EXPECT_EQ(popoverOf(*document).popover()->popover().behavior(), panewerk::PopoverBehavior::transient);
    // The canvas previews the palette's selected type again.
    EXPECT_TRUE(insertionRuns(*document));
    EXPECT_EQ(elementCount(*document), elementsBefore);
    EXPECT_EQ(elementTypeCount(*document), 3u);
  }
  // Closing the palette afterwards keeps no type of the pages left behind.
  QTest::keyClick(&gridOf(*document), Qt::Key_Escape);
  QCoreApplication::processEvents();
  EXPECT_FALSE(popoverOf(*document).isShown());
  EXPECT_EQ(elementTypeCount(*document), 3u);
}

TEST_F(PaletteTypeEditorPageTest, ReturnFirstCommitsTheTypedTitleKeepingTheFocusThenConfirms) {
  std::shared_ptr<Document> document = openWithPopover();
  std::shared_ptr<PaletteTypeEditorViewController> page = pushNewType(*document);
  ASSERT_NE(page, nullptr);
  plexa_app::TypeEditorFormTextField& field = elementFormOf(*page).titleTextField();
  ASSERT_EQ(QApplication::focusWidget(), &field);
  const auto form = page->presenter()->activeFormPresenter().elementTypeForm();
  int titleCommits = 0;
  reactive::ScopedDisposable counting(
      form->didUpdateTitleSignal().observe([&titleCommits](const auto&) { ++titleCommits; }));

  QTest::keyClicks(&field, QStringLiteral("Start"));
  QTest::keyClick(&field, Qt::Key_Return);
  EXPECT_EQ(titleCommits, 1);
  EXPECT_EQ(form->values().title, std::optional<std::string>("Start"));
  EXPECT_TRUE(popoverOf(*document).isShown());
  EXPECT_EQ(QApplication::focusWidget(), &field);

  const std::size_t elementsBefore = elementCount(*document);
  QTest::keyClick(&field, Qt::Key_Return);
  QCoreApplication::processEvents();
  EXPECT_FALSE(popoverOf(*document).isShown());
  EXPECT_EQ(titleCommits, 1);
  const plexa_model::Diagram& diagram = document->presenter()->store()->state().diagram;
  ASSERT_EQ(elementCount(*document), elementsBefore + 1);
  std::size_t titled = 0;
  for (const auto& identifier : plexa_model::allElementTypeIdentifiers(diagram))
    if (plexa_model::loadElementType(diagram, identifier).title() == std::optional<std::string>("Start")) ++titled;
  EXPECT_EQ(titled, 1u);
}

TEST_F(PaletteTypeEditorPageTest, PressesInOtherWindowsAndInTheOpenShapeListLeaveItOpenAPressOnTheCanvasClosesIt) {
  std::shared_ptr<Document> document = openWithPopover();
  std::shared_ptr<PaletteTypeEditorViewController> page = pushNewType(*document);
  ASSERT_NE(page, nullptr);

  QWidget other;
  other.setGeometry(700, 500, 200, 120);
  other.show();
  QCoreApplication::processEvents();
  press(other, QPoint(50, 50));
  release(other, QPoint(50, 50));
  QCoreApplication::processEvents();
  EXPECT_TRUE(popoverOf(*document).isShown());

  plexa_app::TypeEditorFormPopUpButton& shapes = elementFormOf(*page).shapePopUpButton();
  shapes.showPopup();
  QWidget* list = shapes.view()->window();
  ASSERT_NE(list, &popoverWindow(*document));
  press(*list, list->rect().center());
  release(*list, list->rect().center());
  shapes.hidePopup();
  QCoreApplication::processEvents();
  EXPECT_TRUE(popoverOf(*document).isShown());

  QWidget* window = document->documentWindow();
  // The middle of the canvas's visible part.
  QWidget& scroll = scrollOf(*document);
  const QPoint onCanvas = scroll.mapTo(window, scroll.rect().center());
  ASSERT_NE(window->childAt(onCanvas), nullptr);
  press(*window, onCanvas);
  release(*window, onCanvas);
  QCoreApplication::processEvents();
  EXPECT_FALSE(popoverOf(*document).isShown());
}

TEST(PaletteTypeEditorPageDismissalTest, OnlyTheCentralWidgetAndToolbarControlsOfThePopoversWindowClose) {
  plexa_app_test::ensureAppQtApplication();
  QMainWindow window;
  auto* central = new QWidget;
  auto* inside = new QWidget(central);
  window.setCentralWidget(central);
  QToolBar* toolbar = window.addToolBar(QStringLiteral("tools"));
  std::unique_ptr<QWidgetAction> item = panewerk::makeSegmentedControlToolbarItem(
      QStringLiteral("setType"), {{QStringLiteral("element"), std::nullopt}}, nullptr);
  toolbar->addAction(item.get());
  auto* segments = dynamic_cast<panewerk::SegmentedControl*>(toolbar->widgetForAction(item.get()));
  ASSERT_NE(segments, nullptr);
  window.show();
  QWidget popover(nullptr, Qt::Tool | Qt::FramelessWindowHint);
  popover.winId();
  popover.windowHandle()->setTransientParent(window.windowHandle());
  QWidget stranger;
  stranger.winId();

  using Page = PaletteTypeEditorViewController;
  EXPECT_TRUE(Page::pressClosesPopover(popover, *central));
  EXPECT_TRUE(Page::pressClosesPopover(popover, *inside));
  EXPECT_TRUE(Page::pressClosesPopover(popover, *segments->segmentButton(0)));
  EXPECT_FALSE(Page::pressClosesPopover(popover, *toolbar));
  EXPECT_FALSE(Page::pressClosesPopover(popover, window));
  EXPECT_FALSE(Page::pressClosesPopover(popover, stranger));
  EXPECT_FALSE(Page::pressClosesPopover(popover, popover));
  toolbar->removeAction(item.get());
}

}  // namespace
}  // namespace plexa_app_palette_popover_test
