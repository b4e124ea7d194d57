#include "plexa_model/routes/RouteSectionPoints.h"

#include <algorithm>
#include <type_traits>

#include "toolwerk/DebugDescription.h"
#include "grid/GridScalarMidpoint.h"
#include "toolwerk/FatalError.h"

namespace plexa_model {

RouteSectionPoints::RouteSectionPoints(std::initializer_list<GridPoint> points) {
  append(std::span<const GridPoint>(points.begin(), points.size()));
}

void RouteSectionPoints::push_back(const GridPoint& point) {
  toolwerk::precondition(size_ < capacity, "A route section has more points than any drawing rule makes");
  points_[size_++] = point;
}

void RouteSectionPoints::append(std::span<const GridPoint> points) {
  for (const GridPoint& point : points) push_back(point);
}

// Kept in step with computeRectilinearPathPoints, which returns a new list per call.
void RouteSectionPoints::appendPath(const GridPoint& p1, const GridPoint& p2, const GridBendRule& bendRule) {
  push_back(p1);
  if (p1 == p2) return;
  if (p1.x != p2.x && p1.y != p2.y) {
    const GridPoint& lower = p1.y > p2.y ? p1 : p2;
    const GridPoint& upper = p1.y > p2.y ? p2 : p1;
    bendRule.visit([&](const auto& rule) {
      using Rule = std::decay_t<decltype(rule)>;
      if constexpr (std::is_same_v<Rule, GridBendRule::SingleBendShape>) {
        push_back(rule.shape == GridBendShape::tShape ? GridPoint(lower.x, upper.y) : GridPoint(upper.x, lower.y));
      } else if constexpr (std::is_same_v<Rule, GridBendRule::SingleBendInitialOrientation>) {
        push_back(rule.orientation == GridOrientation::horizontal ? GridPoint(p2.x, p1.y) : GridPoint(p1.x, p2.y));
      } else if (rule.orientation == GridOrientation::vertical) {
        const GridPoint& towards = rule.shape == GridBendShape::tShape ? lower : upper;
        GridScalar c = gridScalarMidpoint(p1.x, p2.x, towards.x == std::max(p1.x, p2.x));
        if (c != p1.x) push_back(GridPoint(c, p1.y));
        if (c != p2.x) push_back(GridPoint(c, p2.y));
      } else {
        GridScalar c = gridScalarMidpoint(p1.y, p2.y, rule.shape == GridBendShape::lShape);
        if (c != p1.y) push_back(GridPoint(p1.x, c));
        if (c != p2.y) push_back(GridPoint(p2.x, c));
      }
    });
  }
  push_back(p2);
}

void RouteSectionPoints::reverse() { std::reverse(begin(), end()); }

RouteSectionPoints RouteSectionPoints::reversed() const {
  RouteSectionPoints copy = *this;
  copy.reverse();
  return copy;
}

bool RouteSectionPoints::operator==(const RouteSectionPoints& other) const {
  return std::ranges::equal(span(), other.span());
}

std::string RouteSectionPoints::debugDescription() const { return toolwerk::debugText(span()); }

}  // namespace plexa_model
