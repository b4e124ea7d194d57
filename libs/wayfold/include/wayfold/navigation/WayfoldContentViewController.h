#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

#include "panewerk/popover/Popover.h"
#include "wayfold/navigation/WayfoldConfiguration.h"

namespace wayfold {

class Wayfold;

// A page of a navigation popover. Pages are held by shared pointers and told apart by identity.
// Subclasses make the page's view and supply its title and bottom bar; every other requirement
// has a default that a subclass may call.
//
// The views that the `provide...View` functions return are new widgets without a parent: the bar
// built around them takes them and deletes them with itself, so each call makes new ones (a bar
// is built at every slide to the page). A widget that already has a parent stops the program.
class WayfoldContentViewController : public std::enable_shared_from_this<WayfoldContentViewController> {
 public:
  WayfoldContentViewController();
  virtual ~WayfoldContentViewController();
  WayfoldContentViewController(const WayfoldContentViewController&) = delete;
  WayfoldContentViewController& operator=(const WayfoldContentViewController&) = delete;

  // The page's view, made by `makeView` on first use and owned by the page.
  QWidget& view();
  bool isViewLoaded() const { return !view_.isNull(); }

  // Read each time a top bar is built for the page; the title stands in the bar's middle.
  virtual QString topBarTitle() const = 0;
  virtual QWidget* provideTopBarLeadingView();
  virtual QWidget* provideTopBarTrailingView();
  // Fills the bottom bar within the configuration's bar insets.
  virtual QWidget* provideBottomBarView() = 0;
  // Takes the focus after every slide to the page and when the popover has appeared; without
  // one the popover's window takes it.
  virtual QWidget* initialFirstResponder() const;
  // The popover's behaviour while the page is on top; without one the configuration's.
  virtual std::optional<panewerk::PopoverBehavior> popoverBehavior() const;

  // Around every slide, all with the same direction: first the outgoing page is told
  // `willBeginTransitionTo` the incoming one, then the incoming page `willBeginTransitionFrom`
  // the outgoing one; after the slide and the incoming page's focus set-up, `didFinish...` in
  // the same order.
  virtual void willBeginTransitionTo(WayfoldContentViewController& page, WayfoldTransitionDirection direction);
  virtual void willBeginTransitionFrom(WayfoldContentViewController& page, WayfoldTransitionDirection direction);
  virtual void didFinishTransitionTo(WayfoldContentViewController& page, WayfoldTransitionDirection direction);
  virtual void didFinishTransitionFrom(WayfoldContentViewController& page, WayfoldTransitionDirection direction);
  // The page on top when the popover is about to close (after a running slide has ended).
  virtual void willClosePopover();

  // Page operations. A page that is not on a popover's stack (never pushed, or popped) gets no
  // effect from any of them, and cannot pop.
  //
  // Pushes a page onto this page's popover and slides to it. Pushing the top page or a page
  // already pushed stops the program, as does pushing before the popover was first shown.
  void push(std::shared_ptr<WayfoldContentViewController> page);
  // Whether this page is the top page and not the root.
  bool canPop() const;
  // Removes this page when it is the top page (never the root) and slides back.
  void pop();
  void closePopover();

 protected:
  virtual std::unique_ptr<QWidget> makeView() = 0;

 private:
  friend class Wayfold;

  QPointer<QWidget> view_;
  // The popover whose stack holds the page; it does not keep the popover alive.
  std::weak_ptr<Wayfold> wayfold_;
};

}  // namespace wayfold
