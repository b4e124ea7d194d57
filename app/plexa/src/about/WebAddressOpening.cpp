#include "plexa_app/about/WebAddressOpening.h"

#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QSocketNotifier>

#include <cerrno>
#include <utility>

#include "basewerk/ChildProcess.h"
#include "plexa_core/services/FormattedString.h"
#include "plexa_qt_shared/resources/StringTable.h"

namespace plexa_app {

namespace {

// xdg-open's status when it found no program to show the address with.
constexpr int xdgOpenNoMethodStatus = 3;

OpeningOutcome outcomeOfEnd(const siginfo_t& end) {
  if (end.si_code != CLD_EXITED) return OpeningOutcome::openerFailed;
  if (end.si_status == 0) return OpeningOutcome::opened;
  return end.si_status == xdgOpenNoMethodStatus ? OpeningOutcome::noOpener : OpeningOutcome::openerFailed;
}

// Listens for the end of one opener through its process descriptor, which turns readable when the
// opener ends. The opener is a plain child of the application, not a Qt process, which Qt would
// kill as the application goes. When the application quits, the listener goes away and the opener
// is left to run; it is nobody's to reap then but the system's.
class OpenerEndListener final : public QObject {
 public:
  OpenerEndListener(int processDescriptor, OpeningFinished finished)
      : QObject(qApp), processDescriptor_(processDescriptor), finished_(std::move(finished)) {
    auto* notifier = new QSocketNotifier(processDescriptor_, QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [this, notifier] {
      siginfo_t end{};
      int waited = 0;
      do {
        waited = ::waitid(static_cast<idtype_t>(P_PIDFD), static_cast<id_t>(processDescriptor_), &end, WEXITED);
      } while (waited != 0 && errno == EINTR);
      notifier->setEnabled(false);
      deleteLater();
      // Not ours to reap after all (someone waited for every child): its end is unknown.
      if (waited != 0) return;
      if (OpeningFinished told = std::exchange(finished_, nullptr)) told(outcomeOfEnd(end));
    });
    // Quitting never reports an opener.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
      finished_ = nullptr;
      deleteLater();
    });
  }
  ~OpenerEndListener() override { ::close(processDescriptor_); }

 private:
  int processDescriptor_;
  OpeningFinished finished_;
};

}  // namespace

std::string webAddressFailureMessage() {
  return plexa_qt_shared::localizedString("webAddress.error.noOpener.message", "Couldn\u2019t open the address.");
}

std::string webAddressFailureInformativeText(const QUrl& address, OpeningOutcome outcome) {
  const std::string format =
      outcome == OpeningOutcome::openerFailed
          ? plexa_qt_shared::localizedString(
                "webAddress.error.openerFailed.informativeText",
                "The program that should open %@ failed. You can copy the address and open it elsewhere.")
          : plexa_qt_shared::localizedString(
                "webAddress.error.noOpener.informativeText",
                "No program is set up to open %@. You can copy the address and open it elsewhere.");
  const std::string shown = address.toString().toStdString();
  return plexa_core::formattedString(format, {shown});
}

void showOpeningFailureAlert(const std::string& message, const std::string& informativeText) {
  auto* alert = new QMessageBox(QMessageBox::Warning, QString(), QString::fromStdString(message), QMessageBox::Ok,
                                QApplication::activeWindow());
  alert->setInformativeText(QString::fromStdString(informativeText));
  // The address is there to be copied.
  for (QLabel* label : alert->findChildren<QLabel*>())
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  alert->setWindowModality(Qt::ApplicationModal);
  alert->setAttribute(Qt::WA_DeleteOnClose);
  // Shown without waiting for the answer (open() would make it modal to one window only): the
  // command that asked returns at once.
  alert->show();
}

void showWebAddressFailureAlert(const QUrl& address, OpeningOutcome outcome) {
  showOpeningFailureAlert(webAddressFailureMessage(), webAddressFailureInformativeText(address, outcome));
}

void openWithDesktop(const QUrl& address, OpeningFinished finished) {
  // Qt's own opener counts a started xdg-open as opened, whatever it then answers; its exit status
  // is the only sign of a desktop with no browser set up.
  const std::string argument = address.isLocalFile() ? QFile::encodeName(address.toLocalFile()).toStdString()
                                                     : address.toString(QUrl::FullyEncoded).toStdString();
  // It reads nothing from the application.
  basewerk::ChildProcessOptions options;
  options.searchPath = true;
  options.inputFromNothing = true;
  std::expected<pid_t, int> started = basewerk::startChildProcess("xdg-open", {"xdg-open", argument}, options);
  if (!started) {
    if (finished) finished(started.error() == ENOENT ? OpeningOutcome::noOpener : OpeningOutcome::openerFailed);
    return;
  }
  const pid_t opener = *started;
  // (The C library's own call is declared for C only here.)
  const int processDescriptor = static_cast<int>(::syscall(SYS_pidfd_open, opener, 0));
  // Without a descriptor its end cannot be heard; it runs, and is taken to show the address.
  if (processDescriptor < 0) return;
  new OpenerEndListener(processDescriptor, std::move(finished));
}

void openWebAddress(const QUrl& address, const DesktopOpener& open) {
  OpeningFinished finished = [address](OpeningOutcome outcome) {
    if (outcome != OpeningOutcome::opened) showWebAddressFailureAlert(address, outcome);
  };
  if (open)
    open(address, std::move(finished));
  else
    openWithDesktop(address, std::move(finished));
}

}  // namespace plexa_app
