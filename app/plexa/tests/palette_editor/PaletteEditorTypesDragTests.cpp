// Reordering types by dragging them in the palette editor's grid: when a press becomes a drag,
// what the drag carries and shows, which drags the grid takes, the bar that shows where the types
// land, the drop as one undoable step; and the Edit menu's Delete while the grid has the focus.

// The core before Qt: Qt's keyword macros would break its declarations.
#include "PaletteEditorSheetTestSupport.h"
#include "panewerk/popover/Popover.h"
#include "plexa_app/clipboard/PasteboardTypes.h"
#include "plexa_app/palette_editor/PaletteEditorTypesDeleteConfirmation.h"
#include "plexa_app/palette_editor/PaletteEditorTypeEditorPane.h"
#include "plexa_app/palette_editor/PaletteEditorTypesDrag.h"
#include "plexa_app/type_editor/TypeEditorViewController.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>
#include <QWindow>

#include <functional>
#include <optional>

namespace plexa_app_palette_editor_sheet_test {
namespace {

using plexa_app::PaletteEditorTypesCollectionView;
using plexa_app::PaletteEditorWindow;

QPixmap filledCard(QColor colour, qreal ratio = 1) {
  QPixmap card(QSize(80, 80) * ratio);
  card.setDevicePixelRatio(ratio);
  card.fill(colour);
  return card;
}

class PaletteEditorTypesDragImageTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { plexa_app_test::ensureAppQtApplication(); }
};

TEST_F(PaletteEditorTypesDragImageTest, PilesTheCardsUnderThePressedOne) {
  const struct {
    const char* what;
    std::size_t others;
    qreal ratio;
    QSize expectedSize;
  } cases[] = {
      {"one card", 0, 1, {80, 80}},
      {"three cards", 2, 1, {88, 88}},
      {"many cards show only a few below", 7, 1, {92, 92}},
      {"a high-density screen", 2, 2, {88, 88}},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.what);
    const std::vector<QPixmap> others(each.others, filledCard(Qt::blue, each.ratio));
    const plexa_app::PaletteEditorTypesDragImage image =
        plexa_app::makePaletteEditorTypesDragImage(filledCard(Qt::red, each.ratio), QPoint(29, 31), others);
    EXPECT_EQ(image.pixmap.size() / image.pixmap.devicePixelRatio(), each.expectedSize);
    EXPECT_EQ(image.pixmap.devicePixelRatio(), each.ratio);
    EXPECT_EQ(image.hotSpot, QPoint(29, 31)) << "the pointer holds the pressed card where it was pressed";
    const QImage pixels = image.pixmap.toImage();
    const auto at = [&](int x, int y) { return pixels.pixelColor(QPoint(x, y) * each.ratio); };
    EXPECT_EQ(at(2, 2), QColor(Qt::red)) << "the pressed card lies on top";
    EXPECT_EQ(at(79, 79), QColor(Qt::red));
    const int corner = each.expectedSize.width() - 1;
    EXPECT_EQ(at(corner, corner), each.others == 0 ? QColor(Qt::red) : QColor(Qt::blue));
    EXPECT_EQ(at(corner, 1).alpha(), each.others == 0 ? 255 : 0) << "nothing beside the pile";
  }
}

TEST_F(PaletteEditorTypesDragImageTest, TheDataIsTheMarkerAlone) {
  const std::unique_ptr<QMimeData> data = plexa_app::makePaletteEditorTypesDragMimeData();
  EXPECT_EQ(data->formats(), QStringList{plexa_app::dragMoveTypesPasteboardType()});
  EXPECT_TRUE(data->data(plexa_app::dragMoveTypesPasteboardType()).isEmpty());
}

class PaletteEditorTypesDragTest : public PaletteEditorOpenSheetTest {
 protected:
  // The sheet of a document of four element types, type 0 used.
  PaletteEditorWindow* openFourTypes() {
    openDocument(4);
    if (HasFatalFailure()) return nullptr;
    return openEditor();
  }
  static QPoint cardCentre(PaletteEditorWindow& sheet, std::int64_t index) {
    return gridOf(sheet).itemView(index)->geometry().center();
  }
  // Halfway between the centres of two neighbouring cards of one row.
  static QPoint between(PaletteEditorWindow& sheet, std::int64_t left) {
    return (cardCentre(sheet, left) + cardCentre(sheet, left + 1)) / 2;
  }
  static std::vector<plexa_model::ObjectTypeIdentifier> elementTypeOrder(PaletteEditorWindow& sheet) {
    const plexa_model::EditedPalette& palette = editorState(sheet).palette;
    std::vector<plexa_model::ObjectTypeIdentifier> order;
    for (std::int64_t index = 0; index < gridOf(sheet).numberOfItems(); ++index)
      order.push_back(palette.identifierOfType(plexa_model::ObjectTypeKind::elementType, index));
    return order;
  }

  // Presses a card, moves the pointer by `offset` with the button held and releases it.
  static void pressAndMove(QWidget& grid, QPoint from, QPoint offset) {
    QTest::mousePress(&grid, Qt::LeftButton, {}, from);
    const QPointF to(from + offset);
    QMouseEvent move(QEvent::MouseMove, to, grid.mapToGlobal(to), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(&grid, &move);
    QTest::mouseRelease(&grid, Qt::LeftButton, {}, (from + offset));
    settle();
  }

  // The drag events a drop target sees, from a source that `lookup` names.
  static bool enter(QWidget& grid, QPoint at, const QMimeData& data) {
    QDragEnterEvent event(at, Qt::MoveAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(&grid, &event);
    return event.isAccepted();
  }
  static bool moveOver(QWidget& grid, QPoint at, const QMimeData& data) {
    QDragMoveEvent event(at, Qt::MoveAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(&grid, &event);
    return event.isAccepted();
  }
  static void leave(QWidget& grid) {
    QDragLeaveEvent event;
    QApplication::sendEvent(&grid, &event);
  }
  static Qt::DropAction drop(QWidget& grid, QPoint at, const QMimeData& data) {
    QDropEvent event(QPointF(at), Qt::MoveAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(&grid, &event);
    return event.isAccepted() ? event.dropAction() : Qt::IgnoreAction;
  }
};

TEST_F(PaletteEditorTypesDragTest, APressBecomesADragOfTheSelectionPastTheDragDistance) {
  PaletteEditorWindow* sheet = openFourTypes();
  ASSERT_TRUE(sheet);
  PaletteEditorTypesCollectionView& grid = gridOf(*sheet);
  struct Started {
    QStringList formats;
    QByteArray payload;
    Qt::DropActions actions;
    QSize pixmapSize;
    QPoint hotSpot;
    // Beside the card, in its margin: nothing, so that only cards show.
    int marginAlpha;
    plexa_core::PaletteEditorIndexSet selection;
  };
  std::vector<Started> drags;
  grid.setDragRunner([&](QDrag& drag, Qt::DropActions actions) {
    drags.push_back({drag.mimeData()->formats(), drag.mimeData()->data(plexa_app::dragMoveTypesPasteboardType()),
                     actions, drag.pixmap().size() / drag.pixmap().devicePixelRatio(), drag.hotSpot(),
                     drag.pixmap().toImage().pixelColor(QPoint(1, 1) * drag.pixmap().devicePixelRatio()).alpha(),
                     editorState(*sheet).viewState.selectionIndices});
    return Qt::IgnoreAction;
  });
  const int distance = QApplication::startDragDistance();

  // Type 2 selected; a short move on the unselected type 0 is a click.
  select(*sheet, {2});
  const QPoint card0 = cardCentre(*sheet, 0);
  pressAndMove(grid, card0, QPoint(distance - 1, 0));
  EXPECT_TRUE(drags.empty());
  EXPECT_EQ(editorState(*sheet).viewState.selectionIndices, (plexa_core::PaletteEditorIndexSet{0}));

  // Further, it drags; an unselected card is selected first and dragged alone.
  select(*sheet, {2});
  pressAndMove(grid, card0 + QPoint(-5, -3), QPoint(0, distance));
  ASSERT_EQ(drags.size(), 1u);
  EXPECT_EQ(drags[0].formats, QStringList{plexa_app::dragMoveTypesPasteboardType()});
  EXPECT_TRUE(drags[0].payload.isEmpty());
  EXPECT_EQ(drags[0].actions, Qt::DropActions(Qt::MoveAction)) << "move only";
  EXPECT_EQ(drags[0].pixmapSize, QSize(80, 80)) << "one card, without its title";
  EXPECT_EQ(drags[0].marginAlpha, 0) << "no background behind the card";
  // The press's place in the card, which lies at the top left of its item.
  EXPECT_EQ(drags[0].hotSpot, card0 + QPoint(-5, -3) - grid.itemView(0)->geometry().topLeft());
  EXPECT_EQ(drags[0].selection, (plexa_core::PaletteEditorIndexSet{0}));

  // A selected card drags the whole selection, its cards piled.
  select(*sheet, {0, 1, 3});
  pressAndMove(grid, cardCentre(*sheet, 1), QPoint(distance, distance));
  ASSERT_EQ(drags.size(), 2u);
  EXPECT_EQ(drags[1].selection, (plexa_core::PaletteEditorIndexSet{0, 1, 3}));
  EXPECT_EQ(drags[1].pixmapSize, QSize(88, 88));
  EXPECT_EQ(grid.numberOfItems(), 4) << "a drag dropped nowhere changes nothing";

  // A press on empty space still draws a band: nothing is dragged.
  select(*sheet, {});
  const QPoint empty(grid.width() - 4, grid.height() - 4);
  ASSERT_FALSE(grid.itemAt(empty));
  pressAndMove(grid, empty, cardCentre(*sheet, 3) - empty);
  EXPECT_EQ(drags.size(), 2u);
  EXPECT_EQ(editorState(*sheet).viewState.selectionIndices, (plexa_core::PaletteEditorIndexSet{3}));
}

TEST_F(PaletteEditorTypesDragTest, PressesOnTheCardsThroughTheWindowReachTheGrid) {
  PaletteEditorWindow* sheet = openFourTypes();
  ASSERT_TRUE(sheet);
  PaletteEditorTypesCollectionView& grid = gridOf(*sheet);
  QWindow* window = sheet->windowHandle();
  ASSERT_TRUE(window);
  std::vector<plexa_core::PaletteEditorIndexSet> dragged;
  grid.setDragRunner([&](QDrag&, Qt::DropActions) {
    dragged.push_back(editorState(*sheet).viewState.selectionIndices);
    return Qt::IgnoreAction;
  });
  const auto inWindow = [&](QPoint inGrid) { return grid.mapTo(sheet, inGrid); };

  // A click on a card selects its type, as it does on the widget itself.
  QTest::mouseClick(window, Qt::LeftButton, {}, inWindow(cardCentre(*sheet, 1)));
  settle();
  EXPECT_EQ(editorState(*sheet).viewState.selectionIndices, (plexa_core::PaletteEditorIndexSet{1}));

  // A press on a title that moves away drags its type.
  const QRect item = grid.itemView(2)->geometry();
  const QPoint title(item.center().x(), item.bottom() - 12);
  ASSERT_EQ(grid.itemAt(title), std::optional<std::int64_t>(2));
  QTest::mousePress(window, Qt::LeftButton, {}, inWindow(title));
  QTest::mouseMove(window, inWindow(title + QPoint(QApplication::startDragDistance(), 0)));
  QTest::mouseRelease(window, Qt::LeftButton, {}, inWindow(title + QPoint(QApplication::startDragDistance(), 0)));
  settle();
  EXPECT_EQ(dragged, (std::vector<plexa_core::PaletteEditorIndexSet>{{2}}));
}

TEST_F(PaletteEditorTypesDragTest, DroppingTheFirstTypeAfterTheThirdIsOneUndoableReorder) {
  PaletteEditorWindow* sheet = openFourTypes();
  ASSERT_TRUE(sheet);
  PaletteEditorTypesCollectionView& grid = gridOf(*sheet);
  ASSERT_GE(grid.numberOfColumns(), 4);
  // Qt names a drag's source only inside `QDrag::exec`: during this test's drags it is the grid.
  grid.setDragSourceLookup([&](const QDropEvent&) -> const QObject* { return &grid; });
  const std::vector<plexa_model::ObjectTypeIdentifier> before = elementTypeOrder(*sheet);
  const std::size_t undoSteps = editorState(*sheet).undoState.undoSteps().size();

  struct Seen {
    bool entered = false;
    bool barAfterEnter = false;
    QRect barOverFirst;
    QRect barAfterThird;
    Qt::DropAction dropped = Qt::IgnoreAction;
    bool barAfterDrop = true;
  } seen;
  grid.setDragRunner([&](QDrag& drag, Qt::DropActions) {
    const QMimeData& data = *drag.mimeData();
    const plexa_app::PaletteEditorTypesDropIndicator& bar = grid.dropIndicator();
    seen.entered = enter(grid, cardCentre(*sheet, 0), data);
    seen.barAfterEnter = bar.isVisible();
    // Over the dragged card itself: the bar stands on it, at the middle of its 80-point column.
    moveOver(grid, cardCentre(*sheet, 0) + QPoint(10, 0), data);
    seen.barOverFirst = bar.geometry();
    moveOver(grid, between(*sheet, 2), data);
    seen.barAfterThird = bar.geometry();
    seen.dropped = drop(grid, between(*sheet, 2), data);
    seen.barAfterDrop = bar.isVisible();
    return seen.dropped;
  });
  select(*sheet, {});
  pressAndMove(grid, cardCentre(*sheet, 0), QPoint(QApplication::startDragDistance(), 0));

  EXPECT_TRUE(seen.entered);
  EXPECT_TRUE(seen.barAfterEnter);
  // The bar is 2 × 64, centred on its line, at the card's top 8 below the row's top.
  const QRect firstCard = grid.itemView(0)->geometry();
  EXPECT_EQ(seen.barOverFirst, QRect(firstCard.left() + 40 - 1, firstCard.top() + 8, 2, 64));
  const QRect fourthCard = grid.itemView(3)->geometry();
  EXPECT_EQ(seen.barAfterThird, QRect(fourthCard.left() - 1, fourthCard.top() + 8, 2, 64));
  EXPECT_EQ(seen.dropped, Qt::MoveAction);
  EXPECT_FALSE(seen.barAfterDrop);
  EXPECT_FALSE(grid.dropIndicator().isVisible()) << "gone when the drag ends";

  settle();
  EXPECT_EQ(elementTypeOrder(*sheet), (std::vector{before[1], before[2], before[0], before[3]}));
  EXPECT_EQ(editorState(*sheet).undoState.undoSteps().size(), undoSteps + 1) << "one step for the drop";
  EXPECT_EQ(editorState(*sheet).viewState.selectionIndices, (plexa_core::PaletteEditorIndexSet{2}))
      << "the moved type stays selected";
  EXPECT_FALSE(documentState().undoState.canUndo()) << "the document waits for Apply";

  editorOf(*sheet).undo();
  settle();
  EXPECT_EQ(elementTypeOrder(*sheet), before);
}

TEST_F(PaletteEditorTypesDragTest, OnlyThisGridsOwnReorderDragsAreTaken) {
  PaletteEditorWindow* sheet = openFourTypes();
  ASSERT_TRUE(sheet);
  PaletteEditorTypesCollectionView& grid = gridOf(*sheet);
  select(*sheet, {0});
  const std::vector<plexa_model::ObjectTypeIdentifier> before = elementTypeOrder(*sheet);
  QWidget otherGrid;
  const std::unique_ptr<QMimeData> marker = plexa_app::makePaletteEditorTypesDragMimeData();
  QMimeData text;
  text.setText("a type");
  const struct {
    const char* what;
    const QObject* source;
    const QMimeData* data;
  } cases[] = {
      {"another document's palette editor", &otherGrid, marker.get()},
      {"another program", nullptr, marker.get()},
      {"this grid without the marker", &grid, &text},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.what);
    grid.setDragSourceLookup([&](const QDropEvent&) { return each.source; });
    const QPoint target = between(*sheet, 2);
    EXPECT_FALSE(enter(grid, target, *each.data));
    EXPECT_FALSE(moveOver(grid, target, *each.data));
    EXPECT_FALSE(grid.dropIndicator().isVisible());
    EXPECT_EQ(drop(grid, target, *each.data), Qt::IgnoreAction);
    settle();
    EXPECT_EQ(elementTypeOrder(*sheet), before);
    EXPECT_FALSE(editorOf(*sheet).canUndo());
  }
}

TEST_F(PaletteEditorTypesDragTest, TheBarFollowsTheDragAndGoesWhenItLeavesOrDropsInPlace) {
  PaletteEditorWindow* sheet = openFourTypes();
  ASSERT_TRUE(sheet);
  PaletteEditorTypesCollectionView& grid = gridOf(*sheet);
  grid.setDragSourceLookup([&](const QDropEvent&) -> const QObject* { return &grid; });
  select(*sheet, {1});
  const std::unique_ptr<QMimeData> data = plexa_app::makePaletteEditorTypesDragMimeData();
  const plexa_app::PaletteEditorTypesDropIndicator& bar = grid.dropIndicator();
  EXPECT_FALSE(bar.isVisible());

  ASSERT_TRUE(enter(grid, between(*sheet, 2), *data));
  EXPECT_TRUE(bar.isVisible());
  const QRect afterThird = bar.geometry();
  ASSERT_TRUE(moveOver(grid, cardCentre(*sheet, 0) - QPoint(10, 0), *data));
  EXPECT_EQ(bar.geometry().x(), grid.itemView(0)->geometry().left() - 1) << "left of the first card";
  EXPECT_NE(bar.geometry(), afterThird);
  leave(grid);
  EXPECT_FALSE(bar.isVisible());

  // Back in, and dropped where the type already is: refused, the bar gone, nothing to undo.
  ASSERT_TRUE(enter(grid, cardCentre(*sheet, 1), *data));
  EXPECT_TRUE(bar.isVisible());
  EXPECT_EQ(drop(grid, cardCentre(*sheet, 1), *data), Qt::IgnoreAction);
  EXPECT_FALSE(bar.isVisible());
  EXPECT_FALSE(editorOf(*sheet).canUndo());
}

TEST_F(PaletteEditorTypesDragTest, TheEditMenusDeleteIsTheGridsWhileItHasTheFocus) {
  // Types 0 and 1 used, 2 and 3 not.
  openDocument(4, true, 2);
  if (HasFatalFailure()) return;
  PaletteEditorWindow* sheet = openEditor();
  ASSERT_TRUE(sheet);
  PaletteEditorTypesCollectionView& grid = gridOf(*sheet);
  plexa_app::CommandAction* deleteItem = findCommandItem(*bar, "delete:");
  ASSERT_TRUE(deleteItem);
  const struct {
    const char* what;
    plexa_core::PaletteEditorIndexSet selection;
    QString title;
    bool enabled;
  } cases[] = {
      {"two used types", {0, 1}, "Delete (Types in Use)", false},
      {"one used type", {0}, "Delete (Type in Use)", false},
      {"a used and an unused type", {1, 2}, "Delete", true},
      {"unused types", {2, 3}, "Delete", true},
      {"nothing", {}, "Delete", false},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.what);
    select(*sheet, each.selection);
    grid.setFocus();
    ASSERT_EQ(QApplication::focusWidget(), &grid);
    EXPECT_EQ(router.validate(*deleteItem), each.enabled);
    EXPECT_EQ(deleteItem->text(), each.title);
  }

  // Triggered with a mix, it asks first and deletes nothing yet.
  select(*sheet, {1, 2});
  grid.setFocus();
  EXPECT_TRUE(router.perform(*deleteItem));
  settle();
  panewerk::Popover* popover = sheet->editorViewController().typesDeleteConfirmationViewController().popover();
  EXPECT_TRUE(popover && popover->isShown());
  EXPECT_EQ(grid.numberOfItems(), 4);
  if (popover) popover->close();
  settle();
  QApplication::setActiveWindow(sheet);

  // Unused types alone go at once.
  select(*sheet, {3});
  grid.setFocus();
  ASSERT_EQ(QApplication::focusWidget(), &grid);
  EXPECT_TRUE(router.perform(*deleteItem));
  settle();
  EXPECT_EQ(grid.numberOfItems(), 3);

  // In the type editor's title field the grid does not answer it.
  select(*sheet, {2});
  plexa_app::BaseTypeEditorFormViewController* form = sheet->editorViewController()
                                                          .typeEditorPaneViewController()
                                                          .typeEditorViewController()
                                                          .formViewController()
                                                          .innerViewController();
  ASSERT_TRUE(form && form->initialFirstResponder());
  form->initialFirstResponder()->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), form->initialFirstResponder());
  EXPECT_NE(router.targetFor("delete:"), static_cast<plexa_app::CommandTarget*>(&grid));
  EXPECT_FALSE(router.validate(*deleteItem));
}

TEST_F(PaletteEditorTypesDragTest, TheEditMenusDuplicateAndSelectAllActOnTheTypesWhileTheGridHasTheFocus) {
  openDocument(3);
  if (HasFatalFailure()) return;
  PaletteEditorWindow* sheet = openEditor();
  ASSERT_TRUE(sheet);
  PaletteEditorTypesCollectionView& grid = gridOf(*sheet);
  plexa_app::CommandAction* duplicateItem = findCommandItem(*bar, "duplicate:");
  plexa_app::CommandAction* selectAllItem = findCommandItem(*bar, "selectAll:");
  ASSERT_TRUE(duplicateItem && selectAllItem);

  select(*sheet, {});
  grid.setFocus();
  ASSERT_EQ(QApplication::focusWidget(), &grid);
  EXPECT_EQ(router.targetFor("duplicate:"), static_cast<plexa_app::CommandTarget*>(&grid));
  EXPECT_FALSE(router.validate(*duplicateItem)) << "nothing to duplicate";
  EXPECT_TRUE(router.validate(*selectAllItem));
  EXPECT_TRUE(router.perform(*selectAllItem));
  settle();
  EXPECT_EQ(grid.selectionIndices(), (plexa_core::PaletteEditorIndexSet{0, 1, 2}));

  select(*sheet, {1});
  grid.setFocus();
  EXPECT_TRUE(router.validate(*duplicateItem));
  EXPECT_TRUE(router.perform(*duplicateItem));
  settle();
  EXPECT_EQ(grid.numberOfItems(), 4);
  EXPECT_TRUE(editorOf(*sheet).canUndo());
}

}  // namespace
}  // namespace plexa_app_palette_editor_sheet_test
