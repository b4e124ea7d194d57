// The plexa program. It prepares the process-wide facilities in their fixed order, makes the
// application object and its controller, and runs the event loop. `plexa [FILE…]` opens the
// files (as launchers pass them); `--new-preset NAME` or `--new-template FILE` asks for a new
// document. Both are handed to the application already running when one answers. `--help`, an
// unknown option or preset and a template that cannot be read are answered before anything needs
// a display or a running application; Qt's own options go to Qt.
#include "plexa_app/logging/LoggingBootstrap.h"
// The controller before Qt's widgets: it includes the core first.
#include "plexa_app/application/ApplicationController.h"
#include "plexa_app/chooser/PaletteChooserWindow.h"

#include <QApplication>

#include <iostream>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "basewerk/ClassInitializer.h"
#include "basewerk/ProcessHeap.h"
#include "crashreport/ReportClient.h"
#include "plexa_app/application/Application.h"
#include "plexa_app/handoff/NewDocumentRequestEndpoint.h"
#include "plexa_app/handoff/StartupNewDocumentRequest.h"
#include "plexa_app/version/ApplicationIdentifier.h"
#include "plexa_app/version/ApplicationVersionInfo.h"
#include "plexa_qt_shared/display/DisplayReach.h"
#include "plexa_qt_shared/display/PlatformStart.h"
#include "plexa_qt_shared/handoff/HandoffCodec.h"
#include "plexa_qt_shared/resources/PlexaFonts.h"
#include "logging/Logger.h"
#include "reactive/Scheduler.h"
#include "streamwerk/adapters/QtMainQueueScheduler.h"

namespace {

// The version facts every report carries, in the order the reports keep them.
std::vector<std::pair<std::string, std::string>> reportFacts(const plexa_app::ApplicationVersionInfo& info) {
  std::vector<std::pair<std::string, std::string>> facts{
      {"CFBundleShortVersionString", info.appVersion},
      {"CFBundleVersion", info.appBuildNumber},
      {"PlexaDistribution", std::string(plexa_app::description(info.appDistribution))},
      {"SystemVersion", info.systemVersion}};
  if (info.appVersionCodename) facts.emplace_back("PlexaVersionCodename", *info.appVersionCodename);
  return facts;
}

}  // namespace

int main(int argc, char** argv) {
  const auto startup = plexa_app::parseStartupArguments(std::vector<std::string>(argv + 1, argv + argc));
  if (!startup) {
    std::cout << startup.error().standardOutput << std::flush;
    std::cerr << startup.error().standardError << std::flush;
    return startup.error().status;
  }

  // A template that cannot be read is said here, with its reason, before anything else starts.
  const auto newDocumentRequestRead = plexa_app::startupNewDocumentActivity(*startup);
  if (!newDocumentRequestRead) {
    std::cerr << newDocumentRequestRead.error().standardError << std::flush;
    return newDocumentRequestRead.error().status;
  }
  const std::optional<plexa_qt_shared::UserActivity>& newDocumentRequest = *newDocumentRequestRead;

  // First, the heap's policy for a process that edits large documents.
  basewerk::keepHeapForRepeatedEdits();

  // Before any logger exists: every logger made afterwards gets the application's handler. Qt's
  // messages go there from before the first call into Qt.
  plexa_app::bootstrapLoggingSystem();
  plexa_app::routeQtMessagesToLogging();

  // On a platform that cannot start (not installed, or its display not answering), Qt would abort
  // the process; one line says so instead. Qt is started on the first platform that can start,
  // alone: it would report the others. The probes keep their X connection until Qt has its own.
  std::optional<plexa_qt_shared::DisplayProbes> probes = plexa_qt_shared::systemDisplayProbes();
  const auto platform = plexa_app::startupPlatform(*startup, plexa_qt_shared::processEnvironment(), *probes);
  if (!platform) {
    std::cerr << platform.error().standardError << std::flush;
    return platform.error().status;
  }

  // A platform that fails as Qt starts it all the same (a device this machine lacks, a display
  // that stopped answering or broke, no screen) ends in one line too, not in Qt's abort, and the
  // log keeps it. Nothing has been made yet that outlives the process, and a platform half
  // started is not torn down.
  const auto platformFailed = [](const std::string& line) {
    std::cerr << "plexa: " << line << "\n" << std::flush;
    plexa_app::logStartupFailure(line);
    std::_Exit(plexa_app::startupFailureStatus);
  };
  plexa_qt_shared::PlatformStartWatch platformStart(*platform, platformFailed);

  // Qt's application and ours, before any widget or font. Qt is given the program's name and
  // its own options with their values, never a file, which could be taken for one of them. Qt
  // keeps the arguments for the life of the application.
  std::vector<std::string> qtArgumentTexts = plexa_app::qtArgumentsStartingOn(*startup, *platform);
  std::vector<char*> qtArgv{argv[0]};
  for (std::string& argument : qtArgumentTexts) qtArgv.push_back(argument.data());
  qtArgv.push_back(nullptr);
  int qtArgc = static_cast<int>(qtArgv.size()) - 1;
  plexa_qt_shared::withholdRelativeRuntimeFolder();
  QApplication qtApplication(qtArgc, qtArgv.data());
  if (std::optional<std::string> failure = platformStart.finish()) platformFailed(*failure);
  probes.reset();

  // One application per user and display: while one runs, the files named and a new document
  // asked for open there (with neither, it comes forward), and this process shows nothing.
  std::vector<plexa_qt_shared::UserActivity> requests;
  if (auto files = plexa_app::startupOpenFilesActivity(*startup)) requests.push_back(std::move(*files));
  if (newDocumentRequest) requests.push_back(*newDocumentRequest);
  for (std::size_t index = 0; index < requests.size(); ++index) {
    const plexa_qt_shared::HandoffReply reply =
        plexa_qt_shared::sendHandoffRequest(requests[index], plexa_qt_shared::handoffEndpointPath());
    switch (plexa_app::startupForwarding(reply.delivery)) {
      case plexa_app::StartupForwarding::taken:
        if (index + 1 == requests.size()) return 0;
        continue;
      case plexa_app::StartupForwarding::failed:
        std::cerr << plexa_app::startupForwardingFailureLine(requests[index], reply);
        return 1;
      case plexa_app::StartupForwarding::startHere: break;
    }
    break;
  }

  plexa_app::setApplicationIdentity(qtApplication);
  reactive::setMainQueueScheduler(std::make_shared<streamwerk::QtMainQueueScheduler>());
  plexa_app::Application application;

  plexa_qt_shared::PlexaFonts::register_();
  basewerk::ClassInitializer::performInitialization();

  plexa_app::ApplicationControllerServices services = plexa_app::ApplicationControllerServices::standard();
  if (std::optional<std::filesystem::path> reports = crashreport::defaultReportsDirectory())
    services.reportClient = std::make_shared<crashreport::ReportClient>(
        crashreport::ReportClientConfiguration{*reports, reportFacts(application.versionInfo())});
  services.makePaletteChooser = [] {
    return plexa_app::PaletteChooserWindowController::make(*plexa_app::ApplicationController::shared());
  };
  plexa_app::ApplicationController controller(application, std::move(services));

  // Requests of other programs; while another application answers at the endpoint, it keeps them.
  std::unique_ptr<plexa_app::NewDocumentRequestEndpoint> endpoint =
      plexa_app::makeNewDocumentRequestEndpoint([&controller](const plexa_qt_shared::UserActivity& activity) {
        return controller.answerHandedOverRequest(activity);
      });
  // Said once: other programs' requests, and later starts of Plexa, open their own windows.
  std::string noEndpoint;
  if (std::optional<std::filesystem::path> path = plexa_qt_shared::handoffEndpointPath(&noEndpoint)) {
    if (auto listening = endpoint->listen(*path); !listening) noEndpoint = listening.error();
  }
  if (!noEndpoint.empty())
    logging::Logger(std::string(plexa_app::applicationIdentifier()) + ".Plexa.handoff")
        .error("No hand-off endpoint: " + noEndpoint + " Other starts of Plexa open their own windows.");

  controller.applicationDidFinishLaunching(startup->files, newDocumentRequest);

  return QApplication::exec();
}
