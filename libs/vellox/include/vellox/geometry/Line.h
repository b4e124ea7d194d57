#pragma once

#include <optional>
#include <string_view>

#include "vellox/geometry/Point.h"
#include "vellox/geometry/Translatable.h"
#include "vellox/scene/TaggedUnion.h"

namespace vellox {

struct LineSegment;

// An infinite straight line through two different points.
class Line : public TranslatableDefaults<Line> {
 public:
  // Where two lines or segments meet: at one point, nowhere, or everywhere (the same line).
  struct IntersectionCases {
    struct PointCase {
      Point point;
      friend bool operator==(const PointCase&, const PointCase&) = default;
    };
    struct NoneCase {
      friend bool operator==(const NoneCase&, const NoneCase&) = default;
    };
    struct EqualCase {
      friend bool operator==(const EqualCase&, const EqualCase&) = default;
    };
    friend bool operator==(const IntersectionCases&, const IntersectionCases&) = default;
  };

  // Where two lines or segments meet: at one point, nowhere, or everywhere (the same line).
  class Intersection
      : public IntersectionCases,
        public TaggedUnion<IntersectionCases::PointCase, IntersectionCases::NoneCase, IntersectionCases::EqualCase> {
   public:
    static Intersection point(const Point& p) { return Intersection(PointCase{p}); }
    static Intersection none() { return Intersection(NoneCase{}); }
    static Intersection equal() { return Intersection(EqualCase{}); }

    std::optional<Point> pointValue() const {
      if (auto* c = getIf<PointCase>()) return c->point;
      return std::nullopt;
    }
    std::string_view caseName() const;

    friend bool operator==(const Intersection&, const Intersection&) = default;

   private:
    template <class Case>
    explicit Intersection(Case value) : TaggedUnion(value) {}
  };

  // The two points must differ.
  Line(const Point& start, const Point& end);
  explicit Line(const LineSegment& segment);
  Line(const Point& point, const Vector& vector);

  const Point& start() const { return start_; }
  const Point& end() const { return end_; }

  // The foot of the perpendicular from the point.
  Point project(const Point& point) const;
  // Exact: only points that project back onto themselves after rounding.
  bool contains(const Point& point) const;
  Intersection intersect(const Line& other) const;
  Line translated(const Vector& v) const;

  // The lines through p1, p2 and p3, p4; restricted to the two segments when asked (both ends
  // inclusive). Parallel inputs give `equal` when p3 lies on the first line, else `none`.
  static Intersection intersection(const Point& p1, const Point& p2, const Point& p3, const Point& p4,
                                   bool restrictedToSegments);

  // The same infinite line, whichever points it was built from.
  friend bool operator==(const Line& a, const Line& b);

 private:
  Point start_;
  Point end_;
};

}  // namespace vellox
