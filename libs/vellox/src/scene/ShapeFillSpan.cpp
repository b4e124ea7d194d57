#include "vellox/scene/ShapeFillSpan.h"

namespace vellox {

std::string_view toString(ShapeFillSpan span) {
  switch (span) {
    case ShapeFillSpan::toOuterStrokePath: return "toOuterStrokePath";
    case ShapeFillSpan::toMiddleStrokePath: return "toMiddleStrokePath";
    case ShapeFillSpan::toInnerStrokePath: return "toInnerStrokePath";
  }
  return {};
}

}  // namespace vellox
