#include "plexa_app/handoff/StartupNewDocumentRequest.h"

#include "plexa_qt_shared/handoff/HandoffCodec.h"
#include "plexa_qt_shared/handoff/RegularFile.h"

#include <cstring>
#include <system_error>

namespace plexa_app {

namespace {

constexpr const char* newPresetOption = "--new-preset=";
constexpr const char* newTemplateOption = "--new-template=";

}  // namespace

StartupArguments parseStartupArguments(const QStringList& arguments) {
  StartupArguments parsed;
  for (const QString& argument : arguments) {
    if (argument.startsWith(QLatin1String(newPresetOption))) {
      parsed.newDocument = StartupArguments::Preset{argument.mid(qsizetype(std::strlen(newPresetOption))).toStdString()};
    } else if (argument.startsWith(QLatin1String(newTemplateOption))) {
      const std::filesystem::path file(argument.mid(qsizetype(std::strlen(newTemplateOption))).toStdString());
      std::error_code error;
      const std::filesystem::path absolute = std::filesystem::absolute(file, error);
      parsed.newDocument = StartupArguments::Template{error ? file : absolute};
    } else {
      parsed.files.emplace_back(argument.toStdString());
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
