#include "panewerk/views/Alerts.h"

#include <QMessageBox>
#include <QWidget>

#include "panewerk/document/DocumentWithInitHooks.h"

namespace panewerk {

int runModalAsSheet(QMessageBox& alert, QWidget& window) {
  if (alert.parentWidget() != &window) alert.setParent(&window, alert.windowFlags());
  alert.setWindowModality(Qt::WindowModal);
  return alert.exec();
}

QMessageBox* presentError(const DocumentError& error, QWidget& window) {
  auto* alert = new QMessageBox(QMessageBox::Warning, window.windowTitle(),
                                QString::fromStdString(error.localizedDescription), QMessageBox::Ok, &window);
  alert->setAttribute(Qt::WA_DeleteOnClose);
  alert->setWindowModality(Qt::WindowModal);
  alert->open();
  return alert;
}

}  // namespace panewerk
