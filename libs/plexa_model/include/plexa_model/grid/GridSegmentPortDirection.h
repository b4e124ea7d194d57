#pragma once

#include <cstdint>

namespace plexa_model {

// Which way a port made at one end of a segment faces: `inwards` along the segment towards its
// other end, `outwards` away from it.
enum class GridSegmentPortDirection : std::uint8_t { inwards, outwards };

}  // namespace plexa_model
