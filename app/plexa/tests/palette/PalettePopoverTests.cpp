// The palette popover of a real document window: its sizes, opening it from the menu, choosing a
// type by hovering and clicking, dragging a card onto the canvas, the button-like cards of a set
// palette, the ways it closes, the empty state, the context menu and the palette commands.

// The core before Qt: Qt's keyword macros would break its declarations.
#include "PalettePopoverTestSupport.h"
#include "plexa_app/canvas/CanvasView.h"
#include "plexa_app/clipboard/PasteboardTypes.h"
#include "plexa_app/menus/MainMenu.h"
#include "plexa_app/palette/PaletteCollectionView.h"
#include "plexa_app/palette/PaletteItemView.h"
#include "plexa_app/palette/PaletteViewController.h"
#include "plexa_app/routing/CommandRouter.h"
#include "plexa_app/window/PalettePopoverController.h"
#include "plexa_core/interaction/ElementInsertionSession.h"
#include "plexa_core/presenters/palette/PaletteConfiguration.h"
#include "plexa_qt_shared/resources/StringTable.h"
#include "wayfold/navigation/Wayfold.h"

#include <QAction>
#include <QApplication>
#include <QCommonStyle>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QProxyStyle>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>
#include <QStyleFactory>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

namespace plexa_app_palette_popover_test {
namespace {

using plexa_app::CommandAction;
using plexa_app::PaletteCollectionView;
using plexa_app::PaletteCollectionViewLayout;
using plexa_app::PaletteItemView;
using plexa_app::PalettePopoverController;
using plexa_app::PalettePopoverSize;
using plexa_app::PaletteViewController;
using plexa_app_document_test::Document;
using plexa_app_document_test::elementViewFrame;
using Layout = PaletteCollectionViewLayout;

// --- Sizes

TEST(PalettePopoverSizeTest, HeightsFollowTheRowsAndMoreThanSixteenTypesScrollWithHalfALastRow) {
  struct Case {
    std::int64_t numberOfItems;
    qreal withTitles;
    qreal withoutTitles;
    bool scrollable;
  };
  const qreal scroller = 15;
  for (const Case& each : {Case{0, 218, 168, false}, Case{1, 218, 168, false}, Case{8, 218, 168, false},
                           Case{9, 323, 248, false}, Case{12, 323, 248, false}, Case{13, 428, 328, false},
                           Case{16, 428, 328, false}, Case{17, 359, 284, true}, Case{40, 359, 284, true}}) {
    SCOPED_TRACE(each.numberOfItems);
    const PalettePopoverSize titled = PalettePopoverSize::of({each.numberOfItems, true}, scroller);
    const PalettePopoverSize untitled = PalettePopoverSize::of({each.numberOfItems, false}, scroller);
    EXPECT_EQ(titled.collectionViewHeight, each.withTitles);
    EXPECT_EQ(untitled.collectionViewHeight, each.withoutTitles);
    EXPECT_EQ(titled.isCollectionViewScrollable, each.scrollable);
    EXPECT_EQ(titled.width, each.scrollable ? 328 + scroller : 328);
  }
  // Scroll bars over the content take no width.
  EXPECT_EQ(PalettePopoverSize::of({17, true}, 0).width, 328);
}

TEST(PalettePopoverSizeTest, WidthsAndHeightsOfTheLayout) {
  using Inset = Layout::SectionInsetKind;
  EXPECT_EQ(Layout::width(4, Inset::narrow, 15, false), 328);
  EXPECT_EQ(Layout::width(4, Inset::narrow, 15, true), 343);
  EXPECT_EQ(Layout::width(1, Inset::narrow, 15, false), 88);
  EXPECT_EQ(Layout::width(0, Inset::narrow, 15, true), 0);
  EXPECT_EQ(Layout::width(3, Inset::regular, 0, false), 256);
  EXPECT_EQ(Layout::height(4, 2, true, Inset::narrow, Layout::HeightComputationMode::fullRows), 218);
  EXPECT_EQ(Layout::height(4, 4, true, Inset::narrow, Layout::HeightComputationMode::halfLastRow), 359);
  EXPECT_EQ(Layout::height(4, 1, false, Inset::regular, Layout::HeightComputationMode::fullRows), 96);
  EXPECT_EQ(Layout::height(0, 3, true, Inset::narrow, Layout::HeightComputationMode::fullRows), 0);
  EXPECT_EQ(Layout::height(4, 0, true, Inset::narrow, Layout::HeightComputationMode::fullRows), 0);
  EXPECT_EQ(Layout::itemFrame(5, 4, true, Inset::narrow), QRectF(84, 109, 80, 105));
}

using plexa_app_test::TransientScrollBarStyle;

TEST(PalettePopoverSizeTest, TheScrollerTakesTheStylesExtentUnlessItIsTransient) {
  plexa_app_test::ensureAppQtApplication();
  QCommonStyle common;
  EXPECT_EQ(Layout::verticalScrollerWidth(common), common.pixelMetric(QStyle::PM_ScrollBarExtent));
  EXPECT_GT(Layout::verticalScrollerWidth(common), 0);
  TransientScrollBarStyle transient;
  EXPECT_EQ(Layout::verticalScrollerWidth(transient), 0);
}

// --- The popover in a document window

CommandAction* findCommandItem(const QWidget& menu, const std::string& command) {
  for (QAction* action : menu.findChildren<QAction*>())
    if (auto* item = dynamic_cast<CommandAction*>(action); item && item->command().name == command) return item;
  return nullptr;
}

// How many colours a part of an image shows.
int colourCount(const QImage& image, const QRect& part) {
  QSet<QRgb> colours;
  for (int y = part.top(); y <= part.bottom(); ++y)
    for (int x = part.left(); x <= part.right(); ++x) colours.insert(image.pixel(x, y));
  return static_cast<int>(colours.size());
}

TEST_F(PalettePopoverTest, AddNewElementOpensBelowTheCanvasAndAClickOnTheHoveredCardInsertsOneUndoableElement) {
  std::shared_ptr<Document> document = openThreeTypes();
  plexa_app::CanvasView& canvas = canvasOf(*document);
  auto* bar = plexa_app::buildMenuBar(plexa_app::mainMenuDescription(strings, std::nullopt), router, strings,
                                      document->documentWindow());
  CommandAction* addElement = findCommandItem(*bar, "addNewElementFromMainMenu:");
  ASSERT_NE(addElement, nullptr);
  EXPECT_EQ(addElement->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Return));
  ASSERT_TRUE(router.perform(*addElement));
  QCoreApplication::processEvents();

  PalettePopoverController& popover = popoverOf(*document);
  ASSERT_TRUE(popover.isShown());
  ASSERT_TRUE(popover.shownRequest());
  EXPECT_EQ(popover.shownRequest()->popoverPositioningInfo.positioningView.data(), &canvas);
  const QPointF anchor = popover.shownRequest()->popoverPositioningInfo.positioningRect.topLeft();
  const QPoint anchorOnScreen = canvas.mapToGlobal(anchor.toPoint());
  QWidget& window = popoverWindow(*document);
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(popover.popover()->popover().shownEdge(), Qt::BottomEdge);
  EXPECT_GE(window.geometry().top(), anchorOnScreen.y());
  EXPECT_LT(window.geometry().left(), anchorOnScreen.x());
  EXPECT_GT(window.geometry().right(), anchorOnScreen.x());
  EXPECT_EQ(popover.popover()->configuration().width, 328);
  EXPECT_EQ(popover.palettePage()->topBarTitle(), QStringLiteral("Add New Element"));
  // The preview of the first type follows the pointer's place on the canvas.
  EXPECT_TRUE(insertionRuns(*document));

  // Three drawn cards.
  PaletteCollectionView& grid = gridOf(*document);
  ASSERT_EQ(grid.numberOfItems(), 3);
  const QImage picture = window.grab().toImage();
  for (std::int64_t index = 0; index < 3; ++index) {
    SCOPED_TRACE(index);
    plexa_app::TypeCellCardView* card = grid.itemView(index)->cellView()->cardView();
    EXPECT_GT(card->contentDrawCount(), 0);
    const QRect inner(card->mapTo(&window, QPoint(16, 16)), QSize(48, 48));
    EXPECT_GT(colourCount(picture, inner), 3);
  }

  // The margin around a card does not select it; hovering the second card does: its ring shows,
  // the first's goes.
  moveTo(window, grid.itemView(2)->mapTo(&window, QPoint(3, 40)));
  EXPECT_EQ(grid.presenter()->indexOfSelectedItem(), 0);
  const QPoint second = cardCentre(*document, 1);
  moveTo(window, second);
  EXPECT_EQ(grid.presenter()->indexOfSelectedItem(), 1);
  EXPECT_EQ(grid.itemView(1)->cellView()->highlightState(), plexa_app::TypeCellHighlightState::selected);
  EXPECT_EQ(grid.itemView(0)->cellView()->highlightState(), plexa_app::TypeCellHighlightState::none);

  // A click on it inserts one element of its type and closes the popover.
  const auto secondType = paletteOfElementTypes(3).elementTypes()[1].identifier;
  const std::size_t before = elementCount(*document);
  press(window, second);
  EXPECT_EQ(grid.itemView(1)->cellView()->highlightState(), plexa_app::TypeCellHighlightState::pressed);
  release(window, second);
  QCoreApplication::processEvents();
  EXPECT_FALSE(popover.isShown());
  EXPECT_FALSE(insertionRuns(*document));
  const auto& store = document->presenter()->store();
  ASSERT_EQ(elementCount(*document), before + 1);
  std::size_t ofSecondType = 0;
  for (const auto& identifier : store->state().diagram.allElementIdentifiers())
    if (store->state().diagram.loadElement(identifier).typeIdentifier == secondType) ++ofSecondType;
  EXPECT_EQ(ofSecondType, 1u);

  // One undo takes it away.
  const auto& canvasPresenter = document->presenter()->canvasViewPresenter();
  ASSERT_TRUE(canvasPresenter->canUndo());
  canvasPresenter->undo();
  EXPECT_EQ(elementCount(*document), before);
}

TEST_F(PalettePopoverTest, ArrowKeysMoveTheSelectionAndReturnConfirmsIt) {
  std::shared_ptr<Document> document = open(
      plexa_app_document_test::boxesDiagram({{"a", plexa_model::GridRect(2, 3, 6, 4)}}, paletteOfElementTypes(6)));
  focusCanvas(*document);
  addNewElement(*document);
  PaletteCollectionView& grid = gridOf(*document);
  EXPECT_EQ(popoverOf(*document).palettePage()->initialFirstResponder(), &grid);
  struct Step {
    Qt::Key key;
    std::int64_t selected;
  };
  // Right crosses into the next row, Up and Down go by a row and stop at the ends; Space and
  // letters do nothing.
  for (const Step& step : {Step{Qt::Key_Right, 1}, Step{Qt::Key_Right, 2}, Step{Qt::Key_Right, 3},
                           Step{Qt::Key_Right, 4}, Step{Qt::Key_Down, 4}, Step{Qt::Key_Up, 0}, Step{Qt::Key_Up, 0},
                           Step{Qt::Key_Left, 0}, Step{Qt::Key_Down, 4}, Step{Qt::Key_Right, 5},
                           Step{Qt::Key_Right, 5}, Step{Qt::Key_Space, 5}, Step{Qt::Key_A, 5}}) {
    QTest::keyClick(&grid, step.key);
    EXPECT_EQ(grid.presenter()->indexOfSelectedItem(), step.selected) << QKeySequence(step.key).toString().toStdString();
  }
  EXPECT_TRUE(popoverOf(*document).isShown());
  const std::size_t before = elementCount(*document);
  QTest::keyClick(&grid, Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_FALSE(popoverOf(*document).isShown());
  EXPECT_EQ(elementCount(*document), before + 1);
}

TEST_F(PalettePopoverTest, ASevenPointMoveStillConfirmsAnEightPointMoveDragsANewElementOntoTheCanvas) {
  std::shared_ptr<Document> document = openThreeTypes();
  plexa_app::CanvasView& canvas = canvasOf(*document);
  const std::size_t before = elementCount(*document);

  addNewElement(*document);
  QWidget* window = &popoverWindow(*document);
  const QPoint start = cardCentre(*document, 2);
  moveTo(*window, start);
  press(*window, start);
  moveTo(*window, start + QPoint(7, 0));
  release(*window, start + QPoint(7, 0));
  QCoreApplication::processEvents();
  EXPECT_FALSE(popoverOf(*document).isShown());
  EXPECT_EQ(elementCount(*document), before + 1);

  // Dragged: the canvas takes the drop; the popover stays open and confirms nothing.
  addNewElement(*document);
  window = &popoverWindow(*document);
  const QPointF drop = elementViewFrame(*document, plexa_model::Diagram::ElementIdentifier("a")).bottomRight() +
                       QPointF(160, 120);
  QStringList formats;
  QSize dragImage;
  QPoint hotSpot;
  bool shownDuringDrag = false;
  plexa_app::TypeCellHighlightState highlightDuringDrag = plexa_app::TypeCellHighlightState::pressed;
  PaletteItemView* dragged = gridOf(*document).itemView(2);
  PaletteItemView::setDragRunner([&](QDrag& drag) {
    formats = drag.mimeData()->formats();
    dragImage = drag.pixmap().size() / drag.pixmap().devicePixelRatio();
    hotSpot = drag.hotSpot();
    shownDuringDrag = popoverOf(*document).isShown() && QApplication::activeWindow() == window;
    highlightDuringDrag = dragged->cellView()->highlightState();
    const QPointF onCanvas = canvas.localPoint(drop);
    QDragEnterEvent enter(onCanvas.toPoint(), Qt::CopyAction, drag.mimeData(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&canvas, &enter);
    QDragMoveEvent move(onCanvas.toPoint(), Qt::CopyAction, drag.mimeData(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&canvas, &move);
    QDropEvent dropEvent(onCanvas, Qt::CopyAction, drag.mimeData(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&canvas, &dropEvent);
    return dropEvent.isAccepted() ? Qt::CopyAction : Qt::IgnoreAction;
  });
  const QPoint from = cardCentre(*document, 2, QPoint(-10, -10));
  moveTo(*window, from);
  press(*window, from);
  moveTo(*window, from + QPoint(0, 8));
  QCoreApplication::processEvents();

  EXPECT_EQ(formats, QStringList{plexa_app::dragAddElementPasteboardType()});
  EXPECT_EQ(dragImage, QSize(80, 80));
  // The press's place in the card.
  EXPECT_EQ(hotSpot, QPoint(29, 29));
  EXPECT_TRUE(shownDuringDrag);
  EXPECT_EQ(highlightDuringDrag, plexa_app::TypeCellHighlightState::none);
  // The canvas hid the palette when the drag came in; the drop alone inserted.
  EXPECT_FALSE(popoverOf(*document).isShown());
  ASSERT_EQ(elementCount(*document), before + 2);
  const auto& state = document->presenter()->store()->state();
  const auto thirdType = paletteOfElementTypes(3).elementTypes()[2].identifier;
  std::size_t atDrop = 0;
  for (const auto& identifier : state.diagram.allElementIdentifiers())
    if (state.diagram.loadElement(identifier).typeIdentifier == thirdType &&
        elementViewFrame(*document, identifier).contains(drop))
      ++atDrop;
  EXPECT_EQ(atDrop, 1u);
}

TEST_F(PalettePopoverTest, TheCardsOfASetTypePaletteActAsButtons) {
  std::shared_ptr<Document> document = openThreeTypes();
  const plexa_model::Diagram::ElementIdentifier a("a");
  const auto& store = document->presenter()->store();
  const auto thirdType = paletteOfElementTypes(3).elementTypes()[2].identifier;
  const auto& canvasPresenter = document->presenter()->canvasViewPresenter();
  canvasPresenter->selectAll();
  canvasPresenter->setElementType(plexa_core::CanvasCommandSource::mainMenu);
  QCoreApplication::processEvents();
  ASSERT_TRUE(popoverOf(*document).isShown());
  EXPECT_EQ(popoverOf(*document).palettePage()->topBarTitle(), QStringLiteral("Set Element Type"));
  QWidget& window = popoverWindow(*document);
  const QPoint card = cardCentre(*document, 2);
  const QPoint outside = cardCentre(*document, 2, QPoint(0, -60));

  // Out and released outside: nothing.
  moveTo(window, card);
  press(window, card);
  moveTo(window, outside);
  EXPECT_EQ(gridOf(*document).itemView(2)->cellView()->highlightState(), plexa_app::TypeCellHighlightState::none);
  release(window, outside);
  QCoreApplication::processEvents();
  EXPECT_TRUE(popoverOf(*document).isShown());
  EXPECT_NE(store->state().diagram.loadElement(a).typeIdentifier, thirdType);

  // Out and back in before the release: the type is set.
  press(window, card);
  moveTo(window, outside);
  moveTo(window, card + QPoint(3, 3));
  EXPECT_EQ(gridOf(*document).itemView(2)->cellView()->highlightState(), plexa_app::TypeCellHighlightState::pressed);
  release(window, card + QPoint(3, 3));
  QCoreApplication::processEvents();
  EXPECT_FALSE(popoverOf(*document).isShown());
  EXPECT_EQ(store->state().diagram.loadElement(a).typeIdentifier, thirdType);
}

TEST_F(PalettePopoverTest, EscapeAPressOutsideAndASecondShowEachCloseOnceLeavingNoPreview) {
  std::shared_ptr<Document> document = openThreeTypes();
  PalettePopoverController& controller = popoverOf(*document);
  int closes = 0;
  const auto countCloses = [&] {
    return controller.popover()->popover().willClose().observe([&closes](auto) { ++closes; });
  };

  // Escape.
  addNewElement(*document);
  reactive::ScopedDisposable counting(countCloses());
  ASSERT_TRUE(insertionRuns(*document));
  QTest::keyClick(&gridOf(*document), Qt::Key_Escape);
  QCoreApplication::processEvents();
  EXPECT_FALSE(controller.isShown());
  EXPECT_EQ(controller.popover(), nullptr);
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(insertionRuns(*document));

  // A press in the document window.
  closes = 0;
  addNewElement(*document);
  counting = reactive::ScopedDisposable(countCloses());
  ASSERT_TRUE(insertionRuns(*document));
  QWidget* documentWindow = document->documentWindow();
  const QPoint onCanvas = canvasOf(*document).mapTo(documentWindow, QPoint(20, 20));
  QTest::mousePress(documentWindow->windowHandle(), Qt::LeftButton, {}, onCanvas);
  QTest::mouseRelease(documentWindow->windowHandle(), Qt::LeftButton, {}, onCanvas);
  QCoreApplication::processEvents();
  EXPECT_FALSE(controller.isShown());
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(insertionRuns(*document));

  // A second show: the first popover's page hears of its close before the next presenter exists.
  closes = 0;
  addNewElement(*document);
  counting = reactive::ScopedDisposable(countCloses());
  const PaletteViewController* first = controller.palettePage().get();
  const std::weak_ptr<plexa_core::PalettePresenter> firstPresenter = controller.palettePage()->presenter();
  // Each dispatch: which page the popover shows then, and whether a preview runs after it.
  std::vector<std::string> order;
  reactive::ScopedDisposable dispatches(document->presenter()->store()->observeDispatched(
      [&](const plexa_core::DocumentStore::Dispatched&) {
        order.push_back(std::string(controller.palettePage().get() == first ? "first" : "other") +
                        (insertionRuns(*document) ? "+" : "-"));
      }));
  addNewElement(*document);
  EXPECT_EQ(closes, 1);
  // The first page's close ended its preview before the second popover began its own.
  const auto ended = std::find(order.begin(), order.end(), "first-");
  ASSERT_NE(ended, order.end()) << ::testing::PrintToString(order);
  EXPECT_EQ(std::count(ended, order.end(), "first+"), 0);
  EXPECT_EQ(order.back(), "other+");
  EXPECT_TRUE(controller.isShown());
  EXPECT_NE(controller.palettePage()->presenter(), firstPresenter.lock());
  EXPECT_TRUE(insertionRuns(*document));
  controller.close();
  EXPECT_FALSE(insertionRuns(*document));
}

TEST_F(PalettePopoverTest, AChangeOfTheApplicationsStyleClosesThePopoverSizedForTheOldOne) {
  std::shared_ptr<Document> document = openThreeTypes();
  addNewElement(*document);
  const QString previous = QApplication::style()->name();
  QApplication::setStyle(QStyleFactory::create(previous == QStringLiteral("fusion") ? QStringLiteral("windows")
                                                                                      : QStringLiteral("fusion")));
  const bool shownAfterChange = popoverOf(*document).isShown();
  QApplication::setStyle(QStyleFactory::create(previous));
  EXPECT_FALSE(shownAfterChange);
  EXPECT_FALSE(insertionRuns(*document));
}

TEST_F(PalettePopoverTest, APaletteWithoutElementTypesInvitesToCreateTheFirst) {
  std::shared_ptr<Document> document = open(plexa_app_document_test::boxesDiagram({}, paletteOfElementTypes(0)));
  focusCanvas(*document);
  addNewElement(*document);
  std::shared_ptr<PaletteViewController> page = popoverOf(*document).palettePage();
  ASSERT_NE(page->emptyStateViewController(), nullptr);
  EXPECT_EQ(page->collectionViewController(), nullptr);
  QPushButton& button = page->emptyStateViewController()->newTypeButton();
  EXPECT_EQ(button.text(), QStringLiteral("New Type"));
  EXPECT_EQ(QApplication::focusWidget(), &button);
  EXPECT_EQ(page->emptyStateViewController()->label().text(),
            QStringLiteral("Create the first element type to use with \na new element."));
  EXPECT_GE(page->emptyStateViewController()->view().height(), 180);
  EXPECT_EQ(PaletteViewController::buttonMinWidth, 70);
  EXPECT_GE(button.width(), 70);
  int presses = 0;
  QObject::connect(&button, &QPushButton::clicked, [&presses] { ++presses; });
  QTest::keyClick(&button, Qt::Key_Return);
  EXPECT_EQ(presses, 1);
}

TEST_F(PalettePopoverTest, TheEmptyStateLabelBreaksBeforeItsLastANew) {
  using Empty = plexa_app::PaletteEmptyStateViewController;
  EXPECT_EQ(Empty::labelText(QStringLiteral("Create the first relationship type to use with a new relationship.")),
            QStringLiteral("Create the first relationship type to use with \na new relationship."));
  EXPECT_EQ(Empty::labelText(QStringLiteral("a new a new thing")), QStringLiteral("a new \na new thing"));
  EXPECT_EQ(Empty::labelText(QStringLiteral("Nothing to break")), QStringLiteral("Nothing to break"));
}

TEST_F(PalettePopoverTest, ARightClickOnTheSelectedCardShowsItsTypeCommandsAndEmptySpaceShowsNone) {
  std::shared_ptr<Document> document = openThreeTypes();
  addNewElement(*document);
  PaletteCollectionView& grid = gridOf(*document);
  QWidget& window = popoverWindow(*document);
  moveTo(window, cardCentre(*document, 1));
  ASSERT_EQ(grid.presenter()->indexOfSelectedItem(), 1);

  std::unique_ptr<QMenu> menu(grid.makeContextMenu(window.mapToGlobal(cardCentre(*document, 1))));
  ASSERT_NE(menu, nullptr);
  const QList<QAction*> items = menu->actions();
  ASSERT_EQ(items.size(), 4);
  EXPECT_EQ(items[0]->text(), QStringLiteral("Edit Type…"));
  EXPECT_EQ(items[1]->text(), QStringLiteral("Duplicate…"));
  EXPECT_TRUE(items[2]->isSeparator());
  EXPECT_EQ(items[3]->text(), QStringLiteral("Show in Document Palette…"));
  for (QAction* item : items) EXPECT_TRUE(item->isEnabled());
  menu.reset();
  // Another card than the selected one, and the room below the cards: no menu.
  EXPECT_EQ(grid.makeContextMenu(window.mapToGlobal(cardCentre(*document, 2))), nullptr);
  EXPECT_EQ(grid.makeContextMenu(grid.mapToGlobal(QPoint(160, grid.height() - 2))), nullptr);

  // A real right click, and Meta+click, pop the menu up over the popover. (Offscreen, closing
  // the menu leaves no window active, which closes the popover: each opens its own.)
  for (const bool withMeta : {true, false}) {
    SCOPED_TRACE(withMeta);
    if (!popoverOf(*document).isShown()) addNewElement(*document);
    QWidget& shownWindow = popoverWindow(*document);
    const QPoint at = cardCentre(*document, 1);
    moveTo(shownWindow, at);
    const std::size_t before = elementCount(*document);
    if (withMeta) {
      press(shownWindow, at, Qt::MetaModifier);
      QTest::mouseRelease(shownWindow.windowHandle(), Qt::LeftButton, Qt::MetaModifier, at);
    } else {
      QWidget* under = shownWindow.childAt(at);
      ASSERT_NE(under, nullptr);
      QContextMenuEvent event(QContextMenuEvent::Mouse, under->mapFrom(&shownWindow, at), shownWindow.mapToGlobal(at));
      QApplication::sendEvent(under, &event);
    }
    auto* shown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->actions().size(), 4);
    // The card was not pressed: nothing was inserted, the popover is still there.
    EXPECT_EQ(elementCount(*document), before);
    EXPECT_TRUE(popoverOf(*document).isShown());
    EXPECT_EQ(gridOf(*document).itemView(1)->cellView()->highlightState(), plexa_app::TypeCellHighlightState::selected);
    shown->close();
    QCoreApplication::processEvents();
  }
}

TEST_F(PalettePopoverTest, ThePageAnswersThePaletteCommandsAndEditTypeOnlyWhileATypeCanBeEdited) {
  const auto commandNamed = [](const PaletteViewController& page, const std::string& name) -> CommandAction* {
    for (CommandAction* action : page.commandActions())
      if (action->command().name == name) return action;
    return nullptr;
  };
  for (const std::size_t typeCount : {std::size_t{3}, std::size_t{0}}) {
    SCOPED_TRACE(typeCount);
    std::shared_ptr<Document> document =
        open(plexa_app_document_test::boxesDiagram({}, paletteOfElementTypes(typeCount)), "commands.plexa");
    focusCanvas(*document);
    const auto clock = std::make_shared<wayfold::ManualAnimationClock>();
    popoverOf(*document).setAnimationClock(clock);
    addNewElement(*document);
    std::shared_ptr<PaletteViewController> page = popoverOf(*document).palettePage();
    ASSERT_EQ(page->commandActions().size(), 5u);
    // The main menu's keys, answered by the page from the popover's focus.
    QWidget& window = popoverWindow(*document);
    auto* bar = plexa_app::buildMenuBar(plexa_app::mainMenuDescription(strings, std::nullopt), router, strings,
                                        document->documentWindow());
    ASSERT_TRUE(window.isAncestorOf(QApplication::focusWidget()));
    for (CommandAction* action : page->commandActions()) {
      SCOPED_TRACE(action->command().name);
      EXPECT_EQ(action->shortcut(), findCommandItem(*bar, action->command().name)->shortcut());
      EXPECT_FALSE(action->shortcut().isEmpty());
      EXPECT_EQ(action->shortcutContext(), Qt::WindowShortcut);
      EXPECT_TRUE(window.isAncestorOf(qobject_cast<QWidget*>(action->parent())));
      EXPECT_NE(router.targetFor(action->command().name), nullptr);
      EXPECT_EQ(router.validate(*action), action->command().name != "editType:" || typeCount > 0);
    }

    // Edit Type asks for the type editor with a selected type, and does nothing without one.
    int editorRequests = 0;
    reactive::ScopedDisposable requests(page->presenter()->wantsNavigateToTypeEditorSignal().observe(
        [&editorRequests](const auto&) { ++editorRequests; }));
    CommandAction* editType = commandNamed(*page, "editType:");
    ASSERT_NE(editType, nullptr);
    EXPECT_EQ(editType->shortcut(), QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_T));
    editType->trigger();
    EXPECT_EQ(editorRequests, typeCount > 0 ? 1 : 0);
    // New Type always does.
    commandNamed(*page, "createNewType:")->trigger();
    EXPECT_EQ(editorRequests, typeCount > 0 ? 2 : 1);
    // Each request pushed a type editor page; back to the palette page.
    const std::shared_ptr<wayfold::Wayfold>& navigation = popoverOf(*document).popover();
    EXPECT_EQ(navigation->navigationStack().pushedContentViewControllers().size(), typeCount > 0 ? 2u : 1u);
    while (navigation->navigationStack().top() != page) navigation->navigationStack().top()->pop();
    for (int frame = 0; frame < 8 && navigation->isInLiveTransition(); ++frame) {
      clock->advance(1);
      QCoreApplication::processEvents();
    }
    ASSERT_FALSE(navigation->isInLiveTransition());
    // Customize Palette closes the popover to open the editor.
    int editorOpenings = 0;
    reactive::ScopedDisposable openings(document->presenter()->wantsPresentPaletteEditorSignal().observe(
        [&editorOpenings](const auto&) { ++editorOpenings; }));
    commandNamed(*page, "showRelationshipTypes:")->trigger();
    EXPECT_FALSE(popoverOf(*document).isShown());
    EXPECT_EQ(editorOpenings, 1);
    document->close();
    QCoreApplication::processEvents();
  }
}

}  // namespace
}  // namespace plexa_app_palette_popover_test
