#include "panewerk/views/ViewHelpers.h"

#include <QBoxLayout>
#include <QPaintEvent>
#include <QRegion>

#include "panewerk/views/EmbeddingLayout.h"
#include "toolwerk/FatalError.h"

namespace panewerk {

namespace {

EmbeddingLayout& embeddingLayoutOf(QWidget& container) {
  if (container.layout() == nullptr) return *new EmbeddingLayout(&container);
  auto* layout = dynamic_cast<EmbeddingLayout*>(container.layout());
  toolwerk::precondition(layout != nullptr, "Only a container without a layout of its own can embed widgets.");
  return *layout;
}

// The child that is stacked directly above `sibling`, if any.
QWidget* widgetStackedAbove(const QWidget& container, const QWidget& sibling) {
  bool passedSibling = false;
  for (QObject* child : container.children()) {
    if (child == &sibling) {
      passedSibling = true;
      continue;
    }
    if (passedSibling)
      if (auto* widget = qobject_cast<QWidget*>(child); widget != nullptr && !widget->isWindow()) return widget;
  }
  return nullptr;
}

void placeInStack(QWidget& container, QWidget& subview, StackingOrder order, QWidget* sibling) {
  if (sibling == &subview || (sibling != nullptr && sibling->parentWidget() != &container)) sibling = nullptr;
  if (order == StackingOrder::below) {
    if (sibling != nullptr)
      subview.stackUnder(sibling);
    else
      subview.lower();
    return;
  }
  if (sibling == nullptr) {
    subview.raise();
    return;
  }
  if (QWidget* next = widgetStackedAbove(container, *sibling); next != nullptr && next != &subview)
    subview.stackUnder(next);
  else
    subview.raise();
}

}  // namespace

void embedSubview(QWidget& container, QWidget& subview, const QMarginsF& padding) {
  const bool joins = subview.parentWidget() != &container;
  embeddingLayoutOf(container).embedFilling(&subview, padding);
  if (joins) subview.raise();
}

void embedSubview(QWidget& container, QWidget& subview, qreal padding) {
  embedSubview(container, subview, QMarginsF(padding, padding, padding, padding));
}

void embedSubview(QWidget& container, QWidget& subview, StackingOrder order, QWidget* sibling) {
  const bool joins = subview.parentWidget() != &container;
  embeddingLayoutOf(container).embedFilling(&subview, QMarginsF());
  if (joins) placeInStack(container, subview, order, sibling);
}

void centerSubview(QWidget& container, QWidget& subview) {
  const bool joins = subview.parentWidget() != &container;
  embeddingLayoutOf(container).embedCentered(&subview);
  if (joins) subview.raise();
}

QPointF center(const QWidget& widget) {
  const QRect frame = widget.geometry();
  return QPointF(frame.x() + frame.width() * 0.5, frame.y() + frame.height() * 0.5);
}

void setCenter(QWidget& widget, QPointF point) {
  const QSize size = widget.size();
  widget.move(qRound(point.x() - size.width() * 0.5), qRound(point.y() - size.height() * 0.5));
}

std::vector<QRect> rectsBeingDrawn(const QPaintEvent& event) {
  const QRegion& region = event.region();
  return std::vector<QRect>(region.begin(), region.end());
}

void removeAllSubviews(QWidget& container) {
  const QObjectList children = container.children();
  for (QObject* child : children) {
    auto* widget = qobject_cast<QWidget*>(child);
    if (widget == nullptr || widget->isWindow()) continue;
    widget->hide();
    widget->setParent(nullptr);
    widget->deleteLater();
  }
}

bool isFirstResponder(const QWidget& widget) {
  const QWidget* window = widget.window();
  return window != nullptr && window->focusWidget() == &widget;
}

bool makeFirstResponder(QWidget& widget) {
  if (widget.focusPolicy() == Qt::NoFocus || !widget.isEnabled()) return false;
  widget.setFocus(Qt::OtherFocusReason);
  return isFirstResponder(widget);
}

NextViewIterator::NextViewIterator(QWidget& start, std::function<QWidget*(QWidget&)> keyPath)
    : start_(&start), current_(&start), keyPath_(std::move(keyPath)) {}

QWidget* NextViewIterator::next() {
  if (current_.isNull() || start_.isNull()) {
    current_ = nullptr;
    return nullptr;
  }
  current_ = keyPath_(*current_);
  // Back at the start: the chain is done, and stays done.
  if (current_ == start_) current_ = nullptr;
  return current_;
}

NextViewIterator makeNextViewIterator(QWidget& start, std::function<QWidget*(QWidget&)> keyPath) {
  return NextViewIterator(start, std::move(keyPath));
}

void insertArrangedSubview(QBoxLayout& stack, QWidget& view, QWidget& after) {
  for (int index = stack.count() - 1; index >= 0; --index) {
    QLayoutItem* item = stack.itemAt(index);
    if (item != nullptr && item->widget() == &after) {
      stack.insertWidget(index + 1, &view);
      return;
    }
  }
  stack.addWidget(&view);
}

std::unique_ptr<QFrame> makeSeparator() {
  auto separator = std::make_unique<QFrame>();
  separator->setFrameShape(QFrame::HLine);
  separator->setFrameShadow(QFrame::Sunken);
  return separator;
}

}  // namespace panewerk
