#include "panewerk/images/NamedImages.h"

namespace panewerk {

namespace {
NamedImageLookup& installedNamedImageLookup() {
  static NamedImageLookup lookup;
  return lookup;
}
}  // namespace

void setNamedImageLookup(NamedImageLookup lookup) { installedNamedImageLookup() = std::move(lookup); }

QIcon namedImage(const QString& name) {
  if (const NamedImageLookup& lookup = installedNamedImageLookup()) return lookup(name);
  return QIcon::fromTheme(name);
}

}  // namespace panewerk
