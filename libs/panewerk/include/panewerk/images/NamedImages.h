#pragma once

#include <QIcon>
#include <QString>

#include <functional>

namespace panewerk {

// Images by name, for toolbar buttons and segments. The application installs its lookup (its
// resource images) at start-up; until then names are looked up in the desktop's icon theme.
// A name without an image gives a null icon.
using NamedImageLookup = std::function<QIcon(const QString& name)>;
void setNamedImageLookup(NamedImageLookup lookup);
QIcon namedImage(const QString& name);

}  // namespace panewerk
