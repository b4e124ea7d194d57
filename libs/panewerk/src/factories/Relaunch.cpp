#include "panewerk/factories/Relaunch.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStringList>

#include "toolwerk/DebugDescription.h"

namespace panewerk {

namespace {
// $0 names the script in messages; $1 is the delay, $2 the executable.
constexpr const char* relaunchScript = "sleep \"$1\"; exec \"$2\"";
constexpr const char* relaunchScriptName = "plexa-relaunch";
}  // namespace

ProcessStartRequest relaunchRequest(double delaySeconds, const std::string& applicationFilePath) {
  return ProcessStartRequest{
      "/bin/sh",
      {"-c", relaunchScript, relaunchScriptName, toolwerk::formatFloatingPoint(delaySeconds), applicationFilePath}};
}

std::expected<void, RelaunchError> relaunch(double delaySeconds, const std::string& applicationFilePath,
                                            const ProcessStarter& starter, const std::function<void()>& quit) {
  if (std::expected<void, RelaunchError> started = starter(relaunchRequest(delaySeconds, applicationFilePath));
      !started)
    return started;
  if (quit) quit();
  return {};
}

std::expected<void, RelaunchError> relaunchApplication(double delaySeconds) {
  const ProcessStarter startDetached = [](const ProcessStartRequest& request) -> std::expected<void, RelaunchError> {
    QStringList arguments;
    for (const std::string& argument : request.arguments) arguments << QString::fromStdString(argument);
    if (!QProcess::startDetached(QString::fromStdString(request.program), arguments))
      return std::unexpected(RelaunchError{"Could not start " + request.program + " to relaunch the application."});
    return {};
  };
  return relaunch(delaySeconds, QCoreApplication::applicationFilePath().toStdString(), startDetached,
                  [] { QCoreApplication::quit(); });
}

}  // namespace panewerk
