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

reactive::BindingTarget<bool> isSelected(panewerk::SegmentedControl& control, int segment);
reactive::BindingTarget<bool> isEnabled(panewerk::SegmentedControl& control, int segment);
reactive::BindingTarget<QString> toolTip(panewerk::SegmentedControl& control, int segment);

}  // namespace streamwerk
