#include "plexa_app/version/ApplicationVersionInfo.h"

#include "basewerk/OperatingSystemVersion.h"

namespace plexa_app {

namespace {

std::optional<std::string> textInfoEntry(const ApplicationInfoTable& info, const std::string& key) {
  auto found = info.find(key);
  if (found == info.end()) return std::nullopt;
  if (const auto* text = std::get_if<std::string>(&found->second)) return *text;
  return std::nullopt;
}

}  // namespace

ApplicationVersionInfo ApplicationVersionInfo::fromInfo(const ApplicationInfoTable& info, std::string systemVersion) {
  return ApplicationVersionInfo{
      currentApplicationDistribution(),
      textInfoEntry(info, "CFBundleShortVersionString").value_or("<unknown>"),
      textInfoEntry(info, "PlexaVersionCodename"),
      textInfoEntry(info, "CFBundleVersion").value_or("<unknown>"),
      std::move(systemVersion),
  };
}

const ApplicationVersionInfo& ApplicationVersionInfo::current() {
  static const ApplicationVersionInfo info =
      fromInfo(applicationBuildInfo(), basewerk::OperatingSystemVersion::currentPrettyName());
  return info;
}

}  // namespace plexa_app
