#pragma once

#include <QPalette>

#include <functional>
#include <type_traits>
#include <utility>

namespace panewerk {

// Light and dark appearances are palettes. Qt 6.4 reports no colour scheme, so an appearance is
// dark when its window colour is: lightness below one half.
bool isDarkAppearance(const QPalette& appearance);

// The named appearances: a light grey and a dark grey window with the colours Qt derives.
QPalette lightAppearance();
QPalette darkAppearance();

// The appearance drawing code draws with: the one a `performWithTemporaryAppearance` in
// progress set, else the application's palette.
QPalette currentDrawingAppearance();

namespace detail {
// Makes an appearance current for the drawing code of the main thread until the scope ends,
// then makes the one before current again (also when the scope is left by an exception).
// Stops the program off the main thread.
class TemporaryAppearanceScope {
 public:
  explicit TemporaryAppearanceScope(const QPalette& appearance);
  ~TemporaryAppearanceScope();
  TemporaryAppearanceScope(const TemporaryAppearanceScope&) = delete;
  TemporaryAppearanceScope& operator=(const TemporaryAppearanceScope&) = delete;

 private:
  bool hadAppearance_;
  QPalette previous_;
};
}  // namespace detail

// Runs the closure with the appearance current for drawing and returns its result; an
// exception passes on unchanged, after the previous appearance is current again.
template <class Closure>
std::invoke_result_t<Closure> performWithTemporaryAppearance(const QPalette& appearance, Closure&& closure) {
  detail::TemporaryAppearanceScope scope(appearance);
  return std::invoke(std::forward<Closure>(closure));
}

}  // namespace panewerk
