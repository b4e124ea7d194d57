#include "plexa_app/handoff/StartupNewDocumentRequest.h"

#include "plexa_qt_shared/handoff/HandoffCodec.h"
#include "plexa_qt_shared/handoff/RegularFile.h"

#include <string_view>
#include <system_error>

#include "plexa_model/types/Palette.h"

namespace plexa_app {

namespace {

constexpr std::string_view newPresetOption = "--new-preset=";
constexpr std::string_view newTemplateOption = "--new-template=";
constexpr std::string_view endOfOptions = "--";

// "universal, grayscale or flowchart".
std::string presetNames() {
  std::string names;
  for (std::size_t index = 0; index < plexa_model::allPalettePresets.size(); ++index) {
    if (index > 0) names += index + 1 == plexa_model::allPalettePresets.size() ? " or " : ", ";
    names += plexa_model::rawValue(plexa_model::allPalettePresets[index]);
  }
  return names;
}

}  // namespace

std::string startupUsage() {
  return "usage: plexa [--new-preset=NAME | --new-template=FILE] [--] [FILE...]\n"
         "\n"
         "Opens each FILE in a window; with none, the documents open when Plexa last quit.\n"
         "While Plexa runs, the files and the new document go to it and this command ends.\n"
         "\n"
         "  --new-preset=NAME    a new document with a built-in palette: " +
         presetNames() +
         "\n"
         "  --new-template=FILE  a new document with the palette of the document FILE\n"
         "  --                   ends the options: every argument after it is a FILE\n"
         "  -h, --help           prints this and exits\n"
         "\n"
         "Exit status: 0 when done, 1 when the running Plexa did not take the files or the\n"
         "new document, 2 for an unknown option.\n";
}

std::expected<StartupArguments, StartupArgumentsAnswer> parseStartupArguments(const std::vector<std::string>& arguments) {
  StartupArguments parsed;
  bool optionsEnded = false;
  for (const std::string& argument : arguments) {
    if (optionsEnded || !argument.starts_with('-')) {
      parsed.files.emplace_back(argument);
    } else if (argument == endOfOptions) {
      optionsEnded = true;
    } else if (argument == "--help" || argument == "-h") {
      return std::unexpected(StartupArgumentsAnswer{startupHelpStatus, startupUsage(), ""});
    } else if (argument.starts_with(newPresetOption)) {
      parsed.newDocument = StartupArguments::Preset{argument.substr(newPresetOption.size())};
    } else if (argument.starts_with(newTemplateOption)) {
      const std::filesystem::path file(argument.substr(newTemplateOption.size()));
      std::error_code error;
      const std::filesystem::path absolute = std::filesystem::absolute(file, error);
      parsed.newDocument = StartupArguments::Template{error ? file : absolute};
    } else {
      return std::unexpected(
          StartupArgumentsAnswer{startupUsageErrorStatus, "", "plexa: unknown option '" + argument + "'\n" + startupUsage()});
    }
  }
  return parsed;
}

std::optional<plexa_qt_shared::UserActivity> startupNewDocumentActivity(const StartupArguments& arguments) {
  if (!arguments.newDocument) return std::nullopt;
  if (const auto* preset = std::get_if<StartupArguments::Preset>(&*arguments.newDocument))
    return plexa_qt_shared::newDocumentWithPalettePresetActivity(preset->name);
  const auto& templateFile = std::get<StartupArguments::Template>(*arguments.newDocument);
  auto bytes = plexa_qt_shared::readRegularFileBytes(templateFile.file, plexa_qt_shared::maximumTemplateDocumentSize);
  return plexa_qt_shared::newDocumentWithExistingPaletteActivity(bytes ? std::move(*bytes) : std::vector<std::uint8_t>{});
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
