#pragma once

#include <source_location>
#include <string_view>

namespace toolwerk {

// Stops the process for a programming error: prints
// "Fatal error: <message>: file <file>, line <line>" to standard error and aborts.
// Never compiled out.
[[noreturn]] void fatalError(std::string_view message,
                             std::source_location location = std::source_location::current());

// Same report, attributed to an explicit file and line.
[[noreturn]] void fatalError(std::string_view message, std::string_view file, unsigned line);

[[noreturn]] void fatalError__notImplemented(
    std::source_location location = std::source_location::current());
[[noreturn]] void fatalError__forbiddenInitializer(
    std::source_location location = std::source_location::current());
[[noreturn]] void fatalError__abstractMethodCalled(
    std::source_location location = std::source_location::current());
[[noreturn]] void fatalError__impossibleCase(
    std::source_location location = std::source_location::current());
[[noreturn]] void fatalError__unreachableCode(
    std::source_location location = std::source_location::current());
[[noreturn]] void fatalError__unreachableCatchBlock(
    std::source_location location = std::source_location::current());

// Stops with `message` unless `condition` holds: the checked form of a precondition.
inline void precondition(bool condition, std::string_view message,
                         std::source_location location = std::source_location::current()) {
  if (!condition) [[unlikely]]
    fatalError(message, location);
}

}  // namespace toolwerk
