#pragma once

#include <QString>

#include "reactive/Property.h"
#include "reactive/Signal.h"

namespace panewerk {
class SegmentedControl;
}

// Per-segment bindings of a segmented control. The segment index is passed on unchecked: the
// control ignores segments it does not have. Main thread only (binding targets apply values from
// other threads on the main thread).

namespace streamwerk {

// At every click on any segment of the control, whether `segment` is selected then, also when
// that did not change. Holds the control weakly; ends when the control is destroyed.
reactive::Signal<bool> isSelectedValues(panewerk::SegmentedControl& control, int segment);

// At every click on any segment, the control's selected segment then (−1 for none). Held weakly,
// ends with the control.
reactive::Signal<int> selectedSegmentValues(panewerk::SegmentedControl& control);

reactive::BindingTarget<bool> isSelected(panewerk::SegmentedControl& control, int segment);
// Selects the segment as `setSelectedSegment` does; −1 deselects all.
reactive::BindingTarget<int> selectedSegment(panewerk::SegmentedControl& control);
reactive::BindingTarget<bool> isEnabled(panewerk::SegmentedControl& control, int segment);
reactive::BindingTarget<QString> toolTip(panewerk::SegmentedControl& control, int segment);

}  // namespace streamwerk
