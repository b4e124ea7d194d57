#pragma once

#include <string_view>

namespace logging {

// Severity, in ascending order: a handler passes on a message whose level is at least its own.
enum class LogLevel { trace, debug, info, notice, warning, error, critical };

// The lower-case name ("error", "critical") that log lines print.
std::string_view toString(LogLevel level);

}  // namespace logging
