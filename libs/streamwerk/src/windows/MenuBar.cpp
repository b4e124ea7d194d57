#include "streamwerk/windows/MenuBar.h"

namespace streamwerk {

reactive::Property<bool> isMenuBarVisible() {
  // Never changes: nothing feeds it, so one property serves every reader.
  static const reactive::Property<bool> visible{reactive::MutableProperty<bool>(true)};
  return visible;
}

}  // namespace streamwerk
