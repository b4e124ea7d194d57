#include <gtest/gtest.h>

#include "plexa_core/canvas/CanvasViewGeometry.h"
#include "plexa_model/diagram/Diagram.h"
#include "plexa_model/operations/ObjectsInsertion.h"
#include "plexa_model/types/Palette.h"

namespace plexa_core {
namespace {

using plexa_model::Diagram;
using plexa_model::GridRect;

Diagram boundingRectTestDiagram(std::initializer_list<GridRect> frames) {
  const plexa_model::Palette& palette = plexa_model::Palette::universal();
  plexa_model::ObjectsInsertionSpecification insertion;
  int index = 0;
  for (const GridRect& frame : frames) {
    insertion.elementSpecifications.emplace_back(
        Diagram::ElementIdentifier("e" + std::to_string(index++)), palette.elementTypes().front().identifier,
        plexa_model::ElementCaption("element"), plexa_model::ElementGeometry(frame, plexa_model::SubGridSize(2, 1)),
        plexa_model::InsertionMode::append());
  }
  Diagram diagram(palette);
  plexa_model::insertObjects(diagram, insertion);
  return diagram;
}

CanvasScale boundingRectTestScaleAtIndex(std::int64_t index) {
  const CanvasZoomLevelScale& levels = CanvasZoomLevelScale::default_();
  return CanvasScale{CanvasZoom{levels, *levels.level(index), std::nullopt}, 18};
}

TEST(CanvasBoundingRectTests, TheDiagramsGridExtentAtTheZoom) {
  Diagram diagram = boundingRectTestDiagram({GridRect(2, 3, 4, 2), GridRect(-1, 5, 2, 6)});
  // Union (-1, 3, 7, 8) in grid units.
  EXPECT_EQ(computeCanvasBoundingRect(diagram, boundingRectTestScaleAtIndex(3)), vellox::Rect(-18, 54, 126, 144));
  EXPECT_EQ(computeCanvasBoundingRect(diagram, boundingRectTestScaleAtIndex(4)), vellox::Rect(-22.5f, 67.5f, 157.5f, 180));
  EXPECT_EQ(computeCanvasBoundingRect(Diagram(plexa_model::Palette::universal()), boundingRectTestScaleAtIndex(6)),
            vellox::Rect(0, 0, 0, 0));
}

}  // namespace
}  // namespace plexa_core
