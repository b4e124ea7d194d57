#include "plexa_core/canvas/TypeCellCardContentComponent.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "plexa_core/canvas/ElementTypeCellCardContentComponent.h"
#include "plexa_core/canvas/RelationshipTypeCellCardContentComponent.h"
#include "plexa_core/canvas/ThemeColorConversion.h"
#include "plexa_core/canvas/TypeCellCardStrings.h"
#include "TypeCellCardTestSupport.h"
#include "vellox/scene/RenderComponentVisitor.h"

namespace plexa_core {
// Named, not anonymous: the helpers of each test file stay apart in a unity build.
namespace type_cell_card_content_tests {

using namespace type_cell_card_test;

plexa_model::ObjectTypeAttributes elementTypeAttributes() {
  return plexa_model::ObjectTypeAttributes::elementType(
      plexa_model::ElementTypeAttributes{plexa_model::ElementShape::hexagon, plexa_model::ElementColorScheme::color3, {}});
}

plexa_model::ObjectTypeAttributes relationshipTypeAttributes() {
  return plexa_model::ObjectTypeAttributes::relationshipType(plexa_model::RelationshipTypeAttributes{
      plexa_model::RelationshipLineStyle::dashed, plexa_model::RelationshipHeadKind::bar,
      plexa_model::RelationshipHeadKind::arrowOpen, {}});
}

// How a drawable card wraps its artwork: the background under the centring inset around the
// scaled content.
struct CardFit {
  vellox::Color background;
  vellox::Rect backgroundRect;
  vellox::EdgeInsets insets;
  float factor;
  const vellox::RelativeComponent* artwork;
};

CardFit cardFit(const TypeCellCardContentComponent& card) {
  const auto& layers = compositeOf(card.component()).childComponents();
  EXPECT_EQ(layers.size(), 2u);
  const auto& background = primitiveAs<vellox::ShapeComponent>(layers[0].component());
  const auto& inset = containerAs<vellox::InsetComponent>(layers[1].component());
  const auto& scale = containerAs<vellox::ScaleComponent>(inset.component());
  return CardFit{background.fillStyle()->shading().as<vellox::Color>(),
                 background.shape().boundingRect(), inset.insets(), scale.factor(), &scale.component()};
}

struct CardSizeCase {
  vellox::Size cardSize;
  float factor;
  float left;
  float top;
};

TEST(TypeCellCardContent, FitsTheArtworkIntoTheCardCentredOnTheCanvasColour) {
  const std::vector<CardSizeCase> cases = {
      {{64, 64}, 1, 0, 0}, {{32, 32}, 0.5f, 0, 0}, {{128, 64}, 1, 32, 0},
      {{64, 128}, 1, 0, 32}, {{96, 48}, 0.75f, 24, 0}, {{200, 100}, 1.5625f, 50, 0}};
  const auto theme = sharedCardTheme();
  for (const auto& attributes : {elementTypeAttributes(), relationshipTypeAttributes()})
    for (const CardSizeCase& c : cases) {
      SCOPED_TRACE(std::to_string(c.cardSize.width) + " x " + std::to_string(c.cardSize.height));
      const TypeCellCardContentComponent card(c.cardSize, attributes, sampleStrings(), theme);
      EXPECT_EQ(card.size(), c.cardSize);
      const CardFit fit = cardFit(card);
      EXPECT_EQ(fit.background, theme_color::velloxColor(theme->canvasBackgroundColor));
      EXPECT_EQ(fit.backgroundRect, vellox::Rect(c.cardSize));
      EXPECT_EQ(fit.factor, c.factor);
      EXPECT_EQ(fit.insets.left(), c.left);
      EXPECT_EQ(fit.insets.right(), c.left);
      EXPECT_EQ(fit.insets.top(), c.top);
      EXPECT_EQ(fit.insets.bottom(), c.top);
    }
}

TEST(TypeCellCardContent, PicksTheCardOfTheTypesKind) {
  const auto theme = sharedCardTheme();
  const TypeCellCardContentComponent element({64, 64}, elementTypeAttributes(), sampleStrings(), theme);
  const auto& elementCard = customAs<ElementTypeCellCardContentComponent>(*cardFit(element).artwork);
  EXPECT_EQ(elementCard.layout(), ElementTypeCellCardContentComponentLayout::computeFor(plexa_model::ElementShape::hexagon));
  EXPECT_EQ(elementCard.attributes(), elementTypeAttributes().elementTypeValue());
  EXPECT_EQ(elementCard.strings(), sampleStrings());

  const TypeCellCardContentComponent relationship({64, 64}, relationshipTypeAttributes(), sampleStrings(), theme);
  const auto& relationshipCard = customAs<RelationshipTypeCellCardContentComponent>(*cardFit(relationship).artwork);
  EXPECT_EQ(relationshipCard.attributes(), relationshipTypeAttributes().relationshipTypeValue());
  EXPECT_EQ(relationshipCard.layout(),
            RelationshipTypeCellCardContentComponentLayout::computeFor(relationshipTypeAttributes().relationshipTypeValue()));
  // The card draws with the document's table itself.
  EXPECT_EQ(&relationshipCard.themeValues(), theme.get());
}

TEST(TypeCellCardContent, ADarkThemeChangesTheBackground) {
  const TypeCellCardContentComponent light({64, 64}, elementTypeAttributes(), sampleStrings(), sharedCardTheme());
  const auto darkTheme = sharedCardTheme(plexa_model::ThemeKind::dark);
  const TypeCellCardContentComponent dark({64, 64}, elementTypeAttributes(), sampleStrings(), darkTheme);
  EXPECT_EQ(cardFit(dark).background, theme_color::velloxColor(darkTheme->canvasBackgroundColor));
  EXPECT_NE(cardFit(light).background, cardFit(dark).background);
}

TEST(TypeCellCardContent, ACardWithoutAPositiveFiniteSizeDrawsNothing) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float infinity = std::numeric_limits<float>::infinity();
  const std::vector<vellox::Size> sizes = {{0, 40}, {40, 0}, {0, 0}, {-10, 40}, {nan, 40}, {40, infinity}};
  for (const vellox::Size& size : sizes) {
    for (const auto& attributes : {elementTypeAttributes(), relationshipTypeAttributes()}) {
      const TypeCellCardContentComponent card(size, attributes, sampleStrings(), sharedCardTheme());
      const vellox::CompositeComponent& body = compositeOf(card.component());
      EXPECT_TRUE(body.childComponents().empty());
      EXPECT_TRUE(vellox::generateComponentRenderOperations(card.asComponent()).empty());
    }
  }
  const TypeCellCardContentComponent zeroWidth({0, 40}, elementTypeAttributes(), sampleStrings(), sharedCardTheme());
  EXPECT_EQ(zeroWidth.size(), vellox::Size(0, 40));
}

TEST(TypeCellCardStrings, LooksEveryTextUpByItsKeyAndFallsBackToEnglish) {
  EXPECT_EQ(TypeCellCardStrings::english(), (TypeCellCardStrings{"Aa", "<Aa>"}));
  const std::map<std::string, std::string, std::less<>> table = {{"palette.item.cardPreview.code", "‹Ab›"}};
  std::vector<std::string> asked;
  const TypeCellCardStrings strings = TypeCellCardStrings::localized([&](std::string_view key) -> std::optional<std::string> {
    asked.emplace_back(key);
    const auto found = table.find(key);
    if (found == table.end()) return std::nullopt;
    return found->second;
  });
  EXPECT_EQ(strings, (TypeCellCardStrings{"Aa", "‹Ab›"}));
  EXPECT_EQ(asked, (std::vector<std::string>{"palette.item.cardPreview.regular", "palette.item.cardPreview.code"}));
}

}  // namespace type_cell_card_content_tests
}  // namespace plexa_core
