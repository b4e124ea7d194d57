#pragma once

#include <memory>
#include <mutex>

#include "vellox/scene/TextMeasurer.h"
#include "vellox_qt/text/TextLayoutStack.h"

namespace vellox_qt {

// Measures canvas texts with the text engine that draws and edits them, in one stack kept for
// the measurer's life and refilled for every question. Callable from any thread: questions
// take turns on the stack's mutex.
class QtTextMeasurer final : public vellox::TextMeasurer {
 public:
  QtTextMeasurer() = default;

  // Laid out left-aligned at the constraint's width (the largest finite float for none):
  // the used width (the constraint's own for exact) and height, unrounded, and the number of
  // lines, the empty one after a final break included.
  vellox::TextMeasurement measure(const vellox::Text& text,
                                  const vellox::TextWidthConstraint& widthConstraint) const override;
  // Whether every line, the empty one after a final break included, lies inside the
  // container; an empty text always fits.
  bool fits(const vellox::Text& text, const vellox::TextContainer& container) const override;

  // How many times the measurer's engine has laid text out (a test and benchmark hook).
  std::uint64_t layoutCount() const;

 private:
  SafeTextLayoutStack& stack() const;

  mutable std::once_flag stackCreation_;
  mutable std::unique_ptr<SafeTextLayoutStack> stack_;
};

}  // namespace vellox_qt
