#include "plexa_app/window/DocumentWindow.h"

#include "plexa_app/canvas/CanvasScrollView.h"
#include "plexa_app/canvas/CanvasView.h"
#include "plexa_app/canvas/CanvasViewController.h"

#include <QGuiApplication>
#include <QLayout>
#include <QShowEvent>
#include <QScreen>
#include <QVBoxLayout>

#include <utility>

namespace plexa_app {

namespace {

// The content view: asks for the default content size, so that a new window gets it whatever
// bars the window adds around it.
class DocumentWindowContentView final : public QWidget {
 public:
  DocumentWindowContentView() { setMinimumSize(DocumentWindow::contentMinimumSize); }
  QSize sizeHint() const override { return DocumentWindow::defaultContentSize; }
};

}  // namespace

DocumentWindow::DocumentWindow(std::shared_ptr<plexa_core::DocumentPresenter> presenter,
                               std::shared_ptr<CanvasViewController> canvasViewController)
    : presenter_(std::move(presenter)), canvasViewController_(std::move(canvasViewController)) {
  setDocumentMode(true);
  auto* content = new DocumentWindowContentView();
  auto* layout = new QVBoxLayout(content);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(canvasViewController_->view());
  setCentralWidget(content);
  sizeAroundDefaultContent();
}

void DocumentWindow::sizeAroundDefaultContent() {
  // The bars' own hints count only once they are polished and laid out.
  ensurePolished();
  if (QLayout* windowLayout = layout()) windowLayout->activate();
  resize(sizeHint());
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect frame = geometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
  }
}

void DocumentWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (hasBeenShown_) return;
  hasBeenShown_ = true;
  // Keys and the canvas commands of the menus reach the canvas from the start, before any click.
  if (QWidget* canvas = canvasViewController_->canvasView()) canvas->setFocus(Qt::ActiveWindowFocusReason);
}

DocumentWindow::~DocumentWindow() = default;

}  // namespace plexa_app
