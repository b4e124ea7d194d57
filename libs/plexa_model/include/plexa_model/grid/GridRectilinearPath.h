#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "plexa_model/grid/GridBendRule.h"
#include "plexa_model/grid/GridPoint.h"
#include "plexa_model/grid/GridSegment.h"

namespace plexa_model {

enum class GridRectilinearPathKind : std::uint8_t { open, closed };

constexpr std::string_view toString(GridRectilinearPathKind kind) {
  switch (kind) {
    case GridRectilinearPathKind::open: return "open";
    case GridRectilinearPathKind::closed: return "closed";
  }
  return "";
}

// Why points or segments do not form a rectilinear path. The index is that of the first
// offending segment.
class GridRectilinearPathError {
 public:
  enum class Case : std::uint8_t { invalidSegmentPoints, invalidSegmentOrientation, detachedSegment, cannotClosePath };

  // Two consecutive points that are equal or not on one horizontal or vertical line.
  static GridRectilinearPathError invalidSegmentPoints(std::int64_t index) {
    return {Case::invalidSegmentPoints, index};
  }
  // A segment with the orientation of the one before it.
  static GridRectilinearPathError invalidSegmentOrientation(std::int64_t index) {
    return {Case::invalidSegmentOrientation, index};
  }
  // A segment that does not start where the one before it ends.
  static GridRectilinearPathError detachedSegment(std::int64_t index) { return {Case::detachedSegment, index}; }
  static GridRectilinearPathError cannotClosePath() { return {Case::cannotClosePath, 0}; }

  Case errorCase() const { return case_; }
  // 0 for cannotClosePath, which has none.
  std::int64_t index() const { return index_; }

  bool operator==(const GridRectilinearPathError&) const = default;

  // The case name with its labelled index: "detachedSegment(index: 1)", "cannotClosePath".
  std::string description() const;

 private:
  GridRectilinearPathError(Case errorCase, std::int64_t index) : case_(errorCase), index_(index) {}
  Case case_;
  std::int64_t index_;
};

// A polyline on the grid whose segments alternate between horizontal and vertical. Segment i runs
// from point i to point i + 1; a closed path's last segment runs back to its first point, which
// is not repeated.
class GridRectilinearPath {
 public:
  static constexpr std::string_view debugTypeName = "GridRectilinearPath";

  // The empty path: open, without points or segments.
  GridRectilinearPath() = default;
  // The open path of one segment, taken as it is.
  explicit GridRectilinearPath(const GridSegment& segment);

  // Throw GridRectilinearPathError. "Automatic" closes the path when it ends where it starts.
  static GridRectilinearPath openWithPoints(std::span<const GridPoint> points);
  static GridRectilinearPath closedWithPoints(std::span<const GridPoint> points);
  static GridRectilinearPath automaticWithPoints(std::span<const GridPoint> points);
  static GridRectilinearPath openWithSegments(std::span<const GridSegment> segments);
  static GridRectilinearPath closedWithSegments(std::span<const GridSegment> segments);
  static GridRectilinearPath automaticWithSegments(std::span<const GridSegment> segments);

  // For points and segments the caller built itself: an error stops the program.
  static GridRectilinearPath unsafeOpenWithPoints(std::span<const GridPoint> points);
  static GridRectilinearPath unsafeAutomaticWithSegments(std::span<const GridSegment> segments);

  GridRectilinearPathKind kind() const { return kind_; }
  const std::vector<GridPoint>& points() const { return points_; }
  const std::vector<GridSegment>& segments() const { return segments_; }

  bool isEmpty() const { return points_.empty(); }
  // First and last point of an open path; the first point alone of a closed one.
  std::vector<GridPoint> outerPoints() const;
  std::vector<GridPoint> innerPoints() const;

  bool operator==(const GridRectilinearPath&) const = default;
  std::string debugDescription() const;

 private:
  enum class KindRequest : std::uint8_t { open, closed, automatic };

  static GridRectilinearPath withPoints(std::span<const GridPoint> points, KindRequest request);
  static GridRectilinearPath withSegments(std::vector<GridSegment> segments, KindRequest request);

  GridRectilinearPathKind kind_ = GridRectilinearPathKind::open;
  std::vector<GridPoint> points_;
  std::vector<GridSegment> segments_;
};

// The points of an orthogonal connection from point1 to point2 with the corners the rule asks
// for: one point when they are equal, two when they share a row or column.
std::vector<GridPoint> computeRectilinearPathPoints(const GridPoint& point1, const GridPoint& point2,
                                                    const GridBendRule& bendRule);

}  // namespace plexa_model
