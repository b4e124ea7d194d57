#pragma once

#include <vector>

#include "vellox/scene/Mask.h"
#include "vellox/scene/RenderOperation.h"

namespace vellox {

// `operations` cut to `mask`. When they are one clip to a rectangle that lies inside `mask`, itself
// a rectangle (or one translation of such a clip alone), that one operation: it cuts all the outer
// clip would. A component's box is clipped again by each container of its size around it (three
// deep around an element's shape), and each clip was one more operation to keep, measure and draw.
RenderOperation clipRenderOperation(const Mask& mask, std::vector<RenderOperation> operations);

}  // namespace vellox
