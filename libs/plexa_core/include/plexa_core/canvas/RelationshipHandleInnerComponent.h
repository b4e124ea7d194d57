#pragma once

#include <cstdint>
#include <string_view>

#include "plexa_core/canvas/RelationshipHandleInnerComponentLayout.h"
#include "plexa_model/themes/ThemeValues.h"
#include "vellox/scene/Color.h"
#include "vellox/scene/CustomComponent.h"

namespace plexa_core {

// How a handle looks: while the pointer rests on a route part, or while it is dragged. Only the
// fill inside the outline differs.
enum class RelationshipHandleAppearance : std::uint8_t { hover, drag };

std::string_view toString(RelationshipHandleAppearance appearance);

// The fill inside a handle's outline: the theme's hover colour, or the system's handle colour
// for the theme's kind while dragged.
vellox::Color relationshipHandleFillColor(RelationshipHandleAppearance appearance,
                                          const plexa_model::RelationshipThemeValues& relationshipThemeValues,
                                          const vellox::Color& dynamicDragInnerColor);

// A filled circle with an outline.
class RelationshipPointHandleInnerComponent : public vellox::CustomComponentOf<RelationshipPointHandleInnerComponent> {
 public:
  static constexpr std::string_view debugTypeName = "RelationshipPointHandleInnerComponent";

  RelationshipPointHandleInnerComponent(RelationshipPointHandleInnerComponentLayout layout,
                                        RelationshipHandleAppearance appearance,
                                        const plexa_model::RelationshipThemeValues& relationshipThemeValues,
                                        const vellox::Color& dynamicDragInnerColor);

  const RelationshipPointHandleInnerComponentLayout& layout() const { return layout_; }
  RelationshipHandleAppearance appearance() const { return appearance_; }

 private:
  RelationshipPointHandleInnerComponentLayout layout_;
  RelationshipHandleAppearance appearance_;
};

// The bar's centre line stroked wide in the outline colour, then narrower in the fill colour.
class RelationshipSegmentHandleInnerComponent
    : public vellox::CustomComponentOf<RelationshipSegmentHandleInnerComponent> {
 public:
  static constexpr std::string_view debugTypeName = "RelationshipSegmentHandleInnerComponent";

  RelationshipSegmentHandleInnerComponent(RelationshipSegmentHandleInnerComponentLayout layout,
                                          RelationshipHandleAppearance appearance,
                                          const plexa_model::RelationshipThemeValues& relationshipThemeValues,
                                          const vellox::Color& dynamicDragInnerColor);

  const RelationshipSegmentHandleInnerComponentLayout& layout() const { return layout_; }
  RelationshipHandleAppearance appearance() const { return appearance_; }

 private:
  RelationshipSegmentHandleInnerComponentLayout layout_;
  RelationshipHandleAppearance appearance_;
};

// One bar per piece, in the pieces' order.
class RelationshipPartialSegmentsHandleInnerComponent
    : public vellox::CustomComponentOf<RelationshipPartialSegmentsHandleInnerComponent> {
 public:
  static constexpr std::string_view debugTypeName = "RelationshipPartialSegmentsHandleInnerComponent";

  RelationshipPartialSegmentsHandleInnerComponent(RelationshipPartialSegmentsHandleInnerComponentLayout layout,
                                                  RelationshipHandleAppearance appearance,
                                                  const plexa_model::RelationshipThemeValues& relationshipThemeValues,
                                                  const vellox::Color& dynamicDragInnerColor);

  const RelationshipPartialSegmentsHandleInnerComponentLayout& layout() const { return layout_; }
  RelationshipHandleAppearance appearance() const { return appearance_; }

 private:
  RelationshipPartialSegmentsHandleInnerComponentLayout layout_;
  RelationshipHandleAppearance appearance_;
};

// The figure of the layout's case.
class RelationshipHandleInnerComponent : public vellox::CustomComponentOf<RelationshipHandleInnerComponent> {
 public:
  static constexpr std::string_view debugTypeName = "RelationshipHandleInnerComponent";

  RelationshipHandleInnerComponent(RelationshipHandleInnerComponentLayout layout, RelationshipHandleAppearance appearance,
                                   const plexa_model::RelationshipThemeValues& relationshipThemeValues,
                                   const vellox::Color& dynamicDragInnerColor);

  const RelationshipHandleInnerComponentLayout& layout() const { return layout_; }
  RelationshipHandleAppearance appearance() const { return appearance_; }

 private:
  RelationshipHandleInnerComponentLayout layout_;
  RelationshipHandleAppearance appearance_;
};

}  // namespace plexa_core
