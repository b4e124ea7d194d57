#include "plexa_app/about/WebAddressOpening.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "AppQtTestSupport.h"
#include "AppTestSupport.h"
#include "plexa_app/about/HelpCommandTarget.h"
#include "plexa_app/application/Application.h"
#include "plexa_app/version/ApplicationConstants.h"
#include "reactive/Scheduler.h"
#include "streamwerk/adapters/QtMainQueueScheduler.h"

namespace plexa_app {
namespace {

class WebAddressOpeningTest : public plexa_app_test::QtEventLoopTest {
 protected:
  void TearDown() override {
    for (QMessageBox* alert : shownAlerts()) delete alert;
    QtEventLoopTest::TearDown();
  }
  static std::vector<QMessageBox*> shownAlerts() {
    std::vector<QMessageBox*> alerts;
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (auto* alert = qobject_cast<QMessageBox*>(widget); alert != nullptr && alert->isVisible()) alerts.push_back(alert);
    return alerts;
  }
};

// The alert's label that shows `text`, if any.
QLabel* labelShowing(QMessageBox& alert, const QString& text) {
  for (QLabel* label : alert.findChildren<QLabel*>())
    if (label->text() == text) return label;
  return nullptr;
}

TEST_F(WebAddressOpeningTest, AnAddressThatDidNotOpenIsShownInAnAlertSayingWhatHappened) {
  const QUrl address = ApplicationConstants::leaveReviewURL();
  const std::string shown = address.toString().toStdString();
  // The opener answers later, as a program does when it ends: nothing shows until then, and
  // nothing when it opened the address.
  std::vector<QUrl> asked;
  std::vector<OpeningFinished> pending;
  const DesktopOpener opener = [&](const QUrl& url, OpeningFinished finished) {
    asked.push_back(url);
    pending.push_back(std::move(finished));
  };
  for (int times = 0; times < 3; ++times) openWebAddress(address, opener);
  EXPECT_EQ(asked, (std::vector<QUrl>{address, address, address}));
  ASSERT_EQ(pending.size(), 3u);
  EXPECT_TRUE(shownAlerts().empty());
  pending[0](OpeningOutcome::opened);
  EXPECT_TRUE(shownAlerts().empty());

  struct Case {
    OpeningOutcome outcome;
    std::string informativeText;
  };
  const std::vector<Case> cases{
      {OpeningOutcome::noOpener,
       "No program is set up to open " + shown + ". You can copy the address and open it elsewhere."},
      {OpeningOutcome::openerFailed,
       "The program that should open " + shown + " failed. You can copy the address and open it elsewhere."},
  };
  for (std::size_t index = 0; index < cases.size(); ++index) {
    const Case& c = cases[index];
    SCOPED_TRACE(c.informativeText);
    EXPECT_EQ(webAddressFailureInformativeText(address, c.outcome), c.informativeText);
    pending[index + 1](c.outcome);
    const std::vector<QMessageBox*> alerts = shownAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    QMessageBox& alert = *alerts.front();
    EXPECT_EQ(alert.text().toStdString(), webAddressFailureMessage());
    EXPECT_EQ(alert.text(), QStringLiteral("Couldn\u2019t open the address."));
    EXPECT_EQ(alert.informativeText().toStdString(), c.informativeText);
    // The address can be selected to be copied.
    QLabel* label = labelShowing(alert, alert.informativeText());
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->textInteractionFlags().testFlag(Qt::TextSelectableByMouse));
    EXPECT_TRUE(label->textInteractionFlags().testFlag(Qt::TextSelectableByKeyboard));
    EXPECT_EQ(alert.windowModality(), Qt::ApplicationModal);
    delete &alert;
  }
}

// A folder whose `xdg-open` comes first on the PATH.
class FakeDesktopOpener {
 public:
  FakeDesktopOpener() : path_("PATH", folder_.path().string()) {}
  void write(const std::string& script) const {
    const std::filesystem::path opener = folder_.path() / "xdg-open";
    std::ofstream(opener) << "#!/bin/sh\n" << script << "\n";
    ::chmod(opener.c_str(), 0755);
  }
  void remove() const { std::filesystem::remove(folder_.path() / "xdg-open"); }
  const std::filesystem::path& folder() const { return folder_.path(); }

 private:
  plexa_app_test::TemporaryFolder folder_;
  plexa_app_test::EnvironmentVariableScope path_;
};

// The desktop's opener is xdg-open on the PATH: only its status 0 counts as opened, its status 3
// (nothing found to open the address with) as no program set up.
TEST_F(WebAddressOpeningTest, TheDesktopOpenerTellsWhetherItOpenedFoundNoProgramOrFailed) {
  FakeDesktopOpener fake;
  struct Case {
    const char* name;
    std::optional<std::string> script;
    OpeningOutcome outcome;
  };
  const std::vector<Case> cases{
      {"succeeds", "test \"$1\" = 'https://example.org/a%20b?c=d'", OpeningOutcome::opened},
      {"is given another address", "test \"$1\" = 'https://example.org/other'", OpeningOutcome::openerFailed},
      {"fails", "exit 4", OpeningOutcome::openerFailed},
      {"finds no browser", "exit 3", OpeningOutcome::noOpener},
      {"crashes", "kill -SEGV $$", OpeningOutcome::openerFailed},
      {"finds its input empty", "if read line; then exit 1; fi", OpeningOutcome::opened},
      {"is missing", std::nullopt, OpeningOutcome::noOpener},
  };
  for (const Case& c : cases) {
    fake.remove();
    if (c.script) fake.write(*c.script);
    std::vector<OpeningOutcome> told;
    openWithDesktop(QUrl(QStringLiteral("https://example.org/a%20b?c=d")),
                    [&told](OpeningOutcome outcome) { told.push_back(outcome); });
    QDeadlineTimer limit(std::chrono::seconds(60));
    while (told.empty() && !limit.hasExpired())
      QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    // Told once.
    QCoreApplication::processEvents();
    EXPECT_EQ(told, std::vector<OpeningOutcome>{c.outcome}) << c.name;
  }
}

// The application quits while the opener it started still runs (as xdg-open does while it waits
// for the browser): it ends with status 0 and no alert, the opener is not killed and ends on its
// own later. The quitting application is this program, run again as a child for the one test
// below, which only it runs.
const char* const quittingChildVariable = "PLEXA_APP_TEST_QUITTING_WITH_AN_OPENER";

// What a writer puts into the FIFO within a minute, read without waiting longer.
std::string readFromFifo(const std::filesystem::path& fifo) {
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  if (reader < 0) return {};
  pollfd waiting{reader, POLLIN, 0};
  std::string read;
  if (::poll(&waiting, 1, 60'000) == 1) {
    char buffer[512];
    const ssize_t length = ::read(reader, buffer, sizeof buffer);
    if (length > 0) read.assign(buffer, static_cast<std::size_t>(length));
  }
  ::close(reader);
  return read;
}

TEST(WebAddressOpeningQuitTest, QuittingLeavesARunningOpenerAloneAndTellsNothing) {
  FakeDesktopOpener fake;
  const std::filesystem::path folder = fake.folder();
  for (const char* fifo : {"started", "release", "ended"}) ASSERT_EQ(::mkfifo((folder / fifo).c_str(), 0600), 0);
  // It tells the application that it runs, holding its release open, then waits to be released
  // and says what it was given as it ends.
  fake.write("exec 3<>\"${0%/*}/release\"\n"
             "echo $$ > \"${0%/*}/started\"\n"
             "read line <&3\n"
             "echo \"$1\" > \"${0%/*}/ended\"");

  QProcess child;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QString::fromLatin1(quittingChildVariable), QString::fromStdString(folder.string()));
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  child.setProcessEnvironment(environment);
  child.start(QStringLiteral("/proc/self/exe"),
              {QStringLiteral("--gtest_filter=WebAddressOpeningQuitChild.*"), QStringLiteral("--gtest_brief=1")});
  ASSERT_TRUE(child.waitForFinished(120'000));
  const std::string output = child.readAllStandardOutput().toStdString();
  const std::string errors = child.readAllStandardError().toStdString();
  EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(child.exitCode(), 0) << output << errors;
  EXPECT_EQ(errors.find("QWidget"), std::string::npos) << errors;
  EXPECT_EQ(output.find("FAILED"), std::string::npos) << output;
  EXPECT_EQ(output.find("SKIPPED"), std::string::npos) << output;

  // The opener still runs, waiting for its release.
  std::string openerPid;
  std::ifstream(folder / "pid") >> openerPid;
  ASSERT_FALSE(openerPid.empty()) << output;
  std::string stat;
  std::getline(std::ifstream("/proc/" + openerPid + "/stat"), stat);
  const std::size_t nameEnd = stat.rfind(')');
  ASSERT_NE(nameEnd, std::string::npos) << "the opener is gone";
  EXPECT_NE(stat.substr(nameEnd + 2, 1), "Z") << "the opener was ended";
  const int release = ::open((folder / "release").c_str(), O_WRONLY | O_NONBLOCK);
  ASSERT_GE(release, 0) << "the opener no longer waits";
  ASSERT_EQ(::write(release, "go\n", 3), 3);
  ::close(release);
  // Released, it ends by itself, having been given the support page.
  EXPECT_EQ(readFromFifo(folder / "ended"),
            ApplicationConstants::supportURL().toString(QUrl::FullyEncoded).toStdString() + "\n");
}

// The child: an application of its own that asks for the support page and quits as Ctrl+Q does,
// with the opener still running; its Qt application is gone by the end of the test.
TEST(WebAddressOpeningQuitChild, AsksForAPageAndQuits) {
  const char* folderName = std::getenv(quittingChildVariable);
  if (folderName == nullptr) GTEST_SKIP() << "runs only as the child of the test above";
  const std::filesystem::path folder(folderName);
  static int argc = 1;
  static char name[] = "plexa_app_tests";
  static char* argv[] = {name, nullptr};
  bool alertShown = false;
  {
    QApplication qt(argc, argv);
    reactive::setMainQueueScheduler(std::make_shared<streamwerk::QtMainQueueScheduler>());
    Application application;
    HelpCommandTarget help(nullptr);
    help.performCommand(Command{"openSupportPage:", 0, {}});
    // The opener runs once it says so.
    const std::string openerPid = readFromFifo(folder / "started");
    ASSERT_FALSE(openerPid.empty());
    std::ofstream(folder / "pid") << openerPid;
    QTimer::singleShot(0, &application, [&application] { application.performCommand(Command{"terminate:", 0, {}}); });
    EXPECT_EQ(QApplication::exec(), 0);
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (qobject_cast<QMessageBox*>(widget) != nullptr) alertShown = true;
  }
  EXPECT_FALSE(alertShown);
}

}  // namespace
}  // namespace plexa_app
