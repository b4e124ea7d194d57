#include "plexa_model/diagram/DiagramGeometryTransformation.h"

#include "plexa_model/diagram/Diagram.h"
#include "toolwerk/DebugDescription.h"

namespace plexa_model {

namespace {
GridVector vectorBetween(const GridPoint& from, const GridPoint& to) { return GridVector(to.x - from.x, to.y - from.y); }
}  // namespace

GridVector DiagramGeometryTransformation::translationVector(const GridRect& boundingRect) const {
  return visit([&](const auto& transformation) -> GridVector {
    using T = std::decay_t<decltype(transformation)>;
    if constexpr (std::same_as<T, PositionAt>) {
      return vectorBetween(boundingRect.origin, transformation.point);
    } else if constexpr (std::same_as<T, CenterAt>) {
      return vectorBetween(boundingRect.center(transformation.roundingRule), transformation.point);
    } else if constexpr (std::same_as<T, CenterIn>) {
      // Both centres under one rule, so rectangles of equal size land exactly on each other.
      return vectorBetween(boundingRect.center(transformation.roundingRule),
                           transformation.rect.center(transformation.roundingRule));
    } else {
      return transformation.vector;
    }
  });
}

std::string_view DiagramGeometryTransformation::caseName() const {
  if (is<PositionAt>()) return "positionAt";
  if (is<CenterAt>()) return "centerAt";
  if (is<CenterIn>()) return "centerIn";
  return "translateBy";
}

std::string DiagramGeometryTransformation::debugDescription() const {
  toolwerk::DebugDescriptionBuilder builder;
  builder.addLabelComponentTypeIdentifierFor(*this).addLabelComponentEnumCaseFor(*this);
  visit([&](const auto& transformation) {
    using T = std::decay_t<decltype(transformation)>;
    if constexpr (std::same_as<T, PositionAt>) {
      builder.addBodyComponent(transformation.point);
    } else if constexpr (std::same_as<T, CenterAt>) {
      builder.addBodyComponent(transformation.point);
    } else if constexpr (std::same_as<T, CenterIn>) {
      builder.addBodyComponent(transformation.rect);
    } else {
      builder.addBodyComponent(transformation.vector);
    }
  });
  return builder.build();
}

GridVector computeTranslationVector(const Diagram& diagram, const DiagramGeometryTransformation& transformation) {
  return transformation.translationVector(diagram.boundingRect());
}

}  // namespace plexa_model
