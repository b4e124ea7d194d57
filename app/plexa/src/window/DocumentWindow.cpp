#include "plexa_app/window/DocumentWindow.h"

#include "plexa_app/canvas/CanvasScrollView.h"
#include "plexa_app/canvas/CanvasView.h"
#include "plexa_app/canvas/CanvasViewController.h"

#include <QGuiApplication>
#include <QLayout>
#include <QShowEvent>
#include <QScreen>
#include <QToolBar>
#include <QVBoxLayout>

#include "plexa_qt_shared/resources/StringTable.h"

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

QToolBar* DocumentWindow::toolbar() const { return findChild<QToolBar*>(QString(), Qt::FindDirectChildrenOnly); }

bool DocumentWindow::answersCommand(const std::string& name) const { return name == "toggleToolbarShown:"; }

void DocumentWindow::performCommand(const Command& command) {
  if (command.name != "toggleToolbarShown:") return;
  if (QToolBar* bar = toolbar()) bar->setVisible(bar->isHidden());
}

bool DocumentWindow::validateCommand(const Command& command, QAction& action) {
  if (command.name != "toggleToolbarShown:") return false;
  QToolBar* bar = toolbar();
  const bool shown = bar != nullptr && !bar->isHidden();
  action.setText(QString::fromStdString(shown ? plexa_qt_shared::localizedString("mainMenu.view.hideToolbar", "Hide Toolbar")
                                              : plexa_qt_shared::localizedString("mainMenu.view.showToolbar", "Show Toolbar")));
  return bar != nullptr;
}

DocumentWindow::~DocumentWindow() = default;

}  // namespace plexa_app
