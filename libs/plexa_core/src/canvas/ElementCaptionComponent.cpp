#include "plexa_core/canvas/ElementCaptionComponent.h"

#include <string>
#include <vector>

#include "vellox/geometry/Rect.h"
#include "vellox/geometry/Vector.h"
#include "vellox/scene/ComponentBuilders.h"
#include "vellox/scene/CompositeComponentBuilders.h"

namespace plexa_core {

namespace {

// The string the placeholder shows for the descriptor, if it shows one.
std::optional<std::string> captionShownPlaceholderString(const ElementCaptionDescriptor& descriptor,
                                                    const ElementCaptionAppearance& appearance) {
  if (const auto* existing = descriptor.getIf<ElementCaptionDescriptor::Existing>()) {
    if (!existing->isEditing && !appearance.isDimmed && existing->caption.isEmpty()) return existing->placeholderString;
    return std::nullopt;
  }
  if (const auto* placeholder = descriptor.getIf<ElementCaptionDescriptor::PreviewPlaceholder>())
    return placeholder->placeholderString;
  if (const auto* duplicated = descriptor.getIf<ElementCaptionDescriptor::PreviewDuplicated>()) {
    if (duplicated->caption.isEmpty()) return duplicated->placeholderString;
  }
  return std::nullopt;
}

template <class L>
void captionTranslate(std::optional<vellox::AbsoluteLayout<L>>& layout, const vellox::Vector& delta) {
  if (layout) layout = std::move(*layout).translated(delta);
}

template <class L>
void captionUnite(vellox::Rect& united, const std::optional<vellox::AbsoluteLayout<L>>& layout) {
  if (layout) united = united.isNull() ? layout->frame() : united.union_(layout->frame());
}

vellox::RelativeComponent captionBody(const ElementCaptionComponentLayout& layout,
                                      const ElementCaptionDescriptor& descriptor,
                                      const plexa_model::ElementCaptionStyle& captionStyle,
                                      const ElementCaptionAppearance& appearance,
                                      const plexa_model::ElementSharedThemeValues& themeValues) {
  // Editable text, static text, placeholder, debug overlay: the present ones straight into the
  // composite's own list.
  std::vector<vellox::AbsoluteComponent> children;
  children.reserve(4);
  const auto addPresent = [&](std::optional<vellox::AbsoluteComponent> child) {
    if (child) children.push_back(std::move(*child));
  };
  const auto* existing = descriptor.getIf<ElementCaptionDescriptor::Existing>();
  if (existing) {
    addPresent(vellox::absolute(layout.editableTextLayout(), [&](const ElementCaptionEditableTextComponentLayout& l) {
      return ElementCaptionEditableTextComponent(l, existing->elementIdentifier, existing->caption, existing->isEditing,
                                                 captionStyle, appearance, themeValues);
    }));
  }

  std::optional<plexa_model::ElementCaption> staticCaption;
  if (const auto* sample = descriptor.getIf<ElementCaptionDescriptor::PreviewSample>())
    staticCaption = plexa_model::ElementCaption(sample->previewString);
  if (const auto* duplicated = descriptor.getIf<ElementCaptionDescriptor::PreviewDuplicated>())
    staticCaption = duplicated->caption;
  if (staticCaption) {
    addPresent(vellox::absolute(layout.staticTextLayout(), [&](const ElementCaptionStaticTextComponentLayout& l) {
      return ElementCaptionStaticTextComponent(l, *staticCaption, captionStyle, themeValues);
    }));
  }

  std::optional<std::string> placeholderString;
  if (existing) placeholderString = existing->placeholderString;
  if (const auto* placeholder = descriptor.getIf<ElementCaptionDescriptor::PreviewPlaceholder>())
    placeholderString = placeholder->placeholderString;
  if (const auto* duplicated = descriptor.getIf<ElementCaptionDescriptor::PreviewDuplicated>())
    placeholderString = duplicated->placeholderString;
  if (placeholderString) {
    addPresent(vellox::absolute(layout.placeholderLayout(), [&](const ElementCaptionPlaceholderComponentLayout& l) {
      return ElementCaptionPlaceholderComponent(l, *placeholderString, captionStyle, themeValues);
    }));
  }

  addPresent(vellox::absolute(layout.debugGeometryOverlayLayout(),
                              [](const ElementCaptionDebugGeometryOverlayComponentLayout& l) {
                                return ElementCaptionDebugGeometryOverlayComponent(l);
                              }));
  return vellox::CompositeComponent(layout.size(), vellox::CompositeComponentLabel::composite, std::move(children));
}

}  // namespace

template <class Layout>
vellox::AbsoluteLayout<Layout> ElementCaptionComponentLayout::computeFor(
    const plexa_model::ElementGeometry& elementGeometry, const plexa_model::ElementTypeAttributes& typeAttributes,
    const ElementCaptionDescriptor& captionDescriptor, const ElementCaptionAppearance& appearance,
    const CanvasScaleContext& scaleContext, const vellox::TextMeasurer& textMeasurer) {
  const plexa_model::ElementShape shape = typeAttributes.shape;
  std::optional<vellox::AbsoluteLayout<ElementCaptionEditableTextComponentLayout>> editable;
  std::optional<vellox::AbsoluteLayout<ElementCaptionStaticTextComponentLayout>> staticText;
  if (captionDescriptor.is<ElementCaptionDescriptor::Existing>())
    editable = ElementCaptionEditableTextComponentLayout::computeFor(elementGeometry, shape, scaleContext);
  const auto* duplicated = captionDescriptor.getIf<ElementCaptionDescriptor::PreviewDuplicated>();
  if (captionDescriptor.is<ElementCaptionDescriptor::PreviewSample>() || (duplicated && !duplicated->caption.isEmpty()))
    staticText = ElementCaptionStaticTextComponentLayout::computeFor(elementGeometry, shape, scaleContext);

  std::optional<vellox::AbsoluteLayout<ElementCaptionPlaceholderComponentLayout>> placeholder;
  if (const std::optional<std::string> string = captionShownPlaceholderString(captionDescriptor, appearance))
    placeholder = ElementCaptionPlaceholderComponentLayout::computeFor(elementGeometry.frame, *string, typeAttributes,
                                                                       scaleContext, textMeasurer);

  std::optional<vellox::AbsoluteLayout<ElementCaptionDebugGeometryOverlayComponentLayout>> overlay;
  if (appearance.debugAppearance.showsGeometryOverlay)
    overlay = ElementCaptionDebugGeometryOverlayComponentLayout::computeFor(elementGeometry, shape, scaleContext);

  vellox::Rect united = vellox::Rect::null;
  captionUnite(united, editable);
  captionUnite(united, staticText);
  captionUnite(united, placeholder);
  captionUnite(united, overlay);

  const vellox::Vector toOrigin = vellox::Vector(united.origin.x, united.origin.y).negated();
  captionTranslate(editable, toOrigin);
  captionTranslate(staticText, toOrigin);
  captionTranslate(placeholder, toOrigin);
  captionTranslate(overlay, toOrigin);
  return vellox::AbsoluteLayout<Layout>(united.origin, Layout(united.size, std::move(editable), std::move(staticText),
                                                              std::move(placeholder), std::move(overlay)));
}

template vellox::AbsoluteLayout<ElementCaptionComponentLayout>
ElementCaptionComponentLayout::computeFor<ElementCaptionComponentLayout>(
    const plexa_model::ElementGeometry&, const plexa_model::ElementTypeAttributes&, const ElementCaptionDescriptor&,
    const ElementCaptionAppearance&, const CanvasScaleContext&, const vellox::TextMeasurer&);

ElementCaptionComponent::ElementCaptionComponent(ElementCaptionComponentLayout layout,
                                                 ElementCaptionDescriptor captionDescriptor,
                                                 plexa_model::ElementCaptionStyle captionStyle,
                                                 ElementCaptionAppearance appearance,
                                                 plexa_model::ElementSharedThemeValues elementSharedThemeValues)
    : CustomComponentOf(captionBody(layout, captionDescriptor, captionStyle, appearance, elementSharedThemeValues)),
      layout_(std::make_shared<const ElementCaptionComponentLayout>(std::move(layout))),
      captionDescriptor_(std::move(captionDescriptor)),
      captionStyle_(captionStyle),
      appearance_(appearance),
      elementSharedThemeValues_(std::move(elementSharedThemeValues)) {}

}  // namespace plexa_core
