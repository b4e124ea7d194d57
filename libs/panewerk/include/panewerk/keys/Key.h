#pragma once

#include <optional>
#include <string>
#include <string_view>

class QEvent;
class QKeyEvent;

namespace panewerk {

// The keys that keyboard handling compares against, named for the key rather than the code.
// `return_` is the main Return key and `enter` the keypad's Enter; `delete_` is Backspace and
// `forwardDelete` the Delete key.
enum class Key {
  return_,
  enter,
  tab,
  space,
  delete_,
  forwardDelete,
  escape,
  arrowLeft,
  arrowRight,
  arrowDown,
  arrowUp,
};

// The case name ("return", "arrowLeft").
std::string_view toString(Key key);
std::string debugDescription(Key key);

// The key of a Qt key code (a `Qt::Key`); none for every other key. Shift+Tab arrives as
// Backtab and is the Tab key.
std::optional<Key> keyFromQtKey(int qtKey);
// The key of a key press or release; none for keys outside the table.
std::optional<Key> keyOf(const QKeyEvent& event);

// A readable name of an event for debug output, in the vocabulary of the event handling
// ("leftMouseDown", "keyDown", "scrollWheel", "magnify"); "unknown" for events without one.
std::string_view eventName(const QEvent& event);

}  // namespace panewerk
