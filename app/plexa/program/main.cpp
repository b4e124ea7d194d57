// The plexa program. It prepares the process-wide facilities in their fixed order; the
// application object and its event loop join here once they exist.
#include "plexa_app/logging/LoggingBootstrap.h"

int main() {
  // First, before any logger exists: every logger made afterwards gets the application's handler.
  plexa_app::bootstrapLoggingSystem();
  return 0;
}
