#pragma once

#include "reactive/Property.h"

namespace streamwerk {

// Whether the menu bar is visible. On Linux every window carries its own menu bar, and there is
// no menu bar of the whole screen that hides: the property is always true. One property for the
// process; safe to call from any thread.
reactive::Property<bool> isMenuBarVisible();

}  // namespace streamwerk
