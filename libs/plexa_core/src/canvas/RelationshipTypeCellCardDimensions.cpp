#include "plexa_core/canvas/RelationshipTypeCellCardDimensions.h"

namespace plexa_core::relationship_type_cell_card_dimensions {

namespace {

// The route keeps 34 units across and 38 down the middle of the card.
float routeCoordinateLeftX() {
  static const float value = (baseSize().width - 34) * 0.5f;
  return value;
}

float routeCoordinateRightX() {
  static const float value = baseSize().width - routeCoordinateLeftX();
  return value;
}

float routeCoordinateTopY() {
  static const float value = (baseSize().height - 38) * 0.5f;
  return value;
}

float routeCoordinateBottomY() {
  static const float value = baseSize().height - routeCoordinateTopY();
  return value;
}

float routeCoordinateMiddleY() {
  static const float value = baseSize().height * 0.5f;
  return value;
}

}  // namespace

const vellox::Size& baseSize() {
  static const vellox::Size value(64, 64);
  return value;
}

const vellox::Point& routeEndPointSource() {
  static const vellox::Point value(routeCoordinateLeftX(), routeCoordinateBottomY());
  return value;
}

const vellox::Point& routeMidPoint1() {
  static const vellox::Point value(routeCoordinateLeftX(), routeCoordinateMiddleY());
  return value;
}

const vellox::Point& routeMidPoint2() {
  static const vellox::Point value(routeCoordinateRightX(), routeCoordinateMiddleY());
  return value;
}

const vellox::Point& routeEndPointTarget() {
  static const vellox::Point value(routeCoordinateRightX(), routeCoordinateTopY());
  return value;
}

const std::vector<float>& patternDashedLengths() {
  static const std::vector<float> value{4, 4.5f};
  return value;
}

const std::vector<float>& patternDottedLengths() {
  static const std::vector<float> value{1, 3.25f};
  return value;
}

}  // namespace plexa_core::relationship_type_cell_card_dimensions
