#pragma once

#include <QIcon>
#include <QString>

namespace plexa_app {

// One item of a type editor pop-up: its image and title. A form keeps one per value it stands
// for and offers the same item again whenever that value is offered again.
struct TypeEditorMenuItem {
  QIcon image;
  QString title;
};

}  // namespace plexa_app
