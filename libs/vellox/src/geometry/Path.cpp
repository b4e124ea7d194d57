#include "vellox/geometry/Path.h"

#include <toolwerk/DebugDescription.h>

#include "Overloaded.h"
#include "vellox/geometry/ConvexPolygon.h"
#include "vellox/geometry/LineSegment.h"
#include "vellox/geometry/Polygon.h"
#include "vellox/geometry/Polyline.h"

namespace vellox {

// ---- PathSection ----------------------------------------------------------------------

std::string_view PathSection::caseName() const {
  static constexpr std::string_view names[] = {"move", "line", "curve", "circularArc", "closeSubpath"};
  return names[caseIndex()];
}

PathSection PathSection::translated(const Vector& v) const {
  return visit(detail::Overloaded{
      [&](const MoveCase& c) { return move(c.to + v); },
      [&](const LineCase& c) { return line(c.to + v); },
      [&](const CurveCase& c) { return curve(c.to + v, c.control1 + v, c.control2 + v); },
      [&](const CircularArcCase& c) { return circularArc(c.tangent1End + v, c.tangent2End + v, c.radius); },
      [&](const CloseSubpathCase&) { return closeSubpath(); },
  });
}

PathSection PathSection::scaled(float sx, float sy, const Point& anchor) const {
  auto scale = [&](const Point& p) { return p.scaled(sx, sy, anchor); };
  return visit(detail::Overloaded{
      [&](const MoveCase& c) { return move(scale(c.to)); },
      [&](const LineCase& c) { return line(scale(c.to)); },
      [&](const CurveCase& c) { return curve(scale(c.to), scale(c.control1), scale(c.control2)); },
      [&](const CircularArcCase& c) {
        return circularArc(scale(c.tangent1End), scale(c.tangent2End), c.radius * (sy < sx ? sy : sx));
      },
      [&](const CloseSubpathCase&) { return closeSubpath(); },
  });
}

std::string PathSection::debugDescription() const {
  toolwerk::DebugDescriptionBuilder builder;
  builder.addLabelComponentEnumCaseFor(*this);
  visit(detail::Overloaded{
      [&](const MoveCase& c) { builder.addBodyComponent(c.to); },
      [&](const LineCase& c) { builder.addBodyComponent(c.to); },
      [&](const CurveCase& c) {
        builder.addBodyComponent("end", c.to).addBodyComponent("control1", c.control1).addBodyComponent("control2", c.control2);
      },
      [&](const CircularArcCase& c) {
        builder.addBodyComponent("tangent1End", c.tangent1End)
            .addBodyComponent("tangent2End", c.tangent2End)
            .addBodyComponent("radius", c.radius);
      },
      [&](const CloseSubpathCase&) {},
  });
  return builder.build();
}

// ---- Path -----------------------------------------------------------------------------

Path::Path(std::vector<PathSection> sections)
    : sections_(sections.empty() ? nullptr : std::make_shared<const std::vector<PathSection>>(std::move(sections))) {}

const std::vector<PathSection>& Path::sections() const {
  static const std::vector<PathSection> none;
  return sections_ ? *sections_ : none;
}

const Path& Path::empty() {
  static const Path empty;
  return empty;
}

Path Path::polylineForPoints(std::span<const Point> points, bool shouldClose) {
  std::vector<PathSection> sections;
  sections.reserve(points.size() + 1);
  for (std::size_t i = 0; i < points.size(); ++i)
    sections.push_back(i == 0 ? PathSection::move(points[i]) : PathSection::line(points[i]));
  if (shouldClose) sections.push_back(PathSection::closeSubpath());
  return Path(std::move(sections));
}

Path::Path(const LineSegment& segment) : Path(polylineForPoints(segment.points(), false)) {}
Path::Path(const Polyline& polyline) : Path(polylineForPoints(polyline.points(), false)) {}
Path::Path(const Polygon& polygon) : Path(polylineForPoints(polygon.points(), true)) {}
Path::Path(const Rect& rect) : Path(Polygon(rect)) {}
Path::Path(const Curve& curve)
    : Path(std::vector<PathSection>{PathSection::move(curve.start),
                                    PathSection::curve(curve.end, curve.control1, curve.control2)}) {}

Path Path::arcWithStart(const Point& start, const Point& middle, const Point& end, float radius) {
  return Path({PathSection::move(start), PathSection::circularArc(middle, end, radius), PathSection::line(end)});
}

Rect Path::boundingRect() const {
  Rect bounds = Rect::null;
  std::optional<Point> pendingMove;
  for (const PathSection& section : sections()) {
    if (section.is<PathSection::MoveCase>()) {
      pendingMove = section.as<PathSection::MoveCase>().to;
      continue;
    }
    if (pendingMove) bounds.extend(*pendingMove);
    pendingMove.reset();
    section.visit(detail::Overloaded{
        [&](const PathSection::MoveCase&) {},
        [&](const PathSection::LineCase& c) { bounds.extend(c.to); },
        [&](const PathSection::CurveCase& c) {
          bounds.extend(c.to);
          bounds.extend(c.control1);
          bounds.extend(c.control2);
        },
        [&](const PathSection::CircularArcCase& c) {
          bounds.extend(c.tangent1End);
          bounds.extend(c.tangent2End);
        },
        [&](const PathSection::CloseSubpathCase&) {},
    });
  }
  return bounds;
}

Path Path::translated(const Vector& v) const { return Path(vellox::translated(sections(), v)); }

Path Path::scaled(float sx, float sy, const Point& anchor) const {
  return Path(vellox::scaled(sections(), sx, sy, anchor));
}

std::string Path::debugDescription() const { return "Path(sections: " + toolwerk::debugText(sections()) + ")"; }

// ---- path of the straight-edged values ------------------------------------------------

Path Rect::path() const { return Path(*this); }
Path LineSegment::path() const { return Path(*this); }
Path Polyline::path() const { return Path(*this); }
Path Polygon::path() const { return Path(*this); }
Path ConvexPolygon::path() const { return Path(polygon()); }

}  // namespace vellox
