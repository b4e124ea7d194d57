#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "plexa_core/presenters/palette/PaletteCollectionViewPresenter.h"
#include "plexa_model/themes/Theme.h"
#include "plexa_model/types/Palette.h"

namespace plexa_core {
namespace {

using plexa_model::ObjectType;
using plexa_model::ObjectTypeKind;
using Highlight = PaletteItemHighlightState;

std::vector<ObjectType> collectionTestElementTypes(std::size_t count) {
  std::vector<ObjectType> types;
  for (std::size_t index = 0; index < count; ++index)
    types.push_back(
        ObjectType(ObjectType::Scoped::elementType(plexa_model::Palette::universal().elementTypes().at(index))));
  return types;
}

std::vector<ObjectType> collectionTestRelationshipTypes(std::size_t count) {
  std::vector<ObjectType> types;
  for (std::size_t index = 0; index < count; ++index)
    types.push_back(ObjectType(
        ObjectType::Scoped::relationshipType(plexa_model::Palette::universal().relationshipTypes().at(index))));
  return types;
}

std::shared_ptr<PaletteCollectionViewPresenter> makeCollection(std::vector<ObjectType> types,
                                                               PalettePurpose purpose = PalettePurpose::add,
                                                               ObjectTypeKind kind = ObjectTypeKind::elementType) {
  return PaletteCollectionViewPresenter::make(
      PaletteConfiguration(kind, purpose, PaletteLocation::canvas({10, 20}, false)), std::move(types),
      PaletteItemStrings{TypeCellCardStrings::english()},
      std::make_shared<const plexa_model::ThemeValues>(plexa_model::Theme::default_().values()));
}

std::vector<Highlight> collectionHighlights(PaletteCollectionViewPresenter& collection) {
  std::vector<Highlight> states;
  for (std::int64_t index = 0; index < collection.numberOfItems(); ++index)
    states.push_back(collection.presenterForItem(index)->highlightStateProperty().value());
  return states;
}

TEST(PaletteCollectionViewPresenter, ItemsFollowTheTypesAndTheFirstIsSelected) {
  auto collection = makeCollection(collectionTestElementTypes(3));
  ASSERT_EQ(collection->numberOfItems(), 3);
  for (std::size_t index = 0; index < 3; ++index)
    EXPECT_EQ(collection->items()[index].typeIdentifier, collection->objectTypes()[index].identifier());
  const auto content = collection->content();
  ASSERT_EQ(content.size(), 1u);
  EXPECT_EQ(content.begin()->first, PaletteSection::main);
  EXPECT_EQ(content.begin()->second, collection->items());

  EXPECT_EQ(collection->indexOfSelectedItem(), std::optional<std::int64_t>(0));
  EXPECT_EQ(collection->selectedItem(), collection->items()[0]);
  EXPECT_EQ(collection->presenterForItem(0)->highlightStateProperty().value(), Highlight::selected);
  EXPECT_EQ(collection->presenterForItem(1), collection->presenterForItem(1));
}

TEST(PaletteCollectionViewPresenter, HoverMovesTheSelectionAndOnlyItsItemIsFlagged) {
  auto collection = makeCollection(collectionTestElementTypes(3));
  std::vector<std::optional<PaletteItem>> selectedItems;
  reactive::Disposable observation = collection->selectedItemProperty().producer().start(
      [&](const std::optional<PaletteItem>& item) { selectedItems.push_back(item); });

  collection->presenterForItem(2)->hover();
  EXPECT_EQ(collectionHighlights(*collection),
            (std::vector<Highlight>{Highlight::none, Highlight::none, Highlight::selected}));
  EXPECT_EQ(selectedItems, (std::vector<std::optional<PaletteItem>>{collection->items()[0], collection->items()[2]}));

  // Selecting the selected index again clears and sets its flag, which ends set.
  std::vector<bool> flagsOfItem2;
  reactive::Disposable flags = collection->presenterForItem(2)->highlightStateProperty().signal().observe(
      [&](Highlight state) { flagsOfItem2.push_back(state == Highlight::selected); });
  collection->selectItem(2);
  EXPECT_EQ(flagsOfItem2, (std::vector<bool>{false, true}));

  // An index outside the items changes nothing.
  collection->selectItem(3);
  collection->selectItem(-1);
  EXPECT_EQ(collection->indexOfSelectedItem(), std::optional<std::int64_t>(2));
}

TEST(PaletteCollectionViewPresenter, AReleaseInsideConfirmsThatCardsOwnItemWhateverIsSelected) {
  auto collection = makeCollection(collectionTestElementTypes(3));
  std::vector<PaletteItem> confirmed;
  collection->wantsConfirmCallback = [&](const PaletteItem& item) { confirmed.push_back(item); };

  auto item1 = collection->presenterForItem(1);
  item1->mouseDown();
  EXPECT_EQ(item1->highlightStateProperty().value(), Highlight::pressed);
  item1->mouseUp();
  EXPECT_EQ(confirmed, std::vector<PaletteItem>{collection->items()[1]});
  EXPECT_EQ(collection->indexOfSelectedItem(), std::optional<std::int64_t>(0));

  // The commands act on the selection.
  std::vector<std::string> commands;
  collection->wantsEditTypeCallback = [&](const PaletteItem&) { commands.push_back("edit"); };
  collection->wantsDuplicateTypeCallback = [&](const PaletteItem&) { commands.push_back("duplicate"); };
  collection->wantsShowTypeInPaletteEditorCallback = [&](const PaletteItem& item) {
    commands.push_back(item == collection->items()[0] ? "show 0" : "show other");
  };
  collection->editSelectedType();
  collection->duplicateSelectedType();
  collection->showSelectedTypeInPaletteEditor();
  collection->confirm();
  EXPECT_EQ(commands, (std::vector<std::string>{"edit", "duplicate", "show 0"}));
  EXPECT_EQ(confirmed.size(), 2u);
}

TEST(PaletteCollectionViewPresenter, AConfirmationAfterTheCollectionIsGoneCallsNothing) {
  auto collection = makeCollection(collectionTestElementTypes(2));
  int confirmations = 0;
  collection->wantsConfirmCallback = [&](const PaletteItem&) { ++confirmations; };
  std::shared_ptr<PaletteItemPresenter> item = collection->presenterForItem(1);
  item->mouseDown();
  std::weak_ptr<PaletteCollectionViewPresenter> weak = collection;
  collection.reset();
  ASSERT_TRUE(weak.expired());
  item->mouseUp();
  item->hover();
  EXPECT_EQ(confirmations, 0);
}

TEST(PaletteCollectionViewPresenter, OnlyElementItemsOfAnAddPaletteAreDraggable) {
  auto add = makeCollection(collectionTestElementTypes(2));
  for (std::int64_t index = 0; index < 2; ++index) {
    const PaletteItemDragSpecification& drag = add->presenterForItem(index)->dragSpecification();
    ASSERT_TRUE(drag.isEnabled());
    EXPECT_EQ(ObjectType(add->objectTypes()[static_cast<std::size_t>(index)]).identifier(),
              plexa_model::ObjectTypeIdentifier::elementType(drag.payload()->elementTypeIdentifier()));
  }
  auto set = makeCollection(collectionTestElementTypes(2), PalettePurpose::set);
  EXPECT_EQ(set->presenterForItem(0)->dragSpecification(), PaletteItemDragSpecification::disabled());
  auto relationships =
      makeCollection(collectionTestRelationshipTypes(2), PalettePurpose::add, ObjectTypeKind::relationshipType);
  EXPECT_EQ(relationships->presenterForItem(1)->dragSpecification(), PaletteItemDragSpecification::disabled());
}

TEST(PaletteCollectionViewPresenter, TitlesShowWhenATypeHasOneOrWhenSetFromOutside) {
  std::vector<ObjectType> untitled = collectionTestElementTypes(2);
  auto collection = makeCollection(untitled);
  // The universal palette's types have no titles.
  ASSERT_FALSE(untitled[0].title().has_value());
  EXPECT_FALSE(collection->showsTitles());
  EXPECT_EQ(collection->sizingParameters(), (PaletteSizingParameters{2, false}));
  collection->setShowsTitles(true);
  EXPECT_TRUE(collection->presenterForItem(1)->showsTitle());

  std::vector<ObjectType> oneTitled = collectionTestElementTypes(2);
  plexa_model::ElementType titled = plexa_model::Palette::universal().elementTypes().at(1);
  titled.setTitle("Decision");
  oneTitled[1] = ObjectType(ObjectType::Scoped::elementType(titled));
  EXPECT_TRUE(makeCollection(oneTitled)->showsTitles());
}

TEST(PaletteCollectionViewPresenter, AnEmptyListSelectsNothingAndItsCommandsDoNothing) {
  auto collection = makeCollection({});
  EXPECT_EQ(collection->numberOfItems(), 0);
  EXPECT_EQ(collection->indexOfSelectedItem(), std::nullopt);
  EXPECT_FALSE(collection->showsTitles());
  int calls = 0;
  collection->wantsConfirmCallback = [&](const PaletteItem&) { ++calls; };
  collection->confirm();
  collection->selectItem(0);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(collection->indexOfSelectedItem(), std::nullopt);
}

TEST(PaletteCollectionViewPresenterDeathTest, AnItemPresenterOutsideTheItemsStops) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(makeCollection(collectionTestElementTypes(2))->presenterForItem(2), "no item at this index");
}

}  // namespace
}  // namespace plexa_core
