#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "vellox/scene/Text.h"
#include "vellox/scene/TextContainer.h"
#include "vellox/scene/TextMeasurement.h"
#include "vellox/scene/TextMeasurer.h"

namespace plexa_core::test_support {

// A text measurer whose answers can be worked out by hand: every character (code point) is
// `advance` points wide, lines break greedily at spaces and at line breaks, and every line is as
// high as the style's exact line height (1.2 × the font size for an automatic one). Hit-test
// shapes and exclusion areas are not looked at. It keeps every question it is asked, in order.
// The export builds its scene on several threads at once, so the questions are kept under a lock;
// read them once the work that asks has finished.
class FakeTextMeasurer final : public vellox::TextMeasurer {
 public:
  struct FitsQuestion {
    vellox::Text text;
    vellox::TextContainer container;
    bool answer;
  };
  struct MeasureQuestion {
    vellox::Text text;
    vellox::TextWidthConstraint widthConstraint;
  };

  explicit FakeTextMeasurer(float advance = 7) : advance_(advance) {}

  // Width: the widest line, or the constraint's for exact; height: lines × line height.
  vellox::TextMeasurement measure(const vellox::Text& text,
                                  const vellox::TextWidthConstraint& widthConstraint) const override;
  // Within the container's size less its inset on both sides: no word wider than the width and
  // all lines within the height. An empty text always fits.
  bool fits(const vellox::Text& text, const vellox::TextContainer& container) const override;

  float advance() const { return advance_; }
  static float lineHeight(const vellox::TextStyle& style);
  // The lines of a text laid out at most `width` wide (a word wider than that takes a line of
  // its own).
  std::vector<std::string> lines(const std::string& string, float width) const;

  const std::vector<FitsQuestion>& fitsQuestions() const { return fitsQuestions_; }
  const std::vector<MeasureQuestion>& measureQuestions() const { return measureQuestions_; }
  void forgetQuestions() {
    const std::lock_guard lock(questionsMutex_);
    fitsQuestions_.clear();
    measureQuestions_.clear();
  }

 private:
  float width(const std::string& string) const;

  float advance_;
  mutable std::mutex questionsMutex_;
  mutable std::vector<FitsQuestion> fitsQuestions_;
  mutable std::vector<MeasureQuestion> measureQuestions_;
};

}  // namespace plexa_core::test_support
