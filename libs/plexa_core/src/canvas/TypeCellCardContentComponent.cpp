#include "plexa_core/canvas/TypeCellCardContentComponent.h"

#include <cmath>
#include <vector>

#include "plexa_core/canvas/ElementTypeCellCardContentComponent.h"
#include "plexa_core/canvas/RelationshipTypeCellCardContentComponent.h"
#include "plexa_core/canvas/ThemeColorConversion.h"
#include "toolwerk/FatalError.h"
#include "vellox/scene/ComponentBuilders.h"
#include "vellox/scene/CompositeComponentBuilders.h"

namespace plexa_core {

namespace {

bool isDrawableTypeCardSize(const vellox::Size& size) {
  return std::isfinite(size.width) && std::isfinite(size.height) && size.width > 0 && size.height > 0;
}

vellox::RelativeComponent typeCardInnerContent(const plexa_model::ObjectTypeAttributes& attributes,
                                               const TypeCellCardStrings& strings,
                                               const std::shared_ptr<const plexa_model::ThemeValues>& themeValues) {
  if (const auto* element = attributes.elementTypeValueIfPresent())
    return ElementTypeCellCardContentComponent(ElementTypeCellCardContentComponentLayout::computeFor(element->shape),
                                               *element, strings, themeValues);
  const plexa_model::RelationshipTypeAttributes& relationship = attributes.relationshipTypeValue();
  return RelationshipTypeCellCardContentComponent(RelationshipTypeCellCardContentComponentLayout::computeFor(relationship),
                                                  relationship, strings, themeValues);
}

vellox::RelativeComponent typeCardBody(const vellox::Size& cardSize, const plexa_model::ObjectTypeAttributes& attributes,
                                       const TypeCellCardStrings& strings,
                                       const std::shared_ptr<const plexa_model::ThemeValues>& themeValues) {
  toolwerk::precondition(themeValues != nullptr, "A type card needs theme values");
  // No scale fits an empty or unmeasurable card, and the scale builder refuses 0.
  if (!isDrawableTypeCardSize(cardSize)) return vellox::composite(cardSize, {});
  vellox::RelativeComponent inner = typeCardInnerContent(attributes, strings, themeValues);
  const vellox::Size innerSize = inner.size();
  const float widthRatio = cardSize.width / innerSize.width;
  const float heightRatio = cardSize.height / innerSize.height;
  const float factor = heightRatio < widthRatio ? heightRatio : widthRatio;
  return vellox::backgroundColor(
      theme_color::velloxColor(themeValues->canvasBackgroundColor),
      vellox::center(cardSize, vellox::Vector(0, 0), vellox::scale(factor, std::move(inner))));
}

}  // namespace

TypeCellCardContentComponent::TypeCellCardContentComponent(const vellox::Size& cardSize,
                                                           plexa_model::ObjectTypeAttributes attributes,
                                                           const TypeCellCardStrings& strings,
                                                           std::shared_ptr<const plexa_model::ThemeValues> themeValues)
    : CustomComponentOf(typeCardBody(cardSize, attributes, strings, themeValues)),
      cardSize_(cardSize),
      attributes_(std::move(attributes)),
      strings_(strings),
      themeValues_(std::move(themeValues)) {}

}  // namespace plexa_core
