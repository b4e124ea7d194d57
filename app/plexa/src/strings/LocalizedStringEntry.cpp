#include "plexa_app/strings/LocalizedStringEntry.h"

namespace plexa_app {

std::string lookUp(const LocalizedStringEntry& entry, const plexa_qt_shared::StringTable& table) {
  if (auto translated = table.lookup(entry.key)) return *translated;
  return std::string(entry.englishDefault);
}

}  // namespace plexa_app
