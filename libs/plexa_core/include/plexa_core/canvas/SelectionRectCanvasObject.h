#pragma once

#include <memory>

#include "plexa_core/canvas/ThemeableCanvasObject.h"
#include "plexa_model/themes/ThemeValues.h"
#include "vellox/geometry/Rect.h"
#include "vellox/scene/CanvasObject.h"

namespace plexa_core {

// The rubber band of a selection drag: a filled rectangle with a 1-point border in the theme's
// selection-rectangle colours. Its rectangle is in canvas points at the current zoom, so it has
// no scale context, and its border stays 1 point wide at every zoom. Always under the fixed
// identifier canvas_object_identifier::selectionRect().
class SelectionRectCanvasObject final : public vellox::CanvasObject, public ThemeableCanvasObject {
 public:
  // A null table stops the program.
  SelectionRectCanvasObject(const vellox::Rect& selectionRect, std::shared_ptr<const plexa_model::ThemeValues> themeValues);

  const vellox::CanvasObjectIdentifier& identifier() const override;
  vellox::AbsoluteComponent provideComponent() const override;

  const vellox::Rect& selectionRect() const { return selectionRect_; }
  void setSelectionRect(const vellox::Rect& selectionRect) { selectionRect_ = selectionRect; }

  const plexa_model::ThemeValues& themeValues() const override { return *themeValues_; }
  void setThemeValues(std::shared_ptr<const plexa_model::ThemeValues> themeValues) override;
  vellox::AnyCanvasObject withThemeValues(std::shared_ptr<const plexa_model::ThemeValues> themeValues) const override;

 private:
  vellox::Rect selectionRect_;
  std::shared_ptr<const plexa_model::ThemeValues> themeValues_;
};

}  // namespace plexa_core
