#pragma once

#include <QPointer>
#include <QRectF>
#include <QWidget>

#include <memory>
#include <optional>
#include <variant>

#include "reactive/Signal.h"

namespace panewerk {

// When a shown popover closes by itself.
enum class PopoverBehavior {
  applicationDefined,  // never: only `close()` closes it
  transient,           // a press outside it (and outside its child popups), or the application deactivating
  semitransient,       // a press in the window of the view it is shown from
};

enum class PopoverCloseReason { standard, detachToWindow };

class PopoverWindow;

// Whether a popover's window is a popup of the anchor view's window (Qt::Popup), which the window
// system places relative to that window, as Qt's menus: on Wayland, where a compositor puts a
// window of its own wherever it likes. Elsewhere it is a frameless tool window. Decided when a
// popover is made. A compositor dismisses a popup on any press outside it, whatever the
// popover's behaviour.
bool popoversArePopups();
// Tests set the answer of `popoversArePopups`; none goes back to asking the platform.
void setPopoversArePopupsForTesting(std::optional<bool> popups);

// A panel with an arrow that points at a rectangle of a view, holding one content widget: a
// frameless tool window, or a popup (`popoversArePopups`), whose transient parent is the anchor
// view's window. It is placed beside the rectangle on the preferred edge, on the opposite edge
// when the screen has no room there, and kept on the screen along the other axis. It follows the size hint of its content while
// shown (as the layouts post their requests).
//
// The behaviour is applied by the popover itself, so it may change while shown. A window that
// the window system or Qt closes (a popup dismissed, Escape in a popup) closes the popover. Qt has no
// portable fade for a window: `animates` is kept for callers and changes nothing.
//
// The four signals are sent synchronously on the main thread, send nothing on subscription and
// end when the popover is destroyed. `willShow` comes once the window exists (with its transient
// parent), before it appears; `didShow` after it was shown; `willClose` while it is still
// visible; `didClose` after it was hidden. Main thread only.
class Popover {
 public:
  Popover();
  ~Popover();
  Popover(const Popover&) = delete;
  Popover& operator=(const Popover&) = delete;

  PopoverBehavior behavior() const { return behavior_; }
  void setBehavior(PopoverBehavior behavior) { behavior_ = behavior; }
  bool animates() const { return animates_; }
  void setAnimates(bool animates) { animates_ = animates; }

  // The content is taken into the popover's window (it must not be in another one); the popover
  // does not own it: destroying the popover hands it back without a parent, and deleting the
  // content first is fine.
  QWidget* contentWidget() const { return content_.data(); }
  void setContentWidget(QWidget* content);

  // Shows the popover pointing at `rect` (in `view`'s coordinates), or moves it there when it is
  // shown already (without signals).
  void show(const QRectF& rect, QWidget& view, Qt::Edge preferredEdge);
  // Closes a shown popover with the standard reason; nothing when it is not shown.
  void close();
  bool isShown() const { return shown_; }

  // The window that holds the content; it exists from creation.
  QWidget& window() const;
  // The edge of the anchor rectangle the popover stands at while shown (after flipping).
  Qt::Edge shownEdge() const { return shownEdge_; }

  reactive::Signal<std::monostate> willShow() const { return willShow_.output; }
  reactive::Signal<std::monostate> didShow() const { return didShow_.output; }
  reactive::Signal<PopoverCloseReason> willClose() const { return willClose_.output; }
  reactive::Signal<PopoverCloseReason> didClose() const { return didClose_.output; }

 private:
  friend class PopoverWindow;
  class ApplicationWatcher;

  void place();
  void closeBecauseOf(PopoverCloseReason reason);
  bool pressCloses(QObject* receiver) const;

  PopoverBehavior behavior_ = PopoverBehavior::applicationDefined;
  bool animates_ = true;
  bool shown_ = false;
  bool closing_ = false;
  QPointer<QWidget> content_;
  QPointer<QWidget> anchor_;
  QRectF anchorRect_;
  Qt::Edge preferredEdge_ = Qt::BottomEdge;
  Qt::Edge shownEdge_ = Qt::BottomEdge;
  std::unique_ptr<PopoverWindow> window_;
  std::unique_ptr<ApplicationWatcher> watcher_;
  reactive::Pipe<std::monostate> willShow_ = reactive::Signal<std::monostate>::pipe();
  reactive::Pipe<std::monostate> didShow_ = reactive::Signal<std::monostate>::pipe();
  reactive::Pipe<PopoverCloseReason> willClose_ = reactive::Signal<PopoverCloseReason>::pipe();
  reactive::Pipe<PopoverCloseReason> didClose_ = reactive::Signal<PopoverCloseReason>::pipe();
};

}  // namespace panewerk
