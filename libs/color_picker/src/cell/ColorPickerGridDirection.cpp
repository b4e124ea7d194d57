#include "color_picker/cell/ColorPickerGridDirection.h"

#include "toolwerk/FatalError.h"

namespace color_picker {

std::optional<std::int64_t> targetIndex(ColorPickerGridDirection direction, std::optional<std::int64_t> from,
                                        std::int64_t numberOfColumns, std::int64_t count) {
  toolwerk::precondition(numberOfColumns >= 1, "The colour picker grid needs at least one column.");
  toolwerk::precondition(count >= 1, "The colour picker grid needs at least one item.");
  if (!from) {
    switch (direction) {
      case ColorPickerGridDirection::right:
      case ColorPickerGridDirection::down: return 0;
      case ColorPickerGridDirection::up:
      case ColorPickerGridDirection::left: return count - 1;
    }
    toolwerk::fatalError__impossibleCase();
  }
  std::int64_t target = *from;
  switch (direction) {
    case ColorPickerGridDirection::up: target -= numberOfColumns; break;
    case ColorPickerGridDirection::right: target += 1; break;
    case ColorPickerGridDirection::down: target += numberOfColumns; break;
    case ColorPickerGridDirection::left: target -= 1; break;
  }
  if (target < 0 || target >= count) return std::nullopt;
  return target;
}

}  // namespace color_picker
