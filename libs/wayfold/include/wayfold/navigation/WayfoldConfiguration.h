#pragma once

#include <QMarginsF>

#include "panewerk/popover/Popover.h"

namespace wayfold {

// How a navigation popover looks and behaves. Lengths are device-independent pixels; nothing is
// validated.
struct WayfoldConfiguration {
  // The fixed width of the content, given to both pages of a slide and slid by.
  qreal width;
  // The height of the top bar area and of the bottom bar area; both are always there.
  qreal barHeight;
  // Padding between a bar area's edges and the bar's content (left is the leading edge).
  QMarginsF barEdgeInsets;
  // The popover's behaviour whenever the top page gives none.
  panewerk::PopoverBehavior behavior;
  bool animates;
  // When false, input to the popover is held back while pages slide.
  bool allowUserInteractionDuringTransitions;
  // A slide takes 5.0 seconds instead of 0.3 (for watching it).
  bool slowTransitions;

  friend bool operator==(const WayfoldConfiguration& a, const WayfoldConfiguration& b) {
    return a.width == b.width && a.barHeight == b.barHeight && a.barEdgeInsets.left() == b.barEdgeInsets.left() &&
           a.barEdgeInsets.top() == b.barEdgeInsets.top() && a.barEdgeInsets.right() == b.barEdgeInsets.right() &&
           a.barEdgeInsets.bottom() == b.barEdgeInsets.bottom() && a.behavior == b.behavior &&
           a.animates == b.animates &&
           a.allowUserInteractionDuringTransitions == b.allowUserInteractionDuringTransitions &&
           a.slowTransitions == b.slowTransitions;
  }
};

enum class WayfoldTransitionDirection {
  push,  // a page was pushed: it comes in from the trailing side
  pop,   // the top page was popped: the page below comes back from the leading side
};

}  // namespace wayfold
