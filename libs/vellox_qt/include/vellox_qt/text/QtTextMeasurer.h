#pragma once

#include <memory>
#include <mutex>

#include "vellox/scene/TextMeasurer.h"
#include "vellox_qt/text/TextLayoutStack.h"

namespace vellox_qt {

class ShapedTextFitting;

// Measures canvas texts with the text engine that draws and edits them, in one stack kept for
// the measurer's life and refilled for every question. Whether a text fits is asked many times
// over for one text while an element's size is searched: the last text asked about stays
// shaped, and each question only breaks its lines again (answers as the engine's). Callable
// from any thread: questions take turns on a mutex.
class QtTextMeasurer final : public vellox::TextMeasurer {
 public:
  QtTextMeasurer();
  ~QtTextMeasurer() override;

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
  // How many times paragraphs were shaped to answer fits for the text asked about last (a test
  // and benchmark hook).
  std::uint64_t fitShapingCount() const;

 private:
  SafeTextLayoutStack& stack() const;

  mutable std::once_flag stackCreation_;
  mutable std::unique_ptr<SafeTextLayoutStack> stack_;
  mutable basewerk::Mutex fittingMutex_;
  mutable QtTextContainer fittingContainer_;
  mutable std::unique_ptr<ShapedTextFitting> fitting_;
};

}  // namespace vellox_qt
