#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>

#include "plexa_app/version/ApplicationDistribution.h"

namespace plexa_app {

// A value of the application's information table: text or a number.
using ApplicationInfoValue = std::variant<std::string, std::int64_t>;
// The application's information, by key ("CFBundleShortVersionString", "CFBundleVersion",
// "PlexaVersionCodename", "NSHumanReadableCopyright", "CFBundleIconFile").
using ApplicationInfoTable = std::unordered_map<std::string, ApplicationInfoValue>;

// The information of this build, compiled in.
const ApplicationInfoTable& applicationBuildInfo();

// The facts about the running application version.
struct ApplicationVersionInfo {
  ApplicationDistribution appDistribution = ApplicationDistribution::mas;
  std::string appVersion;
  std::optional<std::string> appVersionCodename;
  std::string appBuildNumber;
  std::string systemVersion;

  // From an information table: an entry that is missing or not text reads "<unknown>" for the
  // version and build number and leaves the code name absent.
  static ApplicationVersionInfo fromInfo(const ApplicationInfoTable& info, std::string systemVersion);
  // This process's, from the build's table and the system's os-release name; made once.
  static const ApplicationVersionInfo& current();

  bool operator==(const ApplicationVersionInfo&) const = default;
};

}  // namespace plexa_app
