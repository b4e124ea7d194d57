#pragma once

#include <concepts>
#include <memory>
#include <ranges>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "vellox/geometry/Point.h"
#include "vellox/geometry/Rect.h"
#include "vellox/geometry/Translatable.h"
#include "vellox/scene/TaggedUnion.h"

namespace vellox {

struct LineSegment;
class Polyline;
class Polygon;

// A cubic Bézier segment.
struct Curve {
  Point start;
  Point control1;
  Point control2;
  Point end;

  // The same curve run backwards.
  constexpr Curve reversed() const { return {end, control2, control1, start}; }

  friend constexpr bool operator==(const Curve&, const Curve&) = default;
};

// One drawing step of a path.
struct PathSectionCases {
  struct MoveCase {
    Point to;
    friend constexpr bool operator==(const MoveCase&, const MoveCase&) = default;
  };
  struct LineCase {
    Point to;
    friend constexpr bool operator==(const LineCase&, const LineCase&) = default;
  };
  struct CurveCase {
    Point to;
    Point control1;
    Point control2;
    friend constexpr bool operator==(const CurveCase&, const CurveCase&) = default;
  };
  // The arc of the radius tangent to the line from the current point to tangent1End and to
  // the line from tangent1End to tangent2End.
  struct CircularArcCase {
    Point tangent1End;
    Point tangent2End;
    float radius;
    friend constexpr bool operator==(const CircularArcCase&, const CircularArcCase&) = default;
  };
  struct CloseSubpathCase {
    friend constexpr bool operator==(const CloseSubpathCase&, const CloseSubpathCase&) = default;
  };
  friend constexpr bool operator==(const PathSectionCases&, const PathSectionCases&) = default;
};

class PathSection : public PathSectionCases,
                    public TaggedUnion<PathSectionCases::MoveCase, PathSectionCases::LineCase,
                                       PathSectionCases::CurveCase, PathSectionCases::CircularArcCase,
                                       PathSectionCases::CloseSubpathCase>,
                    public TranslatableDefaults<PathSection>,
                    public ScalableDefaults<PathSection> {
 public:

  static PathSection move(const Point& to) { return PathSection(MoveCase{to}); }
  static PathSection line(const Point& to) { return PathSection(LineCase{to}); }
  static PathSection curve(const Point& to, const Point& control1, const Point& control2) {
    return PathSection(CurveCase{to, control1, control2});
  }
  static PathSection circularArc(const Point& tangent1End, const Point& tangent2End, float radius) {
    return PathSection(CircularArcCase{tangent1End, tangent2End, radius});
  }
  static PathSection closeSubpath() { return PathSection(CloseSubpathCase{}); }

  std::string_view caseName() const;

  PathSection translated(const Vector& v) const;
  using ScalableDefaults<PathSection>::scaled;
  using ScalableDefaults<PathSection>::scale;
  // A circular arc's radius scales by the smaller factor.
  PathSection scaled(float sx, float sy, const Point& anchor) const;

  std::string debugDescription() const;

  friend bool operator==(const PathSection&, const PathSection&) = default;

 private:
  template <class Case>
  explicit PathSection(Case value) : TaggedUnion(value) {}
};

// A vector outline: sections in drawing order. The sections never change once built and are
// shared between copies, so paths are cheap to copy into render operations and caches.
class Path : public TranslatableDefaults<Path>, public ScalableDefaults<Path> {
 public:
  static constexpr std::string_view debugTypeName = "Path";

  Path() = default;
  // Straight from sections; the framework's own outlines are built this way.
  explicit Path(std::vector<PathSection> sections);
  // move, line to the end; not closed.
  explicit Path(const LineSegment& segment);
  explicit Path(const Polyline& polyline);
  // Closed; the empty polygon gives the lone closeSubpath.
  explicit Path(const Polygon& polygon);
  // From the top-left corner clockwise, closed; a null or zero-sided rect gives closeSubpath.
  explicit Path(const Rect& rect);
  explicit Path(const Curve& curve);

  static const Path& empty();
  // move to the first point, line to the others, then closeSubpath when asked (even for no points).
  static Path polylineForPoints(std::span<const Point> points, bool shouldClose);
  // A corner from start through middle to end, rounded with the radius.
  static Path arcWithStart(const Point& start, const Point& middle, const Point& end, float radius);
  // The sections of every path, one path after the other.
  template <std::ranges::input_range Paths>
  static Path merging(const Paths& paths) {
    std::vector<PathSection> sections;
    for (const Path& path : paths) sections.insert(sections.end(), path.sections().begin(), path.sections().end());
    return Path(std::move(sections));
  }

  const std::vector<PathSection>& sections() const;
  // Covers end and control points (not curve extremes); a trailing move is left out.
  Rect boundingRect() const;

  Path translated(const Vector& v) const;
  using ScalableDefaults<Path>::scaled;
  using ScalableDefaults<Path>::scale;
  Path scaled(float sx, float sy, const Point& anchor) const;

  // The generic field form, e.g. Path(sections: [move((0.0, 0.0)), line((4.0, 0.0))]).
  std::string debugDescription() const;

  friend bool operator==(const Path& a, const Path& b) {
    return a.sections_ == b.sections_ || a.sections() == b.sections();
  }

 private:
  // Null for a path without sections.
  std::shared_ptr<const std::vector<PathSection>> sections_;
};

template <class T>
concept PathConvertible = requires(const T& value) {
  { value.path() } -> std::convertible_to<Path>;
};

}  // namespace vellox
