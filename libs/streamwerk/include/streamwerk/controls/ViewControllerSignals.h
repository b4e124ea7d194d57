#pragma once

#include "reactive/Signal.h"
#include "streamwerk/adapters/Lifetimes.h"

class QWidget;

// The appearing and disappearing of a view (any widget), the moments a view controller is told
// of. Qt tells when a widget is about to be shown, but only after it was hidden:
// - `viewWillAppear`: the widget is about to be shown (itself, or with its window);
// - `viewDidAppear`: on the next turn of the main queue after that, if it is still shown;
// - `viewWillDisappear`, then `viewDidDisappear`: both once it has been hidden.
// The signals send nothing on subscription and end when the widget is destroyed. Main thread
// only; `viewDidAppear` needs the main-queue scheduler.

namespace streamwerk {

reactive::Signal<Empty> viewWillAppear(QWidget& view);
reactive::Signal<Empty> viewDidAppear(QWidget& view);
reactive::Signal<Empty> viewWillDisappear(QWidget& view);
reactive::Signal<Empty> viewDidDisappear(QWidget& view);

}  // namespace streamwerk
