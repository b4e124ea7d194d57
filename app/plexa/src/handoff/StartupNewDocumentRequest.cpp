#include "plexa_app/handoff/StartupNewDocumentRequest.h"

#include "plexa_qt_shared/handoff/HandoffCodec.h"
#include "plexa_qt_shared/handoff/RegularFile.h"

#include <algorithm>
#include <iterator>
#include <string_view>
#include <system_error>

#include "plexa_model/types/Palette.h"

namespace plexa_app {

namespace {

constexpr std::string_view newPresetOption = "--new-preset";
constexpr std::string_view newTemplateOption = "--new-template";
constexpr std::string_view endOfOptions = "--";

// The options Qt documents for every application and every widget application: those with a
// value take it from the next argument; the joined ones carry it after "=".
constexpr std::string_view qtOptionsWithValue[] = {
    "-platform", "-platformpluginpath", "-platformtheme", "-plugin", "-qwindowgeometry", "-qwindowicon",
    "-qwindowtitle", "-session", "-style", "-stylesheet",
    // X11's.
    "-display", "-geometry"};
constexpr std::string_view qtJoinedOptions[] = {"-style=", "-stylesheet=", "-qmljsdebugger="};
constexpr std::string_view qtFlags[] = {"-reverse", "-widgetcount"};

template <std::size_t count>
bool isOneOf(std::string_view argument, const std::string_view (&options)[count]) {
  return std::find(std::begin(options), std::end(options), argument) != std::end(options);
}

template <std::size_t count>
bool startsWithOneOf(std::string_view argument, const std::string_view (&options)[count]) {
  return std::any_of(std::begin(options), std::end(options),
                     [argument](std::string_view option) { return argument.starts_with(option); });
}

// "universal, grayscale or flowchart".
std::string presetNames() {
  std::string names;
  for (std::size_t index = 0; index < plexa_model::allPalettePresets.size(); ++index) {
    if (index > 0) names += index + 1 == plexa_model::allPalettePresets.size() ? " or " : ", ";
    names += plexa_model::rawValue(plexa_model::allPalettePresets[index]);
  }
  return names;
}

// A long option that takes a value: whether the argument is that option, and its value if it has one.
struct LongOption {
  bool given = false;
  std::optional<std::string> value;
};

// `--name=VALUE` or `--name VALUE`, as GNU getopt reads a long option's value: the next argument,
// whatever it starts with.
LongOption longOptionAt(const std::vector<std::string>& arguments, std::size_t& index, std::string_view name) {
  const std::string& argument = arguments[index];
  if (!argument.starts_with(name)) return {};
  if (argument.size() > name.size()) {
    if (argument[name.size()] != '=') return {};
    return {true, argument.substr(name.size() + 1)};
  }
  if (index + 1 == arguments.size()) return {true, std::nullopt};
  return {true, arguments[++index]};
}

// Qt takes each of its options with one dash or two: the one-dash spelling, or none when the
// argument is no option of Qt's.
std::optional<std::string> qtOptionSpelling(const std::string& argument) {
  const std::string_view single = argument.starts_with("--") ? std::string_view(argument).substr(1) : std::string_view(argument);
  if (isOneOf(single, qtOptionsWithValue) || isOneOf(single, qtFlags) || startsWithOneOf(single, qtJoinedOptions))
    return std::string(single);
  return std::nullopt;
}

}  // namespace

std::string startupUsage() {
  return "usage: plexa [--new-preset NAME | --new-template FILE] [--] [FILE...]\n"
         "\n"
         "Opens each FILE in a window; with none, the documents open when Plexa last quit.\n"
         "While Plexa runs, the files and the new document go to it and this command ends.\n"
         "\n"
         "  --new-preset NAME    a new document with a built-in palette: " +
         presetNames() +
         "\n"
         "  --new-template FILE  a new document with the palette of the document FILE\n"
         "  --                   ends the options: every argument after it is a FILE\n"
         "  -h, --help           prints this and exits\n"
         "The value may also follow an equals sign: --new-preset=NAME, --new-template=FILE.\n"
         "\n"
         "Qt's own options (-platform, -style, -stylesheet, -session, -reverse, -qwindowgeometry,\n"
         "-qwindowtitle, -display, -geometry and the others Qt documents), with one dash or two, go\n"
         "to Qt with their values.\n"
         "\n"
         "Exit status: 0 when done; 1 when the platform Qt would start on cannot start (not\n"
         "installed, no display to show windows on, or failing as Qt starts it), when\n"
         "the template cannot be read or its name is empty, or when the running Plexa did not\n"
         "take the files or the new document; 2 for an option that is neither\n"
         "Plexa's nor Qt's, an option without its value, a preset that is not built in, or both\n"
         "--new-preset and --new-template.\n";
}

std::expected<StartupArguments, StartupArgumentsAnswer> parseStartupArguments(const std::vector<std::string>& arguments) {
  auto usageError = [](const std::string& line) {
    return std::unexpected(StartupArgumentsAnswer{startupUsageErrorStatus, "", "plexa: " + line + "\n" + startupUsage()});
  };
  StartupArguments parsed;
  bool optionsEnded = false;
  bool presetGiven = false;
  bool templateGiven = false;
  bool templateNameEmpty = false;
  for (std::size_t index = 0; index < arguments.size(); ++index) {
    const std::string& argument = arguments[index];
    if (optionsEnded || !argument.starts_with('-')) {
      parsed.files.emplace_back(argument);
    } else if (argument == endOfOptions) {
      optionsEnded = true;
    } else if (argument == "--help" || argument == "-h") {
      return std::unexpected(StartupArgumentsAnswer{startupHelpStatus, startupUsage(), ""});
    } else if (const LongOption preset = longOptionAt(arguments, index, newPresetOption); preset.given) {
      if (!preset.value) return usageError("option '" + argument + "' needs a value");
      presetGiven = true;
      parsed.newDocument = StartupArguments::Preset{*preset.value};
    } else if (const LongOption templateFile = longOptionAt(arguments, index, newTemplateOption); templateFile.given) {
      if (!templateFile.value) return usageError("option '" + argument + "' needs a value");
      templateGiven = true;
      templateNameEmpty = templateFile.value->empty();
      const std::filesystem::path file(*templateFile.value);
      std::error_code error;
      const std::filesystem::path absolute = std::filesystem::absolute(file, error);
      parsed.newDocument = StartupArguments::Template{error ? file : absolute};
    } else if (const std::optional<std::string> qtOption = qtOptionSpelling(argument)) {
      parsed.qtArguments.push_back(*qtOption);
      if (isOneOf(*qtOption, qtOptionsWithValue)) {
        // As Qt reads it: the next argument is the value, whatever it looks like.
        if (index + 1 == arguments.size()) return usageError("option '" + argument + "' needs a value");
        parsed.qtArguments.push_back(arguments[++index]);
      }
    } else {
      return usageError("unknown option '" + argument + "'");
    }
  }
  if (presetGiven && templateGiven) return usageError("--new-preset and --new-template exclude each other");
  // Refused here, before anything starts or a running application is asked.
  if (const auto* preset = parsed.newDocument ? std::get_if<StartupArguments::Preset>(&*parsed.newDocument) : nullptr;
      preset && !plexa_model::palettePresetFromRawValue(preset->name))
    return usageError("unknown preset '" + preset->name + "'");
  // Said as a template that cannot be read is, since no file has that name.
  if (templateNameEmpty)
    return std::unexpected(StartupArgumentsAnswer{startupFailureStatus, "", "plexa: --new-template: the file name is empty\n"});
  return parsed;
}

std::expected<std::optional<plexa_qt_shared::UserActivity>, StartupArgumentsAnswer> startupNewDocumentActivity(
    const StartupArguments& arguments) {
  if (!arguments.newDocument) return std::nullopt;
  if (const auto* preset = std::get_if<StartupArguments::Preset>(&*arguments.newDocument))
    return plexa_qt_shared::newDocumentWithPalettePresetActivity(preset->name);
  const auto& templateFile = std::get<StartupArguments::Template>(*arguments.newDocument);
  auto bytes = plexa_qt_shared::readRegularFileBytes(templateFile.file, plexa_qt_shared::maximumTemplateDocumentSize);
  if (!bytes) {
    const std::string reason = bytes.error().tooLarge
                                   ? "too large for a new document (over " +
                                         std::to_string(plexa_qt_shared::maximumTemplateDocumentSize / (1024 * 1024)) + " MiB)"
                                   : "cannot read: " + bytes.error().reason;
    return std::unexpected(StartupArgumentsAnswer{startupFailureStatus, "", "plexa: " + templateFile.file.string() + ": " + reason + "\n"});
  }
  return plexa_qt_shared::newDocumentWithExistingPaletteActivity(std::move(*bytes));
}

std::expected<std::string, StartupArgumentsAnswer> startupPlatform(const StartupArguments& arguments,
                                                                   const plexa_qt_shared::EnvironmentLookup& environment,
                                                                   const plexa_qt_shared::DisplayProbes& probes) {
  plexa_qt_shared::DisplayChoice choice{std::nullopt, std::nullopt, std::nullopt, environment};
  // Qt reads them in order: the last one given counts.
  const std::vector<std::string>& qt = arguments.qtArguments;
  for (std::size_t index = 0; index + 1 < qt.size(); ++index) {
    if (!isOneOf(qt[index], qtOptionsWithValue)) continue;
    if (qt[index] == "-platform") choice.platformArgument = qt[index + 1];
    if (qt[index] == "-platformpluginpath") choice.platformPluginPathArgument = qt[index + 1];
    if (qt[index] == "-display") choice.displayArgument = qt[index + 1];
    ++index;
  }
  std::expected<std::string, std::string> platform = plexa_qt_shared::startableDisplayPlatform(choice, probes);
  if (platform) return std::move(*platform);
  return std::unexpected(StartupArgumentsAnswer{startupFailureStatus, "", "plexa: " + platform.error() + "\n"});
}

std::vector<std::string> qtArgumentsStartingOn(const StartupArguments& arguments, const std::string& platform) {
  std::vector<std::string> qt;
  for (std::size_t index = 0; index < arguments.qtArguments.size(); ++index) {
    const std::string& argument = arguments.qtArguments[index];
    const bool withValue = isOneOf(argument, qtOptionsWithValue) && index + 1 < arguments.qtArguments.size();
    if (argument != "-platform") qt.push_back(argument);
    if (withValue) {
      if (argument != "-platform") qt.push_back(arguments.qtArguments[index + 1]);
      ++index;
    }
  }
  qt.insert(qt.end(), {"-platform", platform});
  return qt;
}

std::optional<plexa_qt_shared::UserActivity> startupOpenFilesActivity(const StartupArguments& arguments) {
  if (arguments.files.empty() && arguments.newDocument) return std::nullopt;
  return plexa_qt_shared::openFilesActivity(arguments.files);
}

StartupForwarding startupForwarding(plexa_qt_shared::HandoffDelivery delivery) {
  using plexa_qt_shared::HandoffDelivery;
  switch (delivery) {
    case HandoffDelivery::taken: return StartupForwarding::taken;
    case HandoffDelivery::noEndpoint: return StartupForwarding::startHere;
    case HandoffDelivery::declined:
    case HandoffDelivery::noReply:
    case HandoffDelivery::unsendable: break;
  }
  return StartupForwarding::failed;
}

std::string startupForwardingFailureLine(const plexa_qt_shared::UserActivity& request,
                                         const plexa_qt_shared::HandoffReply& reply) {
  std::string line = request.activityType == plexa_qt_shared::openFilesActivityType
                         ? "plexa: the running application did not take the files"
                         : "plexa: the running application did not take the new document request";
  if (!reply.reason.empty()) line += ": " + reply.reason;
  return line + "\n";
}

}  // namespace plexa_app
