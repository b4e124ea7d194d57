#pragma once

#include <string_view>

namespace plexa_app {

// The channel a build belongs to.
enum class ApplicationDistribution { development, beta, mas, betaLegacy };

// `mas`, the release channel, in every build.
constexpr ApplicationDistribution currentApplicationDistribution() { return ApplicationDistribution::mas; }

// What support mails and the Debug menu name the channel by; the release channel reads "Release".
constexpr std::string_view description(ApplicationDistribution distribution) {
  switch (distribution) {
    case ApplicationDistribution::development: return "Development";
    case ApplicationDistribution::beta: return "Beta";
    case ApplicationDistribution::mas: return "Release";
    case ApplicationDistribution::betaLegacy: return "Beta [Legacy]";
  }
  return "";
}

}  // namespace plexa_app
