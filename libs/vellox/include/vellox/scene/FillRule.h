#pragma once

#include <string>
#include <string_view>

#include "vellox/scene/DefaultTextForm.h"

namespace vellox {

// Which points of a self-intersecting or nested outline a fill counts as inside.
enum class FillRule { evenOdd, nonZero };

inline constexpr FillRule defaultFillRule = FillRule::evenOdd;

std::string_view toString(FillRule rule);
// No debug text of its own: evenOdd, or Vellox.FillRule.evenOdd when nested.
std::string defaultTextForm(FillRule rule, TextNesting nesting);

}  // namespace vellox
