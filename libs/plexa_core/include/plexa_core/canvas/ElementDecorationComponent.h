#pragma once

#include <optional>
#include <string_view>
#include <utility>
#include <variant>

#include "plexa_core/canvas/CanvasScaleContext.h"
#include "plexa_core/canvas/ElementShapeAppearance.h"
#include "plexa_model/grid/GridRect.h"
#include "plexa_model/themes/ThemeValues.h"
#include "plexa_model/types/ElementTypeAttributes.h"
#include "vellox/geometry/Path.h"
#include "vellox/geometry/Rect.h"
#include "vellox/geometry/Size.h"
#include "vellox/scene/AbsoluteLayout.h"
#include "vellox/scene/CustomComponent.h"

// The drawings on top of the outline that make doubled, sheet and block elements recognisable.
// All start from the element's canvas body frame, so they line up with the outline, and every
// width and offset follows the dimension factor like the border.

namespace plexa_core {

// Two filled bars inside the left and right sides.
class ElementDecorationDoubledShapeComponentLayout {
 public:
  ElementDecorationDoubledShapeComponentLayout(const vellox::Size& size, const vellox::Rect& leftRect,
                                               const vellox::Rect& rightRect)
      : size_(size), leftRect_(leftRect), rightRect_(rightRect) {}

  // In canvas coordinates. A template only because AbsoluteLayout checks its argument's size()
  // when it is named, and this class is not complete yet here.
  template <class Layout = ElementDecorationDoubledShapeComponentLayout>
  static vellox::AbsoluteLayout<Layout> computeFor(const plexa_model::GridRect& elementFrame,
                                                   const CanvasScaleContext& scaleContext);

  const vellox::Size& size() const { return size_; }
  const vellox::Rect& leftRect() const { return leftRect_; }
  const vellox::Rect& rightRect() const { return rightRect_; }

  bool operator==(const ElementDecorationDoubledShapeComponentLayout&) const = default;

 private:
  vellox::Size size_;
  vellox::Rect leftRect_;
  vellox::Rect rightRect_;
};

// The folded top-right corner: a lightened triangle and the fold line.
class ElementDecorationSheetShapeComponentLayout {
 public:
  ElementDecorationSheetShapeComponentLayout(const vellox::Size& size, vellox::Path fillPath, vellox::Path strokePath,
                                             float strokeWidth)
      : size_(size), fillPath_(std::move(fillPath)), strokePath_(std::move(strokePath)), strokeWidth_(strokeWidth) {}

  template <class Layout = ElementDecorationSheetShapeComponentLayout>
  static vellox::AbsoluteLayout<Layout> computeFor(const plexa_model::GridRect& elementFrame,
                                                   const CanvasScaleContext& scaleContext);

  const vellox::Size& size() const { return size_; }
  const vellox::Path& fillPath() const { return fillPath_; }
  const vellox::Path& strokePath() const { return strokePath_; }
  float strokeWidth() const { return strokeWidth_; }

  bool operator==(const ElementDecorationSheetShapeComponentLayout&) const = default;

 private:
  vellox::Size size_;
  vellox::Path fillPath_;
  vellox::Path strokePath_;
  float strokeWidth_;
};

// The edges of a box: the front face's top and right edges and the diagonal from the box's
// top-right corner.
class ElementDecorationBlockShapeComponentLayout {
 public:
  ElementDecorationBlockShapeComponentLayout(const vellox::Size& size, vellox::Path path, float strokeWidth)
      : size_(size), path_(std::move(path)), strokeWidth_(strokeWidth) {}

  template <class Layout = ElementDecorationBlockShapeComponentLayout>
  static vellox::AbsoluteLayout<Layout> computeFor(const plexa_model::GridRect& elementFrame,
                                                   const CanvasScaleContext& scaleContext);

  const vellox::Size& size() const { return size_; }
  const vellox::Path& path() const { return path_; }
  float strokeWidth() const { return strokeWidth_; }

  bool operator==(const ElementDecorationBlockShapeComponentLayout&) const = default;

 private:
  vellox::Size size_;
  vellox::Path path_;
  float strokeWidth_;
};

// The decoration of one of the three shapes that have one.
class ElementDecorationComponentLayout {
 public:
  using Case = std::variant<ElementDecorationDoubledShapeComponentLayout, ElementDecorationSheetShapeComponentLayout,
                            ElementDecorationBlockShapeComponentLayout>;

  static ElementDecorationComponentLayout doubled(ElementDecorationDoubledShapeComponentLayout layout) {
    return ElementDecorationComponentLayout(std::move(layout));
  }
  static ElementDecorationComponentLayout sheet(ElementDecorationSheetShapeComponentLayout layout) {
    return ElementDecorationComponentLayout(std::move(layout));
  }
  static ElementDecorationComponentLayout block(ElementDecorationBlockShapeComponentLayout layout) {
    return ElementDecorationComponentLayout(std::move(layout));
  }

  // Doubled, sheet and block have a decoration; every other shape none.
  template <class Layout = ElementDecorationComponentLayout>
  static std::optional<vellox::AbsoluteLayout<Layout>> computeFor(const plexa_model::GridRect& elementFrame,
                                                                  plexa_model::ElementShape elementShape,
                                                                  const CanvasScaleContext& scaleContext);

  vellox::Size size() const;
  template <class C>
  const C* getIf() const {
    return std::get_if<C>(&case_);
  }
  template <class Visitor>
  decltype(auto) visit(Visitor&& visitor) const {
    return std::visit(std::forward<Visitor>(visitor), case_);
  }

  bool operator==(const ElementDecorationComponentLayout&) const = default;

 private:
  explicit ElementDecorationComponentLayout(Case value) : case_(std::move(value)) {}
  Case case_;
};

// The bars, filled in the border colour.
class ElementDecorationDoubledShapeComponent : public vellox::CustomComponentOf<ElementDecorationDoubledShapeComponent> {
 public:
  static constexpr std::string_view debugTypeName = "ElementDecorationDoubledShapeComponent";

  ElementDecorationDoubledShapeComponent(ElementDecorationDoubledShapeComponentLayout layout,
                                         ElementShapeAppearance shapeAppearance,
                                         const plexa_model::ElementThemeValues& elementThemeValues);

  const ElementDecorationDoubledShapeComponentLayout& layout() const { return layout_; }
  const ElementShapeAppearance& shapeAppearance() const { return shapeAppearance_; }

 private:
  ElementDecorationDoubledShapeComponentLayout layout_;
  ElementShapeAppearance shapeAppearance_;
};

// The triangle a fixed translucent white whatever the theme; only the fold line takes the
// border colour.
class ElementDecorationSheetShapeComponent : public vellox::CustomComponentOf<ElementDecorationSheetShapeComponent> {
 public:
  static constexpr std::string_view debugTypeName = "ElementDecorationSheetShapeComponent";

  ElementDecorationSheetShapeComponent(ElementDecorationSheetShapeComponentLayout layout,
                                       ElementShapeAppearance shapeAppearance,
                                       const plexa_model::ElementThemeValues& elementThemeValues);

  const ElementDecorationSheetShapeComponentLayout& layout() const { return layout_; }
  const ElementShapeAppearance& shapeAppearance() const { return shapeAppearance_; }

 private:
  ElementDecorationSheetShapeComponentLayout layout_;
  ElementShapeAppearance shapeAppearance_;
};

// The box edges, stroked in the border colour.
class ElementDecorationBlockShapeComponent : public vellox::CustomComponentOf<ElementDecorationBlockShapeComponent> {
 public:
  static constexpr std::string_view debugTypeName = "ElementDecorationBlockShapeComponent";

  ElementDecorationBlockShapeComponent(ElementDecorationBlockShapeComponentLayout layout,
                                       ElementShapeAppearance shapeAppearance,
                                       const plexa_model::ElementThemeValues& elementThemeValues);

  const ElementDecorationBlockShapeComponentLayout& layout() const { return layout_; }
  const ElementShapeAppearance& shapeAppearance() const { return shapeAppearance_; }

 private:
  ElementDecorationBlockShapeComponentLayout layout_;
  ElementShapeAppearance shapeAppearance_;
};

// The component of the layout's case. Only the border appearance colours a decoration; the
// theme values are read while the body is built and not kept.
class ElementDecorationComponent : public vellox::CustomComponentOf<ElementDecorationComponent> {
 public:
  static constexpr std::string_view debugTypeName = "ElementDecorationComponent";

  ElementDecorationComponent(ElementDecorationComponentLayout layout, ElementShapeAppearance shapeAppearance,
                             const plexa_model::ElementThemeValues& elementThemeValues);

  const ElementDecorationComponentLayout& layout() const { return layout_; }
  const ElementShapeAppearance& shapeAppearance() const { return shapeAppearance_; }

 private:
  ElementDecorationComponentLayout layout_;
  ElementShapeAppearance shapeAppearance_;
};

}  // namespace plexa_core
