#include "plexa_core/canvas/TextEditorGeometry.h"

#include "toolwerk/DebugDescription.h"

namespace plexa_core {

bool TextEditorGeometry::contains(const vellox::Point& point) const {
  const vellox::Point basePoint((point.x - scaledFrame.origin.x) / scaleFactor,
                                (point.y - scaledFrame.origin.y) / scaleFactor);
  return baseContainer.contains(basePoint);
}

TextEditorGeometry TextEditorGeometry::makeIntegral() const {
  const vellox::Rect integralFrame = scaledFrame.integral();
  const vellox::Size d((integralFrame.size.width - scaledFrame.size.width) / 2 / scaleFactor,
                       (integralFrame.size.height - scaledFrame.size.height) / 2 / scaleFactor);
  return TextEditorGeometry(integralFrame,
                            baseContainer.insetting(vellox::Size(-d.width, -d.height), vellox::TextContainerInsetMode::bounds),
                            scaleFactor);
}

std::string TextEditorGeometry::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponent("TextEditorGeometry")
      .addBodyComponent("scaledFrame", scaledFrame)
      .addBodyComponent("baseContainer", defaultTextForm(baseContainer, vellox::TextNesting::nested))
      .addBodyComponent("scaleFactor", scaleFactor)
      .build();
}

}  // namespace plexa_core
