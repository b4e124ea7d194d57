#include "vellox/scene/Mask.h"

namespace vellox {

Mask Mask::shape(Shape shape) { return Mask(std::move(shape)); }

Mask Mask::inverted(Mask inner) { return Mask(std::make_shared<const Mask>(std::move(inner))); }

Mask Mask::rect(const Rect& rect) { return shape(Shape::rect(rect)); }
Mask Mask::roundedRect(const RoundedRect& roundedRect) { return shape(Shape::roundedRect(roundedRect)); }
Mask Mask::ellipse(const Ellipse& ellipse) { return shape(Shape::ellipse(ellipse)); }

Mask Mask::inverted() const { return isInverted() ? innerMask() : inverted(*this); }

Mask Mask::translated(const Vector& delta) const {
  return isInverted() ? inverted(innerMask().translated(delta)) : shape(shapeValue().translated(delta));
}

bool Mask::operator==(const Mask& other) const {
  // Unwrap both while both are inverted; iterative so deep nesting cannot exhaust the stack.
  const Mask* a = this;
  const Mask* b = &other;
  while (a->isInverted() && b->isInverted()) {
    a = &a->innerMask();
    b = &b->innerMask();
  }
  if (a->isInverted() || b->isInverted()) return false;
  return a->shapeValue() == b->shapeValue();
}

std::string defaultTextForm(const Mask& mask, TextNesting nesting) {
  auto form = DefaultTextForm::enumCase("Mask", mask.caseName(), nesting);
  if (mask.isInverted())
    form.add(mask.innerMask());
  else
    form.add(mask.shapeValue());
  return form.build();
}

}  // namespace vellox
