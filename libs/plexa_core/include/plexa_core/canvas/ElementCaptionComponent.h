#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include "plexa_core/canvas/CanvasScaleContext.h"
#include "plexa_core/canvas/ElementCaptionAppearance.h"
#include "plexa_core/canvas/ElementCaptionDebugGeometryOverlayComponent.h"
#include "plexa_core/canvas/ElementCaptionPlaceholderComponent.h"
#include "plexa_core/canvas/ElementCaptionText.h"
#include "plexa_model/diagram/ElementGeometry.h"
#include "plexa_model/themes/ThemeValues.h"
#include "plexa_model/types/ElementTypeAttributes.h"
#include "vellox/geometry/Size.h"
#include "vellox/scene/AbsoluteLayout.h"
#include "vellox/scene/CustomComponent.h"
#include "vellox/scene/TextMeasurer.h"

namespace plexa_core {

// The text inside an element's body: the editable caption of an element of the diagram, the
// static caption of a preview, the placeholder where there is nothing to show, and the debug
// overlay when asked for. Children lie relative to the union of their frames.
class ElementCaptionComponentLayout {
 public:
  ElementCaptionComponentLayout(const vellox::Size& size,
                                std::optional<vellox::AbsoluteLayout<ElementCaptionEditableTextComponentLayout>> editableTextLayout,
                                std::optional<vellox::AbsoluteLayout<ElementCaptionStaticTextComponentLayout>> staticTextLayout,
                                std::optional<vellox::AbsoluteLayout<ElementCaptionPlaceholderComponentLayout>> placeholderLayout,
                                std::optional<vellox::AbsoluteLayout<ElementCaptionDebugGeometryOverlayComponentLayout>>
                                    debugGeometryOverlayLayout)
      : size_(size),
        editableTextLayout_(std::move(editableTextLayout)),
        staticTextLayout_(std::move(staticTextLayout)),
        placeholderLayout_(std::move(placeholderLayout)),
        debugGeometryOverlayLayout_(std::move(debugGeometryOverlayLayout)) {}

  // At the union of the children's canvas frames. An existing element always gets its editable
  // text (also empty or edited) and the placeholder only while its caption is empty, not edited
  // and not dimmed; previews get static text, the placeholder, or (duplicated) one of the two.
  // The placeholder alone measures text. A template for the reason given at
  // ElementCaptionStaticTextComponentLayout::computeFor.
  template <class Layout = ElementCaptionComponentLayout>
  static vellox::AbsoluteLayout<Layout> computeFor(const plexa_model::ElementGeometry& elementGeometry,
                                                   const plexa_model::ElementTypeAttributes& typeAttributes,
                                                   const ElementCaptionDescriptor& captionDescriptor,
                                                   const ElementCaptionAppearance& appearance,
                                                   const CanvasScaleContext& scaleContext,
                                                   const vellox::TextMeasurer& textMeasurer);

  const vellox::Size& size() const { return size_; }
  const std::optional<vellox::AbsoluteLayout<ElementCaptionEditableTextComponentLayout>>& editableTextLayout() const {
    return editableTextLayout_;
  }
  const std::optional<vellox::AbsoluteLayout<ElementCaptionStaticTextComponentLayout>>& staticTextLayout() const {
    return staticTextLayout_;
  }
  const std::optional<vellox::AbsoluteLayout<ElementCaptionPlaceholderComponentLayout>>& placeholderLayout() const {
    return placeholderLayout_;
  }
  const std::optional<vellox::AbsoluteLayout<ElementCaptionDebugGeometryOverlayComponentLayout>>&
  debugGeometryOverlayLayout() const {
    return debugGeometryOverlayLayout_;
  }

  bool operator==(const ElementCaptionComponentLayout&) const = default;

 private:
  vellox::Size size_;
  std::optional<vellox::AbsoluteLayout<ElementCaptionEditableTextComponentLayout>> editableTextLayout_;
  std::optional<vellox::AbsoluteLayout<ElementCaptionStaticTextComponentLayout>> staticTextLayout_;
  std::optional<vellox::AbsoluteLayout<ElementCaptionPlaceholderComponentLayout>> placeholderLayout_;
  std::optional<vellox::AbsoluteLayout<ElementCaptionDebugGeometryOverlayComponentLayout>> debugGeometryOverlayLayout_;
};

// Back to front: editable text, static text, placeholder, debug overlay.
class ElementCaptionComponent : public vellox::CustomComponentOf<ElementCaptionComponent> {
 public:
  static constexpr std::string_view debugTypeName = "ElementCaptionComponent";

  ElementCaptionComponent(ElementCaptionComponentLayout layout, ElementCaptionDescriptor captionDescriptor,
                          plexa_model::ElementCaptionStyle captionStyle, ElementCaptionAppearance appearance,
                          plexa_model::ElementSharedThemeValues elementSharedThemeValues);

  const ElementCaptionComponentLayout& layout() const { return *layout_; }
  const ElementCaptionDescriptor& captionDescriptor() const { return captionDescriptor_; }
  const plexa_model::ElementCaptionStyle& captionStyle() const { return captionStyle_; }
  const ElementCaptionAppearance& appearance() const { return appearance_; }
  const plexa_model::ElementSharedThemeValues& elementSharedThemeValues() const { return elementSharedThemeValues_; }

 private:
  // Shared, never changed: it is most of the component's size.
  std::shared_ptr<const ElementCaptionComponentLayout> layout_;
  ElementCaptionDescriptor captionDescriptor_;
  plexa_model::ElementCaptionStyle captionStyle_;
  ElementCaptionAppearance appearance_;
  plexa_model::ElementSharedThemeValues elementSharedThemeValues_;
};

}  // namespace plexa_core
