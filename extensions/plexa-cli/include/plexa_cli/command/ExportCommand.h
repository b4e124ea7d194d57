#pragma once

#include <expected>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "plexa_cli/command/NewCommand.h"
#include "plexa_cli/intents/ExportDocumentIntent.h"

namespace plexa_cli {

// What `plexa-cli` returns: the export intent's codes, and 2 for a command line it cannot use.
enum class ExitStatus : int {
  success = 0,
  usageError = 2,
  noInput = 100,
  notADocument = 101,
  exportFailure = 102,
};

inline constexpr std::string_view commandLineUsage =
    "usage: plexa-cli export IN [--format pdf|png] [--grid] [--transparent] [-o OUT]";

// `plexa-cli export IN [--format pdf|png] [--grid] [--transparent] [-o OUT]`: the export intent
// from a shell. Without `--format`, an OUT named `*.png` or `*.pdf` (any case) gives the format,
// and with neither the format stays unspecified (a PDF); flags not given stay off.
struct ExportCommand {
  std::optional<std::filesystem::path> input;
  IntentsExportFormat format = IntentsExportFormat::unspecified;
  bool showGrid = false;
  bool transparentBackground = false;
  std::optional<std::filesystem::path> output;

  bool operator==(const ExportCommand&) const = default;
};

// `--help`, `-h` or `help`: print the usage of every command and succeed.
struct HelpCommand {
  bool operator==(const HelpCommand&) const = default;
};

struct CommandLineUsageError {
  std::string message;
  // The usage line of the command that was meant.
  std::string_view usage = commandLineUsage;
  bool operator==(const CommandLineUsageError&) const = default;
};

using Command = std::variant<ExportCommand, HelpCommand, NewCommand, NewHelpCommand>;

// The arguments after the program's name. A missing input is no usage error: the export
// answers it with its own status (100); a `--format` that an OUT named `*.png` or `*.pdf`
// contradicts is one.
std::expected<Command, CommandLineUsageError> parseCommandLine(const std::vector<std::string>& arguments);

// Where the export goes: the command's output, else the input's path with the extension of the
// format.
std::filesystem::path exportOutputPath(const ExportCommand& command);

// Runs the export: reads the input, exports it through the export intent and writes the file
// whole or not at all (an existing file is replaced only once the new one is complete). A
// failure prints one line, "plexa-cli: <file>: <reason>", to `errors`; success prints nothing.
// Needs the QGuiApplication.
ExitStatus runExportCommand(const ExportCommand& command, std::ostream& errors);

// The whole program after the Qt application exists: parse, then help, usage error, export or
// new document (with the standard services).
int runCommandLine(const std::vector<std::string>& arguments, std::ostream& output, std::ostream& errors);

}  // namespace plexa_cli
