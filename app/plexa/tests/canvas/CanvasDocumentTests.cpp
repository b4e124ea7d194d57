// The canvas of a real document window: commands and their menu items, Ctrl with the wheel,
// drops from the palette, the geometry debug overlay, the cursor, what a new window shows and
// the palette that waits for a scroll.

// The core before Qt: Qt's keyword macros would break its declarations.
#include "../window/DocumentWindowTestSupport.h"
#include "plexa_app/canvas/CanvasGeometryDebugOverlayView.h"
#include "plexa_app/canvas/CanvasScrollView.h"
#include "plexa_app/canvas/CanvasView.h"
#include "plexa_app/canvas/CanvasViewController.h"
#include "plexa_app/clipboard/ClipboardController.h"
#include "plexa_app/clipboard/PasteboardTypes.h"
#include "plexa_app/menus/CanvasContextMenu.h"
#include "plexa_app/menus/MainMenu.h"
#include "plexa_app/routing/CommandRouter.h"
#include "plexa_app/window/DocumentWindowController.h"
#include "plexa_app/window/PalettePopoverController.h"
#include "plexa_core/events/DragPayload.h"
#include "plexa_core/presenters/palette/PaletteConfiguration.h"
#include "plexa_qt_shared/resources/StringTable.h"
#include "vellox_qt/conversions/QtConversions.h"
#include "vellox_qt/rendering/QtRenderer.h"
#include "vellox_qt/rendering/QtRendererContext.h"

#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QImage>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QVariantAnimation>
#include <QWheelEvent>

#include <memory>
#include <string>
#include <vector>

namespace plexa_app_document_test {
namespace {

using plexa_app::CanvasView;
using plexa_app::CommandAction;

void sendMouse(QWidget& view, QEvent::Type type, QPointF position, Qt::MouseButton button, Qt::MouseButtons buttons,
               std::uint64_t timestamp) {
  QMouseEvent event(type, position, view.mapToGlobal(position), button, buttons, Qt::NoModifier);
  event.setTimestamp(timestamp);
  QApplication::sendEvent(&view, &event);
}

// The first item of `menu` (or its submenus) that sends `command`.
CommandAction* findCommandItem(const QWidget& menu, const std::string& command) {
  for (QAction* action : menu.findChildren<QAction*>())
    if (auto* item = dynamic_cast<CommandAction*>(action); item && item->command().name == command) return item;
  return nullptr;
}

class CanvasDocumentTest : public DocumentWindowTest {
 protected:
  // Gives the window the size at which its visible canvas is `visible`.
  static void setVisibleSize(Document& document, QSize visible) {
    QMainWindow* window = document.documentWindow();
    const QSize viewport = scrollOf(document).viewport()->size();
    window->resize(window->size() + visible - viewport);
    QCoreApplication::processEvents();
    ASSERT_EQ(scrollOf(document).viewport()->size(), visible);
  }

  const plexa_qt_shared::StringTable& strings = plexa_qt_shared::mainStringTable();
  plexa_app::CommandRouter router;
};

TEST_F(CanvasDocumentTest, ANewWindowShowsItsContent) {
  std::shared_ptr<Document> document = openSample();
  ASSERT_TRUE(document);
  const QRectF visible = scrollOf(*document).documentVisibleRect();
  const vellox::Rect content = document->presenter()->canvasViewPresenter()->currentGeometryProperty().value().contentRect;
  const QRectF contentRect(content.x(), content.y(), content.width(), content.height());
  ASSERT_FALSE(contentRect.isEmpty());
  // On each axis: centred where it fits, else from its start, just inside the visible area.
  const qreal margin = plexa_app::CanvasScrollView::contentMargin;
  const auto expectShown = [margin](qreal start, qreal length, qreal visibleStart, qreal visibleLength) {
    if (length + 2 * margin <= visibleLength)
      EXPECT_LE(std::abs(start + length / 2 - (visibleStart + visibleLength / 2)), 1.0);
    else
      EXPECT_LE(std::abs(start - visibleStart - margin), 1.0);
  };
  expectShown(contentRect.x(), contentRect.width(), visible.x(), visible.width());
  expectShown(contentRect.y(), contentRect.height(), visible.y(), visible.height());

  // Content smaller than the window: centred in it.
  std::shared_ptr<Document> small = open(boxesDiagram({{"a", plexa_model::GridRect(2, 3, 6, 4)}}), "small.plexa");
  ASSERT_TRUE(small);
  const QRectF frame = elementViewFrame(*small, plexa_model::Diagram::ElementIdentifier("a"));
  const QPointF offCentre = frame.center() - scrollOf(*small).documentVisibleRect().center();
  EXPECT_LE(std::abs(offCentre.x()), 1.0);
  EXPECT_LE(std::abs(offCentre.y()), 1.0);
}

TEST_F(CanvasDocumentTest, CtrlWithTheWheelOverAnElementZoomsOneLevelAndKeepsTheElementUnderThePointer) {
  std::shared_ptr<Document> document = open(boxesDiagram({{"a", plexa_model::GridRect(2, 3, 6, 4)}}));
  CanvasView& canvas = canvasOf(*document);
  const auto& store = document->presenter()->store();
  const plexa_model::Diagram::ElementIdentifier a("a");
  const std::int64_t level = store->state().canvasState.scale.zoom.currentLevel.index;
  // A point a quarter into the element, where it is on screen.
  const QRectF before = elementViewFrame(*document, a);
  const QPointF pointer = before.topLeft() + QPointF(before.width() / 4, before.height() / 4);
  const QPointF onScreen = pointer - scrollOf(*document).documentVisibleRect().topLeft();

  QWheelEvent wheel(onScreen, canvas.mapToGlobal(onScreen), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::ControlModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(&canvas, &wheel);

  EXPECT_EQ(store->state().canvasState.scale.zoom.currentLevel.index, level + 1);
  const QRectF after = elementViewFrame(*document, a);
  EXPECT_GT(after.width(), before.width());
  // The same spot of the element is under the pointer, to the pixel.
  const QPointF spot = after.topLeft() + QPointF(after.width() / 4, after.height() / 4);
  const QPointF spotOnScreen = spot - scrollOf(*document).documentVisibleRect().topLeft();
  EXPECT_LE(std::abs(spotOnScreen.x() - onScreen.x()), 1.0);
  EXPECT_LE(std::abs(spotOnScreen.y() - onScreen.y()), 1.0);
}

TEST_F(CanvasDocumentTest, MenuItemsAreEnabledAndTitledForTheSelectionAndTheContextMenuKeepsItsTitles) {
  std::shared_ptr<Document> document = open(
      boxesDiagram({{"a", plexa_model::GridRect(2, 3, 6, 4)}, {"b", plexa_model::GridRect(12, 3, 6, 4)}}));
  CanvasView& canvas = canvasOf(*document);
  focusCanvas(*document);
  auto* bar = plexa_app::buildMenuBar(plexa_app::mainMenuDescription(strings, std::nullopt), router, strings,
                                      document->documentWindow());
  CommandAction* editDelete = findCommandItem(*bar, "delete:");
  CommandAction* undo = findCommandItem(*bar, "undo:");
  ASSERT_TRUE(editDelete && undo);
  ASSERT_EQ(router.targetFor("delete:"), static_cast<plexa_app::CommandTarget*>(&canvas));

  // Nothing selected.
  EXPECT_FALSE(router.validate(*editDelete));
  EXPECT_EQ(plexa_app::menuItemPlainText(*editDelete).toStdString(), "Delete");
  EXPECT_FALSE(router.validate(*undo));
  EXPECT_EQ(plexa_app::menuItemPlainText(*undo).toStdString(), "Undo");

  // Both elements: the Edit menu names them, the context menu keeps its own wording.
  document->presenter()->canvasViewPresenter()->selectAll();
  EXPECT_TRUE(router.validate(*editDelete));
  EXPECT_EQ(plexa_app::menuItemPlainText(*editDelete).toStdString(), "Delete Elements");
  std::unique_ptr<QMenu> context(plexa_app::buildCanvasContextMenu(
      plexa_core::CanvasContextMenuDescriptor::multipleElements(), router, strings, &canvas));
  CommandAction* contextDelete = findCommandItem(*context, "delete:");
  ASSERT_NE(contextDelete, nullptr);
  const QString contextTitle = plexa_app::menuItemPlainText(*contextDelete);
  std::vector<CommandAction*> contextItems;
  for (QAction* action : context->actions())
    if (auto* item = dynamic_cast<CommandAction*>(action)) contextItems.push_back(item);
  for (CommandAction* item : contextItems) router.validate(*item);
  EXPECT_TRUE(contextDelete->isEnabled());
  EXPECT_EQ(plexa_app::menuItemPlainText(*contextDelete), contextTitle);
  // Every item of the two-element menu applies now.
  for (CommandAction* item : contextItems) EXPECT_TRUE(item->isEnabled()) << item->command().name;

  // A move names itself in Undo: a click on the empty canvas, then a drag of one element.
  const QPointF empty = canvas.localPoint(
      elementViewFrame(*document, plexa_model::Diagram::ElementIdentifier("b")).bottomRight() + QPointF(60, 60));
  sendMouse(canvas, QEvent::MouseButtonPress, empty, Qt::LeftButton, Qt::LeftButton, 500);
  sendMouse(canvas, QEvent::MouseButtonRelease, empty, Qt::LeftButton, Qt::NoButton, 550);
  const QRectF frame = canvas.localRect(elementViewFrame(*document, plexa_model::Diagram::ElementIdentifier("a")));
  const float grid = document->presenter()->store()->state().canvasState.scale.gridSize();
  const QPointF start = frame.center() + QPointF(0, grid / 2);
  sendMouse(canvas, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton, 1000);
  sendMouse(canvas, QEvent::MouseMove, start + QPointF(grid, 0), Qt::NoButton, Qt::LeftButton, 1100);
  sendMouse(canvas, QEvent::MouseMove, start + QPointF(3 * grid, grid), Qt::NoButton, Qt::LeftButton, 1200);
  sendMouse(canvas, QEvent::MouseButtonRelease, start + QPointF(3 * grid, grid), Qt::LeftButton, Qt::NoButton, 1300);
  QCoreApplication::processEvents();
  EXPECT_TRUE(router.validate(*undo));
  EXPECT_EQ(plexa_app::menuItemPlainText(*undo).toStdString(), "Undo Move Element");
}

TEST_F(CanvasDocumentTest, PasteFollowsTheClipboardAndValidatingDecodesNothing) {
  std::shared_ptr<Document> document = open(boxesDiagram({{"a", plexa_model::GridRect(2, 3, 6, 4)}}));
  focusCanvas(*document);
  auto* bar = plexa_app::buildMenuBar(plexa_app::mainMenuDescription(strings, std::nullopt), router, strings,
                                      document->documentWindow());
  CommandAction* paste = findCommandItem(*bar, "paste:");
  CommandAction* copy = findCommandItem(*bar, "copy:");
  ASSERT_TRUE(paste && copy);

  // Another program's text.
  QGuiApplication::clipboard()->setText(QStringLiteral("some text"));
  EXPECT_FALSE(router.validate(*paste));

  // Our copy, then a foreign copy of the same bytes, which is decoded once however often the
  // menu validates.
  document->presenter()->canvasViewPresenter()->selectAll();
  ASSERT_TRUE(router.perform(*copy));
  EXPECT_TRUE(router.validate(*paste));
  const QByteArray bytes = QGuiApplication::clipboard()->mimeData()->data(plexa_app::subDiagramPasteboardType());
  ASSERT_FALSE(bytes.isEmpty());
  auto* foreign = new QMimeData();
  foreign->setData(plexa_app::subDiagramPasteboardType(), bytes);
  QGuiApplication::clipboard()->setMimeData(foreign);
  const std::int64_t decodes = plexa_app::clipboardPayloadDecodeCount();
  for (int validation = 0; validation < 5; ++validation) EXPECT_TRUE(router.validate(*paste));
  EXPECT_EQ(plexa_app::clipboardPayloadDecodeCount(), decodes + 1);

  const std::size_t elements = document->presenter()->store()->state().diagram.allElementIdentifiers().size();
  ASSERT_TRUE(router.perform(*paste));
  EXPECT_EQ(document->presenter()->store()->state().diagram.allElementIdentifiers().size(), elements + 1);
  QGuiApplication::clipboard()->clear();
}

// Menus are validated when they open and shortcuts when their key comes: during a drag each says
// no, after the release each says yes again (Paste's kept answer included).
TEST_F(CanvasDocumentTest, DocumentCommandsAreDisabledWhileADragHoldsThePointerAndBackAfterTheRelease) {
  std::shared_ptr<Document> document = open(boxesDiagram({{"a", plexa_model::GridRect(2, 3, 6, 4)}}));
  CanvasView& canvas = canvasOf(*document);
  focusCanvas(*document);
  auto* bar = plexa_app::buildMenuBar(plexa_app::mainMenuDescription(strings, std::nullopt), router, strings,
                                      document->documentWindow());
  CommandAction* paste = findCommandItem(*bar, "paste:");
  CommandAction* copy = findCommandItem(*bar, "copy:");
  CommandAction* undo = findCommandItem(*bar, "undo:");
  CommandAction* editDelete = findCommandItem(*bar, "delete:");
  ASSERT_TRUE(paste && copy && undo && editDelete);
  const auto& store = document->presenter()->store();
  const plexa_model::Diagram::ElementIdentifier a("a");
  document->presenter()->canvasViewPresenter()->selectAll();
  ASSERT_TRUE(router.perform(*copy));
  ASSERT_TRUE(router.validate(*paste));
  // A click on the empty canvas leaves nothing selected, as a person's first click would.
  const QPointF empty = canvas.localPoint(elementViewFrame(*document, a).bottomRight() + QPointF(60, 60));
  sendMouse(canvas, QEvent::MouseButtonPress, empty, Qt::LeftButton, Qt::LeftButton, 500);
  sendMouse(canvas, QEvent::MouseButtonRelease, empty, Qt::LeftButton, Qt::NoButton, 550);

  const float grid = store->state().canvasState.scale.gridSize();
  const auto drag = [&](std::uint64_t time, bool release) {
    const QPointF start = canvas.localPoint(elementViewFrame(*document, a).center() + QPointF(0, grid / 2));
    sendMouse(canvas, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton, time);
    sendMouse(canvas, QEvent::MouseMove, start + QPointF(grid, 0), Qt::NoButton, Qt::LeftButton, time + 100);
    sendMouse(canvas, QEvent::MouseMove, start + QPointF(2 * grid, 0), Qt::NoButton, Qt::LeftButton, time + 200);
    if (release)
      sendMouse(canvas, QEvent::MouseButtonRelease, start + QPointF(2 * grid, 0), Qt::LeftButton, Qt::NoButton,
                time + 300);
    QCoreApplication::processEvents();
  };
  const auto originOfA = [&] { return store->state().diagram.loadElement(a).geometry.frame.origin; };
  drag(1000, true);
  const plexa_model::GridPoint moved = originOfA();
  ASSERT_NE(moved, plexa_model::GridPoint(2, 3));
  // The second drag goes as far again.
  const plexa_model::GridPoint movedTwice(2 * moved.x.value - 2, 2 * moved.y.value - 3);
  ASSERT_TRUE(router.validate(*undo));

  drag(2000, false);
  EXPECT_FALSE(router.validate(*undo));
  EXPECT_FALSE(router.validate(*paste));
  // Performing refuses as well: the release, not the undo, decides where "a" ends.
  router.perform(*undo);
  QCoreApplication::processEvents();
  EXPECT_EQ(originOfA(), moved);

  const QPointF released = canvas.localPoint(elementViewFrame(*document, a).center() + QPointF(0, grid / 2));
  sendMouse(canvas, QEvent::MouseButtonRelease, released, Qt::LeftButton, Qt::NoButton, 2300);
  QCoreApplication::processEvents();
  EXPECT_EQ(originOfA(), movedTwice);
  EXPECT_TRUE(router.validate(*undo));
  EXPECT_TRUE(router.validate(*paste));
  EXPECT_TRUE(router.validate(*editDelete));
  ASSERT_TRUE(router.perform(*undo));
  EXPECT_EQ(originOfA(), moved);
  QGuiApplication::clipboard()->clear();
}

// Run once as it is and once more per display scale (QT_SCALE_FACTOR, see CMakeLists.txt): what
// the canvas paints at the display's ratio is, scaled down, what the renderer paints at ratio 1
// into a plain image, in every part of the view.
TEST_F(CanvasDocumentTest, TheVisibleCanvasIsPaintedWholeAtTheDisplaysPixelRatio) {
  std::shared_ptr<Document> document = openSample();
  ASSERT_TRUE(document);
  setVisibleSize(*document, QSize(900, 700));
  CanvasView& canvas = canvasOf(*document);
  const QRect visible = scrollOf(*document).documentVisibleRect().toAlignedRect();
  ASSERT_EQ(visible.size(), canvas.size());
  const qreal ratio = canvas.devicePixelRatioF();

  QImage painted = canvas.grab().toImage().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(painted.size(), (QSizeF(visible.size()) * ratio).toSize());
  painted = painted.scaled(visible.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);

  QImage expected(visible.size(), QImage::Format_RGB32);
  expected.fill(Qt::white);
  {
    QPainter painter(&expected);
    painter.translate(-QPointF(visible.topLeft()));
    vellox_qt::QtRendererContext context(painter, 1.0);
    document->presenter()->canvasViewPresenter()->render({vellox_qt::rectFromQt(QRectF(visible))}, *canvas.renderer(),
                                                          context);
  }

  // Blocks of 6 × 6 points: anti-aliasing and glyph hinting differ between ratios by a few
  // levels, an element's missing fill or outline by far more.
  constexpr int block = 6;
  int worst = 0;
  QPoint worstAt;
  for (int top = 0; top + block <= visible.height(); top += block)
    for (int left = 0; left + block <= visible.width(); left += block) {
      int sums[2][3] = {};
      for (int y = top; y < top + block; ++y)
        for (int x = left; x < left + block; ++x)
          for (int image = 0; image < 2; ++image) {
            const QRgb pixel = (image == 0 ? painted : expected).pixel(x, y);
            sums[image][0] += qRed(pixel);
            sums[image][1] += qGreen(pixel);
            sums[image][2] += qBlue(pixel);
          }
      for (int channel = 0; channel < 3; ++channel) {
        const int difference = std::abs(sums[0][channel] - sums[1][channel]) / (block * block);
        if (difference > worst) {
          worst = difference;
          worstAt = QPoint(left, top);
        }
      }
    }
  EXPECT_LE(worst, 24) << "at ratio " << ratio << ", block at " << worstAt.x() << ", " << worstAt.y();
}

// Past 16,777,215 points, the largest widget Qt makes: the canvas view covers the visible area only
// and the scroll range stands for the whole frame.
TEST_F(CanvasDocumentTest, AFarElementIsReachedAtTheEndOfTheScrollRange) {
  std::shared_ptr<Document> document = open(boxesDiagram(
      {{"a", plexa_model::GridRect(0, 0, 6, 4)}, {"far", plexa_model::GridRect(940000, 0, 6, 4)}}));
  CanvasView& canvas = canvasOf(*document);
  plexa_app::CanvasScrollView& scroll = scrollOf(*document);
  const QRectF far = elementViewFrame(*document, plexa_model::Diagram::ElementIdentifier("far"));
  ASSERT_GT(scroll.documentSize().width(), 16777215.0);
  ASSERT_LT(far.right(), scroll.documentSize().width());
  EXPECT_EQ(canvas.size(), scroll.viewport()->size());
  EXPECT_FALSE(scroll.documentVisibleRect().intersects(far));

  scroll.horizontalScrollBar()->setValue(scroll.horizontalScrollBar()->maximum());
  QCoreApplication::processEvents();
  const QRectF atEnd = scroll.documentVisibleRect();
  EXPECT_EQ(atEnd.right(), scroll.documentSize().width());
  // The element's column is in sight.
  EXPECT_GE(far.left(), atEnd.left());
  EXPECT_LE(far.right(), atEnd.right());
  EXPECT_EQ(canvas.size(), scroll.viewport()->size());
  // And it is painted there: its body differs from the empty canvas beside it.
  scroll.scrollToDocumentRect(far, false);
  ASSERT_TRUE(scroll.documentVisibleRect().contains(far));
  const QImage painted = canvas.grab().toImage();
  const QRectF onView = canvas.localRect(far);
  const QPoint inside = QPointF(onView.left() + onView.width() / 4, onView.center().y()).toPoint();
  const QPoint beside = QPointF(onView.left() - 2 * onView.width() / 3, onView.center().y()).toPoint();
  ASSERT_TRUE(painted.rect().contains(inside) && painted.rect().contains(beside));
  EXPECT_NE(painted.pixelColor(inside), painted.pixelColor(beside));
}

TEST_F(CanvasDocumentTest, TheGeometryOverlayShowsThePresentersGeometryAndItsItemFollowsIt) {
  std::shared_ptr<Document> document = open(boxesDiagram({{"a", plexa_model::GridRect(2, 3, 20, 10)}}));
  setVisibleSize(*document, QSize(1000, 700));
  CanvasView& canvas = canvasOf(*document);
  auto* bar = plexa_app::buildMenuBar(
      plexa_app::mainMenuDescription(strings, plexa_app::MenuDescription{"Debug", {plexa_app::MenuItemDescription::commandItem(
                                                                                        "Show Geometry Overlay",
                                                                                        "toggleShowGeometryOverlay:")}}),
      router, strings, document->documentWindow());
  CommandAction* item = findCommandItem(*bar, "toggleShowGeometryOverlay:");
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(canvas.validateCommand(item->command(), *item));
  EXPECT_FALSE(item->isChecked());

  canvas.performCommand(item->command());
  plexa_app::CanvasGeometryDebugOverlayView* overlay = canvas.geometryOverlay();
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(overlay->parentWidget(), &canvas);
  EXPECT_TRUE(overlay->testAttribute(Qt::WA_TransparentForMouseEvents));
  EXPECT_TRUE(canvas.validateCommand(item->command(), *item));
  EXPECT_TRUE(item->isChecked());

  const plexa_core::CanvasViewGeometry geometry =
      document->presenter()->canvasViewPresenter()->currentGeometryProperty().value();
  // Over the frame, wherever the canvas view shows it.
  EXPECT_EQ(overlay->geometry(),
            canvas.localRect(QRectF(0, 0, geometry.frameRect.width(), geometry.frameRect.height())).toAlignedRect());
  const std::vector<plexa_app::CanvasGeometryDebugOverlayView::Shape> shapes =
      plexa_app::CanvasGeometryDebugOverlayView::shapes(geometry);
  ASSERT_EQ(shapes.size(), 5u);
  EXPECT_EQ(shapes.back().path.boundingRect().center(), QPointF(384, 306));
  EXPECT_EQ(shapes.back().path.boundingRect().size(), QSizeF(10, 10));
  // The content band is the padding around the content, nothing inside it.
  EXPECT_EQ(shapes[3].path.boundingRect(), QRectF(420, 360, 360, 180));
  EXPECT_TRUE(shapes[2].path.contains(QPointF(200, 200)));
  EXPECT_FALSE(shapes[2].path.contains(QPointF(500, 400)));
  const QImage painted = overlay->grab().toImage();
  EXPECT_EQ(painted.pixelColor(384, 306), QColor(Qt::red));

  // Off, and on again: the same overlay.
  canvas.performCommand(item->command());
  EXPECT_EQ(canvas.geometryOverlay(), overlay);
  EXPECT_NE(overlay->parentWidget(), &canvas);
  canvas.validateCommand(item->command(), *item);
  EXPECT_FALSE(item->isChecked());
  canvas.performCommand(item->command());
  EXPECT_EQ(canvas.geometryOverlay(), overlay);
  EXPECT_EQ(overlay->parentWidget(), &canvas);
  canvas.validateCommand(item->command(), *item);
  EXPECT_TRUE(item->isChecked());

  // It follows a new geometry.
  setVisibleSize(*document, QSize(1200, 800));
  const plexa_core::CanvasViewGeometry larger =
      document->presenter()->canvasViewPresenter()->currentGeometryProperty().value();
  EXPECT_EQ(overlay->size(), QSizeF(larger.frameRect.width(), larger.frameRect.height()).toSize());
}

TEST_F(CanvasDocumentTest, APaletteTypeDroppedOnTheCanvasInsertsOneElementThere) {
  std::shared_ptr<Document> document = open(boxesDiagram({{"a", plexa_model::GridRect(2, 3, 6, 4)}}));
  CanvasView& canvas = canvasOf(*document);
  const auto& store = document->presenter()->store();
  const auto type = plexa_model::Palette::universal().elementTypes().back().identifier;
  const std::optional<std::vector<std::uint8_t>> bytes = plexa_core::DragPayload::insertElement(type).pasteboardBytes();
  ASSERT_TRUE(bytes);
  QMimeData data;
  data.setData(plexa_app::dragAddElementPasteboardType(),
               QByteArray(reinterpret_cast<const char*>(bytes->data()), qsizetype(bytes->size())));

  const QPointF drop = elementViewFrame(*document, plexa_model::Diagram::ElementIdentifier("a")).bottomRight() +
                       QPointF(200, 150);
  const QPointF dropOnView = canvas.localPoint(drop);
  QDragEnterEvent enter(dropOnView.toPoint() - QPoint(40, 30), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                        Qt::NoModifier);
  QApplication::sendEvent(&canvas, &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDragMoveEvent move(dropOnView.toPoint(), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&canvas, &move);
  EXPECT_TRUE(move.isAccepted());
  EXPECT_EQ(store->state().diagram.allElementIdentifiers().size(), 1u);
  const auto canvasOrigin = [&document] {
    const vellox::Point origin =
        document->presenter()->canvasViewPresenter()->currentGeometryProperty().value().boundingRectOrigin;
    return QPointF(origin.x, origin.y);
  };
  // The drop's canvas point: the inserted element moves the canvas in the view.
  const QPointF dropOnCanvas = drop - canvasOrigin();
  QDropEvent dropEvent(dropOnView, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&canvas, &dropEvent);
  EXPECT_TRUE(dropEvent.isAccepted());
  QCoreApplication::processEvents();

  std::vector<plexa_model::Diagram::ElementIdentifier> inserted;
  for (const auto& identifier : store->state().diagram.allElementIdentifiers())
    if (identifier.rawIdentifier() != "a") inserted.push_back(identifier);
  ASSERT_EQ(inserted.size(), 1u);
  EXPECT_EQ(store->state().diagram.loadElement(inserted.front()).typeIdentifier, type);
  EXPECT_TRUE(elementViewFrame(*document, inserted.front()).contains(dropOnCanvas + canvasOrigin()));
}

TEST_F(CanvasDocumentTest, APaletteRequestThatAsksToScrollWaitsForALiveScrollThenScrollsThenShows) {
  std::shared_ptr<Document> document = open(
      boxesDiagram({{"a", plexa_model::GridRect(2, 3, 6, 4)}, {"b", plexa_model::GridRect(80, 60, 6, 4)}}));
  plexa_app::DocumentWindowController& windowController = *document->windowController();
  const plexa_app::PalettePopoverController& popover = windowController.palettePopoverController();
  plexa_app::CanvasScrollView& scroll = scrollOf(*document);
  scroll.scrollToDocumentPoint(QPointF(0, 0));
  const QRectF far = elementViewFrame(*document, plexa_model::Diagram::ElementIdentifier("b"));
  ASSERT_FALSE(scroll.documentVisibleRect().intersects(far));
  const QPointF point = far.center();

  scroll.verticalScrollBar()->setSliderDown(true);
  ASSERT_TRUE(scroll.inLiveScrollProperty().value());
  windowController.showPalette(plexa_core::PaletteConfiguration(
      plexa_model::ObjectTypeKind::elementType, plexa_core::PalettePurpose::add,
      plexa_core::PaletteLocation::canvas(vellox::Point(float(point.x()), float(point.y())), true)));
  EXPECT_FALSE(popover.isShown());
  EXPECT_EQ(scroll.runningScrollAnimation(), nullptr);

  scroll.verticalScrollBar()->setSliderDown(false);
  QVariantAnimation* animation = scroll.runningScrollAnimation();
  ASSERT_NE(animation, nullptr);
  EXPECT_FALSE(popover.isShown());
  animation->setCurrentTime(animation->duration());
  ASSERT_TRUE(popover.isShown());
  EXPECT_TRUE(scroll.documentVisibleRect().contains(QRectF(point - QPointF(50, 50), QSizeF(100, 100))));
  const plexa_app::PaletteShowRequest& request = *popover.shownRequest();
  EXPECT_EQ(request.popoverPositioningInfo.positioningRect,
            QRectF(canvasOf(*document).localPoint(point), QSizeF(1, 1)));
  EXPECT_EQ(request.popoverPositioningInfo.positioningView.data(), &canvasOf(*document));
}

}  // namespace
}  // namespace plexa_app_document_test
