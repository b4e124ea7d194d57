#include "plexa_app/about/WebAddressOpening.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>

#include <memory>
#include <utility>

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

void openWithDesktop(const QUrl& address, OpeningFinished finished) {
  // Qt's own opener counts a started xdg-open as opened, whatever it then answers; its exit status
  // is the only sign of a desktop with no browser set up. The process belongs to the application,
  // which may quit before it ends.
  auto* process = new QProcess(qApp);
  process->setProgram(QStringLiteral("xdg-open"));
  process->setArguments({address.isLocalFile() ? address.toLocalFile() : address.toString(QUrl::FullyEncoded)});
  process->setStandardInputFile(QProcess::nullDevice());
  process->setProcessChannelMode(QProcess::ForwardedChannels);
  auto report = std::make_shared<OpeningFinished>(std::move(finished));
  auto finish = [process, report](bool opened) {
    // A crash reports both an error and the end: the first tells.
    if (OpeningFinished told = std::exchange(*report, nullptr)) told(opened);
    process->deleteLater();
  };
  QObject::connect(process, &QProcess::finished, process, [finish](int status, QProcess::ExitStatus exit) {
    finish(exit == QProcess::NormalExit && status == 0);
  });
  QObject::connect(process, &QProcess::errorOccurred, process, [finish](QProcess::ProcessError error) {
    if (error == QProcess::FailedToStart || error == QProcess::Crashed) finish(false);
  });
  process->start();
}

void openWebAddress(const QUrl& address, const DesktopOpener& open) {
  OpeningFinished finished = [address](bool opened) {
    if (!opened) showWebAddressFailureAlert(address);
  };
  if (open)
    open(address, std::move(finished));
  else
    openWithDesktop(address, std::move(finished));
}

}  // namespace plexa_app
