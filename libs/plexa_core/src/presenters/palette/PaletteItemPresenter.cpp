#include "plexa_core/presenters/palette/PaletteItemPresenter.h"

#include <utility>

namespace plexa_core {

std::string_view toString(PaletteItemHighlightState state) {
  switch (state) {
    case PaletteItemHighlightState::none:
      return "none";
    case PaletteItemHighlightState::selected:
      return "selected";
    case PaletteItemHighlightState::pressed:
      return "pressed";
  }
  return "";
}

std::string_view toString(PaletteItemMouseTrackerState state) {
  switch (state) {
    case PaletteItemMouseTrackerState::idle:
      return "idle";
    case PaletteItemMouseTrackerState::pressedInside:
      return "pressedInside";
    case PaletteItemMouseTrackerState::pressedOutside:
      return "pressedOutside";
    case PaletteItemMouseTrackerState::dragged:
      return "dragged";
  }
  return "";
}

void PaletteItemMouseTracker::handleEvent(PaletteItemMouseEvent event) {
  using State = PaletteItemMouseTrackerState;
  using Event = PaletteItemMouseEvent;
  const bool isButton = behavior_ == PaletteItemMouseTrackerBehavior::button;
  std::optional<State> next;
  bool confirms = false;
  switch (state_.value()) {
    case State::idle:
      if (event == Event::mouseDown) next = State::pressedInside;
      break;
    case State::pressedInside:
      if (event == Event::mouseUp) {
        next = State::idle;
        confirms = true;
      } else if (event == Event::mouseDragExit && isButton) {
        next = State::pressedOutside;
      } else if (event == Event::dragWillBegin && !isButton) {
        next = State::dragged;
      }
      break;
    case State::pressedOutside:
      if (isButton && event == Event::mouseDragEnter) next = State::pressedInside;
      if (isButton && event == Event::mouseUp) next = State::idle;
      break;
    case State::dragged:
      if (!isButton && event == Event::dragDidEnd) next = State::idle;
      break;
  }
  if (!next) return;
  state_.setValue(*next);
  if (confirms && wantsConfirmCallback) wantsConfirmCallback();
}

std::shared_ptr<PaletteItemPresenter> PaletteItemPresenter::make(
    PaletteItemDragSpecification dragSpecification, plexa_model::ObjectTypeValues typeValues, bool showsTitle,
    reactive::Property<bool> isSelectedProperty, PaletteItemStrings itemStrings,
    std::shared_ptr<const plexa_model::ThemeValues> themeValues) {
  return std::make_shared<PaletteItemPresenter>(ConstructionToken{}, std::move(dragSpecification),
                                                std::move(typeValues), showsTitle, std::move(isSelectedProperty),
                                                std::move(itemStrings), std::move(themeValues));
}

PaletteItemPresenter::PaletteItemPresenter(ConstructionToken, PaletteItemDragSpecification dragSpecification,
                                           plexa_model::ObjectTypeValues typeValues, bool showsTitle,
                                           reactive::Property<bool> isSelectedProperty, PaletteItemStrings itemStrings,
                                           std::shared_ptr<const plexa_model::ThemeValues> themeValues)
    : dragSpecification_(std::move(dragSpecification)),
      typeValues_(std::move(typeValues)),
      showsTitle_(showsTitle),
      isSelectedProperty_(std::move(isSelectedProperty)),
      itemStrings_(std::move(itemStrings)),
      themeValues_(std::move(themeValues)) {}

TypeCellCardContentComponent PaletteItemPresenter::makeCardContentComponent(const vellox::Size& cardSize) const {
  return TypeCellCardContentComponent(cardSize, typeValues_.attributes(), itemStrings_.typeCellCardStrings,
                                      themeValues_);
}

PaletteItemMouseTracker& PaletteItemPresenter::mouseTracker() {
  if (!mouseTracker_) {
    mouseTracker_ = std::make_unique<PaletteItemMouseTracker>(dragSpecification_.isEnabled()
                                                                  ? PaletteItemMouseTrackerBehavior::drag
                                                                  : PaletteItemMouseTrackerBehavior::button);
    mouseTracker_->wantsConfirmCallback = [weak = weak_from_this()] {
      std::shared_ptr<PaletteItemPresenter> presenter = weak.lock();
      if (presenter && presenter->wantsConfirmCallback) presenter->wantsConfirmCallback();
    };
  }
  return *mouseTracker_;
}

reactive::Property<PaletteItemHighlightState> PaletteItemPresenter::highlightStateProperty() {
  if (!highlightStateProperty_) {
    highlightStateProperty_ =
        reactive::combineLatest(isSelectedProperty_, mouseTracker().stateProperty())
            .map([](const std::pair<bool, PaletteItemMouseTrackerState>& pair) {
              switch (pair.second) {
                case PaletteItemMouseTrackerState::pressedInside:
                  return PaletteItemHighlightState::pressed;
                case PaletteItemMouseTrackerState::pressedOutside:
                case PaletteItemMouseTrackerState::dragged:
                  return PaletteItemHighlightState::none;
                case PaletteItemMouseTrackerState::idle:
                  break;
              }
              return pair.first ? PaletteItemHighlightState::selected : PaletteItemHighlightState::none;
            });
  }
  return *highlightStateProperty_;
}

void PaletteItemPresenter::hover() {
  if (wantsSelectCallback) wantsSelectCallback();
}

}  // namespace plexa_core
