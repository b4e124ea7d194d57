#include "plexa_qt_shared/resources/LocalizedObjectStrings.h"

namespace plexa_qt_shared {

namespace {

std::string objectString(const StringTable& table, std::size_t index) {
  const ObjectStringEntry& entry = objectStringEntries[index];
  return table.lookup(entry.key).value_or(std::string(entry.englishDefault));
}

}  // namespace

plexa_core::ObjectStrings localizedObjectStrings(const StringTable& table) {
  return plexa_core::ObjectStrings{objectString(table, 0), objectString(table, 1), objectString(table, 2)};
}

const plexa_core::ObjectStrings& localizedObjectStrings() {
  static const plexa_core::ObjectStrings strings = localizedObjectStrings(mainStringTable());
  return strings;
}

}  // namespace plexa_qt_shared
