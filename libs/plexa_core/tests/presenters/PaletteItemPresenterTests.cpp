#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "plexa_core/presenters/palette/PaletteItemPresenter.h"
#include "plexa_model/themes/Theme.h"
#include "plexa_model/types/Palette.h"

namespace plexa_core {
namespace {

using TrackerEvent = PaletteItemMouseEvent;
using TrackerState = PaletteItemMouseTrackerState;
using TrackerBehavior = PaletteItemMouseTrackerBehavior;

TEST(PaletteItemMouseTracker, RunsTheTransitionsOfItsBehaviour) {
  struct Case {
    const char* name;
    TrackerBehavior behavior;
    std::vector<TrackerEvent> events;
    TrackerState finalState;
    int confirmations;
  };
  const std::vector<Case> cases = {
      {"button released inside",
       TrackerBehavior::button,
       {TrackerEvent::mouseDown, TrackerEvent::mouseUp},
       TrackerState::idle,
       1},
      {"button out and back in",
       TrackerBehavior::button,
       {TrackerEvent::mouseDown, TrackerEvent::mouseDragExit, TrackerEvent::mouseDragEnter, TrackerEvent::mouseUp},
       TrackerState::idle,
       1},
      {"button released outside",
       TrackerBehavior::button,
       {TrackerEvent::mouseDown, TrackerEvent::mouseDragExit, TrackerEvent::mouseUp},
       TrackerState::idle,
       0},
      {"button ignores drag sessions",
       TrackerBehavior::button,
       {TrackerEvent::mouseDown, TrackerEvent::dragWillBegin},
       TrackerState::pressedInside,
       0},
      {"second press ignored",
       TrackerBehavior::button,
       {TrackerEvent::mouseDown, TrackerEvent::mouseDown, TrackerEvent::mouseUp},
       TrackerState::idle,
       1},
      {"release without press",
       TrackerBehavior::button,
       {TrackerEvent::mouseUp, TrackerEvent::mouseDragEnter},
       TrackerState::idle,
       0},
      {"draggable released before a drag",
       TrackerBehavior::drag,
       {TrackerEvent::mouseDown, TrackerEvent::mouseUp},
       TrackerState::idle,
       1},
      {"draggable dragged",
       TrackerBehavior::drag,
       {TrackerEvent::mouseDown, TrackerEvent::dragWillBegin, TrackerEvent::dragDidEnd},
       TrackerState::idle,
       0},
      {"draggable keeps pressed inside when left",
       TrackerBehavior::drag,
       {TrackerEvent::mouseDown, TrackerEvent::mouseDragExit},
       TrackerState::pressedInside,
       0},
      {"draggable ignores a release while dragged",
       TrackerBehavior::drag,
       {TrackerEvent::mouseDown, TrackerEvent::dragWillBegin, TrackerEvent::mouseUp},
       TrackerState::dragged,
       0},
  };
  for (const Case& c : cases) {
    PaletteItemMouseTracker tracker(c.behavior);
    int confirmations = 0;
    TrackerState stateAtConfirmation = TrackerState::pressedInside;
    tracker.wantsConfirmCallback = [&] {
      ++confirmations;
      stateAtConfirmation = tracker.stateProperty().value();
    };
    for (TrackerEvent event : c.events) tracker.handleEvent(event);
    EXPECT_EQ(tracker.stateProperty().value(), c.finalState) << c.name;
    EXPECT_EQ(confirmations, c.confirmations) << c.name;
    // The state has changed before the confirmation is told.
    if (confirmations > 0) {
      EXPECT_EQ(stateAtConfirmation, TrackerState::idle) << c.name;
    }
  }
}

struct PaletteItemFixture {
  reactive::MutableProperty<bool> isSelected{false};
  std::shared_ptr<const plexa_model::ThemeValues> theme =
      std::make_shared<const plexa_model::ThemeValues>(plexa_model::Theme::default_().values());
  plexa_model::ElementType type = plexa_model::Palette::universal().elementTypes().at(2);

  std::shared_ptr<PaletteItemPresenter> make(PaletteItemDragSpecification drag) {
    return PaletteItemPresenter::make(std::move(drag),
                                      plexa_model::ObjectTypeValues(plexa_model::ObjectTypeValues::Scoped::elementType(
                                          plexa_model::ElementTypeValues(std::string("Process"), type.attributes()))),
                                      true, reactive::Property<bool>(isSelected),
                                      PaletteItemStrings{TypeCellCardStrings{"Xy", "{Xy}"}}, theme);
  }
};

TEST(PaletteItemPresenter, HighlightFollowsThePressAndTheSelection) {
  PaletteItemFixture f;
  auto item = f.make(PaletteItemDragSpecification::disabled());
  std::vector<PaletteItemHighlightState> seen;
  reactive::Disposable observation =
      item->highlightStateProperty().producer().start([&](PaletteItemHighlightState state) { seen.push_back(state); });

  f.isSelected.setValue(true);
  item->mouseDown();
  item->mouseDragExit();
  item->mouseDragEnter();
  item->mouseDragExit();
  item->mouseUp();
  f.isSelected.setValue(false);
  EXPECT_EQ(seen, (std::vector<PaletteItemHighlightState>{
                      PaletteItemHighlightState::none, PaletteItemHighlightState::selected,
                      PaletteItemHighlightState::pressed, PaletteItemHighlightState::none,
                      PaletteItemHighlightState::pressed, PaletteItemHighlightState::none,
                      PaletteItemHighlightState::selected, PaletteItemHighlightState::none}));
}

TEST(PaletteItemPresenter, ADraggedItemShowsNoHighlightAndTellsNothing) {
  PaletteItemFixture f;
  f.isSelected.setValue(true);
  auto item = f.make(PaletteItemDragSpecification::enabled(DragPayload::insertElement(f.type.identifier)));
  int confirmations = 0;
  item->wantsConfirmCallback = [&] { ++confirmations; };
  item->mouseDown();
  item->dragWillBegin();
  EXPECT_EQ(item->highlightStateProperty().value(), PaletteItemHighlightState::none);
  item->dragDidEnd();
  EXPECT_EQ(item->highlightStateProperty().value(), PaletteItemHighlightState::selected);
  EXPECT_EQ(confirmations, 0);
  // A press released before any drag confirms once.
  item->mouseDown();
  item->mouseUp();
  EXPECT_EQ(confirmations, 1);
}

TEST(PaletteItemPresenter, HoverAsksForSelectionOnlyWhenSomeoneListens) {
  PaletteItemFixture f;
  auto item = f.make(PaletteItemDragSpecification::disabled());
  item->hover();  // nothing set: nothing happens
  int selections = 0;
  item->wantsSelectCallback = [&] { ++selections; };
  item->hover();
  EXPECT_EQ(selections, 1);
  // A confirmation with no callback set is harmless.
  item->mouseDown();
  item->mouseUp();
}

TEST(PaletteItemPresenter, CarriesTitleDragSpecificationAndTheCardOfItsType) {
  PaletteItemFixture f;
  const PaletteItemDragSpecification drag =
      PaletteItemDragSpecification::enabled(DragPayload::insertElement(f.type.identifier));
  auto item = f.make(drag);
  EXPECT_EQ(item->title(), std::optional<std::string>("Process"));
  EXPECT_TRUE(item->showsTitle());
  EXPECT_EQ(item->dragSpecification(), drag);
  ASSERT_TRUE(item->dragSpecification().payload().has_value());
  EXPECT_EQ(item->dragSpecification().payload()->elementTypeIdentifier(), f.type.identifier);

  const TypeCellCardContentComponent card = item->makeCardContentComponent(vellox::Size(48, 32));
  EXPECT_EQ(card.cardSize(), vellox::Size(48, 32));
  EXPECT_EQ(card.attributes(), plexa_model::ObjectTypeAttributes(
                                   plexa_model::ObjectTypeAttributes::Scoped::elementType(f.type.attributes())));
  EXPECT_EQ(card.strings(), (TypeCellCardStrings{"Xy", "{Xy}"}));
  EXPECT_EQ(&card.themeValues(), f.theme.get());
}

}  // namespace
}  // namespace plexa_core
