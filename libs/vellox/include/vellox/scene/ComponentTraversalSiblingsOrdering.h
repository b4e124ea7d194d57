#pragma once

namespace vellox {

// The order in which a walk takes a composite's children: as stored (the order of drawing)
// or reversed (the order of hit testing).
enum class ComponentTraversalSiblingsOrdering { backToFront, frontToBack };

}  // namespace vellox
