#include "plexa_cli/command/NewCommand.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <thread>

#include "basewerk/ChildProcess.h"
#include "plexa_cli/documents/DocumentFile.h"
#include "plexa_cli/intents/ExportDocumentIntentHandler.h"
#include "plexa_cli/intents/NewDocumentIntents.h"
#include "plexa_qt_shared/display/DisplayReach.h"
#include "plexa_qt_shared/handoff/HandoffCodec.h"
#include "plexa_qt_shared/handoff/RegularFile.h"

namespace plexa_cli {

namespace {

// The statuses of `new`, besides the intents' own 100 and 101.
constexpr int newStatusSuccess = 0;
constexpr int newStatusNotTaken = 1;

// `--name VALUE` or `--name=VALUE`; the next argument is no value when it is another option.
std::optional<std::string> newOptionValue(const std::vector<std::string>& arguments, std::size_t& index,
                                          std::string_view name) {
  const std::string& argument = arguments[index];
  if (argument.size() > name.size() && argument[name.size()] == '=') {
    std::string value = argument.substr(name.size() + 1);
    if (value.empty()) return std::nullopt;
    return value;
  }
  if (index + 1 >= arguments.size()) return std::nullopt;
  const std::string& next = arguments[index + 1];
  if (next.size() > 1 && next.front() == '-') return std::nullopt;
  ++index;
  return next;
}

bool isNewOption(std::string_view argument, std::string_view name) {
  return argument == name || (argument.size() > name.size() && argument.starts_with(name) && argument[name.size()] == '=');
}

std::string presetNamesText() {
  std::string text;
  const auto options = NewDocumentWithPalettePresetIntentHandler().providePresetOptions();
  for (std::size_t i = 0; i < options.size(); ++i) {
    if (i > 0) text += i + 1 == options.size() ? " or " : ", ";
    text += options[i].identifier.value_or("");
  }
  return text;
}

// Starts `program` without arguments as a child in a session of its own (so that it outlives
// the terminal this command ran in), with this process's environment and standard streams and
// the signals' defaults; how to learn when it ended.
std::optional<StartedApplication> startApplicationProcess(const std::string& program) {
  basewerk::ChildProcessOptions options;
  options.ownSession = true;
  std::expected<pid_t, int> started = basewerk::startChildProcess(program, {program}, options);
  if (!started) return std::nullopt;
  const pid_t child = *started;
  auto ended = std::make_shared<std::optional<int>>();
  return StartedApplication{[child, ended]() -> std::optional<int> {
    if (*ended) return *ended;
    int status = 0;
    pid_t waited = 0;
    do {
      waited = ::waitpid(child, &status, WNOHANG);
    } while (waited < 0 && errno == EINTR);
    if (waited != child) return std::nullopt;
    *ended = WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
    return *ended;
  }};
}

// Where the application's program is: beside this one (both installed in one prefix), else on
// the PATH. A build folder keeps them in folders of their own: there it is the PATH's.
std::optional<QString> applicationProgram() {
  const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/plexa");
  const QFileInfo besideInfo(beside);
  if (besideInfo.isFile() && besideInfo.isExecutable()) return beside;
  const QString found = QStandardPaths::findExecutable(QStringLiteral("plexa"));
  if (!found.isEmpty()) return found;
  return std::nullopt;
}

// The status of an answer from a running application; none when nothing answered.
std::optional<int> answeredStatus(const plexa_qt_shared::HandoffReply& reply, std::ostream& errors) {
  using plexa_qt_shared::HandoffDelivery;
  switch (reply.delivery) {
    case HandoffDelivery::taken: return newStatusSuccess;
    case HandoffDelivery::declined:
      errors << "plexa-cli: new: the running Plexa declined the request";
      if (!reply.reason.empty()) errors << ": " << reply.reason;
      errors << '\n';
      return newStatusNotTaken;
    case HandoffDelivery::noReply:
      errors << "plexa-cli: new: the running Plexa did not answer\n";
      return newStatusNotTaken;
    case HandoffDelivery::unsendable:
      errors << "plexa-cli: new: the request could not be written\n";
      return newStatusNotTaken;
    case HandoffDelivery::noEndpoint: break;
  }
  return std::nullopt;
}

// Hands the request over; when no application answers, starts one and hands it over to that one
// once it answers. A request is taken only by an answer, never by a start.
int deliverNewDocumentRequest(const plexa_qt_shared::UserActivity& activity, std::ostream& errors,
                              const NewCommandServices& services) {
  if (std::optional<int> status = answeredStatus(services.send(activity), errors)) return *status;
  if (std::optional<std::string> refusal = services.startRefusal ? services.startRefusal() : std::nullopt) {
    errors << "plexa-cli: new: " << *refusal << '\n';
    return newStatusNotTaken;
  }
  std::optional<StartedApplication> started = services.startApplication();
  if (!started) {
    errors << "plexa-cli: new: Plexa is not running and could not be started\n";
    return newStatusNotTaken;
  }
  const auto deadline = std::chrono::steady_clock::now() + services.startTimeout;
  for (;;) {
    if (services.pause) services.pause();
    if (std::optional<int> status = answeredStatus(services.send(activity), errors)) return *status;
    if (std::optional<int> ended = started->exitStatus()) {
      // It may have handed its start over to a Plexa that came up meanwhile.
      if (std::optional<int> status = answeredStatus(services.send(activity), errors)) return *status;
      errors << "plexa-cli: new: the Plexa started for the request ended (status " << *ended << ") before taking it\n";
      return newStatusNotTaken;
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      errors << "plexa-cli: new: the Plexa started for the request did not answer within "
             << std::chrono::duration_cast<std::chrono::seconds>(services.startTimeout).count() << " s\n";
      return newStatusNotTaken;
    }
  }
}

int runNewPresetCommand(const NewCommand::Preset& preset, std::ostream& errors, const NewCommandServices& services) {
  NewDocumentWithPalettePresetIntent intent;
  if (preset.name) intent.preset = IntentsPalettePreset{*preset.name, *preset.name};
  const NewDocumentWithPalettePresetIntentResponse response = NewDocumentWithPalettePresetIntentHandler().handle(intent);
  switch (response.code) {
    case NewDocumentWithPalettePresetIntentResponseCode::noPreset:
      errors << "plexa-cli: new: no preset given (" << presetNamesText() << ")\n";
      return static_cast<int>(response.code);
    case NewDocumentWithPalettePresetIntentResponseCode::unknownPreset:
      errors << "plexa-cli: new: unknown preset '" << preset.name.value_or("") << "' (" << presetNamesText() << ")\n";
      return static_cast<int>(response.code);
    default: break;
  }
  return deliverNewDocumentRequest(*response.userActivity, errors, services);
}

int runNewTemplateCommand(const NewCommand::Template& templateSource, std::ostream& errors,
                          const NewCommandServices& services) {
  using Code = NewDocumentWithExistingPaletteIntentResponseCode;
  if (!templateSource.file) {
    errors << "plexa-cli: new: no template document given\n";
    return static_cast<int>(Code::noTemplateFile);
  }
  const std::filesystem::path& file = *templateSource.file;
  if (std::optional<std::string> refusal = interruptedSaveRefusal(file)) {
    errors << "plexa-cli: " << file.string() << ": " << *refusal << '\n';
    return static_cast<int>(Code::notADocument);
  }
  auto bytes = plexa_qt_shared::readRegularFileBytes(file, plexa_qt_shared::maximumTemplateDocumentSize);
  if (!bytes && bytes.error().tooLarge) {
    errors << "plexa-cli: " << file.string() << ": too large for a new document request (over "
           << plexa_qt_shared::maximumTemplateDocumentSize / (1024 * 1024) << " MiB)\n";
    return static_cast<int>(Code::notADocument);
  }
  if (!bytes) {
    errors << "plexa-cli: " << file.string() << ": cannot read: " << bytes.error().reason << '\n';
    return static_cast<int>(Code::noTemplateFile);
  }
  // The type is the document type when the file is one by its name or its contents, and none
  // otherwise: the MIME database may not know the type yet.
  const bool isDocument = isDocumentFile(file, *bytes);
  NewDocumentWithExistingPaletteIntent intent;
  intent.templateFile = IntentFile{std::move(*bytes), file.filename().string(),
                                   isDocument ? std::string(documentTypeIdentifier) : std::string()};
  const NewDocumentWithExistingPaletteIntentResponse response = NewDocumentWithExistingPaletteIntentHandler().handle(intent);
  if (response.code == Code::notADocument) {
    errors << "plexa-cli: " << file.string() << ": not a Plexa document (neither named *.plexa nor holding one)\n";
    return static_cast<int>(response.code);
  }
  return deliverNewDocumentRequest(*response.userActivity, errors, services);
}

}  // namespace

std::expected<std::variant<NewCommand, NewHelpCommand>, std::string> parseNewCommandLine(
    const std::vector<std::string>& arguments) {
  std::optional<NewCommand::Preset> preset;
  std::optional<NewCommand::Template> templateSource;
  for (std::size_t index = 0; index < arguments.size(); ++index) {
    const std::string& argument = arguments[index];
    if (argument == "--help" || argument == "-h") return NewHelpCommand{};
    if (isNewOption(argument, "--preset")) {
      if (preset) return std::unexpected(std::string("--preset given twice"));
      preset = NewCommand::Preset{newOptionValue(arguments, index, "--preset")};
    } else if (isNewOption(argument, "--template")) {
      if (templateSource) return std::unexpected(std::string("--template given twice"));
      std::optional<std::string> value = newOptionValue(arguments, index, "--template");
      templateSource = NewCommand::Template{value ? std::optional<std::filesystem::path>(*value) : std::nullopt};
    } else if (argument.size() > 1 && argument.front() == '-') {
      return std::unexpected("unknown option '" + argument + "'");
    } else {
      return std::unexpected("unexpected argument '" + argument + "'");
    }
  }
  if (preset && templateSource) return std::unexpected(std::string("--preset and --template exclude each other"));
  if (preset) return NewCommand{*preset};
  if (templateSource) return NewCommand{*templateSource};
  return std::unexpected(std::string("new needs --preset or --template"));
}

NewCommandServices NewCommandServices::standard() {
  NewCommandServices services;
  services.send = [](const plexa_qt_shared::UserActivity& activity) {
    return plexa_qt_shared::sendHandoffRequest(activity, plexa_qt_shared::handoffEndpointPath());
  };
  services.startRefusal = []() -> std::optional<std::string> {
    if (std::string whyNone; !plexa_qt_shared::handoffEndpointPath(&whyNone))
      return "Plexa is not running, and one started here could not be reached. " + whyNone;
    const plexa_qt_shared::DisplayChoice display{std::nullopt, std::nullopt, std::nullopt,
                                                 plexa_qt_shared::processEnvironment()};
    if (std::optional<std::string> unreachable =
            plexa_qt_shared::unreachableDisplay(display, plexa_qt_shared::systemDisplayProbes()))
      return "Plexa is not running and cannot start: " + *unreachable;
    return std::nullopt;
  };
  services.startApplication = []() -> std::optional<StartedApplication> {
    std::optional<QString> program = applicationProgram();
    if (!program) return std::nullopt;
    return startApplicationProcess(QFile::encodeName(*program).toStdString());
  };
  services.pause = [] { std::this_thread::sleep_for(std::chrono::milliseconds(50)); };
  return services;
}

int runNewCommand(const NewCommand& command, std::ostream& errors, const NewCommandServices& services) {
  if (const auto* preset = std::get_if<NewCommand::Preset>(&command.source))
    return runNewPresetCommand(*preset, errors, services);
  return runNewTemplateCommand(std::get<NewCommand::Template>(command.source), errors, services);
}

void printNewCommandHelp(std::ostream& output) {
  output << newCommandUsage << "\n"
         << "Opens a new document in the running Plexa. When none runs, it starts Plexa (the plexa\n"
         << "beside plexa-cli, else the one on the PATH) and hands the request to it once it answers.\n"
         << "  --preset NAME    start with a built-in palette:\n";
  for (const IntentsPalettePreset& option : NewDocumentWithPalettePresetIntentHandler().providePresetOptions())
    output << "                     " << option.identifier.value_or("") << std::string(12 - option.identifier->size(), ' ')
           << option.displayString << "\n";
  output << "  --template FILE  start with the palette of an existing document (the new document is\n"
         << "                   untitled; FILE is never changed)\n"
         << "Exit status:\n"
         << "  0    the running Plexa, or the one started for it, took the request\n"
         << "  1    the running Plexa declined the request (its reason is printed) or did not\n"
         << "       answer, or Plexa could not start (no display, no runtime folder), ended or did\n"
         << "       not answer within 30 s of its start\n"
         << "  2    a command line it cannot use: neither option or both, an option given twice,\n"
         << "       anything else\n"
         << "  100  --preset or --template without its value, or a template that cannot be read\n"
         << "  101  an unknown preset, a template that is no Plexa document (neither named *.plexa\n"
         << "       nor holding one), or one larger than "
         << plexa_qt_shared::maximumTemplateDocumentSize / (1024 * 1024) << " MiB\n";
}

}  // namespace plexa_cli
