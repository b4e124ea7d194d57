#pragma once

#include <QString>

#include "reactive/Signal.h"

class QLineEdit;

// Editing signals of a text field. Each sends the field's whole text at that moment, sends
// nothing on subscription and ends when the field is destroyed. Main thread only.

namespace streamwerk {

// At the first edit by the user after the field got the focus (or after editing last ended),
// just before that edit's `didChange`.
reactive::Signal<QString> didBeginEditing(QLineEdit& field);
// After every edit by the user; text set by the program is no edit.
reactive::Signal<QString> didChange(QLineEdit& field);
// When editing ends: Return or Enter, or the focus leaving after a change.
reactive::Signal<QString> didEndEditing(QLineEdit& field);

}  // namespace streamwerk
