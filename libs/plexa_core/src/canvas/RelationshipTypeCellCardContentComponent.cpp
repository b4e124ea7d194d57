#include "plexa_core/canvas/RelationshipTypeCellCardContentComponent.h"

#include <vector>

#include "plexa_core/canvas/ObjectTextStyle.h"
#include "plexa_core/canvas/RelationshipLabelTextStyle.h"
#include "plexa_core/canvas/RelationshipTypeCellCardDimensions.h"
#include "plexa_core/canvas/RelationshipTypeCellCardHeadComponent.h"
#include "plexa_core/canvas/ThemeColorConversion.h"
#include "toolwerk/FatalError.h"
#include "vellox/geometry/Rect.h"
#include "vellox/scene/ComponentBuilders.h"
#include "vellox/scene/CompositeComponentBuilders.h"
#include "vellox/scene/PrimitiveComponent.h"
#include "vellox/scene/TextContainer.h"

namespace plexa_core {

namespace {

// The same sizes as the element card's caption.
constexpr ObjectFontSizeSpecificationSet relationshipCardLabelSizes{{11.0f, 0.2f}, {11.0f, 0.2f}, {10.0f, -0.2f}};

void requireRelationshipCardThemeValues(const std::shared_ptr<const plexa_model::ThemeValues>& themeValues) {
  toolwerk::precondition(themeValues != nullptr, "A type card needs theme values");
}

vellox::RelativeComponent relationshipCardLabelBody(const RelationshipTypeCellCardLabelComponentLayout& layout,
                                                    const plexa_model::RelationshipTypeAttributes& attributes,
                                                    const TypeCellCardStrings& strings,
                                                    const std::shared_ptr<const plexa_model::ThemeValues>& themeValues) {
  requireRelationshipCardThemeValues(themeValues);
  const plexa_model::ObjectFontOptions options = attributes.labelStyle.fontOptions;
  const bool isCode = options.contains(plexa_model::ObjectFontOptions::code);
  const vellox::TextStyle style = text_style::forRelationshipLabel(RelationshipLabelTextStyleConfiguration{
      options, theme_color::velloxColor(themeValues->relationshipValues.labelCaptionTextColor),
      relationshipCardLabelSizes, text_line_height::forRelationshipLabel(), false});
  return vellox::backgroundColor(
      theme_color::velloxColor(themeValues->canvasBackgroundColor),
      vellox::text(vellox::Text(isCode ? strings.codePreviewString : strings.regularPreviewString, style),
                   vellox::TextContainer(layout.size(), vellox::Size::zero, std::nullopt, std::nullopt,
                                         vellox::TextContainerTruncationMode::atWordBoundary)));
}

vellox::RelativeComponent relationshipCardContentBody(const RelationshipTypeCellCardContentComponentLayout& layout,
                                                      const plexa_model::RelationshipTypeAttributes& attributes,
                                                      const TypeCellCardStrings& strings,
                                                      const std::shared_ptr<const plexa_model::ThemeValues>& themeValues) {
  requireRelationshipCardThemeValues(themeValues);
  // An aliasing pointer: the parts share the one theme table.
  const std::shared_ptr<const plexa_model::RelationshipThemeValues> relationshipValues(
      themeValues, &themeValues->relationshipValues);
  const auto headAt = [&](plexa_model::RelationshipHeadKind kind) {
    return [&, kind](const RelationshipTypeCellCardHeadComponentLayout& relative) {
      return RelationshipTypeCellCardHeadComponent(relative, kind, relationshipValues);
    };
  };
  return vellox::composite(
      layout.size(),
      {vellox::absolute(layout.routeLayout(),
                        [&](const RelationshipTypeCellCardRouteComponentLayout& relative) {
                          return RelationshipTypeCellCardRouteComponent(relative, relationshipValues);
                        }),
       vellox::absolute(layout.sourceHeadLayout(), headAt(attributes.sourceHeadKind)),
       vellox::absolute(layout.targetHeadLayout(), headAt(attributes.targetHeadKind)),
       vellox::absolute(layout.labelLayout(), [&](const RelationshipTypeCellCardLabelComponentLayout& relative) {
         return RelationshipTypeCellCardLabelComponent(relative, attributes, strings, themeValues);
       })});
}

}  // namespace

RelationshipTypeCellCardContentComponentLayout RelationshipTypeCellCardContentComponentLayout::computeFor(
    const plexa_model::RelationshipTypeAttributes& attributes) {
  // The card's frame starts at (0, 0): every child keeps its card coordinates.
  const vellox::Rect frame(relationship_type_cell_card_dimensions::baseSize());
  const vellox::Vector shift = frame.origin.vector().negated();
  auto sourceHeadLayout =
      RelationshipTypeCellCardHeadComponentLayout::computeFor(plexa_model::RelationshipEnd::source, attributes);
  if (sourceHeadLayout) sourceHeadLayout = std::move(*sourceHeadLayout).translated(shift);
  auto targetHeadLayout =
      RelationshipTypeCellCardHeadComponentLayout::computeFor(plexa_model::RelationshipEnd::target, attributes);
  if (targetHeadLayout) targetHeadLayout = std::move(*targetHeadLayout).translated(shift);
  return RelationshipTypeCellCardContentComponentLayout(
      frame.size, RelationshipTypeCellCardRouteComponentLayout::computeFor(attributes).translated(shift),
      std::move(sourceHeadLayout), std::move(targetHeadLayout),
      RelationshipTypeCellCardLabelComponentLayout::computeFor(attributes).translated(shift));
}

RelationshipTypeCellCardRouteComponent::RelationshipTypeCellCardRouteComponent(
    RelationshipTypeCellCardRouteComponentLayout layout,
    std::shared_ptr<const plexa_model::RelationshipThemeValues> relationshipThemeValues)
    : CustomComponentOf(vellox::path(
          layout.path(), layout.size(), std::nullopt,
          vellox::StrokeStyle(theme_color::velloxColor(relationshipThemeValues->regularColor), layout.strokeWidth(),
                              vellox::LineCap::round, vellox::LineJoin::round(), layout.dashPattern()))),
      layout_(std::move(layout)),
      relationshipThemeValues_(std::move(relationshipThemeValues)) {}

RelationshipTypeCellCardLabelComponent::RelationshipTypeCellCardLabelComponent(
    RelationshipTypeCellCardLabelComponentLayout layout, plexa_model::RelationshipTypeAttributes attributes,
    const TypeCellCardStrings& strings, std::shared_ptr<const plexa_model::ThemeValues> themeValues)
    : CustomComponentOf(relationshipCardLabelBody(layout, attributes, strings, themeValues)),
      layout_(layout),
      attributes_(attributes),
      strings_(strings),
      themeValues_(std::move(themeValues)) {}

RelationshipTypeCellCardContentComponent::RelationshipTypeCellCardContentComponent(
    RelationshipTypeCellCardContentComponentLayout layout, plexa_model::RelationshipTypeAttributes attributes,
    const TypeCellCardStrings& strings, std::shared_ptr<const plexa_model::ThemeValues> themeValues)
    : CustomComponentOf(relationshipCardContentBody(layout, attributes, strings, themeValues)),
      layout_(std::move(layout)),
      attributes_(attributes),
      strings_(strings),
      themeValues_(std::move(themeValues)) {}

}  // namespace plexa_core
