#pragma once

#include <QFrame>
#include <QPointer>
#include <QWidget>

#include <memory>

#include "wayfold/navigation/WayfoldConfiguration.h"

namespace wayfold {

// What the popover shows: the top bar area, the content area and the bottom bar area, stacked
// at the configuration's width with no spacing, each bar area `barHeight` high. Separator lines
// lie over the content area's top and bottom edges and follow it as it changes height.
//
// The three areas are made on first use (the popover controller asks for them before the view
// exists); the view is made on first use and then owns them.
class WayfoldContainerViewController {
 public:
  explicit WayfoldContainerViewController(WayfoldConfiguration configuration);
  ~WayfoldContainerViewController();
  WayfoldContainerViewController(const WayfoldContainerViewController&) = delete;
  WayfoldContainerViewController& operator=(const WayfoldContainerViewController&) = delete;

  const WayfoldConfiguration& configuration() const { return configuration_; }

  // Has no layout: the transition controller places pages in it and sets its height.
  QWidget& contentContainerView();
  QWidget& topBarContainerView();
  QWidget& bottomBarContainerView();

  QWidget& view();
  bool isViewLoaded() const { return view_ != nullptr; }

  const QFrame* topSeparator() const { return topSeparator_.data(); }
  const QFrame* bottomSeparator() const { return bottomSeparator_.data(); }

 private:
  class SeparatorFollower;

  QWidget& area(std::unique_ptr<QWidget>& owned, QPointer<QWidget>& area, bool isBar);
  void loadView();

  WayfoldConfiguration configuration_;
  // Held here until the view takes them.
  std::unique_ptr<QWidget> ownedContent_, ownedTopBar_, ownedBottomBar_;
  QPointer<QWidget> content_, topBar_, bottomBar_;
  std::unique_ptr<QWidget> view_;
  QPointer<QFrame> topSeparator_, bottomSeparator_;
};

// Builds the bars of a page; every call builds a new bar.
class WayfoldBarViewsFactory {
 public:
  explicit WayfoldBarViewsFactory(WayfoldConfiguration popoverConfiguration)
      : popoverConfiguration_(std::move(popoverConfiguration)) {}

  // A row of the page's leading view, its title (centred) and its trailing view, within the bar
  // insets.
  std::unique_ptr<QWidget> makeTopBarView(class WayfoldContentViewController& page) const;
  // The page's bottom bar view within the bar insets.
  std::unique_ptr<QWidget> makeBottomBarView(WayfoldContentViewController& page) const;

 private:
  WayfoldConfiguration popoverConfiguration_;
};

// Moves the keyboard focus around slides. Both operations stop the program when the page's view
// is in no shown-at-least-once window ("There must be a window associated with the content
// view controller").
class WayfoldKeyViewLoopManager {
 public:
  // The page's window takes the focus itself, which ends any editing in the page.
  void makeWindowFirstResponder(WayfoldContentViewController& page) const;
  // The page's initial first responder takes the focus, or the window itself without one.
  void updateKeyViewLoop(WayfoldContentViewController& page) const;
};

}  // namespace wayfold
