#pragma once

#include <QFrame>
#include <QMarginsF>
#include <QPointF>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QBoxLayout;
class QPaintEvent;

namespace panewerk {

// Embedding gives the container an EmbeddingLayout (a container with another layout is a
// programming error and stops the program). A widget that belongs elsewhere is taken into the
// container, in front of its children; one that belongs to it already keeps its place among
// them. Embedding a widget again replaces its padding.

// Fills the container minus the padding (left is the leading edge).
void embedSubview(QWidget& container, QWidget& subview, const QMarginsF& padding);
void embedSubview(QWidget& container, QWidget& subview, qreal padding);

enum class StackingOrder { above, below };
// Fills the container with no padding; a widget taken into the container goes directly above or
// below the sibling, or in front of or behind every child without one.
void embedSubview(QWidget& container, QWidget& subview, StackingOrder order, QWidget* sibling);

// Centres the widget in the container at its own size hint.
void centerSubview(QWidget& container, QWidget& subview);

// The centre of the widget's frame; setting it moves the frame, never resizes it.
QPointF center(const QWidget& widget);
void setCenter(QWidget& widget, QPointF point);

// The rectangles a paint event asks to redraw.
std::vector<QRect> rectsBeingDrawn(const QPaintEvent& event);

// Takes every child widget out of the container and deletes it once control returns to the
// event loop (a child that asked for its own removal is still running). A child to keep is
// taken out with setParent before.
void removeAllSubviews(QWidget& container);

// Whether the widget is its window's focus widget.
bool isFirstResponder(const QWidget& widget);
// Asks the widget's window to give it the focus; false when it takes none.
bool makeFirstResponder(QWidget& widget);

// Follows a link from widget to widget (a key path such as the next in the focus chain),
// starting after the start widget: answers null at the first missing link or when the chain
// comes back to the start, which is never produced. A widget deleted meanwhile ends it.
class NextViewIterator {
 public:
  NextViewIterator(QWidget& start, std::function<QWidget*(QWidget&)> keyPath);
  QWidget* next();

 private:
  QPointer<QWidget> start_;
  QPointer<QWidget> current_;
  std::function<QWidget*(QWidget&)> keyPath_;
};

NextViewIterator makeNextViewIterator(QWidget& start, std::function<QWidget*(QWidget&)> keyPath);

// Inserts the widget right after `after` in the box layout, or at the end when `after` is not
// in it.
void insertArrangedSubview(QBoxLayout& stack, QWidget& view, QWidget& after);

// A new horizontal separator line.
std::unique_ptr<QFrame> makeSeparator();

}  // namespace panewerk
