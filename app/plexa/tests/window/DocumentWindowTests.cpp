// The core before Qt: Qt's keyword macros would break its declarations.
#include "DocumentWindowTestSupport.h"
#include "plexa_app/canvas/CanvasScrollView.h"
#include "plexa_app/canvas/CanvasView.h"
#include "plexa_app/canvas/CanvasViewController.h"
#include "plexa_app/application/Application.h"
#include "plexa_app/window/DocumentWindow.h"
#include "plexa_app/window/DocumentWindowController.h"
#include "plexa_app/toolbar/DocumentToolbar.h"
#include "plexa_app/window/PalettePopoverController.h"
#include "wayfold/navigation/Wayfold.h"
#include "plexa_core/presenters/palette/PaletteConfiguration.h"
#include "plexa_model/diagram/Element.h"
#include "plexa_core/preferences/DictionaryPreferencesStore.h"
#include "plexa_core/preferences/PreferencesRepository.h"

#include <QApplication>
#include <QImage>
#include <QMenuBar>
#include <QTest>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QRegion>
#include <QScreen>
#include <QScrollBar>
#include <QToolButton>
#include <QWheelEvent>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

namespace plexa_app_document_test {
namespace {

using plexa_app::CanvasView;
using plexa_app::DocumentWindow;
using plexa_app::DocumentWindowController;

// Every region the view is asked to repaint.
class PaintRegionRecorder final : public QObject {
 public:
  explicit PaintRegionRecorder(QWidget& view) { view.installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(event)->region();
    return false;
  }
  QRegion painted;
};

void sendMouse(QWidget& view, QEvent::Type type, QPointF position, Qt::MouseButton button, Qt::MouseButtons buttons,
               std::uint64_t timestamp) {
  QMouseEvent event(type, position, view.mapToGlobal(position), button, buttons, Qt::NoModifier);
  event.setTimestamp(timestamp);
  QApplication::sendEvent(&view, &event);
}


TEST_F(DocumentWindowTest, TheSampleOpensInItsWindowAndEveryElementShowsItsFillInsideItsFrame) {
  std::shared_ptr<Document> document = openSample();
  auto* window = dynamic_cast<DocumentWindow*>(document->documentWindow());
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->centralWidget()->sizeHint(), QSize(600, 400));
  window->resize(100, 100);
  QCoreApplication::processEvents();
  EXPECT_GE(window->centralWidget()->width(), 400);
  EXPECT_GE(window->centralWidget()->height(), 200);
  // The whole sample in sight: the canvas view covers only what is.
  window->resize(900, 800);
  QCoreApplication::processEvents();
  scrollOf(*document).scrollToShowContent();
  QCoreApplication::processEvents();

  CanvasView& canvas = canvasOf(*document);
  const QImage image = canvas.grab().toImage();
  // PLEXA_WINDOW_TEST_GRAB=<file.png>: the canvas as grabbed, and beside it the screen (under a
  // real display server, QT_QPA_PLATFORM=xcb), to look at.
  if (const char* path = std::getenv("PLEXA_WINDOW_TEST_GRAB")) {
    image.save(path);
    window->resize(900, 640);
    QCoreApplication::processEvents();
    if (QScreen* screen = window->screen()) screen->grabWindow(0).save(QString(path) + ".screen.png");
  }
  const plexa_model::Diagram& diagram = document->presenter()->store()->state().diagram;
  // Where nothing is drawn: the canvas colour.
  const QColor background = image.pixelColor(2, 2);
  std::size_t checked = 0;
  for (const plexa_model::Element& element : diagram.allElements()) {
    SCOPED_TRACE(element.identifier.rawIdentifier());
    const QRectF frame = canvas.localRect(elementViewFrame(*document, element.identifier));
    ASSERT_TRUE(QRectF(image.rect()).contains(frame));
    // A quarter in from the left edge, half-way down: inside every shape, clear of the caption.
    const QPoint inside = QPointF(frame.left() + frame.width() / 4, frame.center().y()).toPoint();
    EXPECT_NE(image.pixelColor(inside), background);
    EXPECT_NE(image.pixelColor(inside), QColor(Qt::white));
    ++checked;
  }
  EXPECT_GT(checked, 3u);
}

// Two boxes apart, no relationship: "a" at grid (2, 3, 6, 4), "b" at (20, 12, 6, 4).
plexa_model::Diagram twoBoxesDiagram() {
  return boxesDiagram({{"a", plexa_model::GridRect(2, 3, 6, 4)}, {"b", plexa_model::GridRect(20, 12, 6, 4)}});
}

TEST_F(DocumentWindowTest, AClickSelectsADragMovesByWholeUnitsInOneUndoStepAndRepaintsOnlyAroundTheElement) {
  std::shared_ptr<Document> document = controller().openFile(file("boxes.plexa", documentFileBytes(24, twoBoxesDiagram())));
  ASSERT_TRUE(document);
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  CanvasView& canvas = canvasOf(*document);
  plexa_app::CanvasScrollView& scroll = *document->windowController()->canvasViewController().scrollView();
  const plexa_model::Diagram::ElementIdentifier a("a");
  const plexa_model::Diagram::ElementIdentifier b("b");
  const auto& store = document->presenter()->store();
  const QRectF before = elementViewFrame(*document, a);
  const QRectF other = elementViewFrame(*document, b);
  // Both in sight, so that a repaint of either would be painted.
  scroll.scrollToDocumentPoint(before.topLeft() - QPointF(20, 20));
  QCoreApplication::processEvents();
  ASSERT_TRUE(scroll.documentVisibleRect().contains(other));

  // Where the pointer is on the canvas view, which nothing scrolls from here on.
  const QPointF start = canvas.localPoint(before.center() + QPointF(0, 8));
  sendMouse(canvas, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton, 1000);
  sendMouse(canvas, QEvent::MouseButtonRelease, start, Qt::LeftButton, Qt::NoButton, 1050);
  EXPECT_TRUE(store->state().canvasState.selection.containsElement(a));
  EXPECT_FALSE(store->state().canvasState.selection.containsElement(b));
  QCoreApplication::processEvents();

  PaintRegionRecorder recorder(canvas);
  const float grid = store->state().canvasState.scale.gridSize();
  sendMouse(canvas, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton, 5000);
  const int scrolledBefore = scroll.verticalScrollBar()->value();
  for (int step = 1; step <= 5; ++step) {
    sendMouse(canvas, QEvent::MouseMove, start + QPointF(step * grid * 0.6f, step * grid * 0.2f), Qt::NoButton,
              Qt::LeftButton, 5000 + 20 * step);
    QCoreApplication::processEvents();
  }
  // The drag tracks the pointer: the wheel scrolls nothing meanwhile.
  ASSERT_TRUE(canvas.isTrackingContinuously());
  QWheelEvent wheel(QPointF(10, 10), canvas.mapToGlobal(QPointF(10, 10)), QPoint(0, -40), QPoint(0, -120), Qt::LeftButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(&canvas, &wheel);
  EXPECT_EQ(scroll.verticalScrollBar()->value(), scrolledBefore);
  // Nothing is edited until the release.
  EXPECT_FALSE(document->presenter()->canvasViewPresenter()->canUndo());
  // While dragging: around the old and the new frame only (selection and shadow reach a little
  // beyond), never the other box. The release changes the diagram's extent, which repaints all.
  const QRegion paintedWhileDragging = recorder.painted;
  // The release may move the frame's origin; what was painted is placed by the origin of the drag.
  const QRectF beforeOnCanvas = canvas.localRect(before);
  const QRectF otherOnCanvas = canvas.localRect(other);
  sendMouse(canvas, QEvent::MouseButtonRelease, start + QPointF(3 * grid, grid), Qt::LeftButton, Qt::NoButton, 5200);
  QCoreApplication::processEvents();
  EXPECT_FALSE(canvas.isTrackingContinuously());

  // The session starts at the first dragged position; the rest moves it in whole units.
  const plexa_model::GridRect moved = store->state().diagram.loadElement(a).geometry.frame;
  EXPECT_EQ(moved, plexa_model::GridRect(4, 4, 6, 4));
  const QRectF after = before.translated(grid * float(moved.x().value - 2), grid * float(moved.y().value - 3));
  const float reach = 1.5f * grid;
  const QRectF afterOnCanvas = beforeOnCanvas.translated(after.topLeft() - before.topLeft());
  const QRectF around = beforeOnCanvas.united(afterOnCanvas).adjusted(-reach, -reach, reach, reach);
  // The frame may have grown, but the element stays where the pointer left it.
  EXPECT_EQ(canvas.localRect(elementViewFrame(*document, a)), afterOnCanvas);
  const QRect painted = paintedWhileDragging.boundingRect();
  EXPECT_FALSE(paintedWhileDragging.isEmpty());
  EXPECT_TRUE(around.contains(QRectF(painted)))
      << "painted " << painted.x() << "," << painted.y() << " " << painted.width() << "x" << painted.height() << " around "
      << around.x() << "," << around.y() << " " << around.width() << "x" << around.height();
  EXPECT_FALSE(paintedWhileDragging.intersects(otherOnCanvas.toAlignedRect()));

  // One step: one undo puts it back.
  const auto& canvasPresenter = document->presenter()->canvasViewPresenter();
  ASSERT_TRUE(canvasPresenter->canUndo());
  canvasPresenter->undo();
  EXPECT_EQ(store->state().diagram.loadElement(a).geometry.frame, plexa_model::GridRect(2, 3, 6, 4));
  EXPECT_FALSE(canvasPresenter->canUndo());
}

TEST_F(DocumentWindowTest, PaletteRequestsOpenBelowACanvasPointOrTheToolbarItem) {
  std::shared_ptr<Document> document = openSample();
  DocumentWindowController& windowController = *document->windowController();
  const plexa_app::PalettePopoverController& popover = windowController.palettePopoverController();
  const auto& canvasPresenter = document->presenter()->canvasViewPresenter();

  canvasPresenter->addNewElement(plexa_core::CanvasCommandSource::mainMenu);
  QCoreApplication::processEvents();
  ASSERT_TRUE(popover.isShown());
  ASSERT_TRUE(popover.shownRequest());
  const plexa_app::PaletteShowRequest atCanvas = *popover.shownRequest();
  const auto* location = atCanvas.paletteConfiguration.location.getIf<plexa_core::PaletteLocation::Canvas>();
  ASSERT_NE(location, nullptr);
  EXPECT_EQ(atCanvas.popoverPositioningInfo.positioningView.data(), &canvasOf(*document));
  // The frame's point, where it is on the canvas view.
  const QPointF point = canvasOf(*document).localPoint(QPointF(location->position.x, location->position.y));
  EXPECT_EQ(atCanvas.popoverPositioningInfo.positioningRect, QRectF(point, QSizeF(1, 1)));
  EXPECT_EQ(atCanvas.popoverPositioningInfo.preferredEdge, plexa_app::PopoverEdge::bottom);
  // Below the point, pointing at it.
  const QWidget& popoverWindow = popover.popover()->popover().window();
  const QPoint anchor = canvasOf(*document).mapToGlobal(point.toPoint());
  EXPECT_GE(popoverWindow.geometry().top(), anchor.y());
  EXPECT_LE(popoverWindow.geometry().left(), anchor.x());
  EXPECT_GE(popoverWindow.geometry().right(), anchor.x());

  // From the toolbar: below the Add Element button.
  canvasPresenter->addNewElement(plexa_core::CanvasCommandSource::toolbar);
  QCoreApplication::processEvents();
  ASSERT_TRUE(popover.shownRequest());
  const plexa_app::PaletteShowRequest& atToolbar = *popover.shownRequest();
  EXPECT_TRUE(atToolbar.paletteConfiguration.location.is<plexa_core::PaletteLocation::Toolbar>());
  EXPECT_EQ(atToolbar.popoverPositioningInfo.positioningView.data(),
            &windowController.toolbarController().addElementButton());

  // Closing the window closes its popover.
  document->documentWindow()->hide();
  EXPECT_FALSE(popover.isShown());
}

TEST_F(DocumentWindowTest, ANewWindowsContentHasTheDefaultSizeUnderItsBarsAndTheCanvasHasTheKeys) {
  auto application = std::make_unique<plexa_app::Application>();
  plexa_core::PreferencesRepository preferences(std::make_shared<plexa_core::DictionaryPreferencesStore>());
  preferences.setValue(plexa_core::preference_keys::showDebugMenu(), true);
  application->installMainMenu(preferences);

  std::shared_ptr<Document> document = openSample();
  QMainWindow* window = document->documentWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window, 60'000));
  EXPECT_FALSE(window->menuBar()->actions().isEmpty());
  EXPECT_EQ(window->centralWidget()->size(), DocumentWindow::defaultContentSize);
  // No click first: the canvas answers the keys and the Debug menu's canvas items.
  EXPECT_EQ(QApplication::focusWidget(), &canvasOf(*document));
  plexa_app::CommandAction overlay(QString(), plexa_app::Command{"toggleShowGeometryOverlay:", 0, {}}, nullptr);
  EXPECT_TRUE(application->commandRouter().validate(overlay));

  document->close();
  QCoreApplication::processEvents();
  application.reset();
}

// The frame goes to the settings file through its writer, whose syncs are held here as on a slow
// disk: moving and resizing the window never waits for them, nothing of it is written by the main
// thread's settings, and the next window takes the frame at once; the file has it once the sync goes on.
TEST_F(DocumentWindowTest, TheFrameIsKeptForTheNextWindowAndFurtherWindowsCascade) {
  // The controller's writer outlives the test's body.
  auto held = std::make_shared<plexa_app_test::HeldSettingsSyncs>();
  syncSettings = [held](QSettings& settings) { held->sync(settings); };
  const QString frameKey = QString::fromLatin1(DocumentWindowController::frameAutosaveName);
  std::shared_ptr<Document> first = openSample();
  QMainWindow* firstWindow = first->documentWindow();
  ASSERT_TRUE(held->waitUntilHeld()) << "the writer never began a sync";
  // A drag: several frames, the last one kept.
  for (const QRect& frame : {QRect(150, 130, 700, 460), QRect(140, 120, 710, 470), QRect(130, 110, 720, 480)}) {
    firstWindow->setGeometry(frame);
    QCoreApplication::processEvents();
  }
  QCoreApplication::processEvents();
  const std::shared_ptr<QSettings>& settings = controller().configuration().settings;
  EXPECT_FALSE(settings->contains(frameKey)) << "the main thread's settings were written, and sync there";
  first->close();
  QCoreApplication::processEvents();

  std::shared_ptr<Document> second = controller().openFile(sampleCopy("second.plexa"));
  ASSERT_TRUE(second);
  QCoreApplication::processEvents();
  const QRect restored = second->documentWindow()->geometry();
  EXPECT_EQ(restored.size(), QSize(720, 480));
  EXPECT_EQ(restored.topLeft(), QPoint(130, 110));
  held->release();
  controller().finishSettingsWrites();
  EXPECT_FALSE(held->gaveUp()) << "the main thread waited for a held sync";
  EXPECT_FALSE(held->syncedOnTheMainThread());
  settings->sync();
  QMainWindow reader;
  ASSERT_TRUE(reader.restoreGeometry(settings->value(frameKey).toByteArray()));
  EXPECT_EQ(reader.geometry().size(), QSize(720, 480));

  std::shared_ptr<Document> third = controller().openFile(sampleCopy("third.plexa"));
  ASSERT_TRUE(third);
  QCoreApplication::processEvents();
  EXPECT_EQ(third->documentWindow()->pos(),
            second->documentWindow()->pos() +
                QPoint(DocumentWindowController::cascadeOffset, DocumentWindowController::cascadeOffset));
}

}  // namespace
}  // namespace plexa_app_document_test
