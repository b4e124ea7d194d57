#include "vellox_qt/text/QtTextMeasurer.h"

#include <limits>

#include "ShapedTextFitting.h"

namespace vellox_qt {

QtTextMeasurer::QtTextMeasurer() = default;
QtTextMeasurer::~QtTextMeasurer() = default;

SafeTextLayoutStack& QtTextMeasurer::stack() const {
  std::call_once(stackCreation_, [this] {
    stack_ = std::make_unique<SafeTextLayoutStack>(
        TextLayoutComponents::make(std::nullopt, zeroTextContainer(), false, false));
  });
  return *stack_;
}

vellox::TextMeasurement QtTextMeasurer::measure(const vellox::Text& text,
                                                const vellox::TextWidthConstraint& widthConstraint) const {
  constexpr float largestFinite = std::numeric_limits<float>::max();
  float width = largestFinite;
  if (const auto* max = widthConstraint.getIf<vellox::TextWidthConstraint::Max>()) width = max->width;
  if (const auto* exact = widthConstraint.getIf<vellox::TextWidthConstraint::Exact>()) width = exact->width;
  vellox::TextContainer container(vellox::Size(width, largestFinite), vellox::Size::zero, std::nullopt, std::nullopt,
                                  vellox::TextContainerTruncationMode::atWordBoundary);
  return stack().withComponents([&](QtTextStorage& storage, TextLayoutEngine& engine, QtTextContainer& textContainer) {
    engine.setForcesLeftAlignment(true);
    storage.setText(text);
    textContainer.configure(container);
    engine.invalidateLayout();
    QRectF used = engine.usedRect();
    float measuredWidth = widthConstraint.is<vellox::TextWidthConstraint::Exact>() ? width : static_cast<float>(used.width());
    return vellox::TextMeasurement{vellox::Size(measuredWidth, static_cast<float>(used.height())),
                                   static_cast<std::int64_t>(engine.lines().size())};
  });
}

bool QtTextMeasurer::fits(const vellox::Text& text, const vellox::TextContainer& container) const {
  if (text.string().empty()) return true;
  return toolwerk::sync(fittingMutex_, [&] {
    if (!fitting_ || !fitting_->answersFor(text)) fitting_ = std::make_unique<ShapedTextFitting>(text);
    fittingContainer_.configure(container);
    return fitting_->fits(fittingContainer_);
  });
}

std::uint64_t QtTextMeasurer::fitShapingCount() const {
  return toolwerk::sync(fittingMutex_, [&]() -> std::uint64_t { return fitting_ ? fitting_->shapingCount() : 0; });
}

std::uint64_t QtTextMeasurer::layoutCount() const {
  return stack().withComponents(
      [](QtTextStorage&, TextLayoutEngine& engine, QtTextContainer&) { return engine.layoutCount(); });
}

}  // namespace vellox_qt
