// The debug texts of the point regions, and the regions that rays make.

#include "plexa_model/grid/GridHalfPlane.h"
#include "plexa_model/grid/GridHalfStripe.h"
#include "plexa_model/grid/GridQuadrant.h"
#include "plexa_model/grid/GridRay.h"
#include "plexa_model/grid/GridStripe.h"
#include "toolwerk/DebugDescription.h"

namespace plexa_model {

using toolwerk::DebugDescriptionBuilder;

GridHalfPlane GridRay::halfPlane() const { return GridHalfPlane(*this); }

std::string GridRay::debugDescription() const {
  return DebugDescriptionBuilder()
      .addLabelComponentTypeIdentifierFor(*this)
      .addBodyComponent("point", point)
      .addBodyComponent("direction", direction)
      .addBodyComponent("kind", kind)
      .build();
}

std::string GridHalfPlane::debugDescription() const {
  return DebugDescriptionBuilder()
      .addLabelComponentTypeIdentifierFor(*this)
      .addBodyComponent("line", line)
      .addBodyComponent("axisDirection", axisDirection)
      .addBodyComponent("kind", kind)
      .build();
}

std::string GridStripe::debugDescription() const {
  return DebugDescriptionBuilder()
      .addLabelComponentTypeIdentifierFor(*this)
      .addBodyComponent("lowerCoordinate", lowerCoordinate)
      .addBodyComponent("upperCoordinate", upperCoordinate)
      .addBodyComponent("orientation", orientation)
      .build();
}

// The kind does not appear.
std::string GridHalfStripe::debugDescription() const {
  return DebugDescriptionBuilder()
      .addLabelComponentTypeIdentifierFor(*this)
      .addBodyComponent("stripe", stripe)
      .addBodyComponent("coordinate", coordinate)
      .addBodyComponent("axisDirection", axisDirection)
      .build();
}

std::string GridQuadrant::debugDescription() const {
  return DebugDescriptionBuilder()
      .addLabelComponentTypeIdentifierFor(*this)
      .addBodyComponent("center", center)
      .addBodyComponent("horizontalAxisDirection", horizontalAxisDirection)
      .addBodyComponent("verticalAxisDirection", verticalAxisDirection)
      .build();
}

}  // namespace plexa_model
