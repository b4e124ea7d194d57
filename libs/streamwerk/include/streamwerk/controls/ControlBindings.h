#pragma once

#include <QString>

#include "reactive/Property.h"

class QAbstractButton;
class QAction;
class QProgressBar;

// Binding targets of buttons, toolbar items and progress bars: each value is applied to the
// control while it lives, at once on the main thread and queued onto it from other threads.

namespace streamwerk {

// The button's title.
reactive::BindingTarget<QString> title(QAbstractButton& button);

// Whether the toolbar item (a widget action; any action) is enabled.
reactive::BindingTarget<bool> isEnabled(QAction& item);

// Whether the bar shows that work is going on: true makes it a busy indicator (range 0 to 0),
// false an empty, idle bar. Every value is applied, also a repeated one.
reactive::BindingTarget<bool> isAnimating(QProgressBar& bar);

}  // namespace streamwerk
