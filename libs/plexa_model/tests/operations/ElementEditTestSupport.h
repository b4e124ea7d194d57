#pragma once

#include <cstdint>
#include <string>

#include "diagram/DiagramTestBuilder.h"
#include "plexa_model/diagram/DiagramTypeQueries.h"
#include "plexa_model/diagram/ElementRelativeGeometryComputation.h"
#include "plexa_model/operations/ObjectsGeometryChange.h"
#include "plexa_model/routes/RouteDefinition.h"

namespace plexa_model::elementedittest {

using namespace diagramtest;

// A deterministic stand-in for text layout: a character takes one half unit of the caption area's
// width and a line one grid unit of its height; captions wrap at any character.
class LineProber : public ElementGeometryProbing {
 public:
  bool fitsElement(const ElementLayoutSpecification& specification, const ElementRelativeGeometry& geometry) override {
    ++probeCount;
    const std::int64_t lineWidth = 2 * (geometry.size.width.value - geometry.captionInset.width.value);
    const std::int64_t areaHeight = geometry.size.height.value - geometry.captionInset.height.value;
    if (lineWidth <= 0) return false;
    const std::int64_t length = static_cast<std::int64_t>(specification.caption.string.size());
    const std::int64_t lines = std::max<std::int64_t>(1, (length + lineWidth - 1) / lineWidth);
    return areaHeight >= lines;
  }
  std::int64_t probeCount = 0;
};

// Fits exactly the geometries at least `height` high, whatever the caption.
class HeightProber : public ElementGeometryProbing {
 public:
  explicit HeightProber(std::int64_t height) : height_(height) {}
  bool fitsElement(const ElementLayoutSpecification&, const ElementRelativeGeometry& geometry) override {
    return geometry.size.height.value >= height_;
  }

 private:
  std::int64_t height_;
};

// A caption that the line prober lays out on `lines` lines at width 8 (twelve characters a line).
inline std::string captionOfLines(int lines) { return std::string(static_cast<std::size_t>(12 * lines), 'x'); }

inline ElementGeometry elementGeometry(std::int64_t x, std::int64_t y, std::int64_t width, std::int64_t height,
                                       std::int64_t insetWidth, std::int64_t insetHeight) {
  return ElementGeometry(GridRect(x, y, width, height), SubGridSize(insetWidth, insetHeight));
}

// Gives the element a geometry of the test's own, keeping the frame union current.
inline void setElementGeometry(Diagram& diagram, const ElementId& element, const ElementGeometry& geometry) {
  applyGeometryChange(diagram, ObjectsGeometryChange({{element, geometry}}, {}, {}));
}

// The first type of the diagram's palette with the shape.
inline ElementTypeIdentifier elementTypeWithShape(const Diagram& diagram, ElementShape shape) {
  for (const ElementType& type : allElementTypes(diagram))
    if (type.attributes().shape == shape) return type.identifier;
  ADD_FAILURE() << "no type with the shape";
  return ElementTypeIdentifier("missing");
}

// Elements a, b, c, d, each 8 wide at its smallest geometry for one line of caption (line prober);
// relationships in the order r (a -> b, from a's right anchor), s (b -> c), u (a -> c), v (b -> d),
// with labels l on r (on its middle), m on s and n on u (off their middles).
inline Diagram editFixture() {
  const GridRect a(0, 0, 8, 4), b(20, 0, 8, 4), c(20, 20, 8, 4), d(40, 40, 8, 4);
  const Route r = initialRoute(a, b, true), s = initialRoute(b, c), u = initialRoute(a, c), v = initialRoute(b, d);
  const AttachmentKind dynamic = AttachmentKind::dynamic();
  Diagram diagram = DiagramBuilder()
                        .element("a", a, captionOfLines(1))
                        .element("b", b, captionOfLines(1))
                        .element("c", c, captionOfLines(1))
                        .element("d", d, captionOfLines(1))
                        .relationship("r", "a", "b", AttachmentKind::fixed(ElementAnchor(GridRectEdge::right)), dynamic, r)
                        .relationship("s", "b", "c", dynamic, dynamic, s)
                        .relationship("u", "a", "c", dynamic, dynamic, u)
                        .relationship("v", "b", "d", dynamic, dynamic, v)
                        .label("l", "r", middleOf(r))
                        .label("m", "s", middleOf(s) + SubGridPoint(3, 1), GridSize(3, 2))
                        .label("n", "u", middleOf(u) + SubGridPoint(-2, 4))
                        .build();
  for (const char* element : {"a", "b", "c", "d"}) {
    const GridRect& frame = diagram.loadElement(ElementId(element)).geometry.frame;
    setElementGeometry(diagram, ElementId(element), ElementGeometry(frame, SubGridSize(2, 3)));
  }
  return diagram;
}

}  // namespace plexa_model::elementedittest
