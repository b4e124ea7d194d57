#include "panewerk/popover/Popover.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <optional>

#include "panewerk/views/WindowComposition.h"

namespace panewerk {

namespace {

constexpr int popoverArrowLength = 9;
constexpr int popoverArrowHalfBase = 9;
constexpr qreal popoverCornerRadius = 6;
constexpr int popoverBorder = 1;

Qt::Edge popoverOppositeEdge(Qt::Edge edge) {
  switch (edge) {
    case Qt::TopEdge: return Qt::BottomEdge;
    case Qt::BottomEdge: return Qt::TopEdge;
    case Qt::LeftEdge: return Qt::RightEdge;
    case Qt::RightEdge: return Qt::LeftEdge;
  }
  return Qt::BottomEdge;
}

// The window's top-left corner beside `anchor` on `edge`, centred on the anchor along the edge.
QPoint popoverOrigin(const QRect& anchor, QSize size, Qt::Edge edge) {
  const QPoint centre = anchor.center();
  switch (edge) {
    case Qt::TopEdge: return QPoint(centre.x() - size.width() / 2, anchor.top() - size.height());
    case Qt::BottomEdge: return QPoint(centre.x() - size.width() / 2, anchor.bottom() + 1);
    case Qt::LeftEdge: return QPoint(anchor.left() - size.width(), centre.y() - size.height() / 2);
    case Qt::RightEdge: return QPoint(anchor.right() + 1, centre.y() - size.height() / 2);
  }
  return anchor.bottomLeft();
}

std::optional<bool>& popupsOverride() {
  static std::optional<bool> popups;
  return popups;
}

bool popoverFits(const QRect& frame, const QRect& screen, Qt::Edge edge) {
  switch (edge) {
    case Qt::TopEdge: return frame.top() >= screen.top();
    case Qt::BottomEdge: return frame.bottom() <= screen.bottom();
    case Qt::LeftEdge: return frame.left() >= screen.left();
    case Qt::RightEdge: return frame.right() <= screen.right();
  }
  return true;
}

}  // namespace

bool popoversArePopups() {
  if (popupsOverride()) return *popupsOverride();
  return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void setPopoversArePopupsForTesting(std::optional<bool> popups) { popupsOverride() = popups; }

// The popover's own window: paints the panel with its arrow and re-places the popover when its
// content asks for another size.
class PopoverWindow final : public QWidget {
 public:
  explicit PopoverWindow(Popover& popover)
      : QWidget(nullptr, (popoversArePopups() ? Qt::Popup : Qt::Tool) | Qt::FramelessWindowHint), popover_(popover) {
    // Round corners and the arrow's band show what is behind only where the desktop composes.
    if (desktopComposesWindows()) setAttribute(Qt::WA_TranslucentBackground);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setArrow(Qt::BottomEdge, 0);
  }

  // `edge` is the anchor's edge the popover stands at: the arrow is on the opposite side.
  void setArrow(Qt::Edge edge, int offset) {
    edge_ = edge;
    arrowOffset_ = offset;
    QMargins margins(popoverBorder, popoverBorder, popoverBorder, popoverBorder);
    switch (edge) {
      case Qt::BottomEdge: margins.setTop(popoverArrowLength + popoverBorder); break;
      case Qt::TopEdge: margins.setBottom(popoverArrowLength + popoverBorder); break;
      case Qt::RightEdge: margins.setLeft(popoverArrowLength + popoverBorder); break;
      case Qt::LeftEdge: margins.setRight(popoverArrowLength + popoverBorder); break;
    }
    if (layout()->contentsMargins() != margins) layout()->setContentsMargins(margins);
    update();
  }

 protected:
  bool event(QEvent* event) override {
    const bool handled = QWidget::event(event);
    // The layout has resized the window to its content by now (it sees the request first).
    if (event->type() == QEvent::LayoutRequest && popover_.shown_) popover_.place();
    return handled;
  }

  // Closed by the window system or by Qt, not through the popover: a popup on a press outside
  // it, on Escape or when the compositor dismisses it; a window its manager closes. It closes as
  // the popover, with its signals.
  void closeEvent(QCloseEvent* event) override {
    if (popover_.shown_) popover_.closeBecauseOf(PopoverCloseReason::standard);
    event->accept();
  }

  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Else what the panel leaves unpainted would show black: the ground is the window colour.
    if (!windowShowsThrough(*this)) painter.fillRect(rect(), palette().color(QPalette::Window));
    const QMargins margins = layout()->contentsMargins();
    const QRectF panel = QRectF(rect()).marginsRemoved(QMarginsF(margins - QMargins(1, 1, 1, 1))).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    path.addRoundedRect(panel, popoverCornerRadius, popoverCornerRadius);
    QPainterPath arrow;
    const qreal a = arrowOffset_;
    switch (edge_) {
      case Qt::BottomEdge:
        arrow.moveTo(a - popoverArrowHalfBase, panel.top() + 1);
        arrow.lineTo(a, panel.top() - popoverArrowLength);
        arrow.lineTo(a + popoverArrowHalfBase, panel.top() + 1);
        break;
      case Qt::TopEdge:
        arrow.moveTo(a - popoverArrowHalfBase, panel.bottom() - 1);
        arrow.lineTo(a, panel.bottom() + popoverArrowLength);
        arrow.lineTo(a + popoverArrowHalfBase, panel.bottom() - 1);
        break;
      case Qt::RightEdge:
        arrow.moveTo(panel.left() + 1, a - popoverArrowHalfBase);
        arrow.lineTo(panel.left() - popoverArrowLength, a);
        arrow.lineTo(panel.left() + 1, a + popoverArrowHalfBase);
        break;
      case Qt::LeftEdge:
        arrow.moveTo(panel.right() - 1, a - popoverArrowHalfBase);
        arrow.lineTo(panel.right() + popoverArrowLength, a);
        arrow.lineTo(panel.right() - 1, a + popoverArrowHalfBase);
        break;
    }
    arrow.closeSubpath();
    path = path.united(arrow);
    painter.setPen(QPen(palette().color(QPalette::Mid), 1));
    painter.setBrush(palette().color(QPalette::Window));
    painter.drawPath(path);
  }

 private:
  Popover& popover_;
  Qt::Edge edge_ = Qt::BottomEdge;
  int arrowOffset_ = 0;
};

// Watches the application while the popover is shown, for the presses and the deactivation
// that its behaviour closes it on.
class Popover::ApplicationWatcher final : public QObject {
 public:
  explicit ApplicationWatcher(Popover& popover) : popover_(popover) { qApp->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* receiver, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
      case QEvent::TabletPress:
      case QEvent::TouchBegin:
        if (popover_.pressCloses(receiver)) popover_.closeBecauseOf(PopoverCloseReason::standard);
        break;
      case QEvent::ApplicationDeactivate:
        if (popover_.behavior_ == PopoverBehavior::transient) popover_.closeBecauseOf(PopoverCloseReason::standard);
        break;
      default: break;
    }
    return false;
  }

 private:
  Popover& popover_;
};

Popover::Popover() : window_(std::make_unique<PopoverWindow>(*this)) {}

Popover::~Popover() {
  watcher_.reset();
  // The content belongs to the caller.
  if (content_ && content_->parentWidget() == window_.get()) content_->setParent(nullptr);
}

QWidget& Popover::window() const { return *window_; }

void Popover::setContentWidget(QWidget* content) {
  if (content_ == content) return;
  if (content_ && content_->parentWidget() == window_.get()) {
    window_->layout()->removeWidget(content_);
    content_->hide();
    content_->setParent(nullptr);
  }
  content_ = content;
  if (content != nullptr) {
    window_->layout()->addWidget(content);
    content->show();
  }
}

void Popover::show(const QRectF& rect, QWidget& view, Qt::Edge preferredEdge) {
  anchor_ = &view;
  anchorRect_ = rect;
  preferredEdge_ = preferredEdge;
  window_->winId();  // the platform window, so that it can take its transient parent
  if (QWindow* handle = window_->windowHandle()) {
    QWidget* anchorWindow = view.window();
    if (anchorWindow->windowHandle() == nullptr) anchorWindow->winId();
    handle->setTransientParent(anchorWindow->windowHandle());
  }
  place();
  if (shown_) return;

  willShow_.input.send(std::monostate());
  shown_ = true;
  window_->show();
  window_->raise();
  window_->activateWindow();
  watcher_ = std::make_unique<ApplicationWatcher>(*this);
  didShow_.input.send(std::monostate());
}

void Popover::close() { closeBecauseOf(PopoverCloseReason::standard); }

void Popover::closeBecauseOf(PopoverCloseReason reason) {
  if (!shown_ || closing_) return;
  closing_ = true;
  willClose_.input.send(reason);
  watcher_.reset();
  window_->hide();
  shown_ = false;
  closing_ = false;
  didClose_.input.send(reason);
}

bool Popover::pressCloses(QObject* receiver) const {
  auto* widget = qobject_cast<QWidget*>(receiver);
  if (widget == nullptr || closing_) return false;
  switch (behavior_) {
    case PopoverBehavior::applicationDefined: return false;
    case PopoverBehavior::semitransient: return anchor_ && widget->window() == anchor_->window();
    case PopoverBehavior::transient: {
      for (const QWidget* current = widget; current != nullptr; current = current->parentWidget())
        if (current == window_.get()) return false;
      const QWindow* own = window_->windowHandle();
      for (const QWindow* handle = widget->window()->windowHandle(); handle != nullptr; handle = handle->transientParent())
        if (handle == own) return false;
      return true;
    }
  }
  return false;
}

void Popover::place() {
  if (!anchor_) return;
  const QRect anchor(anchor_->mapToGlobal(anchorRect_.topLeft().toPoint()), anchorRect_.size().toSize());
  QScreen* screen = anchor_->screen();
  const QRect available = screen != nullptr ? screen->availableGeometry() : QRect();

  // The window's size for an edge, from the content's size: margins change only once the edge is
  // known, so that re-placing settles instead of asking for layouts again.
  const QMargins margins = window_->layout()->contentsMargins();
  const QSize inner = window_->layout()->sizeHint().shrunkBy(margins);
  const auto sizeFor = [&inner](Qt::Edge side) {
    const bool vertical = side == Qt::TopEdge || side == Qt::BottomEdge;
    return inner.grownBy(QMargins(popoverBorder, popoverBorder, popoverBorder, popoverBorder)) +
           (vertical ? QSize(0, popoverArrowLength) : QSize(popoverArrowLength, 0));
  };
  Qt::Edge edge = preferredEdge_;
  QRect frame(popoverOrigin(anchor, sizeFor(edge), edge), sizeFor(edge));
  if (available.isValid() && !popoverFits(frame, available, edge)) {
    const Qt::Edge flipped = popoverOppositeEdge(edge);
    const QRect other(popoverOrigin(anchor, sizeFor(flipped), flipped), sizeFor(flipped));
    if (popoverFits(other, available, flipped)) {
      edge = flipped;
      frame = other;
    }
  }
  // Along the edge the popover stays on the screen.
  if (available.isValid()) {
    if (edge == Qt::TopEdge || edge == Qt::BottomEdge)
      frame.moveLeft(std::clamp(frame.left(), available.left(), std::max(available.left(), available.right() + 1 - frame.width())));
    else
      frame.moveTop(std::clamp(frame.top(), available.top(), std::max(available.top(), available.bottom() + 1 - frame.height())));
  }
  shownEdge_ = edge;
  const bool horizontal = edge == Qt::TopEdge || edge == Qt::BottomEdge;
  const int along = horizontal ? anchor.center().x() - frame.left() : anchor.center().y() - frame.top();
  const int extent = horizontal ? frame.width() : frame.height();
  const int inset = static_cast<int>(popoverCornerRadius) + popoverArrowHalfBase + popoverBorder;
  window_->setArrow(edge, std::clamp(along, std::min(inset, extent / 2), std::max(extent / 2, extent - inset)));
  window_->layout()->activate();
  window_->move(frame.topLeft());
}

}  // namespace panewerk
