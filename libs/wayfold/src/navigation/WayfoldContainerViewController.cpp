#include "wayfold/navigation/WayfoldContainerViewController.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "panewerk/views/ViewHelpers.h"
#include "toolwerk/FatalError.h"
#include "wayfold/navigation/WayfoldContentViewController.h"

namespace wayfold {

// Keeps the separators over the content area's top and bottom edges.
class WayfoldContainerViewController::SeparatorFollower final : public QObject {
 public:
  SeparatorFollower(QWidget& content, QFrame& top, QFrame& bottom) : QObject(&content), content_(content), top_(top), bottom_(bottom) {
    content.installEventFilter(this);
    follow();
  }

  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize) follow();
    return false;
  }

 private:
  void follow() {
    const QRect area = content_.geometry();
    const int thickness = std::max(1, top_.sizeHint().height());
    top_.setGeometry(area.x(), area.y(), area.width(), thickness);
    bottom_.setGeometry(area.x(), area.y() + area.height() - thickness, area.width(), thickness);
    top_.raise();
    bottom_.raise();
  }

  QWidget& content_;
  QFrame& top_;
  QFrame& bottom_;
};

WayfoldContainerViewController::WayfoldContainerViewController(WayfoldConfiguration configuration)
    : configuration_(std::move(configuration)) {}

WayfoldContainerViewController::~WayfoldContainerViewController() {
  view_.reset();
  // Areas the view never took are still ours; the others went with it.
  ownedContent_.reset();
  ownedTopBar_.reset();
  ownedBottomBar_.reset();
}

QWidget& WayfoldContainerViewController::area(std::unique_ptr<QWidget>& owned, QPointer<QWidget>& area, bool isBar) {
  if (area.isNull()) {
    owned = std::make_unique<QWidget>();
    if (isBar) owned->setFixedHeight(qRound(configuration_.barHeight));
    area = owned.get();
  }
  return *area;
}

QWidget& WayfoldContainerViewController::contentContainerView() { return area(ownedContent_, content_, false); }
QWidget& WayfoldContainerViewController::topBarContainerView() { return area(ownedTopBar_, topBar_, true); }
QWidget& WayfoldContainerViewController::bottomBarContainerView() { return area(ownedBottomBar_, bottomBar_, true); }

QWidget& WayfoldContainerViewController::view() {
  if (view_ == nullptr) loadView();
  return *view_;
}

void WayfoldContainerViewController::loadView() {
  QWidget& top = topBarContainerView();
  QWidget& content = contentContainerView();
  QWidget& bottom = bottomBarContainerView();

  auto view = std::make_unique<QWidget>();
  view->setFixedWidth(qRound(configuration_.width));
  auto* stack = new QVBoxLayout(view.get());
  stack->setSpacing(0);
  stack->setContentsMargins(0, 0, 0, 0);
  stack->addWidget(ownedTopBar_.release());
  stack->addWidget(ownedContent_.release());
  stack->addWidget(ownedBottomBar_.release());
  top.setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  content.setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  bottom.setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

  std::unique_ptr<QFrame> topSeparator = panewerk::makeSeparator();
  std::unique_ptr<QFrame> bottomSeparator = panewerk::makeSeparator();
  topSeparator->setParent(view.get());
  bottomSeparator->setParent(view.get());
  topSeparator_ = topSeparator.release();
  bottomSeparator_ = bottomSeparator.release();
  new SeparatorFollower(content, *topSeparator_, *bottomSeparator_);
  view_ = std::move(view);
}

namespace {

std::unique_ptr<QWidget> wayfoldBarWithContent(QWidget& content, const QMarginsF& insets) {
  auto bar = std::make_unique<QWidget>();
  panewerk::embedSubview(*bar, content, insets);
  content.show();
  return bar;
}

void requireViewOutsideHierarchy(const QWidget* view) {
  if (view != nullptr && view->parentWidget() != nullptr) toolwerk::fatalError("");
}

}  // namespace

std::unique_ptr<QWidget> WayfoldBarViewsFactory::makeTopBarView(WayfoldContentViewController& page) const {
  const QString title = page.topBarTitle();
  QWidget* leading = page.provideTopBarLeadingView();
  QWidget* trailing = page.provideTopBarTrailingView();
  requireViewOutsideHierarchy(leading);
  requireViewOutsideHierarchy(trailing);

  auto* row = new QWidget;
  auto* grid = new QGridLayout(row);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(0);
  // Equal stretch on both sides keeps the title in the middle of the bar.
  grid->setColumnStretch(0, 1);
  grid->setColumnStretch(2, 1);
  if (leading != nullptr) grid->addWidget(leading, 0, 0, Qt::AlignLeading | Qt::AlignVCenter);
  auto* label = new QLabel(title);
  label->setObjectName(QStringLiteral("wayfold.title"));
  grid->addWidget(label, 0, 1, Qt::AlignCenter);
  if (trailing != nullptr) grid->addWidget(trailing, 0, 2, Qt::AlignTrailing | Qt::AlignVCenter);
  return wayfoldBarWithContent(*row, popoverConfiguration_.barEdgeInsets);
}

std::unique_ptr<QWidget> WayfoldBarViewsFactory::makeBottomBarView(WayfoldContentViewController& page) const {
  QWidget* content = page.provideBottomBarView();
  if (content == nullptr) toolwerk::fatalError("");
  requireViewOutsideHierarchy(content);
  return wayfoldBarWithContent(*content, popoverConfiguration_.barEdgeInsets);
}

namespace {

constexpr std::string_view wayfoldNoWindowMessage = "There must be a window associated with the content view controller";

// The popover's window holding the page, once it has a platform window (it was shown).
QWidget& wayfoldWindowOf(WayfoldContentViewController& page) {
  QWidget* window = page.isViewLoaded() ? page.view().window() : nullptr;
  if (window == nullptr || window == &page.view() || window->windowHandle() == nullptr)
    toolwerk::fatalError(wayfoldNoWindowMessage);
  return *window;
}

}  // namespace

void WayfoldKeyViewLoopManager::makeWindowFirstResponder(WayfoldContentViewController& page) const {
  QWidget& window = wayfoldWindowOf(page);
  // Taking the focus away ends editing in the page (a line edit finishes on losing it).
  if (QWidget* focused = window.focusWidget(); focused != nullptr && focused != &window) focused->clearFocus();
  window.setFocus(Qt::OtherFocusReason);
}

void WayfoldKeyViewLoopManager::updateKeyViewLoop(WayfoldContentViewController& page) const {
  QWidget& window = wayfoldWindowOf(page);
  // Qt derives the tab chain from the widgets themselves: there is no loop to recalculate.
  if (QWidget* responder = page.initialFirstResponder())
    responder->setFocus(Qt::OtherFocusReason);
  else
    window.setFocus(Qt::OtherFocusReason);
}

}  // namespace wayfold
