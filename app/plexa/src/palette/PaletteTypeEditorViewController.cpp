#include "plexa_app/palette/PaletteTypeEditorViewController.h"

#include "panewerk/factories/ToolbarItems.h"
#include "panewerk/views/EmbeddingLayout.h"
#include "plexa_app/observations/FirstResponderLogging.h"
#include "plexa_app/palette/PaletteViewController.h"
#include "plexa_app/strings/PaletteStrings.h"
#include "plexa_app/type_editor/TypeEditorViewController.h"
#include "plexa_qt_shared/resources/StringTable.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include <utility>

namespace plexa_app {

namespace {

// The page's view: Escape discards and Return confirms when no control inside took the key
// first (the title field takes Return while it has an edit to commit).
class PaletteTypeEditorPageView final : public QWidget {
 public:
  explicit PaletteTypeEditorPageView(PaletteTypeEditorViewController& page) : page_(page) {}

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::NoModifier && event->key() == Qt::Key_Escape) {
      event->accept();
      page_.presenter()->discard();
      return;
    }
    if (modifiers == Qt::NoModifier && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
      event->accept();
      page_.presenter()->confirm();
      return;
    }
    QWidget::keyPressEvent(event);
  }
  void showEvent(QShowEvent* event) override {
    QWidget::showEvent(event);
    page_.viewDidAppear();
  }
  void hideEvent(QHideEvent* event) override {
    page_.viewWillDisappear();
    QWidget::hideEvent(event);
  }

 private:
  PaletteTypeEditorViewController& page_;
};

// Watches the application's mouse presses while the page shows and closes the popover for those
// that clearly leave it; it never takes an event.
class PaletteTypeEditorDismissalMonitor final : public QObject {
 public:
  explicit PaletteTypeEditorDismissalMonitor(std::weak_ptr<wayfold::WayfoldContentViewController> page)
      : page_(std::move(page)) {
    qApp->installEventFilter(this);
  }
  ~PaletteTypeEditorDismissalMonitor() override { qApp->removeEventFilter(this); }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::MouseButtonPress || !watched->isWidgetType()) return false;
    const auto* press = static_cast<QMouseEvent*>(event);
    if (press->button() != Qt::LeftButton && press->button() != Qt::RightButton) return false;
    std::shared_ptr<wayfold::WayfoldContentViewController> page = page_.lock();
    if (!page || !page->isViewLoaded()) return false;
    if (PaletteTypeEditorViewController::pressClosesPopover(*page->view().window(), *static_cast<QWidget*>(watched)))
      page->closePopover();
    return false;
  }

 private:
  std::weak_ptr<wayfold::WayfoldContentViewController> page_;
};

QPushButton* makeBarButton(const QString& title) {
  auto* button = new QPushButton(title);
  button->setAutoDefault(false);
  button->setFocusPolicy(Qt::TabFocus);
  button->setMinimumWidth(static_cast<int>(PaletteViewController::buttonMinWidth));
  return button;
}

}  // namespace

PaletteTypeEditorViewController::PaletteTypeEditorViewController(
    std::shared_ptr<plexa_core::PaletteTypeEditorPresenter> presenter, std::shared_ptr<vellox_qt::QtRenderer> renderer,
    logging::Logger logger)
    : presenter_(std::move(presenter)), renderer_(std::move(renderer)), logger_(std::move(logger)) {
  observations_ += presenter_->wantsNavigateBackSignal().observe([this](std::monostate) { navigateBack(); });
  observations_ += presenter_->wantsCloseSignal().observe([this](std::monostate) { closePopover(); });
}

PaletteTypeEditorViewController::~PaletteTypeEditorViewController() {
  observations_.dispose();
  dismissalEventMonitor_.reset();
  // The editor's views sit in this page's view, which the base deletes after.
  editorViewController_.reset();
}

TypeEditorViewController& PaletteTypeEditorViewController::editorViewController() {
  if (!editorViewController_)
    editorViewController_ =
        std::make_unique<TypeEditorViewController>(presenter_->editorPresenter(), renderer_, std::nullopt);
  return *editorViewController_;
}

QString PaletteTypeEditorViewController::topBarTitle() const {
  return QString::fromStdString(localizedString(presenter_->headerTitle()));
}

QWidget* PaletteTypeEditorViewController::provideBottomBarView() {
  auto* bar = new QWidget;
  auto* layout = new QHBoxLayout(bar);
  layout->setContentsMargins(0, 0, 0, 0);
  QPushButton* discard = makeBarButton(
      QString::fromStdString(plexa_qt_shared::localizedString("palette.typeEditor.buttons.discard", "Discard")));
  QPushButton* confirm = makeBarButton(QString::fromStdString(localizedString(presenter_->confirmButtonTitle())));
  const std::weak_ptr<plexa_core::PaletteTypeEditorPresenter> weak = presenter_;
  QObject::connect(discard, &QPushButton::clicked, discard, [weak] {
    if (std::shared_ptr<plexa_core::PaletteTypeEditorPresenter> presenter = weak.lock()) presenter->discard();
  });
  QObject::connect(confirm, &QPushButton::clicked, confirm, [weak] {
    if (std::shared_ptr<plexa_core::PaletteTypeEditorPresenter> presenter = weak.lock()) presenter->confirm();
  });
  layout->addWidget(discard);
  layout->addStretch(1);
  layout->addWidget(confirm);
  discardButton_ = discard;
  confirmButton_ = confirm;
  return bar;
}

QWidget* PaletteTypeEditorViewController::initialFirstResponder() const {
  if (!editorViewController_) return nullptr;
  BaseTypeEditorFormViewController* form = editorViewController_->formViewController().innerViewController();
  return form != nullptr ? form->initialFirstResponder() : nullptr;
}

std::optional<panewerk::PopoverBehavior> PaletteTypeEditorViewController::popoverBehavior() const {
  return panewerk::PopoverBehavior::applicationDefined;
}

void PaletteTypeEditorViewController::willBeginTransitionFrom(wayfold::WayfoldContentViewController& page,
                                                              wayfold::WayfoldTransitionDirection direction) {
  if (direction == wayfold::WayfoldTransitionDirection::push && dynamic_cast<PaletteViewController*>(&page) != nullptr)
    presenter_->willNavigateFromPalette();
}

void PaletteTypeEditorViewController::willClosePopover() { presenter_->willClose(); }

void PaletteTypeEditorViewController::viewDidAppear() {
  if (!dismissalEventMonitor_)
    dismissalEventMonitor_ = std::make_unique<PaletteTypeEditorDismissalMonitor>(weak_from_this());
}

void PaletteTypeEditorViewController::viewWillDisappear() { dismissalEventMonitor_.reset(); }

bool PaletteTypeEditorViewController::pressClosesPopover(const QWidget& popoverWindow, const QWidget& pressed) {
  const QWindow* popoverHandle = popoverWindow.windowHandle();
  const QWindow* parentHandle = popoverHandle != nullptr ? popoverHandle->transientParent() : nullptr;
  const QWidget* window = pressed.window();
  if (parentHandle == nullptr || window == nullptr || window->windowHandle() != parentHandle) return false;
  if (const auto* mainWindow = qobject_cast<const QMainWindow*>(window)) {
    const QWidget* central = mainWindow->centralWidget();
    if (central != nullptr && (central == &pressed || central->isAncestorOf(&pressed))) return true;
  }
  return panewerk::enclosingToolbarItem(pressed) != nullptr;
}

std::unique_ptr<QWidget> PaletteTypeEditorViewController::makeView() {
  auto view = std::make_unique<PaletteTypeEditorPageView>(*this);
  auto* layout = new panewerk::EmbeddingLayout(view.get());
  layout->embedFilling(&editorViewController().view(), QMarginsF());
  enableFirstResponderLoggingForView(*view, logger_);
  return view;
}

void PaletteTypeEditorViewController::navigateBack() {
  // Asked from inside a key press or a click of this page's own view: the page outlives the
  // event, however the popover lets go of it.
  std::shared_ptr<wayfold::WayfoldContentViewController> self = shared_from_this();
  pop();
  QTimer::singleShot(0, qApp, [self] {});
}

}  // namespace plexa_app
