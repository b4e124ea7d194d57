#include "plexa_app/about/WebAddressOpening.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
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

#include "plexa_core/services/FormattedString.h"
#include "plexa_qt_shared/resources/StringTable.h"

extern char** environ;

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
  QByteArray program = QByteArrayLiteral("xdg-open");
  QByteArray argument = address.isLocalFile() ? QFile::encodeName(address.toLocalFile())
                                              : address.toString(QUrl::FullyEncoded).toUtf8();
  char* arguments[] = {program.data(), argument.data(), nullptr};

  // It reads nothing from the application; it starts with every signal at its default and none
  // blocked, whatever the application ignores or blocks.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t signals;
  sigemptyset(&signals);
  posix_spawnattr_setsigmask(&attributes, &signals);
  sigfillset(&signals);
  posix_spawnattr_setsigdefault(&attributes, &signals);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  pid_t opener = 0;
  const int spawned = ::posix_spawnp(&opener, program.constData(), &actions, &attributes, arguments, environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    if (finished) finished(spawned == ENOENT ? OpeningOutcome::noOpener : OpeningOutcome::openerFailed);
    return;
  }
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
