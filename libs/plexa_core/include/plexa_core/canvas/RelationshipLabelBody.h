#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <variant>

#include "plexa_core/canvas/CanvasScaleContext.h"
#include "plexa_core/canvas/RelationshipLabelCaption.h"
#include "plexa_model/diagram/RelationshipLabelGeometry.h"
#include "plexa_model/themes/ThemeValues.h"
#include "plexa_model/types/RelationshipTypeAttributes.h"
#include "vellox/geometry/Size.h"
#include "vellox/scene/AbsoluteLayout.h"
#include "vellox/scene/CustomComponent.h"
#include "vellox/scene/RelativeLayout.h"

// The visible box of a relationship label: a plain rectangle, the label frame grown by 3d, filled
// and stroked d wide, with the caption over it on the same rectangle; optionally under a drop
// shadow while the label is dragged.

namespace plexa_core {

enum class RelationshipLabelBackgroundStyle : std::int64_t { regular, hover, dimmed };

std::string_view toString(RelationshipLabelBackgroundStyle style);

struct RelationshipLabelBackgroundAppearance {
  RelationshipLabelBackgroundStyle backgroundStyle;
  // An invisible frame is still stroked, in the clear colour, so the box keeps its extent.
  bool isFrameVisible;

  bool operator==(const RelationshipLabelBackgroundAppearance&) const = default;
};

struct RelationshipLabelBodyAppearance {
  RelationshipLabelBackgroundAppearance backgroundAppearance;
  RelationshipLabelCaptionAppearance captionAppearance;

  // A label at rest in a typed preview: regular fill, no frame, plain caption.
  static const RelationshipLabelBodyAppearance forTypedPreview;

  bool operator==(const RelationshipLabelBodyAppearance&) const = default;
};

inline constexpr RelationshipLabelBodyAppearance RelationshipLabelBodyAppearance::forTypedPreview{
    {RelationshipLabelBackgroundStyle::regular, false}, {false, false}};

class RelationshipLabelBackgroundComponentLayout {
 public:
  RelationshipLabelBackgroundComponentLayout(const vellox::Size& size, float strokeWidth)
      : size_(size), strokeWidth_(strokeWidth) {}

  const vellox::Size& size() const { return size_; }
  float strokeWidth() const { return strokeWidth_; }

  bool operator==(const RelationshipLabelBackgroundComponentLayout&) const = default;

 private:
  vellox::Size size_;
  float strokeWidth_;
};

class RelationshipLabelBackgroundComponent : public vellox::CustomComponentOf<RelationshipLabelBackgroundComponent> {
 public:
  static constexpr std::string_view debugTypeName = "RelationshipLabelBackgroundComponent";

  // Filled in the background colour of the style, stroked in the frame colour or clear.
  RelationshipLabelBackgroundComponent(RelationshipLabelBackgroundComponentLayout layout,
                                       RelationshipLabelBackgroundAppearance appearance,
                                       const plexa_model::RelationshipThemeValues& relationshipThemeValues);

  const RelationshipLabelBackgroundComponentLayout& layout() const { return layout_; }
  const RelationshipLabelBackgroundAppearance& appearance() const { return appearance_; }

 private:
  RelationshipLabelBackgroundComponentLayout layout_;
  RelationshipLabelBackgroundAppearance appearance_;
};

// Background and caption, both at (0, 0): the caption frame is the background's rectangle.
class RelationshipLabelBodyComponentLayout {
 public:
  using BackgroundLayout = vellox::AbsoluteLayout<RelationshipLabelBackgroundComponentLayout>;
  using CaptionLayout = vellox::AbsoluteLayout<RelationshipLabelCaptionComponentLayout>;

  RelationshipLabelBodyComponentLayout(const vellox::Size& size, BackgroundLayout backgroundLayout,
                                       CaptionLayout captionLayout)
      : size_(size), backgroundLayout_(std::move(backgroundLayout)), captionLayout_(std::move(captionLayout)) {}

  // At the background's origin, canvas coordinates. A template for the reason given at
  // RelationshipLabelCaptionEditableTextComponentLayout::computeFor.
  template <class Layout = RelationshipLabelBodyComponentLayout>
  static vellox::AbsoluteLayout<Layout> computeFor(const plexa_model::RelationshipLabelGeometry& labelGeometry,
                                                   const RelationshipLabelCaptionDescriptor& captionDescriptor,
                                                   const CanvasScaleContext& scaleContext);

  const vellox::Size& size() const { return size_; }
  const BackgroundLayout& backgroundLayout() const { return backgroundLayout_; }
  const CaptionLayout& captionLayout() const { return captionLayout_; }

  bool operator==(const RelationshipLabelBodyComponentLayout&) const = default;

 private:
  vellox::Size size_;
  BackgroundLayout backgroundLayout_;
  CaptionLayout captionLayout_;
};

class RelationshipLabelBodyComponent : public vellox::CustomComponentOf<RelationshipLabelBodyComponent> {
 public:
  static constexpr std::string_view debugTypeName = "RelationshipLabelBodyComponent";

  // Back to front: background, caption.
  RelationshipLabelBodyComponent(RelationshipLabelBodyComponentLayout layout,
                                 const RelationshipLabelCaptionDescriptor& captionDescriptor,
                                 plexa_model::RelationshipLabelStyle labelStyle, RelationshipLabelBodyAppearance appearance,
                                 const plexa_model::RelationshipThemeValues& relationshipThemeValues);

  const RelationshipLabelBodyComponentLayout& layout() const { return layout_; }
  const RelationshipLabelBodyAppearance& appearance() const { return appearance_; }

 private:
  RelationshipLabelBodyComponentLayout layout_;
  RelationshipLabelBodyAppearance appearance_;
};

// The body, plain or inside the room its drop shadow needs.
class RelationshipLabelBodyContainerComponentLayout {
 public:
  using ShadowedLayout = vellox::ShadowDecoratedLayout<RelationshipLabelBodyComponentLayout>;

  static RelationshipLabelBodyContainerComponentLayout withoutShadow(RelationshipLabelBodyComponentLayout layout) {
    return RelationshipLabelBodyContainerComponentLayout(std::move(layout));
  }
  static RelationshipLabelBodyContainerComponentLayout withShadow(ShadowedLayout layout) {
    return RelationshipLabelBodyContainerComponentLayout(std::move(layout));
  }

  // The shadow, offset (0, -2d) y-up and blurred 5d, grows the frame by 5d on three sides and 7d
  // below; the body keeps its place on the canvas.
  template <class Layout = RelationshipLabelBodyContainerComponentLayout>
  static vellox::AbsoluteLayout<Layout> computeFor(bool hasShadow, const plexa_model::RelationshipLabelGeometry& labelGeometry,
                                                   const RelationshipLabelCaptionDescriptor& captionDescriptor,
                                                   const CanvasScaleContext& scaleContext);

  const RelationshipLabelBodyComponentLayout* withoutShadowLayout() const {
    return std::get_if<RelationshipLabelBodyComponentLayout>(&layout_);
  }
  const ShadowedLayout* withShadowLayout() const { return std::get_if<ShadowedLayout>(&layout_); }

  vellox::Size size() const;
  bool operator==(const RelationshipLabelBodyContainerComponentLayout&) const = default;

 private:
  explicit RelationshipLabelBodyContainerComponentLayout(std::variant<RelationshipLabelBodyComponentLayout, ShadowedLayout> layout)
      : layout_(std::move(layout)) {}

  std::variant<RelationshipLabelBodyComponentLayout, ShadowedLayout> layout_;
};

// The body under a shadow in the theme's label shadow colour.
class RelationshipLabelShadowedBodyComponent : public vellox::CustomComponentOf<RelationshipLabelShadowedBodyComponent> {
 public:
  static constexpr std::string_view debugTypeName = "RelationshipLabelShadowedBodyComponent";

  RelationshipLabelShadowedBodyComponent(vellox::ShadowDecoratedLayout<RelationshipLabelBodyComponentLayout> layout,
                                         const RelationshipLabelCaptionDescriptor& captionDescriptor,
                                         plexa_model::RelationshipLabelStyle labelStyle,
                                         RelationshipLabelBodyAppearance appearance,
                                         const plexa_model::RelationshipThemeValues& relationshipThemeValues);

  const vellox::ShadowDecoratedLayout<RelationshipLabelBodyComponentLayout>& layout() const { return layout_; }

 private:
  vellox::ShadowDecoratedLayout<RelationshipLabelBodyComponentLayout> layout_;
};

// The shadowed body or the plain one, by the layout's case.
class RelationshipLabelBodyContainerComponent : public vellox::CustomComponentOf<RelationshipLabelBodyContainerComponent> {
 public:
  static constexpr std::string_view debugTypeName = "RelationshipLabelBodyContainerComponent";

  RelationshipLabelBodyContainerComponent(RelationshipLabelBodyContainerComponentLayout layout,
                                          const RelationshipLabelCaptionDescriptor& captionDescriptor,
                                          plexa_model::RelationshipLabelStyle labelStyle,
                                          RelationshipLabelBodyAppearance appearance,
                                          const plexa_model::RelationshipThemeValues& relationshipThemeValues);

  const RelationshipLabelBodyContainerComponentLayout& layout() const { return layout_; }

 private:
  RelationshipLabelBodyContainerComponentLayout layout_;
};

}  // namespace plexa_core
