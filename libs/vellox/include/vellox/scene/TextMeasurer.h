#pragma once

#include "vellox/scene/Text.h"
#include "vellox/scene/TextContainer.h"
#include "vellox/scene/TextMeasurement.h"

namespace vellox {

// Measures texts with the platform's text system; called synchronously.
class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;

  virtual TextMeasurement measure(const Text& text, const TextWidthConstraint& widthConstraint) const = 0;
  // Whether the text fits the container without truncation.
  virtual bool fits(const Text& text, const TextContainer& container) const = 0;
};

}  // namespace vellox
