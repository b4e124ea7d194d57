#pragma once

#include "vellox/geometry/Orientation.h"

// Short names the geometry tests write their cases with.
namespace vellox::geometry_test_support {

inline constexpr auto horizontal = Orientation::horizontal;
inline constexpr auto vertical = Orientation::vertical;

}  // namespace vellox::geometry_test_support
