#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "plexa_model/grid/GridBendRule.h"
#include "plexa_model/grid/GridPoint.h"

namespace plexa_model {

// The points of one drawn route section, kept inline: every drawing rule yields at most a
// handful of points, and sections are drawn on every drag update, so they must not allocate.
class RouteSectionPoints {
 public:
  static constexpr std::size_t capacity = 8;

  RouteSectionPoints() = default;
  RouteSectionPoints(std::initializer_list<GridPoint> points);

  // More points than the capacity is a programming error of a drawing rule.
  void push_back(const GridPoint& point);
  void append(std::span<const GridPoint> points);
  void append(std::initializer_list<GridPoint> points) { append(std::span<const GridPoint>(points.begin(), points.size())); }
  // The points of an orthogonal connection from point1 to point2 shaped by the rule, as
  // computeRectilinearPathPoints gives them, appended in place.
  void appendPath(const GridPoint& point1, const GridPoint& point2, const GridBendRule& bendRule);
  void reverse();
  RouteSectionPoints reversed() const;

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const GridPoint& operator[](std::size_t index) const { return points_[index]; }
  GridPoint& operator[](std::size_t index) { return points_[index]; }
  const GridPoint& front() const { return points_[0]; }
  const GridPoint& back() const { return points_[size_ - 1]; }
  const GridPoint* begin() const { return points_.data(); }
  const GridPoint* end() const { return points_.data() + size_; }
  GridPoint* begin() { return points_.data(); }
  GridPoint* end() { return points_.data() + size_; }
  std::span<const GridPoint> span() const { return {points_.data(), size_}; }
  std::span<GridPoint> span() { return {points_.data(), size_}; }
  std::vector<GridPoint> toVector() const { return {begin(), end()}; }

  bool operator==(const RouteSectionPoints& other) const;
  std::string debugDescription() const;

 private:
  std::array<GridPoint, capacity> points_{};
  std::size_t size_ = 0;
};

}  // namespace plexa_model
