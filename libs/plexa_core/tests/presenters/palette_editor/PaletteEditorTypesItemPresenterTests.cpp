#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "plexa_core/presenters/palette_editor/PaletteEditorTypesItemPresenter.h"
#include "plexa_model/themes/Theme.h"

namespace plexa_core {
namespace {

using plexa_model::ElementShape;
using plexa_model::ElementTypeAttributes;
using plexa_model::PaletteEditTypeChangeIndication;
using HighlightKind = std::optional<PaletteEditorTypeHighlightKind>;

PaletteEditorTypeData itemTestData(std::optional<std::string> title, ElementShape shape,
                                   PaletteEditTypeChangeIndication indication = PaletteEditTypeChangeIndication::none) {
  ElementTypeAttributes attributes = ElementTypeAttributes::default_;
  attributes.shape = shape;
  return PaletteEditorTypeData{
      plexa_model::ObjectTypeValues::Scoped::elementType(plexa_model::ElementTypeValues(std::move(title), attributes)),
      indication};
}

// The three inputs the grid keeps current, and the presenter over them.
struct ItemFixture {
  reactive::MutableProperty<PaletteEditorTypeData> data;
  reactive::MutableProperty<bool> isSelected{false};
  reactive::MutableProperty<HighlightKind> highlight{std::nullopt};
  PaletteEditorTypesItemPresenter presenter;

  explicit ItemFixture(PaletteEditorTypeData initial)
      : data(std::move(initial)),
        presenter(data, isSelected, highlight, PaletteEditorTypesItemStrings{TypeCellCardStrings::english()},
                  std::make_shared<const plexa_model::ThemeValues>(plexa_model::Theme::default_().values())) {}
};

TEST(PaletteEditorTypesItemPresenter, IndicatorShowsForNewAndChangedTypesOnly) {
  const std::pair<PaletteEditTypeChangeIndication, bool> cases[] = {
      {PaletteEditTypeChangeIndication::none, false},
      {PaletteEditTypeChangeIndication::forChange, true},
      {PaletteEditTypeChangeIndication::forNew, true},
  };
  for (const auto& [indication, shows] : cases) {
    ItemFixture f(itemTestData("Box", ElementShape::rect, indication));
    EXPECT_EQ(f.presenter.showsIndicatorProperty().value(), shows) << toString(indication);
  }

  // A revert back to the initial values takes it away.
  ItemFixture f(itemTestData("Box", ElementShape::rect, PaletteEditTypeChangeIndication::forChange));
  std::vector<bool> seen;
  reactive::Disposable observation = f.presenter.showsIndicatorProperty().producer().start([&](bool shows) {
    seen.push_back(shows);
  });
  f.data.setValue(itemTestData("Box", ElementShape::rect));
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST(PaletteEditorTypesItemPresenter, ATitleChangeUpdatesTheTitleWithoutARedrawAndEqualAttributesRedrawNothing) {
  ItemFixture f(itemTestData("Box", ElementShape::rect));
  std::vector<std::optional<std::string>> titles;
  int redraws = 0;
  reactive::Disposable titleObservation =
      f.presenter.titleProperty().producer().start([&](const std::optional<std::string>& title) { titles.push_back(title); });
  // Observing sends nothing by itself.
  reactive::Disposable redrawObservation = f.presenter.wantsRedrawCardContentSignal().observe([&](std::monostate) { ++redraws; });
  EXPECT_EQ(redraws, 0);

  f.data.setValue(itemTestData("Crate", ElementShape::rect));
  f.data.setValue(itemTestData(std::nullopt, ElementShape::rect));
  EXPECT_EQ(titles, (std::vector<std::optional<std::string>>{"Box", "Crate", std::nullopt}));
  EXPECT_EQ(redraws, 0);

  f.data.setValue(itemTestData(std::nullopt, ElementShape::pill));
  f.data.setValue(itemTestData("Pill", ElementShape::pill));
  EXPECT_EQ(redraws, 1);
}

TEST(PaletteEditorTypesItemPresenter, TheCardUsesTheAttributesAtTheCall) {
  ItemFixture f(itemTestData("Box", ElementShape::rect));
  f.data.setValue(itemTestData("Box", ElementShape::diamond));
  const TypeCellCardContentComponent card = f.presenter.makeCardContentComponent(vellox::Size(80, 60));
  EXPECT_EQ(card.cardSize(), vellox::Size(80, 60));
  EXPECT_EQ(card.attributes(), itemTestData("Box", ElementShape::diamond).currentValues.attributes());
  EXPECT_EQ(card.strings(), TypeCellCardStrings::english());
}

TEST(PaletteEditorTypesItemPresenter, TheOutlineShowsWhatTheSelectionGestureWillLeave) {
  struct Case {
    bool isSelected;
    HighlightKind highlight;
    bool outline;
  };
  const Case cases[] = {
      {true, std::nullopt, true},
      {true, PaletteEditorTypeHighlightKind::forSelection, true},
      {true, PaletteEditorTypeHighlightKind::forDeselection, false},
      {false, PaletteEditorTypeHighlightKind::forSelection, true},
      {false, PaletteEditorTypeHighlightKind::forDeselection, false},
      {false, std::nullopt, false},
  };
  for (const Case& c : cases) {
    ItemFixture f(itemTestData("Box", ElementShape::rect));
    f.isSelected.setValue(c.isSelected);
    f.highlight.setValue(c.highlight);
    EXPECT_EQ(f.presenter.showsSelectionOutlineProperty().value(), c.outline)
        << c.isSelected << " " << (c.highlight ? toString(*c.highlight) : "none");

    // Clearing the highlight returns to the selected flag.
    std::vector<bool> seen;
    reactive::Disposable observation =
        f.presenter.showsSelectionOutlineProperty().producer().start([&](bool outline) { seen.push_back(outline); });
    f.highlight.setValue(std::nullopt);
    EXPECT_EQ(seen.back(), c.isSelected);
  }
}

}  // namespace
}  // namespace plexa_core
