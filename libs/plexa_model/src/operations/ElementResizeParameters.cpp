#include "plexa_model/operations/ElementResizeParameters.h"

#include <algorithm>

#include "toolwerk/DebugDescription.h"

namespace plexa_model {

namespace {

template <class E>
std::string enumDebugDescription(std::string_view typeName, E value) {
  return toolwerk::DebugDescriptionBuilder().addLabelComponent(typeName).addLabelComponentEnumCaseFor(value).build();
}

}  // namespace

std::string debugDescription(ElementResizeHandle handle) { return enumDebugDescription("ElementResizeHandle", handle); }

std::string debugDescription(ElementResizeVerticalAlignment alignment) {
  return enumDebugDescription("ElementResizeVerticalAlignment", alignment);
}

GridScalar ElementResizeParameters::computeResizedWidth(GridScalar forWidth, const ElementSizingRule& sizingRule) const {
  const std::int64_t step = sizingRule.sizingStep().value;
  const std::int64_t lower = sizingRule.widthRange().lowerBound().value;
  const std::int64_t upper = sizingRule.widthRange().upperBound().value;
  const auto admissible = [&](std::int64_t width) { return width % step == 0 && lower <= width && width <= upper; };

  // Under `center` both edges move by delta.
  const std::int64_t change = alignment == ElementResizeVerticalAlignment::center ? 2 * delta.value : delta.value;
  const std::int64_t proposed = forWidth.value + change;
  if (admissible(proposed)) return GridScalar(proposed);

  // Snap towards the current width; `%` keeps the sign of the proposed width.
  const std::int64_t remainder = proposed % step;
  std::int64_t snapped = 0;
  if (change >= 0)
    snapped = std::min(remainder == 0 ? proposed - step : proposed - remainder, upper);
  else
    snapped = std::max(proposed + (step - remainder), lower);
  return admissible(snapped) ? GridScalar(snapped) : forWidth;
}

std::string ElementResizeParameters::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponentTypeIdentifierFor(*this)
      .addBodyComponent("handle", handle)
      .addBodyComponent("alignment", alignment)
      .addBodyComponent("delta", delta)
      .build();
}

}  // namespace plexa_model
