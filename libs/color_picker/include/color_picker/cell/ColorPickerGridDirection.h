#pragma once

#include <cstdint>
#include <optional>

namespace color_picker {

// The arrow-key steps through the menu grid.
enum class ColorPickerGridDirection { up, right, down, left };

// The index one step from `from` over the item order, in rows of `numberOfColumns`: right and
// left move to the next and previous item (across row ends, never wrapping from last to first),
// down and up by a whole row. Without a current index, right and down give the first item and up
// and left the last. A step off the items gives none. Fewer than one column or item stops the
// program.
std::optional<std::int64_t> targetIndex(ColorPickerGridDirection direction, std::optional<std::int64_t> from,
                                        std::int64_t numberOfColumns, std::int64_t count);

}  // namespace color_picker
