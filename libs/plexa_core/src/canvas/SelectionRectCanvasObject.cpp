#include "plexa_core/canvas/SelectionRectCanvasObject.h"

#include <optional>
#include <utility>

#include "plexa_core/canvas/CanvasObjectIdentifiers.h"
#include "plexa_core/canvas/ThemeColorConversion.h"
#include "toolwerk/FatalError.h"
#include "vellox/scene/Component.h"
#include "vellox/scene/FillRule.h"
#include "vellox/scene/FillStyle.h"
#include "vellox/scene/PrimitiveComponent.h"
#include "vellox/scene/StrokeStyle.h"

namespace plexa_core {

SelectionRectCanvasObject::SelectionRectCanvasObject(const vellox::Rect& selectionRect,
                                                     std::shared_ptr<const plexa_model::ThemeValues> themeValues)
    : selectionRect_(selectionRect), themeValues_(std::move(themeValues)) {
  toolwerk::precondition(themeValues_ != nullptr, canvas_object_detail::nullSharedValueMessage);
}

const vellox::CanvasObjectIdentifier& SelectionRectCanvasObject::identifier() const {
  return canvas_object_identifier::selectionRect();
}

vellox::AbsoluteComponent SelectionRectCanvasObject::provideComponent() const {
  const vellox::FillStyle fill(theme_color::velloxColor(themeValues_->selectionRectFillColor), vellox::defaultFillRule);
  const vellox::StrokeStyle stroke(theme_color::velloxColor(themeValues_->selectionRectBorderColor), 1.0f,
                                   vellox::defaultLineCap, vellox::LineJoin::default_(), std::nullopt);
  return vellox::AbsoluteComponent(selectionRect_.origin,
                                   vellox::rect(selectionRect_.size, vellox::defaultShapeFillSpan, fill, stroke));
}

void SelectionRectCanvasObject::setThemeValues(std::shared_ptr<const plexa_model::ThemeValues> themeValues) {
  toolwerk::precondition(themeValues != nullptr, canvas_object_detail::nullSharedValueMessage);
  themeValues_ = std::move(themeValues);
}

vellox::AnyCanvasObject SelectionRectCanvasObject::withThemeValues(
    std::shared_ptr<const plexa_model::ThemeValues> themeValues) const {
  SelectionRectCanvasObject copy = *this;
  copy.setThemeValues(std::move(themeValues));
  return copy;
}

}  // namespace plexa_core
