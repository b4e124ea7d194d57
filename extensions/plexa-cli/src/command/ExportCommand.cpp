#include "plexa_cli/command/ExportCommand.h"

#include <utility>

#include "plexa_cli/documents/DocumentFile.h"
#include "plexa_cli/intents/ExportDocumentIntentHandler.h"

namespace plexa_cli {

namespace {

std::expected<Command, CommandLineUsageError> commandLineUsageError(std::string message) {
  return std::unexpected(CommandLineUsageError{std::move(message)});
}

std::optional<IntentsExportFormat> formatNamed(std::string_view name) {
  if (name == "pdf") return IntentsExportFormat::pdf;
  if (name == "png") return IntentsExportFormat::png;
  return std::nullopt;
}

// The format an output's extension names, in any case: ".png" or ".pdf".
std::optional<IntentsExportFormat> formatOfFileName(const std::filesystem::path& file) {
  const std::string extension = lowercaseExtension(file);
  if (extension == ".png") return IntentsExportFormat::png;
  if (extension == ".pdf") return IntentsExportFormat::pdf;
  return std::nullopt;
}

// `--name=value` gives the value after '='; `--name` alone the next argument.
std::optional<std::string> inlineOptionValue(std::string_view argument, std::string_view name) {
  if (argument.size() > name.size() && argument.starts_with(name) && argument[name.size()] == '=')
    return std::string(argument.substr(name.size() + 1));
  return std::nullopt;
}

void printCliFailure(std::ostream& errors, const std::string& file, std::string_view reason) {
  errors << "plexa-cli: " << file << ": " << reason << '\n';
}

}  // namespace

std::expected<Command, CommandLineUsageError> parseCommandLine(const std::vector<std::string>& arguments) {
  if (arguments.empty()) return commandLineUsageError("no command given");
  const std::string_view subcommand = arguments.front();
  if (subcommand == "--help" || subcommand == "-h" || subcommand == "help") return HelpCommand{};
  if (subcommand == "new") {
    auto parsed = parseNewCommandLine(std::vector<std::string>(arguments.begin() + 1, arguments.end()));
    if (!parsed) return std::unexpected(CommandLineUsageError{std::move(parsed.error()), newCommandUsage});
    return std::visit([](auto command) -> Command { return command; }, *parsed);
  }
  if (subcommand != "export") return commandLineUsageError("unknown command '" + std::string(subcommand) + "'");

  ExportCommand command;
  bool optionsEnded = false;
  for (std::size_t index = 1; index < arguments.size(); ++index) {
    const std::string& argument = arguments[index];
    const auto nextValue = [&]() -> std::optional<std::string> {
      if (index + 1 >= arguments.size()) return std::nullopt;
      return arguments[++index];
    };
    if (!optionsEnded && argument.size() > 1 && argument.front() == '-') {
      if (argument == "--") {
        optionsEnded = true;
      } else if (argument == "--help" || argument == "-h") {
        return HelpCommand{};
      } else if (argument == "--grid") {
        command.showGrid = true;
      } else if (argument == "--transparent") {
        command.transparentBackground = true;
      } else if (argument == "--format" || inlineOptionValue(argument, "--format")) {
        std::optional<std::string> value =
            argument == "--format" ? nextValue() : inlineOptionValue(argument, "--format");
        if (!value) return commandLineUsageError("--format needs a value, pdf or png");
        std::optional<IntentsExportFormat> format = formatNamed(*value);
        if (!format) return commandLineUsageError("unknown format '" + *value + "' (pdf or png)");
        command.format = *format;
      } else if (argument == "-o" || argument == "--output" || inlineOptionValue(argument, "--output")) {
        std::optional<std::string> value =
            argument.starts_with("--output=") ? inlineOptionValue(argument, "--output") : nextValue();
        if (!value || value->empty()) return commandLineUsageError(argument + " needs a file name");
        command.output = std::filesystem::path(*value);
      } else {
        return commandLineUsageError("unknown option '" + argument + "'");
      }
    } else if (command.input) {
      return commandLineUsageError("more than one input document: '" + command.input->string() + "' and '" + argument + "'");
    } else {
      command.input = std::filesystem::path(argument);
    }
  }
  if (std::optional<IntentsExportFormat> named = command.output ? formatOfFileName(*command.output) : std::nullopt) {
    if (command.format == IntentsExportFormat::unspecified) {
      command.format = *named;
    } else if (command.format != *named) {
      return commandLineUsageError("--format " + std::string(command.format == IntentsExportFormat::png ? "png" : "pdf") +
                                   " contradicts the output's name '" + command.output->string() + "'");
    }
  }
  return command;
}

std::filesystem::path exportOutputPath(const ExportCommand& command) {
  if (command.output) return *command.output;
  const std::filesystem::path input = command.input.value_or(std::filesystem::path());
  return input.parent_path() / exportedFileName(input.filename().string(), exportFormat(command.format));
}

ExitStatus runExportCommand(const ExportCommand& command, std::ostream& errors) {
  ExportDocumentIntent intent;
  intent.format = command.format;
  if (command.showGrid) intent.showGrid = true;
  if (command.transparentBackground) intent.transparentBackground = true;

  if (command.input) {
    const std::filesystem::path& input = *command.input;
    if (std::optional<std::string> refusal = interruptedSaveRefusal(input)) {
      printCliFailure(errors, input.string(), *refusal);
      return ExitStatus::notADocument;
    }
    auto bytes = readDocumentFile(input);
    if (!bytes) {
      printCliFailure(errors, input.string(), "cannot read: " + bytes.error());
      return ExitStatus::noInput;
    }
    intent.inputFile = IntentFile{std::move(*bytes), input.filename().string(), std::string(documentTypeIdentifier)};
  }

  // Checked before the work: the input document is never written.
  const std::filesystem::path output = exportOutputPath(command);
  if (command.input && wouldReplaceInput(*command.input, output)) {
    printCliFailure(errors, output.string(), "the export would replace its input document");
    return ExitStatus::exportFailure;
  }

  ExportDocumentIntentResponse response = ExportDocumentIntentHandler().handle(std::move(intent));
  const std::string inputName = command.input ? command.input->string() : std::string("(no input)");
  switch (response.code) {
    case ExportDocumentIntentResponseCode::success: break;
    case ExportDocumentIntentResponseCode::noInputFile:
      printCliFailure(errors, inputName, response.failureReason);
      return ExitStatus::noInput;
    case ExportDocumentIntentResponseCode::inputNotADocument:
      printCliFailure(errors, inputName, response.failureReason);
      return ExitStatus::notADocument;
    default:
      printCliFailure(errors, inputName, response.failureReason.empty() ? "the export failed" : response.failureReason);
      return ExitStatus::exportFailure;
  }

  if (std::optional<std::string> reason = writeExportedFile(output, response.outputFile->data)) {
    printCliFailure(errors, output.string(), "cannot write: " + *reason);
    return ExitStatus::exportFailure;
  }
  return ExitStatus::success;
}

int runCommandLine(const std::vector<std::string>& arguments, std::ostream& output, std::ostream& errors) {
  auto command = parseCommandLine(arguments);
  if (!command) {
    errors << "plexa-cli: " << command.error().message << "; " << command.error().usage << '\n';
    return static_cast<int>(ExitStatus::usageError);
  }
  if (std::holds_alternative<HelpCommand>(*command)) {
    output << commandLineUsage << '\n' << newCommandUsage << '\n';
    return static_cast<int>(ExitStatus::success);
  }
  if (std::holds_alternative<NewHelpCommand>(*command)) {
    printNewCommandHelp(output);
    return static_cast<int>(ExitStatus::success);
  }
  if (const auto* newCommand = std::get_if<NewCommand>(&*command))
    return runNewCommand(*newCommand, errors, NewCommandServices::standard());
  return static_cast<int>(runExportCommand(std::get<ExportCommand>(*command), errors));
}

}  // namespace plexa_cli
