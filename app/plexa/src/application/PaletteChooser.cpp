#include "plexa_app/application/PaletteChooser.h"

#include <QDialog>
#include <QWidget>

#include <ranges>
#include <vector>

namespace plexa_app {

void endSheetsAndHideWindow(QWidget& window) {
  std::vector<QDialog*> sheets;
  // Children are listed in the order they were made: the last made is the last opened.
  for (QDialog* dialog : window.findChildren<QDialog*>(Qt::FindDirectChildrenOnly))
    if (dialog->isVisible() && dialog->windowModality() == Qt::WindowModal) sheets.push_back(dialog);
  for (QDialog* sheet : std::views::reverse(sheets)) sheet->reject();
  window.hide();
}

}  // namespace plexa_app
