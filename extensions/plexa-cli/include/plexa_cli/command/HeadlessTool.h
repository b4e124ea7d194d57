#pragma once

namespace plexa_cli {

// Before the QGuiApplication of a command-line tool: draws offscreen unless the caller chose a
// platform, so no display is needed or touched, and keeps Qt's own notices (a missing runtime
// folder, say) off stderr, where each failure of the tool is one line. Qt's critical and fatal
// messages still print.
void prepareHeadlessTool();

}  // namespace plexa_cli
