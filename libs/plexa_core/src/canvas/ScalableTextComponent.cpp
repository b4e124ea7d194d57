#include "plexa_core/canvas/ScalableTextComponent.h"

#include <optional>

#include "vellox/scene/ComponentBuilders.h"
#include "vellox/scene/PrimitiveComponent.h"
#include "vellox/scene/ShapeFillSpan.h"

namespace plexa_core {

namespace {

vellox::RelativeComponent scalableTextBody(const vellox::ScaledLayout<ScalableTextComponentBaseLayout>& layout,
                                           const vellox::Text& text) {
  return vellox::scale(layout, [&](const ScalableTextComponentBaseLayout& base) {
    return vellox::text(text, base.container);
  });
}

vellox::RelativeComponent editableTextBody(const vellox::ScaledLayout<EditableTextComponentBaseLayout>& layout,
                                           const vellox::Text& text, bool isEditing) {
  return vellox::scale(layout, [&](const EditableTextComponentBaseLayout& base) -> vellox::RelativeComponent {
    if (isEditing)
      return vellox::rect(base.container.size(), vellox::defaultShapeFillSpan, std::nullopt, std::nullopt);
    return vellox::text(text, base.container);
  });
}

}  // namespace

ScalableTextComponent::ScalableTextComponent(vellox::ScaledLayout<ScalableTextComponentBaseLayout> layout,
                                             vellox::Text text)
    : CustomComponentOf(scalableTextBody(layout, text)), layout_(std::move(layout)), text_(std::move(text)) {}

EditableTextComponent::EditableTextComponent(vellox::ScaledLayout<EditableTextComponentBaseLayout> layout,
                                             EditableTextInstance instance, vellox::Text text, bool isEditing)
    : CustomComponentOf(editableTextBody(layout, text, isEditing)),
      layout_(std::move(layout)),
      instance_(std::move(instance)),
      text_(std::move(text)),
      isEditing_(isEditing) {}

}  // namespace plexa_core
