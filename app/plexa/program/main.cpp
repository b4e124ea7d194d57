// The plexa program. It prepares the process-wide facilities in their fixed order, makes the
// application object and its controller, and runs the event loop. `plexa [FILE…]` opens the
// files (as launchers pass them).
#include "plexa_app/logging/LoggingBootstrap.h"
// The controller before Qt's widgets: it includes the core first.
#include "plexa_app/application/ApplicationController.h"
#include "plexa_app/chooser/PaletteChooserWindow.h"

#include <QApplication>
#include <QStringList>

#include <filesystem>
#include <memory>
#include <vector>

#include "basewerk/ClassInitializer.h"
#include "crashreport/ReportClient.h"
#include "plexa_app/application/Application.h"
#include "plexa_app/version/ApplicationVersionInfo.h"
#include "plexa_qt_shared/resources/PlexaFonts.h"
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
  // First, before any logger exists: every logger made afterwards gets the application's handler.
  plexa_app::bootstrapLoggingSystem();

  // Qt's application and ours, before any widget or font.
  QApplication qtApplication(argc, argv);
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

  std::vector<std::filesystem::path> files;
  const QStringList arguments = QApplication::arguments();
  for (qsizetype index = 1; index < arguments.size(); ++index)
    files.emplace_back(arguments[index].toStdString());
  controller.applicationDidFinishLaunching(files);

  return QApplication::exec();
}
