#include "plexa_qt_shared/resources/LocalizedObjectStrings.h"

namespace plexa_qt_shared {

std::array<std::string, 3> localizedObjectStrings(const StringTable& table) {
  std::array<std::string, 3> texts;
  for (std::size_t i = 0; i < objectStringEntries.size(); ++i) {
    texts[i] = table.lookup(objectStringEntries[i].key).value_or(std::string(objectStringEntries[i].englishDefault));
  }
  return texts;
}

const std::array<std::string, 3>& localizedObjectStrings() {
  static const std::array<std::string, 3> texts = localizedObjectStrings(mainStringTable());
  return texts;
}

}  // namespace plexa_qt_shared
