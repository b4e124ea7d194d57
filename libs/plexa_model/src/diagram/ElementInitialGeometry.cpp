#include "plexa_model/diagram/ElementInitialGeometry.h"

#include <algorithm>
#include <vector>

#include "plexa_model/diagram/DiagramTypeQueries.h"

namespace plexa_model {

namespace {

// Edges included.
bool frameContains(const GridRect& frame, GridPoint point) {
  const std::int64_t x = frame.origin.x.value, y = frame.origin.y.value;
  return x <= point.x.value && point.x.value <= x + frame.size.width.value && y <= point.y.value &&
         point.y.value <= y + frame.size.height.value;
}

GridPoint frameCenter(const GridRect& frame) { return frame.center(GridPointRoundingRule::default_); }

}  // namespace

ElementGeometry computeDefaultElementGeometry(ElementShape shape, GridPoint center) {
  return ElementGeometry::fromCenter(center, ElementSizingRule::forShape(shape).defaultRelativeGeometry());
}

ElementGeometry computeDefaultElementGeometry(ElementShape shape, GridPoint middlePoint, GridRectEdge atEdge) {
  const ElementRelativeGeometry relative = ElementSizingRule::forShape(shape).defaultRelativeGeometry();
  const std::int64_t w = relative.size.width.value, h = relative.size.height.value;
  std::int64_t dx = 0, dy = 0;
  switch (atEdge) {
    case GridRectEdge::top: dx = -(w / 2); break;
    case GridRectEdge::right: dx = -w; dy = -(h / 2); break;
    case GridRectEdge::bottom: dx = -(w / 2); dy = -h; break;
    case GridRectEdge::left: dy = -(h / 2); break;
  }
  return ElementGeometry(GridPoint(middlePoint.x.value + dx, middlePoint.y.value + dy), relative);
}

ElementGeometry computeInitialElementGeometry(const ElementTypeAttributes& typeAttributes, GridPoint center,
                                              const ElementCaption& caption, ElementGeometryProbing& geometryProber) {
  const ElementSizingRule& rule = ElementSizingRule::forShape(typeAttributes.shape);
  const ElementRelativeGeometry relative = ElementRelativeGeometryComputationAlgorithm(geometryProber).computeGeometry(
      ElementRelativeGeometryComputationAlgorithm::StartGeometryDescriptor::minGeometryForWidth(rule.defaultWidth()),
      rule, ElementLayoutSpecification(caption, typeAttributes));
  return ElementGeometry::fromCenter(center, relative);
}

ElementGeometry computePlaceholderElementGeometry(const GridRect& frame, const std::string& string,
                                                  const ElementTypeAttributes& typeAttributes,
                                                  ElementGeometryProbing& geometryProber) {
  const ElementSizingRule& rule = ElementSizingRule::forShape(typeAttributes.shape);
  const ElementLayoutSpecification specification =
      ElementLayoutSpecification::forCaptionPlaceholder(string, typeAttributes);
  if (!rule.allows(frame.size.width, frame.size.height)) return ElementGeometry(frame, SubGridSize(0, 0));
  const std::int64_t height = frame.size.height.value;
  const std::int64_t cw = rule.captionHorizontalInset().value;
  std::int64_t ch = rule.minCaptionVerticalInset().value;
  while (ch < std::max(rule.minCaptionVerticalInset().value, height) && height - ch >= 2 &&
         geometryProber.fitsElement(specification, ElementRelativeGeometry(frame.size, SubGridSize(cw, ch + 1))))
    ++ch;
  return ElementGeometry(frame, SubGridSize(cw, ch));
}

ElementGeometry computeInitialElementGeometry(const Diagram& diagram, const toolwerk::IdentifierOf<ElementType>& type,
                                              GridPoint center, const ElementCaption& caption,
                                              ElementGeometryProbing& geometryProber) {
  return computeInitialElementGeometry(loadElementType(diagram, type).attributes(), center, caption, geometryProber);
}

GridPoint computeCenterForElementInsertion(const Diagram& diagram, GridPoint proposedCenter) {
  // The frames in drawing order, read once: the passes below look at them by position.
  std::vector<GridRect> frames;
  frames.reserve(diagram.data.elements->size());
  for (const Element& element : diagram.allElements()) frames.push_back(element.geometry.frame);
  const std::int64_t count = static_cast<std::int64_t>(frames.size());
  std::int64_t index = count - 1;
  while (index >= 0 && !frameContains(frames[static_cast<std::size_t>(index)], proposedCenter)) --index;
  if (index < 0) return proposedCenter;
  while (true) {
    const GridPoint center = frameCenter(frames[static_cast<std::size_t>(index)]);
    // Only elements above the current one can cover its centre; each pass moves upward.
    std::int64_t above = count - 1;
    while (above > index && !frameContains(frames[static_cast<std::size_t>(above)], center)) --above;
    if (above == index) return GridPoint(center.x.value + 1, center.y.value + 1);
    index = above;
  }
}

GridPoint computeCenterForElementInsertion(const Diagram& diagram, const GridRect& centeredInRect) {
  return computeCenterForElementInsertion(diagram, frameCenter(centeredInRect));
}

}  // namespace plexa_model
