#pragma once

#include <QPalette>
#include <QRect>

#include "reactive/Property.h"
#include "reactive/Signal.h"
#include "streamwerk/adapters/Lifetimes.h"

class QApplication;
class QWidget;

// Observations of views (any widget) and of the application. Main thread only. Signals send
// nothing on subscription, drop nothing and end when their widget is destroyed.

namespace streamwerk {

// The widget's geometry in its parent (a window's: on the screen, without the frame) after each
// move and resize.
reactive::Signal<QRect> frameValues(QWidget& view);
// The widget's own rectangle (origin zero) after each resize.
reactive::Signal<QRect> boundsValues(QWidget& view);

// The widget's palette (its appearance, light or dark), then the palette after each change of
// it. A new property on each call.
reactive::Property<QPalette> effectiveAppearance(QWidget& view);
// The application's palette, then the palette after each change of the application's palette or
// theme. A new property on each call.
reactive::Property<QPalette> effectiveAppearance(QApplication& application);

// When the application's palette or theme changes, which is when the system's colours can have
// changed. Never ends while the application object lives.
reactive::Signal<Empty> systemColorsDidChange();

}  // namespace streamwerk
