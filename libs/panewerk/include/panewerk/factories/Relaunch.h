#pragma once

#include <expected>
#include <functional>
#include <string>
#include <vector>

namespace panewerk {

// A program to start, detached, with its arguments each passed as one argument.
struct ProcessStartRequest {
  std::string program;
  std::vector<std::string> arguments;

  bool operator==(const ProcessStartRequest&) const = default;
};

struct RelaunchError {
  std::string message;

  bool operator==(const RelaunchError&) const = default;
};

// Starts the process; the failure says why it could not.
using ProcessStarter = std::function<std::expected<void, RelaunchError>(const ProcessStartRequest&)>;

// The shell that waits the delay and then starts the application again. The script is a
// constant; the delay and the executable's path reach it as positional arguments, so no path
// can change what the shell runs.
ProcessStartRequest relaunchRequest(double delaySeconds, const std::string& applicationFilePath);

// Starts the relaunching shell and, only once it has started, asks the application to quit
// (`quit`). A start that fails is returned and nothing quits.
std::expected<void, RelaunchError> relaunch(double delaySeconds, const std::string& applicationFilePath,
                                            const ProcessStarter& starter, const std::function<void()>& quit);

// The same for the running application: started detached through QProcess, quitting through
// QCoreApplication::quit, which lets the application close its documents.
std::expected<void, RelaunchError> relaunchApplication(double delaySeconds);

}  // namespace panewerk
