#pragma once

#include <string_view>

#include "reactive/Signal.h"
#include "streamwerk/adapters/Lifetimes.h"

class QAbstractScrollArea;

// Live scrolling of a scroll area: the user scrolling it by a gesture (a touchpad's or a
// high-resolution wheel's scroll phases over its viewport or its scroll bars), by dragging a
// scroll bar's handle, or by plain wheel steps, which have no phases: those make one live scroll
// from the first step until `wheelStepsQuietInterval` passed without one (timed on the main-queue
// scheduler). Overlapping sources make one live scroll. The signals send nothing on subscription
// and end when the scroll area is destroyed. Main thread only.

namespace streamwerk {

// Seconds without a plain wheel step after which a run of steps ends its live scroll.
inline constexpr double wheelStepsQuietInterval = 0.3;

// Scroll bars that always take room beside the content, or that overlay it only while scrolling.
enum class ScrollerStyle { legacy, overlay };

std::string_view toString(ScrollerStyle style);

reactive::Signal<Empty> willStartLiveScroll(QAbstractScrollArea& area);
reactive::Signal<Empty> didEndLiveScroll(QAbstractScrollArea& area);

// The style of the area's scroll bars, as its widget style says (overlay for transient scroll
// bars).
ScrollerStyle scrollerStyle(const QAbstractScrollArea& area);
// The new style after each change of the area's widget style that changes it.
reactive::Signal<ScrollerStyle> scrollerStyleValues(QAbstractScrollArea& area);

}  // namespace streamwerk
