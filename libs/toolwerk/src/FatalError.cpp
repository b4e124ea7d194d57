#include "toolwerk/FatalError.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace toolwerk {

void fatalError(std::string_view message, std::string_view file, unsigned line) {
  // One write so that the report is not interleaved with other output.
  std::string report = "Fatal error: ";
  report.append(message);
  report.append(": file ");
  report.append(file);
  report.append(", line ");
  report.append(std::to_string(line));
  report.push_back('\n');
  std::fwrite(report.data(), 1, report.size(), stderr);
  std::fflush(stderr);
  std::abort();
}

void fatalError(std::string_view message, std::source_location location) {
  fatalError(message, location.file_name(), location.line());
}

void fatalError__notImplemented(std::source_location location) {
  fatalError("This part was not yet implemented.", location);
}
void fatalError__forbiddenInitializer(std::source_location location) {
  fatalError("The called initializer has not been implemented and should not be used.", location);
}
void fatalError__abstractMethodCalled(std::source_location location) {
  fatalError("This abstract method has to be overridden in a subclass.", location);
}
void fatalError__impossibleCase(std::source_location location) {
  fatalError("It should not be possible to reach this case in the switch statement.", location);
}
void fatalError__unreachableCode(std::source_location location) {
  fatalError("It should not be possible to reach this code.", location);
}
void fatalError__unreachableCatchBlock(std::source_location location) {
  fatalError("It should not be possible to reach this catch block.", location);
}

}  // namespace toolwerk
