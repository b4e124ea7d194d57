#include "plexa_model/operations/RouteSegmentCorrespondence.h"

#include <vector>

namespace plexa_model {

namespace {

// How well two segments, one of each route, stand for each other.
struct SegmentPairComparison {
  bool sameDirection;
  GridScalar lengthDifference;
  bool sameLine;

  SegmentPairComparison(const GridSegment& a, const GridSegment& b)
      : sameDirection(a.direction() == b.direction()),
        lengthDifference(abs(a.length() - b.length())),
        sameLine(a.line == b.line) {}
};

// Whether the front pair is the better match; the back pair is taken otherwise.
bool prefersFrontPair(const SegmentPairComparison& front, const SegmentPairComparison& back) {
  if (!front.sameDirection) return !back.sameDirection;
  if (!back.sameDirection) return true;
  if (front.lengthDifference != back.lengthDifference) return front.lengthDifference < back.lengthDifference;
  if (front.sameLine) return true;
  return !back.sameLine;
}

}  // namespace

std::optional<RouteSegmentCorrespondence> segmentCorrespondence(const Route& oldRoute, const Route& newRoute) {
  const std::vector<GridSegment>& a = oldRoute.gridSegments();
  const std::vector<GridSegment>& b = newRoute.gridSegments();
  if (a.empty() || b.empty()) return std::nullopt;

  const bool startsAgree = a.front().direction() == b.front().direction();
  const bool endsAgree = a.back().direction() == b.back().direction();
  if (!startsAgree && !endsAgree) return std::nullopt;

  RouteSegmentCorrespondence correspondence;
  std::int64_t i = 0;
  std::int64_t j = static_cast<std::int64_t>(a.size()) - 1;
  std::int64_t k = static_cast<std::int64_t>(b.size()) - 1;
  while (i <= j && i <= k) {
    bool takeFront = startsAgree;
    if (startsAgree && endsAgree) {
      const auto index = [](std::int64_t value) { return static_cast<std::size_t>(value); };
      takeFront = prefersFrontPair(SegmentPairComparison(a[index(i)], b[index(i)]),
                                   SegmentPairComparison(a[index(j)], b[index(k)]));
    }
    if (takeFront) {
      correspondence.associate(i, i);
      ++i;
    } else {
      correspondence.associate(j, k);
      --j;
      --k;
    }
  }
  return correspondence;
}

}  // namespace plexa_model
