#pragma once

#include <string_view>

namespace plexa_core {

// What a successful load tells the application.
struct DocumentLoadInfo {
  static constexpr std::string_view debugTypeName = "DocumentLoadInfo";

  // The file was of an older format version and was upgraded on load: the application marks the
  // document changed so that it is saved again in the current format.
  bool didPerformUpgrade = false;

  bool operator==(const DocumentLoadInfo&) const = default;
};

}  // namespace plexa_core
