#include "plexa_app/about/WebAddressOpening.h"

#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QMessageBox>

#include "plexa_qt_shared/resources/StringTable.h"

namespace plexa_app {

std::string webAddressFailureMessage() {
  return plexa_qt_shared::localizedString("webAddress.error.noOpener.message", "Couldn\u2019t open the address.");
}

std::string webAddressFailureInformativeText(const QUrl& address) {
  std::string format = plexa_qt_shared::localizedString(
      "webAddress.error.noOpener.informativeText",
      "No program is set up to open %@. You can copy the address and open it elsewhere.");
  const std::string placeholder = "%@";
  if (auto position = format.find(placeholder); position != std::string::npos)
    format.replace(position, placeholder.size(), address.toString().toStdString());
  return format;
}

void showWebAddressFailureAlert(const QUrl& address) {
  auto* alert = new QMessageBox(QMessageBox::Warning, QString(), QString::fromStdString(webAddressFailureMessage()),
                                QMessageBox::Ok, QApplication::activeWindow());
  alert->setInformativeText(QString::fromStdString(webAddressFailureInformativeText(address)));
  // The address is there to be copied.
  for (QLabel* label : alert->findChildren<QLabel*>())
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  alert->setWindowModality(Qt::ApplicationModal);
  alert->setAttribute(Qt::WA_DeleteOnClose);
  // Shown without waiting for the answer: the command that asked returns at once.
  alert->show();
}

bool openWebAddress(const QUrl& address, const std::function<bool(const QUrl&)>& open) {
  if (open ? open(address) : QDesktopServices::openUrl(address)) return true;
  showWebAddressFailureAlert(address);
  return false;
}

}  // namespace plexa_app
