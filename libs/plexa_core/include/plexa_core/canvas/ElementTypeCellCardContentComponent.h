#pragma once

#include <memory>
#include <string_view>

#include "plexa_core/canvas/ElementTypeCellCardContentComponentLayout.h"
#include "plexa_core/canvas/TypeCellCardStrings.h"
#include "plexa_model/themes/ThemeValues.h"
#include "plexa_model/types/ElementTypeAttributes.h"
#include "vellox/scene/CustomComponent.h"

// The components of an element type card. Theme colours are shared with the document's theme
// table, never copied: a palette redraws every card on every draw.

namespace plexa_core {

// One body shape, filled and outlined in its colour scheme's colours.
class ElementTypeCellCardShapeInnerComponent : public vellox::CustomComponentOf<ElementTypeCellCardShapeInnerComponent> {
 public:
  static constexpr std::string_view debugTypeName = "ElementTypeCellCardShapeInnerComponent";

  ElementTypeCellCardShapeInnerComponent(ElementTypeCellCardShapeInnerComponentLayout layout,
                                         std::shared_ptr<const plexa_model::ElementThemeValues> elementThemeValues);

  const ElementTypeCellCardShapeInnerComponentLayout& layout() const { return layout_; }
  const plexa_model::ElementThemeValues& elementThemeValues() const { return *elementThemeValues_; }

 private:
  ElementTypeCellCardShapeInnerComponentLayout layout_;
  std::shared_ptr<const plexa_model::ElementThemeValues> elementThemeValues_;
};

// One body shape under its own shadow.
class ElementTypeCellCardShapeComponent : public vellox::CustomComponentOf<ElementTypeCellCardShapeComponent> {
 public:
  static constexpr std::string_view debugTypeName = "ElementTypeCellCardShapeComponent";

  ElementTypeCellCardShapeComponent(ElementTypeCellCardShapeShadowedLayout layout,
                                    std::shared_ptr<const plexa_model::ElementThemeValues> elementThemeValues);

  const ElementTypeCellCardShapeShadowedLayout& layout() const { return layout_; }
  const plexa_model::ElementThemeValues& elementThemeValues() const { return *elementThemeValues_; }

 private:
  ElementTypeCellCardShapeShadowedLayout layout_;
  std::shared_ptr<const plexa_model::ElementThemeValues> elementThemeValues_;
};

// The decoration, stroked in the border colour and never filled.
class ElementTypeCellCardDecorationComponent : public vellox::CustomComponentOf<ElementTypeCellCardDecorationComponent> {
 public:
  static constexpr std::string_view debugTypeName = "ElementTypeCellCardDecorationComponent";

  ElementTypeCellCardDecorationComponent(ElementTypeCellCardDecorationComponentLayout layout,
                                         std::shared_ptr<const plexa_model::ElementThemeValues> elementThemeValues);

  const ElementTypeCellCardDecorationComponentLayout& layout() const { return layout_; }
  const plexa_model::ElementThemeValues& elementThemeValues() const { return *elementThemeValues_; }

 private:
  ElementTypeCellCardDecorationComponentLayout layout_;
  std::shared_ptr<const plexa_model::ElementThemeValues> elementThemeValues_;
};

// The sample caption in the type's caption style: the code sample at the code size when the
// font options include code, else the regular sample; 11 points (10 for code), one line of 18.
class ElementTypeCellCardCaptionComponent : public vellox::CustomComponentOf<ElementTypeCellCardCaptionComponent> {
 public:
  static constexpr std::string_view debugTypeName = "ElementTypeCellCardCaptionComponent";

  ElementTypeCellCardCaptionComponent(
      ElementTypeCellCardCaptionComponentLayout layout, plexa_model::ElementCaptionStyle captionStyle,
      const TypeCellCardStrings& strings,
      std::shared_ptr<const plexa_model::ElementSharedThemeValues> elementSharedThemeValues);

  const ElementTypeCellCardCaptionComponentLayout& layout() const { return layout_; }
  const plexa_model::ElementCaptionStyle& captionStyle() const { return captionStyle_; }
  const TypeCellCardStrings& strings() const { return strings_; }
  const plexa_model::ElementSharedThemeValues& elementSharedThemeValues() const { return *elementSharedThemeValues_; }

 private:
  ElementTypeCellCardCaptionComponentLayout layout_;
  plexa_model::ElementCaptionStyle captionStyle_;
  TypeCellCardStrings strings_;
  std::shared_ptr<const plexa_model::ElementSharedThemeValues> elementSharedThemeValues_;
};

// The element card: body shapes first, the decoration over them, the caption on top.
class ElementTypeCellCardContentComponent : public vellox::CustomComponentOf<ElementTypeCellCardContentComponent> {
 public:
  static constexpr std::string_view debugTypeName = "ElementTypeCellCardContentComponent";

  // The theme values must not be null.
  ElementTypeCellCardContentComponent(ElementTypeCellCardContentComponentLayout layout,
                                      plexa_model::ElementTypeAttributes attributes, const TypeCellCardStrings& strings,
                                      std::shared_ptr<const plexa_model::ThemeValues> themeValues);

  const ElementTypeCellCardContentComponentLayout& layout() const { return layout_; }
  const plexa_model::ElementTypeAttributes& attributes() const { return attributes_; }
  const TypeCellCardStrings& strings() const { return strings_; }
  const plexa_model::ThemeValues& themeValues() const { return *themeValues_; }

 private:
  ElementTypeCellCardContentComponentLayout layout_;
  plexa_model::ElementTypeAttributes attributes_;
  TypeCellCardStrings strings_;
  std::shared_ptr<const plexa_model::ThemeValues> themeValues_;
};

}  // namespace plexa_core
