#include "vellox/geometry/EllipticalArc.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "vellox/geometry/Pill.h"
#include "vellox/geometry/Polygon.h"

namespace vellox {

namespace {

using Row = std::array<float, 4>;

// Coefficients of the error estimate for cubic approximations of elliptical arcs: rational
// functions of the axis ratio, one table for thin ellipses (ratio below 0.25) and one for the rest.
constexpr std::array<Row, 8> lowTable{{
    {3.85268f, -21.229f, -0.330434f, 0.0127842f},
    {-1.61486f, 0.706564f, 0.225945f, 0.263682f},
    {-0.910164f, 0.388383f, 0.00551445f, 0.00671814f},
    {-0.630184f, 0.192402f, 0.0098871f, 0.0102527f},
    {-0.162211f, 9.94329f, 0.13723f, 0.0124084f},
    {-0.253135f, 0.00187735f, 0.0230286f, 0.01264f},
    {-0.0695069f, -0.0437594f, 0.0120636f, 0.0163087f},
    {-0.0328856f, -0.00926032f, -0.00173573f, 0.00527385f},
}};
constexpr std::array<Row, 8> highTable{{
    {0.0899116f, -19.2349f, -4.11711f, 0.183362f},
    {0.138148f, -1.45804f, 1.32044f, 1.38474f},
    {0.230903f, -0.450262f, 0.219963f, 0.414038f},
    {0.0590565f, -0.101062f, 0.0430592f, 0.0204699f},
    {0.0164649f, 9.89394f, 0.0919496f, 0.00760802f},
    {0.0191603f, -0.0322058f, 0.0134667f, -0.0825018f},
    {0.0156192f, -0.017535f, 0.00326508f, -0.228157f},
    {-0.0236752f, 0.0405821f, -0.0173086f, 0.176187f},
}};
constexpr Row safetyRow{0.001f, 4.98f, 0.207f, 0.0067f};

constexpr float maximumError = 0.25f;
constexpr std::size_t maximumCurveCount = 1024;

float rational(const Row& row, float x) { return (x * (x * row[0] + row[1]) + row[2]) / (x + row[3]); }

// The rational terms depend only on the axis ratio: evaluated once per arc.
class ErrorEstimate {
 public:
  ErrorEstimate(float rx, float ry) {
    float a = std::max(rx, ry);
    b_ = std::min(rx, ry);
    float x = b_ / a;
    const auto& table = x < 0.25f ? lowTable : highTable;
    for (std::size_t i = 0; i < table.size(); ++i) terms_[i] = rational(table[i], x);
    safety_ = rational(safetyRow, x);
  }

  float operator()(float etaA, float etaB) const {
    float eta = (etaA + etaB) * 0.5f;
    float cos2 = std::cos(eta + eta), cos4 = std::cos(eta * 4), cos6 = std::cos(eta * 6);
    float c0 = terms_[0] + cos2 * terms_[1] + cos4 * terms_[2] + cos6 * terms_[3];
    float c1 = terms_[4] + cos2 * terms_[5] + cos4 * terms_[6] + cos6 * terms_[7];
    return b_ * safety_ * std::exp(c0 + c1 * (etaB - etaA));
  }

 private:
  float b_;
  float safety_;
  std::array<float, 8> terms_;
};

// The parametric angle of the ellipse point seen from the centre at angle theta.
float parametricAngle(float theta, float rx, float ry) {
  const float twoPi = Angle::twoPi.radians;
  float eta = std::atan2(std::sin(theta) / ry, std::cos(theta) / rx);
  if (theta < 0 && eta > 0)
    eta -= twoPi;
  else if (theta > 0 && eta < 0)
    eta += twoPi;
  return eta;
}

std::size_t curveCount(float eta1, float deltaEta, const ErrorEstimate& estimate) {
  std::size_t n = 1;
  while (true) {
    float delta = deltaEta / static_cast<float>(n);
    bool withinBounds = !(delta > Angle::halfPi.radians);
    if (withinBounds) {
      float start = eta1;
      for (std::size_t i = 0; i < n && withinBounds; ++i) {
        float end = start + delta;
        withinBounds = !(estimate(start, end) > maximumError);
        start = end;
      }
    }
    n *= 2;
    if (withinBounds || n >= maximumCurveCount) return n;
  }
}

void appendCurveSections(std::vector<PathSection>& sections, const std::vector<Curve>& curves) {
  for (const Curve& curve : curves) sections.push_back(PathSection::curve(curve.end, curve.control1, curve.control2));
}

}  // namespace

std::vector<Curve> EllipticalArc::approximatingCurves() const {
  const float twoPi = Angle::twoPi.radians;
  const float s = angleInterval_.start().radians, e = angleInterval_.end().radians;
  const bool full = angleInterval_.isFull();
  const bool clockwise = angleInterval_.direction() == RotationDirection::clockwise;

  float theta1, theta2;
  if (!clockwise) {
    bool direct = !full && s < e;
    theta1 = direct ? s : s - twoPi;
    theta2 = e;
  } else {
    bool wraps = full || s < e;
    theta1 = wraps ? e - twoPi : e;
    theta2 = s;
  }

  const Rect& rect = ellipse_.rect();
  const float rx = rect.size.width * 0.5f, ry = rect.size.height * 0.5f;
  const Point c(rect.origin.x + rx, rect.origin.y + ry);
  const float eta1 = parametricAngle(theta1, rx, ry);
  const float eta2 = parametricAngle(theta2, rx, ry);
  const float deltaEta = eta2 - eta1;

  const std::size_t n = curveCount(eta1, deltaEta, ErrorEstimate(rx, ry));
  const float delta = deltaEta / static_cast<float>(n);
  const float t = std::tan(delta * 0.5f);
  const float alpha = std::sin(delta) * (std::sqrt(t * (t * 3) + 4) - 1) / 3;

  struct Sample {
    Point point;
    Vector derivative;
  };
  auto sample = [&](float eta) {
    float cosEta = std::cos(eta), sinEta = std::sin(eta);
    return Sample{Point(c.x + rx * cosEta, c.y + ry * sinEta), Vector(-rx * sinEta, ry * cosEta)};
  };

  std::vector<Curve> curves;
  curves.reserve(n);
  float eta = eta1;
  Sample current = sample(eta);
  for (std::size_t i = 0; i < n; ++i) {
    eta = eta + delta;
    Sample next = sample(eta);
    curves.push_back(Curve{current.point, current.point + current.derivative * alpha,
                           next.point - next.derivative * alpha, next.point});
    current = next;
  }

  if (clockwise) {
    std::reverse(curves.begin(), curves.end());
    for (Curve& curve : curves) curve = curve.reversed();
  }
  return curves;
}

Path EllipticalArc::path() const {
  std::vector<Curve> curves = approximatingCurves();
  if (curves.empty()) return Path();
  std::vector<PathSection> sections;
  sections.reserve(curves.size() + 1);
  sections.push_back(PathSection::move(curves.front().start));
  appendCurveSections(sections, curves);
  return Path(std::move(sections));
}

// ---- arcs of ellipses and the pill outline --------------------------------------------

EllipticalArc Ellipse::arc(const AngleInterval& interval) const { return EllipticalArc(*this, interval); }

EllipticalArc Ellipse::arcForSemiEllipse(RectEdge edge, RotationDirection direction) const {
  const Angle halfPi = Angle::halfPi;
  bool clockwise = direction == RotationDirection::clockwise;
  Angle start;
  switch (edge) {
    case RectEdge::top: start = clockwise ? Angle::zero : halfPi * 2; break;
    case RectEdge::right: start = clockwise ? halfPi : halfPi * 3; break;
    case RectEdge::bottom: start = clockwise ? halfPi * 2 : Angle::zero; break;
    case RectEdge::left: start = clockwise ? halfPi * 3 : halfPi; break;
  }
  return arc(AngleInterval(start, start + Angle::pi, direction));
}

Path Pill::path() const {
  if (const std::shared_ptr<const Path> cached = path_.load(std::memory_order_acquire)) return *cached;
  auto built = std::make_shared<const Path>(outline());
  path_.store(built, std::memory_order_release);
  return *built;
}

Path Pill::outline() const {
  auto ends = caps();
  if (!ends) return Path(Polygon(innerRect()));
  bool horizontal = orientation_ == Orientation::horizontal;
  const auto cw = RotationDirection::clockwise;
  std::vector<Curve> first = ends->first.arcForSemiEllipse(horizontal ? RectEdge::left : RectEdge::top, cw)
                                 .approximatingCurves();
  std::vector<Curve> second = ends->second.arcForSemiEllipse(horizontal ? RectEdge::right : RectEdge::bottom, cw)
                                  .approximatingCurves();
  if (first.empty() || second.empty()) return Path();
  std::vector<PathSection> sections;
  sections.reserve(first.size() + second.size() + 3);
  sections.push_back(PathSection::move(first.front().start));
  appendCurveSections(sections, first);
  sections.push_back(PathSection::line(second.front().start));
  appendCurveSections(sections, second);
  sections.push_back(PathSection::closeSubpath());
  return Path(std::move(sections));
}

}  // namespace vellox
