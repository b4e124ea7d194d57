#pragma once

// A large diagram as a vellox canvas, for the renderer and export benchmarks: until the element,
// relationship and label objects exist, per element a rounded body with its outline and
// caption, per relationship an orthogonal route with an arrow head, and a label (rounded box and
// caption) on every second relationship.

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "vellox/scene/Canvas.h"
#include "vellox/scene/CanvasContent.h"
#include "vellox/scene/Component.h"
#include "vellox/scene/CompositeComponentBuilders.h"
#include "vellox/scene/PrimitiveComponent.h"
#include "support/QtBench.h"

namespace qt_renderer_bench {

// Grid units of 18 points: elements of 6 × 3 units on a pitch of 8 × 4.
constexpr float gridUnit = 18;
constexpr float elementWidth = 6 * gridUnit;
constexpr float elementHeight = 3 * gridUnit;
constexpr float pitchX = 8 * gridUnit;
constexpr float pitchY = 4 * gridUnit;

inline const vellox::FillStyle bodyFill(vellox::Color(0.86, 0.91, 1, 1), vellox::FillRule::nonZero);
inline const vellox::StrokeStyle bodyOutline(vellox::Color(0.2, 0.3, 0.5, 1), 1.5, vellox::LineCap::butt,
                                      vellox::LineJoin::default_(), std::nullopt);
inline const vellox::StrokeStyle routeStroke(vellox::Color(0.25, 0.25, 0.25, 1), 1.5, vellox::LineCap::butt,
                                      vellox::LineJoin::miter(10), std::nullopt);
inline const vellox::FillStyle headFill(vellox::Color(0.25, 0.25, 0.25, 1), vellox::FillRule::nonZero);
inline const vellox::FillStyle labelFill(vellox::Color(1, 1, 1, 1), vellox::FillRule::nonZero);

inline vellox::TextStyle captionStyle(float size) {
  return vellox::TextStyle{vellox::Font(vellox::FontName("FiraSans-Regular"), size, std::nullopt, {}),
                           vellox::TextAlignment::center,
                           vellox::Color::black,
                           std::nullopt,
                           vellox::UnderlineStyle::none,
                           std::nullopt,
                           vellox::TextLineHeight::automatic()};
}

inline vellox::TextContainer captionBox(vellox::Size size) {
  return vellox::TextContainer(size, vellox::Size(6, 4), std::nullopt, std::nullopt,
                               vellox::TextContainerTruncationMode::atWordBoundary);
}

class BenchElement : public vellox::CanvasObject {
 public:
  BenchElement(int index, vellox::Point origin) : origin_(origin), identifier_("element_" + std::to_string(index)) {
    caption_ = "Element " + std::to_string(index) + (index % 3 == 0 ? " with a longer caption" : "");
  }
  const vellox::CanvasObjectIdentifier& identifier() const override { return identifier_; }
  vellox::AbsoluteComponent provideComponent() const override {
    const vellox::Size size(elementWidth, elementHeight);
    return vellox::absolute(
        origin_, vellox::composite(size, {vellox::absolute(vellox::roundedRect(size, 6, vellox::defaultShapeFillSpan,
                                                                               bodyFill, bodyOutline)),
                                          vellox::absolute(vellox::text(vellox::Text(caption_, captionStyle(13)),
                                                                        captionBox(size)))}));
  }

 private:
  vellox::Point origin_;
  std::string caption_;
  vellox::CanvasObjectIdentifier identifier_;
};

// From the right edge of one element to the left edge of the next one in its row, with one
// step down and up so the route has corners, and an arrow head at the end.
class BenchRelationship : public vellox::CanvasObject {
 public:
  BenchRelationship(int index, vellox::Point start) : start_(start), identifier_("relationship_" + std::to_string(index)) {}
  const vellox::CanvasObjectIdentifier& identifier() const override { return identifier_; }
  vellox::AbsoluteComponent provideComponent() const override {
    const float length = pitchX - elementWidth;
    const vellox::Size size(length, 20);
    vellox::Path route({vellox::PathSection::move(vellox::Point(0, 10)), vellox::PathSection::line(vellox::Point(length / 2, 10)),
                        vellox::PathSection::line(vellox::Point(length / 2, 16)),
                        vellox::PathSection::line(vellox::Point(length - 8, 16)),
                        vellox::PathSection::line(vellox::Point(length - 8, 10)),
                        vellox::PathSection::line(vellox::Point(length - 1, 10))});
    vellox::Path head({vellox::PathSection::move(vellox::Point(length - 9, 5)), vellox::PathSection::line(vellox::Point(length, 10)),
                       vellox::PathSection::line(vellox::Point(length - 9, 15)), vellox::PathSection::closeSubpath()});
    return vellox::absolute(vellox::Point(start_.x, start_.y - 10),
                            vellox::composite(size, {vellox::absolute(vellox::path(route, size, std::nullopt, routeStroke)),
                                                     vellox::absolute(vellox::path(head, size, headFill, std::nullopt))}));
  }

 private:
  vellox::Point start_;
  vellox::CanvasObjectIdentifier identifier_;
};

class BenchLabel : public vellox::CanvasObject {
 public:
  BenchLabel(int index, vellox::Point center) : center_(center), identifier_("label_" + std::to_string(index)) {}
  const vellox::CanvasObjectIdentifier& identifier() const override { return identifier_; }
  vellox::AbsoluteComponent provideComponent() const override {
    const vellox::Size size(40, 18);
    return vellox::absolute(
        vellox::Point(center_.x - size.width / 2, center_.y - size.height / 2),
        vellox::composite(size, {vellox::absolute(vellox::roundedRect(size, 4, vellox::defaultShapeFillSpan, labelFill, std::nullopt)),
                                 vellox::absolute(vellox::text(vellox::Text("uses", captionStyle(11)),
                                                               vellox::TextContainer(size, vellox::Size(2, 1), std::nullopt,
                                                                                     std::nullopt,
                                                                                     vellox::TextContainerTruncationMode::ellipsis)))}));
  }

 private:
  vellox::Point center_;
  vellox::CanvasObjectIdentifier identifier_;
};

struct BenchDiagram {
  vellox::Canvas canvas;
  vellox::Rect bounds;
};

// `count` elements in a square grid, a relationship from each to its right neighbour, a label
// on every second relationship; a margin of 45 points around, as an export has.
inline const BenchDiagram& benchDiagram(int count) {
  static std::map<int, std::unique_ptr<BenchDiagram>> diagrams;
  auto& slot = diagrams[count];
  if (slot) return *slot;
  const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
  const int rows = (count + columns - 1) / columns;
  vellox::CanvasContent content([&](vellox::CanvasContent& building) {
    const vellox::CanvasChangeToken token("t0");
    for (int index = 0; index < count; ++index) {
      int column = index % columns;
      int row = index / columns;
      vellox::Point origin(45 + column * pitchX, 45 + row * pitchY);
      building.appendObject(BenchElement(index, origin), vellox::CanvasLayer(1), token);
      if (column + 1 < columns && index + 1 < count) {
        vellox::Point start(origin.x + elementWidth, origin.y + elementHeight / 2);
        building.appendObject(BenchRelationship(index, start), vellox::CanvasLayer(0), token);
        if (index % 2 == 0)
          building.appendObject(BenchLabel(index, vellox::Point(start.x + (pitchX - elementWidth) / 2, start.y - 16)),
                                vellox::CanvasLayer(2), token);
      }
    }
  });
  vellox::CanvasBackground background(vellox::Color(1, 1, 1, 1),
                                      vellox::CanvasGrid(vellox::Color(0.8, 0.8, 0.8, 1), gridUnit, 2));
  vellox::Rect bounds(0, 0, 90 + columns * pitchX, 90 + rows * pitchY);
  slot = std::make_unique<BenchDiagram>(BenchDiagram{vellox::Canvas(background, std::move(content)), bounds});
  return *slot;
}

}  // namespace qt_renderer_bench
