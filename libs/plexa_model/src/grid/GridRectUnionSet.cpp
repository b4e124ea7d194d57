#include "plexa_model/grid/GridRectUnionSet.h"

namespace plexa_model {

bool gridRectLeavesUnionBorder(const GridRect& frame, const GridRect& unionRect, const GridRect* replacement) {
  bool r = replacement != nullptr;
  return (frame.minX() == unionRect.minX() && !(r && replacement->minX() <= unionRect.minX())) ||
         (frame.maxX() == unionRect.maxX() && !(r && replacement->maxX() >= unionRect.maxX())) ||
         (frame.minY() == unionRect.minY() && !(r && replacement->minY() <= unionRect.minY())) ||
         (frame.maxY() == unionRect.maxY() && !(r && replacement->maxY() >= unionRect.maxY()));
}

}  // namespace plexa_model
