#pragma once

#include <string_view>

namespace vellox {

// How far a shape's fill reaches under its stroke, which lies inside the outline: to the
// outline itself, to the stroke's centre line, or to its inner edge.
enum class ShapeFillSpan { toOuterStrokePath, toMiddleStrokePath, toInnerStrokePath };

inline constexpr ShapeFillSpan defaultShapeFillSpan = ShapeFillSpan::toInnerStrokePath;

std::string_view toString(ShapeFillSpan span);

}  // namespace vellox
